#pragma once
// The header bar (scene "Header" on stack 6) as the screens below it reach it: its title by scene
// key, the tap lock of its idle state and the change of state (stamina recovery among them), taken
// at the header's next update. The bar's own looks (stamina, moon stamina, gems, experience), its
// buttons and the dialogs of its states are the header's own work; they fill the states' Enter
// steps through OnStateChanged.
#include <map>
#include <string>

#include "engine/Event.h"
#include "engine/Object.h"
#include "framework/SceneController.h"

namespace engine {
class Text;
}

namespace game {

class HeaderSceneController : public SceneController {
    ENGINE_COMPONENT(HeaderSceneController)

public:
    static constexpr const char* SceneName = "Header";

    enum class States { Idle, RecoverStamina, RecoverMoonStamina };

    // The title label.
    engine::Ref<engine::Text> sceneNameText;

    // The title of each scene key; a key without one leaves the title as it is.
    static std::map<std::string, std::string>& SceneNameTexts();
    void SetSceneNameAtKey(const std::string& key);

    // While true the idle state ignores the header's buttons.
    bool IsTapLock() const { return isTapLock; }
    void SetIsTapLock(bool value) { isTapLock = value; }

    // Asks for a state; the header enters it at its next update.
    void ChangeState(States state);
    States State() const { return state; }
    // Raised when the header has entered a state.
    engine::Event<States> OnStateChanged;

    void SceneUpdate(float deltaTime) override;

private:
    bool isTapLock = false;
    States state = States::Idle;
    States requestedState = States::Idle;
    bool hasRequest = false;
};

}  // namespace game
