/*
 * Counts taps within a time window and flashes the graphic as feedback. OnPointerClick counts and
 * starts the flash; Update closes the window and runs the fade, on separate timers.
 */
#include "debug/DebugTrigger.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace game::Debugging {

void DebugTrigger::Awake() {
    raycastTarget = engine::Ref<engine::Graphic>(gameObject()->GetComponent<engine::Graphic>());
    currentClickCount = 0;
    elapsedTimeFromFirstClick = 0;
    isFading = false;
}

void DebugTrigger::OnPointerClick(engine::PointerEventData&) {
    // Update advances this timer between sequences too, so the first tap must restart it.
    if (currentClickCount == 0) elapsedTimeFromFirstClick = 0;
    ++currentClickCount;
    SetTriggerAlpha(1);
    elapsedFadeSeconds = 0;
    isFading = true;
    if (currentClickCount >= necessaryClickCount) {
        // The count is cleared before the event is raised, so the next tap starts a new sequence.
        currentClickCount = 0;
        elapsedTimeFromFirstClick = 0;
        OnTrigger();
    }
}

void DebugTrigger::Update() {
    engine::Engine& engine = engine::Engine::Current();
    elapsedTimeFromFirstClick += engine.unscaledDeltaTime();
    // With a window of 1 second, taps at 0, 0.4 and 1.1 seconds do not add up to three: the last
    // one counts as a first tap.
    if (elapsedTimeFromFirstClick >= receptionTime) {
        currentClickCount = 0;
        elapsedTimeFromFirstClick = 0;
    }
    if (!isFading) return;
    elapsedFadeSeconds += engine.deltaTime();
    // A duration of 0 would divide by zero, so the fade then ends at once. With 0.5, an elapsed
    // 0.125 gives t = 0.25 and alpha 0.75.
    float t = fadeDuration > 0 ? std::clamp(elapsedFadeSeconds / fadeDuration, 0.0f, 1.0f) : 1.0f;
    SetTriggerAlpha(1 - t);
    if (elapsedFadeSeconds >= fadeDuration) isFading = false;
}

void DebugTrigger::SetTriggerAlpha(float alpha) {
    if (engine::Graphic* graphic = raycastTarget.Get()) graphic->color.a = alpha;
}

}  // namespace game::Debugging
