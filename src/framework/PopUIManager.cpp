/*
 * Clones pop-ups from templates indexed by class name and keeps track of the one on show. Creating
 * and showing are separate steps: a clone stays hidden until it is passed to Show.
 */
#include "framework/PopUIManager.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/TextFormat.h"
#include "framework/HiddenClone.h"

namespace game {

void PopUIManager::Initialize() {
    uiCollection.clear();
    for (const engine::Ref<PopUI>& templ : uis)
        if (const PopUI* ui = templ.Get()) uiCollection[ui->GetTypeName()] = templ;
    hasInitialized = true;
}

PopUI* PopUIManager::CreatePopUI(std::string_view className) {
    if (!hasInitialized) Initialize();
    auto found = uiCollection.find(className);
    const PopUI* templ = found == uiCollection.end() ? nullptr : found->second.Get();
    if (!templ) {
        engine::Log::Info(engine::Format(NotAPopUIFormat, className));
        return nullptr;
    }

    engine::GameObject* clone = CloneHidden(templ->gameObject(), root.Get());

    PopUI* ui = clone->GetComponent<PopUI>();
    ui->Created();
    return ui;
}

void PopUIManager::Show(PopUI* ui, engine::Vector2 position) {
    if (!ui) return;
    // If the shown pop-up was destroyed elsewhere, this does not match and the Dismiss below still
    // raises OnDismiss, so each OnShow follows a closed predecessor.
    if (isShowing && activeUI.Get() == ui) {
        ui->Show(position);
        return;
    }
    if (isShowing) Dismiss();
    OnShow.Invoke();
    ui->Show(position);
    activeUI = ui;
    isShowing = true;
}

void PopUIManager::Dismiss() {
    if (!isShowing) return;
    PopUI* ui = activeUI.Get();
    // The state is cleared before the calls below, so a nested Dismiss returns at once and
    // handlers see nothing shown.
    activeUI = nullptr;
    isShowing = false;
    if (ui) ui->Dismiss();
    OnDismiss.Invoke();
}

}  // namespace game
