// Stage battles in the "Battle" scene over the content the client downloaded: the start written when the
// scene loads, the end settled only when the scene goes away, and each way back after the battle.
#include "BattleSceneTest.h"

namespace battle_scene_tests {
namespace {

const std::vector<int> kStrongParty = {1, 4, 7, 10, 13, 15, 2};

// The theater's part as far as the scene sees it: the ending asked for, and whether the scene's black
// cover was up meanwhile; the movie "plays" for a few frames.
struct EndingPlays {
    std::vector<int> played;
    bool covered = false;
    std::function<bool()> coverShown;
};
EndingPlays* endingPlays = nullptr;

engine::Task<> PlayEnding(int endingID) {
    if (endingPlays) {
        endingPlays->played.push_back(endingID);
        endingPlays->covered = endingPlays->coverShown();
    }
    for (int i = 0; i < 3; ++i) co_await engine::NextFrame();
}

class StageBattle : public BattleSceneTest {
protected:
    void SetUp() override {
        BattleSceneTest::SetUp();
        StartRun(false);
        InstallContent();
        WriteParty(kStrongParty, 30);
    }

    static std::shared_ptr<game::SceneArguments> AutoPlayed(int stageID) {
        auto arguments = StageArguments(stageID);
        arguments->SetBool("AutoPlayEnabled", true);
        arguments->SetBool("SpeedUpEnabled", true);
        return arguments;
    }
};

TEST_F(StageBattle, WritesTheStartAtLoadAndSettlesTheWinOnlyWhenTheSceneGoesAwayThenPopsBack) {
    EnterFromStageSelect(AutoPlayed(1));
    ASSERT_NE(Controller()->DataUpdater(), nullptr);
    const auto starts = Rows<game::UserStageStartLog>();
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].stage_id, 1);
    EXPECT_EQ(game::SuspendedBattle::GetLogRecordID(), starts[0].record_id) << "stage 1 allows continuing";
    EXPECT_EQ(Rows<game::UserStage>().size(), 1u);
    EXPECT_TRUE(Rows<game::UserStageEndLog>().empty());

    ASSERT_TRUE(FightToTheEnd());
    ASSERT_TRUE(Controller()->EndData());
    EXPECT_EQ(Controller()->EndData()->Status, game::StageEndStatus::Cleared);
    // The win screen is up: the end is known but not yet written, and the back key opens no pause box.
    EXPECT_TRUE(Rows<game::UserStageEndLog>().empty());
    run->driver.PressBackKey();
    run->Step(2);
    EXPECT_EQ(Hud()->PauseBox(), nullptr);
    EXPECT_FALSE(Rows<game::UserStage>()[0].is_cleared);

    ASSERT_TRUE(CloseWinScreen());
    ASSERT_TRUE(RunUntil([this] { return ScreensAre({"Home", "StageSelect"}); })) << "one pop back to the stage select";
    const auto ends = Rows<game::UserStageEndLog>();
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0].user_stage_start_log_record_id, starts[0].record_id);
    EXPECT_EQ(ends[0].stage_end_status, game::StageEndStatus::Cleared);
    EXPECT_TRUE(Rows<game::UserStage>()[0].is_cleared);
    // The settlement moved the missions: the daily mission of stamina spent (3) counts the stage's 5.
    const auto missions = Rows<game::UserMission>();
    const auto stamina = std::find_if(missions.begin(), missions.end(),
                                      [](const game::UserMission& row) { return row.mission_id == 3; });
    ASSERT_NE(stamina, missions.end());
    EXPECT_EQ(stamina->progress_value, 5);
    EXPECT_EQ(game::SuspendedBattle::GetLogRecordID(), 0) << "the settled battle is no longer stored";
    EXPECT_EQ(Engine().Get<engine::Device>().sleepTimeout, engine::SleepTimeout::SystemSetting);
}

TEST_F(StageBattle, ARetireIsSettledAsRetiredAndPopsBackToTheStageSelect) {
    EnterFromStageSelect(StageArguments(2));
    Retire();
    ASSERT_TRUE(RunUntil([this] { return ScreensAre({"Home", "StageSelect"}); }));
    const auto ends = Rows<game::UserStageEndLog>();
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0].stage_end_status, game::StageEndStatus::Retired);
}

TEST_F(StageBattle, AStageOfIDZeroIsPlayedWithoutAnyRecord) {
    auto arguments = std::make_shared<game::SceneArguments>();
    arguments->SetInt("StageID", 0);
    EnterFromStageSelect(arguments);
    EXPECT_EQ(Controller()->DataUpdater(), nullptr);
    Retire();
    ASSERT_TRUE(RunUntil([this] { return ScreensAre({"Home", "StageSelect"}); }));
    EXPECT_TRUE(Rows<game::UserStageStartLog>().empty());
    EXPECT_TRUE(Rows<game::UserStageEndLog>().empty());
    EXPECT_TRUE(Rows<game::UserStage>().empty());
}

TEST_F(StageBattle, TheFirstClearOfAMapsLastStagePlaysTheEndingShowsTheNoticesAndGoesHome) {
    EndingPlays plays;
    plays.coverShown = [this] { return Shown(Controller()->blackout); };
    endingPlays = &plays;
    game::BattleSceneServices::Installed().PlayEndingMovie = [](engine::Transform*, int endingID) {
        return PlayEnding(endingID);
    };
    EnterFromStageSelect(AutoPlayed(5));
    EXPECT_FALSE(Shown(Controller()->blackout));
    ASSERT_TRUE(FightToTheEnd());
    ASSERT_EQ(Controller()->EndData()->Status, game::StageEndStatus::Cleared);
    ASSERT_TRUE(CloseWinScreen());

    // The side-story notice of the first clear of the main story's last stage; the box closes on its own
    // cancel button.
    ASSERT_TRUE(RunUntil([] { return !Boxes().empty(); }));
    EXPECT_EQ(Boxes().back().title, "「外伝ステージ」解放！");
    EXPECT_TRUE(Boxes().back().cancelable);
    EXPECT_EQ(plays.played, std::vector<int>{2}) << "the ending before the notices";
    EXPECT_TRUE(plays.covered);
    const auto movies = Rows<game::UserStageMapMovie>();
    ASSERT_EQ(movies.size(), 1u);
    EXPECT_EQ(movies[0].movie_id, 2);
    auto* box = game::MessageBoxManager::Instance()->GetMessageBoxAtIndex(0);
    ASSERT_TRUE(Tap(box->cancelButton));
    ASSERT_TRUE(RunUntil([this] { return ScreensAre({"Home"}); })) << "the stage select is not shown again";
    EXPECT_EQ(Rows<game::UserStageEndLog>().size(), 1u);
    endingPlays = nullptr;
}

// A battle left while the lose screen waits for the choice has finished without an end record: nothing is
// settled, and the battle stays stored for the next start.
TEST_F(StageBattle, ABattleLeftWithTheLoseScreenOpenSettlesNothingAndStaysStored) {
    WriteParty({1}, 1);
    EnterFromStageSelect(StageArguments(1));
    const int logID = game::SuspendedBattle::GetLogRecordID();
    ASSERT_NE(logID, 0);
    ASSERT_TRUE(WaitForTheLoseScreen()) << "the weak party did not lose";
    EXPECT_TRUE(Director()->BattleFinished());
    EXPECT_FALSE(Controller()->EndData());
    // The scene goes away behind the player's back (a failure box leading to the title does this).
    Stacker()->ClearAndPush("Title");
    ASSERT_TRUE(RunUntil([this] { return ScreensAre({"Title"}); }));
    EXPECT_TRUE(Rows<game::UserStageEndLog>().empty());
    EXPECT_FALSE(Rows<game::UserStage>()[0].is_cleared);
    EXPECT_EQ(game::SuspendedBattle::GetLogRecordID(), logID);
    EXPECT_TRUE(game::SuspendedBattle::Exists());
}

// A loss the player accepts: "OK" after declining the continue settles it as failed and pops back.
TEST_F(StageBattle, ALossIsSettledAsFailedOnceThePlayerDeclinesTheContinue) {
    WriteParty({1}, 1);
    EnterFromStageSelect(StageArguments(1));
    ASSERT_TRUE(WaitForTheLoseScreen());
    game::ResultLoseUI* lose = Director()->resultLoseUI.Get();
    ASSERT_TRUE(Tap(lose->noButton));
    // With drops in hand the decline is asked once more; its one button ends the battle.
    ASSERT_TRUE(RunUntil([this] {
        if (!Boxes().empty() && Boxes().back().buttons.size() == 1) (void)run->driver.PressButton(Boxes().back().buttons[0]);
        return ScreensAre({"Home", "StageSelect"});
    }));
    const auto ends = Rows<game::UserStageEndLog>();
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0].stage_end_status, game::StageEndStatus::Failed);
}

// The back key and the application's pause open the pause box over a running battle only.
TEST_F(StageBattle, TheBackKeyAndTheApplicationsPauseOpenThePauseBoxOverARunningBattleOnly) {
    EnterFromStageSelect(StageArguments(1));
    run->driver.PressBackKey();
    ASSERT_TRUE(RunUntil([this] { return Hud()->PauseBox() != nullptr; }));
    EXPECT_EQ(TimeScale(), 0);
    EXPECT_EQ(Screens().back(), "Battle") << "the key was taken here";
    ASSERT_TRUE(Tap(Hud()->PauseBox()->cancelButton));
    ASSERT_TRUE(RunUntil([this] { return Hud()->PauseBox() == nullptr && TimeScale() == 1; }));

    Engine().SetApplicationPaused(true);
    run->Step();
    Engine().SetApplicationPaused(false);
    ASSERT_TRUE(RunUntil([this] { return Hud()->PauseBox() != nullptr; })) << "the pause box is up on the way back";
    EXPECT_EQ(TimeScale(), 0);
    // Sent to the background again while paused: nothing more opens.
    Engine().SetApplicationPaused(true);
    run->Step(2);
    Engine().SetApplicationPaused(false);
    run->Step(2);
    EXPECT_EQ(Boxes().size(), 1u);
    ASSERT_TRUE(Tap(Hud()->PauseBox()->cancelButton));
    ASSERT_TRUE(RunUntil([this] { return Hud()->PauseBox() == nullptr; }));

    // Over: the pause button is hidden and the key goes on to the stacks below.
    Retire();
    ASSERT_TRUE(RunUntil([this] { return ScreensAre({"Home", "StageSelect"}); }));
}

}  // namespace
}  // namespace battle_scene_tests
