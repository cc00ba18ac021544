/*
 * Assembles UI objects out of engine components for the code that builds scenes. CreateScreenRoot
 * builds on CreateSceneRoot, and the button helpers build on AddImage and AddLabel, so a default
 * changed in a small helper reaches the larger ones. The functions are static and keep no state:
 * what they make lives on the GameObject passed in or returned. The root comes back inactive, and
 * the caller must activate it once the scene is wired.
 */
#include "framework/SceneBuilder.h"

#include "engine/Canvas.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/LayoutGroup.h"
#include "engine/Selectable.h"
#include "engine/Transform.h"
#include "framework/SceneUISettings.h"
#include "framework/SubSceneRequirement.h"

namespace game {

using engine::GameObject;

GameObject* SceneBuilder::Place(const std::string& name, engine::Transform* parent, engine::Vector2 anchor,
                                engine::Vector2 position, engine::Vector2 size) {
    // The same anchor serves as minimum and maximum, so the size is absolute and does not follow
    // the parent's. Anchor {1, 0.5}, position {-280, 0} and size {540, 60} put the right edge 10
    // inside the parent's right edge: -280 + 540 / 2 = -10.
    return GameObject::CreateUI(name, parent, anchor, anchor, {0.5f, 0.5f}, position, size);
}

GameObject* SceneBuilder::CreateSceneRoot(std::string name, bool raycaster) {
    GameObject* root = GameObject::CreateUI(std::move(name));
    // Comes before the first AddComponent, so that the canvas and everything after it are added to
    // an object that is already inactive.
    root->SetActive(false);
    auto* canvas = root->AddComponent<engine::Canvas>();
    if (raycaster) root->AddComponent<engine::GraphicRaycaster>();
    // SceneStack finds a scene's canvases through these settings, so a canvas that is not listed
    // there is neither disabled after loading nor recorded with its sorting order.
    root->AddComponent<SceneUISettings>()->canvases.emplace_back(canvas);
    return root;
}

GameObject* SceneBuilder::CreateScreenRoot(std::string name, const SubScenes& layers,
                                           std::optional<engine::Color> background) {
    // The raycaster argument is left at its default, so a full screen takes touches.
    GameObject* root = CreateSceneRoot(std::move(name));
    auto* requirement = root->AddComponent<SubSceneRequirement>();
    requirement->SetFloating(layers.floating);
    requirement->SetHeader(layers.header);
    requirement->SetDeviceInformation(layers.deviceInformation);
    // Only an absent colour skips the child; a fully transparent one still creates "Background".
    if (background) AddImage(GameObject::CreateStretchedUI("Background", root->transform()), *background, false);
    return root;
}

engine::Image* SceneBuilder::AddImage(GameObject* g, engine::Color color, bool raycastTarget) {
    auto* image = g->AddComponent<engine::Image>();
    image->color = color;
    image->raycastTarget = raycastTarget;
    return image;
}

engine::Text* SceneBuilder::AddText(GameObject* g, const TextStyle& style, std::string text) {
    auto* label = g->AddComponent<engine::Text>();
    label->fontSize = style.fontSize;
    label->alignment = style.alignment;
    label->color = style.color;
    label->raycastTarget = style.raycastTarget;
    label->SetText(std::move(text));
    return label;
}

engine::Text* SceneBuilder::AddLabel(GameObject* g, std::string text, const TextStyle& style) {
    // The returned text sits on the new child, not on g, so moving or hiding the text's object
    // leaves g as it is.
    return AddText(GameObject::CreateStretchedUI("Label", g->transform()), style, std::move(text));
}

engine::Button* SceneBuilder::AddButton(GameObject* g, engine::Color color) {
    // The image keeps AddImage's default of taking touches, which is what lets a tap reach the
    // button.
    return AddButton(g, AddImage(g, color));
}

engine::Button* SceneBuilder::AddButton(GameObject* g, engine::Graphic* targetGraphic) {
    auto* button = g->AddComponent<engine::Button>();
    button->targetGraphic = targetGraphic;
    return button;
}

engine::Button* SceneBuilder::AddLabeledButton(GameObject* g, engine::Color color, std::string label,
                                               const TextStyle& style) {
    // The image and button go on g first and the label on a child. Only the button is returned; a
    // caller that wants to change the text later must find the child "Label".
    engine::Button* button = AddButton(g, color);
    AddLabel(g, std::move(label), style);
    return button;
}

namespace {
// Both group types have the same setting fields, so one template fills either. A field added to
// LayoutSettings must also be copied here, or it has no effect on rows and columns.
template <class Group>
Group* AddGroup(GameObject* g, const LayoutSettings& settings) {
    auto* group = g->AddComponent<Group>();
    group->padding = settings.padding;
    group->spacing = settings.spacing;
    group->childAlignment = settings.childAlignment;
    group->childControlWidth = settings.childControlWidth;
    group->childControlHeight = settings.childControlHeight;
    group->childForceExpandWidth = settings.childForceExpandWidth;
    group->childForceExpandHeight = settings.childForceExpandHeight;
    return group;
}
}  // namespace

engine::VerticalLayoutGroup* SceneBuilder::AddColumn(GameObject* g, const LayoutSettings& settings) {
    return AddGroup<engine::VerticalLayoutGroup>(g, settings);
}

engine::HorizontalLayoutGroup* SceneBuilder::AddRow(GameObject* g, const LayoutSettings& settings) {
    return AddGroup<engine::HorizontalLayoutGroup>(g, settings);
}

engine::LayoutElement* SceneBuilder::AddLayoutElement(GameObject* g, float preferredWidth, float preferredHeight) {
    auto* element = g->AddComponent<engine::LayoutElement>();
    // Both sizes are written even when left at -1: AddLayoutElement(g, 200) fixes the width at 200
    // and leaves the height to the content.
    element->SetPreferredWidth(preferredWidth);
    element->SetPreferredHeight(preferredHeight);
    return element;
}

}  // namespace game
