#pragma once
// The "Battle" scene as the application meets it: the test server on loopback (one per test binary),
// one run of the application per test in a data folder of its own (the encrypted database, the
// stacker with the message-box, transition and loading overlays, the after-title overlays, the real
// "Battle" and "AssetDownload" screens and stand-ins for "Title", "Home", "StageGroupSelect" and
// "StageSelect", the sound player, the API client and manager, the asset library), with the mission
// manager and the offer-wall connector installed as the wiring installs them. Frames are real; taps
// go through the engine's UI driver.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "assets/Asset.h"
#include "assets/AssetLibraryStartup.h"
#include "battle/controller/BattleScene.h"
#include "battle/controller/BattleSceneController.h"
#include "battle/controller/BattleSceneServices.h"
#include "battle/controller/BattleTutorial.h"
#include "battle/director/BattleDirector.h"
#include "battle/director/ResultLoseUI.h"
#include "battle/director/ResultWinUI.h"
#include "battle/engine/Barrack.h"
#include "battle/engine/Battle.h"
#include "battle/engine/SoldierManager.h"
#include "battle/engine/TimeKeeper.h"
#include "battle/hud/BattleUI.h"
#include "battle/hud/DispatchButtonController.h"
#include "battle/hud/DispatchButtonUI.h"
#include "battle/hud/MessageBoxBattlePause.h"
#include "battle/rules/BattleRulesServices.h"
#include "battle/rules/BattleSceneSettings.h"
#include "battle/rules/Cannon.h"
#include "battle/rules/SniperBulletSoldier.h"
#include "battle/rules/SuspendedBattle.h"
#include "data/DatabaseAccess.h"
#include "data/DatabaseAccessBoxes.h"
#include "data/MasterCharacters.h"
#include "data/MasterStages.h"
#include "data/Prefs.h"
#include "data/UserTables.h"
#include "engine/Analytics.h"
#include "engine/Configuration.h"
#include "engine/CredentialStore.h"
#include "engine/Device.h"
#include "engine/Log.h"
#include "framework/AfterTitleOverlayScenes.h"
#include "framework/OverlayScenes.h"
#include "framework/SceneArguments.h"
#include "net/DataUpdateValidator.h"
#include "net/ServerConfig.h"
#include "net/UserCreator.h"
#include "screens/download/AssetDownloadErrorHandler.h"
#include "screens/download/AssetDownloadScene.h"
#include "screens/home/OfferWallConnector.h"
#include "screens/missions/MissionManager.h"
#include "support/AppTest.h"
#include "support/AppServerTest.h"
#include "support/TestServer.h"
#include "ui/LocalizedText.h"
#include "ui/MessageBoxScene.h"
#include "ui/SceneFailureBox.h"

namespace battle_scene_tests {

using testserver_tests::ojson;
using test_support::Arrivals;
using test_support::BoxView;
using test_support::Frames;

class BattleSceneTest : public test_support::AppServerTest {
protected:
    static constexpr int kFrameCap = 30000;


    void SetUp() override {
        AppServerTest::SetUp();
        if (HasFatalFailure()) return;
        configuration.Set(game::ServerConfig::ConfigurationHostKey, Base() + "/config");
    }

    // Starts the application in the test's data folder, as a fresh install (no server configuration
    // stored: the account's creation fetches it) or with the published configuration stored; steps
    // until "Title" is up.
    void StartRun(bool freshInstall) {
        BeginRun();
        engine::Engine& engine = run->engine;
        engine.Get<engine::Device>().deviceName = "battle scene tests";
        game::DatabaseAccess::Open();
        Arrivals().clear();

        game::MessageBoxScene::Register();
        game::SceneFailureBox::Install();
        game::OverlayScenes::Register();
        game::AfterTitleOverlayScenes::Register();
        game::AssetDownloadScene::Register();
        game::BattleScene::Register();
        for (const char* name : {"Title", "Home", "StageGroupSelect", "StageSelect"}) test_support::RegisterStandIn(name);
        test_support::UseShippedStackSettings(engine, run->settings, {"MessageBox", "Transition", "Loading"});
        test_support::ScreenRun::StartOptions options;
        options.beforeStacker = [this, freshInstall] {
            if (!freshInstall) game::ServerConfig::Save(test_support::PublishedServerConfig(Base()));
            game::APIManagerServices::Installed().LoadAPIHost = [] { return game::ServerConfig::Load().APIHost(); };
            game::APIManagerStartup().Initialize();
            game::AssetLibraryStartup assets(&game::AssetDownloadErrorHandler::OnDownloadError,
                                             &game::DataUpdateValidator::ShowAssetBundleErrorMB);
            assets.Initialize(game::ServerConfig::Load().AssetBundleHost());
            assets.SetAssetBundleVersionCode(game::Prefs::Get(game::PrefsKeys::AssetBundleVersionCode));
            assets.InstallDownloadErrorHandler();
            assets.InstallExpiredCacheHandler();
        };
        ASSERT_TRUE(run->StartWithAPI("Title", options));
        ASSERT_TRUE(run->RunUntilScreen("Title"));
        Arrivals().clear();
    }

    void ResetServices() override {
        AppServerTest::ResetServices();
        game::BattleSceneServices::Installed() = {};
        game::UserCreatorServices::Installed() = {};
    }

    game::SceneStacker* Stacker() { return run->stacker; }

    // Steps frames until the condition holds, within the frame cap; a request in flight is given a
    // moment on the wire before each frame polls it.
    bool RunUntil(const std::function<bool()>& condition, int cap = kFrameCap) {
        for (int frame = 0; !condition(); ++frame) {
            if (frame >= cap) return false;
            Engine().Get<engine::Http>().WaitForTransfers(5);
            run->Step();
        }
        return true;
    }
    bool Settled() { return run->Settled(); }
    std::vector<std::string> Screens() { return run->Screens(); }
    bool ScreensAre(const std::vector<std::string>& names) { return Screens() == names && Settled(); }

    // ---- the battle

    game::BattleSceneController* Controller() {
        return Stacker()->FindSceneController<game::BattleSceneController>();
    }
    game::BattleDirector* Director() {
        auto* controller = Controller();
        return controller ? controller->Director() : nullptr;
    }
    game::BattleUI* Hud() {
        auto* director = Director();
        return director ? director->UI() : nullptr;
    }
    // "Battle" is the top screen, settled, and its battle has begun.
    bool BattleRunning() {
        auto* director = Director();
        return director && director->Battle() && director->Battle()->HasBegun() && Settled() &&
               !Screens().empty() && Screens().back() == "Battle";
    }
    float TimeScale() { return Director()->Battle()->TimeKeeper()->Scale(); }

    static std::shared_ptr<game::SceneArguments> TutorialArguments() {
        auto arguments = std::make_shared<game::SceneArguments>();
        arguments->SetBool(game::BattleSceneController::InTutorialArgument, true);
        return arguments;
    }
    // The arguments of a stage as the stage select gives them (the stage's map's first schedule).
    static std::shared_ptr<game::SceneArguments> StageArguments(int stageID, int level = 1) {
        auto arguments = std::make_shared<game::SceneArguments>();
        arguments->SetInt("StageID", stageID);
        arguments->SetInt("StageLevel", level);
        arguments->SetInt("StageMapScheduleID", FirstScheduleOf(stageID));
        return arguments;
    }
    static int FirstScheduleOf(int stageID) {
        int mapID = 0;
        for (const game::Stage& row : game::DatabaseAccess::SelectFrom<game::Stage>().ToList())
            if (row.id == stageID) mapID = row.stage_map_id;
        for (const game::StageMapSchedule& row : game::DatabaseAccess::SelectFrom<game::StageMapSchedule>().ToList())
            if (row.stage_map_id == mapID) return row.id;
        return 0;
    }

    // Taps the object's centre and says whether the touch reached it.
    [[nodiscard]] bool Tap(const engine::GameObject* target) { return target && run->driver.Press(target); }
    template <class T>
    [[nodiscard]] bool Tap(const engine::Ref<T>& target) {
        return target && run->driver.Press(target->gameObject());
    }
    [[nodiscard]] testing::AssertionResult Press(const std::string& label) { return run->Press(label); }
    static bool Shown(const engine::GameObject* g) { return g && g->activeInHierarchy(); }
    static bool Shown(const engine::RectTransform* r) { return r && r->gameObject()->activeInHierarchy(); }
    template <class T>
    static bool Shown(const engine::Ref<T>& r) {
        if constexpr (std::is_same_v<T, engine::GameObject>) return r && r->activeInHierarchy();
        else return r && r->gameObject()->activeInHierarchy();
    }
    static std::vector<BoxView> Boxes() { return test_support::OpenBoxes(); }
    static std::string OK() { return game::LocalizedText::GetText("OK"); }
    // The forefront box shows that message.
    static bool BoxShows(const std::string& message) {
        auto boxes = Boxes();
        return !boxes.empty() && boxes.back().message == message;
    }

    // Dispatch button `index` (0 = the first).
    game::DispatchButtonController* DispatchButton(int index) { return Hud()->dispatchButtonUI->GetDispatchButton(index); }
    // Taps every dispatch button that would take the tap now (in front, ready, affordable); the cannon
    // too when charged. One round of a player pressing on.
    void PressOn() {
        for (int i = 0; i < Hud()->dispatchButtonUI->DispatchButtonCount(); ++i)
            if (DispatchButton(i)->button->IsInteractable() && Shown(DispatchButton(i)->gameObject()))
                (void)Tap(DispatchButton(i)->gameObject());
        game::Cannon* cannon = Director()->Cannon();
        if (cannon && cannon->CanFire() && Shown(Hud()->cannonButton)) (void)Tap(Hud()->cannonButton);
    }
    // Plays on until the battle has finished.
    bool FightToTheEnd(int cap = kFrameCap) {
        for (int frame = 0; !Director()->BattleFinished(); ++frame) {
            if (frame >= cap) return false;
            if (frame % 10 == 0 && Boxes().empty()) PressOn();
            run->Step();
        }
        return true;
    }
    // "StageSelect" over "Home", then "Battle" of that stage over it, until the battle runs.
    void EnterFromStageSelect(std::shared_ptr<game::SceneArguments> arguments) {
        Stacker()->Push("StageSelect");
        ASSERT_TRUE(RunUntil([this] { return ScreensAre({"Home", "StageSelect"}); }));
        Stacker()->Push("Battle", std::move(arguments));
        ASSERT_TRUE(RunUntil([this] { return BattleRunning(); }));
    }
    // Stands still until the enemy has taken the player's base and the lose screen waits for the choice.
    bool WaitForTheLoseScreen(int cap = 200000) {
        return RunUntil([this] { return Director()->IsContinueConfirming(); }, cap);
    }

    // Answers the win screen as the player does: each notice closed, then OK.
    bool CloseWinScreen() {
        game::ResultWinUI* win = Director()->resultWinUI.Get();
        return RunUntil([this, win] {
            if (!Director() || Director()->resultWinUI.Get() != win) return true;
            if (Shown(win->rewardNotification->root) && Shown(win->rewardNotification->closeButton))
                (void)Tap(win->rewardNotification->closeButton);
            else if (Shown(win->menuRoot) && Shown(win->oKButton)) {
                (void)Tap(win->oKButton);
                return true;
            }
            return false;
        });
    }

    // Retires through the HUD: the pause button, the pause box's retire button, the confirmation.
    void Retire() {
        ASSERT_TRUE(Tap(Hud()->pauseButton));
        ASSERT_TRUE(RunUntil([this] { return Hud()->PauseBox() != nullptr; }));
        game::MessageBoxBattlePause* box = Hud()->PauseBox();
        ASSERT_TRUE(Tap(box->retireButton));
        ASSERT_TRUE(RunUntil([] { return !Boxes().empty() && Boxes().back().buttons.size() == 2; }));
        ASSERT_TRUE(Press(Boxes().back().buttons.front()));
    }

    // ---- the server and the stores

    std::string Credential(std::string_view name) { return Engine().Get<engine::CredentialStore>().Get(name); }
    // The offer-wall events reported in this run, by name.
    std::vector<std::string> OfferWallEvents() {
        std::vector<std::string> names;
        for (const auto& record : Engine().Get<engine::AnalyticsLog>().RecordsOf("offer_wall"))
            if (record.call == "TrackEvent") names.push_back(record.args[0].get<std::string>());
        return names;
    }
    static std::string TutorialEvent(int step) {
        return engine::Format(game::OfferWallConnector::TutorialEventFormat, game::OfferWallConnector::TutorialStepName(step));
    }
    // The server's copy of a table of the account of the stored token: one values text per row.
    std::vector<std::string> ServerRows(const std::string& className) {
        std::vector<std::string> rows;
        ojson data = Admin("GET", "/user_data?access_token=" + Credential("AccessToken") + "&class_name=" + className);
        for (const auto& table : data["tables"])
            if (table["class_name"] == className)
                for (const auto& row : table.value("records", ojson::array())) rows.push_back(row.get<std::string>());
        return rows;
    }

    // An account, the master data and the bundles the server publishes, as after the first launch: the
    // account is made through the client, the version check's download box leads to the real download
    // screen, which ends on "Home".
    void InstallContent() {
        ASSERT_TRUE(run->CreateAccount("battle scene tests"));
        game::DataUpdateValidator::ValidateData([] { ADD_FAILURE() << "the version check found nothing to download"; });
        ASSERT_TRUE(RunUntil([this] { return run->driver.FindButton("開始") != nullptr; })) << "no download box";
        ASSERT_TRUE(Press("開始"));
        ASSERT_TRUE(RunUntil([this] { return ScreensAre({"Home"}); }, 200000)) << "the download did not end on Home";
        Arrivals().clear();
    }

    // Party 1, the selected one, made of these followers at that level (local rows, as the roster
    // screen would leave them).
    static void WriteParty(const std::vector<int>& party, int level) {
        game::DatabaseAccess::RunInTransaction([&] {
            std::optional<game::UserParty> target;
            for (const game::UserParty& row : game::DatabaseAccess::SelectFrom<game::UserParty>().ToList())
                if (row.number == 1) target = row;
            ASSERT_TRUE(target);
            for (const game::UserPartyFollower& slot : game::DatabaseAccess::SelectFrom<game::UserPartyFollower>().ToList())
                if (slot.user_party_record_id == target->record_id) game::DatabaseAccess::Delete(slot);
            for (size_t i = 0; i < party.size(); ++i) {
                std::shared_ptr<const game::Follower> follower = game::Follower::GetFromID(party[i]);
                ASSERT_TRUE(follower);
                game::UserFollower owned;
                owned.follower_id = follower->id;
                owned.display_follower_id = follower->id;
                owned.follower_tribe_group_id = follower->follower_tribe_group_id;
                owned.level = level;
                game::DatabaseAccess::Insert(owned);
                game::UserPartyFollower slot;
                slot.user_party_record_id = target->record_id;
                slot.place = static_cast<int>(i);
                slot.user_follower_record_id = owned.record_id;
                slot.display_follower_id = follower->id;
                game::DatabaseAccess::Insert(slot);
            }
        });
        game::Prefs::Set(game::PrefsKeys::SelectedPartyNumber, 1);
    }

    template <class T>
    static std::vector<T> Rows() {
        return game::DatabaseAccess::SelectFrom<T>().ToList();
    }

    test_support::ScopedConfiguration configuration;
};

}  // namespace battle_scene_tests
