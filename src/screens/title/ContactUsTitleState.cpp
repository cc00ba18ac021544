/*
 * Opens the contact box when the title screen enters this state and goes back to Idle once the box
 * is dismissed. Enter reads the user first, because the box shows either the reference code with
 * its title and memo or just a memo for the case without a code. Both callbacks hold references
 * that they test before use, since they run long after Enter has returned.
 */
#include "screens/title/ContactUsTitleState.h"

#include <string>
#include <vector>

#include "data/DatabaseAccess.h"
#include "data/DatabaseException.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "net/Mailer.h"
#include "screens/title/MessageBoxContactUs.h"
#include "screens/title/TitleSceneController.h"
#include "ui/MessageBoxManager.h"

namespace game {

namespace {

void SetShown(engine::Component* component, bool shown) {
    if (component && component->gameObject()) component->gameObject()->SetActive(shown);
}

}  // namespace

void ContactUsTitleState::Enter() {
    // Drops the user of an earlier visit, so a failed read or an empty table leads to the layout
    // without a code rather than to old data.
    userData.reset();
    try {
        std::vector<User> users = DatabaseAccess::SelectFrom<User>().ToList();
        if (!users.empty()) userData = users.front();
    } catch (const DatabaseException& failure) {
        engine::Log::Warning(std::string("The contact box could not read the user table: ") + failure.what());
    }

    using States = TitleSceneController::States;
    engine::Ref<TitleSceneController> title(controller);
    MessageBoxManager* manager = MessageBoxManager::Instance();
    MessageBoxContactUs* box = manager ? manager->Create<MessageBoxContactUs>() : nullptr;
    if (!box) {
        // With no box there is no dismissal to leave this state, so it returns to Idle at once.
        controller->ChangeState(States::Idle);
        return;
    }
    if (userData) {
        SetShown(box->ReferenceCode(), true);
        SetShown(box->ReferenceCodeMemo(), true);
        SetShown(box->ReferenseCodeTitle(), true);
        if (box->ReferenceCode()) box->ReferenceCode()->SetText(userData->reference_code);
        if (box->ReferenseCodeTitle()) box->ReferenseCodeTitle()->SetText(CodeTitle);
        if (box->ReferenceCodeMemo()) box->ReferenceCodeMemo()->SetText(CodeMemo);
    } else {
        SetShown(box->ReferenceCode(), false);
        SetShown(box->ReferenseCodeTitle(), false);
        SetShown(box->ReferenceCodeMemo(), true);
        if (box->ReferenceCodeMemo()) box->ReferenceCodeMemo()->SetText(NoCodeMemo);
    }
    box->DidDismissCallback += [title] {
        if (title) title->ChangeState(States::Idle);
    };
    manager->Show(box);
    engine::Ref<MessageBoxContactUs> shown(box);
    // The box is dismissed before the mailer is called; the mailer is called even if the box or
    // the manager is already gone.
    if (engine::Button* send = box->SendMailButton()) send->onClick += [shown] {
        if (MessageBoxManager* m = MessageBoxManager::Instance(); m && shown) m->Dismiss(shown.Get());
        Mailer::ContactUs("");
    };
}

}  // namespace game
