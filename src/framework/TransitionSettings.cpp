/*
 * Turns the overlay's JSON into rules, names and an animator, and accepts them only if that
 * animator can carry a whole transition with those names. Members are filled as parsing proceeds,
 * so after a false return they may hold a partial mix.
 */
#include "framework/TransitionSettings.h"

namespace game {

bool TransitionSettings::FromJson(const nlohmann::json& json, std::string& error) {
    if (!json.is_object()) {
        error = "the transition settings are not an object";
        return false;
    }
    try {
        rules.clear();
        for (const auto& r : json.value("rules", nlohmann::json::array())) {
            TransitionSceneController::TransitionRule rule;
            rule.lastSceneName = r.value("lastSceneName", std::string());
            rule.nextSceneName = r.at("nextSceneName").get<std::string>();
            // Checked as an int before the cast, so a 2 is refused here by its number instead of
            // becoming an enum value without a name. A rule that lacks the key gets 1.
            const int type = r.value("transitionType", 1);
            if (type != 0 && type != 1) {
                error = "unknown transition type " + std::to_string(type);
                return false;
            }
            rule.transitionType = static_cast<TransitionSceneController::TransitionType>(type);
            rules.push_back(std::move(rule));
        }
        startInTransitionTriggerName = json.at("startInTransitionTriggerName").get<std::string>();
        outTransitionStateName = json.at("outTransitionStateName").get<std::string>();
        inTransitionStateName = json.at("inTransitionStateName").get<std::string>();
        animatorController = std::make_shared<engine::AnimatorController>(
            engine::AnimatorController::FromJson(json.at("animator")));
    } catch (const nlohmann::json::exception& e) {
        error = e.what();
        return false;
    }
    // An empty reason means success, so this assignment also clears text left in the caller's
    // string.
    error = TransitionSceneController::AnimationProblem(animatorController.get(), outTransitionStateName,
                                                        inTransitionStateName, startInTransitionTriggerName);
    return error.empty();
}

}  // namespace game
