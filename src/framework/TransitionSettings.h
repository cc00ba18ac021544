#pragma once
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Animator.h"
#include "engine/Resources.h"
#include "framework/TransitionSceneController.h"

namespace game {

// The content of the screen-change overlay's scene: its rules, the animator that plays its states and
// the names of the trigger and the two states. A data asset, read from JSON:
//   {"rules": [{"lastSceneName": "", "nextSceneName": "Logo", "transitionType": 0}],
//    "startInTransitionTriggerName": "StartIn",
//    "outTransitionStateName": "Out", "inTransitionStateName": "In",
//    "animator": { ...animator controller data, see engine::AnimatorController... }}
// "transitionType" is 0 (None) or 1 (Standard); "lastSceneName" may be left out (no scene). Settings
// whose animator cannot carry a whole transition with the names given are refused
// (TransitionSceneController::AnimationProblem).
class TransitionSettings : public engine::DataAsset {
public:
    static constexpr const char* ResourcePath = "resources:///Transition/TransitionSettings";

    std::vector<TransitionSceneController::TransitionRule> rules;
    std::string startInTransitionTriggerName;
    std::string outTransitionStateName;
    std::string inTransitionStateName;
    std::shared_ptr<const engine::AnimatorController> animatorController;

    bool FromJson(const nlohmann::json& json, std::string& error) override;
};

}  // namespace game
