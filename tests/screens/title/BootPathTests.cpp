// The ways through the title into the game: the first launch through the user policy into the tutorial's
// stage select, and later launches online (the empty synchronisation, the version check over the wire,
// the after-title preparation, "Home") and offline (with and without stored versions, and with a locked
// database).
#include <fstream>
#include <sstream>

#include "TitleTestSupport.h"
#include "assets/Asset.h"
#include "data/Change.h"
#include "data/SQLite3Connection.h"
#include "screens/title/ImmigrationTitleState.h"
#include "screens/title/MessageBoxUserPolicy.h"
#include "ui/MessageBoxButtonPart.h"

namespace title_tests {
namespace {

using game::DatabaseAccess;

game::MessageBoxUserPolicy* PolicyBox() {
    auto* manager = game::MessageBoxManager::Instance();
    for (int i = 0; manager && i < manager->ActiveMessageBoxCount(); ++i)
        if (auto* box = dynamic_cast<game::MessageBoxUserPolicy*>(manager->GetMessageBoxAtIndex(i))) return box;
    return nullptr;
}

std::string ShippedPolicyText() {
    std::ifstream in(std::string(CLIENT_SOURCE_DIR) + "/content/resources/Policy/UserPolicy.txt");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

const std::string kPolicyShown = "チュートリアル「利用規約確認開始」";
const std::string kPolicyAccepted = "チュートリアル「利用規約確認完了」";

class BootPath : public TitleTest {
protected:
    bool Active(engine::Component* component) { return component && component->gameObject()->activeInHierarchy(); }
    void RunUntilHome() {
        ASSERT_TRUE(RunUntilScreen("Home")) << ::testing::PrintToString(OpenBoxes());
    }
};

TEST_F(BootPath, AFirstLaunchGoesFromTheLogoThroughThePolicyIntoTheTutorialsStageSelect) {
    StartRun("Logo", [] {
        // Versions left from an earlier install are reset for the tutorial.
        game::Prefs::Set(game::PrefsKeys::MasterDataBundleVersionCode, 5);
        game::Prefs::Set(game::PrefsKeys::AssetBundleVersionCode, 5);
        game::Asset::SetCurrentAssetBundleVersionCode(5);
    });
    ASSERT_TRUE(RunUntil([this] { return Screens() == std::vector<std::string>{"Logo"}; }));
    // The opening movie covers the title as it comes up; a tap meanwhile only ends the movie.
    ASSERT_TRUE(RunUntil([this] { return Title() && Title()->CurrentState() == States::Idle && run->Settled(); }));
    ASSERT_TRUE(Video().IsFullScreenMoviePlaying());
    const auto& movie = Video().FullScreenMovies().back();
    EXPECT_EQ(movie.path, "Movie/Prologue.mp4");
    EXPECT_EQ(movie.controlMode, engine::FullScreenMovieControlMode::CancelOnInput);
    EXPECT_EQ(movie.scalingMode, engine::FullScreenMovieScalingMode::None);
    EXPECT_FALSE(run->driver.input().multiTouchEnabled());
    EXPECT_TRUE(run->audio->IsPlaying("BGM_002"));
    TapBackground();
    Step(2);
    EXPECT_FALSE(Video().IsFullScreenMoviePlaying());
    EXPECT_EQ(Title()->CurrentState(), States::Idle);
    EXPECT_TRUE(OpenBoxes().empty());

    // Without an account: no reference code, no repair button; the version is shown.
    EXPECT_FALSE(Active(Title()->ReferenceCodeText()));
    EXPECT_EQ(Title()->ReferenceCodeText()->text, "");
    EXPECT_FALSE(Active(Title()->RepairDataButton()));
    EXPECT_EQ(Title()->versionNumberText->text, "1.0.0");

    TapBackground();
    game::MessageBoxUserPolicy* box = PolicyBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(Title()->CurrentState(), States::UserPolicy);
    EXPECT_EQ(box->Title(), "規約文");
    EXPECT_EQ(box->Message(), ShippedPolicyText());
    EXPECT_FALSE(ShippedPolicyText().empty());
    EXPECT_TRUE(box->checkToggle->gameObject()->activeInHierarchy());
    EXPECT_FALSE(box->checkToggle->isOn());
    EXPECT_EQ(game::MessageBoxButtonPart::Label(box->okButton.Get())->text, "OK");
    EXPECT_EQ(OfferWallEvents(), std::vector<std::string>{kPolicyShown});

    // "OK" does nothing until the toggle is on.
    EXPECT_FALSE(box->okButton->interactable());
    Press("OK");
    EXPECT_EQ(PolicyBox(), box);
    EXPECT_FALSE(game::Prefs::Get(game::PrefsKeys::DidAcceptUserPolicy));
    ASSERT_TRUE(run->driver.Press(box->checkToggle->gameObject()));
    Step();
    EXPECT_TRUE(box->okButton->interactable());
    Press("OK");

    ASSERT_TRUE(RunUntil(
        [this] { return Screens() == std::vector<std::string>{"Title", "StageSelect"} && run->Settled(); }));
    EXPECT_EQ(PolicyBox(), nullptr);
    EXPECT_TRUE(game::Prefs::Get(game::PrefsKeys::DidAcceptUserPolicy));
    EXPECT_EQ(OfferWallEvents(), (std::vector<std::string>{kPolicyShown, kPolicyAccepted}));
    EXPECT_EQ(game::Prefs::Get(game::PrefsKeys::MasterDataBundleVersionCode), 0);
    EXPECT_EQ(game::Prefs::Get(game::PrefsKeys::AssetBundleVersionCode), 0);
    EXPECT_EQ(game::Asset::CurrentAssetBundleVersionCode(), 0);
    ASSERT_EQ(Arrivals().size(), 1u);
    EXPECT_EQ(Arrivals()[0].scene, "StageSelect");
    ASSERT_TRUE(Arrivals()[0].arguments);
    EXPECT_TRUE(Arrivals()[0].arguments->GetBool("InTutorial", false));
    // The title waits below in Immigration; leaving it gave the multi-touch back.
    EXPECT_EQ(Title()->CurrentState(), States::Immigration);
    EXPECT_TRUE(run->driver.input().multiTouchEnabled());
    EXPECT_EQ(Requests("/user_data/update"), 0);
}

TEST_F(BootPath, ClosingThePolicyReturnsToIdleAndTheNextTapAsksAgain) {
    StartOnTitle();
    TapBackground();
    ASSERT_NE(PolicyBox(), nullptr);
    Press("×");
    ASSERT_TRUE(RunUntil([] { return PolicyBox() == nullptr; }));
    EXPECT_EQ(Title()->CurrentState(), States::Idle);
    EXPECT_FALSE(game::Prefs::Get(game::PrefsKeys::DidAcceptUserPolicy));

    TapBackground();
    ASSERT_NE(PolicyBox(), nullptr);
    EXPECT_FALSE(PolicyBox()->checkToggle->isOn());
    EXPECT_FALSE(PolicyBox()->okButton->interactable());
    EXPECT_EQ(OfferWallEvents(), (std::vector<std::string>{kPolicyShown, kPolicyShown}));
    EXPECT_TRUE(Arrivals().empty());
}

TEST_F(BootPath, ALaterLaunchOnlineSynchronisesChecksTheVersionsPreparesAndGoesHome) {
    PrepareAccount();
    if (HasFatalFailure()) return;
    Admin("POST", "/requests/clear");
    StartRun("Logo");
    RunUntilTitleIdle();
    const std::string code = DatabaseAccess::SelectFrom<game::User>().ToList().front().reference_code;
    EXPECT_FALSE(code.empty());
    EXPECT_TRUE(Active(Title()->ReferenceCodeText()));
    EXPECT_EQ(Title()->ReferenceCodeText()->text, code);
    EXPECT_TRUE(Active(Title()->RepairDataButton()));
    EXPECT_TRUE(Active(Title()->TransferButton()));

    TapBackground();
    RunUntilHome();
    if (HasFatalFailure()) return;
    // One empty synchronisation went over the wire and its answer's versions passed the check.
    const ojson log = Admin("GET", "/requests?path=/api/user_data/update");
    ASSERT_EQ(log["requests"].size(), 1u);
    EXPECT_EQ(ojson::parse(log["requests"][0]["body"].get<std::string>()),
              ojson::parse(R"({"user_data_update_operations":[]})"));
    EXPECT_EQ(game::DataUpdateValidator::LatestMasterDataBundleVersionCode, 1);
    // The after-title preparation ran: the shared overlays are up.
    for (const char* overlay : {"PopUI", "Tooltip", "BluredScreenCapturer"})
        EXPECT_TRUE(run->stacker->HasLoaded(overlay)) << overlay;
    EXPECT_TRUE(game::MainSceneController::HasForAfterTitlePreparationFinished());
    EXPECT_TRUE(OpenBoxes().empty());
    EXPECT_TRUE(run->driver.input().multiTouchEnabled());
}

TEST_F(BootPath, AVersionCheckThatFindsNewDataOffersTheDownloadInsteadOfHome) {
    PrepareAccount();
    if (HasFatalFailure()) return;
    Admin("POST", "/versions", {{"latest_master_data_bundle_version_code", 2}, {"master_data_tables", {"Item"}}});
    StartOnTitle();
    TapBackground();
    ASSERT_TRUE(RunUntil([this] { return run->driver.FindButton("開始") != nullptr && run->Settled(); }))
        << ::testing::PrintToString(OpenBoxes());
    EXPECT_EQ(game::DataUpdateValidator::LatestMasterDataBundleVersionCode, 2);
    Press("開始");
    ASSERT_TRUE(RunUntilScreen("AssetDownload"));
    ASSERT_EQ(Arrivals().size(), 1u);
    EXPECT_EQ(Arrivals()[0].scene, "AssetDownload");
}

TEST_F(BootPath, OfflineWithStoredVersionsGoesHomeWithoutAnyRequest) {
    PrepareAccount();
    if (HasFatalFailure()) return;
    Admin("POST", "/requests/clear");
    StartRun("Logo", [this] { SetOffline(run->engine); });
    RunUntilTitleIdle();
    TapBackground();
    RunUntilHome();
    EXPECT_TRUE(Admin("GET", "/requests")["requests"].empty());
    EXPECT_TRUE(OpenBoxes().empty());
}

TEST_F(BootPath, OfflineWithoutStoredVersionsShowsTheNotConnectedBoxAndReturnsToIdle) {
    PrepareAccount(false);
    if (HasFatalFailure()) return;
    Admin("POST", "/requests/clear");
    StartOnTitle([this] { SetOffline(run->engine); });
    TapBackground();
    ASSERT_TRUE(RunUntilBoxes({kNotConnectedBox})) << ::testing::PrintToString(OpenBoxes());
    EXPECT_EQ(Title()->CurrentState(), States::Idle);
    Press("OK");
    ASSERT_TRUE(RunUntilBoxes({}));
    // Still Idle: the next tap asks again.
    TapBackground();
    ASSERT_TRUE(RunUntilBoxes({kNotConnectedBox}));
    EXPECT_EQ(Screens(), std::vector<std::string>{"Title"});
    EXPECT_TRUE(Admin("GET", "/requests")["requests"].empty());
}

// Holds the database file's write lock with a row written, so that the rollback journal lies beside it.
class OtherConnection {
public:
    OtherConnection() {
        connection.Open(DatabaseAccess::DatabasePath(), *engine::Configuration::Global().Get("database_key"));
    }
    ~OtherConnection() { Release(); }
    void Hold() {
        connection.ExecuteNonQuery("BEGIN IMMEDIATE");
        connection.ExecuteNonQuery("INSERT INTO \"UserItem\" ( item_id, quantity ) VALUES ( 99, 1 )");
    }
    void Release() {
        if (connection.IsInNativeTransaction()) connection.ExecuteNonQuery("ROLLBACK");
    }
    game::SQLite3Connection connection;
};

// A database locked before the tap: online the synchronisation goes out and its end meets the lock;
// offline with stored versions no request runs and the pass meets it. Either way the damaged-data box
// leads back to Idle, where the repair button is.
class LockedDatabase : public BootPath, public ::testing::WithParamInterface<bool> {};

TEST_P(LockedDatabase, ShowsTheDamagedDataBoxAndReturnsToIdle) {
    const bool online = GetParam();
    PrepareAccount();
    if (HasFatalFailure()) return;
    StartOnTitle([this, online] {
        if (!online) SetOffline(run->engine);
    });
    if (HasFatalFailure()) return;
    // A write that meets another writer's lock locks the database and shows its box, which leads back
    // to the title.
    {
        OtherConnection other;
        other.Hold();
        game::UserItem item;
        item.item_id = 1;
        item.quantity = 1;
        EXPECT_FALSE(DatabaseAccess::Insert(item));
    }
    ASSERT_TRUE(DatabaseAccess::IsLocked());
    ASSERT_TRUE(RunUntilBoxes({{"データが破損した可能性があります\nデータ修復をお試しください", {"タイトルへ"}}}));
    Press("タイトルへ");
    RunUntilTitleIdle();
    if (HasFatalFailure()) return;
    EXPECT_FALSE(Active(Title()->TransferButton()));
    EXPECT_TRUE(Active(Title()->RepairDataButton()));

    Admin("POST", "/requests/clear");
    TapBackground();
    ASSERT_TRUE(RunUntilBoxes({kDamagedDataBox})) << ::testing::PrintToString(OpenBoxes());
    EXPECT_EQ(Requests("/user_data/update"), online ? 1 : 0);
    Press("おっけ～");
    ASSERT_TRUE(RunUntilBoxes({}));
    EXPECT_EQ(Title()->CurrentState(), States::Idle);
    EXPECT_TRUE(Active(Title()->RepairDataButton()));
    Step(60);
    EXPECT_EQ(Screens(), std::vector<std::string>{"Title"});
    EXPECT_FALSE(game::MainSceneController::HasForAfterTitlePreparationFinished());
    // The title is not stuck: the next tap meets the box again.
    TapBackground();
    EXPECT_TRUE(RunUntilBoxes({kDamagedDataBox}));
}

INSTANTIATE_TEST_SUITE_P(Network, LockedDatabase, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Online" : "Offline"; });

TEST_F(BootPath, OfflineAFullJournalHoldsTheWayHomeBehindTheBackupBoxUntilItHasGoneUp) {
    PrepareAccount();
    if (HasFatalFailure()) return;
    StartOnTitle([this] { SetOffline(run->engine); });
    if (HasFatalFailure()) return;
    // A hundred changes wait in the journal.
    for (int i = 0; i < game::DatabaseAccess::MaxChangeCount; ++i) {
        game::UserItem item;
        item.item_id = 1000 + i;
        item.quantity = 1;
        ASSERT_TRUE(DatabaseAccess::Insert(item));
    }
    ASSERT_GE(DatabaseAccess::SelectFrom<game::Change>().Count(), game::DatabaseAccess::MaxChangeCount);
    TapBackground();
    const BoxView backup{"データをバックアップするため、\nネットワークに接続してください。", {"リトライ"}};
    ASSERT_TRUE(RunUntilBoxes({backup})) << ::testing::PrintToString(OpenBoxes());
    Step(30);
    EXPECT_EQ(Screens(), std::vector<std::string>{"Title"});

    // Back online, the retry sends the journal up and the way home goes on.
    Engine().Get<engine::Device>().internetReachability = engine::NetworkReachability::ReachableViaLocalAreaNetwork;
    Press("リトライ");
    RunUntilHome();
    EXPECT_EQ(DatabaseAccess::SelectFrom<game::Change>().Count(), 0);
    EXPECT_TRUE(OpenBoxes().empty());
}

}  // namespace
}  // namespace title_tests
