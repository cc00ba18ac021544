#pragma once
#include <functional>

#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/LegacyAnimation.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Selectable.h"
#include "engine/Transform.h"
#include "framework/ComponentBase.h"

namespace game {

// A small floating window of commands over a tapped view (a follower cell, a facility cell or a party
// slot). It stands on its target's origin and hides itself, forgetting the target, as soon as the
// target moves by 0.01 or more, is deactivated or is destroyed; so any scrolling under it closes it.
// A tap on the window outside its buttons closes it too. The scale animation plays when the window
// comes to a new place, not when it is set again on the target it stands on.
template <class T>
class CommandWindow : public ComponentBase, public engine::IPointerClickHandler {
public:
    static constexpr float TargetMovedDistance = 0.01f;

    // Raised with the target by the main and the extension button.
    std::function<void(T*)> ButtonClicked = [](T*) {};
    std::function<void(T*)> ExtensionButtonClicked = [](T*) {};

    // Set in the layout.
    engine::Ref<engine::Button> commandButton;
    engine::Ref<engine::Text> commandButtonLabel;
    engine::Ref<engine::Button> extensionCommandButton;
    engine::Ref<engine::Text> extensionCommandButtonLabel;
    engine::Ref<engine::GameObject> extensionButtonObject;
    engine::Ref<engine::Animation> scaleAnimation;

    T* Target() const { return target.Get(); }

    bool IsExtensionButtonActive() const { return extensionButtonObject && extensionButtonObject->activeSelf(); }
    void SetIsExtensionButtonActive(bool value) {
        if (extensionButtonObject && extensionButtonObject->activeSelf() != value) extensionButtonObject->SetActive(value);
    }
    bool IsTargetActive() const { return target && target->gameObject()->activeInHierarchy(); }
    float DistanceToTarget() const {
        if (!IsTargetActive()) return 0;
        return engine::Vector3::Distance(target->transform()->position(), transform()->position());
    }

    virtual void Initialize() {
        engine::Ref<CommandWindow> self(this);
        if (commandButton && !mainBound) {
            mainBound = true;
            commandButton->onClick += [self] {
                if (self) self->ButtonClicked(self->Target());
            };
        }
        if (extensionCommandButton && !extensionBound) {
            extensionBound = true;
            extensionCommandButton->onClick += [self] {
                if (self) self->ExtensionButtonClicked(self->Target());
            };
        }
    }

    virtual void SetData(T* value) {
        const engine::Vector3 before = transform()->position();
        target = engine::Ref<T>(value);
        const bool shown = value != nullptr;
        if (gameObject()->activeSelf() != shown) gameObject()->SetActive(shown);
        transform()->SetPosition(value ? value->transform()->position() : engine::Vector3{});
        const float moved = engine::Vector3::Distance(before, transform()->position());
        if (shown && DistanceToTarget() < moved && scaleAnimation) scaleAnimation->Play();
    }

    // A tap on the window's own surface.
    virtual void OnClick(engine::PointerEventData&) { SetData(nullptr); }
    void OnPointerClick(engine::PointerEventData& e) override { OnClick(e); }

protected:
    // The per-frame check while the window is shown.
    void Update() override {
        if (!IsTargetActive() || DistanceToTarget() >= TargetMovedDistance) {
            target = engine::Ref<T>();
            gameObject()->SetActive(false);
        }
    }

private:
    engine::Ref<T> target;
    bool mainBound = false;
    bool extensionBound = false;
};

}  // namespace game
