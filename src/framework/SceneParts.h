#pragma once
#include <string>

#include "engine/Graphic.h"
#include "engine/Math.h"
#include "engine/RecyclingScroller.h"
#include "engine/ScrollRect.h"
#include "framework/SceneBuilder.h"

namespace engine {
class Button;
class GameObject;
class Slider;
class Transform;
}  // namespace engine

// What several screens' builders make alike: their label styles, texts on objects of their own,
// buttons with the click sound, recycling lists and volume sliders.
namespace game::scene_parts {

// A light label in the middle of a button, a tab or a dark panel.
inline constexpr TextStyle kLabel{.fontSize = 30, .alignment = engine::TextAnchor::MiddleCenter};
// A dark text in the middle of a light frame or cell.
inline constexpr TextStyle kDark{.fontSize = 28, .alignment = engine::TextAnchor::MiddleCenter,
                                 .color = palette::kTextColor};

// A text on a new object, placed as SceneBuilder::Place places it.
engine::Text* TextAt(const std::string& name, engine::Transform* parent, engine::Vector2 anchor,
                     engine::Vector2 position, engine::Vector2 size, const TextStyle& style = kLabel,
                     std::string text = {});

// A button drawn by an image of that colour on the object, whose click plays the click sound. The
// sound's component comes after the button, so that the button's listeners hear the click first.
engine::Button* SoundingButton(engine::GameObject* g, engine::Color color);

// A volume row "name" of a box, `y` above the parent's middle: its label "Label" at the left and its
// slider "Slider" with the fill "Fill" at the right.
engine::Slider* VolumeSlider(engine::GameObject* parent, const std::string& name, float y, const std::string& label,
                             const TextStyle& labelStyle);

// A list that recycles its cells, on the object: an image of the colour (clear unless given) that
// takes touches unless told otherwise, the scroll area moving in the list's direction with its
// content, the new child `contentName`, then the RecyclingScroller in that direction.
engine::RecyclingScroller* RecyclingList(
    engine::GameObject* g,
    engine::RecyclingScroller::Direction direction = engine::RecyclingScroller::Direction::Vertical,
    const std::string& contentName = "Cells", engine::Color background = engine::Color::clear(),
    bool raycastTarget = true);

}  // namespace game::scene_parts
