#pragma once
#include <optional>

#include "engine/Event.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Object.h"
#include "framework/ComponentBase.h"
#include "screens/roster/PartyFollowerViewData.h"

namespace game {

// One member slot of a party page (places 0..9): the thumbnail of the member's shown form and its
// dispatch cost; an empty slot is fully transparent. Its pointer events are raised with its place.
class PartyFollowerView : public ComponentBase,
                          public engine::IBeginDragHandler,
                          public engine::IDragHandler,
                          public engine::IEndDragHandler,
                          public engine::IDropHandler,
                          public engine::IPointerClickHandler,
                          public engine::IPointerEnterHandler,
                          public engine::IPointerExitHandler {
    ENGINE_COMPONENT(PartyFollowerView)

    using PointerEvent = engine::Event<int, engine::PointerEventData&>;

    engine::Ref<engine::Image> characterImage;
    engine::Ref<engine::Text> costText;
    engine::Ref<engine::Image> costIconImage;
    engine::Ref<engine::GameObject> effectObject;
    PointerEvent onBeginDrag, onDrag, onEndDrag, onDrop, onClick, onPointerEnter, onPointerExit;

    int Place() const { return place; }
    const std::optional<PartyFollowerViewData>& Data() const { return data; }
    bool IsValid() const { return data && data->userPartyFollower.IsValid(); }
    float Alpha() const { return alpha; }
    void SetAlpha(float value);

    void Initialize(int slotPlace);
    // Unless forced, nothing happens when the model is the same as the shown one.
    void SetData(const std::optional<PartyFollowerViewData>& value, bool forceSet);
    void SetEffectActive(bool active);
    // Empties the member's row (saved) and the slot.
    void RemoveFromParty();
    // Shows the member's next reached form (wrapping to the first) and saves it on the member row.
    void ChangeDisplayFollowerId();

    void OnBeginDrag(engine::PointerEventData& e) override { onBeginDrag.Invoke(place, e); }
    void OnDrag(engine::PointerEventData& e) override { onDrag.Invoke(place, e); }
    void OnEndDrag(engine::PointerEventData& e) override { onEndDrag.Invoke(place, e); }
    void OnDrop(engine::PointerEventData& e) override { onDrop.Invoke(place, e); }
    void OnPointerClick(engine::PointerEventData& e) override { onClick.Invoke(place, e); }
    void OnPointerEnter(engine::PointerEventData& e) override { onPointerEnter.Invoke(place, e); }
    void OnPointerExit(engine::PointerEventData& e) override { onPointerExit.Invoke(place, e); }

private:
    int place = 0;
    std::optional<PartyFollowerViewData> data;
    float alpha = 1;
};

}  // namespace game
