#pragma once
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "framework/PopUI.h"
#include "framework/SingletonComponent.h"

namespace game {

// Makes, shows and closes the pop-ups of the pop-up scene, one at a time. It holds one template per
// pop-up class; a created pop-up stays hidden under `root` until it is shown.
//
// Show(ui, position): a different pop-up shown before is dismissed first (OnDismiss); OnShow; the
//                     pop-up's Show. Showing the pop-up that is already shown only moves it.
// Dismiss():          the shown pop-up's Dismiss (hidden and destroyed); OnDismiss. Nothing, and no
//                     event, while none is shown.
class PopUIManager : public SingletonComponent<PopUIManager> {
    ENGINE_COMPONENT(PopUIManager)

    static constexpr const char* NotAPopUIFormat = "{0}は有効なポップUIのコンポーネントではありません。";

    // The parent of created pop-ups; set in the scene.
    engine::Ref<engine::Transform> root;
    // The templates; set in the scene.
    std::vector<engine::Ref<PopUI>> uis;

    // Raised when a pop-up is shown and when it is dismissed.
    engine::Event<> OnShow;
    engine::Event<> OnDismiss;

    // Indexes the templates by the class name of their pop-up component (a later template of the same
    // class replaces the earlier). Run by the scene when it loads, or by the first Create.
    void Initialize();

    // A new, hidden pop-up of class T made from its template and already through Created(); none, with
    // the information line NotAPopUIFormat, when no template is of class T.
    template <class T>
        requires std::is_base_of_v<PopUI, T>
    T* Create() {
        return dynamic_cast<T*>(CreatePopUI(T::TypeName));
    }

    void Show(PopUI* ui, engine::Vector2 position);
    void Dismiss();
    // True while a pop-up is shown.
    bool CanDismiss() const { return isShowing; }
    // The pop-up shown now, or null.
    PopUI* ActiveUI() const { return activeUI.Get(); }

private:
    PopUI* CreatePopUI(std::string_view className);

    engine::Ref<PopUI> activeUI;
    // Whether a pop-up was shown and not dismissed through the manager, even if something else has
    // destroyed it since, so that the next Dismiss still tells OnDismiss.
    bool isShowing = false;
    bool hasInitialized = false;
    std::map<std::string, engine::Ref<PopUI>, std::less<>> uiCollection;
};

}  // namespace game
