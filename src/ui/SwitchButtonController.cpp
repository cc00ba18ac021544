/*
 * Flips a button between two states and repaints parts of a built UI to match. Initialize ties the
 * click to OnButtonClick, which calls SetOn or SetOff; these ask the virtual OnSettings or
 * OffSettings for a list and apply each entry through the builder. The subclasses differ only in
 * the kind of setting they store.
 */
#include "ui/SwitchButtonController.h"

#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "ui/NonPublicFields.h"

namespace game {

namespace {

// The member pointer has the base class's type even when named for a subclass, so the component
// type is spelled out for each of the three entries.
[[maybe_unused]] const bool registered = [] {
    NonPublicFields::Register<SwitchButtonController, engine::Button>("button", &SwitchButtonController::button);
    NonPublicFields::Register<ColorSwitchButtonController, engine::Button>("button", &SwitchButtonController::button);
    NonPublicFields::Register<SpriteSwitchButtonController, engine::Button>("button", &SwitchButtonController::button);
    return true;
}();

engine::GameObject* PartOf(UIBuilder* builder, int index) {
    UIBlueprint* built = builder ? builder->Built() : nullptr;
    return built ? built->GetPartAtIndex(index) : nullptr;
}

// The pointers lead into the given vector, so they hold only until it is resized or destroyed;
// SetOn and SetOff use them at once. Pointers to the base also keep each setting's own Apply,
// which copying into base objects would cut off.
template <class Setting>
std::vector<const SwitchButtonController::SwitchButtonSetting*> Pointers(const std::vector<Setting>& settings) {
    std::vector<const SwitchButtonController::SwitchButtonSetting*> out;
    out.reserve(settings.size());
    for (const Setting& s : settings) out.push_back(&s);
    return out;
}

}  // namespace

void SwitchButtonController::SwitchButtonSetting::Apply(UIBuilder*) const {}

void SwitchButtonController::ColorSetting::Apply(UIBuilder* builder) const {
    // Without a builder, a current build, that part or a graphic on it, nothing changes.
    if (engine::GameObject* part = PartOf(builder, targetPartIndex))
        if (auto* graphic = part->GetComponent<engine::Graphic>()) graphic->color = color;
}

void SwitchButtonController::SpriteSetting::Apply(UIBuilder* builder) const {
    if (engine::GameObject* part = PartOf(builder, targetPartIndex))
        if (auto* image = part->GetComponent<engine::Image>()) image->sprite = sprite;
}

void SwitchButtonController::Initialize() {
    // Comparing with the button already followed keeps a repeated call from subscribing twice; a
    // different button moves the subscription over.
    if (subscribedButton_ != button) {
        if (subscribedButton_) subscribedButton_->onClick.Remove(clickHandler_);
        subscribedButton_ = button;
        if (button) {
            engine::Ref<SwitchButtonController> self(this);
            clickHandler_ = button->onClick.Add([self] {
                if (self) self->OnButtonClick();
            });
        }
    }
    builder = GetComponent<UIBuilder>();
    // Needs the builder fetched above, and resets isOn even on a copy of a switched-on controller.
    SetOff();
}

void SwitchButtonController::OnDestroy() {
    // Uses the button actually subscribed to, since the public field may have been reassigned
    // since Initialize.
    if (subscribedButton_) subscribedButton_->onClick.Remove(clickHandler_);
    subscribedButton_ = nullptr;
}

void SwitchButtonController::OnButtonClick() {
    if (isOn)
        SetOff();
    else
        SetOn();
    // Raised after the flip, so listeners read the new state from isOn.
    OnClick.Invoke();
}

void SwitchButtonController::SetOn() {
    // Applied in list order: of two settings for the same part and property, the later one wins.
    for (const SwitchButtonSetting* setting : OnSettings()) setting->Apply(builder.Get());
    isOn = true;
}

void SwitchButtonController::SetOff() {
    for (const SwitchButtonSetting* setting : OffSettings()) setting->Apply(builder.Get());
    isOn = false;
}

std::vector<const SwitchButtonController::SwitchButtonSetting*> ColorSwitchButtonController::OnSettings() const {
    return Pointers(onSettings);
}
std::vector<const SwitchButtonController::SwitchButtonSetting*> ColorSwitchButtonController::OffSettings() const {
    return Pointers(offSettings);
}
std::vector<const SwitchButtonController::SwitchButtonSetting*> SpriteSwitchButtonController::OnSettings() const {
    return Pointers(onSettings);
}
std::vector<const SwitchButtonController::SwitchButtonSetting*> SpriteSwitchButtonController::OffSettings() const {
    return Pointers(offSettings);
}

}  // namespace game
