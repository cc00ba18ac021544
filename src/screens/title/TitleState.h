#pragma once

namespace game {

class TitleSceneController;

// One state of the title screen: what its buttons and a tap anywhere do while it is in force. The
// controller owns its states and makes them with itself, so a state's controller lives as long as the
// state; what a state hands to callbacks that may outlive the controller (box buttons, requests) is a
// handle to the controller, checked before use. The title never calls Update.
class TitleState {
public:
    explicit TitleState(TitleSceneController& controller) : controller(&controller) {}
    virtual ~TitleState() = default;
    TitleState(const TitleState&) = delete;
    TitleState& operator=(const TitleState&) = delete;

    virtual void Enter() {}
    virtual void Exit() {}
    virtual void Update() {}

protected:
    TitleSceneController* controller;
};

}  // namespace game
