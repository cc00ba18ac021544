/*
 * Plugs two callbacks into the installed database access services: one shows a one-button box and
 * returns a function that closes it, the other drops every box and restarts the scene stack at the
 * title.
 */
#include "data/DatabaseAccessBoxes.h"

#include "data/DatabaseAccess.h"
#include "framework/SceneStacker.h"
#include "ui/MessageBoxButtonData.h"
#include "ui/MessageBoxManager.h"
#include "ui/MessageBoxOneButton.h"

namespace game {

void DatabaseAccessBoxes::Install() {
    DatabaseAccessServices::Installed().ShowOneButtonBox = [](const OneButtonBox& shown) -> std::function<void()> {
        auto* box = MessageBoxManager::CreateNotice<MessageBoxOneButton>(shown.Message);
        // The caller then holds an empty function and must test it before calling.
        if (!box) return nullptr;
        box->SetButton(MessageBoxButtonData(shown.ButtonText, shown.OnButton));
        MessageBoxManager::Instance()->Show(box);
        // The closer asks this Ref again on each call and does nothing when it yields null.
        engine::Ref<MessageBoxOneButton> ref(box);
        return [ref] {
            if (auto* open = ref.Get())
                if (auto* boxes = MessageBoxManager::Instance()) boxes->Dismiss(open);
        };
    };
    DatabaseAccessServices::Installed().ReturnToTitle = [] {
        if (auto* manager = MessageBoxManager::Instance()) manager->DismissAll();
        if (auto* stacker = SceneStacker::Instance()) stacker->ClearAndPush(TitleSceneName);
    };
}

}  // namespace game
