/*
 * Feeds the six switch views of the stage-select screen and carries their state to and from the
 * saved settings. Initialize gives the views their icons and tooltips, the two-argument Refresh
 * sets the possessions and then hands over to the one-argument one, which sets what the stage
 * allows and redraws. ImportItemStatus and ExportItemStatus move the views' key status through
 * Prefs, and the getters answer from the views' current flags. Every view reference may be unset,
 * so each use tests it first.
 */
#include "screens/stage/StageSelectItems.h"

#include "data/Prefs.h"
#include "engine/GameObject.h"
#include "screens/stage/StageSelectData.h"
#include "screens/stage/StageSelectItemView.h"
#include "screens/stage/StageSelectScrollData.h"

namespace game {

StageSelectItemView* StageSelectItems::ViewOf(ItemType itemType) const {
    switch (itemType) {
        case ItemType::TreasureRadar: return itemTreasureRadar.Get();
        case ItemType::MoneyMax: return itemMoneyMax.Get();
        case ItemType::ExperienceBonus: return itemExpBonus.Get();
        case ItemType::Sniper: return itemSniper.Get();
        default: return nullptr;
    }
}

// The items area is hidden in tutorial mode; the screen's root may still be inactive while it comes up.
bool StageSelectItems::Shown() const { return gameObject()->activeSelf(); }

// In tutorial mode all six views still get initialized, but with resource id 0 and blank tooltip
// texts, and the item records are not looked up.
void StageSelectItems::Initialize(bool tutorial) {
    for (ItemType type : {ItemType::TreasureRadar, ItemType::MoneyMax, ItemType::ExperienceBonus, ItemType::Sniper}) {
        StageSelectItemView* view = ViewOf(type);
        if (!view) continue;
        if (tutorial) {
            view->Initialize(false, 0, "", "");
            continue;
        }
        // With no item record of this type, the view falls back to id 0 and blank texts.
        std::optional<Item> item = StageSelectData::RequireItemOfType(type);
        if (item)
            view->Initialize(false, item->item_resource_id, item->name, item->description);
        else
            view->Initialize(false, 0, "", "");
    }
    if (itemSpeedUp) itemSpeedUp->Initialize(true, 0, tutorial ? "" : SpeedUpTitle, tutorial ? "" : SpeedUpMessage);
    if (itemAutoPlay) itemAutoPlay->Initialize(true, 0, tutorial ? "" : AutoPlayTitle, tutorial ? "" : AutoPlayMessage);
}

void StageSelectItems::Refresh(const StageSelectScrollData* scrollData, const StageSelectData* data) {
    // While the area's own active flag is off nothing is updated, so the views keep their old
    // quantities until a later Refresh.
    if (!Shown()) return;
    for (ItemType type : {ItemType::TreasureRadar, ItemType::MoneyMax, ItemType::ExperienceBonus, ItemType::Sniper})
        if (StageSelectItemView* view = ViewOf(type))
            view->Quantity = data ? StageSelectData::RequireUserItemQuantity(type) : 0;
    // The quantities must be in place before this call, because it redraws the views.
    Refresh(scrollData);
}

// Without scrollData the four consumables become unusable, while the two free switches stay usable
// on any stage.
void StageSelectItems::Refresh(const StageSelectScrollData* scrollData) {
    if (!Shown()) return;
    if (itemTreasureRadar) itemTreasureRadar->Usable = scrollData && scrollData->UsableItemTreasureRadar();
    if (itemMoneyMax) itemMoneyMax->Usable = scrollData && scrollData->UsableItemMoneyMax();
    if (itemExpBonus) itemExpBonus->Usable = scrollData && scrollData->UsableItemExpBonus();
    if (itemSniper) itemSniper->Usable = scrollData && scrollData->UsableItemSniper();
    if (itemSpeedUp) itemSpeedUp->Usable = true;
    if (itemAutoPlay) itemAutoPlay->Usable = true;
    for (const auto* view : {&itemTreasureRadar, &itemMoneyMax, &itemExpBonus, &itemSniper, &itemSpeedUp, &itemAutoPlay})
        if (*view) (*view)->Refresh();
}

void StageSelectItems::ExportItemStatus() {
    // Each key must be paired with the same view here and in ImportItemStatus, or one switch's
    // state would come back on another.
    const std::pair<const char*, const engine::Ref<StageSelectItemView>*> keys[] = {
        {AutoPlayEnabledKey, &itemAutoPlay}, {SpeedUpEnabledKey, &itemSpeedUp},   {ItemSniperKey, &itemSniper},
        {ItemExpBonusKey, &itemExpBonus},    {ItemMoneyMaxKey, &itemMoneyMax}, {ItemTreasureRadarKey, &itemTreasureRadar},
    };
    for (const auto& [key, view] : keys)
        if (*view) Prefs::SetInt(key, (*view)->ExportKeyStatus());
}

void StageSelectItems::ImportItemStatus() {
    const std::pair<const char*, const engine::Ref<StageSelectItemView>*> keys[] = {
        {AutoPlayEnabledKey, &itemAutoPlay}, {SpeedUpEnabledKey, &itemSpeedUp},   {ItemSniperKey, &itemSniper},
        {ItemExpBonusKey, &itemExpBonus},    {ItemMoneyMaxKey, &itemMoneyMax}, {ItemTreasureRadarKey, &itemTreasureRadar},
    };
    // A key that was never saved reads as status 0.
    for (const auto& [key, view] : keys)
        if (*view) (*view)->ImportKeyStatus(Prefs::GetInt(key, 0));
}

bool StageSelectItems::GetItemUsing(ItemType itemType) const {
    StageSelectItemView* view = ViewOf(itemType);
    // A consumable that is switched on but not usable on this stage counts as not in use.
    return view && view->CheckUsing();
}

bool StageSelectItems::GetSpeedUpEnabled() const { return itemSpeedUp && itemSpeedUp->IsUsing; }
bool StageSelectItems::GetAutoPlayEnabled() const { return itemAutoPlay && itemAutoPlay->IsUsing; }

}  // namespace game
