#pragma once
#include <functional>
#include <string>
#include <vector>

#include "data/Enumerations.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "screens/roster/FilterUIItem.h"
#include "screens/roster/FollowerFilterSettings.h"
#include "screens/roster/MessageBoxFilterDetail.h"

namespace game {

// The follower filter dialog: four groups of choices (rarities, target attributes, special effects,
// abilities), Clear (every choice off) and OK. OK applies the groups only when something was changed
// since the dialog was shown, calling each group's apply callback with every item's state and value
// in creation order, then raises OnOkBtnClickCallback; it closes the dialog either way. The cancel
// button closes it without applying.
class MessageBoxFollowerFilterDetail : public MessageBoxFilterDetail {
    ENGINE_COMPONENT(MessageBoxFollowerFilterDetail)

    static constexpr const char* TemplatePath = "resources:///MessageBox/Roster/MessageBoxFollowerFilterDetail";

    engine::Ref<engine::Transform> rarityRoot;
    engine::Ref<FilterUIItem> rarityItemTemplate;
    engine::Ref<engine::Transform> targetAttributeRoot;
    engine::Ref<FilterUIItem> targetAttributeItemTemplate;
    engine::Ref<engine::Transform> specialAbilityRoot;
    engine::Ref<FilterUIItem> specialAbilityItemTemplate;
    engine::Ref<engine::Transform> abilityRoot;
    engine::Ref<FilterUIItem> abilityItemTemplate;

    std::vector<engine::Ref<FilterUIItem>> rarityUIItemList;
    std::vector<engine::Ref<FilterUIItem>> targetAttributeUIItemList;
    std::vector<engine::Ref<FilterUIItem>> abilityUIItemList;
    std::vector<engine::Ref<FilterUIItem>> specialAbilityUIItemList;

    ApplyCallback OnRarityFilterChangeCallback = [](bool, int) {};
    ApplyCallback OnTargetAttributeFilterChangeCallback = [](bool, int) {};
    ApplyCallback OnAbilityFilterChangeCallback = [](bool, int) {};
    ApplyCallback OnSpecialAbilityFilterChangeCallback = [](bool, int) {};

    void CreateRarityUI(const std::vector<Rarity>& rarityTypes, ApplyCallback callback);
    void CreateTargetAttributeUI(const std::vector<FollowerFilterSettings::NormalAddAbilityTargetType>& types,
                                 ApplyCallback callback);
    void CreateAbilityUI(const std::vector<AbilityType>& abilityTypes, ApplyCallback callback);
    void CreateSpecialAbilityUI(const std::vector<AbilityType>& specialAbilityTypes, ApplyCallback callback);
    void UpdateRarityUI(const std::vector<Rarity>& enabled);
    void UpdateTargetAttributeUI(const std::vector<FollowerFilterSettings::NormalAddAbilityTargetType>& enabled);
    void UpdateAbilityUI(const std::vector<AbilityType>& enabled);
    void UpdateSpecialAbilityUI(const std::vector<AbilityType>& enabled);

    void FilterReset() override;
    void FilterActionCallback() override;

private:
    FilterUIItem* AddItem(FilterUIItem* itemTemplate, engine::Transform* parent, int typeNum,
                          std::vector<engine::Ref<FilterUIItem>>& list);
    void LoadIcon(const std::string& uri, engine::Ref<FilterUIItem> item, bool asTooltip);
};

}  // namespace game
