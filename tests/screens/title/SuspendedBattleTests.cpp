// A battle stored when the application was closed in the middle of it: the title asks about it only after
// a second synchronisation has succeeded, so offline the way home meets the network box instead.
#include "TitleTestSupport.h"
#include "battle/rules/BattleSceneSettings.h"
#include "battle/rules/SuspendedBattle.h"
#include "data/MasterStages.h"

namespace title_tests {
namespace {

using game::DatabaseAccess;

const BoxView kResumeBox{"戦闘中のデータがあります", {"復帰する", "しない"}};

// A battle of stage 1 stored with its start log.
void StoreSuspendedBattle() {
    game::Stage stage;
    stage.id = 1;
    stage.name = "ステージ1";
    ASSERT_TRUE(DatabaseAccess::Insert(stage));
    game::UserStageStartLog log;
    log.stage_id = 1;
    log.level = 1;
    ASSERT_TRUE(DatabaseAccess::Insert(log));
    const int logID = DatabaseAccess::SelectFrom<game::UserStageStartLog>().ToList().back().record_id;
    game::BattleSceneSettings settings;
    settings.SetConsts(std::make_shared<game::BattleConsts>());
    settings.loadStageID = 1;
    settings.loadStageLevel = 1;
    settings.stage.id = 1;
    settings.stage.level = 1;
    game::SuspendedBattle::Set(logID, settings);
    ASSERT_TRUE(game::SuspendedBattle::Exists());
}

class SuspendedBattleAtTheTitle : public TitleTest {};

TEST_F(SuspendedBattleAtTheTitle, OnlineTheResumeQuestionComesAfterASecondSynchronisationAndDecliningGoesHome) {
    PrepareAccount();
    if (HasFatalFailure()) return;
    Admin("POST", "/requests/clear");
    StartOnTitle([] { StoreSuspendedBattle(); });
    if (HasFatalFailure()) return;
    TapBackground();
    ASSERT_TRUE(RunUntilBoxes({kResumeBox})) << ::testing::PrintToString(OpenBoxes());
    EXPECT_EQ(Requests("/user_data/update"), 2);
    EXPECT_EQ(Screens(), std::vector<std::string>{"Title"});
    Press("しない");
    ASSERT_TRUE(RunUntilScreen("Home")) << ::testing::PrintToString(OpenBoxes());
    EXPECT_FALSE(game::SuspendedBattle::Exists());
}

TEST_F(SuspendedBattleAtTheTitle, OfflineTheSecondSynchronisationFailsIntoTheNetworkBoxAndHomeIsNotReached) {
    PrepareAccount();
    if (HasFatalFailure()) return;
    StartOnTitle([this] {
        SetOffline(run->engine);
        StoreSuspendedBattle();
    });
    if (HasFatalFailure()) return;
    // The device has no network: a request that is sent gets no answer.
    Admin("POST", "/faults", {{"path", "/api/user_data/update"}, {"drop", true}, {"count", 10}});
    Admin("POST", "/requests/clear");
    TapBackground();
    ASSERT_TRUE(RunUntil([] { return !OpenBoxes().empty(); })) << "no box";
    Step(30);
    const std::vector<BoxView> networkBox{{"ネットワークに接続されていません。", {"タイトル", "リトライ"}}};
    EXPECT_EQ(OpenBoxes(), networkBox);
    EXPECT_EQ(Screens(), std::vector<std::string>{"Title"});
    EXPECT_TRUE(game::SuspendedBattle::Exists());
    // The first synchronisation was skipped offline; only the second one was tried.
    EXPECT_EQ(Requests("/user_data/update"), 1);
    EXPECT_TRUE(game::MainSceneController::HasForAfterTitlePreparationFinished());
}

}  // namespace
}  // namespace title_tests
