/*
 * Plays headless battles and compares them through their state hash, step count and end, to show
 * that a seed plus a list of taps fully determines a battle. Replay sets up a battle in a
 * temporary folder, and the tests then drive it with Frame or Run and feed it taps directly or as
 * a recorded list. Other tests cover which taps are refused, two battles alive together, and the
 * text form of tap lists. A battle has to be opened and begun before it is stepped, which Replay's
 * constructor does in that order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "HeadlessBattle.h"
#include "battle/engine/Barrack.h"
#include "battle/engine/Battle.h"
#include "battle/engine/SoldierManager.h"
#include "battle/engine/TimeKeeper.h"
#include "battle/rules/BattleSoldierManager.h"
#include "battle/rules/Hyakki.h"
#include "battle/rules/HyakkiSoldier.h"
#include "battle/rules/Sniper.h"
#include "framework/AudioPlayer.h"
#include "framework/AudioRequestNames.h"
#include "data/DatabaseTestSupport.h"
#include "engine/Configuration.h"

namespace game::testing {
namespace {

constexpr float kStep = 0.033333335f;

// A battle of the sample content's stage 1 in a database of its own, with the development key.
struct Replay {
    // Declared before the battle, so it is destroyed after it: the folder outlives the battle that
    // was given its path.
    TempFolder folder;
    std::unique_ptr<HeadlessBattle> battle;

    Replay() : Replay(Setup()) {}
    explicit Replay(HeadlessBattleSetup setup) {
        // The key goes into the global configuration before the database is opened, and the battle
        // begins only after that.
        engine::Configuration::Global().Set(engine::Configuration::DatabaseKey, DatabaseKey());
        battle = std::make_unique<HeadlessBattle>(folder.Path(), CLIENT_SOURCE_DIR "/content");
        battle->OpenDatabase();
        battle->Begin(setup);
    }
    static HeadlessBattleSetup Setup(std::uint64_t seed = 11, bool autoPlay = true) {
        HeadlessBattleSetup setup;
        setup.stageID = 1;
        setup.seed = seed;
        setup.autoPlay = autoPlay;
        setup.party = {{1, 5}, {4, 5}, {7, 5}};
        return setup;
    }
};

// The hashes of a battle frame by frame until it ends. One battle at a time: each owns the engine.
struct Trace {
    std::vector<std::uint64_t> hashes;
    HeadlessBattleEnd end = HeadlessBattleEnd::None;
    int score = 0;
};
// Steps a fresh battle and hashes it after each frame, so hashes[0] is the state after the first
// frame, not the starting state. The cap of 6000 frames at 1/30 s is 200 s of frame time; a battle
// that reaches it keeps the end None. The battle is destroyed on return, before the next call
// builds its own.
Trace Play(std::uint64_t seed) {
    Replay replay(Replay::Setup(seed));
    Trace trace;
    while (replay.battle->End() == HeadlessBattleEnd::None && trace.hashes.size() < 6000) {
        replay.battle->Frame(kStep);
        trace.hashes.push_back(replay.battle->StateHash());
    }
    trace.end = replay.battle->End();
    trace.score = replay.battle->Score();
    return trace;
}

TEST(BattleReplay, TheSameSeedGivesTheSameBattleFrameByFrameAndAnotherSeedAnother) {
    Trace a = Play(11), b = Play(11), other = Play(12);
    EXPECT_NE(a.end, HeadlessBattleEnd::None) << "auto-play ends stage 1 within 200 s";
    // Must stop the test on a mismatch, because the loop below indexes b with a's length.
    ASSERT_EQ(a.hashes.size(), b.hashes.size());
    // Asserting inside the loop reports the first frame that differs instead of every later one as
    // well.
    for (size_t i = 0; i < a.hashes.size(); ++i) ASSERT_EQ(a.hashes[i], b.hashes[i]) << "frame " << i;
    EXPECT_EQ(a.end, b.end);
    EXPECT_EQ(a.score, b.score);
    // The two battles may end at different frames, so only the shared length is searched. The
    // search stops at the first difference; reaching the end of the shared length would mean none
    // was found.
    size_t common = std::min(a.hashes.size(), other.hashes.size());
    size_t same = 0;
    while (same < common && a.hashes[same] == other.hashes[same]) ++same;
    EXPECT_LT(same, common) << "another seed draws other lines, rolls and choices";
    // The set drops repeated hashes. With 3000 frames, for example, at least 2701 of them must be
    // distinct.
    EXPECT_GT(std::set<std::uint64_t>(a.hashes.begin(), a.hashes.end()).size(), a.hashes.size() * 9 / 10)
        << "the state moves on from frame to frame";
}

// Taps made live by a simple player are recorded with the step they came at; played back, they give
// the same battle.
TEST(BattleReplay, RecordedTapsReplayTheBattleThatWasPlayedLive) {
    Replay live(Replay::Setup(5, false));
    std::vector<RecordedHudAction> recorded;
    int button = 0;
    // The limit of 3600 steps is 120 s at 30 steps a second, in case the simple player never
    // finishes the stage.
    while (live.battle->End() == HeadlessBattleEnd::None && live.battle->Steps() < 30 * 120) {
        // Read before the taps, which in turn come before the frame, so a recorded step is the
        // number of steps already done when the tap was made.
        int step = live.battle->Steps();
        // The tap is made in the condition and only an accepted one is recorded, so the list holds
        // no refused taps. Where a frame runs two steps the count moves in twos, and the later
        // check for multiples of 7 can then pass some of them over.
        if (step == 300 && live.battle->Tap(HudAction::SpeedUpOn)) recorded.push_back({step, HudAction::SpeedUpOn, 0});
        if (live.battle->Tap(HudAction::Cannon)) recorded.push_back({step, HudAction::Cannon, 0});
        if (step % 7 == 0 && live.battle->Tap(HudAction::Upgrade)) recorded.push_back({step, HudAction::Upgrade, 0});
        if (live.battle->Tap(HudAction::Dispatch, button)) {
            recorded.push_back({step, HudAction::Dispatch, button});
            // Moves on only after an accepted dispatch, so the player keeps trying the same button
            // until it can be taken. With three buttons the order is 0, 1, 2, 0.
            button = (button + 1) % live.battle->DispatchButtonCount();
        }
        live.battle->Frame(kStep);
    }
    ASSERT_GT(recorded.size(), 5u);

    // Same seed and auto-play off, as in the live battle, so the recorded taps are the only player
    // input.
    Replay replay(Replay::Setup(5, false));
    // The list goes through its text form and back, so a step, action or index lost in writing or
    // reading would also show up here.
    replay.battle->SetRecordedActions(ParseHudActions(HudActionsText(recorded)));
    replay.battle->Run(kStep, live.battle->Steps());
    EXPECT_EQ(replay.battle->Steps(), live.battle->Steps());
    EXPECT_EQ(replay.battle->End(), live.battle->End());
    EXPECT_EQ(replay.battle->StateHash(), live.battle->StateHash());
}

TEST(BattleReplay, TheHudRefusesTapsThatTheBattleCannotTake) {
    Replay replay(Replay::Setup(3, false));
    HeadlessBattle& b = *replay.battle;
    ASSERT_GT(b.DispatchButtonCount(), 0);
    struct Case {
        HudAction action;
        int index;
        bool taken;
        const char* why;
    };
    // The cases run in order on one battle. The two accepted taps come last because they change
    // its state: the checks below rely on it being both paused and at speed-up. The button count
    // used as an index is one past the last button.
    const Case cases[] = {
        {HudAction::Dispatch, 0, false, "no money yet"},
        {HudAction::Dispatch, b.DispatchButtonCount(), false, "no such button"},
        {HudAction::Dispatch, -1, false, "no such button"},
        {HudAction::Cannon, 0, false, "the cannon is not charged"},
        {HudAction::Upgrade, 0, false, "the upgrade costs money"},
        {HudAction::SpeedUpOn, 0, true, "the switch is shown"},
        {HudAction::Pause, 0, true, "pausing is always possible"},
    };
    for (const Case& c : cases) EXPECT_EQ(b.Tap(c.action, c.index), c.taken) << HudActionName(c.action) << ": " << c.why;

    // Paused, the frames pass and the battle stands still; resumed at speed-up, a frame runs two steps.
    b.Frame(kStep);
    EXPECT_EQ(b.Steps(), 0);
    EXPECT_TRUE(b.Tap(HudAction::Resume));
    b.Frame(kStep);
    EXPECT_EQ(b.Steps(), 2);
    // Money comes with time up to the factory's maximum: the first unit costs more than the first
    // level holds, the second can be bought once the money covers it.
    b.Run(kStep, 30 * 30);
    ASSERT_GE(b.DispatchButtonCount(), 2);
    // Money at its maximum gives the next refusal its meaning: waiting longer could not pay for
    // button 0.
    ASSERT_EQ(b.Barrack()->Money(), b.Barrack()->MaxMoney());
    EXPECT_FALSE(b.Tap(HudAction::Dispatch, 0)) << "costs more than the money can reach";
    EXPECT_TRUE(b.Tap(HudAction::Dispatch, 1));
    EXPECT_EQ(b.SoldierManager()->SoldierManager()->FollowerSoldiersCount(), 2) << "the base and the new unit";
    EXPECT_FALSE(b.Tap(HudAction::Dispatch, 1)) << "the button cools down, and the money is spent";
    EXPECT_TRUE(b.Tap(HudAction::Retire));
    EXPECT_EQ(b.End(), HeadlessBattleEnd::Retired);
    EXPECT_FALSE(b.Tap(HudAction::Cannon)) << "nothing is taken once the battle has ended";
    int steps = b.Steps();
    b.Frame(kStep);
    EXPECT_EQ(b.Steps(), steps);
}

// A battle with the special and the sniper item: the special's tap sends the troop out for its
// duration, the sniper shoots while enemies stand, its switch stops and restarts it; the taps played
// back give the same battle, and so does a second replay.
TEST(BattleReplay, TheSpecialAndTheSniperArePlayedAndReplayedToTheSameHash) {
    HeadlessBattleSetup setup = Replay::Setup(8, true);
    setup.moonStamina = 100;
    setup.useItemIDs = {4};
    // The tap at 500 finds the special already used at 450, and playback has to get past it and
    // still reach the sniper taps.
    const std::vector<RecordedHudAction> taps = {
        {450, HudAction::Hyakki, 0}, {500, HudAction::Hyakki, 0}, {900, HudAction::SniperOff, 0},
        {1200, HudAction::SniperOn, 0}};
    struct Result {
        std::uint64_t hash = 0;
        int steps = 0, shots = 0, troopOnField = 0;
        bool special = false;
        HeadlessBattleEnd end = HeadlessBattleEnd::None;
    };
    // Each call builds its own battle and destroys it on return, so the two runs do not overlap.
    // The limit is 6000 steps, 200 s at 30 steps a second.
    auto play = [&] {
        Replay replay(setup);
        HeadlessBattle& b = *replay.battle;
        Result r;
        EXPECT_TRUE(b.Hyakki() && b.Hyakki()->ModuleEnabled()) << "100 moon stamina makes the special available";
        EXPECT_NE(b.Sniper(), nullptr) << "the sniper item is used";
        b.SetRecordedActions(taps);
        while (b.End() == HeadlessBattleEnd::None && b.Steps() < 30 * 200) {
            b.Frame(kStep);
            int troop = 0;
            // Counted after every frame with the peak kept, because the troop is out only for a
            // while and may be gone when the battle ends.
            for (Soldier* s : b.SoldierManager()->SoldierManager()->FollowerSoldierList())
                troop += dynamic_cast<HyakkiSoldier*>(s) != nullptr;
            r.troopOnField = std::max(r.troopOnField, troop);
        }
        r.hash = b.StateHash();
        r.steps = b.Steps();
        r.shots = b.SniperShots();
        r.special = b.DidExecuteHyakki();
        r.end = b.End();
        return r;
    };
    Result first = play(), second = play();
    EXPECT_TRUE(first.special);
    EXPECT_EQ(first.troopOnField, 5) << "the whole troop walked out";
    EXPECT_GT(first.shots, 1);
    EXPECT_NE(first.end, HeadlessBattleEnd::None);
    EXPECT_EQ(second.hash, first.hash);
    EXPECT_EQ(second.steps, first.steps);
    EXPECT_EQ(second.shots, first.shots);

    // Without the special and the sniper the same seed fights another battle.
    Replay plain(Replay::Setup(8, true));
    plain.battle->Run(kStep, first.steps);
    EXPECT_NE(plain.battle->StateHash(), first.hash);
}

TEST(BattleReplay, TheSpecialAndTheSniperSwitchRefuseWhatTheHudWouldNotShow) {
    // Without moon stamina and the item: no special button, no sniper switch.
    {
        // The inner scope destroys this battle before the next one is built. The two absences look
        // different: the special's module exists but is disabled, while the sniper is a null
        // pointer.
        Replay replay(Replay::Setup(3, false));
        HeadlessBattle& b = *replay.battle;
        EXPECT_FALSE(b.Hyakki()->ModuleEnabled());
        EXPECT_FALSE(b.Tap(HudAction::Hyakki)) << "10 moon stamina is not enough";
        EXPECT_EQ(b.Sniper(), nullptr);
        EXPECT_FALSE(b.Tap(HudAction::SniperOff));
        EXPECT_FALSE(b.Tap(HudAction::SniperOn));
    }
    HeadlessBattleSetup setup = Replay::Setup(3, false);
    setup.moonStamina = 150;
    setup.useItemIDs = {4};
    Replay replay(setup);
    HeadlessBattle& b = *replay.battle;
    // A switch tap is taken only if it changes something: on while on is refused, off is taken,
    // off again is refused, on is taken.
    EXPECT_FALSE(b.Tap(HudAction::SniperOn)) << "the switch is on from the start";
    EXPECT_TRUE(b.Tap(HudAction::SniperOff));
    EXPECT_FALSE(b.Sniper()->ModuleEnabled());
    EXPECT_FALSE(b.Tap(HudAction::SniperOff));
    EXPECT_TRUE(b.Tap(HudAction::SniperOn));
    EXPECT_TRUE(b.Tap(HudAction::Hyakki));
    // No frame runs after the tap, so the effects checked here must come from the tap itself.
    EXPECT_TRUE(b.Hyakki()->IsDoing());
    EXPECT_TRUE(b.DidExecuteHyakki());
    EXPECT_EQ(b.Barrack()->Money(), b.Barrack()->MaxMoney()) << "the special fills the money";
    EXPECT_FALSE(b.Tap(HudAction::Hyakki)) << "once per battle: the button hides";
}

// Two battles at once in one process (a replay next to the battle played live): each plays its
// sounds through a sound player of its own engine, which stays alive while it runs.
TEST(BattleReplay, TwoBattlesAtOnceHaveASoundPlayerEach) {
    Replay first(Replay::Setup(4, true));
    first.battle->Run(kStep, 60);
    // The first battle stays alive to the end of the test, so a player still belonging to it would
    // fail the ownership check below.
    Replay second(Replay::Setup(4, true));
    second.battle->Run(kStep, 600);
    AudioPlayer* player = AudioPlayer::Instance();
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(second.battle->Engine().Holds(player->gameObject())) << "the second battle's own";
    EXPECT_NE(player->AudioRequests().find(AudioRequestNames::SE(101)), player->AudioRequests().end())
        << "with the battle's sounds";
}

TEST(BattleReplay, TapListsAreReadLineByLineAndFaultsNameTheirLine) {
    // Seven lines give five actions, since the comment and the blank line are skipped. Two taps
    // may share step 12 and keep their order.
    std::vector<RecordedHudAction> actions =
        ParseHudActions("# taps\n0 autoplay-off\n\n12 dispatch 2\n12 cannon\n40 speedup-on\n90 retire\n");
    ASSERT_EQ(actions.size(), 5u);
    EXPECT_EQ(actions[1].step, 12);
    EXPECT_EQ(actions[1].action, HudAction::Dispatch);
    EXPECT_EQ(actions[1].index, 2);
    // Writing the list back leaves out the comment and the blank line, and only dispatch carries
    // an index.
    EXPECT_EQ(HudActionsText(actions), "0 autoplay-off\n12 dispatch 2\n12 cannon\n40 speedup-on\n90 retire\n");
    EXPECT_EQ(HudActionsText(ParseHudActions("5 hyakki\n6 sniper-off\n7 sniper-on\n")),
              "5 hyakki\n6 sniper-off\n7 sniper-on\n");

    struct Case {
        const char* text;
        const char* fault;
    };
    // Lines are counted from 1. Going from step 5 to 4 is a fault, whereas the repeated step 12
    // above is not.
    for (const Case& c : {Case{"1 fly", "line 1: unknown action fly"}, Case{"0 cannon\nx cannon", "line 2"},
                          Case{"3 dispatch", "line 1: dispatch needs a button index"},
                          Case{"5 cannon\n4 cannon", "line 2: steps must not go back"},
                          Case{"2 cannon now", "line 1: extra text"}, Case{"-1 cannon", "line 1"}}) {
        try {
            ParseHudActions(c.text);
            // Reached only when the parser did not throw.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.fault), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace game::testing
