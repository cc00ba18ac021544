/*
 * Opens a balloon menu when the button is tapped and passes the chosen entry on as an event. Start
 * hooks the button up once; each tap then builds a new balloon, fills it and shows it last. The
 * callbacks hold a Ref and test it, because the button or the balloon may outlive this component.
 */
#include "screens/roster/PartyMenuButtonController.h"

#include "data/DatabaseException.h"
#include "data/UserTables.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "framework/PopUIManager.h"
#include "screens/roster/MenuBalloonUI.h"
#include "ui/LocalizedText.h"

namespace game {

void PartyMenuButtonController::Start() {
    if (!button || bound) return;
    bound = true;
    engine::Ref<PartyMenuButtonController> self(this);
    button->onClick += [self] {
        if (self) self->OnClick();
    };
}

void PartyMenuButtonController::OnClick() {
    PopUIManager* manager = PopUIManager::Instance();
    auto* balloon = manager ? manager->Create<MenuBalloonUI>() : nullptr;
    if (!balloon) return;
    engine::Ref<PartyMenuButtonController> self(this);
    balloon->AddItem(LocalizedText::GetText("Move"), [self] {
        if (self) self->OnMoveButtonClicked.Invoke();
    });
    balloon->AddItem(LocalizedText::GetText("Copy"), [self] {
        if (self) self->OnCopyButtonClicked.Invoke();
    });
    // A failed read leaves the count at 0, so the menu still opens, but without Delete. With one
    // active party Delete is left out as well.
    std::size_t active = 0;
    try {
        active = UserParty::GetActiveUserPartys().size();
    } catch (const DatabaseException& e) {
        engine::Log::Error(std::string("the parties were not read: ") + e.what());
    }
    if (active > 1)
        balloon->AddItem(LocalizedText::GetText("Delete"), [self] {
            if (self) self->OnDeleteButtonClicked.Invoke();
        });
    engine::Vector3 at = popUIPosition ? popUIPosition->transform()->position() : transform()->position();
    manager->Show(balloon, {at.x, at.y});
}

}  // namespace game
