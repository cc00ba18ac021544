/*
 * Extends the shared command window for follower cells and for facility cells with a detail box.
 * Each Initialize wraps the existing ButtonClicked handler, so the earlier behaviour runs first
 * and the box opens after it. Events from the box then come back to refresh the window and tell
 * its listeners. The callbacks hold refs and test them, because the window or the cell may be gone
 * by the time the box reports.
 */
#include "screens/roster/FollowerCommandWindow.h"

#include <memory>

#include "assets/ThumbnailLoader.h"
#include "data/DatabaseException.h"
#include "data/MasterCharacters.h"
#include "data/UserTables.h"
#include "engine/Log.h"
#include "screens/roster/MessageBoxCharacterDetail.h"
#include "screens/roster/MessageBoxCharacterDetailHelper.h"
#include "ui/LocalizedText.h"
#include "ui/MessageBoxManager.h"

namespace game {

void FollowerCommandWindow::Initialize() {
    CommandWindow::Initialize();
    engine::Ref<FollowerCommandWindow> self(this);
    if (!formBound) {
        // The earlier handler is called without a check, so ButtonClicked must hold a callable
        // before this point; that is why the base Initialize runs first.
        auto previous = ButtonClicked;
        ButtonClicked = [previous, self](RowFollowerCellView* target) {
            previous(target);
            if (self) self->StartCoroutine(self->ShowCharacterDetailMessageBox());
        };
    }
    if (commandButtonLabel) commandButtonLabel->SetText(LocalizedText::GetText(InfoPowerUpTextKey));
    if (extensionCommandButtonLabel) extensionCommandButtonLabel->SetText(LocalizedText::GetText(UseTextKey));
    if (evolutionStepChangeButton && !formBound)
        evolutionStepChangeButton->onClick += [self] {
            if (self) self->EvolutionStepChange();
        };
    // Set after both bindings, since each of them tests it. Setting it in the first block would
    // leave the form button without its handler.
    formBound = true;
}

void FollowerCommandWindow::SetData(RowFollowerCellView* target) {
    CommandWindow::SetData(target);
    if (gameObject()->activeSelf()) UpdateView();
}

void FollowerCommandWindow::UpdateView() {
    RowFollowerCellView* target = Target();
    if (!target || !target->Data) {
        gameObject()->SetActive(false);
        return;
    }
    target->UpdateFromDatabase();
    // Tested again because the database update just above may have left the cell without data.
    if (!target->Data) return;
    // The window's view gets an entry of its own, not the cell's. It is built from the owned
    // follower alone, so the ready flag has to be copied across separately.
    auto shown = std::make_shared<ScrollerFollowerData>(target->Data->UserFollower());
    shown->CheckReadyIconVisible = target->Data->CheckReadyIconVisible;
    if (followerView) followerView->SetData(shown, target->SortType, nullptr);
    if (evolutionStepChangeButton) evolutionStepChangeButton->gameObject()->SetActive(shown->UserFollower().IsEvoleved());
    // ReadyIconVisible reflects the entry given to the view above, so this must stay after
    // SetData.
    if (extensionCommandButton)
        extensionCommandButton->SetInteractable(!(followerView && followerView->ReadyIconVisible()));
}

void FollowerCommandWindow::EvolutionStepChange() {
    RowFollowerCellView* target = Target();
    if (!target || !target->Data) return;
    try {
        UserFollower::ChangeDisplayFollowerId(target->Data->UserFollower());
    } catch (const DatabaseException& e) {
        engine::Log::Error(std::string("the displayed form was not changed: ") + e.what());
    }
    // Runs after a failed change as well: the view is read from the database again and shows the
    // form that is really stored.
    UpdateView();
}

engine::Task<> FollowerCommandWindow::ShowCharacterDetailMessageBox() {
    RowFollowerCellView* target = Target();
    if (!target || !target->Data) co_return;
    // Refs are taken before the co_await, because the cell or the window can be destroyed while
    // the box is being filled. The raw target pointer is not used after that point.
    engine::Ref<RowFollowerCellView> targetRef(target);
    engine::Ref<FollowerCommandWindow> self(this);
    const int ownedFollowerId = target->Data->UserFollower().follower_id;
    auto helper = MessageBoxCharacterDetailHelper::Create();
    helper->Initialize();
    engine::Task<> fill = helper->SetFollowerData(Follower::GetFromID(ownedFollowerId), true);
    co_await fill;
    MessageBoxManager* manager = MessageBoxManager::Instance();
    MessageBoxCharacterDetail* box = helper->MessageBox();
    if (!manager || !box) co_return;
    manager->Show(box);
    helper->OnPowerUp += [targetRef] {
        if (targetRef && targetRef->Data) targetRef->Data->DataUpdated.Invoke(targetRef.Get());
    };
    box->DidDismissCallback += [self] {
        if (self) self->UpdateView();
    };
    helper->OnEvolved += [self] {
        if (!self) return;
        // The window is refreshed before onEvolved fires, so listeners find it already up to date.
        self->UpdateView();
        self->onEvolved.Invoke();
    };
    helper->OnSelectFollowerOnTribe += [self, targetRef](std::shared_ptr<const Follower> chosen) {
        if (!self || !targetRef || !targetRef->Data || !chosen) return;
        // Choosing the form already on display changes nothing; a step here would move away from
        // it.
        if (targetRef->Data->UserFollower().display_follower_id != chosen->id) self->EvolutionStepChange();
    };
}

void FacilityCommandWindow::Initialize() {
    CommandWindow::Initialize();
    engine::Ref<FacilityCommandWindow> self(this);
    if (!boxBound) {
        boxBound = true;
        auto previous = ButtonClicked;
        ButtonClicked = [previous, self](RowFacilityCellView* target) {
            previous(target);
            if (self) self->ShowPowerUpMessageBox();
        };
    }
}

void FacilityCommandWindow::SetData(RowFacilityCellView* target) {
    CommandWindow::SetData(target);
    // The base call may leave the window hidden or without a target, so both are checked before
    // the view is filled.
    if (gameObject()->activeSelf() && facilityView && Target()) facilityView->SetData(Target()->Data);
}

void FacilityCommandWindow::ShowPowerUpMessageBox() {
    if (!facilityView || !facilityView->Data) return;
    // A copy, so the facility stays valid here whatever happens to the view's entry.
    const Facility facility = facilityView->Data->Facility;
    auto helper = MessageBoxCharacterDetailHelper::Create();
    helper->Initialize();
    MessageBoxCharacterDetail* box = helper->MessageBox();
    MessageBoxManager* manager = MessageBoxManager::Instance();
    if (!box || !manager) return;
    helper->SetFacilityData(facility);
    if (box->iconImage) box->iconImage->sprite = ThumbnailLoader::GetFacilityThumbnail(facility.id);
    manager->Show(box);
    engine::Ref<FacilityCommandWindow> self(this);
    engine::Ref<RowFacilityCellView> targetRef(Target());
    helper->OnPowerUp += [self, targetRef] {
        if (!self) return;
        if (self->facilityView) self->facilityView->UpdateViewData();
        // The cell may have been destroyed while the box was open, so listeners must be ready for
        // a null pointer.
        self->onDataChenged.Invoke(targetRef.Get());
    };
}

}  // namespace game
