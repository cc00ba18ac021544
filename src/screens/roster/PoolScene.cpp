/*
 * Builds the pool screen in code: it creates the object tree, adds the components and fills in the
 * references they expect. BuildPool makes the screen and hands the controller its area, figure
 * template, buttons and the panel that DetailPanel returns. Figure makes the skeleton object for
 * both the template and the panel's grid. Nothing here reacts to a press; the controller and the
 * panel attach their handlers when the scene loads. Some code elsewhere finds objects by child
 * index, so the order of children matters.
 */
#include "screens/roster/PoolScene.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/LayoutGroup.h"
#include "engine/SceneManager.h"
#include "engine/Selectable.h"
#include "engine/Skeleton.h"
#include "engine/Transform.h"
#include "framework/ClickAudio.h"
#include "framework/SceneBuilder.h"
#include "framework/SkeletonPlayer.h"
#include "screens/roster/PoolBuilders.h"
#include "screens/roster/PoolContent.h"
#include "screens/roster/PoolContentDetailView.h"
#include "screens/roster/PoolSceneController.h"
#include "screens/roster/RarityTexts.h"
#include "screens/roster/RosterWidgets.h"

namespace game {

using engine::Color;
using engine::GameObject;
using engine::Transform;

namespace {

// A function pointer carries no default arguments, so each call through Place has to give all of
// them.
constexpr auto Place = &SceneBuilder::Place;
using pool_builders::Button;
using pool_builders::kDark;
using pool_builders::kLabel;

// A figure drawn by a skeleton in the UI, standing on its object's origin.
SkeletonPlayer* Figure(const std::string& name, Transform* parent, engine::Vector2 position) {
    GameObject* g = GameObject::CreateUI(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0}, position, {200, 200});
    g->AddComponent<engine::SkeletonGraphic>();
    auto* player = g->AddComponent<SkeletonPlayer>();
    // Just the animation to start with is chosen here. The panel's figures get their skeleton data
    // later, in SetSkeletonGraphics.
    player->startAnimationName = PoolContent::WaitAnimation;
    player->startingLoop = true;
    return player;
}

// The controller clones this whenever it has more stock rows than figures. The root has no size
// and serves as the point that the drawn figure and the touch area hang from.
GameObject* FigureTemplate() {
    GameObject* root = GameObject::CreateTemplate("PoolContent", true);
    root->rectTransform()->sizeDelta = {0, 0};
    auto* content = root->AddComponent<PoolContent>();
    content->skeletonPlayer = Figure("Figure", root->transform(), {0, 0});
    GameObject* touch = GameObject::CreateUI("Touch", root->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                                             {0, 0}, {0, 0});
    // Fully transparent: the image is there to be touched, not seen.
    SceneBuilder::AddImage(touch, Color{0, 0, 0, 0}, true);
    content->colliderRect = touch->rectTransform();
    return root;
}

PoolContentDetailView* DetailPanel(Transform* parent) {
    GameObject* root = GameObject::CreateStretchedUI("Detail", parent);
    auto* panel = root->AddComponent<PoolContentDetailView>();
    // Later siblings are drawn over earlier ones, so the picture comes first, then the dimming
    // layer, then the window.
    GameObject* background = GameObject::CreateStretchedUI("Background", root->transform());
    panel->background = background->AddComponent<engine::RawImage>();
    // Black at an alpha of 0.6 leaves the picture at 40 percent of its brightness.
    SceneBuilder::AddImage(GameObject::CreateStretchedUI("Dim", root->transform()), Color{0, 0, 0, 0.6f}, true);

    GameObject* window = Place("Window", root->transform(), {0.5f, 0.5f}, {0, 0}, {960, 1300});
    SceneBuilder::AddImage(window, palette::kFrameColor, true);
    Transform* w = window->transform();

    GameObject* rarityRoot = Place("Rarity", w, {0.5f, 1}, {-300, -60}, {240, 50});
    panel->rarityTexts = RosterWidgets::AddRarityTexts(rarityRoot, kDark);
    panel->nameText = SceneBuilder::AddText(Place("Name", w, {0.5f, 1}, {100, -60}, {600, 60}), kDark);
    panel->descriptionText = SceneBuilder::AddText(Place("Description", w, {0.5f, 1}, {0, -170}, {860, 140}), kDark);

    // One figure a unit of the batch, up to ten: two rows of five side by side, centred.
    GameObject* skeletons = Place("Skeletons", w, {0.5f, 0.5f}, {0, 80}, {860, 420});
    auto* grid = skeletons->AddComponent<engine::GridLayoutGroup>();
    // Five cells of 160 with four gaps of 12 take 848 of the 860 width, and two rows of 200 with
    // one gap of 20 take exactly the 420 height. A larger cell or batch needs a larger Skeletons
    // object.
    grid->cellSize = {160, 200};
    grid->spacing = {12, 20};
    grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    // A maximum of ten gives five columns, so a batch of 7 stands as five and two.
    grid->constraintCount = PoolSceneController::SynthesisMaxCount / 2;
    grid->childAlignment = engine::TextAnchor::MiddleCenter;
    // The one figure the panel clones from; without it SetSkeletonGraphics finds an empty list and
    // shows nothing. The grid decides its place, so the position given here does not matter.
    Figure("Figure", skeletons->transform(), {0, 0});
    panel->skeletonParent = skeletons;

    GameObject* check = Place("Synthesis", w, {0.5f, 0}, {-330, 400}, {80, 80});
    engine::Image* box = SceneBuilder::AddImage(check, palette::kSwitchColor, true);
    auto* toggle = check->AddComponent<engine::Toggle>();
    toggle->targetGraphic = box;
    panel->synthesisCheck = toggle;
    panel->synthesisText = SceneBuilder::AddText(Place("SynthesisText", w, {0.5f, 0}, {80, 400}, {700, 80}), kDark);

    // The label starts empty because SetTranslateButtonText writes it, with the reward, each time
    // the panel opens.
    engine::Button* translate = Button("Translate", w, {0.5f, 0}, {-220, 250}, {400, 140}, "");
    panel->translateButton = translate;
    // Counts on the label being the button's first child; anything inserted before it would make
    // this lookup read another object.
    panel->translateButtonText = translate->transform()->GetChild(0)->gameObject()->GetComponent<engine::Text>();
    panel->useButton = Button("Use", w, {0.5f, 0}, {220, 250}, {400, 140}, PoolScene::UseLabel);
    panel->followerDetailButton = Button("FollowerDetail", w, {0.5f, 0}, {-220, 90}, {400, 100}, PoolScene::FollowerDetailLabel);
    panel->closeButton = Button("Close", w, {0.5f, 0}, {220, 90}, {400, 100}, PoolScene::CloseLabel);
    return panel;
}

void BuildPool(engine::Scene&) {
    GameObject* root = SceneBuilder::CreateScreenRoot(PoolSceneController::SceneName,
                                                      SubScenes::All(), Color{0.35f, 0.5f, 0.3f, 1});
    auto* controller = root->AddComponent<PoolSceneController>();
    Transform* r = root->transform();

    GameObject* area = Place("Area", r, {0.5f, 0.5f}, {0, -40}, {900, 1000});
    controller->poolContentArea = area->rectTransform();
    controller->poolContentTemplate = FigureTemplate();

    controller->numText = SceneBuilder::AddText(Place("Counter", r, {0.5f, 1}, {350, -330}, {300, 60}), kLabel);
    controller->useAllButton = Button("UseAll", r, {0.5f, 0}, {-340, 160}, {300, 120}, PoolScene::UseAllLabel);
    controller->translateExpAllButton =
        Button("ConvertAll", r, {0.5f, 0}, {0, 160}, {300, 120}, PoolScene::ConvertAllLabel);
    engine::Button* materials =
        Button("EvolutionMaterial", r, {0.5f, 0}, {340, 160}, {300, 120}, PoolScene::EvolutionMaterialLabel);
    // The badge comes first among the button's children.
    GameObject* badge = Place("NewBadge", materials->transform(), {1, 1}, {-20, -20}, {60, 40});
    // SceneDidAppear switches the button's child 0 on or off, so the badge has to stand before the
    // label that Button made.
    badge->transform()->SetAsFirstSibling();
    SceneBuilder::AddImage(badge, Color{0.9f, 0.2f, 0.2f, 1}, false);
    SceneBuilder::AddText(GameObject::CreateStretchedUI("Label", badge->transform()), kLabel, "NEW");
    // Stays hidden until SceneDidAppear has asked whether the notice is due.
    badge->SetActive(false);
    controller->toEvolutionMaterialPoolButton = materials;
    GameObject* empty = Place("EmptyText", r, {0.5f, 0.5f}, {0, 0}, {800, 80});
    SceneBuilder::AddText(empty, kLabel, PoolScene::EmptyText);
    controller->poolContentsIsEmptyText = empty;

    // Made after the area and the buttons, so the panel is drawn over them.
    controller->poolContentDetailView = DetailPanel(r);
    // Switched on last, when the references the components read have been assigned.
    root->SetActive(true);
}

}  // namespace

// Uses the same SceneName that BuildPool gives to the screen root, so the registered name and the
// built screen stay in step.
void PoolScene::Register() {
    engine::SceneRegistry::Instance().Register(PoolSceneController::SceneName, BuildPool);
}

}  // namespace game
