/*
 * Keeps a list of tabs and turns a tab's change event into the index of the selected tab.
 * Initialize drops the old subscriptions, then passes the tabs it finds to AddTab, which derived
 * controllers can also call themselves.
 */
#include "ui/UITabController.h"

#include "engine/GameObject.h"
#include "ui/NonPublicFields.h"

namespace game {

namespace {
[[maybe_unused]] const bool registered = (NonPublicFields::Register("toggleGroup", &UITabController::toggleGroup), true);
}

void UITabController::Start() {
    if (initializeOnStart) Initialize();
}

void UITabController::OnDestroy() { Unsubscribe(); }

void UITabController::Initialize() {
    // Old handlers go first; otherwise a tab found again would report each selection twice.
    Unsubscribe();
    tabList.clear();
    engine::ToggleGroup* group = toggleGroup.Get();
    if (!group) return;
    std::vector<engine::Ref<UITab>> found;
    for (UITab* tab : group->gameObject()->GetComponentsInChildren<UITab>()) found.emplace_back(tab);
    for (auto& tab : found)
        if (tab) AddTab(tab.Get());
}

void UITabController::AddTab(UITab* tab) {
    if (!tab) return;
    tab->Initialize();
    tab->SetToggleGroup(toggleGroup.Get());
    engine::Ref<UITabController> self(this);
    int id = tab->OnValueChanged.Add([self](UITab* changed) {
        if (self) self->OnTabValueChanged(changed);
    });
    // The id is stored with the tab because Unsubscribe needs both to remove exactly this handler.
    subscriptions_.push_back({engine::Ref<UITab>(tab), id});
    // Switched off before it is appended, so a change caused here finds no index to report. The
    // first tab added gets index 0.
    tab->SetSelected(false);
    tabList.emplace_back(tab);
}

// Only a tab of the list that is now on is reported: a tab being added, before it is in the list,
// has no index yet.
void UITabController::OnTabValueChanged(UITab* tab) {
    if (!tab || !tab->Selected()) return;
    for (size_t i = 0; i < tabList.size(); ++i)
        if (tabList[i].Get() == tab) {
            OnSelected.Invoke(static_cast<int>(i));
            return;
        }
}

void UITabController::Unsubscribe() {
    for (auto& s : subscriptions_)
        if (s.tab) s.tab->OnValueChanged.Remove(s.id);
    subscriptions_.clear();
}

}  // namespace game
