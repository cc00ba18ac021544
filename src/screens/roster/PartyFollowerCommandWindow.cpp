/*
 * Keeps a preview slot, texts and buttons in step with the party slot the window was opened on.
 * UpdateView is the common path: it copies the target's data, refreshes the owned follower in the
 * copy, draws it here and hands it back to the target. The form button changes the target first
 * and then forces that path. The command button starts a coroutine that opens the detail box,
 * whose callbacks run the same path and then tell outside listeners.
 */
#include "screens/roster/PartyFollowerCommandWindow.h"

#include <memory>
#include <string>

#include "engine/TextFormat.h"
#include "screens/roster/FollowerCommandWindow.h"
#include "screens/roster/MessageBoxCharacterDetail.h"
#include "screens/roster/MessageBoxCharacterDetailHelper.h"
#include "ui/LocalizedText.h"
#include "ui/MessageBoxManager.h"

namespace game {

void PartyFollowerCommandWindow::Initialize() {
    CommandWindow<PartyFollowerView>::Initialize();
    engine::Ref<PartyFollowerCommandWindow> self(this);
    // Handlers are attached once; a second evolution handler would advance two forms per click.
    if (!bound) {
        bound = true;
        // The handler already installed is kept and runs first, so the detail box is added to its
        // work instead of replacing it.
        auto previous = ButtonClicked;
        ButtonClicked = [previous, self](PartyFollowerView* target) {
            previous(target);
            if (self) self->StartCoroutine(self->ShowCharacterDetailHelperMessageBox());
        };
        if (evolutionStepChangeButton)
            evolutionStepChangeButton->onClick += [self] {
                if (self) self->EvolutionStepChange();
            };
    }
    if (commandButtonLabel) commandButtonLabel->SetText(LocalizedText::GetText(FollowerCommandWindow::InfoPowerUpTextKey));
    if (partyFollowerView) partyFollowerView->Initialize(0);
    SetData(nullptr);
}

void PartyFollowerCommandWindow::SetData(PartyFollowerView* target) {
    CommandWindow<PartyFollowerView>::SetData(target);
    // While the window is inactive only the target changes; nothing is drawn.
    if (gameObject()->activeSelf()) UpdateView(false);
}

void PartyFollowerCommandWindow::UpdateView(bool forceUpdate) {
    PartyFollowerView* target = Target();
    if (!target || !target->Data()) return;
    // A copy is refreshed, not the slot's own data: SetData compares the new value with what the
    // slot holds, and an edit in place would leave no difference to redraw.
    PartyFollowerViewData data = *target->Data();
    data.UpdateUserFollower();
    if (partyFollowerView) partyFollowerView->SetData(data, forceUpdate);
    if (characterNameText) characterNameText->SetText(data.displayFollower ? data.displayFollower->name : std::string());
    if (levelText) {
        std::string text;
        if (data.userFollower) {
            // Level 50 with plus 3 reads "50 + 3", with plus 0 just "50"; without an owned
            // follower the text is empty.
            const std::string plus = data.userFollower->plus > 0 ? engine::Format(" + {0}", data.userFollower->plus) : "";
            text = engine::Format("{0}{1}", data.userFollower->level, plus);
        }
        levelText->SetText(text);
    }
    if (evolutionStepChangeButton) {
        const bool evolved = data.userFollower && data.userFollower->GetStep() > 1;
        if (evolutionStepChangeButton->gameObject()->activeSelf() != evolved)
            evolutionStepChangeButton->gameObject()->SetActive(evolved);
    }
    target->SetData(data, forceUpdate);
}

void PartyFollowerCommandWindow::EvolutionStepChange() {
    PartyFollowerView* target = Target();
    if (!target) return;
    target->ChangeDisplayFollowerId();
    // Forced, because the slot's data already holds the new form and an unforced SetData could
    // take it for unchanged and keep the old thumbnail.
    UpdateView(true);
}

engine::Task<> PartyFollowerCommandWindow::ShowCharacterDetailHelperMessageBox() {
    PartyFollowerView* target = Target();
    if (!target || !target->Data()) co_return;
    // Both references are held across the wait and in the callbacks, which test them before use
    // because the box can outlive the slot or window.
    engine::Ref<PartyFollowerView> targetRef(target);
    engine::Ref<PartyFollowerCommandWindow> self(this);
    std::shared_ptr<const Follower> shown = target->Data()->userPartyFollower.GetDisplayFollower();
    auto helper = MessageBoxCharacterDetailHelper::Create();
    helper->Initialize();
    engine::Task<> fill = helper->SetFollowerData(shown, true);
    co_await fill;
    MessageBoxManager* manager = MessageBoxManager::Instance();
    MessageBoxCharacterDetail* box = helper->MessageBox();
    if (!manager || !box) co_return;
    manager->Show(box);
    helper->OnPowerUp += [self] {
        if (self) self->UpdateView(false);
    };
    box->DidDismissCallback += [self, targetRef] {
        if (!self) return;
        self->UpdateView(false);
        if (targetRef && self->partyFollowerView) targetRef->SetData(self->partyFollowerView->Data(), false);
    };
    helper->OnEvolved += [self] {
        if (!self) return;
        self->UpdateView(false);
        self->onEvolved.Invoke();
    };
    // The id is read when the event fires, and nothing is raised if the slot is gone or holds no
    // owned follower.
    helper->OnPowerUp += [self, targetRef] {
        if (self && targetRef && targetRef->Data() && targetRef->Data()->userFollower)
            self->onPowerUp.Invoke(targetRef->Data()->userFollower->record_id);
    };
}

}  // namespace game
