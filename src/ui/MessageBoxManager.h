#pragma once
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "framework/SingletonComponent.h"
#include "ui/MessageBox.h"
#include "ui/MessageBoxSimple.h"

namespace game {

// Makes, opens and closes the modal boxes. It lives in the message-box scene and holds one template
// per box class; the open boxes are kept in one list in the order they were shown, the last one being
// the forefront box, the only one that the back key and the dim background act on. Showing a box never
// waits for another one.
//
// Show(box):    the box joins the end of the list and becomes the last child of `root` (drawn over
//               every other box); OnChanged; the box's Show (WillShowCallback, activation,
//               DidShowCallback). A box shown already is only brought to the front (moved to the end
//               of the list and of `root`'s children; OnChanged, no show callbacks); a dismissed box
//               is not shown again.
// Dismiss(box): the box's Dismiss (WillDismissCallback, deactivation, DidDismissCallback, destruction
//               at the end of the frame); the box leaves the list; OnChanged. During DidDismissCallback
//               the box is still listed, so a box shown from there is the forefront box once the
//               dismissed one has left. A box that was never shown is closed the same way, leaving the
//               list as it is; a box already dismissed is left alone.
class MessageBoxManager : public SingletonComponent<MessageBoxManager> {
    ENGINE_COMPONENT(MessageBoxManager)

    // The parent of every created box (a transform of the message-box scene).
    engine::Ref<engine::Transform> root;
    // One template per box class, set in the scene.
    std::vector<engine::Ref<MessageBox>> messageBoxTemplates;

    // Indexes the templates by the class name of their box component (a later template of the same
    // class wins) and starts an empty list. Run by the host scene when it loads, or by the first Create.
    void Initialize();

    // A new, hidden box of class T made from its template and already through Created(); not shown
    // and not listed. None, with the error "<T>は有効なメッセージボックスのコンポーネントではありません。",
    // when no template is of class T.
    template <class T>
        requires std::is_base_of_v<MessageBox, T>
    T* Create() {
        return dynamic_cast<T*>(CreateMessageBox(T::TypeName));
    }

    // A notice: a new, hidden box of class T from the manager of the running scenes, with an empty title,
    // the message and no cancel. None when there is no manager or no template of class T.
    template <class T>
        requires std::is_base_of_v<MessageBoxSimple, T>
    static T* CreateNotice(const std::string& message) {
        MessageBoxManager* manager = Instance();
        T* box = manager ? manager->Create<T>() : nullptr;
        if (!box) return nullptr;
        box->SetTitle("");
        box->SetMessage(message);
        box->SetCancelable(false);
        return box;
    }

    void Show(MessageBox* box);
    void Dismiss(MessageBox* box);
    // Dismisses the oldest open box until none is open but those already being dismissed (a dismiss
    // callback that calls it again, or calls it while its own box closes, returns).
    void DismissAll();

    int ActiveMessageBoxCount() const { return static_cast<int>(activeMessageBoxList.size()); }
    // The open box at that place (0 the oldest, count - 1 the forefront); null outside the list.
    MessageBox* GetMessageBoxAtIndex(int index) const;

    bool CanCancelForefront() const;
    // Cancels the forefront box when it is cancelable; otherwise nothing.
    void CancelForefront();
    bool ExistsAndroidBackKeyAction() const;
    // Runs the forefront box's back-key action when it has one; the box stays open unless the action
    // closes it.
    void ExecuteAndroidBackKeyAction();

    // Raised after every change of the list.
    engine::Event<> OnChanged;

private:
    MessageBox* CreateMessageBox(std::string_view className);
    MessageBox* Forefront() const;

    std::map<std::string, int, std::less<>> messgeBoxIndexes;
    bool hasInitialized = false;
    std::vector<engine::Ref<MessageBox>> activeMessageBoxList;
};

}  // namespace game
