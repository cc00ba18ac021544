/*
 * Shows the policy box and picks the next state when it closes. The button only stores the
 * acceptance and dismisses the box; the state change sits in the dismiss callback, so both ways of
 * closing share it.
 */
#include "screens/title/UserPolicyTitleState.h"

#include "screens/title/MessageBoxUserPolicy.h"
#include "screens/title/TitleSceneController.h"
#include "ui/MainSceneController.h"
#include "ui/MessageBoxManager.h"

namespace game {

namespace {

// Does nothing when no tracker is installed.
void TrackTutorial(int step) {
    if (const auto& track = MainSceneServices::Installed().TrackTutorial) track(step);
}

}  // namespace

void UserPolicyTitleState::Enter() {
    using States = TitleSceneController::States;
    TrackTutorial(ShownStep);
    engine::Ref<TitleSceneController> title(controller);
    MessageBoxManager* manager = MessageBoxManager::Instance();
    MessageBoxUserPolicy* box = manager ? manager->Create<MessageBoxUserPolicy>() : nullptr;
    if (!box) {
        controller->ChangeState(States::Idle);
        return;
    }
    box->SetIsNeededCheckToggle(true);
    // The callbacks run after Enter has returned, so they hold Refs and test them before use.
    engine::Ref<MessageBoxUserPolicy> self(box);
    box->SetButton(MessageBoxButtonData(OkButton, [title, self] {
        if (title && title->Model()) title->Model()->SetIsAccept(true);
        TrackTutorial(AcceptedStep);
        if (MessageBoxManager* m = MessageBoxManager::Instance(); m && self) m->Dismiss(self.Get());
    }));
    box->DidDismissCallback += [title] {
        if (!title) return;
        // Read from the model at closing time, so an acceptance stored earlier counts even if the
        // box is cancelled.
        const bool accepted = title->Model() && title->Model()->IsAccept();
        title->ChangeState(accepted ? States::Immigration : States::Idle);
    };
    manager->Show(box);
}

}  // namespace game
