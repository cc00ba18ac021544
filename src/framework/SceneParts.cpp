#include "framework/SceneParts.h"

#include <utility>

#include "engine/GameObject.h"
#include "engine/Selectable.h"
#include "engine/Transform.h"
#include "framework/ClickAudio.h"

namespace game::scene_parts {

engine::Text* TextAt(const std::string& name, engine::Transform* parent, engine::Vector2 anchor,
                     engine::Vector2 position, engine::Vector2 size, const TextStyle& style, std::string text) {
    return SceneBuilder::AddText(SceneBuilder::Place(name, parent, anchor, position, size), style, std::move(text));
}

engine::Button* SoundingButton(engine::GameObject* g, engine::Color color) {
    engine::Button* button = SceneBuilder::AddButton(g, color);
    g->AddComponent<ClickAudio>();
    return button;
}

}  // namespace game::scene_parts
