/*
 * Puts up the two boxes that tell the player a power-up is held back, one with a button leading to
 * the shop and one that only informs. Each function fetches the manager, creates its box, fills in
 * localized text and shows it last; without a manager or a box it returns silently.
 */
#include "screens/roster/ManagementUtility.h"

#include "engine/Object.h"
#include "framework/SceneStacker.h"
#include "ui/LocalizedText.h"
#include "ui/MessageBoxManager.h"
#include "ui/MessageBoxOneButton.h"
#include "ui/MessageBoxSimple.h"
#include "ui/URLSchemeController.h"

namespace game {

void Management::Utility::ShowMissingExpMessageBox(std::function<void()> onTryTransitionToShop) {
    MessageBoxManager* manager = MessageBoxManager::Instance();
    auto* box = manager ? manager->Create<MessageBoxOneButton>() : nullptr;
    if (!box) return;
    box->SetTitle("");
    box->SetMessage(LocalizedText::GetText(ExpMissingTextKey));
    engine::Ref<MessageBoxOneButton> self(box);
    // The click comes after this function has returned, so the handler owns its callback and looks
    // up the manager and the box again.
    box->SetButton(MessageBoxButtonData(LocalizedText::GetText(TransitionToShopTextKey),
                                        [self, onTryTransitionToShop = std::move(onTryTransitionToShop)] {
                                            if (MessageBoxManager* m = MessageBoxManager::Instance())
                                                if (self) m->Dismiss(self.Get());
                                            // The push is handed to the check as a callback, so
                                            // the shop opens only if the check calls it.
                                            // onTryTransitionToShop runs in either case, even with
                                            // no check installed.
                                            if (const auto& check = URLSchemeServices::Installed().ShopCheckTransitionable)
                                                check([] {
                                                    if (SceneStacker* stacker = SceneStacker::Instance())
                                                        stacker->Push(ShopSceneName);
                                                });
                                            if (onTryTransitionToShop) onTryTransitionToShop();
                                        }));
    manager->Show(box);
}

void Management::Utility::ShowLevelUpNotPossibleMessageBox() {
    MessageBoxManager* manager = MessageBoxManager::Instance();
    auto* box = manager ? manager->Create<MessageBoxSimple>() : nullptr;
    if (!box) return;
    box->SetTitle("");
    box->SetMessage(LocalizedText::GetText(LevelIsLimitTextKey));
    manager->Show(box);
}

}  // namespace game
