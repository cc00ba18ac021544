#pragma once
#include "engine/Event.h"
#include "engine/EventSystem.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "framework/ComponentBase.h"

namespace game {

// The light cord: dragging its handle turns the cord toward the finger and moves the handle with the
// finger's vertical movement; once the handle's anchored y is below -switchYThreshold the pull is
// complete (OnSwitchLight). Releasing, or completing, snaps it back.
class HomeBackgroundLightSwitch : public ComponentBase,
                                  public engine::IBeginDragHandler,
                                  public engine::IDragHandler,
                                  public engine::IEndDragHandler {
    ENGINE_COMPONENT(HomeBackgroundLightSwitch)

    HomeBackgroundLightSwitch() = default;
    HomeBackgroundLightSwitch(const HomeBackgroundLightSwitch& other)
        : ComponentBase(other), positionTarget(other.positionTarget), rotationTarget(other.rotationTarget),
          switchYThreshold(other.switchYThreshold) {}

    engine::Ref<engine::RectTransform> positionTarget;
    engine::Ref<engine::RectTransform> rotationTarget;
    float switchYThreshold = 100;

    engine::Event<> OnSwitchLight;

    bool IsHolding() const { return isHolding; }

    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;

private:
    void EndDrag();

    engine::Vector3 defaultPosition;
    engine::Vector3 defaultScreenPosition;
    engine::Vector2 lastPointer;
    bool isHolding = false;
};

}  // namespace game
