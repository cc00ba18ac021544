/*
 * Declares a state whose work is all in Enter; Exit just runs the base version.
 */
#pragma once
#include "screens/header/HeaderState.h"

namespace game {

// The owned-items box.
class PossessionItemListHeaderState : public HeaderState {
public:
    using HeaderState::HeaderState;

    void Enter() override;
    void Exit() override { HeaderState::Exit(); }
};

}  // namespace game
