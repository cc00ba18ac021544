#pragma once
#include "screens/header/HeaderSceneController.h"
#include "screens/header/HeaderState.h"

namespace game {

// The buttons act: the two recovery boxes, the shop (gems and experience) and the owned items.
class IdleHeaderState : public HeaderState {
public:
    explicit IdleHeaderState(HeaderSceneController* controller);

    void OnStaminaButton();
    void OnMoonButton();
    void OnGemButton();
    void OnExpButton();
    void OnPossessionItemListButton();

private:
    // Idle is running and the buttons are not locked.
    bool CanAct() const;
};

}  // namespace game
