#pragma once
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Selectable.h"
#include "screens/roster/FilterUIItem.h"
#include "ui/MessageBoxHasCancelButton.h"

namespace game {

// What the filter dialogs share: Clear and OK, bound once on the first Show. Show raises
// OnShowCallback and starts the dialog unchanged; a change of any watched item marks it changed. OK
// applies (FilterActionCallback) only after a change, then closes the dialog either way; Clear turns
// every choice off (FilterReset). The icons loaded for the items are released with the dialog.
class MessageBoxFilterDetail : public MessageBoxHasCancelButton {
    ENGINE_COMPONENT(MessageBoxFilterDetail)

    using ApplyCallback = std::function<void(bool isOn, int typeNum)>;

    engine::Ref<engine::Button> clearBtn;
    engine::Ref<engine::Button> okBtn;
    engine::Event<> OnOkBtnClickCallback;
    engine::Event<> OnShowCallback;
    bool isFilterChanged = false;

    // Every choice off; marks the dialog changed.
    virtual void FilterReset();
    void OnClearClick();
    // Raises OnOkBtnClickCallback; the dialogs hand their items to their apply callbacks first.
    virtual void FilterActionCallback();
    void OnOkClick();
    void Show() override;

protected:
    void OnDestroy() override;

    // A change of the item marks the dialog changed.
    void WatchChanges(FilterUIItem* item);
    // The icon at the URI, released with the dialog.
    void KeepLoadedAsset(const std::string& uri) { loadedAssetURIs.push_back(uri); }
    static void SwitchOff(const std::vector<engine::Ref<FilterUIItem>>& items);
    // Turns on exactly the items whose value is among the enabled ones.
    template <class T>
    static void SwitchItems(const std::vector<engine::Ref<FilterUIItem>>& items, const std::vector<T>& enabled) {
        for (const auto& item : items) {
            if (!item || !item->GetToggle()) continue;
            const bool on = std::any_of(enabled.begin(), enabled.end(),
                                        [&](T value) { return static_cast<int>(value) == item->TypeNum(); });
            item->GetToggle()->SetIsOn(on);
        }
    }
    static void Apply(const std::vector<engine::Ref<FilterUIItem>>& items, const ApplyCallback& callback);

private:
    bool buttonsBound = false;
    std::vector<std::string> loadedAssetURIs;
};

}  // namespace game
