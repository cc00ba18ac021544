/*
 * Sets input state and then runs engine frames, so every gesture blocks: when the call returns,
 * its frames have been stepped and its fingers or key are up again. Find and FindButton pick an
 * object, ScreenPointOf turns it into a screen point, HitsAt tells what lies there and Tap sends
 * the touch; Press chains the last three. Input is changed before the Step that should see it, and
 * changes with no Step between them fall into the same frame.
 */
#include "engine/UITestDriver.h"

#include "engine/Canvas.h"
#include "engine/EventSystem.h"
#include "engine/Graphic.h"
#include "engine/RectTransformUtility.h"
#include "engine/Selectable.h"
#include "engine/Transform.h"

namespace engine {

UITestDriver::UITestDriver(Engine& engine, float dt) : frameTime(dt), engine_(engine) {}

void UITestDriver::Step(int frames) { engine_.Run(frames, frameTime); }

GameObject* UITestDriver::Find(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (Scene* s : engine_.AllScenes())
        for (GameObject* root : s->GetRootGameObjects()) {
            // An inactive match does not end the search: a later root of the same name, in this
            // scene or the next, is still tried.
            if (root->name != rootName) continue;
            Transform* t = rest.empty() ? root->transform() : root->transform()->Find(rest);
            if (t && t->gameObject()->activeInHierarchy()) return t->gameObject();
        }
    return nullptr;
}

Button* UITestDriver::FindButton(std::string_view labelOrPath) const {
    // An object found by path but without a Button falls through to the label search.
    if (GameObject* g = Find(labelOrPath))
        if (Button* b = g->GetComponent<Button>()) return b;
    for (Button* b : engine_.FindObjectsOfType<Button>())
        for (Text* label : b->GetComponentsInChildren<Text>())
            if (label->text == labelOrPath || label->GetParsedText() == labelOrPath) return b;
    return nullptr;
}

std::optional<Vector2> UITestDriver::ScreenPointOf(const GameObject* g) const {
    if (!g) return std::nullopt;
    // Layout is brought up to date first, otherwise the rectangle could be the one from before the
    // latest change.
    Canvas::ForceUpdateCanvases();
    RectTransform* rt = g->rectTransform();
    if (!rt) return std::nullopt;
    Canvas* canvas = Canvas::Of(g);
    Camera* cam = canvas ? canvas->eventCamera() : nullptr;
    Rect r = rt->rect();
    return RectTransformUtility::WorldToScreenPoint(cam, rt->TransformPoint({r.center().x, r.center().y, 0}));
}

std::vector<GameObject*> UITestDriver::HitsAt(Vector2 point) const {
    std::vector<GameObject*> out;
    EventSystem* es = EventSystem::current();
    if (!es) return out;
    Canvas::ForceUpdateCanvases();
    PointerEventData data;
    data.position = point;
    std::vector<RaycastResult> hits;
    es->RaycastAll(data, hits);
    for (auto& h : hits)
        if (h.gameObject) out.push_back(h.gameObject.Get());
    return out;
}

void UITestDriver::Tap(Vector2 point, int finger) {
    input().BeginTouch(finger, point);
    Step();
    input().EndTouch(finger);
    Step();
}

bool UITestDriver::Press(const GameObject* target) {
    auto point = ScreenPointOf(target);
    if (!point) return false;
    // The hits are taken before the tap, because the tap steps frames in which the UI may change.
    // The tap is sent even when something else covers the target.
    auto hits = HitsAt(*point);
    bool reaches = false;
    if (!hits.empty())
        for (const GameObject* g = hits.front(); g; g = g->Parent())
            if (g == target) reaches = true;
    Tap(*point);
    return reaches;
}

bool UITestDriver::PressButton(std::string_view labelOrPath) {
    Button* b = FindButton(labelOrPath);
    return b && Press(b->gameObject());
}

void UITestDriver::Move(Vector2 from, Vector2 to, int frames, int finger, bool rest) {
    // At least one move is needed for the finger to reach `to`. With 4 frames t runs 0.25, 0.5,
    // 0.75, 1.
    if (frames < 1) frames = 1;
    input().BeginTouch(finger, from);
    Step();
    for (int i = 1; i <= frames; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(frames);
        input().MoveTouch(finger, from + (to - from) * t);
        Step();
    }
    if (rest) Step();
    input().EndTouch(finger);
    Step();
}

void UITestDriver::Drag(Vector2 from, Vector2 to, int frames, int finger) { Move(from, to, frames, finger, true); }

void UITestDriver::Flick(Vector2 from, Vector2 to, int frames, int finger) { Move(from, to, frames, finger, false); }

void UITestDriver::Pinch(Vector2 center, float fromDistance, float toDistance, int frames) {
    if (frames < 1) frames = 1;
    auto place = [&](float d) {
        return std::pair<Vector2, Vector2>{center - Vector2{d / 2, 0}, center + Vector2{d / 2, 0}};
    };
    auto [a0, b0] = place(fromDistance);
    input().BeginTouch(0, a0);
    // Both fingers change before a shared Step, so the engine sees them go down, move and lift
    // together. From 100 to 200 in 10 frames, the first move puts them 110 apart.
    input().BeginTouch(1, b0);
    Step();
    for (int i = 1; i <= frames; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(frames);
        auto [a, b] = place(fromDistance + (toDistance - fromDistance) * t);
        input().MoveTouch(0, a);
        input().MoveTouch(1, b);
        Step();
    }
    input().EndTouch(0);
    input().EndTouch(1);
    Step();
}

void UITestDriver::PressBackKey() {
    input().PressKey(KeyCode::Escape);
    Step();
    input().ReleaseKey(KeyCode::Escape);
    Step();
}

}  // namespace engine
