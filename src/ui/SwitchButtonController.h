#pragma once
#include <memory>
#include <vector>

#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Selectable.h"
#include "engine/Sprite.h"
#include "framework/ComponentBase.h"
#include "ui/UIBuilder.h"

namespace game {

// A two-state button: each click flips it and then raises OnClick. Its looks for the two states are
// settings applied to the parts of the UI builder on its object. Owners call Initialize once.
class SwitchButtonController : public ComponentBase {
    ENGINE_COMPONENT(SwitchButtonController)

    // One change of looks, applied to part targetPartIndex of the builder's current build.
    struct SwitchButtonSetting {
        int targetPartIndex = 0;
        virtual ~SwitchButtonSetting() = default;
        virtual void Apply(UIBuilder* builder) const;
    };
    // Sets the colour of the part's graphic.
    struct ColorSetting : SwitchButtonSetting {
        engine::Color color = engine::Color::white();
        void Apply(UIBuilder* builder) const override;
    };
    // Sets the sprite of the part's image.
    struct SpriteSetting : SwitchButtonSetting {
        std::shared_ptr<engine::Sprite> sprite;
        void Apply(UIBuilder* builder) const override;
    };

    SwitchButtonController() = default;
    // A copy follows no button until it is initialised.
    SwitchButtonController(const SwitchButtonController& other)
        : ComponentBase(other), isOn(other.isOn), button(other.button), builder(other.builder), OnClick(other.OnClick) {}

    bool isOn = false;
    engine::Ref<engine::Button> button;
    engine::Ref<UIBuilder> builder;
    engine::Event<> OnClick;

    // The settings of the two states; none in the base.
    virtual std::vector<const SwitchButtonSetting*> OnSettings() const { return {}; }
    virtual std::vector<const SwitchButtonSetting*> OffSettings() const { return {}; }

    // Follows the button's clicks, takes the builder of its object and switches off.
    void Initialize();
    void SetOn();
    void SetOff();
    bool IsOn() const { return isOn; }

protected:
    void OnDestroy() override;

private:
    void OnButtonClick();
    engine::Ref<engine::Button> subscribedButton_;
    int clickHandler_ = 0;
};

class ColorSwitchButtonController : public SwitchButtonController {
    ENGINE_COMPONENT(ColorSwitchButtonController)

    std::vector<ColorSetting> onSettings;
    std::vector<ColorSetting> offSettings;

    std::vector<const SwitchButtonSetting*> OnSettings() const override;
    std::vector<const SwitchButtonSetting*> OffSettings() const override;
};

class SpriteSwitchButtonController : public SwitchButtonController {
    ENGINE_COMPONENT(SpriteSwitchButtonController)

    std::vector<SpriteSetting> onSettings;
    std::vector<SpriteSetting> offSettings;

    std::vector<const SwitchButtonSetting*> OnSettings() const override;
    std::vector<const SwitchButtonSetting*> OffSettings() const override;
};

}  // namespace game
