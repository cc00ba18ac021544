/*
 * Builds the object trees of the library's two screens in code and hands the builders to the scene
 * registry under the names their controllers use. Each builder creates a screen root, adds the
 * controller, then builds backgrounds, lists, panels and buttons from the small helpers at the
 * top, storing every part in the controller field that will drive it. No behaviour lives here
 * beyond starting states: what is visible, which toggles are off, where tweens end. The root is
 * activated as the last step, after the references are in place. Tweens are tied to their players
 * by name only, so the names given here have to match the constants of
 * LibraryDetailWindowController.
 */
#include "screens/library/LibraryScenes.h"

#include <string>

#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Layout.h"
#include "engine/LayoutGroup.h"
#include "engine/RecyclingScroller.h"
#include "engine/SceneManager.h"
#include "engine/ScrollRect.h"
#include "engine/Selectable.h"
#include "engine/Skeleton.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "framework/SceneBuilder.h"
#include "framework/SceneParts.h"
#include "framework/SkeletonPlayer.h"
#include "framework/SkeletonPlayerInitializer.h"
#include "screens/library/LibraryDetailSceneController.h"
#include "screens/library/LibraryDetailViews.h"
#include "screens/library/LibraryDetailWindow.h"
#include "screens/library/LibraryListFilterController.h"
#include "screens/library/LibraryListScrollView.h"
#include "screens/library/LibrarySceneController.h"
#include "screens/library/LibraryThumbnailView.h"
#include "screens/roster/FollowerFilterUI.h"
#include "screens/roster/ManagementScene.h"
#include "screens/roster/RarityTexts.h"
#include "screens/roster/RosterWidgets.h"
#include "screens/roster/StatusView.h"
#include "ui/ScrollSnap.h"
#include "ui/UITab.h"

namespace game {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

namespace {

constexpr Color kPanelColor{0.12f, 0.10f, 0.16f, 0.9f};
// Alpha 0, for the page root and the pager view: they carry an image component but show no colour
// over the background.
constexpr Color kClear{0, 0, 0, 0};

// Both anchors are the same point and the pivot is the centre, so position runs from the anchor to
// the object's centre and size is its real size. The NEW mark, anchored at the top right corner
// {1, 1} with position {-36, -16} and size {72, 32}, therefore ends exactly at the slot's right
// and top edges.
GameObject* At(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 position, Vector2 size) {
    return GameObject::CreateUI(name, parent->transform(), anchor, anchor, {0.5f, 0.5f}, position, size);
}

engine::Button* LabeledButton(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 position, Vector2 size,
                              const std::string& label) {
    return SceneBuilder::AddLabeledButton(At(name, parent, anchor, position, size), palette::kButtonColor, label,
                                          {.fontSize = 30, .alignment = engine::TextAnchor::MiddleCenter});
}

// One object may carry several of these components, as the sliding panels do with an out and a
// back tween. They differ only by animationName, so two tweens on one object need different names.
// The target is an absolute end value, not an offset.
engine::NamedTweenAnimation* AddTween(GameObject* g, const std::string& name, engine::NamedTweenType type, Vector3 to,
                                      float duration) {
    auto* tween = g->AddComponent<engine::NamedTweenAnimation>();
    tween->animationName = name;
    tween->tweenType = type;
    tween->to = to;
    tween->duration = duration;
    return tween;
}

// A thumbnail: the picture, the hidden-character picture and the NEW label; a button or a toggle
// over the whole slot.
LibraryThumbnailView* BuildThumbnail(GameObject* slot, bool asToggle) {
    // The face sits on the slot itself and is the graphic of the button or toggle, so the whole
    // slot responds and not just the picture. Only one of thumbnailBtn and thumbnailToggle gets
    // set; the view checks each before using it.
    engine::Image* face = SceneBuilder::AddImage(slot, Color{0.2f, 0.2f, 0.25f, 1});
    auto* view = slot->AddComponent<LibraryThumbnailView>();
    if (asToggle) {
        auto* toggle = slot->AddComponent<engine::Toggle>();
        toggle->targetGraphic = face;
        // Set without notifying, so that building the slot doesn't count as the player choosing a
        // step.
        toggle->SetIsOnWithoutNotify(false);
        view->thumbnailToggle = toggle;
    } else {
        view->thumbnailBtn = SceneBuilder::AddButton(slot, face);
    }
    GameObject* picture = GameObject::CreateStretchedUI("Picture", slot->transform());
    view->thumbnail = SceneBuilder::AddImage(picture, Color::white(), false);
    GameObject* hidden = GameObject::CreateStretchedUI("Hidden", slot->transform());
    SceneBuilder::AddImage(hidden, Color{0.05f, 0.05f, 0.05f, 1}, false);
    SceneBuilder::AddText(GameObject::CreateStretchedUI("Label", hidden->transform()),
                          {.fontSize = 60, .alignment = engine::TextAnchor::MiddleCenter}, "？");
    // Off until SetData meets an entry without a resource path; it then shows this cover and hides
    // the picture. Picture and cover are separate children so that either can be switched alone.
    hidden->SetActive(false);
    view->hideSprite = hidden;
    GameObject* mark = At("New", slot, {1, 1}, {-36, -16}, {72, 32});
    SceneBuilder::AddImage(mark, Color{0.9f, 0.1f, 0.1f, 1}, false);
    SceneBuilder::AddText(GameObject::CreateStretchedUI("Label", mark->transform()),
                          {.fontSize = 22, .alignment = engine::TextAnchor::MiddleCenter}, "NEW");
    mark->SetActive(false);
    view->newIcon = mark;
    return view;
}

// ---- the list

UITab* Tab(const std::string& name, GameObject* parent, float x, const std::string& label) {
    // The two tabs are 260 wide and centred at -150 and 150, so they cover -280 to -20 and 20 to
    // 280 with a gap of 40 between them. A wider label needs both the size and the x values
    // changed.
    GameObject* object = At(name, parent, {0.5f, 0.5f}, {x, 0}, {260, 70});
    engine::Image* face = SceneBuilder::AddImage(object, Color{0.3f, 0.22f, 0.16f, 1});
    auto* toggle = object->AddComponent<engine::Toggle>();
    toggle->targetGraphic = face;
    // Both tabs start off; which one is selected is not decided by the builder.
    toggle->SetIsOnWithoutNotify(false);
    SceneBuilder::AddText(GameObject::CreateStretchedUI("Label", object->transform()),
                          {.fontSize = 30, .alignment = engine::TextAnchor::MiddleCenter}, label);
    auto* tab = object->AddComponent<UITab>();
    tab->toggle = toggle;
    return tab;
}

// Builds the template row. Every slot is a button thumbnail, and its place in rowCellView follows
// its place on screen from left to right, so the array order must stay in step with the x
// positions.
LibraryListCellView* BuildRow() {
    GameObject* root = GameObject::CreateTemplate("Row", true);
    auto* row = root->AddComponent<LibraryListCellView>();
    for (int i = 0; i < LibraryListCellView::SlotCount; ++i) {
        // The slot's centre as a fraction of the row's width, used as its anchor. With six slots
        // the first is at 0.5 / 6 = 0.083 and the last at 5.5 / 6 = 0.917, so the slots spread
        // with the row while each stays 160 by 160.
        const float x = (static_cast<float>(i) + 0.5f) / LibraryListCellView::SlotCount;
        GameObject* slot = GameObject::CreateUI("Slot" + std::to_string(i), root->transform(), {x, 0.5f}, {x, 0.5f},
                                                {0.5f, 0.5f}, {0, 0}, {160, 160});
        row->rowCellView[static_cast<size_t>(i)] = BuildThumbnail(slot, false);
    }
    return row;
}

// The anchors stretch over the parent, so the size is a difference from it: 200 narrower and 360
// shorter, with the centre moved down by 80. That leaves margins of 100 at the left, right and
// bottom and 260 at the top, where the tabs and the filter button are.
LibraryListScrollView* BuildGrid(const std::string& name, GameObject* parent) {
    GameObject* listObject = GameObject::CreateUI(name, parent->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -80},
                                                  {-200, -360});
    auto* scroller = scene_parts::RecyclingList(listObject, engine::RecyclingScroller::Direction::Vertical, "Rows");
    auto* view = listObject->AddComponent<LibraryListScrollView>();
    view->scroller = scroller;
    // Each grid gets a template of its own, so the follower and the enemy list share no row
    // objects.
    view->cellTemplate = BuildRow();
    return view;
}

// A tab's filter button: it opens the roster's filter dialog over the list, and its label shows
// whether a filter is active.
template <class FilterUI>
FilterUI* BuildFilterButton(const std::string& name, GameObject* parent) {
    // Both filter buttons are built at this same spot in the top right corner, so only one of them
    // may be active at a time. BuildLibrary switches the enemy one off.
    GameObject* root = At(name, parent, {1, 1}, {-170, -110}, {260, 70});
    auto* filter = root->AddComponent<FilterUI>();
    filter->filterBtn = SceneBuilder::AddLabeledButton(root, palette::kSwitchColor, "",
                                                       {.fontSize = 30, .alignment = engine::TextAnchor::MiddleCenter});
    // The text is looked up by the child name "Label" and used without a check, so the labelled
    // button has to create a child with exactly that name.
    filter->stateLbl = root->transform()->Find("Label")->gameObject()->template GetComponent<engine::Text>();
    filter->filterEnableDisp = ManagementScene::FilterEnableDisp;
    filter->filterDisableDisp = ManagementScene::FilterDisableDisp;
    return filter;
}

// Builds the list screen with the follower side showing: the enemy background, list and filter
// button are created and then switched off, in line with the tab controller's default
// CurrentTabType. Changing the starting tab means changing all of these together.
void BuildLibrary(engine::Scene&) {
    GameObject* root = SceneBuilder::CreateScreenRoot(LibrarySceneController::SceneName, SubScenes::All());
    auto* controller = root->AddComponent<LibrarySceneController>();

    GameObject* followerBg = GameObject::CreateStretchedUI("FollowerBg", root->transform());
    SceneBuilder::AddImage(followerBg, Color{0.18f, 0.14f, 0.10f, 1}, false);
    GameObject* enemyBg = GameObject::CreateStretchedUI("EnemyBg", root->transform());
    SceneBuilder::AddImage(enemyBg, Color{0.10f, 0.10f, 0.18f, 1}, false);
    enemyBg->SetActive(false);
    controller->followerBg = followerBg;
    controller->enemyBg = enemyBg;

    // The strip hangs from the top edge, 110 to 190 below it, which leaves 70 free above the grids
    // that start at 260.
    GameObject* tabs = GameObject::CreateUI("Tabs", root->transform(), {0, 1}, {1, 1}, {0.5f, 1}, {0, -110}, {0, 80});
    auto* group = tabs->AddComponent<engine::ToggleGroup>();
    auto* tabController = tabs->AddComponent<LibraryListTabController>();
    tabController->toggleGroup = group;
    // The order in tabList gives the tab index, so it must match LibraryListTabType: followers at
    // 0, enemies at 1.
    tabController->tabList.emplace_back(Tab("TabFollowers", tabs, -150, "仲間"));
    tabController->tabList.emplace_back(Tab("TabEnemies", tabs, 150, "敵"));
    controller->tabController = tabController;

    controller->followerLibraryListView = BuildGrid("FollowerList", root);
    controller->enemyLibraryListView = BuildGrid("EnemyList", root);
    controller->enemyLibraryListView->gameObject()->SetActive(false);

    auto* filters = root->AddComponent<LibraryListFilterController>();
    filters->followerFilterUI = BuildFilterButton<FollowerFilterUI>("FollowerFilter", root);
    filters->enemyFilterUI = BuildFilterButton<EnemyFilterUI>("EnemyFilter", root);
    filters->enemyFilterUI->gameObject()->SetActive(false);
    controller->filterController = filters;

    root->SetActive(true);
}

// ---- the detail

LibraryDetailCharaCellView* BuildPage(Vector2 size) {
    // The page nests its parts so that motions don't disturb each other: CharaPos takes the
    // window's move, ScaleRoot inside it takes the zoom, and the shadow and the skeleton sit
    // inside both. Putting the two tweens on one object would tie the move to the scale.
    GameObject* root = GameObject::CreateTemplate("Page", true);
    root->rectTransform()->sizeDelta = size;
    SceneBuilder::AddImage(root, kClear);
    root->AddComponent<engine::LayoutElement>();
    auto* page = root->AddComponent<LibraryDetailCharaCellView>();
    GameObject* moving = GameObject::CreateStretchedUI("CharaPos", root->transform());
    // The figure moves down by 60 when the window goes full and returns to 0 in the default
    // window. These are the names the sliding panels use too, so one event name can address the
    // pages and the panels alike.
    AddTween(moving, LibraryDetailWindowController::FULLWINDOW_TWEEN_EVENT_NAME, engine::NamedTweenType::LocalMove,
             {0, -60, 0}, 0.2f);
    AddTween(moving, LibraryDetailWindowController::DEFAULTWINDOW_TWEEN_EVENT_NAME, engine::NamedTweenType::LocalMove,
             {0, 0, 0}, 0.2f);
    page->charaPosMoveAnimationObject = moving;
    GameObject* scaleRoot = GameObject::CreateStretchedUI("ScaleRoot", moving->transform());
    page->scaleRoot = scaleRoot->transform();
    // Same name, end scale and duration as the tween on the zoom target in BuildLibraryDetail, so
    // a page and the target return to scale 1 at the same pace. Change both together.
    page->defaultZoomChangeAnimation =
        AddTween(scaleRoot, "library_detail_defaultZoom", engine::NamedTweenType::Scale, {1, 1, 1}, 0.2f);
    GameObject* shadow = At("Shadow", scaleRoot, {0.5f, 0.5f}, {0, -250}, {300, 60});
    SceneBuilder::AddImage(shadow, Color{0, 0, 0, 0.4f}, false);
    page->skeletonPlayerShadow = shadow;
    GameObject* area = GameObject::CreateStretchedUI("Chara", scaleRoot->transform());
    page->charaSkeletonArea = area;
    GameObject* skeleton = At("Skeleton", area, {0.5f, 0.5f}, {0, 0}, {600, 600});
    skeleton->AddComponent<engine::SkeletonGraphic>();
    auto* player = skeleton->AddComponent<SkeletonPlayer>();
    auto* initializer = skeleton->AddComponent<SkeletonPlayerInitializer>();
    initializer->player = player;
    page->skeletonPlayer = player;
    page->skeletonPlayerInitializer = initializer;
    // A child of the page root and not of CharaPos, so the caption and the hint neither move nor
    // scale with the figure. The hint label starts without text and is kept in getPlaceLbl to be
    // filled in for the entry.
    GameObject* notGet = GameObject::CreateStretchedUI("NotGet", root->transform());
    SceneBuilder::AddText(At("Caption", notGet, {0.5f, 0.5f}, {0, 80}, {900, 60}),
                          {.fontSize = 36, .alignment = engine::TextAnchor::MiddleCenter}, "まだ出会っていません");
    page->getPlaceLbl = SceneBuilder::AddText(At("Hint", notGet, {0.5f, 0.5f}, {0, -20}, {1100, 120}),
                                              {.fontSize = 32, .alignment = engine::TextAnchor::MiddleCenter});
    notGet->SetActive(false);
    page->notGetDispArea = notGet;
    return page;
}

// A panel that slides out of the way in the full window and back in the default one.
GameObject* SlidingPanel(const std::string& name, GameObject* parent, Vector2 position, Vector2 size, Vector2 outOffset,
                         float duration) {
    // The resting position is both where the panel is built and where the default-window tween
    // ends, so the panel returns exactly to its start. The info panel goes from x 666 to 666 + 700
    // = 1366, which takes its left edge from 396 to 1096.
    GameObject* panel = At(name, parent, {0.5f, 0.5f}, position, size);
    SceneBuilder::AddImage(panel, kPanelColor, false);
    AddTween(panel, LibraryDetailWindowController::FULLWINDOW_TWEEN_EVENT_NAME, engine::NamedTweenType::AnchorPos,
             {position.x + outOffset.x, position.y + outOffset.y, 0}, duration);
    AddTween(panel, LibraryDetailWindowController::DEFAULTWINDOW_TWEEN_EVENT_NAME, engine::NamedTweenType::AnchorPos,
             {position.x, position.y, 0}, duration);
    return panel;
}

// Builds the detail screen. The window controller is added before the pages because its default
// position and size lay them out, and most of the later parts are stored in it as well as in the
// scene controller.
void BuildLibraryDetail(engine::Scene&) {
    GameObject* root = SceneBuilder::CreateScreenRoot(LibraryDetailSceneController::SceneName, SubScenes::All());
    auto* controller = root->AddComponent<LibraryDetailSceneController>();

    GameObject* followerBg = GameObject::CreateStretchedUI("FollowerBg", root->transform());
    SceneBuilder::AddImage(followerBg, Color{0.18f, 0.14f, 0.10f, 1}, false);
    GameObject* enemyBg = GameObject::CreateStretchedUI("EnemyBg", root->transform());
    SceneBuilder::AddImage(enemyBg, Color{0.10f, 0.10f, 0.18f, 1}, false);
    controller->followerBg = followerBg;
    controller->enemyBg = enemyBg;

    // The page view: a pager of pages side by side, anchored at the centre.
    auto* window = root->AddComponent<LibraryDetailWindowController>();
    // View, content, grid cell and page template all take the window's default width and height,
    // so one page fills the view exactly and neighbouring pages lie one view width apart. A size
    // changed in only one of them would leave pages off centre after a snap.
    GameObject* view = At("Pages", root, {0.5f, 0.5f}, {window->charaViewDefaultPosX, window->charaViewDefaultPosY},
                          {window->charaViewDefaultWidth, window->charaViewDefaultHeight});
    SceneBuilder::AddImage(view, kClear);
    auto* group = view->AddComponent<engine::CanvasGroup>();
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    scroll->horizontal = true;
    scroll->vertical = false;
    // No momentum, and no limits from the scroll rect itself: after a drag the content stays where
    // it was let go, and bringing it to rest on a page is left to the ScrollSnap added below.
    scroll->inertia = false;
    scroll->movementType = engine::ScrollRect::MovementType::Unrestricted;
    // Anchor and pivot are at the left middle, so the first page keeps its place while the content
    // grows to the right as pages are added. The single fixed grid row keeps them side by side.
    GameObject* content = GameObject::CreateUI("Content", view->transform(), {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {0, 0},
                                               {window->charaViewDefaultWidth, window->charaViewDefaultHeight});
    auto* grid = content->AddComponent<engine::GridLayoutGroup>();
    grid->cellSize = {window->charaViewDefaultWidth, window->charaViewDefaultHeight};
    grid->constraint = engine::GridLayoutGroup::Constraint::FixedRowCount;
    grid->constraintCount = 1;
    scroll->content = content->rectTransform();
    auto* snap = view->AddComponent<ScrollSnap>();
    auto* pager = view->AddComponent<LibraryDetailCharaScrollView>();
    pager->scrollerSnap = snap;
    pager->contentRoot = content->transform();
    pager->pageTemplate = BuildPage({window->charaViewDefaultWidth, window->charaViewDefaultHeight});
    controller->charaScrollView = pager;

    // What the zoom scales; the pages copy its scale.
    GameObject* zoomPivot = At("ZoomPivot", view, {0.5f, 0.5f}, {0, 0}, {10, 10});
    // Neither object has a graphic; only their transforms count. The target is a child of the
    // pivot, so the pivot can be shifted without touching the target's own scale.
    GameObject* zoomTarget = At("ZoomTarget", zoomPivot, {0.5f, 0.5f}, {0, 0}, {10, 10});
    auto* zoom = view->AddComponent<LibraryDetailCharaZoomController>();
    zoom->scaleTarget = zoomTarget->transform();
    zoom->pivotAdjustObj = zoomPivot->transform();
    zoom->scrollSnap = snap;
    zoom->defaultScaleTweenAnimation =
        AddTween(zoomTarget, "library_detail_defaultZoom", engine::NamedTweenType::Scale, {1, 1, 1}, 0.2f);

    window->zoomController = zoom;
    window->scrollerSnap = snap;
    window->scrollView = pager;
    window->scrollViewRectTra = view->rectTransform();
    window->scrollViewContentRectTra = content->rectTransform();
    window->scrollViewContentLayout = grid;
    window->scrollViewCanvasGroup = group;
    // Each key is time, value, incoming and outgoing slope. Starting with slope 2 and ending with
    // slope 0, the curve equals 2t - t * t: halfway through the time it has already reached 0.75,
    // then it slows into 1.
    window->EASE_OUT_QUAD = engine::AnimationCurve({{0, 0, 0, 2}, {1, 1, 0, 0}});

    // The name panel on the right: reading, name, rarity and the step thumbnails.
    GameObject* info = SlidingPanel("InfoPanel", root, {666, 300}, {540, 420}, {700, 0}, 0.25f);
    auto* infoView = info->AddComponent<LibraryDetailCharaInfoView>();
    infoView->furiganaLbl = SceneBuilder::AddText(At("Furigana", info, {0.5f, 1}, {0, -40}, {500, 40}),
                                                  {.fontSize = 24, .alignment = engine::TextAnchor::MiddleCenter});
    infoView->characterNameLbl = SceneBuilder::AddText(At("Name", info, {0.5f, 1}, {0, -90}, {500, 60}),
                                                       {.fontSize = 40, .alignment = engine::TextAnchor::MiddleCenter});
    GameObject* rarityArea = At("Rarity", info, {0.5f, 1}, {0, -150}, {500, 50});
    RarityTexts* rarity =
        RosterWidgets::AddRarityTexts(rarityArea, {.fontSize = 36, .alignment = engine::TextAnchor::MiddleCenter});
    // Gives the rarity texts a defined state before the first entry is shown.
    rarity->Reload(0);
    infoView->rarityTexts = rarity;
    infoView->rarityDispArea = rarityArea;
    GameObject* steps = At("Steps", info, {0.5f, 0}, {0, 100}, {520, 150});
    auto* stepGroup = steps->AddComponent<engine::ToggleGroup>();
    // The group is only stored here; each step toggle joins it when SetDataToggle binds an entry
    // to its thumbnail.
    infoView->thumbnailToggleGroup = stepGroup;
    for (int i = 0; i < 3; ++i) {
        // Centres at -170, 0 and 170 with a width of 150 leave gaps of 20, so the row takes 490 of
        // the area's 520.
        GameObject* slot = At("Step" + std::to_string(i), steps, {0.5f, 0.5f}, {-170.0f + 170.0f * i, 0}, {150, 150});
        infoView->libraryThumbnailViews.emplace_back(BuildThumbnail(slot, true));
    }
    infoView->charaThumbnailDispArea = steps;
    controller->charaInfoView = infoView;

    // The status panel below the name panel, and the description under the pages.
    GameObject* status = SlidingPanel("StatusPanel", root, {666, -230}, {540, 560}, {700, 0}, 0.25f);
    auto* statusView = status->AddComponent<LibraryDetailCharaStatusView>();
    GameObject* statusHolder = At("Holder", status, {0.5f, 0.5f}, {0, 0}, {900, 760});
    // Shrinks the shared status view to fit this panel: 900 * 0.58 = 522 and 760 * 0.7 = 532,
    // inside 540 by 560. The two factors differ, so its contents come out slightly narrower than
    // on a screen that shows it unscaled.
    statusHolder->transform()->localScale = {0.58f, 0.7f, 1};
    statusView->charaStatusView = RosterWidgets::BuildStatusView(statusHolder->transform());
    controller->charaStatusView = statusView;
    // A child of the status panel, so it slides away with it. It covers y 52 to 88 on the screen,
    // just inside the gap between the status panel's top edge at 50 and the info panel's bottom
    // edge at 90.
    GameObject* help = At("CharaLevelHelp", status, {0.5f, 1}, {0, 20}, {500, 36});
    SceneBuilder::AddText(help, {.fontSize = 22, .alignment = engine::TextAnchor::MiddleCenter}, "Lv.30のステータスです");
    controller->charaLevelHelpObj = help;
    // Leaves downwards, to y -340 - 500 = -840, while the other two panels leave to the right. At
    // rest it spans x -960 to 372 and so ends 24 short of those panels.
    GameObject* description = SlidingPanel("DescriptionPanel", root, {-294, -340}, {1332, 200}, {0, -500}, 0.3f);
    controller->charaDescriptionLbl = SceneBuilder::AddText(GameObject::CreateStretchedUI("Description", description->transform()),
                                                            {.fontSize = 28});

    // The preview buttons at the pages' lower edge.
    GameObject* previews = At("Preview", root, {0.5f, 0.5f}, {-294, -140}, {900, 90});
    auto* animation = previews->AddComponent<LibraryDetailAnimationController>();
    GameObject* move = At("MoveToggle", previews, {0.5f, 0.5f}, {-300, 0}, {260, 80});
    engine::Image* moveFace = SceneBuilder::AddImage(move, palette::kSwitchColor);
    // Walking is a toggle because it is a state that stays on, while attack and damage are plain
    // buttons pressed once per preview.
    auto* moveToggle = move->AddComponent<engine::Toggle>();
    moveToggle->targetGraphic = moveFace;
    moveToggle->SetIsOnWithoutNotify(false);
    GameObject* moveIcon = At("Icon", move, {0, 0.5f}, {40, 0}, {50, 50});
    SceneBuilder::AddImage(moveIcon, Color{0, 0, 0, 1}, false);
    animation->moveAnimationToggle = moveToggle;
    animation->moveAnimationToggleIcon = moveIcon->transform();
    animation->moveAnimationToggleNameLbl = SceneBuilder::AddText(At("Label", move, {0.5f, 0.5f}, {30, 0}, {180, 60}),
                                                                  {.fontSize = 30, .alignment = engine::TextAnchor::MiddleCenter}, "歩く");
    animation->attackAnimationBtn = LabeledButton("AttackButton", previews, {0.5f, 0.5f}, {0, 0}, {260, 80}, "攻撃");
    // LabeledButton returns just the button, so its image and text are fetched back here to give
    // the animation controller direct access to both.
    animation->attackAnimationBtnImg = animation->attackAnimationBtn->gameObject()->GetComponent<engine::Image>();
    animation->attackAnimationBtnLbl = animation->attackAnimationBtn->GetComponentInChildren<engine::Text>();
    animation->damageAnimationBtn = LabeledButton("DamageButton", previews, {0.5f, 0.5f}, {300, 0}, {260, 80}, "ダメージ");
    animation->damageAnimationBtnImg = animation->damageAnimationBtn->gameObject()->GetComponent<engine::Image>();
    animation->damageAnimationBtnLbl = animation->damageAnimationBtn->GetComponentInChildren<engine::Text>();
    animation->animationChangeDispArea = previews;
    controller->animationController = animation;

    // Arrows beside the pages.
    controller->charaChangeLeftArrowBtn = LabeledButton("LeftArrow", root, {0.5f, 0.5f}, {-900, 187}, {90, 160}, "◀");
    // The arrows lie evenly around x -294, the centre of the preview row and the description:
    // (-900 + 312) / 2 = -294. Moving one alone breaks that symmetry.
    controller->charaChangeRightArrowBtn = LabeledButton("RightArrow", root, {0.5f, 0.5f}, {312, 187}, {90, 160}, "▶");

    // The window buttons; the panels' tweens, the last one standing for the end of their motion.
    window->fullWindowBtn = LabeledButton("FullWindowButton", root, {0.5f, 0.5f}, {250, 480}, {220, 70}, "全体表示");
    window->defaultWindowBtn = LabeledButton("DefaultWindowButton", root, {0.5f, 0.5f}, {800, 480}, {220, 70}, "通常表示");
    window->zoomResetBtn = LabeledButton("ZoomResetButton", root, {0.5f, 0.5f}, {560, 480}, {220, 70}, "等倍に戻す");
    // The screen opens in the default window at normal scale, so there is nothing yet to return
    // from or to reset; only the full-window button is shown.
    window->defaultWindowBtn->gameObject()->SetActive(false);
    window->zoomResetBtn->gameObject()->SetActive(false);
    window->tweenAnimTargetObject = {description, status, info};
    controller->windowControler = window;

    // Comes after all the wiring because components read their fields in Awake: a step thumbnail,
    // for one, attaches its handler there only if its toggle is already set.
    root->SetActive(true);
}

}  // namespace

// Only stores the builder functions; no object is created until a scene is built. Call it before
// either scene is opened. The names are the controllers' own constants, so code that opens a scene
// through them finds the right builder.
void LibraryScenes::Register() {
    engine::SceneRegistry::Instance().Register(LibrarySceneController::SceneName, BuildLibrary);
    engine::SceneRegistry::Instance().Register(LibraryDetailSceneController::SceneName, BuildLibraryDetail);
}

}  // namespace game
