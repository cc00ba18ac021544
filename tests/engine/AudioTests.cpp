/*
 * Steps an engine by hand and compares the state of audio sources with the DSP clock. Each test
 * builds its own Engine before any game object, then makes its sources through one helper that
 * leaves them active but silent. Clips are given just a name and a length, so timing is checked by
 * arithmetic on the length and the step.
 */
#include <gtest/gtest.h>

#include "engine/Audio.h"
#include "engine/Engine.h"
#include "engine/Log.h"

using namespace engine;

namespace {
std::shared_ptr<const AudioClip> Clip(const char* name, float length) {
    return std::make_shared<AudioClip>(AudioClip::FromJson({{"name", name}, {"length", length}}));
}

AudioSource* MakeSource(std::shared_ptr<const AudioClip> clip, const char* name = "Source") {
    auto* g = GameObject::Create(name);
    // The object is inactive while the source is set up, so activation finds playOnAwake already
    // false and the clip in place. Otherwise the source could start by itself before the test asks
    // it to.
    g->SetActive(false);
    auto* s = g->AddComponent<AudioSource>();
    s->playOnAwake = false;
    s->clip = std::move(clip);
    g->SetActive(true);
    return s;
}
}  // namespace

TEST(Audio, AScheduledSourcePlaysAtOnceAndStopsAtStartPlusLength) {
    Engine e;
    AudioSource* s = MakeSource(Clip("BGM_002", 1.5f));
    double now = AudioSettings::dspTime();
    s->PlayScheduled(now + 2.0);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_TRUE(s->isScheduled());
    e.Run(6, 0.5f);  // dsp now + 3.0: the body runs from +2.0 to +3.5
    EXPECT_TRUE(s->isPlaying());
    EXPECT_FALSE(s->isScheduled());
    // The clip began at +2.0 and the clock is at +3.0, so the position is 1.0. One more step of
    // 0.5 reaches 2.0 + 1.5 = 3.5, the end.
    EXPECT_FLOAT_EQ(s->time(), 1.0f);
    e.Step(0.5f);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_DOUBLE_EQ(AudioSettings::dspTime(), now + 3.5);
}

TEST(Audio, ALeadInAndABodyFollowEachOtherWithoutAGap) {
    Engine e;
    AudioSource* intro = MakeSource(Clip("BGM_004_intro", 0.75f), "Intro");
    AudioSource* body = MakeSource(Clip("BGM_004", 2.0f), "Body");
    body->loop = true;
    double t0 = AudioSettings::dspTime();
    intro->PlayScheduled(t0);
    body->PlayScheduled(t0 + intro->clip->length);
    // Three steps of 0.25 land exactly on 0.75, where the intro ends and the body is at position
    // 0. These fractions are exact in binary, so no rounding shifts the boundary.
    e.Run(3, 0.25f);
    EXPECT_FALSE(intro->isPlaying());
    EXPECT_TRUE(body->isPlaying());
    EXPECT_FLOAT_EQ(body->time(), 0.0f);
    e.Run(400, 0.25f);
    EXPECT_TRUE(body->isPlaying());  // a looping source never stops by itself
    body->Stop();
    EXPECT_FALSE(body->isPlaying());
    auto& played = e.Get<AudioSystem>().Played();
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[0].clip, "BGM_004_intro");
    EXPECT_DOUBLE_EQ(played[1].startDspTime, t0 + 0.75);
    EXPECT_TRUE(played[1].loop);
}

TEST(Audio, TheDspClockRunsWhileTheGameIsPausedAndCanBeSet) {
    Engine e;
    e.SetTimeScale(0);
    AudioSource* s = MakeSource(Clip("SE_052", 0.5f));
    s->Play();
    // Two unscaled steps of 0.25 cover the whole 0.5 clip although the time scale is 0.
    e.Run(2, 0.25f);
    EXPECT_FALSE(s->isPlaying());
    e.Get<AudioSystem>().SetDspTime(100);
    EXPECT_DOUBLE_EQ(AudioSettings::dspTime(), 100.0);
    e.Step(0.25f);
    EXPECT_DOUBLE_EQ(AudioSettings::dspTime(), 100.25);
    s->PlayScheduled(50);  // in the past: starts now
    EXPECT_DOUBLE_EQ(s->scheduledStartTime(), 100.25);
}

TEST(Audio, SourcesStopWithTheirObjectAndNeedAClip) {
    Engine e;
    AudioSource* s = MakeSource(Clip("SE_001", 5.0f));
    s->Play();
    s->gameObject()->SetActive(false);
    EXPECT_FALSE(s->isPlaying());
    // Reactivation does not resume the stopped clip, because playOnAwake is false here.
    s->gameObject()->SetActive(true);
    EXPECT_FALSE(s->isPlaying());
    Log::Clear();
    AudioSource* empty = MakeSource(nullptr, "Empty");
    empty->Play();
    EXPECT_FALSE(empty->isPlaying());
    EXPECT_TRUE(Log::Contains("no audio clip"));

    s->SetVolume(1.5f);
    EXPECT_FLOAT_EQ(s->volume(), 1.0f);
    s->SetVolume(-0.2f);
    EXPECT_FLOAT_EQ(s->volume(), 0.0f);

    AudioSource* onAwake = MakeSource(Clip("SE_003", 1.0f), "OnAwake");
    onAwake->gameObject()->SetActive(false);
    // The object has already been active once, so this shows that playOnAwake applies on a later
    // activation too.
    onAwake->playOnAwake = true;
    onAwake->gameObject()->SetActive(true);
    EXPECT_TRUE(onAwake->isPlaying());
}

TEST(Audio, OneListenerIsExpected) {
    Engine e;
    auto& audio = e.Get<AudioSystem>();
    EXPECT_EQ(audio.listener(), nullptr);
    auto* first = GameObject::Create("System")->AddComponent<AudioListener>();
    EXPECT_EQ(audio.listener(), first);
    Log::Clear();
    GameObject::Create("Camera")->AddComponent<AudioListener>();
    EXPECT_EQ(audio.listenerCount(), 2);
    EXPECT_TRUE(Log::Contains("audio listeners"));
    // A second listener logs a message but does not replace the first.
    EXPECT_EQ(audio.listener(), first);
}
