/*
 * Parses the stack settings from JSON and answers lookups by scene name or stack number. FromJson
 * validates everything into local lists and replaces the members only at its end, so a rejected
 * document leaves the earlier settings intact. The lookups are linear scans over those members, in
 * the order of the document.
 */
#include "framework/SceneStackSettings.h"

#include <algorithm>

namespace game {

bool SceneStackSetting::Contains(std::string_view sceneName) const {
    return std::find(sceneNames.begin(), sceneNames.end(), sceneName) != sceneNames.end();
}

// The pointer refers to an element of stackSettings, so it dangles once that vector is changed or
// a later FromJson succeeds.
const SceneStackSetting* SceneStackSettings::GetStackSettingsBySceneName(std::string_view sceneName) const {
    for (const auto& s : stackSettings)
        if (s.Contains(sceneName)) return &s;
    return nullptr;
}

const SceneStackSetting* SceneStackSettings::GetStackSettingsByStackNumber(int stackNumber) const {
    for (const auto& s : stackSettings)
        if (s.stackNumber == stackNumber) return &s;
    return nullptr;
}

// An empty optional marks an unlisted scene because 0 and negative numbers pass FromJson as stack
// numbers.
std::optional<int> SceneStackSettings::GetStackNumberBySceneName(std::string_view sceneName) const {
    if (const SceneStackSetting* s = GetStackSettingsBySceneName(sceneName)) return s->stackNumber;
    return std::nullopt;
}

namespace {
bool ReadNames(const nlohmann::json& json, const char* key, std::vector<std::string>& out, std::string& error) {
    out.clear();
    auto it = json.find(key);
    // A missing key counts as an empty list, whereas an explicit null is present but no array and
    // is rejected below.
    if (it == json.end()) return true;
    if (!it->is_array()) {
        error = std::string("\"") + key + "\" is not a list";
        return false;
    }
    for (const auto& name : *it) {
        if (!name.is_string()) {
            error = std::string("\"") + key + "\" holds something that is not a scene name";
            return false;
        }
        out.push_back(name.get<std::string>());
    }
    return true;
}
}  // namespace

bool SceneStackSettings::FromJson(const nlohmann::json& json, std::string& error) {
    if (!json.is_object()) {
        error = "the stack settings are not an object";
        return false;
    }
    std::vector<std::string> required;
    if (!ReadNames(json, "require_scene_names", required, error)) return false;
    std::vector<SceneStackSetting> stacks;
    if (auto it = json.find("stack_settings"); it != json.end()) {
        if (!it->is_array()) {
            error = "\"stack_settings\" is not a list";
            return false;
        }
        for (const auto& entry : *it) {
            // The order of these tests matters: the const operator[] requires an existing key, so
            // contains must come first. A value such as 2.0 is a float and is refused.
            if (!entry.is_object() || !entry.contains("stack_number") || !entry["stack_number"].is_number_integer()) {
                error = "a stack setting without an integer \"stack_number\"";
                return false;
            }
            SceneStackSetting s;
            s.stackNumber = entry["stack_number"].get<int>();
            if (!ReadNames(entry, "scene_names", s.sceneNames, error)) return false;
            if (auto n = entry.find("scene_nestable"); n != entry.end()) {
                if (!n->is_boolean()) {
                    error = "\"scene_nestable\" is not true or false";
                    return false;
                }
                s.sceneNestable = n->get<bool>();
            }
            // Repeated numbers or scene names are not rejected; if stacks 2 and 5 both list
            // "Logo", in that order, the lookup by name yields 2.
            stacks.push_back(std::move(s));
        }
    }
    requireSceneNames = std::move(required);
    stackSettings = std::move(stacks);
    return true;
}

}  // namespace game
