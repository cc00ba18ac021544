/*
 * Shows a floating copy of a slot's picture and cost and moves it with the pointer while that slot
 * is dragged. SetData subscribes to the slot's drag events and keeps the two handles, which
 * Unsubscribe needs to take the handlers off again. Both ways of ending, SetData with null and
 * OnEndDrag, unsubscribe before target is cleared.
 */
#include "screens/roster/DraggingPartyFollowerView.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/LayoutGroup.h"
#include "engine/RectTransformUtility.h"
#include "engine/Transform.h"

namespace game {

void DraggingPartyFollowerView::Initialize() {
    auto* element = gameObject()->GetComponent<engine::LayoutElement>();
    if (!element) element = gameObject()->AddComponent<engine::LayoutElement>();
    // Otherwise a layout group on the parent would place the copy itself and work against the
    // positions set during the drag.
    element->SetIgnoreLayout(true);
    if (characterImage) characterImage->raycastTarget = false;
    if (costText) costText->raycastTarget = false;
}

void DraggingPartyFollowerView::Unsubscribe() {
    if (!target) return;
    target->onDrag -= dragHandle;
    target->onEndDrag -= endDragHandle;
}

void DraggingPartyFollowerView::SetData(PartyFollowerView* slot) {
    // Has to run before target changes, because the handles belong to the old slot's events.
    Unsubscribe();
    target = slot;
    const bool shown = slot && slot->IsValid();
    if (gameObject()->activeSelf() != shown) gameObject()->SetActive(shown);
    if (!shown) {
        target = nullptr;
        return;
    }
    engine::Ref<DraggingPartyFollowerView> self(this);
    dragHandle = slot->onDrag += [self](int place, engine::PointerEventData& e) {
        if (self) self->OnDrag(place, e);
    };
    endDragHandle = slot->onEndDrag += [self](int place, engine::PointerEventData& e) {
        if (self) self->OnEndDrag(place, e);
    };
    if (characterImage && slot->characterImage) {
        characterImage->rectTransform()->sizeDelta = slot->characterImage->rectTransform()->sizeDelta;
        characterImage->sprite = slot->characterImage->sprite;
    }
    // Starts on the slot, so that the copy does not appear where the last drag left it.
    transform()->SetPosition(slot->transform()->position());
    if (costText && slot->Data()->displayFollower)
        costText->SetText(std::to_string(slot->Data()->displayFollower->dispatch_cost));
}

void DraggingPartyFollowerView::OnDrag(int, engine::PointerEventData& e) {
    auto* parentRect = transform()->parent() ? dynamic_cast<engine::RectTransform*>(transform()->parent()) : nullptr;
    engine::Vector3 world;
    // When the pointer cannot be projected onto the parent's plane, the copy stays where it is.
    if (!parentRect ||
        !engine::RectTransformUtility::ScreenPointToWorldPointInRectangle(parentRect, e.position, e.pressEventCamera(), world))
        return;
    engine::Vector3 at = transform()->position();
    // Only x and y follow the pointer; z keeps the copy's depth.
    transform()->SetPosition({world.x, world.y, at.z});
}

void DraggingPartyFollowerView::OnEndDrag(int, engine::PointerEventData&) {
    if (!target) return;
    Unsubscribe();
    target = nullptr;
    gameObject()->SetActive(false);
}

}  // namespace game
