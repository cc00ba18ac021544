#pragma once
#include <map>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"

namespace engine {

class BaseRaycaster;
class Camera;
class Canvas;

// One hit of a pointer on a UI object.
struct RaycastResult {
    Ref<GameObject> gameObject;
    Ref<BaseRaycaster> module;
    float distance = 0;
    int index = 0;         // place among all hits of the raycast, topmost first
    int depth = 0;         // drawing order within its canvas: higher draws later, on top
    int sortingLayer = 0;  // layer id
    int sortingOrder = 0;
    Vector3 worldPosition;
    Vector2 screenPosition;
    bool isValid() const { return gameObject && module; }
};

enum class PointerButton { Left, Right, Middle };

// The state of one pointer (one finger), passed to every pointer handler. Kept by the event system
// from the press of the finger to its release.
class PointerEventData {
public:
    int pointerId = 0;
    PointerButton button = PointerButton::Left;
    Vector2 position;       // screen pixels
    Vector2 delta;          // movement since the previous frame
    Vector2 pressPosition;  // where the finger went down
    float clickTime = 0;    // unscaled time of the last press
    int clickCount = 0;
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;  // handlers of "initialize potential drag" may switch it off

    RaycastResult pointerCurrentRaycast;  // the topmost hit under the finger now
    RaycastResult pointerPressRaycast;    // the topmost hit when it went down
    Ref<GameObject> pointerEnter;         // the object the pointer is over
    Ref<GameObject> pointerPress;         // the object that took the press (down handler, else click handler)
    Ref<GameObject> rawPointerPress;      // the object hit by the press
    Ref<GameObject> pointerClick;         // the object that will get the click
    Ref<GameObject> pointerDrag;          // the object that takes the drag
    Ref<GameObject> lastPress;
    std::vector<Ref<GameObject>> hovered;  // the objects the pointer has entered, target first

    bool used = false;
    void Use() { used = true; }

    bool IsPointerMoving() const { return delta.x != 0 || delta.y != 0; }
    // The cameras through which the press and the current hit see their canvases (null for
    // overlay canvases).
    Camera* pressEventCamera() const;
    Camera* enterEventCamera() const;
};

// Pointer handler interfaces: a component implements the ones it wants to receive.
struct IPointerEnterHandler {
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& e) = 0;
};
struct IPointerExitHandler {
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& e) = 0;
};
struct IPointerDownHandler {
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
struct IPointerUpHandler {
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
struct IPointerClickHandler {
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
struct IInitializePotentialDragHandler {
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
struct IBeginDragHandler {
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
struct IDragHandler {
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};
struct IEndDragHandler {
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};
struct IDropHandler {
    virtual ~IDropHandler() = default;
    virtual void OnDrop(PointerEventData& e) = 0;
};
// Objects that can be the event system's selected object.
struct ISelectHandler {
    virtual ~ISelectHandler() = default;
    virtual void OnSelect() {}
    virtual void OnDeselect() {}
};

// Sending an event to the components of an object that handle it (active and enabled ones only).
struct ExecuteEvents {
    template <class H>
    static bool CanHandle(const GameObject* g) {
        if (!g) return false;
        for (Component* c : g->GetComponents<Component>())
            if (dynamic_cast<H*>(c) && c->isActiveAndEnabled()) return true;
        return false;
    }
    // Calls the handler on every component of the object that implements it and is active and enabled
    // when the event starts; true when one did. A handler that deactivates the object does not keep
    // the later ones from hearing the event (a destroyed one is skipped).
    template <class H>
    static bool Execute(GameObject* target, PointerEventData& data, void (H::*fn)(PointerEventData&)) {
        if (!target) return false;
        std::vector<Ref<Component>> receivers;
        for (Component* c : target->GetComponents<Component>())
            if (dynamic_cast<H*>(c) && c->isActiveAndEnabled()) receivers.emplace_back(c);
        bool any = false;
        for (auto& r : receivers) {
            Component* c = r.Get();
            if (!c) continue;
            (dynamic_cast<H*>(c)->*fn)(data);
            any = true;
        }
        return any;
    }
    // The object itself or its nearest ancestor that handles the event; null when none does.
    template <class H>
    static GameObject* GetEventHandler(GameObject* root) {
        for (GameObject* g = root; g; g = g->Parent())
            if (CanHandle<H>(g)) return g;
        return nullptr;
    }
    // Sends the event to the first object, from root upwards, that handles it; returns that object.
    template <class H>
    static GameObject* ExecuteHierarchy(GameObject* root, PointerEventData& data, void (H::*fn)(PointerEventData&)) {
        GameObject* handler = GetEventHandler<H>(root);
        if (handler) Execute<H>(handler, data, fn);
        return handler;
    }
};

// Finds the UI objects under a screen point for one kind of content.
class BaseRaycaster : public Component {
public:
    // Appends the hits under the pointer, topmost first.
    virtual void Raycast(const PointerEventData& data, std::vector<RaycastResult>& results) = 0;
    // The camera the raycaster sees through; null for screen-space overlay canvases.
    virtual Camera* eventCamera() const = 0;
};

// Hits the graphics of the canvas on its object (those whose nearest enabled canvas it is) that are
// active, enabled and raycast targets, whose rectangle holds the point and that no filter above them
// refuses (a canvas group that does not block raycasts). Does nothing while disabled or while its
// canvas is disabled.
class GraphicRaycaster : public BaseRaycaster {
    ENGINE_COMPONENT(GraphicRaycaster)

    void Raycast(const PointerEventData& data, std::vector<RaycastResult>& results) override;
    Camera* eventCamera() const override;
    Canvas* canvas() const;
};

// The UI event system: each frame, in the Input phase, it turns the touches of the Input service into
// pointer events. A press is hit-tested against every enabled raycaster; the hits are ordered
// topmost first: overlay canvases over camera canvases, cameras of higher depth over lower ones,
// then higher sorting layers, then higher sorting orders, then (within a canvas) later-drawn
// graphics, then (between canvases that tie) the canvas later in the scenes' hierarchy. The topmost
// hit receives the press.
//
// Per finger: enter (to the object under it and its ancestors), down (to the nearest handler from
// the hit up), initialize-potential-drag (to the drag handler). Once the finger has moved
// pixelDragThreshold pixels from its press position: begin-drag and then drag each frame it moves;
// if the drag handler is not the pressed object, the press is cancelled then (up, no click). On
// release: up, click (when the finger is released over the object that took the press and the press
// was not cancelled), drop (to the handler under the finger, while dragging), end-drag (to the drag
// handler), exit.
class EventSystem : public Component {
    ENGINE_COMPONENT(EventSystem)

    int pixelDragThreshold = 10;

    static EventSystem* current();

    GameObject* currentSelectedGameObject() const { return selected_.Get(); }
    void SetSelectedGameObject(GameObject* g);

    // Every hit under the pointer's position, topmost first.
    void RaycastAll(const PointerEventData& data, std::vector<RaycastResult>& results) const;
    // The pointer state of a finger that is down; null otherwise.
    const PointerEventData* GetPointerData(int pointerId) const;

    // Dispatches this frame's touches (run by the Input service).
    void Process();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ProcessPress(PointerEventData& data, bool pressed, bool released);
    void ProcessDrag(PointerEventData& data);
    void HandlePointerExitAndEnter(PointerEventData& data, GameObject* newEnterTarget);
    void DeselectIfSelectionChanged(GameObject* currentOverGo);

    Ref<GameObject> selected_;
    std::map<int, PointerEventData> pointers_;
    bool processing_ = false;
    bool dropPointers_ = false;
};

}  // namespace engine
