// The first-launch tutorial battle, played as a new player plays it: "Battle" with "InTutorial" on a fresh
// data folder, each of the nine steps answered on the real HUD and boxes, the battle won, the account
// created over the wire, the reference code shown, and the version check's download box leading on to the
// download screen.
#include "BattleSceneTest.h"

#include "ui/ImageWormhole.h"
#include "ui/MessageBoxSceneController.h"
#include "ui/TutorialArrow.h"

namespace battle_scene_tests {
namespace {

using game::BattleTutorial;

class TutorialBattle : public BattleSceneTest {
protected:
    void SetUp() override {
        BattleSceneTest::SetUp();
        StartRun(true);
    }
    // "Battle" pushed over the title as the stage select of the first launch pushes it.
    void StartTutorial(std::shared_ptr<game::SceneArguments> arguments = TutorialArguments()) {
        Stacker()->Push("Battle", std::move(arguments));
        ASSERT_TRUE(RunUntil([this] { return BattleRunning(); }));
    }

    game::BattleTutorial* Tutorial() { return Controller()->Tutorial(); }
    game::MessageBoxSceneController* BoxScene() {
        return Stacker()->FindSceneController<game::MessageBoxSceneController>();
    }
    bool WormholeOn() { return BoxScene()->BackgroundWormhole()->enabled(); }
    bool ArrowShown() { return Shown(BoxScene()->TutorialArrow()->gameObject()); }

    // Waits for the step's box, checks that the battle stands still behind it, answers it.
    // `nextAtOnce`: the next step follows at once, so its box may already be up after the answer.
    void AnswerBox(const std::string& message, bool highlighted, bool nextAtOnce = false) {
        ASSERT_TRUE(RunUntil([&] { return BoxShows(message); })) << message;
        EXPECT_EQ(Boxes().back(), BoxView(message, {OK()}));
        EXPECT_EQ(TimeScale(), 0) << message;
        EXPECT_EQ(WormholeOn(), highlighted) << message;
        EXPECT_EQ(ArrowShown(), highlighted) << message;
        const float before = Director()->Battle()->TimeKeeper()->ScaledTime();
        run->Step(5);
        EXPECT_EQ(Director()->Battle()->TimeKeeper()->ScaledTime(), before) << "the clock runs behind " << message;
        ASSERT_TRUE(Press(OK()));
        ASSERT_TRUE(RunUntil([&] { return !BoxShows(message); }));
        if (nextAtOnce) return;
        EXPECT_FALSE(WormholeOn());
        EXPECT_FALSE(ArrowShown());
    }

    // Waits for the step's box; the scaled battle seconds the step waited for it, counted from the end
    // of the previous step, are at least `seconds` and less than one step more.
    void ExpectWaitedFor(const std::string& message, float seconds) {
        ASSERT_TRUE(RunUntil([&] { return BoxShows(message); })) << message;
        EXPECT_GE(Tutorial()->ElapsedTimeFromPrevStep(), seconds) << message;
        EXPECT_LT(Tutorial()->ElapsedTimeFromPrevStep(), seconds + 1.0f / 30.0f + 0.001f) << message;
    }

    std::vector<std::string> TutorialEvents() {
        std::vector<std::string> tutorial;
        for (const std::string& name : OfferWallEvents())
            for (int step = 5; step <= 14; ++step)
                if (name == TutorialEvent(step)) tutorial.push_back(name);
        return tutorial;
    }
    static std::vector<std::string> Events(const std::vector<int>& steps) {
        std::vector<std::string> names;
        for (int step : steps) names.push_back(TutorialEvent(step));
        return names;
    }
};

TEST_F(TutorialBattle, GuidesThroughTheNineStepsWinsCreatesTheAccountAndGoesOnToTheDownload) {
    StartTutorial();
    game::BattleUI* hud = Hud();
    // The buttons the later steps explain are hidden at the start; nothing of the player's is written.
    EXPECT_FALSE(Shown(hud->FactoryUpgradeButtonRect()));
    EXPECT_FALSE(Shown(hud->CannonButtonRect()));
    EXPECT_FALSE(Shown(hud->HyakkiButtonRect()));
    EXPECT_EQ(Controller()->DataUpdater(), nullptr);
    EXPECT_EQ(Engine().Get<engine::Device>().sleepTimeout, engine::SleepTimeout::NeverSleep);

    AnswerBox(BattleTutorial::WinConditionMessage, false);
    ExpectWaitedFor(BattleTutorial::DispatchButtonMessage, BattleTutorial::DispatchButtonWaitSeconds);
    AnswerBox(BattleTutorial::DispatchButtonMessage, true, true);
    AnswerBox(BattleTutorial::MoneyMessage, true);

    // The dispatch step: the overlay over a stopped battle until the player's own dispatch.
    ASSERT_TRUE(RunUntil([&] { return Shown(hud->dispatchTutorialUI); }));
    EXPECT_GT(Director()->Barrack()->MoneyInt(), BattleTutorial::DispatchMoneyAbove);
    EXPECT_EQ(TimeScale(), 0);
    run->driver.PressBackKey();
    run->Step(2);
    EXPECT_EQ(hud->PauseBox(), nullptr) << "the back key opens no pause box over the dispatch overlay";
    const int onTheLane = Director()->Battle()->GetModule<game::SoldierManager>()->FollowerSoldiersCount();
    ASSERT_TRUE(Tap(DispatchButton(0)->gameObject()));
    ASSERT_TRUE(RunUntil([&] { return !Shown(hud->dispatchTutorialUI); }));
    EXPECT_EQ(TimeScale(), 1);
    EXPECT_EQ(Director()->Battle()->GetModule<game::SoldierManager>()->FollowerSoldiersCount(), onTheLane + 1);

    ExpectWaitedFor(BattleTutorial::AutoAttackMessage, BattleTutorial::AutoAttackWaitSeconds);
    AnswerBox(BattleTutorial::AutoAttackMessage, false);
    ASSERT_TRUE(RunUntil([&] { return BoxShows(BattleTutorial::FactoryMessage); }));
    EXPECT_GE(Director()->Barrack()->MoneyInt(), BattleTutorial::FactoryMoneyAtLeast);
    EXPECT_TRUE(Shown(hud->FactoryUpgradeButtonRect()));
    AnswerBox(BattleTutorial::FactoryMessage, true);
    ExpectWaitedFor(BattleTutorial::CannonMessage, BattleTutorial::CannonWaitSeconds);
    EXPECT_TRUE(Shown(hud->CannonButtonRect()));
    EXPECT_TRUE(Director()->Cannon()->CanFire()) << "the cannon is charged for the lesson";
    AnswerBox(BattleTutorial::CannonMessage, true);
    ASSERT_TRUE(Tap(hud->cannonButton));
    EXPECT_TRUE(Director()->Cannon()->IsFiring());
    ExpectWaitedFor(BattleTutorial::HyakkiMessage, BattleTutorial::HyakkiWaitSeconds);
    EXPECT_TRUE(Shown(hud->HyakkiButtonRect()));
    AnswerBox(BattleTutorial::HyakkiMessage, true, true);
    AnswerBox(BattleTutorial::HyakkiEffectMessage, true);
    EXPECT_FALSE(Tutorial()->HasNextSettings());
    ASSERT_TRUE(Tap(hud->hyakkiButton)) << "the special is free in this battle";

    ASSERT_TRUE(FightToTheEnd());
    ASSERT_TRUE(Controller()->EndData());
    EXPECT_EQ(Controller()->EndData()->Status, game::StageEndStatus::Cleared);
    ASSERT_TRUE(CloseWinScreen());

    // The account is made over the wire and its reference code shown.
    ASSERT_TRUE(RunUntil([] { return !Boxes().empty() && Boxes().back().message.starts_with("お問い合わせコード\n"); }));
    const ojson users = Admin("GET", "/users")["users"];
    ASSERT_EQ(users.size(), 1u);
    const std::string code = users[0]["reference_code"].get<std::string>();
    EXPECT_EQ(Boxes().back(), BoxView(engine::Format(BattleTutorial::ReferenceCodeMessage, code), {OK()}));
    EXPECT_FALSE(Credential("AccessToken").empty());
    EXPECT_FALSE(Credential("Secret").empty());
    ASSERT_EQ(ServerRows("User").size(), 1u);
    EXPECT_NE(ServerRows("User")[0].find(Credential("Secret")), std::string::npos) << "the server's secret is stored";
    ASSERT_TRUE(Press(OK()));

    // The version check finds everything to download: its box leads to the download screen.
    ASSERT_TRUE(RunUntil([this] { return run->driver.FindButton("開始") != nullptr; }));
    ASSERT_TRUE(Press("開始"));
    ASSERT_TRUE(RunUntil([this] { return !Screens().empty() && Screens().front() == "AssetDownload"; }));
    EXPECT_EQ(Screens(), std::vector<std::string>{"AssetDownload"});
    ASSERT_TRUE(RunUntil([this] { return Controller() == nullptr; }));

    EXPECT_EQ(TutorialEvents(), Events({5, 6, 7, 8, 9, 10, 11, 13, 14, 12}));
    // The tutorial wrote nothing of a battle.
    EXPECT_TRUE(game::DatabaseAccess::SelectFrom<game::UserStageStartLog>().ToList().empty());
    EXPECT_TRUE(game::DatabaseAccess::SelectFrom<game::UserStage>().ToList().empty());
    EXPECT_FALSE(game::Prefs::HasKey(game::PrefsKeys::SuspendedBattleSceneSettings.Name));
    EXPECT_EQ(Engine().Get<engine::Device>().sleepTimeout, engine::SleepTimeout::SystemSetting);
}

// At speed-up the steps' waits pass in half the frames: they count scaled battle seconds.
TEST_F(TutorialBattle, AtSpeedUpTheWaitsPassInHalfTheFrames) {
    StartTutorial();
    AnswerBox(BattleTutorial::WinConditionMessage, false);
    ASSERT_TRUE(Tap(Hud()->speedUpButton));
    ASSERT_EQ(TimeScale(), 2);
    int frames = 0;
    ASSERT_TRUE(RunUntil([&] {
        ++frames;
        return BoxShows(BattleTutorial::DispatchButtonMessage);
    }));
    ExpectWaitedFor(BattleTutorial::DispatchButtonMessage, BattleTutorial::DispatchButtonWaitSeconds);
    EXPECT_LE(frames, 47) << "3 scaled seconds at twice the speed: 45 frames and the tap's";
    EXPECT_GE(frames, 44);
}

// The tutorial's settings whatever else the arguments say; a battle retired before the steps are over
// runs no further step, creates no account and goes back like any other battle.
TEST_F(TutorialBattle, WinsOverTheOtherArgumentsAndARetireEndsItWithoutTheRemainingSteps) {
    auto arguments = TutorialArguments();
    arguments->SetBool(game::BattleSceneController::IsResumedBattleArgument, true);
    arguments->SetInt("StageID", 1);
    StartTutorial(arguments);
    EXPECT_EQ(Controller()->Settings()->stage.name, "調布");
    EXPECT_EQ(Controller()->DataUpdater(), nullptr);
    ASSERT_NE(Tutorial(), nullptr);
    AnswerBox(BattleTutorial::WinConditionMessage, false);
    Retire();
    ASSERT_TRUE(RunUntil([this] { return ScreensAre({"Title"}); }));
    EXPECT_TRUE(Admin("GET", "/users")["users"].empty());
    EXPECT_TRUE(Credential("AccessToken").empty());
    EXPECT_EQ(TutorialEvents(), Events({5, 6, 12}));
    EXPECT_TRUE(game::DatabaseAccess::SelectFrom<game::UserStageStartLog>().ToList().empty());
}

}  // namespace
}  // namespace battle_scene_tests
