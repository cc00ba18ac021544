/*
 * Copies this window's visibility and height to a spacer in another layout. Sync repeats on every
 * Update because the height can change while the window is open.
 */
#include "screens/roster/PartyWindowLayoutSync.h"

#include "engine/GameObject.h"

namespace game {

void PartyWindowLayoutSync::Awake() { ownRect = gameObject()->rectTransform(); }

void PartyWindowLayoutSync::SetPaddingLayoutObjectActive(bool active) {
    engine::GameObject* spacer = paddingLayoutObject ? paddingLayoutObject->gameObject() : nullptr;
    if (spacer && spacer->activeSelf() != active) spacer->SetActive(active);
}

void PartyWindowLayoutSync::Sync() {
    // Without a spacer there is nothing to size.
    if (!paddingLayoutObject) return;
    SetPaddingLayoutObjectActive(gameObject()->activeInHierarchy());
    if (ownRect) paddingLayoutObject->SetMinHeight(ownRect->rect().height);
}

}  // namespace game
