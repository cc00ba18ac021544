/*
 * Combines SceneBuilder's pieces into larger controls that several screens use: placed texts,
 * buttons with sound, volume rows and recycling lists. Each function builds the objects and
 * components and returns the main component. Values, listeners and cells are left to the caller,
 * and nothing is kept between calls.
 */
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

// The row is 800 wide. The label, centred 100 from its left edge and 200 wide, covers 0 to 200;
// the slider, centred 280 from its right edge and 540 wide, covers 250 to 790. That leaves a gap
// of 50 between them and 10 at the right, so a change to one width or position needs a look at the
// others.
engine::Slider* VolumeSlider(engine::GameObject* parent, const std::string& name, float y, const std::string& label,
                             const TextStyle& labelStyle) {
    engine::GameObject* row = SceneBuilder::Place(name, parent->transform(), {0.5f, 0.5f}, {0, y}, {800, 100});
    SceneBuilder::AddText(SceneBuilder::Place("Label", row->transform(), {0, 0.5f}, {100, 0}, {200, 80}), labelStyle,
                          label);
    engine::GameObject* sliderObject = SceneBuilder::Place("Slider", row->transform(), {1, 0.5f}, {-280, 0}, {540, 60});
    // The grey track takes touches while the fill below does not, so a press anywhere on the bar
    // lands on the slider's own object.
    SceneBuilder::AddImage(sliderObject, engine::Color(0.7f, 0.7f, 0.7f, 1));
    engine::GameObject* fill = engine::GameObject::CreateStretchedUI("Fill", sliderObject->transform());
    SceneBuilder::AddImage(fill, palette::kSwitchColor, false);
    auto* slider = sliderObject->AddComponent<engine::Slider>();
    // The slider shows its value through this rectangle. Its range and value stay those of a new
    // Slider until the caller sets them.
    slider->fillRect = fill->rectTransform();
    return slider;
}

engine::RecyclingScroller* RecyclingList(engine::GameObject* g, engine::RecyclingScroller::Direction direction,
                                         const std::string& contentName, engine::Color background, bool raycastTarget) {
    // The one direction drives both components: the scroll area gets exactly one free axis, and
    // the scroller is told the same direction. If the two differed, cells would be laid out along
    // an axis that cannot be scrolled.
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
