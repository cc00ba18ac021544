#pragma once
#include "engine/Event.h"
#include "engine/EventSystem.h"
#include "engine/Graphic.h"
#include "engine/Object.h"
#include "framework/ComponentBase.h"

namespace game::Debugging {

// The hidden tap target of the debug menu. necessaryClickCount taps that all fall within
// receptionTime seconds of real time after the first one raise OnTrigger (the window runs on
// unscaled time, so a stopped time scale does not stop it). Each tap flashes the graphic fully
// opaque and fades it out over fadeDuration seconds of scaled time.
class DebugTrigger : public ComponentBase, public engine::IPointerClickHandler {
    ENGINE_COMPONENT(DebugTrigger)

    DebugTrigger() = default;
    DebugTrigger(const DebugTrigger& other)
        : ComponentBase(other), raycastTarget(other.raycastTarget), necessaryClickCount(other.necessaryClickCount),
          receptionTime(other.receptionTime), fadeDuration(other.fadeDuration) {}

    // The graphic on the trigger's own object; fetched when the component wakes.
    engine::Ref<engine::Graphic> raycastTarget;
    int necessaryClickCount = 1;
    int currentClickCount = 0;
    float receptionTime = 1;
    float elapsedTimeFromFirstClick = 0;
    float elapsedFadeSeconds = 0;
    float fadeDuration = 0.5f;
    bool isFading = false;

    engine::Event<> OnTrigger;

    void OnPointerClick(engine::PointerEventData& e) override;
    // The graphic's alpha, its colour kept.
    void SetTriggerAlpha(float alpha);

protected:
    void Awake() override;
    void Update() override;
};

}  // namespace game::Debugging
