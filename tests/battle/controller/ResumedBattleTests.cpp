// A battle resumed from the title: the application killed during a battle of a stage that allows
// continuing, started again, and the resume box's "復帰する" bringing "Battle" up alone on its stack. The
// battle is rebuilt from the stored suspension and settled under its stored start log; afterwards the way
// back is rebuilt while the stage's map is shown, else the player goes home.
#include "BattleSceneTest.h"

namespace battle_scene_tests {
namespace {

class ResumedBattle : public BattleSceneTest {
protected:
    void SetUp() override {
        BattleSceneTest::SetUp();
        StartRun(false);
        InstallContent();
        EnterFromStageSelect(StageArguments(2));
        logID = game::SuspendedBattle::GetLogRecordID();
        ASSERT_NE(logID, 0);
        // The application is killed in the middle of the battle and started again.
        run->Step(30);
        EndRun();
        StartRun(false);
    }

    // The title's resume box, answered with "復帰する".
    void Resume() {
        game::SuspendedBattle::InquireResuming();
        ASSERT_TRUE(Press(game::SuspendedBattle::ResumeButton));
        ASSERT_TRUE(RunUntil([this] { return BattleRunning(); }));
        ASSERT_EQ(Screens(), std::vector<std::string>{"Battle"});
    }

    int logID = 0;
};

TEST_F(ResumedBattle, IsRebuiltFromTheStoredBattleSettledUnderItsLogAndRebuildsTheWayToTheStageSelect) {
    Resume();
    EXPECT_EQ(Controller()->Settings()->stage.id, 2);
    ASSERT_NE(Controller()->DataUpdater(), nullptr);
    EXPECT_EQ(Controller()->DataUpdater()->LogRecordID(), logID);
    EXPECT_EQ(Rows<game::UserStageStartLog>().size(), 1u) << "a resumed battle writes no second start";
    EXPECT_TRUE(Stacker()->HasLoaded("PopUI")) << "the preparation after the title has run";

    Retire();
    ASSERT_TRUE(RunUntil([this] { return ScreensAre({"Home", "StageGroupSelect", "StageSelect"}); }));
    ASSERT_FALSE(Arrivals().empty());
    const test_support::Arrival& select = Arrivals().back();
    ASSERT_EQ(select.scene, "StageSelect");
    EXPECT_EQ(select.arguments->GetInt("StageMapID", 0), 1);
    EXPECT_EQ(select.arguments->GetInt("StageCategory", 0), static_cast<int>(game::StageCategory::Main));
    EXPECT_EQ(select.arguments->GetInt("StageLevel", 0), 1);
    EXPECT_EQ(select.arguments->GetInt("StageMaxLevel", 0), 3);
    EXPECT_EQ(select.arguments->GetInt("StageMapScheduleID", 0), 10);
    const auto ends = Rows<game::UserStageEndLog>();
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0].user_stage_start_log_record_id, logID);
    EXPECT_EQ(ends[0].stage_end_status, game::StageEndStatus::Retired);
    EXPECT_FALSE(game::SuspendedBattle::Exists());
}

TEST_F(ResumedBattle, GoesHomeWhenTheStagesMapIsNotShownNow) {
    Resume();
    // The map's first schedule has ended (the local master row, as a newer download would leave it).
    auto schedules = Rows<game::StageMapSchedule>();
    for (game::StageMapSchedule& row : schedules)
        if (row.id == 10) {
            row.display_forever = false;
            row.display_end_at = engine::DateTime(2024, 1, 2, 0, 0, 0, 0, engine::TimeSpan(9, 0, 0));
            ASSERT_TRUE(game::DatabaseAccess::Update(row));
        }
    Retire();
    ASSERT_TRUE(RunUntil([this] { return ScreensAre({"Home"}); }));
    EXPECT_EQ(Rows<game::UserStageEndLog>().size(), 1u);
}

// A stored battle that no longer reads (the title offered it; its text was damaged since) leaves no
// scene without a battle behind: the player goes home and nothing is settled.
TEST_F(ResumedBattle, AStoredBattleThatNoLongerReadsLeadsHomeWithoutABattle) {
    game::Prefs::Set(game::PrefsKeys::SuspendedBattleSceneSettings, std::string("{\"stage\": "));
    auto arguments = std::make_shared<game::SceneArguments>();
    arguments->SetBool(game::SuspendedBattle::IsResumedBattleArgument, true);
    Stacker()->ClearAndPush("Battle", arguments);
    ASSERT_TRUE(RunUntil([this] { return ScreensAre({"Home"}); }));
    EXPECT_TRUE(Rows<game::UserStageEndLog>().empty());
    EXPECT_TRUE(Boxes().empty());
}

}  // namespace
}  // namespace battle_scene_tests
