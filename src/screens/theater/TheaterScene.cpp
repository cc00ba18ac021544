/*
 * Builds the theater's object tree in code and hands every reference to TheaterSceneController,
 * which fills and runs it. The drawer holds a title template and a row template that the
 * controller clones per movie, and two named tweens that it looks up by name. Register passes the
 * builder to the scene registry along with the movie fields and the projector template, while
 * Install connects the battle's ending to the skippable projector.
 */
#include "screens/theater/TheaterScene.h"

#include "assets/AssetURI.h"
#include "battle/controller/BattleSceneServices.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/SceneManager.h"
#include "engine/Selectable.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "framework/SceneBuilder.h"
#include "screens/theater/SkippableTheaterProjector.h"
#include "screens/theater/TheaterContent.h"
#include "screens/theater/TheaterSceneController.h"

namespace game {

using engine::Color;
using engine::GameObject;

namespace {

constexpr float DrawerWidth = 420;
constexpr const char* OpeningAnimation = "DrawerOpen";
constexpr const char* ClosingAnimation = "DrawerClose";

// Adds one horizontal slide of 0.25 seconds to the drawer. Both slides are components of the same
// type on one object, so the name is what tells them apart.
engine::NamedTweenAnimation* AddSlide(GameObject* drawer, const char* name, float toX) {
    auto* tween = drawer->AddComponent<engine::NamedTweenAnimation>();
    tween->animationName = name;
    tween->tweenType = engine::NamedTweenType::AnchorPos;
    tween->to = {toX, 0, 0};
    tween->duration = 0.25f;
    return tween;
}

void BuildTheater(engine::Scene&) {
    GameObject* root = SceneBuilder::CreateScreenRoot(TheaterSceneController::SceneName,
                                                      {.floating = true, .header = false, .deviceInformation = false});
    auto* controller = root->AddComponent<TheaterSceneController>();

    GameObject* screen = GameObject::CreateStretchedUI("Projector", root->transform());
    SceneBuilder::AddImage(screen, Color::black(), false);
    controller->projector = screen->AddComponent<TheaterProjector>();

    // The drawer starts closed: only its toggle shows at the left edge.
    GameObject* drawer = GameObject::CreateUI("Drawer", root->transform(), {0, 0}, {0, 1}, {1, 0.5f},
                                              {0, 0}, {DrawerWidth, -200});
    SceneBuilder::AddImage(drawer, Color{0.08f, 0.08f, 0.12f, 0.9f});
    // The drawer is created at x 0, its closed position. Opening moves it right by its own width,
    // 420, so the whole panel comes into view, and closing returns it to 0. A change of
    // DrawerWidth therefore changes both the size and the travel.
    AddSlide(drawer, OpeningAnimation, DrawerWidth);
    AddSlide(drawer, ClosingAnimation, 0);
    controller->drawerTweenObject = drawer;
    // InitializeDrawer compares these names with animationName on the tweens; a name that matches
    // none leaves its tween unset, and the toggle then moves nothing in that direction.
    controller->openingAnimationName = OpeningAnimation;
    controller->closingAnimationName = ClosingAnimation;

    // As a child of the drawer the toggle travels with it. It hangs on the right edge, outside the
    // panel, and so stays reachable when the drawer is closed.
    GameObject* toggleObject = GameObject::CreateUI("DrawerToggle", drawer->transform(), {1, 1}, {1, 1}, {0, 1},
                                                    {0, 0}, {120, 80});
    engine::Image* toggleFace = SceneBuilder::AddImage(toggleObject, Color{0.25f, 0.25f, 0.35f, 1});
    auto* toggle = toggleObject->AddComponent<engine::Toggle>();
    toggle->targetGraphic = toggleFace;
    SceneBuilder::AddText(GameObject::CreateStretchedUI("Label", toggleObject->transform()),
                          {.fontSize = 26, .alignment = engine::TextAnchor::MiddleCenter},
                          TheaterScene::DrawerToggleLabel);
    controller->drawerOpenCloseToggle = toggle;

    GameObject* rows = GameObject::CreateUI("Rows", drawer->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0},
                                            {-20, -20});
    SceneBuilder::AddColumn(rows, {.spacing = 8, .childForceExpandHeight = false});
    auto* group = rows->AddComponent<engine::ToggleGroup>();
    auto* tabs = rows->AddComponent<UITabController>();
    tabs->toggleGroup = group;
    // The rows do not exist yet: the controller adds their tabs itself in InitializeDrawer, once
    // the movies have been read.
    tabs->SetInitializeOnStart(false);
    controller->drawerRoot = rows;
    controller->drawerContentCellsTabController = tabs;

    // A template, not a row: SceneWillAppear hides it and InitializeDrawer clones it for each map
    // name, placing the clones under the same parent.
    GameObject* title = GameObject::CreateUI("TitleTemplate", rows->transform());
    SceneBuilder::AddLayoutElement(title, -1, 50);
    controller->originalTitleText = SceneBuilder::AddText(title, {.fontSize = 26});

    GameObject* cellObject = GameObject::CreateUI("ContentCellTemplate", rows->transform());
    SceneBuilder::AddLayoutElement(cellObject, -1, 70);
    engine::Image* cellFace = SceneBuilder::AddImage(cellObject, Color{0.2f, 0.2f, 0.28f, 1});
    auto* cellToggle = cellObject->AddComponent<engine::Toggle>();
    cellToggle->targetGraphic = cellFace;
    // Clones copy this state, so the rows start unselected.
    cellToggle->SetIsOnWithoutNotify(false);
    // The tab has to sit on the same object as the cell, since InitializeDrawer fetches it from
    // the cloned cell with GetComponent.
    auto* tab = cellObject->AddComponent<UITab>();
    tab->toggle = cellToggle;
    auto* cell = cellObject->AddComponent<TheaterDrawerContentCell>();
    cell->labelText = SceneBuilder::AddText(GameObject::CreateStretchedUI("Label", cellObject->transform()),
                                            {.fontSize = 28, .alignment = engine::TextAnchor::MiddleCenter});
    controller->originalContentCell = cell;

    // Activation comes last, when the references assigned above are all in place.
    root->SetActive(true);
}

}  // namespace

void TheaterScene::Register() {
    TheaterContent::RegisterFields();
    SkippableTheaterProjector::RegisterTemplate();
    engine::SceneRegistry::Instance().Register(TheaterSceneController::SceneName, BuildTheater);
}

void TheaterScene::Install() {
    // The returned task covers the whole showing, so a caller that awaits it continues after the
    // movie has ended or was skipped. The ending ID goes into the same URI form that the theater
    // uses for its own movies.
    BattleSceneServices::Installed().PlayEndingMovie = [](engine::Transform* parent, int endingID) {
        return SkippableTheaterProjector::PlayMovie(parent, AssetURI::Theater::Contents_StageMapMovie_Arg0(endingID));
    };
}

}  // namespace game
