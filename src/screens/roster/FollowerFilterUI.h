#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/Enumerations.h"
#include "engine/Graphic.h"
#include "engine/Object.h"
#include "engine/Selectable.h"
#include "framework/ComponentBase.h"
#include "screens/roster/FollowerFilterSettings.h"

namespace game {

// The filter button of a list screen: opens the dialog and shows whether a filter is active. The
// choices the dialogs offer are built on the first opening and kept for the component's life: the
// rarities, the attributes of the enemies the player has met (with the normal kind), and the released
// abilities and special effects.
class BaseFilterUI : public ComponentBase {
public:
    engine::Ref<engine::Button> filterBtn;
    engine::Ref<engine::Text> stateLbl;
    std::string filterEnableDisp;
    std::string filterDisableDisp;

    std::vector<Rarity> GetRarityTypes();
    std::vector<EnemyFilterSettings::NormalAddEnemyAttributeType> GetEnemyAttributeType();
    std::vector<FollowerFilterSettings::NormalAddAbilityTargetType> GetAbilityTargetType();
    std::vector<AbilityType> GetAbilityType(bool isSpecial);

    virtual void OnFilterBtnClick() = 0;

protected:
    void Awake() override;

    std::optional<std::vector<Rarity>> rarityTypes;
    std::optional<std::vector<EnemyFilterSettings::NormalAddEnemyAttributeType>> enemyAttributeTypes;
    std::optional<std::vector<FollowerFilterSettings::NormalAddAbilityTargetType>> abilityTargetTypes;
    std::optional<std::vector<AbilityType>> abilityTypes;
    std::optional<std::vector<AbilityType>> specialAbilityTypes;

private:
    bool bound = false;
};

// The follower list's filter button, editing the settings object the screen shares with it.
class FollowerFilterUI : public BaseFilterUI {
    ENGINE_COMPONENT(FollowerFilterUI)

    std::shared_ptr<FollowerFilterSettings> Settings() const { return settings; }

    // A null settings object is replaced by a new empty one.
    void Initialize(std::shared_ptr<FollowerFilterSettings> value);
    bool IsFilterEnabled() const { return settings && settings->IsFilterEnable(); }
    void OnFilterBtnClick() override;
    void OnFollowerFilterChangedCallback();

    void OnRarityFilterItemChange(bool isOn, int typeNum);
    void OnTargetAttributeFilterItemChange(bool isOn, int typeNum);
    void OnAbilityFilterItemChange(bool isOn, int typeNum);
    void OnSpecialAbilityFilterItemChange(bool isOn, int typeNum);

private:
    std::shared_ptr<FollowerFilterSettings> settings;
};

// The enemy list's filter button (the library's), editing the settings object its screen shares with it.
class EnemyFilterUI : public BaseFilterUI {
    ENGINE_COMPONENT(EnemyFilterUI)

    std::shared_ptr<EnemyFilterSettings> Settings() const { return settings; }

    // A null settings object is replaced by a new empty one.
    void Initialize(std::shared_ptr<EnemyFilterSettings> value);
    bool IsFilterEnabled() const { return settings && settings->IsFilterEnable(); }
    void OnFilterBtnClick() override;
    void OnEnemyFilterChangedCallback();
    void OnEnemyAttributeFilterItemChange(bool isOn, int typeNum);

private:
    std::shared_ptr<EnemyFilterSettings> settings;
};

}  // namespace game
