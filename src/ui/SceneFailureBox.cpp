/*
 * Answers a failed scene with a notice box whose button leads to the title, or goes there directly
 * when no box can be made. Install must run first to put the handler in place.
 */
#include "ui/SceneFailureBox.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "framework/SceneStacker.h"
#include "ui/MessageBoxButtonData.h"
#include "ui/MessageBoxManager.h"
#include "ui/MessageBoxOneButton.h"

namespace game {

namespace {

// The box of the running engine that is open now, if any.
engine::Ref<MessageBoxOneButton>& OpenBox() {
    static engine::Ref<MessageBoxOneButton> box;
    return box;
}

void ToTitle() {
    if (auto* boxes = MessageBoxManager::Instance()) boxes->DismissAll();
    if (auto* stacker = SceneStacker::Instance()) stacker->ClearAndPush(SceneFailureBox::TitleSceneName);
}

}  // namespace

void SceneFailureBox::Install() { SceneStackerServices::Installed().SceneFailureHandler = &SceneFailureBox::OnSceneFailed; }

void SceneFailureBox::OnSceneFailed(const SceneFailure& failure) {
    // The reference turns empty once the box is gone, so nothing here has to clear it.
    if (OpenBox()) return;
    engine::Log::Warning("The scene \"" + failure.sceneName + "\" failed; the way out is the title.");
    auto* box = MessageBoxManager::CreateNotice<MessageBoxOneButton>(Message);
    if (!box) {
        ToTitle();
        return;
    }
    box->SetButton(MessageBoxButtonData(ToTitleButton, [] { ToTitle(); }));
    // Recorded before Show, so that a failure reported while the box is being shown does not open
    // a second one.
    OpenBox() = box;
    MessageBoxManager::Instance()->Show(box);
}

}  // namespace game
