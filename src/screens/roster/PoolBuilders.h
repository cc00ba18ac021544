/*
 * Gives pool screen builders a common dark text style and one way to make a button. Both are
 * inline, so several source files can include this header without clashing definitions.
 */
#pragma once

#include <string>

#include "engine/GameObject.h"
#include "engine/Selectable.h"
#include "engine/Transform.h"
#include "framework/ClickAudio.h"
#include "framework/SceneBuilder.h"
#include "framework/SceneParts.h"

// What the two pool screens' builders share: their text styles and their labelled, sounding buttons.
namespace game::pool_builders {

using scene_parts::kLabel;
inline const TextStyle kDark{.fontSize = 30, .alignment = engine::TextAnchor::MiddleCenter,
                             .color = palette::kTextColor};

inline engine::Button* Button(const std::string& name, engine::Transform* parent, engine::Vector2 anchor,
                              engine::Vector2 position, engine::Vector2 size, const std::string& label) {
    // The object is placed first, because the click sound and the labelled button are both added
    // to it.
    engine::GameObject* g = SceneBuilder::Place(name, parent, anchor, position, size);
    g->AddComponent<ClickAudio>();
    return SceneBuilder::AddLabeledButton(g, palette::kButtonColor, label, kLabel);
}

}  // namespace game::pool_builders
