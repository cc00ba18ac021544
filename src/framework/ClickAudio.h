#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/EventSystem.h"

namespace game {

// Plays a sound request when its UI element is clicked.
class ClickAudio : public engine::Component, public engine::IPointerClickHandler {
    ENGINE_COMPONENT(ClickAudio)

    const std::string& AudioRequestName() const { return audioRequestName; }
    void SetAudioRequestName(std::string name) { audioRequestName = std::move(name); }

    void OnPointerClick(engine::PointerEventData& e) override;

    // From the template.
    std::string audioRequestName;
};

}  // namespace game
