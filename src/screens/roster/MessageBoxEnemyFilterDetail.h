#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/Transform.h"
#include "screens/roster/FilterUIItem.h"
#include "screens/roster/FollowerFilterSettings.h"
#include "screens/roster/MessageBoxFilterDetail.h"

namespace game {

// The enemy filter dialog: one group of attribute choices (the normal kind first), at most one on at a
// time, Clear and OK. OK applies only after a change since the dialog was shown, calling the apply
// callback with every item's state and value in creation order, then raises OnOkBtnClickCallback;
// it closes the dialog either way. The cancel button closes it without applying.
class MessageBoxEnemyFilterDetail : public MessageBoxFilterDetail {
    ENGINE_COMPONENT(MessageBoxEnemyFilterDetail)

    static constexpr const char* TemplatePath = "resources:///MessageBox/Roster/MessageBoxEnemyFilterDetail";
    static constexpr const char* NormalNameTextKey = "AbilityTargetTypeUnattributedOnly";

    engine::Ref<engine::Transform> attributeRoot;
    engine::Ref<FilterUIItem> attributeItemTemplate;
    engine::Ref<engine::ToggleGroup> itemToggleGroup;
    std::vector<engine::Ref<FilterUIItem>> attributeUIItemList;
    ApplyCallback OnAttributeFilterChangeCallback = [](bool, int) {};

    void CreateEnemyAttributeUI(const std::vector<EnemyFilterSettings::NormalAddEnemyAttributeType>& attributeTypes,
                                ApplyCallback callback);
    void UpdateEnemyAttributeUI(const std::vector<EnemyFilterSettings::NormalAddEnemyAttributeType>& enabledAttributeTypes);
    void FilterReset() override;
    void FilterActionCallback() override;
};

}  // namespace game
