/*
 * Fills the four item groups from templates and hands their states back. Each Create method builds
 * its items through AddItem, which also hooks them to the changed flag, and stores the group's
 * callback. The Update methods then set the toggles from lists of enabled values, matching by type
 * number. On OK the same lists are walked again to feed the callbacks, so the lists are the only
 * link between the shown items and the filter values.
 */
#include "screens/roster/MessageBoxFollowerFilterDetail.h"

#include "assets/Asset.h"
#include "assets/SpriteResource.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace game {

// Copies the template under the parent and appends the copy to the list. Returns null, with the
// list untouched, when the template, the parent or the copy is missing, so callers must test the
// result.
FilterUIItem* MessageBoxFollowerFilterDetail::AddItem(FilterUIItem* itemTemplate, engine::Transform* parent, int typeNum,
                                                      std::vector<engine::Ref<FilterUIItem>>& list) {
    if (!itemTemplate || !parent) return nullptr;
    FilterUIItem* item = engine::Instantiate(itemTemplate, parent);
    if (!item) return nullptr;
    item->gameObject()->name = "Item" + std::to_string(typeNum);
    // A copy takes over the template's inactive state, so it is switched on here.
    if (!item->gameObject()->activeSelf()) item->gameObject()->SetActive(true);
    item->SetTypeNum(typeNum);
    WatchChanges(item);
    list.emplace_back(item);
    return item;
}

void MessageBoxFollowerFilterDetail::LoadIcon(const std::string& uri, engine::Ref<FilterUIItem> item, bool asTooltip) {
    // Recorded before the load starts, so OnDestroy unloads the URI whether or not an icon ever
    // arrived.
    KeepLoadedAsset(uri);
    Asset::LoadAsync<SpriteResource>(uri, [item, asTooltip](SpriteResource* resource) {
        // The load may finish after the item is gone, or without a resource; the item then keeps
        // what it shows.
        if (!item || !resource) return;
        std::shared_ptr<engine::Sprite> sprite = resource->GetSprite();
        item->SetItemIcon(sprite);
        if (asTooltip) item->SetTooltipSprite(sprite);
    });
}

void MessageBoxFollowerFilterDetail::CreateRarityUI(const std::vector<Rarity>& rarityTypes, ApplyCallback callback) {
    for (Rarity rarity : rarityTypes)
        if (FilterUIItem* item = AddItem(rarityItemTemplate.Get(), rarityRoot.Get(), static_cast<int>(rarity), rarityUIItemList))
            item->SetItemName(RaritySupplement::ToLocalizedString(rarity));
    // The callback replaces the earlier one, while the items above are appended to the list. A
    // second call would therefore leave the old items beside the new. The callback must not be
    // empty, since Apply calls it unchecked for each item with a toggle.
    OnRarityFilterChangeCallback = std::move(callback);
}

void MessageBoxFollowerFilterDetail::CreateTargetAttributeUI(
    const std::vector<FollowerFilterSettings::NormalAddAbilityTargetType>& types, ApplyCallback callback) {
    for (auto type : types) {
        FilterUIItem* item =
            AddItem(targetAttributeItemTemplate.Get(), targetAttributeRoot.Get(), static_cast<int>(type), targetAttributeUIItemList);
        if (!item) continue;
        // This choice stands for no enemy attribute, so it takes a fixed name and no icon and
        // skips the lookup below.
        if (type == FollowerFilterSettings::NormalAddAbilityTargetType::NormalOnly) {
            item->SetItemName(FollowerFilterSettings::NORMAL_ABILITY_TARGET_TYPE_NAME);
            item->SetItemIcon(nullptr);
            continue;
        }
        // The two enums are converted by number, so the remaining target types must keep the same
        // values as their AbilityTargetType counterparts.
        const EnemyAttributeType attribute =
            AbilityTargetTypeSupplement::GetEnemyAttributeType(static_cast<AbilityTargetType>(static_cast<int>(type)));
        item->SetItemName(EnemyAttributeTypeSupplement::ToLocalizedString(attribute));
        LoadIcon(EnemyAttributeTypeSupplement::GetIconURI(attribute), engine::Ref<FilterUIItem>(item), false);
    }
    OnTargetAttributeFilterChangeCallback = std::move(callback);
}

void MessageBoxFollowerFilterDetail::CreateAbilityUI(const std::vector<AbilityType>& abilityTypes, ApplyCallback callback) {
    for (AbilityType type : abilityTypes)
        if (FilterUIItem* item = AddItem(abilityItemTemplate.Get(), abilityRoot.Get(), static_cast<int>(type), abilityUIItemList)) {
            // The tooltip starts without a sprite; LoadIcon, called with true, adds it once the
            // icon has loaded.
            item->SetTooltip(AbilityTypeSupplement::GetName(type),
                             AbilityTypeSupplement::GetDescription(type, std::nullopt, true, std::nullopt), nullptr);
            LoadIcon(AbilityTypeSupplement::GetIconURI(type), engine::Ref<FilterUIItem>(item), true);
        }
    OnAbilityFilterChangeCallback = std::move(callback);
}

void MessageBoxFollowerFilterDetail::CreateSpecialAbilityUI(const std::vector<AbilityType>& specialAbilityTypes,
                                                            ApplyCallback callback) {
    for (AbilityType type : specialAbilityTypes)
        if (FilterUIItem* item = AddItem(specialAbilityItemTemplate.Get(), specialAbilityRoot.Get(), static_cast<int>(type),
                                         specialAbilityUIItemList)) {
            item->SetTooltip(AbilityTypeSupplement::GetName(type),
                             AbilityTypeSupplement::GetDescription(type, std::nullopt, true, std::nullopt), nullptr);
            LoadIcon(AbilityTypeSupplement::GetIconURI(type), engine::Ref<FilterUIItem>(item), true);
        }
    OnSpecialAbilityFilterChangeCallback = std::move(callback);
}

void MessageBoxFollowerFilterDetail::UpdateRarityUI(const std::vector<Rarity>& enabled) { SwitchItems(rarityUIItemList, enabled); }
void MessageBoxFollowerFilterDetail::UpdateTargetAttributeUI(
    const std::vector<FollowerFilterSettings::NormalAddAbilityTargetType>& enabled) {
    SwitchItems(targetAttributeUIItemList, enabled);
}
void MessageBoxFollowerFilterDetail::UpdateAbilityUI(const std::vector<AbilityType>& enabled) {
    SwitchItems(abilityUIItemList, enabled);
}
void MessageBoxFollowerFilterDetail::UpdateSpecialAbilityUI(const std::vector<AbilityType>& enabled) {
    SwitchItems(specialAbilityUIItemList, enabled);
}

void MessageBoxFollowerFilterDetail::FilterReset() {
    for (auto* list : {&rarityUIItemList, &targetAttributeUIItemList, &abilityUIItemList, &specialAbilityUIItemList})
        SwitchOff(*list);
    MessageBoxFilterDetail::FilterReset();
}

// Items that are off are reported too: with values 1, 2 and 3 and only 2 on, the callback gets
// (false, 1), (true, 2), (false, 3). The base call comes last, so listeners of
// OnOkBtnClickCallback find the four groups already applied.
void MessageBoxFollowerFilterDetail::FilterActionCallback() {
    Apply(rarityUIItemList, OnRarityFilterChangeCallback);
    Apply(targetAttributeUIItemList, OnTargetAttributeFilterChangeCallback);
    Apply(abilityUIItemList, OnAbilityFilterChangeCallback);
    Apply(specialAbilityUIItemList, OnSpecialAbilityFilterChangeCallback);
    MessageBoxFilterDetail::FilterActionCallback();
}

}  // namespace game
