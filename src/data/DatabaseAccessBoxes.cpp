#include "data/DatabaseAccessBoxes.h"

#include "data/DatabaseAccess.h"
#include "framework/SceneStacker.h"
#include "ui/MessageBoxButtonData.h"
#include "ui/MessageBoxManager.h"
#include "ui/MessageBoxOneButton.h"

namespace game {

void DatabaseAccessBoxes::Install() {
    DatabaseAccess::Hooks().ShowOneButtonBox = [](const OneButtonBox& shown) -> std::function<void()> {
        auto* manager = MessageBoxManager::Instance();
        if (!manager) return nullptr;
        auto* box = manager->Create<MessageBoxOneButton>();
        if (!box) return nullptr;
        box->SetTitle("");
        box->SetMessage(shown.Message);
        box->SetCancelable(false);
        box->SetButton(MessageBoxButtonData(shown.ButtonText, shown.OnButton));
        manager->Show(box);
        engine::Ref<MessageBoxOneButton> ref(box);
        return [ref] {
            if (auto* open = ref.Get())
                if (auto* boxes = MessageBoxManager::Instance()) boxes->Dismiss(open);
        };
    };
    DatabaseAccess::Hooks().ReturnToTitle = [] {
        if (auto* manager = MessageBoxManager::Instance()) manager->DismissAll();
        if (auto* stacker = SceneStacker::Instance()) stacker->ClearAndPush(TitleSceneName);
    };
}

}  // namespace game
