#pragma once
// What the roster's tests run on: a data folder of the test's own with the encrypted database filled
// from the sample content (master data and a new player's rows), and a run of the application's
// stacker with the message-box and loading overlays over a stand-in screen, with the roster's widgets
// registered as the executable registers them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ContentImport.h"
#include "assets/Asset.h"
#include "data/Change.h"
#include "data/DatabaseAccess.h"
#include "data/FollowerRules.h"
#include "data/MasterCharacters.h"
#include "data/UserTables.h"
#include "engine/DataFolder.h"
#include "engine/Rendering.h"
#include "engine/Task.h"
#include "framework/AfterTitleOverlayScenes.h"
#include "framework/BluredScreenCapturerSceneController.h"
#include "framework/LoadingSceneController.h"
#include "framework/OverlayScenes.h"
#include "framework/StaticBluredScreen.h"
#include "screens/roster/MessageBoxCharacterDetail.h"
#include "screens/roster/MessageBoxCharacterDetailHelper.h"
#include "screens/roster/RosterWidgets.h"
#include "support/ScopedConfiguration.h"
#include "support/ScreenTest.h"
#include "support/TempFolder.h"
#include "ui/MessageBoxManager.h"
#include "ui/MessageBoxScene.h"
#include "ui/URLSchemeController.h"

namespace rostertest {

inline void ResetRosterServices() {
    game::URLSchemeServices::Installed() = {};
    game::MessageBoxCharacterDetailHelper::ShowEvolutionBox() = nullptr;
    test_support::ResetScreenServices();
}

// The stacker with the message-box and loading overlays over the stand-in "Management", the sample
// content in the database and the stand-ins "LibraryDetail" and "Shop" to move on to.
class RosterRun : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(test_support::LoadConfiguration());
        ResetRosterServices();
        test_support::Arrivals().clear();
        run = std::make_unique<test_support::ScreenRun>();
        run->engine.Get<engine::DataFolder>().SetPath(folder.Path());
        game::DatabaseAccess::Open();
        ASSERT_TRUE(game::DatabaseAccess::IsOpen());
        ASSERT_GT(game::ContentImport::ImportMasterTables(std::string(CLIENT_SOURCE_DIR) + "/content"), 0);
        ASSERT_GT(game::ContentImport::ImportNewUserRows(std::string(CLIENT_SOURCE_DIR) + "/content",
                                                         "2026-12-28T10:00:00+09:00"),
                  0);
        game::UserPlayingStatus::ReselectShared();
        game::FollowersMaxLevelAndPlus::Update();
        // No bundle is served here: a bundle's download is refused at once on loopback (with no host it
        // would wait on a name lookup of its first path part).
        game::Asset::SetBaseDownloadingURL("http://127.0.0.1:9/");
        game::MessageBoxScene::Register();
        game::OverlayScenes::Register();
        game::RosterWidgets::Register();
        RegisterScreens();
        test_support::UseShippedStackSettings(run->engine, run->settings, {"MessageBox", "Loading"});
        ASSERT_TRUE(run->Start(FirstScreen(), StartOptions()));
        ASSERT_TRUE(run->RunUntil([this] { return run->Settled() && FirstScreenUp(); }, {300}));
        test_support::Arrivals().clear();
    }
    void TearDown() override {
        game::DatabaseAccess::Close();
        run.reset();
        ResetRosterServices();
    }

    engine::Engine& Engine() { return run->engine; }

    // The screens of the run, registered before the stacker starts, and the one it starts on.
    virtual void RegisterScreens() {
        for (const char* name : {"Management", "LibraryDetail", "Shop"}) test_support::RegisterStandIn(name);
    }
    virtual std::string FirstScreen() const { return "Management"; }
    // How the run starts (what else goes on the system object).
    virtual test_support::ScreenRun::StartOptions StartOptions() { return {}; }
    // Whether the first screen has come up: a stand-in reports its arrival.
    virtual bool FirstScreenUp() { return !test_support::Arrivals().empty(); }

    // The stand-in screen's controller, which runs the helper's tasks as a screen would.
    game::SceneController* Screen() { return run->stacker->FindSceneController<test_support::ArrivalController>(); }

    // Runs a task of the helper on the screen until it ends.
    [[nodiscard]] testing::AssertionResult RunToEnd(engine::Task<> task) {
        game::SceneController* screen = Screen();
        if (!screen) return testing::AssertionFailure() << "no screen to run the task on";
        engine::TaskHandle handle = screen->StartCoroutine(std::move(task));
        if (!run->RunUntil([&handle] { return handle.IsDone(); }, {300}))
            return testing::AssertionFailure() << "the task did not end within 300 frames";
        return testing::AssertionSuccess();
    }

    // A helper with its hidden box, as every caller starts.
    std::shared_ptr<game::MessageBoxCharacterDetailHelper> NewHelper() {
        auto helper = game::MessageBoxCharacterDetailHelper::Create();
        helper->Initialize();
        EXPECT_NE(helper->MessageBox(), nullptr) << "no detail box was made";
        return helper;
    }

    // Shows the helper's box and lets a frame run.
    void Show(const std::shared_ptr<game::MessageBoxCharacterDetailHelper>& helper) {
        game::MessageBoxManager::Instance()->Show(helper->MessageBox());
        run->Step();
    }

    // The blurred-capture overlay pushed as after the title, until it is up; none when it did not come.
    game::BluredScreenCapturerSceneController* StartCapturer() {
        game::AfterTitleOverlayScenes::Register();
        run->stacker->Push(game::BluredScreenCapturerSceneController::SceneName);
        EXPECT_TRUE(run->RunUntil([this] {
            return run->Settled() && run->stacker->FindSceneController<game::BluredScreenCapturerSceneController>();
        }, {300}));
        return run->stacker->FindSceneController<game::BluredScreenCapturerSceneController>();
    }
    // The capture a screen takes before it pushes another, until it is done; its result.
    std::shared_ptr<engine::RenderTexture> Capture(game::BluredScreenCapturerSceneController* capturer) {
        engine::TaskHandle capture = capturer->StartCoroutine(capturer->Capture());
        EXPECT_TRUE(run->RunUntil([&capture] { return capture.IsDone(); }, {300}));
        return capturer->bluredScreen->capturedTexture();
    }

    // The owned follower of `followerId` builds, shown like the management list shows it.
    std::shared_ptr<game::MessageBoxCharacterDetailHelper> OpenFollower(int followerId, bool isPossibleToLevelUp) {
        auto helper = NewHelper();
        EXPECT_TRUE(RunToEnd(helper->SetFollowerData(game::Follower::GetFromID(followerId), isPossibleToLevelUp)));
        Show(helper);
        return helper;
    }

public:
    static game::UserFollower OwnedRow(int followerId) {
        std::optional<game::UserFollower> row = game::UserFollower::GetFromFollowerId(followerId);
        EXPECT_TRUE(row.has_value()) << "follower " << followerId << " is not owned";
        return row.value_or(game::UserFollower{});
    }
    static void SetOwned(int followerId, int level, int plus, std::optional<int> reachedFollowerId = std::nullopt) {
        game::UserFollower row = OwnedRow(followerId);
        row.level = level;
        row.plus = plus;
        if (reachedFollowerId) row.follower_id = row.display_follower_id = *reachedFollowerId;
        EXPECT_TRUE(game::DatabaseAccess::Update(row));
    }
    // A progress row of the stage at that level, on schedule 1.
    static void AddStageProgress(int stageId, int level, bool cleared, game::TreasureStatus treasure = game::TreasureStatus::Not) {
        game::UserStage row;
        row.stage_map_schedule_id = 1;
        row.stage_id = stageId;
        row.stage_level = level;
        row.is_cleared = cleared;
        row.treasure_status = treasure;
        EXPECT_TRUE(game::DatabaseAccess::Insert(row));
    }
    static std::int64_t Experience() {
        return game::DatabaseAccess::SelectFrom<game::UserPlayingStatus>().ToList().at(0).exp;
    }
    static void SetExperience(std::int64_t exp) {
        game::UserPlayingStatus status = game::DatabaseAccess::SelectFrom<game::UserPlayingStatus>().ToList().at(0);
        status.exp = exp;
        EXPECT_TRUE(game::DatabaseAccess::Update(status));
        game::UserPlayingStatus::ReselectShared();
    }
    static size_t JournalRows() { return game::DatabaseAccess::SelectFrom<game::Change>().ToList().size(); }

protected:
    // Whether an object of the box is shown.
    static bool Shown(const engine::GameObject* g) { return g && g->activeInHierarchy(); }
    // The thumbnail on an evolution-step tab of the detail box.
    static std::shared_ptr<engine::Sprite> TabIcon(game::MessageBoxCharacterDetail* box, size_t index) {
        auto* image = box->ActiveTabs().at(index)->GetComponentInChildren<engine::Image>(true);
        // The tab's own background comes first; the icon is part 0 of the built tab.
        for (auto* candidate : box->ActiveTabs().at(index)->GetComponentsInChildren<engine::Image>(true))
            if (candidate->gameObject()->name == "Icon") image = candidate;
        return image ? image->sprite : nullptr;
    }

    test_support::TempFolder folder;
    std::unique_ptr<test_support::ScreenRun> run;
};

}  // namespace rostertest
