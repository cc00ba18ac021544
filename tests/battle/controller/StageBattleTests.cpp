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

    // "StageSelect" over "Home", then "Battle" of that stage over it, until the battle runs.
    void EnterFromStageSelect(std::shared_ptr<game::SceneArguments> arguments) {
        Stacker()->Push("StageSelect");
        ASSERT_TRUE(RunUntil([this] { return ScreensAre({"Home", "StageSelect"}); }));
        Stacker()->Push("Battle", std::move(arguments));
        ASSERT_TRUE(RunUntil([this] { return BattleRunning(); }));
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
    // The win screen is up: the end is known but not yet written.
    EXPECT_TRUE(Rows<game::UserStageEndLog>().empty());
    EXPECT_FALSE(Rows<game::UserStage>()[0].is_cleared);

    ASSERT_TRUE(CloseWinScreen());
    ASSERT_TRUE(RunUntil([this] { return ScreensAre({"Home", "StageSelect"}); })) << "one pop back to the stage select";
    const auto ends = Rows<game::UserStageEndLog>();
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0].user_stage_start_log_record_id, starts[0].record_id);
    EXPECT_EQ(ends[0].stage_end_status, game::StageEndStatus::Cleared);
    EXPECT_TRUE(Rows<game::UserStage>()[0].is_cleared);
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

}  // namespace
}  // namespace battle_scene_tests
