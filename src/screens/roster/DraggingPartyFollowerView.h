#pragma once
#include "engine/EventSystem.h"
#include "engine/Graphic.h"
#include "engine/Object.h"
#include "framework/ComponentBase.h"
#include "screens/roster/PartyFollowerView.h"

namespace game {

// The floating copy of a dragged member's thumbnail and cost that follows the finger. It takes no
// pointer hits, so that the drop reaches the slot under it.
class DraggingPartyFollowerView : public ComponentBase {
    ENGINE_COMPONENT(DraggingPartyFollowerView)

    engine::Ref<engine::Image> characterImage;
    engine::Ref<engine::Text> costText;

    PartyFollowerView* Target() const { return target.Get(); }
    void Initialize();
    // Shown exactly when the slot holds a member; follows that slot's drag until it ends.
    void SetData(PartyFollowerView* slot);
    void OnDrag(int place, engine::PointerEventData& e);
    void OnEndDrag(int place, engine::PointerEventData& e);

private:
    void Unsubscribe();

    engine::Ref<PartyFollowerView> target;
    int dragHandle = 0;
    int endDragHandle = 0;
};

}  // namespace game
