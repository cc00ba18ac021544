#include "screens/roster/MessageBoxEnemyFilterDetail.h"

#include <algorithm>

#include "assets/Asset.h"
#include "assets/SpriteResource.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "ui/LocalizedText.h"
#include "ui/MessageBoxManager.h"

namespace game {

void MessageBoxEnemyFilterDetail::CreateEnemyAttributeUI(
    const std::vector<EnemyFilterSettings::NormalAddEnemyAttributeType>& attributeTypes, ApplyCallback callback) {
    engine::Ref<MessageBoxEnemyFilterDetail> self(this);
    for (auto type : attributeTypes) {
        if (!attributeItemTemplate || !attributeRoot) break;
        FilterUIItem* item = engine::Instantiate(attributeItemTemplate.Get(), attributeRoot.Get());
        if (!item) continue;
        const int value = static_cast<int>(type);
        item->gameObject()->name = "Item" + std::to_string(value);
        if (!item->gameObject()->activeSelf()) item->gameObject()->SetActive(true);
        item->SetToggleGroup(itemToggleGroup.Get());
        item->SetTypeNum(value);
        if (type == EnemyFilterSettings::NormalAddEnemyAttributeType::Normal) {
            item->SetItemName(LocalizedText::GetText(NormalNameTextKey));
            item->SetItemIcon(nullptr);
        } else {
            const auto attribute = static_cast<EnemyAttributeType>(value);
            item->SetItemName(EnemyAttributeTypeSupplement::ToLocalizedString(attribute));
            const std::string uri = EnemyAttributeTypeSupplement::GetIconURI(attribute);
            loadedAssetURIs.push_back(uri);
            engine::Ref<FilterUIItem> ref(item);
            Asset::LoadAsync<SpriteResource>(uri, [ref](SpriteResource* resource) {
                if (ref && resource) ref->SetItemIcon(resource->GetSprite());
            });
        }
        item->OnChangedEvent += [self](bool, int) {
            if (self) self->isFilterChanged = true;
        };
        attributeUIItemList.emplace_back(item);
    }
    OnAttributeFilterChangeCallback = std::move(callback);
}

void MessageBoxEnemyFilterDetail::UpdateEnemyAttributeUI(
    const std::vector<EnemyFilterSettings::NormalAddEnemyAttributeType>& enabledAttributeTypes) {
    for (auto& item : attributeUIItemList) {
        if (!item || !item->GetToggle()) continue;
        const bool on = std::any_of(enabledAttributeTypes.begin(), enabledAttributeTypes.end(),
                                    [&](auto type) { return static_cast<int>(type) == item->TypeNum(); });
        item->GetToggle()->SetIsOn(on);
    }
}

void MessageBoxEnemyFilterDetail::FilterReset() {
    for (auto& item : attributeUIItemList)
        if (item && item->GetToggle()) item->GetToggle()->SetIsOn(false);
    isFilterChanged = true;
}

void MessageBoxEnemyFilterDetail::OnClearClick() { FilterReset(); }

void MessageBoxEnemyFilterDetail::FilterActionCallback() {
    for (auto& item : attributeUIItemList)
        if (item && item->GetToggle()) OnAttributeFilterChangeCallback(item->GetToggle()->isOn(), item->TypeNum());
    OnOkBtnClickCallback.Invoke();
}

void MessageBoxEnemyFilterDetail::OnOkClick() {
    if (isFilterChanged) FilterActionCallback();
    if (MessageBoxManager* manager = MessageBoxManager::Instance()) manager->Dismiss(this);
}

void MessageBoxEnemyFilterDetail::Show() {
    MessageBox::Show();
    OnShowCallback.Invoke();
    if (!buttonsBound) {
        buttonsBound = true;
        engine::Ref<MessageBoxEnemyFilterDetail> self(this);
        if (clearBtn)
            clearBtn->onClick += [self] {
                if (self) self->OnClearClick();
            };
        if (okBtn)
            okBtn->onClick += [self] {
                if (self) self->OnOkClick();
            };
    }
    isFilterChanged = false;
}

void MessageBoxEnemyFilterDetail::OnDestroy() {
    for (const std::string& uri : loadedAssetURIs) Asset::Unload(uri);
    loadedAssetURIs.clear();
}

}  // namespace game
