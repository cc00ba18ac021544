/*
 * Builds the map list screen's object tree in code and registers that builder under the
 * controller's scene name. The builder creates the root with its controller, then the background,
 * the tab bar, the list and the hidden message text, and stores references to them in the
 * controller or the scroll component. Both cell templates come from BuildCell, which fills the
 * fields that the two views share; BuildBigCell then adds the parts of the big view. The root is
 * activated as the last step, after these references are set.
 */
#include "screens/stage/StageGroupSelectScene.h"

#include <string>

#include "data/Enumerations.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/RecyclingScroller.h"
#include "engine/SceneManager.h"
#include "engine/Selectable.h"
#include "engine/Transform.h"
#include "framework/SceneBuilder.h"
#include "framework/SceneParts.h"
#include "screens/stage/StageGroupSelectCellView.h"
#include "screens/stage/StageGroupSelectSceneController.h"
#include "screens/stage/StageGroupSelectScroll.h"
#include "ui/UITab.h"
#include "ui/UITabController.h"

namespace game {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

namespace {

// Both anchors are the same point, so size is the real size and position is the offset of the
// element's centre from that point. With anchor {1, 1}, position {-60, -30} and size {100, 30},
// the element spans 10 to 110 units in from the parent's right edge and 15 to 45 down from its
// top.
GameObject* At(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 position, Vector2 size) {
    return GameObject::CreateUI(name, parent->transform(), anchor, anchor, {0.5f, 0.5f}, position, size);
}

// The parts every cell has: the main button over the whole cell, the coloured header with the title,
// the marks, the remaining time, the level and the badge.
template <class View>
View* BuildCell(const std::string& name, float height) {
    // The view component sits on the template's root while the visible parts hang under the
    // stretched "Button" child. StageGroupSelectScroll asks its list for cells by this template
    // and destroys it in OnDestroy.
    GameObject* root = GameObject::CreateTemplate(name, true);
    auto* view = root->template AddComponent<View>();
    GameObject* body = GameObject::CreateStretchedUI("Button", root->transform());
    engine::Image* face = SceneBuilder::AddImage(body, Color{0.15f, 0.15f, 0.2f, 1});
    view->mainButton = SceneBuilder::AddButton(body, face);
    // The anchors run along the whole top edge, so width 0 means as wide as the cell; with the
    // pivot at the top the header covers the upper 60 units.
    GameObject* header = GameObject::CreateUI("Header", body->transform(), {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 60});
    view->ImgWindowHeader = SceneBuilder::AddImage(header, Color{0.4f, 0.3f, 0.2f, 1}, false);
    view->TextWindow = SceneBuilder::AddText(GameObject::CreateStretchedUI("Title", header->transform()),
                                             {.fontSize = 30, .alignment = engine::TextAnchor::MiddleCenter});
    view->TextWindowClear = At("Clear", body, {1, 1}, {-60, -30}, {100, 30});
    SceneBuilder::AddText(view->TextWindowClear.Get(), {.fontSize = 18}, "CLEAR");
    view->TextOnceOnly = SceneBuilder::AddText(At("OnceOnly", body, {0, 1}, {80, -30}, {140, 30}), {.fontSize = 18});
    view->TextWindowTimeCount =
        SceneBuilder::AddText(At("TimeCount", body, {1, 0}, {-120, 20}, {220, 30}), {.fontSize = 20});
    view->TextLevel = SceneBuilder::AddText(At("Level", body, {0, 0}, {120, 20}, {220, 30}), {.fontSize = 20});
    GameObject* badge = At("Badge", body, {0.5f, 0}, {0, 20}, {300, 30});
    view->ObjBadge = badge;
    view->ImgBadge = SceneBuilder::AddImage(badge, Color{0.8f, 0.1f, 0.1f, 1}, false);
    view->TextBadge = SceneBuilder::AddText(GameObject::CreateStretchedUI("Text", badge->transform()), {.fontSize = 18});
    (void)height;
    return view;
}

// Adds the picture, treasure and reward to the common cell. It finds the cell's body through
// mainButton, so BuildCell must keep that button on the body.
BigCellView* BuildBigCell(float height) {
    BigCellView* view = BuildCell<BigCellView>("BigCell", height);
    GameObject* body = view->mainButton->gameObject();
    // A stretched element's size is relative to its parent. {-20, -100} moved by {0, -30} leaves
    // 10 units free at each side, 50 + 30 = 80 at the top (the 60 of the header and 20 more) and
    // 50 - 30 = 20 at the bottom.
    GameObject* picture = GameObject::CreateUI("Picture", body->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -30},
                                               {-20, -100});
    view->imgBackground = SceneBuilder::AddImage(picture, Color::white(), false);
    // Created after the picture, so that as a later sibling it is drawn over it; the same holds
    // for the reward.
    GameObject* treasure = At("Treasure", body, {0, 0.5f}, {110, 0}, {200, 60});
    view->objTreasure = treasure;
    view->imgTreasure = SceneBuilder::AddImage(treasure, Color{0.3f, 0.25f, 0.1f, 1});
    view->buttonTreasure = SceneBuilder::AddButton(treasure, view->imgTreasure.Get());
    view->textTreasure = SceneBuilder::AddText(GameObject::CreateStretchedUI("Text", treasure->transform()), {.fontSize = 20});
    GameObject* reward = At("AllClearReward", body, {1, 0.5f}, {-110, 0}, {200, 80});
    view->objAllClearReward = reward;
    engine::Image* rewardFace = SceneBuilder::AddImage(reward, Color{0.25f, 0.1f, 0.3f, 1});
    view->buttonAllClearReward = SceneBuilder::AddButton(reward, rewardFace);
    view->imgAllClearRewardCharacter = SceneBuilder::AddImage(At("Character", reward, {0, 0.5f}, {40, 0}, {64, 64}),
                                                              Color::white(), false);
    view->textAllClearReward = SceneBuilder::AddText(At("Text", reward, {1, 0.5f}, {-60, 0}, {120, 30}), {.fontSize = 18});
    return view;
}

// Makes one tab with its label and badge mark. The mark is handed back through the badge
// parameter, which the caller binds to a field of the controller.
UITab* Tab(const std::string& name, GameObject* parent, float x, engine::ToggleGroup* group, StageCategory category,
           engine::Ref<GameObject>& badge) {
    GameObject* object = At(name, parent, {0.5f, 0.5f}, {x, 0}, {220, 70});
    engine::Image* face = SceneBuilder::AddImage(object, Color{0.3f, 0.22f, 0.16f, 1});
    auto* toggle = object->AddComponent<engine::Toggle>();
    toggle->targetGraphic = face;
    // Starts switched off without raising a change event; InitTab later selects the first tab.
    toggle->SetIsOnWithoutNotify(false);
    (void)group;
    SceneBuilder::AddText(GameObject::CreateStretchedUI("Label", object->transform()),
                          {.fontSize = 28, .alignment = engine::TextAnchor::MiddleCenter},
                          StageCategorySupplement::ToLocalizedString(category));
    GameObject* mark = At("Badge", object, {1, 1}, {-12, -12}, {24, 24});
    SceneBuilder::AddImage(mark, Color{0.9f, 0.1f, 0.1f, 1}, false);
    // Hidden until InitNotice finds the category's notice in its window.
    mark->SetActive(false);
    badge = mark;
    auto* tab = object->AddComponent<UITab>();
    tab->toggle = toggle;
    return tab;
}

void BuildStageGroupSelect(engine::Scene&) {
    GameObject* root = SceneBuilder::CreateScreenRoot(StageGroupSelectSceneController::SceneName, SubScenes::All());
    auto* controller = root->AddComponent<StageGroupSelectSceneController>();

    GameObject* background = GameObject::CreateStretchedUI("Background", root->transform());
    controller->rawImageBackground = background->AddComponent<engine::RawImage>();

    // The bar is 80 high and hangs from its top edge, so it covers 110 to 190 units below the top
    // of the screen.
    GameObject* tabs = GameObject::CreateUI("Tabs", root->transform(), {0, 1}, {1, 1}, {0.5f, 1}, {0, -110}, {0, 80});
    auto* group = tabs->AddComponent<engine::ToggleGroup>();
    auto* tabController = tabs->AddComponent<UITabController>();
    tabController->toggleGroup = group;
    controller->tabController = tabController;
    controller->tabMain = Tab("TabMain", tabs, -240, group, StageCategory::Main, controller->badgeMain);
    controller->tabLegend = Tab("TabLegend", tabs, 0, group, StageCategory::Legend, controller->badgeLegend);
    controller->tabEvent = Tab("TabEvent", tabs, 240, group, StageCategory::Event, controller->badgeEvent);

    // Height -320 moved down by 60 leaves 160 + 60 = 220 units at the top and 160 - 60 = 100 at
    // the bottom, so the list area starts 30 units below the tab bar.
    GameObject* listObject = GameObject::CreateUI("List", root->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -60},
                                                  {-40, -320});
    auto* list = scene_parts::RecyclingList(listObject);
    list->spacing = 12;

    auto* scroll = listObject->AddComponent<StageGroupSelectScroll>();
    scroll->controller = controller;
    scroll->scroller = list;
    // GetCellView chooses between these two templates by the type of the cell data.
    scroll->bigCellTemplate = BuildBigCell(scroll->focusCellSize);
    scroll->smallCellTemplate = BuildCell<SmallCellView>("SmallCell", scroll->unfocusCellSize);
    controller->scroll = scroll;
    // Nothing clips the list to its area: a cell scrolled partly out at the top reaches under the
    // tabs, which are drawn over the list so that they keep their taps.
    tabs->transform()->SetAsLastSibling();
    GameObject* unplayable = At("Unplayable", root, {0.5f, 0.5f}, {0, 0}, {800, 300});
    scroll->textUnplayable =
        SceneBuilder::AddText(unplayable, {.fontSize = 28, .alignment = engine::TextAnchor::MiddleCenter});
    // ShowTextUnplayable shows it when the chosen category has no cells.
    unplayable->SetActive(false);

    // Kept as the last step because StageGroupSelectScroll::Awake checks for its controller, list
    // and templates, which have to be in place when the objects become active.
    root->SetActive(true);
}

}  // namespace

// Hands over the builder function itself and creates no object here.
void StageGroupSelectScene::Register() {
    engine::SceneRegistry::Instance().Register(StageGroupSelectSceneController::SceneName, BuildStageGroupSelect);
}

}  // namespace game
