#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/EventSystem.h"
#include "engine/Graphic.h"

namespace engine {

class RectTransform;

// Base of the controls. A control is interactable when its own flag is on and every canvas group
// above it allows interaction; pressing an interactable control makes it the event system's
// selected object.
class Selectable : public Component, public IPointerDownHandler, public ISelectHandler {
public:
    Ref<Graphic> targetGraphic;

    bool interactable() const { return interactable_; }
    void SetInteractable(bool v) { interactable_ = v; }
    bool IsInteractable() const;
    bool IsActive() const { return isActiveAndEnabled(); }

    void OnPointerDown(PointerEventData& e) override;

private:
    bool interactable_ = true;
};

// A control that raises onClick when it is clicked while active and interactable.
class Button : public Selectable, public IPointerClickHandler {
    ENGINE_COMPONENT(Button)

    Event<> onClick;

    void OnPointerClick(PointerEventData& e) override;
    // Clicks the button from code, under the same conditions as a tap.
    void Press();
};

class ToggleGroup;

// An on/off control, on at creation. A click flips it; onValueChanged is raised with the state
// after every change. In an active toggle group at most one toggle is on; when the group does not
// allow switching off, switching off the toggle that is on leaves it on and still raises
// onValueChanged(true), so a tap on the selected toggle of such a group is reported again.
class Toggle : public Selectable, public IPointerClickHandler {
    ENGINE_COMPONENT(Toggle)

    Event<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool value) { Set(value, true); }
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }

    ToggleGroup* group() const { return group_.Get(); }
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(PointerEventData& e) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class ToggleGroup;
    void Set(bool value, bool notify);
    bool isOn_ = true;
    Ref<ToggleGroup> group_;
};

// Keeps at most one of its toggles on.
class ToggleGroup : public Component {
    ENGINE_COMPONENT(ToggleGroup)

    ToggleGroup() = default;
    // A clone starts with no toggles: its toggles register themselves when they are enabled.
    ToggleGroup(const ToggleGroup& other) : Component(other), allowSwitchOff(other.allowSwitchOff) {}

    bool allowSwitchOff = false;

    void RegisterToggle(Toggle* t);
    void UnregisterToggle(Toggle* t);
    // Switches every other toggle off because `toggle` went on.
    void NotifyToggleOn(Toggle* toggle, bool notify = true);
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    Toggle* GetFirstActiveToggle() const;
    void SetAllTogglesOff(bool notify = true);
    // The registered toggles, in registration order.
    std::vector<Toggle*> toggles() const;

protected:
    void Start() override { EnsureValidState(); }
    void OnEnable() override { EnsureValidState(); }

private:
    void EnsureValidState();
    std::vector<Ref<Toggle>> toggles_;
};

// A value between a minimum and a maximum, set by code or by pressing and dragging along the
// slider. The value is always clamped to the range (and rounded with whole numbers);
// onValueChanged is raised only when the stored value really changes.
class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
    ENGINE_COMPONENT(Slider)

    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Event<float> onValueChanged;
    Ref<RectTransform> fillRect;    // stretched from the start to the value
    Ref<RectTransform> handleRect;  // placed at the value

    float value() const { return value_; }
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float minValue() const { return minValue_; }
    void SetMinValue(float v);
    float maxValue() const { return maxValue_; }
    void SetMaxValue(float v);
    bool wholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool v);
    float normalizedValue() const;
    void SetNormalizedValue(float v);
    Direction direction() const { return direction_; }
    void SetDirection(Direction d);

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override { e.useDragThreshold = false; }

private:
    float ClampValue(float v) const;
    void Set(float v, bool notify);
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& e);
    int axis() const { return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1; }
    bool reversed() const { return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom; }

    float value_ = 0, minValue_ = 0, maxValue_ = 1;
    bool wholeNumbers_ = false;
    Direction direction_ = Direction::LeftToRight;
};

}  // namespace engine
