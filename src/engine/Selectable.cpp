/*
 * Turns pointer events into selection, clicks, toggle states and slider values. A handler first
 * checks that the control may be used, then changes the state through a Set method that invokes
 * the listeners. Toggles and their group call each other: a toggle that goes on tells its group,
 * which switches the others off, and the group in turn decides whether the last one may go off.
 * The slider keeps its value within its range and shows it through the anchors of its fill and
 * handle.
 */
#include "engine/Selectable.h"

#include "engine/Canvas.h"
#include "engine/RectTransformUtility.h"
#include "engine/Transform.h"

namespace engine {

// Needs both the control's own flag and the permission of the canvas groups around its object.
bool Selectable::IsInteractable() const { return interactable_ && CanvasGroup::AllowsInteraction(gameObject()); }

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    if (EventSystem* es = EventSystem::current()) es->SetSelectedGameObject(gameObject());
}

void Button::OnPointerClick(PointerEventData&) { Press(); }

void Button::Press() {
    // Checked here and not in the click handler, so calls to Press from code are ignored too while
    // the button is inactive or not interactable.
    if (!IsActive() || !IsInteractable()) return;
    onClick.Invoke();
}

// ---- toggles

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = group_.Get()) old->UnregisterToggle(this);
    group_ = group;
    // An inactive toggle only remembers its group; OnEnable registers it later.
    if (group && IsActive()) {
        group->RegisterToggle(this);
        if (isOn_) group->NotifyToggleOn(this);
    }
}

void Toggle::OnEnable() {
    if (ToggleGroup* g = group_.Get()) {
        g->RegisterToggle(this);
        if (isOn_) g->NotifyToggleOn(this);
    }
}

void Toggle::OnDisable() {
    if (ToggleGroup* g = group_.Get()) g->UnregisterToggle(this);
}

void Toggle::OnDestroy() {
    if (ToggleGroup* g = group_.Get()) g->UnregisterToggle(this);
}

void Toggle::Set(bool value, bool notify) {
    if (isOn_ == value) return;
    // Stored before the group is asked, because AnyTogglesOn counts this toggle as well.
    isOn_ = value;
    ToggleGroup* g = group_.Get();
    if (g && g->isActiveAndEnabled() && IsActive()) {
        // Switching off the only toggle that is on, in a group without allowSwitchOff, puts it
        // back on. The listeners are then invoked with true.
        if (isOn_ || (!g->AnyTogglesOn() && !g->allowSwitchOff)) {
            isOn_ = true;
            g->NotifyToggleOn(this, notify);
        }
    }
    if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!IsActive() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

void ToggleGroup::RegisterToggle(Toggle* t) {
    // A toggle is listed once, however often SetGroup and OnEnable register it.
    for (auto& r : toggles_)
        if (r.Get() == t) return;
    toggles_.emplace_back(t);
}

void ToggleGroup::UnregisterToggle(Toggle* t) {
    // Also drops references whose toggle no longer exists.
    std::erase_if(toggles_, [t](const Ref<Toggle>& r) { return !r || r.Get() == t; });
}

std::vector<Toggle*> ToggleGroup::toggles() const {
    std::vector<Toggle*> out;
    for (auto& r : toggles_)
        if (r) out.push_back(r.Get());
    return out;
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool notify) {
    // Walks a copy of the list, so listeners that register or unregister toggles do not disturb
    // the loop.
    for (Toggle* t : toggles()) {
        if (t == toggle) continue;
        if (notify)
            t->SetIsOn(false);
        else
            t->SetIsOnWithoutNotify(false);
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    for (Toggle* t : toggles())
        if (t->isOn()) return true;
    return false;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : toggles())
        if (t->isOn()) out.push_back(t);
    return out;
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
    auto on = ActiveToggles();
    return on.empty() ? nullptr : on.front();
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    bool old = allowSwitchOff;
    // Without this, Set would turn the last toggle back on. The caller's setting is restored
    // afterwards.
    allowSwitchOff = true;
    for (Toggle* t : toggles()) notify ? t->SetIsOn(false) : t->SetIsOnWithoutNotify(false);
    allowSwitchOff = old;
}

void ToggleGroup::EnsureValidState() {
    auto all = toggles();
    if (!allowSwitchOff && !AnyTogglesOn() && !all.empty()) {
        // With none on, the toggle registered first is chosen.
        all.front()->SetIsOn(true);
        NotifyToggleOn(all.front());
    }
    auto on = ActiveToggles();
    // Keeps the first toggle that is on: with B and C on in a list of A, B, C, C goes off.
    for (size_t i = 1; i < on.size(); ++i) on[i]->SetIsOn(false);
}

// ---- slider

float Slider::ClampValue(float v) const {
    float c = Mathf::Clamp(v, minValue_, maxValue_);
    return wholeNumbers_ ? Mathf::Round(c) : c;
}

void Slider::Set(float v, bool notify) {
    float nv = ClampValue(v);
    // Compared after clamping, so asking for 12 when the value is already at a maximum of 10 does
    // nothing and invokes no listener.
    if (value_ == nv) return;
    value_ = nv;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(nv);
}

void Slider::SetMinValue(float v) {
    if (minValue_ == v) return;
    minValue_ = v;
    Set(value_, true);
    // Set returns early when the value still fits, yet its place in the range has changed, so the
    // visuals are updated here as well. The same holds for the maximum: 5 is halfway in 0..10 but
    // a quarter of the way in 0..20.
    UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
    if (maxValue_ == v) return;
    maxValue_ = v;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool v) {
    if (wholeNumbers_ == v) return;
    wholeNumbers_ = v;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetDirection(Direction d) {
    direction_ = d;
    UpdateVisuals();
}

float Slider::normalizedValue() const {
    // An empty range has no meaningful fraction, so it counts as 0.
    if (Mathf::Approximately(minValue_, maxValue_)) return 0;
    return Mathf::InverseLerp(minValue_, maxValue_, value_);
}

void Slider::SetNormalizedValue(float v) { SetValue(Mathf::Lerp(minValue_, maxValue_, v)); }

void Slider::UpdateVisuals() {
    float n = normalizedValue();
    int a = axis();
    if (RectTransform* fill = fillRect.Get()) {
        Vector2 mn{0, 0}, mx{1, 1};
        Image* image = fill->GetComponent<Image>();
        if (image && image->type == Image::Type::Filled) {
            // A filled image shows the value by its fill amount and keeps anchors that span the
            // whole area. Otherwise the anchors do it: 0.3 spans 0..0.3, or 0.7..1 when reversed.
            image->SetFillAmount(n);
        } else if (reversed()) {
            (a == 0 ? mn.x : mn.y) = 1 - n;
        } else {
            (a == 0 ? mx.x : mx.y) = n;
        }
        fill->anchorMin = mn;
        fill->anchorMax = mx;
    }
    if (RectTransform* handle = handleRect.Get()) {
        Vector2 mn{0, 0}, mx{1, 1};
        // Both anchors get the same place along the sliding axis, so the handle sits at a point
        // there and spans the area across it.
        float p = reversed() ? 1 - n : n;
        (a == 0 ? mn.x : mn.y) = p;
        (a == 0 ? mx.x : mx.y) = p;
        handle->anchorMin = mn;
        handle->anchorMax = mx;
    }
}

void Slider::UpdateDrag(const PointerEventData& e) {
    RectTransform* area = nullptr;
    // The pointer is measured in the area the handle moves in, then in that of the fill, and last
    // in the slider's own rectangle.
    if (RectTransform* h = handleRect.Get()) area = dynamic_cast<RectTransform*>(h->parent());
    if (!area)
        if (RectTransform* f = fillRect.Get()) area = dynamic_cast<RectTransform*>(f->parent());
    if (!area) area = gameObject()->rectTransform();
    if (!area) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(area, e.position, e.pressEventCamera(), local)) return;
    Rect r = area->rect();
    float size = axis() == 0 ? r.width : r.height;
    if (size <= 0) return;
    // In an area 200 wide that starts at -100, a pointer at 50 gives 150 / 200 = 0.75, or 0.25
    // when reversed. Pointers beyond the ends give 0 or 1.
    float n = Mathf::Clamp01(((axis() == 0 ? local.x : local.y) - (axis() == 0 ? r.x : r.y)) / size);
    SetNormalizedValue(reversed() ? 1 - n : n);
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (!IsActive() || !IsInteractable()) return;
    // The value jumps to the pressed point at once, without waiting for a drag.
    UpdateDrag(e);
}

void Slider::OnDrag(PointerEventData& e) {
    if (!IsActive() || !IsInteractable()) return;
    UpdateDrag(e);
}

}  // namespace engine
