#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Resources.h"

namespace game {

// One numbered stack of the settings: the scenes that belong to it and whether it is nestable (every
// scene stays active and updated; a new top is laid over the others) or plain (only the top is).
struct SceneStackSetting {
    int stackNumber = 0;
    std::vector<std::string> sceneNames;
    bool sceneNestable = false;

    int StackNumber() const { return stackNumber; }
    const std::vector<std::string>& SceneNames() const { return sceneNames; }
    bool SceneNestable() const { return sceneNestable; }
    // Exact, case-sensitive match.
    bool Contains(std::string_view sceneName) const;
};

// Which scene belongs to which stack and which scenes are pushed at start, read from the resource
// "resources:///Scene/StackSettings":
//   {"require_scene_names": ["MessageBox", ...],
//    "stack_settings": [{"stack_number": 2, "scene_names": ["Logo", ...], "scene_nestable": false}, ...]}
class SceneStackSettings : public engine::DataAsset {
public:
    static constexpr const char* ResourcePath = "resources:///Scene/StackSettings";

    std::vector<std::string> requireSceneNames;
    std::vector<SceneStackSetting> stackSettings;

    const std::vector<std::string>& RequireSceneNames() const { return requireSceneNames; }

    // The first setting, in list order, that lists the scene; null when none does.
    const SceneStackSetting* GetStackSettingsBySceneName(std::string_view sceneName) const;
    // The first setting of that number; null when none.
    const SceneStackSetting* GetStackSettingsByStackNumber(int stackNumber) const;
    std::optional<int> GetStackNumberBySceneName(std::string_view sceneName) const;

    bool FromJson(const nlohmann::json& json, std::string& error) override;
};

}  // namespace game
