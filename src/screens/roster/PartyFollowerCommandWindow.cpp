#include "screens/roster/PartyFollowerCommandWindow.h"

#include <string>

#include "engine/TextFormat.h"

namespace game {

void PartyFollowerCommandWindow::SetData(PartyFollowerView* target) {
    CommandWindow<PartyFollowerView>::SetData(target);
    if (target) UpdateView();
}

void PartyFollowerCommandWindow::UpdateView() {
    PartyFollowerView* target = Target();
    if (!target || !target->Data()) return;
    const PartyFollowerViewData& data = *target->Data();
    if (characterNameText) characterNameText->SetText(data.displayFollower ? data.displayFollower->name : std::string());
    if (levelText) {
        std::string text;
        if (data.userFollower) {
            text = std::to_string(data.userFollower->level);
            if (data.userFollower->plus > 0) text += engine::Format(" + {0}", data.userFollower->plus);
        }
        levelText->SetText(text);
    }
}

}  // namespace game
