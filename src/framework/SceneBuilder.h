#pragma once
#include <optional>
#include <string>

#include "engine/Graphic.h"
#include "engine/Layout.h"
#include "engine/Math.h"

namespace engine {
class Button;
class GameObject;
class HorizontalLayoutGroup;
class LayoutElement;
class Transform;
class VerticalLayoutGroup;
}  // namespace engine

namespace game {

// The colours the built boxes, panels and bars share.
namespace palette {
inline constexpr engine::Color kFrameColor{0.96f, 0.93f, 0.86f, 1};
inline constexpr engine::Color kButtonColor{0.80f, 0.25f, 0.20f, 1};
inline constexpr engine::Color kSwitchColor{0.25f, 0.45f, 0.80f, 1};
inline constexpr engine::Color kTextColor{0.15f, 0.10f, 0.05f, 1};
}  // namespace palette

// How a text looks. The defaults are those of a new Text, except that a text built here takes no
// touches: a label never hides the button or the list under it from a tap.
struct TextStyle {
    float fontSize = 36;
    engine::TextAnchor alignment = engine::TextAnchor::UpperLeft;
    engine::Color color = engine::Color::white();
    bool raycastTarget = false;
};

// How a row or column lays out its children. The defaults are those of a new layout group.
struct LayoutSettings {
    engine::RectOffset padding{};
    float spacing = 0;
    engine::TextAnchor childAlignment = engine::TextAnchor::UpperLeft;
    bool childControlWidth = true;
    bool childControlHeight = true;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
};

// The shared layers a full screen wants while it is shown: SubSceneRequirement's wishes, as its scene
// sets them once. The defaults are those of a new SubSceneRequirement (every layer).
struct SubScenes {
    bool floating = true;
    bool header = true;
    bool deviceInformation = true;

    static constexpr SubScenes All() { return {}; }
    static constexpr SubScenes None() { return {.floating = false, .header = false, .deviceInformation = false}; }
};

// The pieces every scene file builds: its root, images, texts, buttons with their labels, rows and
// columns. Objects are made and placed with GameObject::CreateUI (or CreateStretchedUI); these add
// the pieces' components to them, in the order in which the engine expects them (a button after its
// image). Each returns the component it added, for the scene's controller to keep.
class SceneBuilder {
public:
    // The root of a scene: a UI object with its canvas, a raycaster when the scene takes touches, and
    // the scene's UI settings holding that canvas. It is inactive, so that nothing under it wakes
    // before the scene is wired: the scene file activates it last.
    static engine::GameObject* CreateSceneRoot(std::string name, bool raycaster = true);
    // The root of a full screen: CreateSceneRoot's, with the SubSceneRequirement that wants the layers
    // given and, when a colour is given, its first child "Background", a stretched image of that colour
    // that takes no touches. The screen's controller comes next, on the root.
    static engine::GameObject* CreateScreenRoot(std::string name, const SubScenes& layers,
                                                std::optional<engine::Color> background = std::nullopt);
    // A UI object under the parent, anchored at one point of it, pivot in its middle, at the position and
    // of the size given.
    static engine::GameObject* Place(const std::string& name, engine::Transform* parent, engine::Vector2 anchor,
                                     engine::Vector2 position, engine::Vector2 size);

    static engine::Image* AddImage(engine::GameObject* g, engine::Color color = engine::Color::white(),
                                   bool raycastTarget = true);
    static engine::Text* AddText(engine::GameObject* g, const TextStyle& style = {}, std::string text = {});
    // A text that fills the object: its child "Label".
    static engine::Text* AddLabel(engine::GameObject* g, std::string text, const TextStyle& style = {});

    // A button drawn by an image of that colour on the same object.
    static engine::Button* AddButton(engine::GameObject* g, engine::Color color);
    // A button drawn by a graphic the object already has (for components that must come between the
    // graphic and the button).
    static engine::Button* AddButton(engine::GameObject* g, engine::Graphic* targetGraphic);
    // A button with its label "Label" (AddButton, then AddLabel).
    static engine::Button* AddLabeledButton(engine::GameObject* g, engine::Color color, std::string label,
                                            const TextStyle& style = {});

    static engine::VerticalLayoutGroup* AddColumn(engine::GameObject* g, const LayoutSettings& settings = {});
    static engine::HorizontalLayoutGroup* AddRow(engine::GameObject* g, const LayoutSettings& settings = {});
    // The object's own sizes in its parent's layout; a size below 0 is left to its content.
    static engine::LayoutElement* AddLayoutElement(engine::GameObject* g, float preferredWidth = -1,
                                                   float preferredHeight = -1);
};

}  // namespace game
