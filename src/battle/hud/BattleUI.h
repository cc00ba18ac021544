#pragma once
#include <memory>
#include <vector>

#include "battle/hud/BossUI.h"
#include "battle/hud/CannonButtonController.h"
#include "battle/hud/DispatchButtonUI.h"
#include "battle/hud/DispatchButtonUIStyle.h"
#include "battle/hud/FactoryUpgradeButtonController.h"
#include "battle/hud/ItemIcon.h"
#include "battle/scene/AnimationEventReceiver.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/LegacyAnimation.h"
#include "engine/Object.h"
#include "engine/Selectable.h"
#include "engine/Task.h"
#include "engine/Transform.h"
#include "framework/ComponentBase.h"
#include "ui/SwitchButtonController.h"

namespace game {

class AutoPlayAgent;
class Barrack;
class BarrackUpgradeOrder;
class Battle;
class BattleAssetPreloader;
class BattleCamera;
class BattleSceneSettings;
class BattleSoldier;
class Cannon;
class Hyakki;
class MessageBoxBattlePause;
class Sniper;
class SoldierDispatchOrder;
class SoldierManager;

// The head-up display of a battle: money and its maximum, the stage name, the dispatch buttons, the
// factory-upgrade and cannon buttons, the boss gauge, the special's button, the speed-up, auto-play,
// zoom and sniper switches, the icons of the items used and the soldier-limit notice. It turns taps
// into orders of the battle's modules and raises the events below, which the battle director turns
// into time-scale and mode changes; it opens the pause box.
//
// The director calls Initialize once, Reset when the battle begins (then Refresh), Refresh every frame
// (also while paused or over), HideInteractiveUI when the battle ends, ShowInteractiveUI when a lost
// battle is continued, ShowBossUI / HideBossUI on a boss's arrival and death. The scene controller
// calls CanPauseBattle and PauseBattle for the back key and when the application goes to the
// background.
//
// Refused taps (too little money, the cannon not charged, the soldier limit) play effect sound 32;
// the soldier limit also shows its notice for one second of engine time.
class BattleUI : public ComponentBase {
    ENGINE_COMPONENT(BattleUI)

    static constexpr const char* MoonStaminaReduceAnimationFinish = "Finish";
    static constexpr float SEPLAY_INTERVAL_LIMIT_TIME = 1.0f;
    static constexpr int RefusalSE = 32;
    static constexpr int UpgradeSE = 16;
    static constexpr int CannonSE = 47;
    static constexpr int HyakkiSE = 48;
    static constexpr int SeSampleSE = 1;
    static constexpr float ZoomDuration = 0.3f;
    static constexpr float ZoomPivotChangeDuration = 0.2f;
    static constexpr float SoldiersLimitNoticeSeconds = 1.0f;
    static constexpr const char* RetireWithinTimeLimitMessage =
        "戦闘を離脱しますか？\n<b><color=#ff0000>10秒以内なので\nアイテムを消費しません！</color></b>";
    static constexpr const char* RetireAfterTimeLimitMessage =
        "戦闘を離脱しますか？\n<b><color=#ff0000>10秒経過したので\nアイテムを消費します</color></b>";
    // Scaled battle seconds up to which a retire spends no items.
    static constexpr float RetireItemFreeSeconds = 10.0f;

    // Set in the scene.
    std::vector<engine::Ref<engine::Animation>> uiAnimations;
    engine::Ref<engine::GameObject> interactiveUIRoot;
    engine::Ref<BattleCamera> battleCamera;
    float zoomPivotYForSingleRowStyle = 0.3f;
    float zoomPivotYForTwoRowsStyle = 0.4f;
    engine::Ref<engine::Button> pauseButton;
    engine::Ref<SwitchButtonController> speedUpButton;
    engine::Ref<SwitchButtonController> autoPlayButton;
    engine::Ref<SwitchButtonController> zoomButton;
    engine::Ref<SwitchButtonController> sniperButton;
    engine::Ref<engine::RectTransform> dispatchButtonRect;
    engine::Ref<engine::RectTransform> dispatchButtonArrowPoint;
    engine::Ref<DispatchButtonUI> dispatchButtonUI;
    engine::Ref<engine::GameObject> dispatchTutorialUI;
    engine::Ref<engine::RectTransform> factoryUpgradeButtonRect;
    engine::Ref<engine::RectTransform> factoryUpgradeButtonArrowPoint;
    engine::Ref<FactoryUpgradeButtonController> factoryUpgradeButton;
    engine::Ref<engine::RectTransform> cannonButtonRect;
    engine::Ref<engine::RectTransform> cannonButtonArrowPoint;
    engine::Ref<CannonButtonController> cannonButton;
    engine::Ref<engine::RectTransform> hyakkiButtonRect;
    engine::Ref<engine::RectTransform> hyakkiButtonArrowPoint;
    engine::Ref<engine::Button> hyakkiButton;
    engine::Ref<AnimationEventReceiver> moonStaminaReducingAnimation;
    engine::Ref<engine::RectTransform> moneyRect;
    engine::Ref<engine::RectTransform> moneyArrowPoint;
    engine::Ref<engine::Text> moneyText;
    engine::Ref<engine::Text> maxMoneyText;
    engine::Ref<engine::GameObject> reachedSoldiersLimitView;
    engine::Ref<engine::Text> stageNameText;
    engine::Ref<engine::GameObject> itemRoot;
    engine::Ref<ItemIcon> originalItemIcon;
    engine::Ref<BossUI> bossUI;

    engine::Event<> OnRetireBattle;
    engine::Event<bool> OnChangeSpeedUpEnabled;
    engine::Event<bool> OnChangeAutoPlayEnabled;
    engine::Event<> OnPause;
    engine::Event<> OnResume;

    void Initialize();
    void Reset(Battle* battle, const BattleSceneSettings& sceneSettings, const BattleAssetPreloader* assetPreloader);
    void Refresh();
    void HideInteractiveUI();
    void ShowInteractiveUI();
    void ShowBossUI(BattleSoldier* soldier);
    void HideBossUI();

    bool CanPauseBattle() const;
    void PauseBattle();
    // The pause box's did-dismiss callback: stores the volumes and the style, plays the decorative
    // animations again and raises OnResume.
    void ResumeBattle();
    void ShowRetireConfirmMessageBox();

    // For the tutorial battle.
    engine::RectTransform* DispatchButtonRect() const { return dispatchButtonRect.Get(); }
    engine::RectTransform* DispatchButtonArrowPoint() const { return dispatchButtonArrowPoint.Get(); }
    engine::RectTransform* MoneyRect() const { return moneyRect.Get(); }
    engine::RectTransform* MoneyArrowPoint() const { return moneyArrowPoint.Get(); }
    engine::RectTransform* FactoryUpgradeButtonRect() const { return factoryUpgradeButtonRect.Get(); }
    engine::RectTransform* FactoryUpgradeButtonArrowPoint() const { return factoryUpgradeButtonArrowPoint.Get(); }
    engine::RectTransform* CannonButtonRect() const { return cannonButtonRect.Get(); }
    engine::RectTransform* CannonButtonArrowPoint() const { return cannonButtonArrowPoint.Get(); }
    engine::RectTransform* HyakkiButtonRect() const { return hyakkiButtonRect.Get(); }
    engine::RectTransform* HyakkiButtonArrowPoint() const { return hyakkiButtonArrowPoint.Get(); }
    void SetDispatchTutorialUIActive(bool isActive);

    const std::vector<engine::Ref<ItemIcon>>& ItemIconList() const { return itemIconList; }
    int SoldiersLimit() const { return soldiersLimit; }
    // The open pause box, or none.
    MessageBoxBattlePause* PauseBox() const { return pauseBox.Get(); }

    // "assetbundle:///Items/item_{0:D3}/item_{1:D3}" with the item's resource id in both places.
    static std::string ItemIconAssetURI(int itemResourceID);

private:
    void OnCameraOrthographicSizeChanged();
    void OnSpeedUpClick();
    void OnAutoPlayClick();
    void OnZoomClick();
    void OnSniperClick();
    void UpgradeFactory();
    void FireCannon();
    void BeginHyakki();
    bool CanDispatchSoldier();
    void OnAutoPlayExecuteOrder(SoldierDispatchOrder* order);
    void OnDispatchUIStyleChanged(DispatchButtonUIStyle style);
    void OnSeVolumeChanged(float value);
    engine::Task<> ShowReachedSoldiersLimit();
    engine::Task<> ChangeZoomPivotY(float target);
    void ApplyZoomPivotForStyle(DispatchButtonUIStyle style);

    const BattleAssetPreloader* assetPreloader = nullptr;
    Battle* battle = nullptr;
    game::SoldierManager* soldierManager = nullptr;
    Barrack* barrack = nullptr;
    game::Cannon* cannon = nullptr;
    game::Hyakki* hyakki = nullptr;
    game::Sniper* sniper = nullptr;
    AutoPlayAgent* autoPlayAgent = nullptr;
    int soldiersLimit = 0;
    BarrackUpgradeOrder* barrackUpgradeOrder = nullptr;
    bool dispatchUISwitchable = true;
    std::vector<engine::Ref<ItemIcon>> itemIconList;
    std::vector<BarrackOrder*> buttonOrders;
    engine::Ref<MessageBoxBattlePause> pauseBox;
    engine::TaskHandle zoomPivotTask;
    float lastSePlayTime = 0;
    bool isInitializeSeValueChanged = false;
    int autoPlayHandler = 0;
};

}  // namespace game
