/*
 * Drives the Clear and OK flow that filter dialogs inherit. A click goes through the virtual
 * FilterReset or FilterActionCallback, so an override does its own work and then calls the version
 * here for the flag or the event. Everything turns on isFilterChanged, which watched items set and
 * Show clears.
 */
#include "screens/roster/MessageBoxFilterDetail.h"

#include "assets/Asset.h"
#include "ui/MessageBoxManager.h"

namespace game {

void MessageBoxFilterDetail::FilterReset() { isFilterChanged = true; }

void MessageBoxFilterDetail::OnClearClick() { FilterReset(); }

void MessageBoxFilterDetail::FilterActionCallback() { OnOkBtnClickCallback.Invoke(); }

void MessageBoxFilterDetail::OnOkClick() {
    if (isFilterChanged) FilterActionCallback();
    if (MessageBoxManager* manager = MessageBoxManager::Instance()) manager->Dismiss(this);
}

void MessageBoxFilterDetail::Show() {
    MessageBox::Show();
    OnShowCallback.Invoke();
    // Show can run again on the same dialog; without this flag each run would add another pair of
    // handlers.
    if (!buttonsBound) {
        buttonsBound = true;
        engine::Ref<MessageBoxFilterDetail> self(this);
        if (clearBtn)
            clearBtn->onClick += [self] {
                if (self) self->OnClearClick();
            };
        if (okBtn)
            okBtn->onClick += [self] {
                if (self) self->OnOkClick();
            };
    }
    // Cleared last, so item changes made by OnShowCallback handlers do not count as the player's.
    isFilterChanged = false;
}

void MessageBoxFilterDetail::OnDestroy() {
    for (const std::string& uri : loadedAssetURIs) Asset::Unload(uri);
    loadedAssetURIs.clear();
}

void MessageBoxFilterDetail::WatchChanges(FilterUIItem* item) {
    engine::Ref<MessageBoxFilterDetail> self(this);
    item->OnChangedEvent += [self](bool, int) {
        if (self) self->isFilterChanged = true;
    };
}

void MessageBoxFilterDetail::SwitchOff(const std::vector<engine::Ref<FilterUIItem>>& items) {
    for (const auto& item : items)
        if (item && item->GetToggle()) item->GetToggle()->SetIsOn(false);
}

void MessageBoxFilterDetail::Apply(const std::vector<engine::Ref<FilterUIItem>>& items, const ApplyCallback& callback) {
    for (const auto& item : items)
        if (item && item->GetToggle()) callback(item->GetToggle()->isOn(), item->TypeNum());
}

}  // namespace game
