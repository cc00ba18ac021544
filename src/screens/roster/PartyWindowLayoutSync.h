#pragma once
#include "engine/LayoutGroup.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "framework/ComponentBase.h"

namespace game {

// Keeps a spacer of the management screen's layout as tall as the party editor's window, and shown
// exactly while the window is, so that the follower list above keeps room for the open editor.
class PartyWindowLayoutSync : public ComponentBase {
    ENGINE_COMPONENT(PartyWindowLayoutSync)

    // The spacer; none leaves the layout alone.
    engine::Ref<engine::LayoutElement> paddingLayoutObject;

    void Sync();
    void SetPaddingLayoutObjectActive(bool active);

protected:
    void Awake() override;
    void OnEnable() override { Sync(); }
    void OnDisable() override { Sync(); }
    void Update() override { Sync(); }

private:
    engine::Ref<engine::RectTransform> ownRect;
};

}  // namespace game
