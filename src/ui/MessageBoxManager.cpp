#include "ui/MessageBoxManager.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/TextFormat.h"
#include "framework/HiddenClone.h"

namespace game {

void MessageBoxManager::Initialize() {
    messgeBoxIndexes.clear();
    activeMessageBoxList.clear();
    for (size_t i = 0; i < messageBoxTemplates.size(); ++i)
        if (const MessageBox* box = messageBoxTemplates[i].Get())
            messgeBoxIndexes[box->GetTypeName()] = static_cast<int>(i);
    hasInitialized = true;
}

MessageBox* MessageBoxManager::CreateMessageBox(std::string_view className) {
    if (!hasInitialized) Initialize();
    auto found = messgeBoxIndexes.find(className);
    const MessageBox* templ = found == messgeBoxIndexes.end() ? nullptr : messageBoxTemplates[found->second].Get();
    if (!templ) {
        engine::Log::Error(engine::Format("{0}は有効なメッセージボックスのコンポーネントではありません。", className));
        return nullptr;
    }

    engine::GameObject* clone = CloneHidden(templ->gameObject(), root.Get());

    MessageBox* box = clone->GetComponent<MessageBox>();
    box->Created();
    return box;
}

void MessageBoxManager::Show(MessageBox* box) {
    // A dismissed box is destroyed at the end of the frame: listed again it would leave a dead entry
    // behind, and with it the background and a swallowed back key.
    if (!box || box->dismissed) return;
    auto listed = std::find_if(activeMessageBoxList.begin(), activeMessageBoxList.end(),
                               [box](const engine::Ref<MessageBox>& open) { return open.Get() == box; });
    if (listed != activeMessageBoxList.end()) {
        // A box shown already is only brought to the front: listed once, so that one dismissal closes it.
        activeMessageBoxList.erase(listed);
        activeMessageBoxList.emplace_back(box);
        box->transform()->SetAsLastSibling();
        OnChanged.Invoke();
        return;
    }
    activeMessageBoxList.emplace_back(box);
    box->transform()->SetAsLastSibling();
    OnChanged.Invoke();
    box->Show();
}

void MessageBoxManager::Dismiss(MessageBox* box) {
    if (!box || box->dismissed) return;
    box->Dismiss();
    auto it = std::find_if(activeMessageBoxList.begin(), activeMessageBoxList.end(),
                           [box](const engine::Ref<MessageBox>& open) { return open.Get() == box; });
    if (it != activeMessageBoxList.end()) activeMessageBoxList.erase(it);
    OnChanged.Invoke();
}

// A box already being dismissed (DismissAll called from one of its callbacks, or from a callback of a
// box that DismissAll itself is closing) stays listed until its own dismissal ends; it is passed over,
// so that the loop ends once every other box is closed.
void MessageBoxManager::DismissAll() {
    for (;;) {
        auto oldest = std::find_if(activeMessageBoxList.begin(), activeMessageBoxList.end(),
                                   [](const engine::Ref<MessageBox>& open) { return !open || !open->dismissed; });
        if (oldest == activeMessageBoxList.end()) return;
        MessageBox* box = oldest->Get();
        if (!box) {
            // A box whose object went some other way (its scene was unloaded) only leaves the list.
            activeMessageBoxList.erase(oldest);
            OnChanged.Invoke();
            continue;
        }
        Dismiss(box);
    }
}

MessageBox* MessageBoxManager::GetMessageBoxAtIndex(int index) const {
    if (index < 0 || index >= ActiveMessageBoxCount()) return nullptr;
    return activeMessageBoxList[static_cast<size_t>(index)].Get();
}

MessageBox* MessageBoxManager::Forefront() const {
    return activeMessageBoxList.empty() ? nullptr : activeMessageBoxList.back().Get();
}

bool MessageBoxManager::CanCancelForefront() const {
    const MessageBox* box = Forefront();
    return box && box->Cancelable();
}

void MessageBoxManager::CancelForefront() {
    if (CanCancelForefront()) Forefront()->Cancel();
}

bool MessageBoxManager::ExistsAndroidBackKeyAction() const {
    const MessageBox* box = Forefront();
    return box && static_cast<bool>(box->AndroidBackKeyAction());
}

void MessageBoxManager::ExecuteAndroidBackKeyAction() {
    if (!ExistsAndroidBackKeyAction()) return;
    // A copy: the action may close the box and so replace or drop what it holds.
    std::function<void()> action = Forefront()->AndroidBackKeyAction();
    action();
}

}  // namespace game
