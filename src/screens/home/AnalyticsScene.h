#pragma once

namespace game {

struct AnalyticsScene {
    static constexpr const char* SceneName = "Analytics";
    // Registers the scene with the scene registry.
    static void Register();
};

}  // namespace game
