/*
 * Labels a column and fits a pane into it; without a pane or a parent area SetPane changes
 * nothing.
 */
#include "debug/DebugPaneHolder.h"

#include "debug/DebugPane.h"
#include "engine/GameObject.h"

namespace game::Debugging {

void DebugPaneHolder::Initialize(int paneIndex, const std::string& title) {
    PaneIndex = paneIndex;
    SetTitle(title);
}

void DebugPaneHolder::SetPane(DebugPane* pane) {
    if (!pane || !paneParent) return;
    engine::RectTransform* rect = pane->RectTransform();
    rect->SetParent(paneParent.Get(), false);
    // Anchors at the parent's corners with zero offsets make the pane follow the parent's size;
    // position and scale are reset to drop the template's values.
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 1};
    rect->SetOffsetMin({0, 0});
    rect->SetOffsetMax({0, 0});
    rect->localPosition = {};
    rect->localScale = {1, 1, 1};
}

}  // namespace game::Debugging
