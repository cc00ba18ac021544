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

engine::RecyclingScroller* RecyclingList(engine::GameObject* g, engine::RecyclingScroller::Direction direction,
                                         const std::string& contentName, engine::Color background, bool raycastTarget) {
    const bool vertical = direction == engine::RecyclingScroller::Direction::Vertical;
    SceneBuilder::AddImage(g, background, raycastTarget);
    auto* area = g->AddComponent<engine::ScrollRect>();
    area->horizontal = !vertical;
    area->vertical = vertical;
    area->content = engine::GameObject::CreateUI(contentName, g->transform())->rectTransform();
    auto* list = g->AddComponent<engine::RecyclingScroller>();
    list->scrollDirection = direction;
    return list;
}

}  // namespace game::scene_parts
