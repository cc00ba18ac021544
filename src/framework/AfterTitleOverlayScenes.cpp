/*
 * Builds three overlay scenes in code: a blur capturer, a tooltip layer and a pop-up layer.
 * Register hands the scene registry one build function for each scene name. Each build function
 * creates a root, adds the controller, fills in the controller's fields and activates the root
 * last. The pop-up templates come from a list of paths shared by the whole process, which is read
 * when the pop-up scene is built, so a path added later has no effect on a scene that already
 * exists.
 */
#include "framework/AfterTitleOverlayScenes.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Rendering.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Selectable.h"
#include "engine/Transform.h"
#include "framework/BluredScreenCapturerSceneController.h"
#include "framework/PopUISceneController.h"
#include "framework/SceneBuilder.h"
#include "framework/TooltipSceneController.h"

namespace game {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;

namespace {

void BuildBluredScreenCapturer(engine::Scene&) {
    // Registered before the root exists, so that the shader's name is already known when the
    // controller is activated.
    engine::Engine::Current().Get<engine::RenderingSystem>().RegisterShader(StaticBluredScreen::shaderName);
    GameObject* root = SceneBuilder::CreateSceneRoot(BluredScreenCapturerSceneController::SceneName, false);
    auto* controller = root->AddComponent<BluredScreenCapturerSceneController>();
    controller->uiRoot = root->rectTransform();
    // Activated only after uiRoot is set, so that whatever runs on activation finds the field
    // filled in.
    root->SetActive(true);
}

// The tooltip's texts: dark on its light frame.
const Color kTooltipTextColor{0.15f, 0.10f, 0.05f, 1};

void BuildTooltip(engine::Scene&) {
    GameObject* root = SceneBuilder::CreateSceneRoot(TooltipSceneController::SceneName, false);
    auto* controller = root->AddComponent<TooltipSceneController>();

    // Each anchor sits at its point of the screen, 40 units inside the edges it is near.
    struct AnchorPlace {
        const char* name;
        Vector2 at;
        // A pointer to the controller's member lets one loop create each anchor and store it in
        // the field that its row names.
        engine::Ref<Transform> TooltipSceneController::*field;
    };
    const AnchorPlace anchors[] = {
        {"CenterAnchor", {0.5f, 0.5f}, &TooltipSceneController::centerAnchor},
        {"TopLeftAnchor", {0, 1}, &TooltipSceneController::topLeftAnchor},
        {"TopCenterAnchor", {0.5f, 1}, &TooltipSceneController::topCenterAnchor},
        {"TopRightAnchor", {1, 1}, &TooltipSceneController::topRightAnchor},
        {"CenterLeftAnchor", {0, 0.5f}, &TooltipSceneController::centerLeftAnchor},
        {"CenterRightAnchor", {1, 0.5f}, &TooltipSceneController::centerRightAnchor},
        {"BottomLeftAnchor", {0, 0}, &TooltipSceneController::bottomLeftAnchor},
        {"BottomCenterAnchor", {0.5f, 0}, &TooltipSceneController::bottomCenterAnchor},
        {"BottomRightAnchor", {1, 0}, &TooltipSceneController::bottomRightAnchor},
    };
    constexpr float kInset = 40;
    for (const AnchorPlace& a : anchors) {
        // The inset points inwards: {0, 1} gives {40, -40} and {0.5, 1} gives {0, -40}. The exact
        // comparisons hold because the table uses the literals 0, 0.5 and 1, which a float
        // represents exactly.
        Vector2 offset{a.at.x == 0 ? kInset : (a.at.x == 1 ? -kInset : 0),
                       a.at.y == 0 ? kInset : (a.at.y == 1 ? -kInset : 0)};
        GameObject* anchor = GameObject::CreateUI(a.name, root->transform(), a.at, a.at, a.at, offset, {0, 0});
        controller->*(a.field) = anchor->transform();
    }

    GameObject* frame = GameObject::CreateUI("Tooltip", root->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                                             {0, 0}, {560, 220});
    SceneBuilder::AddImage(frame, Color{0.98f, 0.96f, 0.90f, 0.95f}, false);
    auto* tooltip = frame->AddComponent<Tooltip>();

    GameObject* icon = GameObject::CreateUI("Icon", frame->transform(), {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {20, 0},
                                            {120, 120});
    engine::Image* iconImage = SceneBuilder::AddImage(icon, Color::white(), false);
    // Stretched along the frame's top edge: the width is 560 - 180 = 380 and the centre lies at
    // 280 + 70 = 350, so the title spans 160 to 540. That leaves 20 units after the icon, which
    // ends at 140, and 20 at the right edge.
    GameObject* title = GameObject::CreateUI("Title", frame->transform(), {0, 1}, {1, 1}, {0.5f, 1}, {70, -16},
                                             {-180, 56});
    // Uses the title's columns. The height is 220 - 100 = 120 around 110 - 28 = 82, so the message
    // spans 22 to 142 from the bottom, just below the title, whose lower edge is at 148.
    GameObject* message = GameObject::CreateUI("Message", frame->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {70, -28},
                                               {-180, -100});
    tooltip->titleText = SceneBuilder::AddText(title, {.fontSize = 36, .color = kTooltipTextColor});
    tooltip->messageText = SceneBuilder::AddText(message, {.fontSize = 30, .color = kTooltipTextColor});
    tooltip->iconImage = iconImage;
    controller->tooltip = tooltip;
    root->SetActive(true);
}

std::vector<std::string>& AddedPopUITemplatePaths() {
    // Constructed on first use, so that a path can be added even while other static objects are
    // still being initialised.
    static std::vector<std::string> paths;
    return paths;
}

void BuildPopUI(engine::Scene&) {
    auto& resources = engine::Engine::Current().Get<engine::Resources>();
    GameObject* root = SceneBuilder::CreateSceneRoot(PopUISceneController::SceneName);
    auto* controller = root->AddComponent<PopUISceneController>();
    auto* manager = root->AddComponent<PopUIManager>();

    GameObject* catcher = GameObject::CreateStretchedUI("ClickCheck", root->transform());
    engine::Button* catcherButton = SceneBuilder::AddButton(catcher, Color::clear());
    GameObject* popUIRoot = GameObject::CreateStretchedUI("Root", root->transform());

    manager->root = popUIRoot->transform();
    // A path that yields no PopUI is skipped, so the manager's list can be shorter than the path
    // list but keeps its order.
    for (const std::string& path : AfterTitleOverlayScenes::PopUITemplatePaths())
        if (auto* templ = resources.Load<PopUI>(path)) manager->uis.emplace_back(templ);
    controller->manager = manager;
    controller->clickCheck = catcherButton;
    root->SetActive(true);
}

}  // namespace

// Returns a copy, so that paths added later do not disturb a caller that is going through the
// result.
std::vector<std::string> AfterTitleOverlayScenes::PopUITemplatePaths() { return AddedPopUITemplatePaths(); }

// A path that is already known keeps its first position and is not added twice, so repeated set-up
// calls do no harm.
void AfterTitleOverlayScenes::AddPopUITemplatePath(std::string resourcePath) {
    auto& paths = AddedPopUITemplatePaths();
    for (const std::string& known : paths)
        if (known == resourcePath) return;
    paths.push_back(std::move(resourcePath));
}

void AfterTitleOverlayScenes::Register() {
    auto& scenes = engine::SceneRegistry::Instance();
    scenes.Register(BluredScreenCapturerSceneController::SceneName, BuildBluredScreenCapturer);
    scenes.Register(TooltipSceneController::SceneName, BuildTooltip);
    scenes.Register(PopUISceneController::SceneName, BuildPopUI);
}

}  // namespace game
