#pragma once
#include "screens/header/HeaderSceneController.h"

namespace game {

// A mode of the header. The header runs Exit of the state it leaves and Enter of the state it
// enters, and Update of the running state each frame.
class HeaderState {
public:
    explicit HeaderState(HeaderSceneController* controller) : controller(controller) {}
    virtual ~HeaderState() = default;
    HeaderState(const HeaderState&) = delete;
    HeaderState& operator=(const HeaderState&) = delete;

    virtual void Enter() {}
    virtual void Exit() {}
    virtual void Update() {}

protected:
    HeaderSceneController* controller;
};

}  // namespace game
