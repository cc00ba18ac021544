/*
 * Turns the touches of a frame into pointer events on the objects under them. Process takes each
 * touch, raycasts it through the raycasters found in the engine's scenes, keeps the front hit, and
 * then runs press or release, enter and exit, and drag handling in that order. State per finger
 * lives in pointers_ from the frame the finger goes down until it lifts, and the handlers receive
 * that same state. Handlers may disable or destroy objects, this system included, so objects are
 * held through Ref and checked again after calls.
 */
#include "engine/EventSystem.h"

#include <algorithm>

#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/Graphic.h"
#include "engine/Input.h"
#include "engine/RectTransformUtility.h"
#include "engine/SortingLayer.h"
#include "engine/Transform.h"

namespace engine {

// Stays tied to the raycaster hit at the moment of the press, while enterEventCamera follows the
// raycast of the current touch. Both give null when the raycaster is gone or has no camera.
Camera* PointerEventData::pressEventCamera() const {
    BaseRaycaster* m = pointerPressRaycast.module.Get();
    return m ? m->eventCamera() : nullptr;
}

Camera* PointerEventData::enterEventCamera() const {
    BaseRaycaster* m = pointerCurrentRaycast.module.Get();
    return m ? m->eventCamera() : nullptr;
}

// ---- graphic raycaster

Canvas* GraphicRaycaster::canvas() const { return GetComponent<Canvas>(); }

Camera* GraphicRaycaster::eventCamera() const {
    Canvas* c = canvas();
    return c ? c->eventCamera() : nullptr;
}

namespace {
// The graphics drawn by `canvas`, in drawing order: its subtree, without the subtrees of nested
// enabled canvases (they draw their own).
void CollectGraphics(GameObject* g, const Canvas* canvas, std::vector<Graphic*>& out, bool isRoot) {
    // An inactive object cuts off its whole subtree.
    if (!g->activeInHierarchy()) return;
    if (!isRoot)
        for (Canvas* c : g->GetComponents<Canvas>())
            if (c->enabled() && c != canvas) return;
    for (Graphic* gr : g->GetComponents<Graphic>()) out.push_back(gr);
    // Parents come before their children and siblings keep their order, so a later place in the
    // list means drawn further in front. A root with children A (holding A1) and B gives root, A,
    // A1, B.
    for (auto& ch : g->Children()) CollectGraphics(ch.get(), canvas, out, false);
}
}  // namespace

// Appends to `results` without clearing it, front graphic first. A canvas without a camera skips
// the viewport test and is tested with the screen position alone.
void GraphicRaycaster::Raycast(const PointerEventData& data, std::vector<RaycastResult>& results) {
    Canvas* c = canvas();
    if (!c || !c->isActiveAndEnabled()) return;
    Camera* cam = c->eventCamera();
    Vector2 sp = data.position;
    if (cam) {
        Vector3 vp = cam->ScreenToViewportPoint({sp.x, sp.y, 0});
        if (vp.x < 0 || vp.x > 1 || vp.y < 0 || vp.y > 1) return;
    }
    std::vector<Graphic*> graphics;
    CollectGraphics(gameObject(), c, graphics, true);
    std::vector<RaycastResult> hits;
    for (size_t i = 0; i < graphics.size(); ++i) {
        Graphic* gr = graphics[i];
        RectTransform* rt = gr->rectTransform();
        if (!gr->raycastTarget || !gr->isActiveAndEnabled() || !rt) continue;
        if (!RectTransformUtility::RectangleContainsScreenPoint(rt, sp, cam)) continue;
        if (!gr->Raycast(sp, cam)) continue;
        RaycastResult r;
        r.gameObject = gr->gameObject();
        r.module = this;
        // The depth is the place in the full drawing list, counting graphics that were skipped.
        // With three graphics of which the middle one is no raycast target, the hits have depths 0
        // and 2, and the sort below puts 2 first.
        r.depth = static_cast<int>(i);
        r.sortingLayer = c->effectiveSortingLayerID();
        r.sortingOrder = c->effectiveSortingOrder();
        r.screenPosition = sp;
        RectTransformUtility::ScreenPointToWorldPointInRectangle(rt, sp, cam, r.worldPosition);
        r.distance = cam ? r.worldPosition.z - cam->transform()->position().z : 0;
        hits.push_back(r);
    }
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastResult& a, const RaycastResult& b) { return a.depth > b.depth; });
    results.insert(results.end(), hits.begin(), hits.end());
}

// ---- event system

EventSystem* EventSystem::current() { return Engine::Current().Get<Input>().currentEventSystem(); }

void EventSystem::OnEnable() { Engine::Current().Get<Input>().AddEventSystem(this); }

void EventSystem::OnDisable() {
    Engine::Current().Get<Input>().RemoveEventSystem(this);
    // Pointer states are dropped; while a handler of this system runs, once it has returned.
    if (processing_)
        dropPointers_ = true;
    else
        pointers_.clear();
}

void EventSystem::SetSelectedGameObject(GameObject* g) {
    if (selected_.Get() == g) return;
    GameObject* old = selected_.Get();
    // Set before the callbacks, so that a handler that asks for or changes the selection already
    // sees the new one.
    selected_ = g;
    if (old)
        for (Component* c : old->GetComponents<Component>())
            if (auto* h = dynamic_cast<ISelectHandler*>(c); h && c->isActiveAndEnabled()) h->OnDeselect();
    if (g)
        for (Component* c : g->GetComponents<Component>())
            if (auto* h = dynamic_cast<ISelectHandler*>(c); h && c->isActiveAndEnabled()) h->OnSelect();
}

// Null for a finger that is not tracked. The pointer leads into pointers_, so it must not be kept
// past the finger's release or the disabling of this system.
const PointerEventData* EventSystem::GetPointerData(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : &it->second;
}

// Replaces the content of `results` with the hits of all active raycasters, the frontmost first.
void EventSystem::RaycastAll(const PointerEventData& data, std::vector<RaycastResult>& results) const {
    results.clear();
    struct Entry {
        RaycastResult result;
        size_t moduleIndex;
    };
    std::vector<Entry> all;
    std::vector<BaseRaycaster*> raycasters = Engine::Current().FindObjectsOfType<BaseRaycaster>();
    for (size_t m = 0; m < raycasters.size(); ++m) {
        BaseRaycaster* r = raycasters[m];
        if (!r->isActiveAndEnabled()) continue;
        std::vector<RaycastResult> part;
        r->Raycast(data, part);
        for (auto& p : part) all.push_back({p, m});
    }
    // Depth counts only within one raycaster, since each numbers its own graphics from 0. Between
    // raycasters the order is: no camera first, then higher camera depth, higher sorting layer,
    // higher sorting order, and last the raycaster found later. So a hit of depth 0 on a canvas of
    // sorting order 5 beats depth 40 on one of order 3, if camera and layer are equal.
    std::stable_sort(all.begin(), all.end(), [](const Entry& a, const Entry& b) {
        if (a.moduleIndex != b.moduleIndex) {
            Camera* ca = a.result.module ? a.result.module->eventCamera() : nullptr;
            Camera* cb = b.result.module ? b.result.module->eventCamera() : nullptr;
            if ((ca == nullptr) != (cb == nullptr)) return ca == nullptr;  // overlay canvases on top
            if (ca && cb && ca != cb && ca->depth != cb->depth) return ca->depth > cb->depth;
            int la = SortingLayer::GetLayerValueFromID(a.result.sortingLayer);
            int lb = SortingLayer::GetLayerValueFromID(b.result.sortingLayer);
            if (la != lb) return la > lb;
            if (a.result.sortingOrder != b.result.sortingOrder) return a.result.sortingOrder > b.result.sortingOrder;
            return a.moduleIndex > b.moduleIndex;
        }
        return a.result.depth > b.result.depth;
    });
    for (size_t i = 0; i < all.size(); ++i) {
        all[i].result.index = static_cast<int>(i);
        results.push_back(all[i].result);
    }
}

void EventSystem::Process() {
    Input& input = Engine::Current().Get<Input>();
    if (input.touches().empty()) return;
    Canvas::ForceUpdateCanvases();
    // Becomes null if a handler destroys this system. It is tested before any member is touched
    // again.
    Ref<EventSystem> self(this);
    // A copy, so that the loop does not depend on what handlers do to the input's own list.
    std::vector<Touch> touches = input.touches();
    processing_ = true;
    for (const Touch& touch : touches) {
        if (!self || !isActiveAndEnabled()) break;
        bool pressed = touch.phase == TouchPhase::Began;
        bool released = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
        auto it = pointers_.find(touch.fingerId);
        if (it == pointers_.end()) {
            if (!pressed) continue;  // a finger that went down before this system took over
            it = pointers_.emplace(touch.fingerId, PointerEventData{}).first;
            it->second.pointerId = touch.fingerId;
            it->second.position = touch.position;
        }
        PointerEventData& data = it->second;
        // Taken before the position is overwritten: from (100, 50) to (110, 50) the delta is (10,
        // 0). A press has no earlier position to compare with, so its delta is zero.
        data.delta = pressed ? Vector2{} : touch.position - data.position;
        data.position = touch.position;
        data.button = PointerButton::Left;
        data.used = false;
        std::vector<RaycastResult> hits;
        RaycastAll(data, hits);
        // With no hit the old result is replaced by an empty one, so the finger does not go on
        // pointing at what it last touched.
        data.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();

        ProcessPress(data, pressed, released);
        if (!self) return;
        if (!released) {
            HandlePointerExitAndEnter(data, data.pointerCurrentRaycast.gameObject.Get());
            ProcessDrag(data);
        } else {
            // The exit events were already sent by ProcessPress. A later press with the same
            // finger id starts from fresh state.
            pointers_.erase(touch.fingerId);
        }
    }
    if (!self) return;
    processing_ = false;
    // OnDisable leaves the clearing to this place while handlers run, because `data` above refers
    // to an entry of pointers_.
    if (dropPointers_) {
        dropPointers_ = false;
        pointers_.clear();
    }
}

// Looks from the pressed object upwards for the nearest one with an active select handler. If that
// is not the selected object, the selection is cleared; nothing new is selected here. Pressing on
// empty space therefore deselects, and pressing a child of the selected object keeps it.
void EventSystem::DeselectIfSelectionChanged(GameObject* currentOverGo) {
    GameObject* selectable = nullptr;
    for (GameObject* g = currentOverGo; g && !selectable; g = g->Parent())
        for (Component* c : g->GetComponents<Component>())
            if (dynamic_cast<ISelectHandler*>(c) && c->isActiveAndEnabled()) {
                selectable = g;
                break;
            }
    if (selectable != selected_.Get()) SetSelectedGameObject(nullptr);
}

void EventSystem::ProcessPress(PointerEventData& data, bool pressed, bool released) {
    GameObject* currentOverGo = data.pointerCurrentRaycast.gameObject.Get();
    if (pressed) {
        data.eligibleForClick = true;
        data.delta = {};
        data.dragging = false;
        data.useDragThreshold = true;
        data.pressPosition = data.position;
        data.pointerPressRaycast = data.pointerCurrentRaycast;
        DeselectIfSelectionChanged(currentOverGo);
        // The object is entered before it is told of the press.
        if (data.pointerEnter.Get() != currentOverGo) HandlePointerExitAndEnter(data, currentOverGo);

        GameObject* newPressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
            currentOverGo, data, &IPointerDownHandler::OnPointerDown);
        GameObject* newClick = ExecuteEvents::GetEventHandler<IPointerClickHandler>(currentOverGo);
        // An object that handles clicks but not presses still counts as the pressed one.
        if (!newPressed) newPressed = newClick;
        float now = Engine::Current().unscaledTime();
        if (newPressed && newPressed == data.lastPress.Get() && now - data.clickTime < 0.3f)
            ++data.clickCount;
        else
            data.clickCount = 1;
        data.clickTime = now;
        data.pointerPress = newPressed;
        data.rawPointerPress = currentOverGo;
        data.pointerClick = newClick;
        data.lastPress = newPressed;
        // The drag target is fixed at the press and stays the same wherever the finger moves.
        data.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(currentOverGo);
        if (data.pointerDrag)
            ExecuteEvents::Execute<IInitializePotentialDragHandler>(data.pointerDrag.Get(), data,
                                                                    &IInitializePotentialDragHandler::OnInitializePotentialDrag);
    }
    if (released) {
        ExecuteEvents::Execute<IPointerUpHandler>(data.pointerPress.Get(), data, &IPointerUpHandler::OnPointerUp);
        // A click needs the release to lead to the same click handler as the press did, and no
        // drag to have taken the press over in between.
        GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(currentOverGo);
        if (data.pointerClick && data.pointerClick.Get() == clickHandler && data.eligibleForClick)
            ExecuteEvents::Execute<IPointerClickHandler>(data.pointerClick.Get(), data, &IPointerClickHandler::OnPointerClick);
        if (data.pointerDrag && data.dragging)
            ExecuteEvents::ExecuteHierarchy<IDropHandler>(currentOverGo, data, &IDropHandler::OnDrop);
        // The press is cleared before OnEndDrag, while `dragging` and `pointerDrag` are still set
        // during that call.
        data.eligibleForClick = false;
        data.pointerPress = nullptr;
        data.rawPointerPress = nullptr;
        data.pointerClick = nullptr;
        if (data.pointerDrag && data.dragging)
            ExecuteEvents::Execute<IEndDragHandler>(data.pointerDrag.Get(), data, &IEndDragHandler::OnEndDrag);
        data.dragging = false;
        data.pointerDrag = nullptr;
        HandlePointerExitAndEnter(data, nullptr);
    }
}

void EventSystem::ProcessDrag(PointerEventData& data) {
    if (!data.IsPointerMoving() || !data.pointerDrag) return;
    if (!data.dragging) {
        Vector2 d = data.pressPosition - data.position;
        float threshold = static_cast<float>(pixelDragThreshold);
        // Measured from the press position, so slow movement adds up over frames. Squares are
        // compared to avoid a root: with a threshold of 10, an offset of (6, 8) gives 100 >= 100
        // and starts the drag.
        if (!data.useDragThreshold || d.x * d.x + d.y * d.y >= threshold * threshold) {
            ExecuteEvents::Execute<IBeginDragHandler>(data.pointerDrag.Get(), data, &IBeginDragHandler::OnBeginDrag);
            data.dragging = true;
        }
    }
    if (!data.dragging) return;
    // When the same object is pressed and dragged, the press is kept and a click stays possible on
    // release.
    if (data.pointerPress.Get() != data.pointerDrag.Get()) {
        // The drag takes over: the press is cancelled and will not click.
        ExecuteEvents::Execute<IPointerUpHandler>(data.pointerPress.Get(), data, &IPointerUpHandler::OnPointerUp);
        data.eligibleForClick = false;
        data.pointerPress = nullptr;
        data.rawPointerPress = nullptr;
    }
    ExecuteEvents::Execute<IDragHandler>(data.pointerDrag.Get(), data, &IDragHandler::OnDrag);
}

void EventSystem::HandlePointerExitAndEnter(PointerEventData& data, GameObject* newEnterTarget) {
    // With no new target, or no current one, everything still hovered is left at once. The list is
    // copied and cleared first, so handlers see it already empty.
    if (!newEnterTarget || !data.pointerEnter) {
        auto hovered = data.hovered;
        data.hovered.clear();
        for (auto& h : hovered)
            if (h) ExecuteEvents::Execute<IPointerExitHandler>(h.Get(), data, &IPointerExitHandler::OnPointerExit);
        if (!newEnterTarget) {
            data.pointerEnter = nullptr;
            return;
        }
    }
    if (data.pointerEnter.Get() == newEnterTarget) return;

    // The nearest object that both the old and the new target lie under keeps the pointer.
    GameObject* common = nullptr;
    if (GameObject* old = data.pointerEnter.Get())
        for (GameObject* a = old; a && !common; a = a->Parent())
            for (GameObject* b = newEnterTarget; b; b = b->Parent())
                if (a == b) {
                    // With the old target at A/B/C and the new one at A/B/D, B is the common
                    // object: C gets the exit, D gets the enter, and A and B hear nothing.
                    common = a;
                    break;
                }
    if (GameObject* old = data.pointerEnter.Get()) {
        std::vector<Ref<GameObject>> leaving;
        // The chain is gathered before any handler runs, so one that destroys or moves an object
        // cannot break the walk up the parents.
        for (GameObject* g = old; g && g != common; g = g->Parent()) leaving.emplace_back(g);
        for (auto& g : leaving) {
            if (!g) continue;
            ExecuteEvents::Execute<IPointerExitHandler>(g.Get(), data, &IPointerExitHandler::OnPointerExit);
            std::erase_if(data.hovered, [&](const Ref<GameObject>& h) { return h.Get() == g.Get(); });
        }
    }
    // Changed between the two rounds: exit handlers still see the old target, enter handlers the
    // new one.
    data.pointerEnter = newEnterTarget;
    std::vector<Ref<GameObject>> entering;
    for (GameObject* g = newEnterTarget; g && g != common; g = g->Parent()) entering.emplace_back(g);
    for (auto& g : entering) {
        if (!g) continue;
        ExecuteEvents::Execute<IPointerEnterHandler>(g.Get(), data, &IPointerEnterHandler::OnPointerEnter);
        data.hovered.push_back(g);
    }
}

}  // namespace engine
