#pragma once
#include "screens/title/TitleState.h"

namespace game {

// The user policy: reports tutorial step 1 on every entry, then the terms with the agree toggle
// required and the button "OK", which stores the acceptance, reports step 2 and closes the box.
// Closing the box (after "OK" or by its cancel button) enters the game when the policy is accepted,
// otherwise returns to Idle.
class UserPolicyTitleState : public TitleState {
public:
    static constexpr const char* OkButton = "OK";
    static constexpr int ShownStep = 1;
    static constexpr int AcceptedStep = 2;

    using TitleState::TitleState;

    void Enter() override;
};

}  // namespace game
