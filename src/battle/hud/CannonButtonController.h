#pragma once
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Object.h"
#include "engine/Selectable.h"
#include "framework/ComponentBase.h"

namespace game {

class Cannon;

// The cannon button: its charge fills "_Progress"; ready (not firing and fully charged) shows the
// ready label and the blinking, otherwise the waiting label.
class CannonButtonController : public ComponentBase {
    ENGINE_COMPONENT(CannonButtonController)

    static constexpr const char* ProgressProperty = "_Progress";

    // Set in the template.
    engine::Ref<engine::Image> buttonImage;
    engine::Ref<engine::GameObject> blinkingObject;
    engine::Ref<engine::GameObject> waitingLabelObject;
    engine::Ref<engine::GameObject> readyLabelObject;

    engine::Event<CannonButtonController*> OnClick;

    void Initialize();
    void Refresh(const Cannon* cannon);

    // Not firing and the charge ratio at least 1.
    static bool IsReady(const Cannon* cannon);
    engine::Button* Button() const { return button.Get(); }
    float Progress() const;

private:
    void SetProgress(float value);

    engine::Ref<engine::Button> button;
    bool buttonImageMaterialHasDuplicated = false;
};

}  // namespace game
