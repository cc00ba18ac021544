/*
 * Connects the battle's HUD to its modules in two stages: Initialize subscribes the tap handlers,
 * then Reset looks up the modules and fills the HUD from the scene settings. After that, Refresh
 * copies module state to the labels and buttons, while taps travel the other way, as direct module
 * calls or as events for the owner. Initialize has to come first, because it hides parts that
 * Reset may show and clears the icon list that Reset fills. Pausing opens a box whose callbacks
 * apply volumes and button style at once; its dismissal leads to ResumeBattle, which stores them.
 * The soldier-limit notice and the camera's pivot move run as coroutines.
 */
#include "battle/hud/BattleUI.h"

#include <algorithm>
#include <string>

#include "battle/engine/Barrack.h"
#include "battle/engine/Battle.h"
#include "battle/engine/BattleCamera.h"
#include "battle/engine/SoldierDispatcher.h"
#include "battle/engine/SoldierManager.h"
#include "battle/engine/TimeKeeper.h"
#include "battle/hud/MessageBoxBattlePause.h"
#include "battle/hud/BattleHudServices.h"
#include "battle/hud/HudParts.h"
#include "battle/rules/AutoPlayAgent.h"
#include "battle/rules/BattleSceneSettings.h"
#include "battle/rules/BattleSoldier.h"
#include "battle/rules/BattleSound.h"
#include "battle/rules/Cannon.h"
#include "battle/rules/Hyakki.h"
#include "battle/rules/Sniper.h"
#include "battle/scene/BattleAssetPreloader.h"
#include "data/MasterCharacters.h"
#include "data/Prefs.h"
#include "engine/Engine.h"
#include "engine/TextFormat.h"
#include "framework/AudioPlayer.h"
#include "framework/LocalPosition.h"
#include "ui/LocalizedText.h"
#include "ui/MessageBoxManager.h"
#include "ui/MessageBoxMultipleButton.h"
#include "ui/TextLabelExtensions.h"

namespace game {

using hud::SetShown;

namespace {

// The same tags read a volume, set it and pick the value that ResumeBattle stores, so they have to
// match the tags the sounds are played under.
constexpr const char* kBgmTag = "BGM";
constexpr const char* kSeTag = "SE";

// The preloader hands out sprites as pointers to const, while the HUD's images take a mutable
// pointer, hence the cast. The sprite is shared with the preloader, so it must not be modified
// through the result. Without a preloader the result is null.
std::shared_ptr<engine::Sprite> SpriteOf(const BattleAssetPreloader* preloader, const std::string& uri) {
    return preloader ? std::const_pointer_cast<engine::Sprite>(preloader->Get<engine::Sprite>(uri)) : nullptr;
}

}  // namespace

// D3 pads the id with zeros to three digits: id 7 gives the folder item_007 and, inside it, the
// asset item_007.
std::string BattleUI::ItemIconAssetURI(int itemResourceID) {
    return engine::Format("assetbundle:///Items/item_{0:D3}/item_{1:D3}", itemResourceID, itemResourceID);
}

// Every handler captures this and is added, not replaced, so a second call would make one tap act
// twice. Parts missing from the scene are skipped one by one, and the rest of the HUD still works.
void BattleUI::Initialize() {
    if (battleCamera) battleCamera->OnOrthographicSizeChanged.Add([this] { OnCameraOrthographicSizeChanged(); });
    if (pauseButton) pauseButton->onClick.Add([this] { PauseBattle(); });
    if (speedUpButton) {
        speedUpButton->Initialize();
        speedUpButton->OnClick.Add([this] { OnSpeedUpClick(); });
    }
    if (zoomButton) {
        zoomButton->Initialize();
        zoomButton->OnClick.Add([this] { OnZoomClick(); });
    }
    if (factoryUpgradeButton) {
        factoryUpgradeButton->Initialize();
        factoryUpgradeButton->OnClick.Add([this](FactoryUpgradeButtonController*) { UpgradeFactory(); });
    }
    if (cannonButton) {
        cannonButton->Initialize();
        cannonButton->OnClick.Add([this](CannonButtonController*) { FireCannon(); });
    }
    if (autoPlayButton) {
        autoPlayButton->Initialize();
        autoPlayButton->OnClick.Add([this] { OnAutoPlayClick(); });
    }
    if (sniperButton) {
        sniperButton->Initialize();
        sniperButton->OnClick.Add([this] { OnSniperClick(); });
        // Stays hidden until Reset finds the sniper enabled in the item settings.
        SetShown(sniperButton, false);
    }
    if (dispatchButtonUI) dispatchButtonUI->Initialize();
    SetShown(dispatchTutorialUI, false);
    if (hyakkiButton) hyakkiButton->onClick.Add([this] { BeginHyakki(); });
    // BeginHyakki shows this object; the event at the end of its clip hides it again. Events with
    // another name are ignored.
    if (moonStaminaReducingAnimation) {
        SetShown(moonStaminaReducingAnimation, false);
        moonStaminaReducingAnimation->OnReceive.Add([this](const std::string& eventName) {
            if (eventName == MoonStaminaReduceAnimationFinish) SetShown(moonStaminaReducingAnimation, false);
        });
    }
    // The original icon serves only as a template: Reset clones it for each item and shows the
    // clones.
    SetShown(originalItemIcon, false);
    itemIconList.clear();
    if (bossUI) bossUI->Initialize();
}

// The module pointers are fetched first because the button settings and the auto-play subscription
// below use them. They are borrowed from the battle, which must outlive their use here. With a
// null battle all of them become null, and the later steps that need a module are skipped.
void BattleUI::Reset(Battle* battle_, const BattleSceneSettings& sceneSettings, const BattleAssetPreloader* preloader) {
    battle = battle_;
    soldierManager = battle ? battle->GetModule<game::SoldierManager>() : nullptr;
    barrack = battle ? battle->GetModule<Barrack>() : nullptr;
    cannon = battle ? battle->GetModule<game::Cannon>() : nullptr;
    hyakki = battle ? battle->GetModule<game::Hyakki>() : nullptr;
    sniper = battle ? battle->GetModule<game::Sniper>() : nullptr;
    autoPlayAgent = battle ? battle->GetModule<AutoPlayAgent>() : nullptr;
    soldiersLimit = sceneSettings.follower.soldierBase.maxSoldierCount;
    assetPreloader = preloader;
    if (stageNameText) stageNameText->SetText(sceneSettings.stage.name);
    SetShown(reachedSoldiersLimitView, false);

    if (barrack) {
        auto upgrades = barrack->GetOrders<BarrackUpgradeOrder>();
        if (!upgrades.empty()) {
            // Only the first upgrade order is tracked. The pointer is borrowed, so the barrack has
            // to keep the order alive while Refresh and UpgradeFactory use it.
            barrackUpgradeOrder = upgrades.front().get();
            if (factoryUpgradeButton)
                factoryUpgradeButton->Refresh(barrackUpgradeOrder, barrack->CanExecuteOrder(barrackUpgradeOrder));
        }
    }

    // One button per dispatch order; the follower list (which also holds the reincarnation forms) is
    // walked with one cursor, each order taking the next entry that shows a button.
    std::vector<DispatchButtonController::Settings> buttonSettings;
    // For example, with followers A (shown), B (not shown) and C (shown), the first order takes A
    // and the second skips B and takes C. The pairing rests on position alone, so orders and
    // displayable followers must be listed in the same sequence.
    buttonOrders.clear();
    const auto& followers = sceneSettings.follower.soldierList;
    size_t cursor = 0;
    if (barrack) {
        for (const auto& order : barrack->GetOrders<SoldierDispatchOrder>()) {
            while (cursor < followers.size() && !(followers[cursor] && followers[cursor]->canDisplayDispatchUI)) ++cursor;
            // When the followers run out, entry is null and the order still gets a button, only
            // without a thumbnail or a condition from the list.
            const BattleFollowerSoldierSettings* entry = cursor < followers.size() ? followers[cursor].get() : nullptr;
            if (cursor < followers.size()) ++cursor;
            DispatchButtonController::Settings s;
            s.Barrack = barrack;
            s.Order = order.get();
            // This check is more than a query: when it refuses, it also plays the refusal sound
            // and shows the limit notice.
            s.CanDispatchSoldierFunc = [this] { return CanDispatchSoldier(); };
            if (entry) {
                s.ThumbnailSprite = SpriteOf(preloader, entry->thumbnailAssetURI);
                s.IsDispatchConditionMatched = entry->isDispatchConditionMatched;
            }
            buttonSettings.push_back(std::move(s));
            // Filled in step with buttonSettings, so an order's index here is also its button's
            // index. OnAutoPlayExecuteOrder depends on that.
            buttonOrders.push_back(order.get());
        }
    }
    if (dispatchButtonUI) {
        dispatchButtonUI->SetButtonSettings(buttonSettings);
        int stored = Prefs::Get(PrefsKeys::DispatchButtonUIStyle);
        auto style = static_cast<DispatchButtonUIStyle>(stored);
        dispatchButtonUI->SetStyle(style, true);
        // The pivot is set directly here, without the gradual move that a style change in the
        // pause box gets. A stored number that is neither of these two styles leaves the camera's
        // pivot as it was.
        if (battleCamera && (style == DispatchButtonUIStyle::SingleRow || style == DispatchButtonUIStyle::TwoRows)) {
            battleCamera->SetZoomPivotY(style == DispatchButtonUIStyle::SingleRow ? zoomPivotYForSingleRowStyle
                                                                                  : zoomPivotYForTwoRowsStyle);
            battleCamera->ApplyPosition();
        }
        // A dispatch by hand withdraws the order auto-play had lined up; FireCannon does the same.
        dispatchButtonUI->OnDispatch.Add([this] {
            if (autoPlayAgent) autoPlayAgent->RevokeNextOrder();
        });
    }
    if (autoPlayAgent)
        autoPlayHandler = autoPlayAgent->OnExecuteOrder.Add([this](SoldierDispatchOrder* order) { OnAutoPlayExecuteOrder(order); });

    SetShown(hyakkiButton, hyakki && hyakki->ModuleEnabled());

    std::vector<std::shared_ptr<const Item>> items = sceneSettings.item.GetEnableItems();
    SetShown(itemRoot, !items.empty());
    if (originalItemIcon) {
        engine::Transform* parent = originalItemIcon->transform()->parent();
        for (const auto& item : items) {
            if (!item) continue;
            // The clone goes under the template's own parent, so the same row lays it out.
            // Position and scale are then set explicitly.
            ItemIcon* icon = engine::Instantiate(originalItemIcon.Get(), parent);
            SetLocalPosition(*icon->transform(), engine::Vector3());
            icon->transform()->localScale = engine::Vector3(1, 1, 1);
            icon->SetIconSprite(SpriteOf(preloader, ItemIconAssetURI(item->item_resource_id)));
            // Initialize switched the template off, so the clone has to be switched on.
            icon->gameObject()->SetActive(true);
            itemIconList.emplace_back(icon);
        }
    }

    if (sceneSettings.item.SniperEnabled() && sniperButton) {
        SetShown(sniperButton, true);
        sniperButton->SetOn();
    }
    if (speedUpButton) {
        // Visibility and state are separate settings: a battle can run with speed-up on while the
        // player has no switch to change it. Auto-play below follows the same pattern.
        SetShown(speedUpButton, sceneSettings.speedUpSwitchable);
        if (sceneSettings.speedUpEnabled) speedUpButton->SetOn();
        else speedUpButton->SetOff();
    }
    if (autoPlayButton) {
        SetShown(autoPlayButton, sceneSettings.autoPlaySwitchable);
        if (sceneSettings.autoPlayEnabled) autoPlayButton->SetOn();
        else autoPlayButton->SetOff();
    }
    // The size can be minimum and maximum at once only when the two limits coincide. With both at
    // 5, for instance, there is nothing to zoom and the button is hidden.
    if (zoomButton && battleCamera)
        SetShown(zoomButton, !(battleCamera->IsMinOrthographicSize() && battleCamera->IsMaxOrthographicSize()));
    dispatchUISwitchable = sceneSettings.dispatchUIStyleSwitchable;
}

// Affordability is asked anew on each call, so the upgrade button follows the money without
// needing an event from the barrack.
void BattleUI::Refresh() {
    if (barrack) {
        TextLabelExtensions::SetInt(moneyText.Get(), barrack->MoneyInt());
        TextLabelExtensions::SetInt(maxMoneyText.Get(), barrack->MaxMoneyInt());
        if (factoryUpgradeButton && barrackUpgradeOrder)
            factoryUpgradeButton->Refresh(barrackUpgradeOrder, barrack->CanExecuteOrder(barrackUpgradeOrder));
    }
    if (cannonButton && cannon) cannonButton->Refresh(cannon);
    if (dispatchButtonUI) dispatchButtonUI->Refresh();
}

// Hiding the root also makes the pause button inactive in the hierarchy when it sits below that
// root, and CanPauseBattle then returns false.
void BattleUI::HideInteractiveUI() { SetShown(interactiveUIRoot, false); }

void BattleUI::ShowInteractiveUI() {
    SetShown(interactiveUIRoot, true);
    if (dispatchButtonUI) dispatchButtonUI->SetStyle(dispatchButtonUI->Style(), true);
}

void BattleUI::ShowBossUI(BattleSoldier* soldier) {
    if (!bossUI || !soldier) return;
    // The cast gives null when the soldier's settings are not enemy settings, and Show receives
    // that null.
    auto* settings = dynamic_cast<const BattleEnemySoldierSettings*>(soldier->Settings());
    bossUI->Show(assetPreloader, soldier, settings,
                 dispatchButtonUI ? dispatchButtonUI->Style() : DispatchButtonUIStyle::SingleRow);
}

void BattleUI::HideBossUI() {
    if (bossUI) bossUI->Hide();
}

void BattleUI::SetDispatchTutorialUIActive(bool isActive) { SetShown(dispatchTutorialUI, isActive); }

// ---- taps

void BattleUI::OnCameraOrthographicSizeChanged() {
    if (!zoomButton || !battleCamera) return;
    // Only the maximum size counts as on; sizes in between, as during a zoom, show as off.
    if (battleCamera->IsMaxOrthographicSize()) zoomButton->SetOn();
    else zoomButton->SetOff();
}

// The HUD doesn't change the battle's speed itself: it passes the switch's state to whoever
// listens. Auto-play works the same way, while the sniper switch talks to its module directly.
void BattleUI::OnSpeedUpClick() { OnChangeSpeedUpEnabled.Invoke(speedUpButton->IsOn()); }

void BattleUI::OnAutoPlayClick() { OnChangeAutoPlayEnabled.Invoke(autoPlayButton->IsOn()); }

void BattleUI::OnSniperClick() {
    if (sniper) sniper->SetSniperEnabled(sniperButton->IsOn());
}

void BattleUI::OnZoomClick() {
    if (!battleCamera) return;
    // A tap during a running zoom sets the size the camera has at that moment instead of choosing
    // an end. Otherwise the tap goes to the minimum from the maximum, and to the maximum from
    // anywhere else.
    if (battleCamera->IsScaling()) battleCamera->SetOrhographicSize(battleCamera->OrchographicSize());
    else if (battleCamera->IsMaxOrthographicSize()) battleCamera->SetMinOrhographicSize(ZoomDuration);
    else battleCamera->SetMaxOrhographicSize(ZoomDuration);
    // The switch shows the camera's state, not its own.
    OnCameraOrthographicSizeChanged();
}

void BattleUI::UpgradeFactory() {
    // Checked again at the tap, since the button's look dates from the last Refresh and the money
    // may have changed since.
    if (barrack && barrackUpgradeOrder && barrack->CanExecuteOrder(barrackUpgradeOrder)) {
        barrack->ExecuteOrder(barrackUpgradeOrder);
        BattleSound::PlaySE(UpgradeSE);
    } else {
        BattleSound::PlaySE(RefusalSE);
    }
}

void BattleUI::FireCannon() {
    // Fire is called with no null check of its own, so this relies on IsReady returning false for
    // a null cannon.
    if (CannonButtonController::IsReady(cannon)) {
        BattleSound::PlaySE(CannonSE);
        cannon->Fire();
        if (autoPlayAgent) autoPlayAgent->RevokeNextOrder();
    } else {
        BattleSound::PlaySE(RefusalSE);
    }
}

void BattleUI::BeginHyakki() {
    BattleSound::PlaySE(HyakkiSE);
    SetShown(moonStaminaReducingAnimation, true);
    // Hiding the button keeps it from being tapped twice; Reset is what shows it again.
    SetShown(hyakkiButton, false);
    if (hyakki) hyakki->Begin();
}

bool BattleUI::CanDispatchSoldier() {
    // The limit itself is refused: with a limit of 10, a count of 9 passes and a count of 10 does
    // not. A missing soldier manager is refused too.
    if (soldierManager && soldierManager->FollowerSoldiersCount() < soldiersLimit) return true;
    StartCoroutine(ShowReachedSoldiersLimit());
    return false;
}

// Runs as a coroutine, so CanDispatchSoldier can return its refusal at once while the notice stays
// up.
engine::Task<> BattleUI::ShowReachedSoldiersLimit() {
    BattleSound::PlaySE(RefusalSE);
    SetShown(reachedSoldiersLimitView, true);
    engine::WaitForSeconds wait(SoldiersLimitNoticeSeconds);
    co_await wait;
    SetShown(reachedSoldiersLimitView, false);
}

void BattleUI::OnAutoPlayExecuteOrder(SoldierDispatchOrder* order) {
    if (!dispatchButtonUI) return;
    // The list holds base-class pointers, so the order is converted before comparing. An order
    // without a button is ignored.
    auto it = std::find(buttonOrders.begin(), buttonOrders.end(), static_cast<BarrackOrder*>(order));
    if (it == buttonOrders.end()) return;
    int index = static_cast<int>(it - buttonOrders.begin());
    // In the single-row style one group lies behind the other, so the groups are swapped when the
    // order's button isn't displayed. In the two-row style nothing needs to move.
    if (dispatchButtonUI->Style() == DispatchButtonUIStyle::SingleRow && !dispatchButtonUI->IsDispatchButtonDisplayed(index))
        dispatchButtonUI->SwapGroups(false);
}

// ---- pause

bool BattleUI::CanPauseBattle() const {
    // Being active in the hierarchy also covers the parents, so a pause button under a hidden root
    // doesn't count as shown.
    bool pauseShown = pauseButton && pauseButton->gameObject()->activeInHierarchy();
    bool tutorialShown = dispatchTutorialUI && dispatchTutorialUI->activeInHierarchy();
    return pauseShown && !tutorialShown;
}

// Raises OnPause before opening the box, so listeners have reacted by the time it appears. The box
// is filled with the current values first and gets its callbacks afterwards, and Show comes last,
// when everything is wired.
void BattleUI::PauseBattle() {
    OnPause.Invoke();
    for (auto& animation : uiAnimations)
        if (animation) animation->Stop();
    MessageBoxManager* manager = MessageBoxManager::Instance();
    MessageBoxBattlePause* box = manager ? manager->Create<MessageBoxBattlePause>() : nullptr;
    if (!box) return;
    pauseBox = box;
    if (dispatchUISwitchable && dispatchButtonUI) box->SetDispatchButtonUIStyle(dispatchButtonUI->Style());
    else box->HideDispatchUIStyle();
    AudioPlayer* audio = AudioPlayer::Instance();
    if (audio) box->SetBgmVolume(audio->GetTagVolume(kBgmTag));
    // Makes the next call of OnSeVolumeChanged set the volume without playing the sample sound.
    isInitializeSeValueChanged = true;
    if (audio) box->SetSeVolume(audio->GetTagVolume(kSeTag));

    box->ShowHelpButtonClickCallback = [] {
        if (const auto& show = BattleHudServices::Installed().ShowHelpPage) show();
    };
    box->RetireButtonClickCallback = [this] { ShowRetireConfirmMessageBox(); };
    box->BgmVolumeValueChangedCallback = [](float value) {
        if (AudioPlayer* player = AudioPlayer::Instance()) player->SetTagVolume(kBgmTag, value);
    };
    box->SeVolumeValueChangedCallback = [this](float value) { OnSeVolumeChanged(value); };
    box->DidDismissCallback.Add([this] { ResumeBattle(); });
    // Refuses a style change while the dispatch buttons are still moving from the last one.
    box->CanChangeDispatchUIStyleCallback = [this] { return !(dispatchButtonUI && dispatchButtonUI->IsSwitching()); };
    if (dispatchUISwitchable)
        box->DispatchUIStyleValueChangedCallback = [this](DispatchButtonUIStyle style) { OnDispatchUIStyleChanged(style); };
    manager->Show(box);
}

void BattleUI::OnSeVolumeChanged(float value) {
    if (AudioPlayer* player = AudioPlayer::Instance()) player->SetTagVolume(kSeTag, value);
    if (isInitializeSeValueChanged) {
        isInitializeSeValueChanged = false;
        return;
    }
    // Dragging the slider reports many values, so the sample plays at most once per second while
    // every value still sets the volume. After a sample at 5.0, a change at 5.4 is silent and one
    // at 6.0 plays. Real time is used because it keeps running whatever the battle's time scale
    // is.
    float now = engine::Time::realtimeSinceStartup();
    if (now - lastSePlayTime >= SEPLAY_INTERVAL_LIMIT_TIME) {
        lastSePlayTime = now;
        BattleSound::PlaySE(SeSampleSE);
    }
}

void BattleUI::OnDispatchUIStyleChanged(DispatchButtonUIStyle style) {
    if (!dispatchButtonUI) return;
    // The style has to be set first, because the boss gauge below is placed by the style read back
    // from the dispatch buttons.
    dispatchButtonUI->SetStyle(style, false);
    ApplyZoomPivotForStyle(style);
    if (bossUI) bossUI->SetHPGaugePositionForDispatchButtonUIStyle(dispatchButtonUI->Style());
}

void BattleUI::ApplyZoomPivotForStyle(DispatchButtonUIStyle style) {
    if (!battleCamera) return;
    float target = 0;
    if (style == DispatchButtonUIStyle::TwoRows) target = zoomPivotYForTwoRowsStyle;
    else if (style == DispatchButtonUIStyle::SingleRow) target = zoomPivotYForSingleRowStyle;
    // An earlier move is stopped so that two coroutines don't write the pivot in turn. The new one
    // starts from wherever the pivot is by then.
    StopCoroutine(zoomPivotTask);
    zoomPivotTask = StartCoroutine(ChangeZoomPivotY(target));
}

engine::Task<> BattleUI::ChangeZoomPivotY(float target) {
    if (!battleCamera) co_return;
    const float start = battleCamera->ZoomPivotY();
    float elapsed = 0;
    for (;;) {
        // Going from 0.3 to 0.4 with frames of 0.06 seconds gives 0.33, 0.36 and 0.39; the fourth
        // step reaches 0.24, past the 0.2-second duration, and leaves the loop.
        elapsed += engine::Time::deltaTime();
        if (elapsed > ZoomPivotChangeDuration) break;
        battleCamera->SetZoomPivotY(engine::Mathf::Lerp(start, target, elapsed / ZoomPivotChangeDuration));
        battleCamera->ApplyPosition();
        co_await engine::NextFrame{};
        // The camera may have gone away during the wait, so it is checked again before use.
        if (!battleCamera) co_return;
    }
    // Sets the exact target, since the last interpolated value usually falls short of it.
    battleCamera->SetZoomPivotY(target);
    battleCamera->ApplyPosition();
}

void BattleUI::ResumeBattle() {
    if (AudioPlayer* audio = AudioPlayer::Instance()) {
        // The values come from the audio player, which the sliders changed as they moved, so there
        // is nothing to read back from the box.
        Prefs::Set(PrefsKeys::BgmVolume, audio->GetTagVolume(kBgmTag));
        Prefs::Set(PrefsKeys::SeVolume, audio->GetTagVolume(kSeTag));
    }
    if (dispatchButtonUI) Prefs::Set(PrefsKeys::DispatchButtonUIStyle, static_cast<int>(dispatchButtonUI->Style()));
    for (auto& animation : uiAnimations)
        if (animation) animation->Play();
    OnResume.Invoke();
}

void BattleUI::ShowRetireConfirmMessageBox() {
    // Exactly 10 seconds still counts as within the limit; 10.1 gets the other message. Without a
    // battle the time is 0. The choice affects only the text: spending items is not done here.
    float scaledTime = battle ? battle->TimeKeeper()->ScaledTime() : 0.0f;
    auto* box = MessageBoxManager::CreateNotice<MessageBoxMultipleButton>(
        scaledTime > RetireItemFreeSeconds ? RetireAfterTimeLimitMessage : RetireWithinTimeLimitMessage);
    if (!box) return;
    // The player has to answer with one of the two buttons.
    box->SetCancelable(false);
    // The No handler holds a Ref instead of a raw pointer, so it can test whether the box still
    // exists before dismissing it.
    engine::Ref<MessageBoxMultipleButton> confirm(box);
    box->AddButton(MessageBoxButtonData(LocalizedText::GetText("Yes"), [this] {
        // Closes the boxes before raising the event, so the pause box goes along with this one.
        // ResumeBattle remains that box's did-dismiss callback.
        if (MessageBoxManager* manager = MessageBoxManager::Instance()) manager->DismissAll();
        OnRetireBattle.Invoke();
    }));
    box->AddButton(MessageBoxButtonData(LocalizedText::GetText("No"), [confirm] {
        if (MessageBoxManager* manager = MessageBoxManager::Instance(); manager && confirm) manager->Dismiss(confirm.Get());
    }));
    MessageBoxManager::Instance()->Show(box);
}

}  // namespace game
