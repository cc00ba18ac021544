/*
 * Fills the enemy filter dialog with one toggle per attribute and hands the choice back through
 * the apply callback. CreateEnemyAttributeUI clones the items into a list, and the update, reset
 * and OK steps all work on that same list, so it has to run before them. Reset and OK handle the
 * attribute items first and then pass on to the base dialog.
 */
#include "screens/roster/MessageBoxEnemyFilterDetail.h"

#include "assets/Asset.h"
#include "assets/SpriteResource.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "ui/LocalizedText.h"

namespace game {

void MessageBoxEnemyFilterDetail::CreateEnemyAttributeUI(
    const std::vector<EnemyFilterSettings::NormalAddEnemyAttributeType>& attributeTypes, ApplyCallback callback) {
    for (auto type : attributeTypes) {
        if (!attributeItemTemplate || !attributeRoot) break;
        FilterUIItem* item = engine::Instantiate(attributeItemTemplate.Get(), attributeRoot.Get());
        if (!item) continue;
        const int value = static_cast<int>(type);
        item->gameObject()->name = "Item" + std::to_string(value);
        if (!item->gameObject()->activeSelf()) item->gameObject()->SetActive(true);
        item->SetToggleGroup(itemToggleGroup.Get());
        item->SetTypeNum(value);
        // Normal has a text of its own and no icon. Other values are cast by number to
        // EnemyAttributeType, so the two enums must keep matching numbers.
        if (type == EnemyFilterSettings::NormalAddEnemyAttributeType::Normal) {
            item->SetItemName(LocalizedText::GetText(NormalNameTextKey));
            item->SetItemIcon(nullptr);
        } else {
            const auto attribute = static_cast<EnemyAttributeType>(value);
            item->SetItemName(EnemyAttributeTypeSupplement::ToLocalizedString(attribute));
            const std::string uri = EnemyAttributeTypeSupplement::GetIconURI(attribute);
            KeepLoadedAsset(uri);
            // The load may finish after the dialog is gone, so the callback tests this reference
            // before setting the icon.
            engine::Ref<FilterUIItem> ref(item);
            Asset::LoadAsync<SpriteResource>(uri, [ref](SpriteResource* resource) {
                if (ref && resource) ref->SetItemIcon(resource->GetSprite());
            });
        }
        WatchChanges(item);
        attributeUIItemList.emplace_back(item);
    }
    OnAttributeFilterChangeCallback = std::move(callback);
}

void MessageBoxEnemyFilterDetail::UpdateEnemyAttributeUI(
    const std::vector<EnemyFilterSettings::NormalAddEnemyAttributeType>& enabledAttributeTypes) {
    SwitchItems(attributeUIItemList, enabledAttributeTypes);
}

void MessageBoxEnemyFilterDetail::FilterReset() {
    SwitchOff(attributeUIItemList);
    MessageBoxFilterDetail::FilterReset();
}

void MessageBoxEnemyFilterDetail::FilterActionCallback() {
    // Runs before the base step, so the filter values are delivered before the OK callback is
    // raised.
    Apply(attributeUIItemList, OnAttributeFilterChangeCallback);
    MessageBoxFilterDetail::FilterActionCallback();
}

}  // namespace game
