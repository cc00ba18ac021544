/*
 * Builds the starting parts of a box template, an inactive framed root and a corner cancel button,
 * which gets no listener here: MessageBox::SetCancelButton adds it.
 */
#include "ui/MessageBoxFrame.h"

#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Selectable.h"
#include "engine/Transform.h"
#include "framework/ClickAudio.h"

namespace game {

using engine::GameObject;

GameObject* MessageBoxFrame::Create(const std::string& name, engine::Vector2 size) {
    GameObject* root = GameObject::CreateTemplate(name, true);
    root->SetActive(false);
    root->rectTransform()->sizeDelta = size;
    SceneBuilder::AddImage(root, palette::kFrameColor);
    return root;
}

engine::Button* MessageBoxFrame::AddCancelButton(GameObject* frame, const TextStyle& label, float inset,
                                                 bool clickSound) {
    // The offsets are negative because they run inward from the top right corner: with an inset of
    // 65, the 90-unit square spans 20 to 110 units in from both edges.
    GameObject* cancel = SceneBuilder::Place("CancelButton", frame->transform(), {1, 1}, {-inset, -inset}, {90, 90});
    engine::Image* image = SceneBuilder::AddImage(cancel, palette::kButtonColor);
    if (clickSound) cancel->AddComponent<ClickAudio>();
    engine::Button* button = SceneBuilder::AddButton(cancel, image);
    SceneBuilder::AddLabel(cancel, "×", label);
    return button;
}

}  // namespace game
