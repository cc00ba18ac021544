/*
 * Shows the player's stamina, moon, gems and experience and runs the header's small state machine.
 * Init builds the states and the model, SceneWillAppear subscribes to changes of the player-status
 * row, and SceneDidAppear asks for the idle state. After that, data arrives two ways: the database
 * receiver calls UpdateUserPlayingStatus, and SceneUpdate polls for values that differ from those
 * on the gauges. Both re-read the row through SyncData before UpdateHUD draws it. The receiver and
 * the stack handler hold a bare pointer to the controller, so each has a matching removal.
 */
#include "screens/header/HeaderSceneController.h"

#include <string>

#include "data/Prefs.h"
#include "framework/SceneStack.h"
#include "framework/SceneStacker.h"
#include "net/APIManager.h"
#include "screens/header/AdvertisementStaminaRecoverController.h"
#include "screens/header/IdleHeaderState.h"
#include "screens/header/PossessionItemListHeaderState.h"
#include "screens/header/RecoverMoonHeaderState.h"
#include "screens/header/RecoverStaminaHeaderState.h"
#include "screens/shop/ShopSceneController.h"

namespace game {

namespace {

// The stack whose changes refresh the refill icon and on which GoToShop looks for an open shop.
constexpr int FullScreenStackNumber = 2;
constexpr const char* ShopSceneName = "Shop";

}  // namespace

// ---- HeaderDataModel

void HeaderSceneController::HeaderDataModel::Sync() {
    // Cleared first, so a closed database or an empty table leaves no row instead of an outdated
    // one. A new object is made on each call, so a caller still holding the earlier pointer keeps
    // its old values.
    row.reset();
    if (!DatabaseAccess::IsOpen()) return;
    std::vector<UserPlayingStatus> rows = DatabaseAccess::SelectFrom<UserPlayingStatus>().ToList();
    if (!rows.empty()) row = std::make_shared<UserPlayingStatus>(std::move(rows.front()));
}

// ---- HeaderSceneController

HeaderSceneController::HeaderSceneController(const HeaderSceneController& other)
    : SceneController(other),
      sceneName(other.sceneName),
      staminaGauge(other.staminaGauge),
      moonGauge(other.moonGauge),
      gem(other.gem),
      exp(other.exp),
      addStaminaButton(other.addStaminaButton),
      addMoonButton(other.addMoonButton),
      addGemButton(other.addGemButton),
      addExpButton(other.addExpButton),
      possessionItemListButton(other.possessionItemListButton),
      advertisementIcon(other.advertisementIcon) {}

// The receiver calls back through this controller, so it must not outlive it.
HeaderSceneController::~HeaderSceneController() { RemoveDatabaseReceiver(); }

void HeaderSceneController::RemoveDatabaseReceiver() {
    // A receiver goes with its database: one opened since has receivers of its own under the same ids.
    if (hasDatabaseReceiver && receiverOpening == DatabaseAccess::OpeningCount())
        DatabaseAccess::RemoveEventReceiver<UserPlayingStatus>(databaseReceiver);
    // Cleared even when the database was reopened and nothing was removed, because the stored id
    // means nothing there. This also makes a second call harmless.
    hasDatabaseReceiver = false;
}

HeaderSceneController* HeaderSceneController::Find() {
    SceneStacker* stacker = SceneStacker::Instance();
    return stacker ? stacker->FindSceneController<HeaderSceneController>() : nullptr;
}

// Without an API manager the time counts as not synchronised, which keeps the time-dependent
// updates off.
bool HeaderSceneController::IsSyncServerTime() {
    APIManager* manager = APIManager::Instance();
    return manager && manager->IsSyncServerTime();
}

const std::map<std::string, std::string>& HeaderSceneController::DefaultSceneNames() {
    static const std::map<std::string, std::string> names = {
        {"Home", "ぽむたのへや"},
        {"Gacha", "ガチャ"},
        {"Pool", "妖怪広場"},
        {"Management", "強化/編成"},
        {"Library", "ずかん"},
        {"StageGroupSelect", "ステージ選択"},
        {"StageSelect", "ステージ選択"},
        {"TreasureRoom", "お宝"},
        {"Shop", "ショップ"},
        {"LibraryDetail", "ずかん"},
        {"EvolutionMaterialPool", "変化素材"},
    };
    return names;
}

engine::Task<> HeaderSceneController::SceneDidLoad() {
    Init();
    co_return;
}

void HeaderSceneController::Init() {
    SetSceneName(HomeTitle);
    isTapLock = false;
    // Both start at None, which has no object in the map, so UpdateState does nothing until
    // SceneDidAppear asks for Idle.
    currentState = States::None;
    nextState = States::None;

    states.clear();
    states[States::Idle] = std::make_shared<IdleHeaderState>(this);
    states[States::RecoverStamina] = std::make_shared<RecoverStaminaHeaderState>(this);
    states[States::RecoverMoon] = std::make_shared<RecoverMoonHeaderState>(this);
    states[States::PossessionItemList] = std::make_shared<PossessionItemListHeaderState>(this);

    sceneNames = DefaultSceneNames();
    model = std::make_unique<HeaderDataModel>();
    // The object and the flag are reset together: UpdateDispAdvertisementIcon touches the icon
    // only when the flag changes, so a mismatch would leave the wrong picture standing.
    if (advertisementIcon) advertisementIcon->SetActive(false);
    isAdvertisementIconShow = false;

    if (SceneStacker* stacker = SceneStacker::Instance())
        endStackChangingId = stacker->OnEndStackChanging += [this](int stackNumber) { OnEndStackChanging(stackNumber); };
}

void HeaderSceneController::OnEndStackChanging(int stackNumber) {
    if (stackNumber == FullScreenStackNumber) UpdateDispAdvertisementIcon();
}

engine::Task<> HeaderSceneController::SceneWillAppear() {
    // Removing first means that appearing again replaces the receiver instead of adding a second
    // one.
    RemoveDatabaseReceiver();
    if (DatabaseAccess::IsOpen()) {
        databaseReceiver =
            DatabaseAccess::AddEventReceiver<UserPlayingStatus>([this](const DatabaseEvent&) { UpdateUserPlayingStatus(); });
        // Remembers which opening of the database the id belongs to; RemoveDatabaseReceiver
        // compares it before using the id.
        receiverOpening = DatabaseAccess::OpeningCount();
        hasDatabaseReceiver = true;
    }
    // The receiver reports only later changes, so the current values are drawn once here.
    UpdateUserPlayingStatus();
    co_return;
}

engine::Task<> HeaderSceneController::SceneDidAppear() {
    // This is only a request; the state is entered by UpdateState during the next SceneUpdate.
    nextState = States::Idle;
    co_return;
}

engine::Task<> HeaderSceneController::SceneWillDisappear() {
    if (HeaderState* state = StateObject(currentState)) state->Exit();
    RemoveDatabaseReceiver();
    co_return;
}

engine::Task<> HeaderSceneController::SceneWillUnload() {
    // The handler captures this controller, so it is removed before the scene goes.
    if (SceneStacker* stacker = SceneStacker::Instance()) stacker->OnEndStackChanging.Remove(endStackChangingId);
    endStackChangingId = 0;
    co_return;
}

void HeaderSceneController::UpdateUserPlayingStatus() {
    const bool synced = IsSyncServerTime();
    // The pending time correction runs before SyncData so that the row read next includes it.
    // False is passed because the sync and redraw follow here anyway.
    if (synced) CheckServerTimeUpdateStaminaAndMoonTimeData(false);
    SyncData();
    UpdateHUD();
    if (synced) {
        UpdateDispAdvertisementIcon();
        UpdateNotSyncServerTimeData();
    }
}

void HeaderSceneController::CheckServerTimeUpdateStaminaAndMoonTimeData(bool isUpdateDisp) {
    // Runs on every synchronised frame, so it returns early unless at least one of the two flags
    // says a recovery happened without server time.
    if (!Prefs::Get(PrefsKeys::IsNotSyncServerTimeRecoverStamina) &&
        !Prefs::Get(PrefsKeys::IsNotSyncServerTimeRecoverMoonStamina))
        return;
    if (!model) return;
    if (std::shared_ptr<UserPlayingStatus> row = model->GetUserPlayingStatus()) row->SyncServerTimeUpdateStaminaAndMoonTime();
    if (isUpdateDisp) {
        SyncData();
        UpdateHUD();
    }
}

void HeaderSceneController::UpdateNotSyncServerTimeData() {
    if (!model) return;
    std::shared_ptr<UserPlayingStatus> row = model->GetUserPlayingStatus();
    if (!row) return;
    // Stores both recovery counts in the preferences. Callers do this only with synchronised time
    // and after SyncData, so the counts come from a fresh row.
    Prefs::Set(PrefsKeys::TimeRecoverStamina, row->GetCountStaminaRecoverValue());
    Prefs::Set(PrefsKeys::TimeRecoverMoonStamina, row->GetCountMoonStaminaRecoverValue());
}

HeaderState* HeaderSceneController::StateObject(States state) const {
    auto found = states.find(state);
    return found == states.end() ? nullptr : found->second.get();
}

// Makes at most one change per call. The old state exits while currentState still names it, and
// the new one enters once currentState has moved on; a state requested inside Enter waits for the
// next call.
void HeaderSceneController::UpdateState() {
    if (currentState == nextState) return;
    if (HeaderState* leaving = StateObject(currentState)) leaving->Exit();
    currentState = nextState;
    if (HeaderState* entering = StateObject(currentState)) entering->Enter();
}

void HeaderSceneController::SceneUpdate(float deltaTime) {
    SceneController::SceneUpdate(deltaTime);
    // The change comes first, so a newly entered state already gets its Update in the same frame.
    UpdateState();
    if (IsSyncServerTime() && model) {
        CheckServerTimeUpdateStaminaAndMoonTimeData(true);
        // The gauge holds the number last drawn, so a difference means the display is behind: 41
        // on the gauge against 42 in the model triggers one refresh, after which the two agree and
        // the following frames skip it.
        if (staminaGauge && static_cast<int>(staminaGauge->Value()) != model->CurrentStamina()) isChangedParams = true;
        if (moonGauge && static_cast<int>(moonGauge->Value()) != model->CurrentMoon()) isChangedParams = true;
        if (isChangedParams) {
            isChangedParams = false;
            SyncData();
            UpdateHUD();
            UpdateDispAdvertisementIcon();
            UpdateNotSyncServerTimeData();
        }
    }
    if (HeaderState* state = StateObject(currentState)) state->Update();
}

void HeaderSceneController::SetSceneNameAtKey(const std::string& key) {
    auto found = sceneNames.find(key);
    // An unknown key leaves the present title in place.
    if (found != sceneNames.end()) SetSceneName(found->second);
}

void HeaderSceneController::SetSceneName(const std::string& value) {
    if (sceneName) sceneName->SetText(value);
}

void HeaderSceneController::UpdateDispAdvertisementIcon() {
    if (!model) return;
    const bool show = AdvertisementStaminaRecoverController::IsAdvertisementRecover(model->CurrentStamina(),
                                                                                    model->StaminaMax());
    // SetActive is called only when the answer changes, as this runs from several places and often
    // with the same result.
    if (show == isAdvertisementIconShow) return;
    isAdvertisementIconShow = show;
    if (advertisementIcon) advertisementIcon->SetActive(show);
}

void HeaderSceneController::RecoverStamina(int value) {
    if (!model) return;
    // Changes the row only and draws nothing; the header catches up through its receiver or the
    // comparison in SceneUpdate.
    if (std::shared_ptr<UserPlayingStatus> row = model->GetUserPlayingStatus()) row->AddStamina(value);
}

void HeaderSceneController::RecoverMoon(int value) {
    if (!model) return;
    if (std::shared_ptr<UserPlayingStatus> row = model->GetUserPlayingStatus()) row->AddMoonStamina(value);
}

void HeaderSceneController::Consume(const UseItemDataModel& data, int consumeNumber) {
    (void)consumeNumber;
    // Only content of the item type is taken from the user's stock; for other types nothing is
    // deducted here.
    if (data.ContentType == ContentType::Item)
        UserItem::ReduceItem(data.ItemId, data.Consumption, LoggedSceneType::UsedRecoveryItem);
}

void HeaderSceneController::GoToShop() {
    SceneStacker* stacker = SceneStacker::Instance();
    if (!stacker) return;
    for (const std::shared_ptr<SceneStack>& stack : stacker->Stacks()) {
        if (stack->StackNumber() != FullScreenStackNumber) continue;
        // Only the top of the stack counts: with the shop already in front nothing is pushed, but
        // a shop covered by another scene does not stop a new one.
        if (std::shared_ptr<SceneStackData> top = stack->Peek(); top && top->SceneName() == ShopSceneName) return;
    }
    ShopSceneController::CheckTransitionable([] {
        // The stacker is looked up again because the callback runs under the control of
        // CheckTransitionable, not of this function.
        if (SceneStacker* s = SceneStacker::Instance()) s->Push(ShopSceneName);
    });
}

void HeaderSceneController::SyncData() {
    if (model) model->Sync();
}

void HeaderSceneController::UpdateHUD() {
    if (!model) return;
    if (staminaGauge) {
        // The range is set before the value, since the bar stops at its maximum: going from 50 of
        // 50 to 55 of 60, setting the value first would hold the bar at 50.
        staminaGauge->SetMinValue(0);
        staminaGauge->SetMaxValue(static_cast<float>(model->StaminaMax()));
        staminaGauge->SetValue(static_cast<float>(model->CurrentStamina()));
    }
    if (moonGauge) {
        moonGauge->SetMinValue(0);
        moonGauge->SetMaxValue(static_cast<float>(model->MoonMax()));
        moonGauge->SetValue(static_cast<float>(model->CurrentMoon()));
    }
    if (gem) gem->SetText(std::to_string(model->Gem()));
    if (exp) exp->SetText(std::to_string(model->Exp()));
}

// Re-reads the row and redraws the numbers, but leaves the refill icon and the stored recovery
// counts alone, unlike the refresh in SceneUpdate.
void HeaderSceneController::UpdateDispStaminaAndMoonRecoverValue() {
    SyncData();
    UpdateHUD();
}

}  // namespace game
