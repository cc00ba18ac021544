#pragma once
#include <vector>

#include "battle/hud/DispatchButtonUIStyle.h"
#include "battle/scene/AnimationEventReceiver.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Object.h"
#include "engine/Selectable.h"
#include "engine/Transform.h"
#include "framework/ComponentBase.h"

namespace game {

class BattleAssetPreloader;
class BattleEnemySoldierSettings;
class Soldier;

// The boss widget: a cut-in with the boss's name and picture when the boss enters, then its HP gauge
// split into stocks. The slider shows the stock being worn down, the icons the stocks beyond it.
//
// With q = the HP of one stock and r = HP mod q: the slider shows minGaugeValue at 0 HP, 1 when r is
// 0, else r / q, never less than minGaugeValue; icon k shows when k < HP / q - (r == 0 ? 1 : 0).
// A split count below 1, or a maximum HP below the split count, leaves no stock size to divide by:
// the gauge then shows the whole HP as one stock.
class BossUI : public ComponentBase {
    ENGINE_COMPONENT(BossUI)

    // The animation event that ends the cut-in.
    static constexpr const char* CutinFinishEvent = "Finish";

    // Set in the template.
    std::vector<engine::Ref<engine::Text>> nameTexts;
    engine::Ref<engine::GameObject> cutinRoot;
    engine::Ref<engine::Image> cutinImage;
    engine::Ref<AnimationEventReceiver> cutinAnimationEventReceiver;
    engine::Ref<engine::Transform> hpGaugeRoot;
    engine::Ref<engine::Slider> hpGauge;
    engine::Ref<engine::GameObject> originalHPStockIcon;
    engine::Ref<engine::Transform> anchorForSingleRowStyle;
    engine::Ref<engine::Transform> anchorForTwoRowsStyle;
    float minGaugeValue = 0.01f;

    void Initialize();
    void Show(const BattleAssetPreloader* assetPreloader, Soldier* soldier,
              const BattleEnemySoldierSettings* enemySoldierSettings, DispatchButtonUIStyle style);
    void Hide();
    void SetHPGaugePositionForDispatchButtonUIStyle(DispatchButtonUIStyle style);

    int HPGaugeQuantity() const { return hpGaugeQuantity; }
    const std::vector<engine::Ref<engine::GameObject>>& HPStockIcons() const { return hpStockIcons; }
    // The icons shown now.
    int ShownStockIconCount() const;

private:
    void UpdateGauge(const Soldier* soldier);
    // Takes the damage handler off the boss shown so far.
    void StopFollowing();

    std::vector<engine::Ref<engine::GameObject>> hpStockIcons;
    int hpGaugeQuantity = 1;
    engine::Ref<Soldier> shownSoldier;
    int damageHandler = 0;  // its id on the shown boss's OnDamage, 0 for none
};

}  // namespace game
