#pragma once
// What the library's tests run on: a data folder of the test's own with the encrypted database filled
// from the sample content, the application's stacker with the boxes, the overlays and the header over
// a stand-in home screen, and the library's two screens registered as the executable registers them
// (with the roster's screens, whose filter dialogs the list opens).
// The wall clock moves 1/30 s with every frame, so that the pager's glides take frames, not time.
// A run with an account on the test server gets its player rows from there instead.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ContentImport.h"
#include "assets/Asset.h"
#include "assets/URIDataConverter.h"
#include "data/AssetBundle.h"
#include "data/DatabaseAccess.h"
#include "data/DatabaseDate.h"
#include "data/UserDataServices.h"
#include "data/UserTables.h"
#include "engine/Canvas.h"
#include "engine/DataFolder.h"
#include "engine/Device.h"
#include "engine/Input.h"
#include "framework/OverlayScenes.h"
#include "framework/SceneArguments.h"
#include "net/API.h"
#include "net/APIManager.h"
#include "net/APIManagerStartup.h"
#include "net/APIScreenHooks.h"
#include "net/ChangeUpload.h"
#include "net/Endpoints.h"
#include "net/ServerConfig.h"
#include "screens/header/HeaderScene.h"
#include "screens/library/LibraryDetailInputStatus.h"
#include "screens/library/LibraryDetailSceneController.h"
#include "screens/library/LibraryDetailViews.h"
#include "screens/library/LibraryDetailWindow.h"
#include "screens/library/LibraryListFilterController.h"
#include "screens/library/LibraryListScrollView.h"
#include "screens/library/LibraryScenes.h"
#include "screens/library/LibrarySceneController.h"
#include "screens/library/LibraryThumbnailView.h"
#include "screens/roster/FollowerFilterUI.h"
#include "screens/roster/ManagementScene.h"
#include "screens/roster/MessageBoxEnemyFilterDetail.h"
#include "screens/roster/MessageBoxFollowerFilterDetail.h"
#include "screens/roster/RosterWidgets.h"
#include "support/FilterDialogs.h"
#include "support/AppTest.h"
#include "support/ScopedConfiguration.h"
#include "support/ScreenTest.h"
#include "support/TempFolder.h"
#include "support/TestServer.h"
#include "support/TestServerBundles.h"
#include "ui/MessageBoxManager.h"
#include "ui/MessageBoxScene.h"
#include "ui/ScrollSnap.h"

namespace librarytest {

using game::DatabaseAccess;

// A raw statement on the open database.
inline void Sql(const std::string& text) { ASSERT_TRUE(DatabaseAccess::ExecuteNonQuery(text)) << text; }

class LibraryTest : public testing::Test {
public:
    // A run whose account comes from the test server gets its player rows from there.
    virtual bool OverTheWire() const { return false; }
    // The overlays the run starts with.
    virtual std::vector<std::string> RequiredScenes() const { return {"MessageBox", "Transition", "Loading"}; }

    void SetUp() override {
        ASSERT_TRUE(test_support::LoadConfiguration());
        test_support::ResetScreenServices();
        test_support::Arrivals().clear();
        run = std::make_unique<test_support::ScreenRun>();
        run->engine.Get<engine::DataFolder>().SetPath(folder.Path());
        run->engine.SetWallClock([this] {
            return start + engine::TimeSpan::FromMilliseconds(static_cast<double>(run->engine.frameCount()) * 1000.0 / 30.0);
        });
        run->engine.Get<engine::Device>().internetReachability =
            OverTheWire() ? engine::NetworkReachability::ReachableViaLocalAreaNetwork : engine::NetworkReachability::NotReachable;
        DatabaseAccess::Open();
        ASSERT_TRUE(DatabaseAccess::IsOpen());
        ASSERT_GT(game::ContentImport::ImportMasterTables(std::string(CLIENT_SOURCE_DIR) + "/content"), 0);
        if (!OverTheWire()) {
            ASSERT_GT(game::ContentImport::ImportNewUserRows(std::string(CLIENT_SOURCE_DIR) + "/content",
                                                             "2026-12-28T10:00:00+09:00"),
                      0);
        }
        game::UserPlayingStatus::ReselectShared();
        game::MessageBoxScene::Register();
        game::OverlayScenes::Register();
        game::HeaderScene::Register();
        game::RosterWidgets::Register();
        game::ManagementScene::Register();  // the filter dialogs
        game::LibraryScenes::Register();
        test_support::RegisterStandIn("Home");
        test_support::UseShippedStackSettings(run->engine, run->settings, RequiredScenes());
        if (OverTheWire()) {
            game::APIScreenHooks::Install();
            game::ChangeUpload::Install();
            test_support::ScreenRun::StartOptions options;
            options.addSingletons = [this](engine::GameObject& system) {
                game::APIManagerStartup::AddSingletons(system);
                api = system.GetComponent<game::API>();
                manager = system.GetComponent<game::APIManager>();
            };
            ASSERT_TRUE(run->Start("Home", options));
        } else {
            ASSERT_TRUE(run->Start("Home"));
        }
        ASSERT_TRUE(run->RunUntil([this] { return run->Settled(); }));
        ASSERT_NE(game::MessageBoxManager::Instance(), nullptr);
        // After the stacker has started: the asset library's objects are no scene of a stack.
        ServeBundles();
        if (OverTheWire()) ConnectAccount();
    }

    void TearDown() override {
        if (holding) ReleaseDownloads();
        run.reset();
        DatabaseAccess::Close();
        test_support::ResetScreenServices();
        game::APIManagerServices::Installed().LoadAPIHost = nullptr;
        game::DatabaseAccessServices::Installed() = {};
        game::UserDataServices::Installed() = {};
        game::LibraryDetailInputStatus::IsScrollerDragging = false;
        game::LibraryDetailInputStatus::IsScrollerChanging = false;
    }

    // The thumbnails and characters come from the test server's bundles: its bundle list in the
    // client's table, its cookie, and the asset library pointed at its host.
    void ServeBundles() {
        if (OverTheWire()) test_support::TestServer::Shared().Admin("POST", "/reset");
        test_support::ServeTestServerBundles();
    }

    // The test server holds every download (characters, thumbnails) until they are let go.
    void HoldDownloads() {
        holding = true;
        test_support::TestServer::Shared().Admin(
            "POST", "/faults", {{"path_prefix", "/assetbundle/"}, {"hold", true}, {"count", 1000}});
    }
    bool DownloadHeld() { return test_support::TestServer::Shared().Admin("GET", "/faults")["held"].get<int>() > 0; }
    void ReleaseDownloads() {
        test_support::TestServer::Shared().Admin("POST", "/faults/clear");
        test_support::TestServer::Shared().Admin("POST", "/faults/release");
        holding = false;
    }
    // Every download answered and what came set up.
    bool DownloadsDone() {
        if (!run->RunUntil([] { return !game::Asset::IsLoading(); })) return false;
        run->Step(5);
        return true;
    }

    // ---- screens

    // Pushes the list, as the home screen does, and waits until it shows its grids.
    void OpenList() {
        run->stacker->Push(game::LibrarySceneController::SceneName);
        ASSERT_TRUE(run->RunUntil([this] { return OnTop("Library") && List() && Grid(true) && Grid(true)->scroller; }));
        run->Step(2);
    }
    // Pushes the detail with the arguments of a single character (the character detail dialog's and
    // the enemy detail box's way in).
    void OpenDetailFor(int charaId, bool isFollower) {
        auto arguments = std::make_shared<game::SceneArguments>();
        arguments->SetInt(game::LibraryDetailSceneController::SCENE_ARGUMENTS_CHARA_ID, charaId);
        arguments->SetBool(game::LibraryDetailSceneController::SCENE_ARGUMENTS_IS_FOLLOWER, isFollower);
        run->stacker->Push(game::LibraryDetailSceneController::SceneName, arguments);
        ASSERT_TRUE(WaitForDetail());
    }
    // Until the detail is up and its pages stand still.
    bool WaitForDetail() {
        return run->RunUntil([this] { return OnTop("LibraryDetail") && Detail() && Idle(); });
    }
    bool OnTop(const std::string& name) {
        auto screens = run->Screens();
        return !screens.empty() && screens.back() == name && run->Settled();
    }
    // No page moves, glides or loads, and the input flags are clear.
    bool Idle() {
        auto* pager = Detail() ? Detail()->charaScrollView.Get() : nullptr;
        auto* page = pager ? pager->GetCurrentCharaCellView() : nullptr;
        return pager && !pager->scrollerSnap->isLerping && page && page->IsCharaLoadComplete &&
               game::LibraryDetailInputStatus::IsOperation();
    }
    bool WaitIdle() { return run->RunUntil([this] { return Idle(); }); }
    // Back to the list with the floating back button's pop of stack 2.
    void BackToList() {
        run->stacker->Pop(2);
        ASSERT_TRUE(run->RunUntil([this] { return OnTop("Library"); }));
        run->Step(2);
    }

    game::LibrarySceneController* List() { return run->stacker->FindSceneController<game::LibrarySceneController>(); }
    game::LibraryDetailSceneController* Detail() {
        return run->stacker->FindSceneController<game::LibraryDetailSceneController>();
    }
    game::LibraryListScrollView* Grid(bool followers) {
        if (!List()) return nullptr;
        return followers ? List()->followerLibraryListView.Get() : List()->enemyLibraryListView.Get();
    }

    // ---- what the player sees

    // One thumbnail as it is shown.
    struct Thumb {
        bool shown = false;
        bool hidden = false;  // the hidden-character picture
        bool darkened = false;
        bool isNew = false;
        bool operator==(const Thumb&) const = default;
    };
    static Thumb Look(const game::LibraryThumbnailView* view) {
        Thumb thumb;
        if (!view || !view->gameObject()->activeInHierarchy()) return thumb;
        thumb.shown = true;
        thumb.hidden = view->hideSprite && view->hideSprite->activeSelf();
        thumb.darkened = view->thumbnail && view->thumbnail->color == game::LibraryThumbnailView::NOT_GET_COLOR;
        thumb.isNew = view->newIcon && view->newIcon->activeSelf();
        return thumb;
    }
    // The rows of the grid that exist now, top first.
    std::vector<game::LibraryListCellView*> Rows(bool followers) {
        std::vector<game::LibraryListCellView*> rows;
        auto* grid = Grid(followers);
        if (!grid) return rows;
        for (auto* row : grid->gameObject()->GetComponentsInChildren<game::LibraryListCellView>())
            if (row->gameObject()->activeInHierarchy() && row->dataIndex() >= 0) rows.push_back(row);
        std::sort(rows.begin(), rows.end(), [](auto* a, auto* b) { return a->dataIndex() < b->dataIndex(); });
        return rows;
    }
    // The names of the entries the grid shows, in order, and how each thumbnail looks.
    std::vector<std::string> ShownNames(bool followers) {
        std::vector<std::string> names;
        auto* grid = Grid(followers);
        for (auto* row : Rows(followers))
            for (int i = 0; i < game::LibraryListCellView::SlotCount; ++i) {
                auto* slot = row->rowCellView[i].Get();
                if (!Look(slot).shown) continue;
                const auto& entry = grid->libraryListCellDataList->at(static_cast<size_t>(slot->DataIndex()));
                names.push_back(entry->FollowerData ? entry->FollowerData->name : entry->EnemyData->name);
            }
        return names;
    }
    game::LibraryThumbnailView* Slot(bool followers, int row, int slot) {
        auto rows = Rows(followers);
        for (auto* r : rows)
            if (r->dataIndex() == row) return r->rowCellView[slot].Get();
        return nullptr;
    }
    [[nodiscard]] testing::AssertionResult TapSlot(bool followers, int row, int slot) {
        auto* view = Slot(followers, row, slot);
        if (!view) return testing::AssertionFailure() << "no slot " << slot << " in row " << row;
        if (!run->driver.Press(view->gameObject())) return testing::AssertionFailure() << "the slot did not take the tap";
        run->Step();
        return testing::AssertionSuccess();
    }
    [[nodiscard]] testing::AssertionResult Tap(const std::string& labelOrPath) { return run->Press(labelOrPath); }
    // Taps the centre of the active object at that path (a tab, a toggle).
    [[nodiscard]] testing::AssertionResult TapObject(const std::string& path) {
        auto* object = run->driver.Find(path);
        if (!object) return testing::AssertionFailure() << "no " << path;
        if (!run->driver.Press(object)) return testing::AssertionFailure() << path << " did not take the tap";
        run->Step();
        return testing::AssertionSuccess();
    }
    bool Shown(const std::string& path) {
        auto* object = run->driver.Find(path);
        return object && object->activeInHierarchy();
    }
    std::string ShownName() {
        auto* info = Detail() ? Detail()->charaInfoView.Get() : nullptr;
        return info && info->characterNameLbl ? info->characterNameLbl->text : "";
    }

    // ---- fixture rows

    // `count` more enemies met, copies of enemy 101 with the ids 201, 202, ... and their library rows
    // after the sample's.
    static void AddMetEnemies(int count) {
        game::Enemy base = DatabaseAccess::SelectFrom<game::Enemy>().ToList().at(0);
        for (int i = 1; i <= count; ++i) {
            game::Enemy enemy = base;
            enemy.id = 200 + i;
            enemy.name = "てき" + std::to_string(i);
            ASSERT_TRUE(DatabaseAccess::Insert(enemy));
            Sql("INSERT INTO EnemyLibrary (id, enemy_id, sort_order) VALUES (" + std::to_string(100 + i) + ", " +
                std::to_string(enemy.id) + ", " + std::to_string(100 + i) + ")");
            Sql("INSERT INTO UserEnemyLibrary (enemy_id) VALUES (" + std::to_string(enemy.id) + ")");
        }
    }
    static void MeetEnemies(const std::vector<int>& ids) {
        for (int id : ids) Sql("INSERT INTO UserEnemyLibrary (enemy_id) VALUES (" + std::to_string(id) + ")");
    }
    static void Register(int followerId, bool read) {
        Sql("INSERT INTO UserFollowerLibrary (follower_id, is_already_read) VALUES (" + std::to_string(followerId) + ", " +
            (read ? "1" : "0") + ")");
    }
    static void MarkRead(int followerId) {
        Sql("UPDATE UserFollowerLibrary SET is_already_read = 1 WHERE follower_id = " + std::to_string(followerId));
    }

    // ---- the account on the test server

    void ConnectAccount() {
        test_support::TestServer& server = test_support::TestServer::Shared();
        game::ServerConfig::Save(test_support::PublishedServerConfig(server.Base()));
        game::APIManagerServices::Installed().LoadAPIHost = [] { return game::ServerConfig::Load().APIHost(); };
        game::APIManagerStartup().Initialize();
        auto create = game::UserCreateAPI::CreateRequest();
        create->Form.platform = game::Platform::Android;
        create->Form.device_name = "library";
        create->OnComplete += [this](game::UserCreateAPI::Request& done) {
            accessToken = done.Result.ResponseData().access_token;
            manager->UpdateAccessToken(accessToken);
        };
        api->Call(create);
        ASSERT_TRUE(ApiIdle());
        ASSERT_FALSE(accessToken.empty());
        game::UserPlayingStatus::ReselectShared();
    }
    bool ApiIdle() {
        return run->RunUntil([this] { return !api->IsCalling() && api->RequestQueue().empty(); }, {3000});
    }
    // The forms of the read requests the server received, in order.
    std::vector<std::string> ReadRequests() {
        std::vector<std::string> bodies;
        auto log = test_support::TestServer::Shared().Admin("GET", "/requests?path=/api/library/read");
        for (const auto& request : log["requests"]) bodies.push_back(request["body"].get<std::string>());
        return bodies;
    }

    test_support::TempFolder folder;
    std::unique_ptr<test_support::ScreenRun> run;
    engine::DateTime start = engine::DateTime(2026, 12, 28, 10, 0, 0, 0, engine::TimeSpan::FromHours(9));
    game::API* api = nullptr;
    game::APIManager* manager = nullptr;
    std::string accessToken;
    bool holding = false;
};

}  // namespace librarytest
