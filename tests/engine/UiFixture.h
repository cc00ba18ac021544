#pragma once
// Small builders for UI trees in tests: canvases, rectangles, images and a component that records
// the pointer events it receives.
#include <string>
#include <vector>

#include "engine/Canvas.h"
#include "engine/Device.h"
#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "engine/Graphic.h"
#include "engine/Input.h"
#include "engine/Transform.h"

namespace uitest {
using namespace engine;

inline std::vector<std::string>& Log() {
    static std::vector<std::string> log;
    return log;
}

// Records every pointer event it gets as "<object>:<event>".
class Recorder : public Component,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IDropHandler {
    ENGINE_COMPONENT(Recorder)
    void OnPointerEnter(PointerEventData&) override { Note("Enter"); }
    void OnPointerExit(PointerEventData&) override { Note("Exit"); }
    void OnPointerDown(PointerEventData&) override { Note("Down"); }
    void OnPointerUp(PointerEventData&) override { Note("Up"); }
    void OnPointerClick(PointerEventData&) override { Note("Click"); }
    void OnDrop(PointerEventData&) override { Note("Drop"); }
    void Note(const std::string& what) { Log().push_back(gameObject()->name + ":" + what); }
};

// Records the drag events too, with the pointer's delta for drags.
class DragRecorder : public Recorder, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
    ENGINE_COMPONENT(DragRecorder)
    void OnBeginDrag(PointerEventData&) override { Note("BeginDrag"); }
    void OnDrag(PointerEventData& e) override {
        Note("Drag(" + std::to_string(static_cast<int>(e.delta.x)) + "," + std::to_string(static_cast<int>(e.delta.y)) + ")");
    }
    void OnEndDrag(PointerEventData&) override { Note("EndDrag"); }
};

// Only the drag events (so that a drag handler of a parent can be watched without taking presses).
class DragOnlyRecorder : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
    ENGINE_COMPONENT(DragOnlyRecorder)
    void OnBeginDrag(PointerEventData&) override { Note("BeginDrag"); }
    void OnDrag(PointerEventData& e) override {
        Note("Drag(" + std::to_string(static_cast<int>(e.delta.x)) + "," + std::to_string(static_cast<int>(e.delta.y)) + ")");
    }
    void OnEndDrag(PointerEventData&) override { Note("EndDrag"); }
    void Note(const std::string& what) { Log().push_back(gameObject()->name + ":" + what); }
};

inline EventSystem* MakeEventSystem(int dragThreshold = 10) {
    auto* g = GameObject::Create("EventSystem");
    auto* es = g->AddComponent<EventSystem>();
    es->pixelDragThreshold = dragThreshold;
    return es;
}

inline Canvas* MakeCanvas(const std::string& name, int sortingOrder = 0) {
    auto* g = GameObject::CreateUI(name);
    auto* c = g->AddComponent<Canvas>();
    c->sortingOrder = sortingOrder;
    g->AddComponent<GraphicRaycaster>();
    return c;
}

// A rectangle anchored at the parent's lower-left corner with its own lower-left corner at `x, y`.
inline RectTransform* MakeRect(const std::string& name, Transform* parent, float x, float y, float w, float h) {
    auto* g = GameObject::CreateUI(name, parent);
    auto* rt = g->rectTransform();
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->pivot = {0, 0};
    rt->anchoredPosition = {x, y};
    rt->sizeDelta = {w, h};
    return rt;
}

inline RectTransform* MakeStretched(const std::string& name, Transform* parent) {
    auto* g = GameObject::CreateUI(name, parent);
    auto* rt = g->rectTransform();
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    rt->sizeDelta = {0, 0};
    return rt;
}

inline Image* MakeImage(const std::string& name, Transform* parent, float x, float y, float w, float h) {
    return MakeRect(name, parent, x, y, w, h)->gameObject()->AddComponent<Image>();
}

inline void SetScreen(int w, int h) { Engine::Current().Get<Device>().SetScreen(w, h); }

}  // namespace uitest
