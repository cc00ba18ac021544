/*
 * Connects one filter choice's widgets to its data, passing toggle changes on as an event and
 * skipping any widget that is not set.
 */
#include "screens/roster/FilterUIItem.h"

#include "engine/GameObject.h"
#include "framework/TooltipTrigger.h"

namespace game {

void FilterUIItem::Awake() {
    // Without a toggle the flag stays false, so a later call can still subscribe; with one, a
    // repeated call adds no second handler.
    if (subscribed || !toggleComponent) return;
    subscribed = true;
    engine::Ref<FilterUIItem> self(this);
    toggleComponent->onValueChanged += [self](bool isOn) {
        if (self) self->OnToggleChanged(isOn);
    };
}

void FilterUIItem::SetToggleGroup(engine::ToggleGroup* group) {
    if (toggleComponent) toggleComponent->SetGroup(group);
}

void FilterUIItem::SetItemName(const std::string& text) {
    if (itemNameLbl) itemNameLbl->SetText(text);
}

void FilterUIItem::SetItemIcon(std::shared_ptr<engine::Sprite> icon) {
    if (!itemIcon) return;
    // Read before the move below, which empties the pointer and would make the icon look absent.
    const bool shown = icon != nullptr;
    itemIcon->sprite = std::move(icon);
    itemIcon->gameObject()->SetActive(shown);
}

void FilterUIItem::SetTooltip(const std::string& title, const std::string& message, std::shared_ptr<engine::Sprite> icon) {
    if (!raycastTarget) return;
    // An existing trigger is reused, so setting the tooltip again does not stack components.
    auto* trigger = raycastTarget->gameObject()->GetComponent<TooltipTrigger>();
    if (!trigger) trigger = raycastTarget->gameObject()->AddComponent<TooltipTrigger>();
    trigger->SetTitle(title);
    trigger->SetMessage(message);
    trigger->SetIconSprite(std::move(icon));
}

void FilterUIItem::SetTooltipSprite(std::shared_ptr<engine::Sprite> icon) {
    if (!raycastTarget) return;
    auto* trigger = raycastTarget->gameObject()->GetComponent<TooltipTrigger>();
    if (!trigger) trigger = raycastTarget->gameObject()->AddComponent<TooltipTrigger>();
    trigger->SetIconSprite(std::move(icon));
}

}  // namespace game
