/*
 * Fills in the badge's localized text and switches the badge, skipping parts left unassigned.
 */
#include "screens/home/HomeDrawerTab.h"

#include "ui/LocalizedText.h"

namespace game {

void HomeDrawerTab::Initialize() {
    if (badgeLbl) badgeLbl->SetText(LocalizedText::GetText(BadgeTextKey));
}

void HomeDrawerTab::ChangeDispBadge(bool show) {
    if (badge) badge->SetActive(show);
}

}  // namespace game
