#pragma once
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Selectable.h"
#include "framework/ComponentBase.h"

namespace game {

class BarrackUpgradeOrder;

// The factory-upgrade button: the factory level, the price of the next level and whether it can be
// bought now (lit and blinking) or not (dark). At the top level it shows the max-level view and no
// price. It stays tappable in every state; the HUD decides what a tap does.
class FactoryUpgradeButtonController : public ComponentBase {
    ENGINE_COMPONENT(FactoryUpgradeButtonController)

    // The material property that lights the button: 1 lit, 0 dark.
    static constexpr const char* ProgressProperty = "_Progress";

    // Set in the template.
    engine::Ref<engine::Image> buttonImage;
    engine::Ref<engine::GameObject> blinkingObject;
    engine::Ref<engine::Text> costText;
    engine::Ref<engine::GameObject> costView;
    engine::Ref<engine::GameObject> maxLevelView;
    engine::Ref<engine::Text> levelTitleText;
    engine::Ref<engine::Text> levelText;
    engine::Color levelTextActiveGradient = engine::Color::white();
    engine::Color levelTextInactiveGradient = engine::Color(0.5f, 0.5f, 0.5f, 1);

    engine::Event<FactoryUpgradeButtonController*> OnClick;

    // Finds the button on the object (a tap raises OnClick); hides the blinking and the max-level view.
    void Initialize();
    // clickable: the barrack can execute the order now.
    void Refresh(const BarrackUpgradeOrder* order, bool clickable);

    engine::Button* Button() const { return button.Get(); }
    // The button image's own material's "_Progress".
    float Progress() const;

private:
    void SetProgress(float value);

    engine::Ref<engine::Button> button;
    bool buttonImageMaterialHasDuplicated = false;
    int lastCost = -1;
    int lastLevel = -1;
};

}  // namespace game
