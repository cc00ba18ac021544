/*
 * Fills one recycled page from its group, so each call sets again whatever an earlier group may
 * have changed: visibility, title, tint and stage lines. Without a group the whole page is
 * switched off.
 */
#include "screens/roster/TreasureGroupCellView.h"

#include "engine/GameObject.h"
#include "engine/TextFormat.h"
#include "screens/roster/TreasureTabsArea.h"

namespace game {

void TreasureGroupCellView::SetData(const std::shared_ptr<TreasureGroupCellData>& group) {
    if (!group) {
        gameObject()->SetActive(false);
        return;
    }
    gameObject()->SetActive(true);
    if (treasureEffectImage) TreasureTabsArea::LoadEffectImage(treasureEffectImage.Get(), group->EffectImageId);
    // Both tests are needed: one stage without treasure blocks the effect whatever the points, and
    // a group without stages has 0 percent. With 7 of 9 points the title reads 78%.
    const bool active = group->IsEffectTriggered && group->Percentage() > 0;
    if (treasureEffectTitle)
        treasureEffectTitle->text =
            active ? engine::Format("{0}  <color=yellow>{1}%発動</color>", group->EffectTitle, group->Percentage())
                   : std::string(UnknownTitle);
    if (treasureEffectImage) treasureEffectImage->color = active ? engine::Color::white() : engine::Color::black();
    if (treasureEffectDescription) treasureEffectDescription->text = group->EffectDescription;
    // The number of lines is fixed by the layout; entries of ViewDataList beyond it are not shown.
    for (size_t j = 0; j < views.size(); ++j) {
        if (!views[j]) continue;
        if (j < group->ViewDataList.size()) {
            views[j]->gameObject()->SetActive(true);
            views[j]->SetData(group->ViewDataList[j]);
        } else {
            views[j]->gameObject()->SetActive(false);
        }
    }
}

}  // namespace game
