/*
 * Fills a pop-up menu by copying one hidden template item per entry; a click runs the entry's
 * action and then dismisses the pop-up.
 */
#include "screens/roster/MenuBalloonUI.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "framework/PopUIManager.h"

namespace game {

void MenuBalloonItem::Initialize(const std::string& text, std::function<void()> callback) {
    if (label) label->SetText(text);
    clickCallback = std::move(callback);
    // A second Initialize may change text and action, but must not add a second listener, or one
    // click would run the action twice. The listener reads clickCallback when clicked, so the
    // latest action runs.
    if (button && !bound) {
        bound = true;
        engine::Ref<MenuBalloonItem> self(this);
        button->onClick += [self] {
            if (self) self->OnClick();
        };
    }
}

void MenuBalloonItem::OnClick() {
    if (clickCallback) clickCallback();
    if (PopUIManager* manager = PopUIManager::Instance()) manager->Dismiss();
}

void MenuBalloonUI::Created() {
    if (itemTemplate) itemTemplate->gameObject()->SetActive(false);
}

MenuBalloonItem* MenuBalloonUI::AddItem(const std::string& text, std::function<void()> clickCallback) {
    if (!itemTemplate) return nullptr;
    MenuBalloonItem* item = engine::Instantiate(itemTemplate.Get(), itemTemplate->transform()->parent());
    if (!item) return nullptr;
    item->gameObject()->name = "Item" + std::to_string(item->transform()->GetSiblingIndex());
    item->Initialize(text, std::move(clickCallback));
    item->transform()->localScale = {1, 1, 1};
    // Created switched the template off, so the copy is switched on here, once its text and action
    // are in place.
    item->gameObject()->SetActive(true);
    return item;
}

}  // namespace game
