#pragma once
#include "engine/Graphic.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Selectable.h"
#include "framework/ComponentBase.h"

namespace game {

// Colours a label after the state of a toggle: onColor while it is on, offColor while it is off.
class ToggleTextColorChange : public ComponentBase {
    ENGINE_COMPONENT(ToggleTextColorChange)

    ToggleTextColorChange() = default;
    // A copy follows no toggle until its first frame.
    ToggleTextColorChange(const ToggleTextColorChange& other)
        : ComponentBase(other), toggle(other.toggle), lbl(other.lbl), onColor(other.onColor), offColor(other.offColor) {}

    engine::Ref<engine::Toggle> toggle;
    engine::Ref<engine::Text> lbl;
    engine::Color onColor = engine::Color::white();
    engine::Color offColor = engine::Color::white();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void Apply(bool on);
    engine::Ref<engine::Toggle> subscribedToggle_;
    int handler_ = 0;
};

}  // namespace game
