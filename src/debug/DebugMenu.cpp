/*
 * Builds the menu's columns from inactive templates. Initialize must run first, since it fills the
 * dictionary in which SetPane looks up a pane kind. SetPane then closes the columns in the way,
 * clones a pane and a holder, joins them and shows both.
 */
#include "debug/DebugMenu.h"

namespace game::Debugging {

void DebugMenu::Initialize() {
    originalPaneDictionary.clear();
    for (const auto& pane : originalPanes) {
        if (!pane) continue;
        pane->gameObject()->SetActive(false);
        // The key must equal the T::TypeName that SetPane<T> looks up; of two templates with the
        // same type name the later one stays.
        originalPaneDictionary[pane->GetTypeName()] = pane;
    }
    if (originalPaneHolder) originalPaneHolder->gameObject()->SetActive(false);
    paneHolders.clear();
    Close();
}

void DebugMenu::Open() { gameObject()->SetActive(true); }

void DebugMenu::Close() { gameObject()->SetActive(false); }

DebugPane* DebugMenu::SetPane(std::string_view kind, int index, const std::string& title) {
    // With columns 0, 1 and 2 open, index 1 destroys 2 and then 1. This precedes the template
    // lookup, so a failed opening still closes them.
    while (static_cast<int>(paneHolders.size()) > std::max(index, 0)) {
        if (DebugPaneHolder* last = paneHolders.back().Get()) engine::DestroyImmediate(last->gameObject());
        paneHolders.pop_back();
    }
    auto found = originalPaneDictionary.find(kind);
    if (found == originalPaneDictionary.end() || !found->second || !originalPaneHolder || !paneRoot) return nullptr;

    engine::GameObject* paneObject = engine::Instantiate(found->second->gameObject(), paneRoot.Get());
    auto* pane = static_cast<DebugPane*>(paneObject->GetComponent(std::string(kind)));
    pane->Initialize();

    engine::GameObject* holderObject = engine::Instantiate(originalPaneHolder->gameObject(), paneRoot.Get());
    holderObject->name = "Column" + std::to_string(index);
    auto* holder = holderObject->GetComponent<DebugPaneHolder>();
    holder->Initialize(index, title);
    // The pane becomes a descendant of the holder's object here, so destroying the holder later
    // takes the pane with it.
    holder->SetPane(pane);
    paneObject->name = kind;

    paneHolders.emplace_back(holder);
    paneObject->SetActive(true);
    holderObject->SetActive(true);
    return pane;
}

}  // namespace game::Debugging
