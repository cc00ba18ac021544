#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "data/ContentType.h"
#include "data/DatabaseAccess.h"
#include "data/UserTables.h"
#include "engine/DateTime.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Object.h"
#include "engine/Selectable.h"
#include "framework/SceneController.h"
#include "screens/header/HeaderGauge.h"

namespace game {

class HeaderState;

// The header bar over most full screens ("Header", stack 6): the screen's title, the stamina and
// moon-stamina gauges, the gem and experience counts, five buttons and the icon of the video
// refill. Other screens find it with SceneStacker::FindSceneController<HeaderSceneController>() (or
// Find()) and do nothing when none is loaded: they set the title, lock the buttons and open the
// stamina recovery.
//
// A small state machine runs it: Idle, where the buttons act, and three states that each show one
// box (stamina recovery, moon-stamina recovery, the owned items) and go back to Idle when it closes.
// A state change asked for is made at the next frame, one change a frame, the last request winning.
//
// The shown values follow the player-status row: at once after each write of the table (a database
// event), and, while the server time is known, every frame by comparing the gauges with the
// time-based recovery. While it is not known the recovery counts stored here keep the values still.
class HeaderSceneController : public SceneController {
    ENGINE_COMPONENT(HeaderSceneController)

public:
    static constexpr const char* Name = "Header";
    static constexpr const char* HomeTitle = "ぽむたのへや";

    enum class States { None = 0, Idle = 1, RecoverStamina = 2, RecoverMoon = 3, PossessionItemList = 4 };

    // The player status as the header shows it: the first status row, selected when the model is
    // made and again at each Sync.
    class HeaderDataModel {
    public:
        HeaderDataModel() { Sync(); }
        void Sync();

        int CurrentStamina() const { return row ? row->CalculatedStamina() : 0; }
        int CurrentMoon() const { return row ? row->CalculatedMoonStamina() : 0; }
        int StaminaMax() const { return row ? row->max_stamina : 0; }
        int MoonMax() const { return UserPlayingStatus::MoonStaminaMax; }
        int Gem() const { return row ? row->TotalGem() : 0; }
        std::int64_t Exp() const { return row ? row->exp : 0; }
        engine::TimeSpan StaminaRecoverRemainingTime() const {
            return row ? row->StaminaRecoverRemainingTime() : engine::TimeSpan();
        }
        engine::TimeSpan MoonStaminaRecoverRemainingTime() const {
            return row ? row->MoonStaminaRecoverRemainingTime() : engine::TimeSpan();
        }
        // The row itself; callers that write it hold this reference, since the write's event makes the
        // header select the row afresh.
        std::shared_ptr<UserPlayingStatus> GetUserPlayingStatus() const { return row; }

    private:
        std::shared_ptr<UserPlayingStatus> row;
    };

    // One recovery means of the recovery boxes.
    struct UseItemDataModel {
        int ItemId = 0;
        std::string ItemName;
        // Shown in the row instead of ItemName when not empty.
        std::string ItemDispName;
        std::string Description;
        int PossesionNumber = 0;
        game::ContentType ContentType{};
        // Spent per use.
        int Consumption = 0;
    };

    HeaderSceneController() = default;
    // A copy takes the scene's objects only: the model and the states are made when the copy loads.
    HeaderSceneController(const HeaderSceneController& other);
    ~HeaderSceneController() override;

    // Set in the scene.
    engine::Ref<engine::Text> sceneName;
    engine::Ref<HeaderGauge> staminaGauge;
    engine::Ref<HeaderGauge> moonGauge;
    engine::Ref<engine::Text> gem;
    engine::Ref<engine::Text> exp;
    engine::Ref<engine::Button> addStaminaButton;
    engine::Ref<engine::Button> addMoonButton;
    engine::Ref<engine::Button> addGemButton;
    engine::Ref<engine::Button> addExpButton;
    engine::Ref<engine::Button> possessionItemListButton;
    engine::Ref<engine::GameObject> advertisementIcon;

    // The loaded header of the running scenes; null when none is.
    static HeaderSceneController* Find();

    bool SceneDidLoadEnabled() const override { return true; }
    bool SceneWillAppearEnabled() const override { return true; }
    bool SceneDidAppearEnabled() const override { return true; }
    bool SceneWillDisappearEnabled() const override { return true; }
    bool SceneWillUnloadEnabled() const override { return true; }
    engine::Task<> SceneDidLoad() override;
    engine::Task<> SceneWillAppear() override;
    engine::Task<> SceneDidAppear() override;
    engine::Task<> SceneWillDisappear() override;
    engine::Task<> SceneWillUnload() override;
    void SceneUpdate(float deltaTime) override;

    // The title of the screen of that key; an unknown key leaves the title as it is.
    void SetSceneNameAtKey(const std::string& key);
    std::string SceneName() const { return sceneName ? sceneName->text : std::string(); }
    void SetSceneName(const std::string& value);

    // The state asked for; the change is made at the next frame.
    void ChangeState(States state) { nextState = state; }
    States CurretnState() const { return currentState; }
    States NextState() const { return nextState; }

    // While true the five buttons do nothing.
    bool IsTapLock() const { return isTapLock; }
    void SetIsTapLock(bool value) { isTapLock = value; }
    bool IsChangedParams() const { return isChangedParams; }
    void SetIsChangedParams(bool value) { isChangedParams = value; }

    HeaderDataModel& Model() { return *model; }
    void SetModel(std::unique_ptr<HeaderDataModel> value) { model = std::move(value); }

    // Shows or hides the refill icon when the refill's availability has changed; otherwise touches
    // nothing.
    void UpdateDispAdvertisementIcon();
    bool IsAdvertisementIconShow() const { return isAdvertisementIconShow; }

    void RecoverStamina(int value);
    void RecoverMoon(int value);
    // Spends the means' Consumption when it is an item; other means spend nothing here.
    void Consume(const UseItemDataModel& data, int consumeNumber);
    // Pushes "Shop" after the shop's entry check, unless the shop is the top full screen already.
    void GoToShop();

    void SyncData();
    void UpdateHUD();
    void UpdateDispStaminaAndMoonRecoverValue();

    engine::Button* AddStaminaButton() const { return addStaminaButton.Get(); }
    engine::Button* AddMoonButton() const { return addMoonButton.Get(); }
    engine::Button* AddGemButton() const { return addGemButton.Get(); }
    engine::Button* AddExpButton() const { return addExpButton.Get(); }
    engine::Button* PossessionItemListButton() const { return possessionItemListButton.Get(); }
    engine::GameObject* AdvertisementIcon() const { return advertisementIcon.Get(); }

    // Whether the server time is known (APIManager.IsSyncServerTime).
    static bool IsSyncServerTime();

    // The titles by screen key.
    static const std::map<std::string, std::string>& DefaultSceneNames();

private:
    void Init();
    void UpdateUserPlayingStatus();
    void CheckServerTimeUpdateStaminaAndMoonTimeData(bool isUpdateDisp);
    void UpdateNotSyncServerTimeData();
    void UpdateState();
    void OnEndStackChanging(int stackNumber);
    HeaderState* StateObject(States state) const;
    void RemoveDatabaseReceiver();

    bool isTapLock = false;
    bool isChangedParams = false;
    bool isAdvertisementIconShow = false;
    States currentState = States::None;
    States nextState = States::None;
    std::map<States, std::shared_ptr<HeaderState>> states;
    std::map<std::string, std::string> sceneNames;
    std::unique_ptr<HeaderDataModel> model;
    DatabaseAccess::ReceiverId databaseReceiver = 0;
    bool hasDatabaseReceiver = false;
    unsigned receiverOpening = 0;
    int endStackChangingId = 0;
};

}  // namespace game
