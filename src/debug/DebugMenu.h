#pragma once
#include <map>
#include <string>
#include <vector>

#include "debug/DebugPane.h"
#include "debug/DebugPaneHolder.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "framework/ComponentBase.h"

namespace game::Debugging {

// The visible menu: columns numbered from 0, laid out in creation order under paneRoot. Opening
// column k closes every column from k on, so column k exists only while columns 0 .. k-1 do. Each
// column and its pane are clones of the templates, made when the column opens and destroyed with it.
class DebugMenu : public ComponentBase {
    ENGINE_COMPONENT(DebugMenu)

    DebugMenu() = default;
    DebugMenu(const DebugMenu& other)
        : ComponentBase(other), paneRoot(other.paneRoot), originalPaneHolder(other.originalPaneHolder),
          originalPanes(other.originalPanes) {}

    engine::Ref<engine::Transform> paneRoot;
    engine::Ref<DebugPaneHolder> originalPaneHolder;
    // One template of each pane kind.
    std::vector<engine::Ref<DebugPane>> originalPanes;
    std::map<std::string, engine::Ref<DebugPane>, std::less<>> originalPaneDictionary;
    std::vector<engine::Ref<DebugPaneHolder>> paneHolders;

    // Hides the templates and the menu.
    void Initialize();
    void Open();
    void Close();
    bool IsOpen() const { return gameObject()->activeSelf(); }

    // The new pane of kind T opened as column `index` with `title`; null (and no column) when no
    // template of that kind exists.
    template <class T>
    T* SetPane(int index, const std::string& title) {
        return static_cast<T*>(SetPane(T::TypeName, index, title));
    }

private:
    DebugPane* SetPane(std::string_view kind, int index, const std::string& title);
};

}  // namespace game::Debugging
