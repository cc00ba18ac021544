/*
 * Drives the video player component and the full-screen movie service through engine steps of
 * fixed length and checks on which frame their events and state changes come. The component tests
 * write events to a log as text with the frame number, so one comparison covers both order and
 * timing. The movie tests read the playing flag and the list of requested movies instead. Frame
 * times of 0.25 are exact in binary, so their sums reach a clip's end without rounding.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/VideoPlayer.h"

using namespace engine;

namespace {
struct Rig {
    VideoPlayer* player;
    std::vector<std::string> log;
};

// The handlers keep a reference to log, so it has to exist for as long as the player raises
// events.
VideoPlayer* MakePlayer(std::vector<std::string>& log, double length) {
    auto* g = GameObject::Create("Movie");
    // Inactive while it is set up, so that the component does not wake before playOnAwake and clip
    // have their values.
    g->SetActive(false);
    auto* v = g->AddComponent<VideoPlayer>();
    v->playOnAwake = false;
    v->clip = std::make_shared<VideoClip>(VideoClip::FromJson({{"name", "Opening"}, {"length", length}}));
    g->SetActive(true);
    auto stamp = [&log](const char* what) { log.push_back(std::string(what) + " @" + std::to_string(Time::frameCount())); };
    v->prepareCompleted += [stamp](VideoPlayer*) { stamp("prepared"); };
    v->started += [stamp](VideoPlayer*) { stamp("started"); };
    v->loopPointReached += [stamp](VideoPlayer*) { stamp("loop point"); };
    return v;
}

using Lines = std::vector<std::string>;
}  // namespace

TEST(VideoPlayer, PreparesOnTheNextFrameThenPlaysToItsLoopPoint) {
    Engine e;
    Lines log;
    VideoPlayer* v = MakePlayer(log, 1.0);
    v->Play();
    EXPECT_FALSE(v->isPlaying());
    e.Step(0.25f);
    EXPECT_EQ(log, (Lines{"prepared @1", "started @1"}));
    EXPECT_TRUE(v->isPlaying());
    e.Run(3, 0.25f);
    EXPECT_TRUE(v->isPlaying());
    // Playback starts at time 0 on frame 1, so three more frames give 0.75 and frame 5 reaches the
    // length of 1.0.
    EXPECT_DOUBLE_EQ(v->time(), 0.75);
    e.Step(0.25f);
    EXPECT_EQ(log.back(), "loop point @5");
    EXPECT_FALSE(v->isPlaying());
}

TEST(VideoPlayer, LoopingGoesOnAndPauseHolds) {
    Engine e;
    Lines log;
    VideoPlayer* v = MakePlayer(log, 0.5);
    v->isLooping = true;
    v->Prepare();
    e.Step(0.25f);
    EXPECT_TRUE(v->isPrepared());
    v->Play();
    e.Run(4, 0.25f);
    // The clip lasts two frames: it starts on frame 1 and wraps on frames 3 and 5 without a second
    // started event.
    EXPECT_EQ(log, (Lines{"prepared @1", "started @1", "loop point @3", "loop point @5"}));
    EXPECT_TRUE(v->isPlaying());
    v->Pause();
    EXPECT_TRUE(v->isPaused());
    // Unpaused, four more frames would add two loop points.
    e.Run(4, 0.25f);
    EXPECT_EQ(log.size(), 4u);
    v->Stop();
    EXPECT_FALSE(v->isPrepared());
}

TEST(VideoPlayer, PlaysOnRealTime) {
    Engine e;
    Lines log;
    // With scaled time at a standstill the clip still has to advance, so its 0.5 s end on frame 3.
    e.SetTimeScale(0);
    VideoPlayer* v = MakePlayer(log, 0.5);
    v->Play();
    e.Run(3, 0.25f);
    EXPECT_EQ(log.back(), "loop point @3");
}

TEST(FullScreenMovie, CoversTheScreenForItsLengthOrUntilATap) {
    Engine e;
    auto& video = e.Get<Video>();
    video.RegisterMovie("Movie/Prologue.mp4", 1.0);
    video.PlayFullScreenMovie("Movie/Prologue.mp4", Color::black(), FullScreenMovieControlMode::CancelOnInput,
                              FullScreenMovieScalingMode::None);
    EXPECT_TRUE(video.IsFullScreenMoviePlaying());
    e.Run(3, 0.25f);
    EXPECT_TRUE(video.IsFullScreenMoviePlaying());
    e.Step(0.25f);
    EXPECT_FALSE(video.IsFullScreenMoviePlaying());

    video.PlayFullScreenMovie("Movie/Prologue.mp4", Color::black(), FullScreenMovieControlMode::CancelOnInput,
                              FullScreenMovieScalingMode::None);
    EXPECT_TRUE(video.TapFullScreenMovie());
    EXPECT_FALSE(video.IsFullScreenMoviePlaying());

    video.PlayFullScreenMovie("Movie/Prologue.mp4", Color::black(), FullScreenMovieControlMode::Full,
                              FullScreenMovieScalingMode::AspectFit);
    // In Full mode a tap returns false, unlike in CancelOnInput mode above.
    EXPECT_FALSE(video.TapFullScreenMovie());
    video.PlayFullScreenMovie("Movie/Unknown.mp4", Color::black(), FullScreenMovieControlMode::Full,
                              FullScreenMovieScalingMode::AspectFit);
    EXPECT_FALSE(video.IsFullScreenMoviePlaying());
    // Requests are recorded even for a movie that cannot play, so the unknown path counts as the
    // fourth.
    ASSERT_EQ(video.FullScreenMovies().size(), 4u);
    EXPECT_EQ(video.FullScreenMovies()[0].path, "Movie/Prologue.mp4");
}

TEST(FullScreenMovie, APackagedMovieTakesTheLengthOfItsDescriptionInTheResources) {
    Engine e;
    e.Get<Resources>().SetRoot(CLIENT_SOURCE_DIR "/content/resources");
    auto& video = e.Get<Video>();
    video.PlayFullScreenMovie("Movie/Prologue.mp4", Color::black(), FullScreenMovieControlMode::CancelOnInput,
                              FullScreenMovieScalingMode::None);
    ASSERT_EQ(video.FullScreenMovies().size(), 1u);
    EXPECT_DOUBLE_EQ(video.FullScreenMovies()[0].length, 6.0);
    // 170 frames are about 5.67 s and 182 are about 6.07 s, which keeps both checks clear of
    // rounding around the 6 s end at frame 180.
    e.Run(170, 1.0f / 30);
    EXPECT_TRUE(video.IsFullScreenMoviePlaying());
    e.Run(12, 1.0f / 30);
    EXPECT_FALSE(video.IsFullScreenMoviePlaying());
    // A registered length wins over the description.
    video.RegisterMovie("Movie/Prologue.mp4", 1.0);
    video.PlayFullScreenMovie("Movie/Prologue.mp4", Color::black(), FullScreenMovieControlMode::CancelOnInput,
                              FullScreenMovieScalingMode::None);
    EXPECT_DOUBLE_EQ(video.FullScreenMovies().back().length, 1.0);
}
