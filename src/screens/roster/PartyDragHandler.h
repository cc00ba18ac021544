#pragma once
#include "engine/Event.h"
#include "engine/EventSystem.h"
#include "framework/ComponentBase.h"

namespace game {

// Sits on the party editor's page scroller and passes the drags of its object on: the editor moves
// the snap point against the swipe while it lasts and snaps when it ends.
class PartyDragHandler : public ComponentBase, public engine::IDragHandler, public engine::IEndDragHandler {
    ENGINE_COMPONENT(PartyDragHandler)

    engine::Event<engine::PointerEventData&> onDrag;
    engine::Event<engine::PointerEventData&> onEndDrag;

    void OnDrag(engine::PointerEventData& e) override { onDrag.Invoke(e); }
    void OnEndDrag(engine::PointerEventData& e) override { onEndDrag.Invoke(e); }
};

}  // namespace game
