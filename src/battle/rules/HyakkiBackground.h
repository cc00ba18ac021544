#pragma once
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "framework/ComponentBase.h"

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine

namespace game {

class StretchableBackground;

// The special's background and the fade between it and the stage's own background: a black
// overlay fades in, the backgrounds swap in one step, the overlay fades out again. The fade runs
// on the battle's steps.
class HyakkiBackground : public ComponentBase {
    ENGINE_COMPONENT(HyakkiBackground)

    enum class TransitionPhase { FadeOut = 0, Process = 1, FadeIn = 2 };

    HyakkiBackground() = default;
    HyakkiBackground(const HyakkiBackground& other);

    // Template parts.
    float transitionDuration = 0;  // a whole fade, out and in
    engine::Ref<engine::GameObject> fixBackgroundRoot;
    engine::Ref<engine::GameObject> stretchableBackgroundRoot;
    engine::Ref<StretchableBackground> stretchableBackground;
    engine::Ref<engine::SpriteRenderer> blackRenderer;
    engine::Ref<engine::GameObject> backgroundRoot;

    // Keeps the stage's background; the special's background hidden.
    void Initialize(engine::GameObject* defaultBackground);
    // The stretchable part widened to length and moved to world x (its y and z kept).
    void Stretch(float length, float x);
    // Starts a fade towards the special background (isShow) or back to the stage's.
    void PlayTransition(bool isShow);
    void UpdateTransition(float deltaTime);
    // The overlay's colour with that alpha.
    void SetBlackRendererAlpha(float alpha);

    bool IsPlayingTransition() const { return isPlayingTransition; }
    void SetIsPlayingTransition(bool value) { isPlayingTransition = value; }
    TransitionPhase Phase() const { return transitionPhase; }
    bool IsShowTransition() const { return isShowTransition; }
    float TransitionElapsedTime() const { return transitionElapsedTime; }
    engine::GameObject* DefaultBackground() const { return defaultBackground.Get(); }

private:
    engine::Ref<engine::GameObject> defaultBackground;
    float transitionElapsedTime = 0;
    bool isShowTransition = false;
    TransitionPhase transitionPhase = TransitionPhase::FadeOut;
    bool isPlayingTransition = false;
};

}  // namespace game
