#pragma once
// A story movie: the root component of a movie template. It knows its length and its music, counts the
// frame time (engine time, scaled) while it plays and finishes by itself once that time reaches its
// length; a length of 0 plays until it is stopped or finished.
#include "engine/Camera.h"
#include "engine/Event.h"
#include "engine/Graphic.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "framework/ComponentBase.h"

namespace engine {
class Canvas;
class VideoPlayer;
}  // namespace engine

namespace game {

class TheaterContent : public ComponentBase {
    ENGINE_COMPONENT(TheaterContent)

    // The music tag that a finished movie silences.
    static constexpr const char* MusicTag = "BGM";

    TheaterContent() = default;
    // A copy takes the template values, not the play state or the subscribers.
    TheaterContent(const TheaterContent& other)
        : ComponentBase(other), projectorCamera(other.projectorCamera), duration(other.duration), bgmID(other.bgmID) {}

    // Raised by Finish.
    engine::Event<> OnFinish;
    engine::Ref<engine::Camera> projectorCamera;
    // Seconds; 0: the movie never ends by itself.
    float duration = 0;
    // The music played with the movie (BGM_{0:D3}).
    int bgmID = 0;

    bool IsPlaying() const { return isPlaying; }
    float ElapsedPlayingTime() const { return elapsedPlayingTime; }

    // Counts the time and finishes once it reaches the duration.
    virtual void UpdateContent(float deltaTime);
    virtual void SetCamera(engine::Camera* camera);
    // Playing from the start, with its music.
    virtual void Play();
    // Stops counting; the music goes on.
    virtual void Stop();
    // Stops counting, silences the music and raises OnFinish.
    virtual void Finish();

    // Registers the template fields ("duration", "bgmID") that movie template files set.
    static void RegisterFields();

protected:
    void Update() override;

    bool isPlaying = false;
    float elapsedPlayingTime = 0;
};

// A movie drawn on a UI canvas: the projector's camera becomes the canvas's world camera.
class UITheaterContent : public TheaterContent {
    ENGINE_COMPONENT(UITheaterContent)

    engine::Ref<engine::Canvas> canvas;

    void SetCamera(engine::Camera* camera) override;
};

// A movie on the engine's video player: its length is that of the player's clip (the player below the
// content, played on scaled time), the video plays with it, pauses on Stop and stops on Finish.
class VideoTheaterContent : public UITheaterContent {
    ENGINE_COMPONENT(VideoTheaterContent)

    engine::VideoPlayer* Player() const;

    void Play() override;
    void Stop() override;
    void Finish() override;
};

// A scrolling roll (text or pictures): the target moves up at a fixed speed from beginY, with a fade
// from black at the start and to black at the end; its length follows from the distance, the speed
// and the fades.
class RollUITheaterContent : public UITheaterContent {
    ENGINE_COMPONENT(RollUITheaterContent)

    // Canvas units per second.
    float moveYPerSeconds = 1;
    float beginY = 0;
    float endY = 0;
    engine::Ref<engine::RectTransform> target;
    engine::Ref<engine::Graphic> blackoutImage;
    float fadeSeconds = 1;

    void UpdateContent(float deltaTime) override;
    void Play() override;
};

}  // namespace game
