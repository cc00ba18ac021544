/*
 * Plays a one-second timeline in quarter-second frames and compares a log of what was raised, and
 * in which frame, with the expected lines. MakeDirector builds the director and subscribes
 * handlers that write to the log passed in by the test. With frames of 0.25 s at normal speed, the
 * signals at 0, 0.5 and 1.0 fall in frames 1, 2 and 4.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/PlayableDirector.h"

using namespace engine;

namespace {
struct Rig {
    PlayableDirector* director;
    std::vector<std::string> log;
};

// The signals are listed out of order, Flash before Begin, yet Begin must come first once loaded.
// End sits exactly on the duration, so the last instant has to be covered too.
std::shared_ptr<const TimelineAsset> BattleStart() {
    auto j = nlohmann::json::parse(R"({"name": "BattleStart", "duration": 1.0,
        "signals": [{"time": 0.5, "name": "Flash"}, {"time": 0, "name": "Begin"}, {"time": 1.0, "name": "End"}]})");
    return std::make_shared<TimelineAsset>(TimelineAsset::FromJson(j));
}

PlayableDirector* MakeDirector(std::vector<std::string>& log, DirectorWrapMode wrap = DirectorWrapMode::None) {
    auto* d = GameObject::Create("Timeline")->AddComponent<PlayableDirector>();
    d->playableAsset = BattleStart();
    d->extrapolationMode = wrap;
    // Each handler gets its own copy of this lambda, and the copies write to the same log through
    // the captured reference.
    auto stamp = [&log](const std::string& what) { log.push_back(what + " @" + std::to_string(Time::frameCount())); };
    d->OnSignal += [stamp](const std::string& name) { stamp(name); };
    d->finished += [stamp](PlayableDirector*) { stamp("finished"); };
    d->stopped += [stamp](PlayableDirector*) { stamp("stopped"); };
    return d;
}

using Lines = std::vector<std::string>;
}  // namespace

TEST(PlayableDirector, RaisesSignalsInOrderThenFinishesAndStops) {
    Engine e;
    Lines log;
    PlayableDirector* d = MakeDirector(log);
    EXPECT_EQ(d->playableAsset->signals.front().name, "Begin");
    d->SetTime(0);
    d->Play();
    // Counts as an evaluation but raises nothing: Begin is logged once, in frame 1.
    d->Evaluate();
    EXPECT_TRUE(d->isPlaying());
    EXPECT_EQ(d->evaluationCount(), 1);
    e.Run(3, 0.25f);
    EXPECT_EQ(log, (Lines{"Begin @1", "Flash @2"}));
    EXPECT_TRUE(d->isPlaying());
    e.Step(0.25f);
    EXPECT_EQ(log, (Lines{"Begin @1", "Flash @2", "End @4", "finished @4", "stopped @4"}));
    EXPECT_FALSE(d->isPlaying());
    // Stopping at the end also rewinds the time.
    EXPECT_DOUBLE_EQ(d->time(), 0.0);
    e.Run(4, 0.25f);
    EXPECT_EQ(log.size(), 5u);
}

TEST(PlayableDirector, PauseHoldsTheTimeAndSpeedScalesIt) {
    Engine e;
    Lines log;
    PlayableDirector* d = MakeDirector(log);
    d->speed = 2;
    d->Play();
    e.Step(0.25f);
    EXPECT_DOUBLE_EQ(d->time(), 0.5);
    d->Pause();
    e.Run(5, 0.25f);
    EXPECT_DOUBLE_EQ(d->time(), 0.5);
    EXPECT_FALSE(d->isPlaying());
    d->Resume();  // between frames: the next frame counts
    e.Step(0.25f);
    // One frame played, five paused and this one make 7; at speed 2 it goes from 0.5 to the end.
    EXPECT_EQ(log.back(), "stopped @7");
}

TEST(PlayableDirector, StopIsNotAFinish) {
    Engine e;
    Lines log;
    PlayableDirector* d = MakeDirector(log);
    d->Play();
    e.Step(0.25f);
    d->Stop();
    // No frame passes between the step and Stop, hence still @1, and finished is not raised.
    EXPECT_EQ(log, (Lines{"Begin @1", "stopped @1"}));
    EXPECT_DOUBLE_EQ(d->time(), 0.0);
}

TEST(PlayableDirector, LoopRaisesSignalsOnEveryPassAndHoldKeepsPlaying) {
    Engine e;
    Lines loopLog, holdLog;
    PlayableDirector* loop = MakeDirector(loopLog, DirectorWrapMode::Loop);
    PlayableDirector* hold = MakeDirector(holdLog, DirectorWrapMode::Hold);
    loop->Play();
    hold->Play();
    e.Run(6, 0.25f);
    // Frame 4 both ends the first pass and begins the second, so End and Begin share it.
    EXPECT_EQ(loopLog, (Lines{"Begin @1", "Flash @2", "End @4", "Begin @4", "Flash @6"}));
    EXPECT_EQ(holdLog, (Lines{"Begin @1", "Flash @2", "End @4"}));
    EXPECT_TRUE(hold->isPlaying());
    // Hold stays at the end without raising finished or stopped.
    EXPECT_DOUBLE_EQ(hold->time(), 1.0);
}

TEST(PlayableDirector, UnscaledTimeIgnoresThePause) {
    Engine e;
    Lines scaledLog, unscaledLog;
    PlayableDirector* scaled = MakeDirector(scaledLog);
    PlayableDirector* unscaled = MakeDirector(unscaledLog);
    unscaled->timeUpdateMode = DirectorUpdateMode::UnscaledGameTime;
    // Scaled time stands still from here, so only the unscaled director can cover its second in
    // four frames.
    e.SetTimeScale(0);
    scaled->Play();
    unscaled->Play();
    e.Run(4, 0.25f);
    EXPECT_TRUE(scaled->isPlaying());
    EXPECT_FALSE(unscaled->isPlaying());
}
