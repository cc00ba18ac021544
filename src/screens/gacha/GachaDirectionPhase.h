#pragma once
// The base of the draw's phases: an object of the draw scene that is activated when its phase begins
// and deactivated when it ends (raising OnEndPhase first) or is interrupted (without it).
#include "engine/Event.h"
#include "framework/ComponentBase.h"

namespace game {

class GachaDirectionPhase : public ComponentBase {
    ENGINE_COMPONENT(GachaDirectionPhase)

public:
    engine::Event<> OnEndPhase;

    // Whether the phase object itself is active.
    bool IsActive() const;

    // Activates the phase object and plays the default clip of its animation player, if it has one.
    virtual void BeginPhase();
    // Raises OnEndPhase, then deactivates the phase object.
    virtual void EndPhase();
    // Deactivates the phase object without raising OnEndPhase.
    virtual void Interruption();
};

}  // namespace game
