#pragma once
#include "engine/Object.h"
#include "screens/title/TitleState.h"
#include "ui/MessageBoxOneButton.h"

namespace game {

// The title waiting for the player. On entry: the transfer button hidden while the database is locked;
// the repair button shown (and wired) only with an account and no transfer in progress; the reference
// code shown exactly with an account; the background, contact, transfer and privacy-policy buttons
// wired. A tap on the background enters the game (Immigration), the contact button opens the contact
// box (ContactUs), the transfer button the transfer (Transfer) when the network is reachable (else
// the not-connected box), the repair button the repair (RepairData), the privacy policy the local
// page "Policy/policy.html" in the web-view overlay. Leaving removes all five listeners.
class IdleTitleState : public TitleState {
public:
    static constexpr const char* PrivacyPolicyPage = "Policy/policy.html";

    using TitleState::TitleState;

    void Enter() override;
    void Exit() override;

private:
    void OnRepairData();
    void OnBackground();
    void OnContactUs();
    void OnTransfer();
    void OnPrivacyPolicy();

    engine::Ref<MessageBoxOneButton> messageBox;
    int repairListener = 0;
    int backgroundListener = 0;
    int contactListener = 0;
    int transferListener = 0;
    int privacyPolicyListener = 0;
};

}  // namespace game
