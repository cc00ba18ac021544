/*
 * Shows the head of the treasure room and drives its tab group. Init has to come first, since it
 * fills the tab list that the other methods go through; SetData then supplies a model, and
 * UpdateHUD writes it to the texts and tabs. Tab i stands for TabData[i], and the same index is
 * passed to the selection callback.
 */
#include "screens/roster/TreasureTabsArea.h"

#include "assets/Asset.h"
#include "assets/SpriteResource.h"
#include "engine/GameObject.h"
#include "engine/TextFormat.h"
#include "screens/roster/TreasureGroupTab.h"

namespace game {

void TreasureTabsArea::Init() {
    if (!tabController || !tabController->toggleGroup) return;
    // The tabs of the layout, shown or not: the scene is still switched off while it loads.
    tabController->tabList.clear();
    // The tab list was just emptied, so running Init again does not add the same tabs twice.
    std::vector<engine::Ref<UITab>> found;
    for (UITab* tab : tabController->toggleGroup->gameObject()->GetComponentsInChildren<UITab>(true)) found.emplace_back(tab);
    for (const engine::Ref<UITab>& tab : found)
        if (tab) tabController->AddTab(tab.Get());
    if (!tabController->TabList().empty() && tabController->TabList()[0]) tabController->TabList()[0]->SetSelected(true);
    // Set after tab 0 is on, so the rule that one tab must stay selected starts from a valid
    // state.
    tabController->SetAllowSwitchOff(false);
}

void TreasureTabsArea::AddOnTabSelected(std::function<void(int)> callback) {
    if (!tabController) return;
    // There is one handler at a time: a new callback replaces the former one. An id of 0 means
    // that none has been added.
    if (selectedHandler) tabController->OnSelected.Remove(selectedHandler);
    selectedHandler = tabController->OnSelected.Add([callback = std::move(callback)](int index) {
        if (callback) callback(index);
    });
}

void TreasureTabsArea::LoadEffectImage(engine::Image* image, int effectImageId) {
    engine::Ref<engine::Image> target(image);
    // The id fills both places with at least three digits, so 7 becomes 007 in the folder and in
    // the file name. The image may be gone when the load ends, hence the test of target in the
    // callback.
    Asset::LoadAsync<SpriteResource>(engine::Format(EffectImageFormat, effectImageId, effectImageId),
                                     [target](SpriteResource* loaded) {
                                         if (!target || !loaded) return;
                                         if (std::shared_ptr<engine::Sprite> sprite = loaded->GetSprite())
                                             target->sprite = sprite;
                                     });
}

void TreasureTabsArea::UpdateHUD() {
    if (!tabController) return;
    const auto& tabs = tabController->TabList();
    // Each tab is switched to its final state once: hiding a shown tab for a moment would drop its
    // selection in the toggle group.
    const size_t groups = data ? data->TabData.size() : 0;
    // This runs before the null test on data, so without a model all tabs are hidden. With two
    // groups, tabs 2 and 3 go dark here and the loop below handles 0 and 1.
    for (size_t i = 0; i < tabs.size(); ++i)
        if (tabs[i] && (i >= groups || !data->TabData[i])) tabs[i]->gameObject()->SetActive(false);
    if (!data) return;
    if (chapterName) chapterName->text = data->ChapterName;
    if (treasureProgressTitle) treasureProgressTitle->text = data->TreasureProgressTitle;
    if (treasureProgress) treasureProgress->text = engine::Format("{0}/{1}", data->ProgressNumer, data->ProgressDenom);
    for (size_t i = 0; i < groups; ++i) {
        // Gives null for a group beyond the last tab; such a group is skipped here.
        TreasureGroupTab* tab = tabController->GetTabComponent<TreasureGroupTab>(static_cast<int>(i));
        const std::shared_ptr<TreasureGroupCellData>& group = data->TabData[i];
        if (!tab || !group) continue;
        tab->gameObject()->SetActive(true);
        if (tab->TreasureEffectImage) LoadEffectImage(tab->TreasureEffectImage.Get(), group->EffectImageId);
        // Points alone are not enough: an effect with one Great stage and one without a treasure
        // has 3 of 6 points but is not triggered, so its badge is hidden and its picture is tinted
        // black.
        const bool active = group->IsEffectTriggered && group->Percentage() > 0;
        if (tab->PercentageHolder) tab->PercentageHolder->SetActive(active);
        if (tab->Percentage) tab->Percentage->text = active ? engine::Format("{0}", group->Percentage()) : std::string();
        if (tab->TreasureEffectImage)
            tab->TreasureEffectImage->color = active ? engine::Color::white() : engine::Color::black();
    }
}

// Ignores an index without a tab. The selection reaches the listener through the tab controller's
// OnSelected.
void TreasureTabsArea::SelectAt(int index) {
    if (!tabController) return;
    const auto& tabs = tabController->TabList();
    if (index < 0 || static_cast<size_t>(index) >= tabs.size() || !tabs[static_cast<size_t>(index)]) return;
    tabs[static_cast<size_t>(index)]->SetSelected(true);
}

void TreasureTabsArea::SetInteractable(bool interactable) {
    if (!tabController) return;
    for (const engine::Ref<UITab>& tab : tabController->TabList())
        if (tab) tab->SetInteractable(interactable);
}

}  // namespace game
