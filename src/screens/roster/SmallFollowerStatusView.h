#pragma once
#include <map>
#include <string>

#include "data/MasterCharacters.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Object.h"
#include "engine/Selectable.h"
#include "framework/ComponentBase.h"
#include "screens/roster/RarityTexts.h"
#include "screens/roster/SmallStatusGauge.h"
#include "screens/roster/SortType.h"
#include "screens/roster/StatusViewSettings.h"
#include "screens/roster/TextStatusView.h"

namespace game {

class ScrollerFollowerData;

// The status row under a follower cell: what it shows follows the grid's sort key, so that the value
// the list is ordered by can be read on every cell. Rarity shows the rarity label; cost and level
// the gauge group (hit points, attack, move speed, recast); hit points, attack, move speed and
// dispatch cooldown their name, a coloured gauge and the value; range, attack cooldown and
// knockbacks their name and value only.
class SmallFollowerStatusView : public ComponentBase {
    ENGINE_COMPONENT(SmallFollowerStatusView)

    static constexpr const char* RarityObjectName = "Rarity";

    engine::Ref<engine::GameObject> gaugeGroup;
    engine::Ref<SmallStatusGauge> hpSlider;
    engine::Ref<SmallStatusGauge> attackSlider;
    engine::Ref<engine::Slider> moveSpeedSlider;
    engine::Ref<engine::Slider> recastSlider;
    engine::Ref<RarityTexts> rarityLabel;
    engine::Ref<engine::Text> parameterNameText;
    engine::Ref<SmallStatusGauge> detailStatusGauge;
    engine::Ref<TextStatusView> hpText;
    engine::Ref<TextStatusView> attackText;
    engine::Ref<TextStatusView> moveDistancePerSecondText;
    engine::Ref<TextStatusView> dispatchCooldownSecondsText;
    engine::Ref<TextStatusView> maxAttackRangeText;
    engine::Ref<TextStatusView> knockbackCountText;
    engine::Ref<TextStatusView> attackCooldownSecondsText;
    StatusViewSettings statusViewSettings;

    // The localisation key of each stat's name.
    static const std::map<SortType, std::string>& ParameterNameKeys();

    // The entry's displayed form at the row's level + plus.
    void SetData(ScrollerFollowerData& data, SortType sortType);
    void SetData(const Follower& follower, int level, SortType sortType);

private:
    void HideAll();
    static void Show(engine::GameObject* g, bool shown);
    bool initialized = false;
};

}  // namespace game
