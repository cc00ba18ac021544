/*
 * Swaps two backgrounds behind a black overlay. PlayTransition sets the direction and resets the
 * clock, then each UpdateTransition call does the work of one phase: darken, swap, lighten. The
 * caller keeps updating while IsPlayingTransition holds; Initialize must come first, as it
 * supplies the stage's background.
 */
#include "battle/rules/HyakkiBackground.h"

#include "battle/scene/StretchableBackground.h"
#include "engine/GameObject.h"
#include "engine/Rendering.h"
#include "engine/Transform.h"

namespace game {
namespace {
void Show(const engine::Ref<engine::GameObject>& object, bool visible) {
    if (engine::GameObject* g = object.Get()) g->SetActive(visible);
}
}  // namespace

// Copies the template parts only. The stage's background and the fade's state stay at their
// defaults, so a copy never starts in the middle of a fade and needs its own Initialize.
HyakkiBackground::HyakkiBackground(const HyakkiBackground& other)
    : ComponentBase(other),
      transitionDuration(other.transitionDuration),
      fixBackgroundRoot(other.fixBackgroundRoot),
      stretchableBackgroundRoot(other.stretchableBackgroundRoot),
      stretchableBackground(other.stretchableBackground),
      blackRenderer(other.blackRenderer),
      backgroundRoot(other.backgroundRoot) {}

void HyakkiBackground::Initialize(engine::GameObject* defaultBackground_) {
    defaultBackground = defaultBackground_;
    Show(backgroundRoot, false);
    Show(fixBackgroundRoot, false);
    Show(stretchableBackgroundRoot, false);
}

void HyakkiBackground::Stretch(float length, float x) {
    StretchableBackground* stretchable = stretchableBackground.Get();
    if (!stretchable) return;
    stretchable->Stretch(length);
    engine::Transform* t = stretchable->transform();
    engine::Vector3 position = t->position();
    t->SetPosition(engine::Vector3(x, position.y, position.z));
}

void HyakkiBackground::PlayTransition(bool isShow) {
    isPlayingTransition = true;
    isShowTransition = isShow;
    if (isShow) {
        Show(backgroundRoot, false);
        Show(stretchableBackgroundRoot, true);
    }
    // A fade always starts from a clear overlay, even when it interrupts another one.
    SetBlackRendererAlpha(0);
    transitionPhase = TransitionPhase::FadeOut;
    transitionElapsedTime = 0;
}

void HyakkiBackground::UpdateTransition(float deltaTime) {
    transitionElapsedTime += deltaTime;
    // Each direction gets half the duration. With a duration of 1 and steps of 0.25, the overlay's
    // alpha goes 0.5, 1, then the swap step at 1, then 0.5, 0: five steps in all.
    float half = transitionDuration * 0.5f;
    switch (transitionPhase) {
        case TransitionPhase::FadeOut: {
            float progress = transitionElapsedTime / half;
            if (progress >= 1) {
                SetBlackRendererAlpha(1);
                // The swap waits for the next call, when the overlay is already fully black, so
                // the change cannot be seen.
                transitionPhase = TransitionPhase::Process;
            } else {
                SetBlackRendererAlpha(progress);
            }
            break;
        }
        case TransitionPhase::Process:
            Show(fixBackgroundRoot, isShowTransition);
            Show(backgroundRoot, isShowTransition);
            Show(defaultBackground, !isShowTransition);
            // The clock restarts here, dropping the swap step's time and any overshoot, so that
            // the lightening begins from full black.
            transitionElapsedTime = 0;
            transitionPhase = TransitionPhase::FadeIn;
            break;
        case TransitionPhase::FadeIn: {
            float progress = transitionElapsedTime / half;
            if (progress >= 1) {
                SetBlackRendererAlpha(0);
                // Clearing the flag is what stops Hyakki from calling the update.
                isPlayingTransition = false;
            } else {
                SetBlackRendererAlpha(1 - progress);
            }
            break;
        }
    }
}

void HyakkiBackground::SetBlackRendererAlpha(float alpha) {
    if (engine::SpriteRenderer* renderer = blackRenderer.Get()) {
        // Only alpha is changed; the overlay keeps its own colour.
        engine::Color color = renderer->color;
        color.a = alpha;
        renderer->color = color;
    }
}

}  // namespace game
