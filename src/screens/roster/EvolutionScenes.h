#pragma once

namespace game {

// Builds the evolution box's template (handed to the message-box scene) and the scene
// "EvolutionDirection": the direction animation is 3 s long and sends three events, one for each
// sound of the evolution.
struct EvolutionScenes {
    static constexpr const char* OkLabel = "OK";
    static constexpr const char* EvolutionLabel = "進化する";
    static constexpr const char* DetailLabel = "詳細";
    static constexpr float DirectionLength = 3.0f;

    // Registers the scene and the template; call it before the message-box scene loads.
    static void Register();
};

}  // namespace game
