/*
 * Runs a movie's clock: Play resets it, Update feeds it frame time through the virtual
 * UpdateContent, and reaching duration calls the virtual Finish, which raises OnFinish. The video
 * and roll variants work out duration in their own Play, from the clip or the scroll distance, and
 * extend the same steps to drive a player or move a target. Music starts in the base Play and is
 * silenced in the base Finish, so an override has to call its base for both.
 */
#include "screens/theater/TheaterContent.h"

#include <algorithm>
#include <cmath>

#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/VideoPlayer.h"
#include "framework/AudioPlayer.h"
#include "framework/AudioRequestNames.h"

namespace game {

void TheaterContent::RegisterFields() {
    auto& fields = engine::DataFields::Instance();
    fields.Register<TheaterContent, float>("duration", &TheaterContent::duration);
    fields.Register<TheaterContent, int>("bgmID", &TheaterContent::bgmID);
    fields.Register<VideoTheaterContent, float>("duration", &VideoTheaterContent::duration);
    fields.Register<VideoTheaterContent, int>("bgmID", &VideoTheaterContent::bgmID);
    fields.Register<RollUITheaterContent, int>("bgmID", &RollUITheaterContent::bgmID);
    fields.Register<RollUITheaterContent, float>("moveYPerSeconds", &RollUITheaterContent::moveYPerSeconds);
    fields.Register<RollUITheaterContent, float>("beginY", &RollUITheaterContent::beginY);
    fields.Register<RollUITheaterContent, float>("endY", &RollUITheaterContent::endY);
    fields.Register<RollUITheaterContent, float>("fadeSeconds", &RollUITheaterContent::fadeSeconds);
}

// With a duration of 0 UpdateContent is not called at all, so elapsedPlayingTime stays at 0 and a
// roll would not move.
void TheaterContent::Update() {
    if (isPlaying && duration != 0) UpdateContent(engine::Engine::Current().deltaTime());
}

void TheaterContent::UpdateContent(float deltaTime) {
    elapsedPlayingTime += deltaTime;
    if (elapsedPlayingTime >= duration) Finish();
}

void TheaterContent::SetCamera(engine::Camera* camera) { projectorCamera = camera; }

void TheaterContent::Play() {
    isPlaying = true;
    elapsedPlayingTime = 0;
    if (AudioPlayer* player = AudioPlayer::Instance()) player->Play(AudioRequestNames::BGM(bgmID), false);
}

void TheaterContent::Stop() { isPlaying = false; }

// isPlaying is cleared before OnFinish is raised because a subscriber may call Play at once, as a
// looping projector does; clearing it afterwards would stop the new run.
void TheaterContent::Finish() {
    isPlaying = false;
    if (AudioPlayer* player = AudioPlayer::Instance()) player->StopTag(MusicTag);
    OnFinish.Invoke();
}

void UITheaterContent::SetCamera(engine::Camera* camera) {
    TheaterContent::SetCamera(camera);
    if (engine::Canvas* target = canvas.Get()) target->worldCamera = camera;
}

engine::VideoPlayer* VideoTheaterContent::Player() const {
    return gameObject()->GetComponentInChildren<engine::VideoPlayer>(true);
}

void VideoTheaterContent::Play() {
    engine::VideoPlayer* video = Player();
    // Without a video player the duration from the template stays in force and only the clock and
    // the music run.
    if (video) {
        duration = static_cast<float>(video->length());
        video->Stop();
        video->isLooping = false;
        video->timeUpdateMode = engine::VideoTimeUpdateMode::GameTime;
    }
    UITheaterContent::Play();
    if (video) video->Play();
}

void VideoTheaterContent::Stop() {
    UITheaterContent::Stop();
    if (engine::VideoPlayer* video = Player()) video->Pause();
}

void VideoTheaterContent::Finish() {
    // The video stops before the base raises OnFinish; in the other order a restart from a
    // subscriber would be stopped again.
    if (engine::VideoPlayer* video = Player()) video->Stop();
    UITheaterContent::Finish();
}

void RollUITheaterContent::Play() {
    UITheaterContent::Play();
    // From beginY -500 to endY 700 at 100 per second with fades of 1 second: 1200 / 100 + 2 = 14
    // seconds.
    duration = std::fabs(beginY - endY) / moveYPerSeconds + 2 * fadeSeconds;
    if (engine::RectTransform* rect = target.Get()) rect->anchoredPosition = {rect->anchoredPosition.x, beginY};
    if (engine::Graphic* blackout = blackoutImage.Get()) blackout->color.a = 1;
}

void RollUITheaterContent::UpdateContent(float deltaTime) {
    // The base step may finish the movie and a loop may restart it right here, so the time is read
    // only afterwards: a restarted roll sees 0 and stays black.
    UITheaterContent::UpdateContent(deltaTime);
    const float e = elapsedPlayingTime;
    const float f = fadeSeconds;
    const float d = duration;
    auto clamp01 = [](float t) { return std::clamp(t, 0.0f, 1.0f); };
    float alpha = 0;
    // With f = 1 and d = 14, time 0.25 gives alpha 0.75, time 7 gives 0 and time 13.5 gives 0.5.
    // The f > 0 tests avoid a division by zero when there is no fade.
    if (e <= f)
        alpha = 1 - clamp01(f > 0 ? e / f : 1);
    else if (e >= d - f)
        alpha = clamp01(f > 0 ? (e - (d - f)) / f : 1);
    if (engine::Graphic* blackout = blackoutImage.Get()) blackout->color.a = alpha;
    if (engine::RectTransform* rect = target.Get()) rect->anchoredPosition.y += moveYPerSeconds * deltaTime;
}

}  // namespace game
