/*
 * Wires the title's buttons while the title waits for a tap, and turns a tap into a change of
 * state or an overlay page. Enter works out from the database lock, the account row, the repair
 * mark and the transfer's progress what is shown, then attaches the listeners and keeps their ids.
 * Exit takes them off by those ids, and both rely on an id of 0 meaning that nothing is attached.
 */
#include "screens/title/IdleTitleState.h"

#include "data/DatabaseAccess.h"
#include "engine/GameObject.h"
#include "framework/SceneStacker.h"
#include "net/APIManager.h"
#include "screens/title/DamagedDatabase.h"
#include "screens/title/TitleSceneController.h"
#include "screens/title/TransferTitleState.h"
#include "ui/PathHelper.h"
#include "web/WebViewSceneController.h"

namespace game {

namespace {

void SetShown(engine::Component* component, bool shown) {
    if (component && component->gameObject()) component->gameObject()->SetActive(shown);
}

// Adds the handler to the button's clicks; the id, 0 without a button.
int Listen(engine::Button* button, std::function<void()> handler) {
    return button ? button->onClick.Add(std::move(handler)) : 0;
}

// Setting the id back to 0 makes a repeated call do nothing, so Enter and Exit can both use this
// on the same button.
void Unlisten(engine::Button* button, int& id) {
    if (button && id) button->onClick.Remove(id);
    id = 0;
}

}  // namespace

void IdleTitleState::Enter() {
    TitleSceneController& title = *controller;
    if (DatabaseAccess::IsLocked()) SetShown(title.TransferButton(), false);
    // The listeners hold the state itself: it lives as long as the controller whose buttons raise them.
    const bool hasUser = title.Model() && title.Model()->HasUserData();
    // A database set aside at start-up has no account row, and the repair is its way out.
    if (hasUser || DamagedDatabase::RepairRequired()) {
        // A running or uncommitted transfer takes precedence: the repair stays hidden even when an
        // account or the repair mark asks for it.
        if (title.IsTransferProcessing() || TransferTitleState::IsFinishing()) {
            SetShown(title.RepairDataButton(), false);
        } else {
            SetShown(title.RepairDataButton(), true);
            Unlisten(title.RepairDataButton(), repairListener);
            repairListener = Listen(title.RepairDataButton(), [this] { OnRepairData(); });
        }
    } else {
        SetShown(title.RepairDataButton(), false);
    }
    // Follows the account alone: with the repair mark set and no account row, the repair button
    // appears while the code stays hidden.
    SetShown(title.ReferenceCodeText(), hasUser);
    // Removing before adding keeps one listener per button even if Enter runs twice without an
    // Exit between; otherwise one tap would run its handler twice.
    Unlisten(title.Background(), backgroundListener);
    Unlisten(title.ContactUsButton(), contactListener);
    Unlisten(title.TransferButton(), transferListener);
    Unlisten(title.PrivacyPolicyButton(), privacyPolicyListener);
    backgroundListener = Listen(title.Background(), [this] { OnBackground(); });
    contactListener = Listen(title.ContactUsButton(), [this] { OnContactUs(); });
    transferListener = Listen(title.TransferButton(), [this] { OnTransfer(); });
    privacyPolicyListener = Listen(title.PrivacyPolicyButton(), [this] { OnPrivacyPolicy(); });
}

void IdleTitleState::Exit() {
    messageBox = nullptr;
    TitleSceneController& title = *controller;
    Unlisten(title.RepairDataButton(), repairListener);
    Unlisten(title.Background(), backgroundListener);
    Unlisten(title.ContactUsButton(), contactListener);
    Unlisten(title.TransferButton(), transferListener);
    Unlisten(title.PrivacyPolicyButton(), privacyPolicyListener);
}

void IdleTitleState::OnRepairData() { controller->ChangeState(TitleSceneController::States::RepairData); }

void IdleTitleState::OnBackground() { controller->ChangeState(TitleSceneController::States::Immigration); }

void IdleTitleState::OnContactUs() { controller->ChangeState(TitleSceneController::States::ContactUs); }

void IdleTitleState::OnTransfer() {
    APIManager* manager = APIManager::Instance();
    // The check shows its own warning, so a false result just leaves the title in Idle.
    if (manager && manager->CheckReachableAndShowWarningMessage())
        controller->ChangeState(TitleSceneController::States::Transfer);
}

void IdleTitleState::OnPrivacyPolicy() {
    SceneStacker* stacker = SceneStacker::Instance();
    // Uses a web-view controller that the stacker already holds; without one the tap does nothing.
    if (auto* webView = stacker ? stacker->FindSceneController<WebViewSceneController>() : nullptr)
        webView->Show(PathHelper::GetStreamingAssetPath(PrivacyPolicyPage));
}

}  // namespace game
