/*
 * Turns clicks on the five header buttons into a state change or a trip to the shop. The
 * constructor hooks every handler to its button once, and each handler asks CanAct first, so the
 * hooks can stay in place while another state runs and a click then does nothing.
 */
#include "screens/header/IdleHeaderState.h"

namespace game {

namespace {

using States = HeaderSceneController::States;

}  // namespace

IdleHeaderState::IdleHeaderState(HeaderSceneController* controller) : HeaderState(controller) {
    struct Wire {
        engine::Button* button;
        void (IdleHeaderState::*handler)();
    };
    const Wire wires[] = {
        {controller->AddStaminaButton(), &IdleHeaderState::OnStaminaButton},
        {controller->AddMoonButton(), &IdleHeaderState::OnMoonButton},
        {controller->AddGemButton(), &IdleHeaderState::OnGemButton},
        {controller->AddExpButton(), &IdleHeaderState::OnExpButton},
        {controller->PossessionItemListButton(), &IdleHeaderState::OnPossessionItemListButton},
    };
    for (const Wire& wire : wires) {
        // A button the controller does not have is skipped; the others are still wired.
        if (!wire.button) continue;
        auto handler = wire.handler;
        // The lambda keeps a bare this, so the state must live as long as these buttons can be
        // clicked.
        wire.button->onClick += [this, handler] { (this->*handler)(); };
    }
}

bool IdleHeaderState::CanAct() const {
    return controller->CurretnState() == States::Idle && !controller->IsTapLock();
}

void IdleHeaderState::OnStaminaButton() {
    if (CanAct()) controller->ChangeState(States::RecoverStamina);
}

void IdleHeaderState::OnMoonButton() {
    if (CanAct()) controller->ChangeState(States::RecoverMoon);
}

void IdleHeaderState::OnGemButton() {
    if (CanAct()) controller->GoToShop();
}

void IdleHeaderState::OnExpButton() {
    if (CanAct()) controller->GoToShop();
}

void IdleHeaderState::OnPossessionItemListButton() {
    if (CanAct()) controller->ChangeState(States::PossessionItemList);
}

}  // namespace game
