/*
 * Builds the stage-select screen and its stage-hint box in code, object by object, in place of a
 * saved layout. Register hands two builder functions to the message box and scene registries, so
 * nothing is created until one of them is called. BuildStageSelect creates the root and its
 * components, then stores each child object, button and text in the fields of the component that
 * will drive it. Helpers build the cell templates that the carousel, enemy grid and reward list
 * are given. Build order matters: a part must exist before another stores a pointer to it, and the
 * root is activated after everything is wired.
 */
#include "screens/stage/StageSelectScene.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/LayoutGroup.h"
#include "engine/PlayableDirector.h"
#include "engine/RecyclingScroller.h"
#include "engine/Rendering.h"
#include "engine/SceneManager.h"
#include "engine/ScrollRect.h"
#include "engine/Selectable.h"
#include "engine/Skeleton.h"
#include "engine/Transform.h"
#include "engine/Resources.h"
#include "framework/SceneBuilder.h"
#include "framework/SceneParts.h"
#include "framework/SkeletonPlayer.h"
#include "screens/stage/MessageBoxStageHintFollower.h"
#include "screens/stage/MovingByLerp.h"
#include "screens/stage/StageSelectBackground.h"
#include "screens/stage/StageSelectMapAsset.h"
#include "screens/stage/StageSelectCheckFlow.h"
#include "screens/stage/StageSelectEnemyInfo.h"
#include "screens/stage/StageSelectItemView.h"
#include "screens/stage/StageSelectItems.h"
#include "screens/stage/StageSelectLevel.h"
#include "screens/stage/StageSelectRewardOther.h"
#include "screens/stage/StageSelectRewardScroll.h"
#include "screens/stage/StageSelectSceneController.h"
#include "screens/stage/StageSelectScrollCellView.h"
#include "screens/stage/StageSelectScrollSnap.h"
#include "ui/MessageBoxFrame.h"
#include "ui/MessageBoxTemplate.h"

namespace game {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

namespace {

const Color ButtonColor{0.30f, 0.22f, 0.16f, 1};
// The alpha of 0.85 lets the map show faintly through the panels.
const Color PanelColor{0.08f, 0.08f, 0.12f, 0.85f};

// An object placed at a point of its parent (anchors and pivot at that point).
GameObject* At(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 position, Vector2 size) {
    // The pivot is fixed at the centre, so position is the offset from the anchor point to the
    // middle of the object, with y growing upwards. A {260, 40} text at anchor {0, 1} and position
    // {150, -35} covers x 20 to 280 and runs from 15 to 55 below the parent's top edge.
    return GameObject::CreateUI(name, parent->transform(), anchor, anchor, {0.5f, 0.5f}, position, size);
}

// Makes a fixed 180 by 70 button and returns just the button component. Areas whose object the
// controller also keeps, such as InfoArea, call At and AddLabeledButton themselves so that they
// have the object at hand.
engine::Button* LabeledButton(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 position,
                              const std::string& label) {
    GameObject* object = At(name, parent, anchor, position, {180, 70});
    return SceneBuilder::AddLabeledButton(object, ButtonColor, label, {.fontSize = 30});
}

// The header bar (stack 6) covers the top of the screen: what sits at the top is laid out below it.
constexpr float kHeaderHeight = 120;

// Builds one entry of the pre-battle item column, with y measured from the top of the parent to
// the entry's centre. With hasCount false no count label is made and textItem is left unassigned,
// as for SpeedUp and AutoPlay, so code that writes the count must allow for that.
StageSelectItemView* ItemView(const std::string& name, GameObject* parent, float y, bool hasCount) {
    GameObject* object = At(name, parent, {0.5f, 1}, {0, y}, {100, 80});
    auto* view = object->AddComponent<StageSelectItemView>();
    GameObject* body = GameObject::CreateStretchedUI("Body", object->transform());
    engine::Image* image = SceneBuilder::AddImage(body, Color{0.9f, 0.8f, 0.5f, 1});
    // The view sits on the outer object while the picture, lock and count hang under the body, so
    // the body can be hidden without deactivating the object that carries the view.
    view->body = body;
    view->image = image;
    // One image fills three roles here (picture, icon and raycast target) and is also the button's
    // graphic, so a change of its colour or sprite shows in all of them.
    view->iconItem = image;
    view->raycastTarget = image;
    view->button = SceneBuilder::AddButton(body, image);
    GameObject* lock = At("Lock", body, {0, 1}, {10, -10}, {24, 24});
    SceneBuilder::AddImage(lock, Color{0.2f, 0.2f, 0.2f, 1}, false);
    view->iconLock = lock;
    if (hasCount) {
        GameObject* count = At("Count", body, {0.5f, 0}, {0, 12}, {100, 24});
        view->textItem = SceneBuilder::AddText(count, {.fontSize = 20, .alignment = engine::TextAnchor::MiddleCenter});
    }
    return view;
}

// The carousel's cell: the button (scaled and moved by the carousel) with the stage's name first,
// its difficulty badge, stamina cost, dispatch limit, marks and the dark overlays.
StageSelectScrollCellView* BuildStageCellTemplate(Vector2 size) {
    // The size is the carousel's focusCellSize, the size of the cell in focus. The outer cell
    // carries the view and the inner Button carries everything visible, so the button can be
    // scaled and moved without disturbing the slot it sits in.
    GameObject* cell = GameObject::CreateTemplate("Cell", true);
    auto* view = cell->AddComponent<StageSelectScrollCellView>();
    // The button is anchored to the cell's top centre but pivots on its own middle, so it is
    // lowered by half its height to bring the top edges together. With a height of 100 the centre
    // lies 50 below the top and the button covers 0 to 100.
    GameObject* body = GameObject::CreateUI("Button", cell->transform(), {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f},
                                            {0, -size.y / 2}, size);
    engine::Image* face = SceneBuilder::AddImage(body, Color{0.25f, 0.2f, 0.15f, 1});
    view->button = SceneBuilder::AddButton(body, face);
    // The name is the button's first child, and its width follows the button with 10 left free on
    // either side.
    view->textPlace = SceneBuilder::AddText(At("Place", body, {0.5f, 0.5f}, {0, 10}, {size.x - 20, 40}),
                                            {.fontSize = 28, .alignment = engine::TextAnchor::MiddleCenter});
    GameObject* badge = At("Difficulty", body, {0, 1}, {50, -14}, {90, 26});
    view->imgDifficulty = SceneBuilder::AddImage(badge, Color{0.6f, 0.1f, 0.1f, 1}, false);
    view->textDifficulty = SceneBuilder::AddText(At("Label", badge, {0.5f, 0.5f}, {0, 0}, {90, 26}),
                                                 {.fontSize = 18, .alignment = engine::TextAnchor::MiddleCenter});
    view->textStamina = SceneBuilder::AddText(At("Stamina", body, {1, 0}, {-50, 16}, {90, 26}),
                                              {.fontSize = 20, .alignment = engine::TextAnchor::MiddleCenter});
    GameObject* condition = At("Condition", body, {0.5f, 0}, {-40, 16}, {180, 26});
    view->imgCondition = SceneBuilder::AddImage(condition, Color{0.1f, 0.1f, 0.3f, 1}, false);
    view->textCondition = SceneBuilder::AddText(At("Label", condition, {0.5f, 0.5f}, {0, 0}, {180, 26}),
                                                {.fontSize = 18, .alignment = engine::TextAnchor::MiddleCenter});
    view->textClear = At("Clear", body, {1, 1}, {-36, -14}, {60, 22});
    SceneBuilder::AddText(view->textClear.Get(), {.fontSize = 16}, "CLEAR");
    view->imgContinue = At("NoContinue", body, {0, 0}, {20, 16}, {24, 24});
    SceneBuilder::AddImage(view->imgContinue.Get(), Color{0.8f, 0.2f, 0.2f, 1}, false);
    view->iconTreasure = SceneBuilder::AddImage(At("Treasure", body, {1, 0.5f}, {-24, 10}, {32, 32}), Color::white(), false);
    view->iconScoreAward = SceneBuilder::AddImage(At("ScoreAward", body, {0, 0.5f}, {24, 10}, {32, 32}), Color::white(), false);
    // Added after the other children of the button so that it lies over all of them, and clear at
    // first so that the cell is not darkened until the view changes its colour. The next overlay
    // does the same for the condition strip alone.
    view->imgBlackBase = SceneBuilder::AddImage(GameObject::CreateStretchedUI("Black", body->transform()), Color::clear(), false);
    view->imgBlackCondition =
        SceneBuilder::AddImage(GameObject::CreateStretchedUI("Black", condition->transform()), Color::clear(), false);
    // Gives every entry a colour, so the difficulty text is readable whichever entry is picked.
    view->colorTextAllDifficulty.fill(Color::white());
    return view;
}

// One grid row of the enemy panel: `count` portraits side by side, each a button on the enemy's
// thumbnail with its attribute icon at the corner.
StageSelectEnemyCellView* BuildEnemyRowTemplate(int count, float height) {
    // The count and height come from the StageSelectEnemyInfo that owns the grid, so one template
    // always holds a full row. A row with fewer enemies still has all the portraits, and the spare
    // ones are for the row view to deal with.
    GameObject* row = GameObject::CreateTemplate("EnemyRow", true);
    row->rectTransform()->sizeDelta = {0, height};
    auto* view = row->AddComponent<StageSelectEnemyCellView>();
    for (int i = 0; i < count; ++i) {
        // Centres each portrait in an equal share of the row: with a count of 5 the anchors are
        // 0.1, 0.3, 0.5, 0.7 and 0.9. The anchors are fractions, so the spacing follows the row's
        // width; at a width of 800, up to 8 portraits of 100 fit without overlapping. A count of 0
        // skips the loop, so nothing is divided by zero.
        const float x = (static_cast<float>(i) + 0.5f) / static_cast<float>(count);
        GameObject* portrait = At("Enemy" + std::to_string(i), row, {x, 0.5f}, {0, 0}, {100, 100});
        auto* cell = portrait->AddComponent<EnemyRowCellView>();
        cell->thumbnail = SceneBuilder::AddImage(portrait, Color::white());
        cell->button = SceneBuilder::AddButton(portrait, cell->thumbnail.Get());
        cell->icon = SceneBuilder::AddImage(At("Attribute", portrait, {1, 1}, {-14, -14}, {32, 32}), Color::white(), false);
        // Entries are added from left to right, so the index in RowCellViews is also the column.
        view->RowCellViews.emplace_back(cell);
    }
    return view;
}

// Serves both the score title and the drop title. The base image is plain white because
// RewardTitleCellView holds a separate base colour for each kind.
RewardTitleCellView* BuildRewardTitleTemplate() {
    GameObject* cell = GameObject::CreateTemplate("RewardTitle", true);
    // The height equals the default titleCellSize of StageSelectRewardScroll. The two numbers are
    // written separately, so change them together or the list's spacing and the cell's height will
    // disagree.
    cell->rectTransform()->sizeDelta = {0, 86};
    auto* view = cell->AddComponent<RewardTitleCellView>();
    view->imgBase = SceneBuilder::AddImage(GameObject::CreateStretchedUI("Base", cell->transform()), Color::white(), false);
    // In a list 800 wide the three texts cover x 10 to 290, 420 to 660 and 670 to 790, so a longer
    // title has 130 to spare before it meets the score caption.
    view->textTitle = SceneBuilder::AddText(At("Title", cell, {0, 0.5f}, {150, 0}, {280, 50}),
                                            {.fontSize = 30, .alignment = engine::TextAnchor::MiddleLeft});
    view->textScoreTitle = SceneBuilder::AddText(At("ScoreTitle", cell, {1, 0.5f}, {-260, 0}, {240, 40}),
                                                 {.fontSize = 22, .alignment = engine::TextAnchor::MiddleRight});
    view->textScore = SceneBuilder::AddText(At("Score", cell, {1, 0.5f}, {-70, 0}, {120, 40}),
                                            {.fontSize = 28, .alignment = engine::TextAnchor::MiddleRight});
    return view;
}

// Builds the template for one reward. All three texts start from one style whose size of 22 equals
// the view's default fontUnacquire, so a fresh row already looks like one that has not been
// acquired.
RewardRowCellView* BuildRewardRowTemplate() {
    GameObject* cell = GameObject::CreateTemplate("RewardRow", true);
    // The height must stay in step with the default rowCellSize of StageSelectRewardScroll, which
    // is also 50.
    cell->rectTransform()->sizeDelta = {0, 50};
    auto* view = cell->AddComponent<RewardRowCellView>();
    const TextStyle style{.fontSize = 22, .alignment = engine::TextAnchor::MiddleLeft, .color = palette::kTextColor};
    // In a list 800 wide the item covers x 10 to 350, the condition 370 to 610 and the status 650
    // to 790. The condition is anchored to the middle and the status to the right edge, so a
    // narrower list brings the columns closer and in the end makes them overlap.
    view->textItem = SceneBuilder::AddText(At("Item", cell, {0, 0.5f}, {180, 0}, {340, 44}), style);
    view->textCondition = SceneBuilder::AddText(At("Condition", cell, {0.5f, 0.5f}, {90, 0}, {240, 44}), style);
    view->textStatus = SceneBuilder::AddText(At("Status", cell, {1, 0.5f}, {-80, 0}, {140, 44}), style);
    return view;
}

// The information panel's contents: the dispatch-limit and hint texts with the hint button, the enemy
// grid, and the reward list in its area; then the two reward badges on the screen.
void BuildInformationPanels(GameObject* root, GameObject* information, StageSelectSceneController* controller,
                            StageSelectScrollSnap* carousel) {
    // The enemy panel keeps a pointer to the carousel, which is why the caller must have built the
    // carousel before this function runs.
    auto* enemies = information->AddComponent<StageSelectEnemyInfo>();
    controller->infoEnemy = enemies;
    enemies->stageScroller = carousel;
    const TextStyle caption{.fontSize = 24, .alignment = engine::TextAnchor::MiddleLeft};
    // The panel is 820 wide, so the condition title covers x 20 to 280 and its message 310 to 810.
    // The hint text below covers 20 to 620, which leaves room for the hint button at 640 to 800.
    enemies->textConditionTitle = SceneBuilder::AddText(At("ConditionTitle", information, {0, 1}, {150, -35}, {260, 40}), caption);
    enemies->textConditionMessage =
        SceneBuilder::AddText(At("ConditionMessage", information, {0, 1}, {560, -35}, {500, 40}), caption);
    enemies->textHint = SceneBuilder::AddText(At("Hint", information, {0, 1}, {320, -95}, {600, 60}), caption);
    GameObject* hintArea = At("HintButtonArea", information, {1, 1}, {-100, -95}, {160, 60});
    enemies->buildButton = hintArea;
    enemies->buttonHint = SceneBuilder::AddLabeledButton(hintArea, ButtonColor, "ヒント", {.fontSize = 26});
    // The button starts hidden, and buildButton is the handle for showing it, label included.
    hintArea->SetActive(false);
    // The anchors stretch across the panel, so a width of -20 means 20 less than the parent: 800
    // in a panel of 820. The height is that of three rows, and further rows are reached by
    // scrolling. The grid starts 140 below the panel's top and the reward area 530 below it, so a
    // cellHeight above 130 would make the two overlap.
    GameObject* grid = GameObject::CreateUI("EnemyList", information->transform(), {0, 1}, {1, 1}, {0.5f, 1},
                                            {0, -140}, {-20, 3 * enemies->cellHeight});
    enemies->scroller = scene_parts::RecyclingList(grid);
    // Both numbers are read once, from the component's defaults. Changing numberOfCellsPerRow or
    // cellHeight after this point alters neither the template nor the grid's height.
    enemies->cellTemplate = BuildEnemyRowTemplate(enemies->numberOfCellsPerRow, enemies->cellHeight);

    // Anchored and pivoted at the panel's bottom edge, the area rises from 10 to 470 above it. In
    // a panel 1000 tall its top is therefore 530 below the panel's top.
    GameObject* rewardArea = GameObject::CreateUI("RewardArea", information->transform(), {0, 0}, {1, 0}, {0.5f, 0},
                                                  {0, 10}, {-20, 460});
    SceneBuilder::AddImage(rewardArea, Color{1, 1, 1, 0.9f}, false);
    controller->buildInfoReward = rewardArea;
    GameObject* rewardList = GameObject::CreateStretchedUI("RewardList", rewardArea->transform());
    // The scroll component and its recycling list share one object, while the controller keeps the
    // surrounding area as buildInfoReward, so background and list can be shown or hidden in one
    // step.
    auto* rewardScroll = rewardList->AddComponent<StageSelectRewardScroll>();
    controller->infoReward = rewardScroll;
    rewardScroll->scroller = scene_parts::RecyclingList(rewardList);
    rewardScroll->titleCellTemplate = BuildRewardTitleTemplate();
    rewardScroll->rowCellTemplate = BuildRewardRowTemplate();

    // The component is placed on the screen root and not on a badge. Both badges start inactive,
    // and a component on either of them would be inactive along with it.
    auto* badges = root->AddComponent<StageSelectRewardOther>();
    controller->rewards = badges;
    GameObject* recommended = At("RecommendedReward", root, {0.12f, 0}, {0, 470}, {220, 170});
    SceneBuilder::AddImage(recommended, PanelColor, false);
    GameObject* icon = At("Icon", recommended, {0.5f, 1}, {0, -55}, {100, 100});
    badges->imgIcon = SceneBuilder::AddImage(icon, Color::white());
    badges->iconButton = SceneBuilder::AddButton(icon, badges->imgIcon.Get());
    badges->textMessage = SceneBuilder::AddText(At("Message", recommended, {0.5f, 0}, {0, 30}, {220, 40}),
                                                {.fontSize = 22, .alignment = engine::TextAnchor::MiddleCenter});
    badges->objRecommendedReward = recommended;
    recommended->SetActive(false);
    // Both badges are anchored to a fraction of the screen's width, 0.12 and 0.35, so the gap
    // between them shrinks on a narrow screen. They are 220 and 260 wide, so their centres must be
    // at least 240 apart, which needs a root about 1044 wide.
    GameObject* finalBadge = At("FinalStageReward", root, {0.35f, 0}, {0, 470}, {260, 170});
    SceneBuilder::AddImage(finalBadge, PanelColor, false);
    badges->textTitle = SceneBuilder::AddText(At("Title", finalBadge, {0.5f, 1}, {0, -25}, {260, 40}),
                                              {.fontSize = 24, .alignment = engine::TextAnchor::MiddleCenter},
                                              "クリア報酬");
    badges->textReward = SceneBuilder::AddText(At("Reward", finalBadge, {0.5f, 0.5f}, {0, -20}, {240, 110}),
                                               {.fontSize = 24, .alignment = engine::TextAnchor::MiddleCenter});
    badges->objFinalStageReward = finalBadge;
    finalBadge->SetActive(false);
}

// The stage-hint box: the window (title, subtitle, hint and the scrolling list, laid out in a column
// that fits them) and its cancel button; one hidden cell of the list serves as the template.
GameObject* BuildStageHintBox() {
    // The root is deactivated before its component is added and is returned that way, so showing
    // the box is left to whoever opens it.
    GameObject* root = GameObject::CreateTemplate("MessageBoxStageHintFollower", true);
    root->SetActive(false);
    root->rectTransform()->sizeDelta = {960, 1200};
    auto* box = root->AddComponent<MessageBoxStageHintFollower>();

    GameObject* window = GameObject::CreateUI("Window", root->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                                              {0, 0}, {960, 0});
    SceneBuilder::AddImage(window, palette::kFrameColor);
    // The column sets the width and height of its children, and the fitter below sets the window's
    // height from them, which is why the window starts with a height of 0. As built, the texts
    // give 80 + 50 + 110, the padding 30 + 40 and the three gaps 30: 340 in total, with the list
    // still at 0.
    SceneBuilder::AddColumn(window, {.padding = {30, 30, 30, 40},
                                     .spacing = 10,
                                     .childControlWidth = true,
                                     .childControlHeight = true,
                                     .childForceExpandWidth = true,
                                     .childForceExpandHeight = false});
    window->AddComponent<engine::ContentSizeFitter>()->verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    box->windowContent = window;
    const TextStyle dark{.fontSize = 30, .alignment = engine::TextAnchor::MiddleCenter, .color = palette::kTextColor};
    // Adds one line of text to the window's column. The column stacks its children in the order
    // they are created, so the order of these calls is the order on screen. The width of -1 leaves
    // the width to the column.
    auto text = [&](const std::string& name, float height, const TextStyle& style) {
        GameObject* g = GameObject::CreateUI(name, window->transform());
        SceneBuilder::AddLayoutElement(g, -1, height);
        return SceneBuilder::AddText(g, style);
    };
    box->titleText = text("Title", 80, {.fontSize = 40, .alignment = engine::TextAnchor::MiddleCenter, .color = palette::kTextColor});
    box->titleText->SetText("ステージのヒント");
    box->subTitleTextText = text("SubTitle", 50, dark);
    box->subTitleTextText->SetText("おすすめのキャラクター");
    box->hintText = text("HintMessage", 110, {.fontSize = 28, .alignment = engine::TextAnchor::MiddleLeft, .color = palette::kTextColor});

    GameObject* group = GameObject::CreateUI("Group", window->transform());
    // The list's area asks for no height of its own, so it stays closed until its layout height is
    // raised through groupContent. The window then grows by the same amount.
    SceneBuilder::AddLayoutElement(group, -1, 0);
    SceneBuilder::AddImage(group, Color{0, 0, 0, 0.08f});
    auto* area = group->AddComponent<engine::ScrollRect>();
    area->horizontal = false;
    area->vertical = true;
    box->groupContent = group;
    // Anchored and pivoted at the top edge, the content grows downwards as cells are added, and
    // the first cell stays at the top of the list.
    GameObject* content = GameObject::CreateUI("Content", group->transform(), {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0});
    // The column stretches the cells' width but not their height, so each cell keeps the 200 set
    // on the template. Three cells take 600 plus 20 of padding, and the fitter passes that height
    // to the content so that the scroll range follows the number of cells.
    SceneBuilder::AddColumn(content, {.padding = {0, 0, 10, 10},
                                      .childControlWidth = true,
                                      .childControlHeight = false,
                                      .childForceExpandWidth = true,
                                      .childForceExpandHeight = false});
    content->AddComponent<engine::ContentSizeFitter>()->verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    area->content = content->rectTransform();
    box->scrollContent = content;

    GameObject* cell = GameObject::CreateUI("Follower", content->transform());
    cell->rectTransform()->sizeDelta = {0, 200};
    auto* view = cell->AddComponent<StageHintFollowerView>();
    // The window's padding leaves the cell 900 wide: the thumbnail covers x 20 to 180, the name
    // 220 to 660, the badge 740 to 880 and the description 220 to 860 beneath them.
    GameObject* thumbnail = At("Thumbnail", cell, {0, 0.5f}, {100, 0}, {160, 160});
    view->thumbnailImage = SceneBuilder::AddImage(thumbnail, Color::white());
    view->thumbnailButton = SceneBuilder::AddButton(thumbnail, view->thumbnailImage.Get());
    view->name = SceneBuilder::AddText(At("Name", cell, {0, 1}, {440, -40}, {440, 50}),
                                       {.fontSize = 30, .alignment = engine::TextAnchor::MiddleLeft, .color = palette::kTextColor});
    view->description = SceneBuilder::AddText(At("Description", cell, {0, 0.5f}, {540, -25}, {640, 100}),
                                              {.fontSize = 24, .color = palette::kTextColor});
    GameObject* badge = At("Badge", cell, {1, 1}, {-90, -40}, {140, 44});
    // The order is fixed: entry 0 is the badge's base and entry 1 the frame drawn over it. Code
    // that colours or swaps them by index relies on this.
    view->badgeImages.emplace_back(SceneBuilder::AddImage(badge, Color::white(), false));
    view->badgeImages.emplace_back(
        SceneBuilder::AddImage(GameObject::CreateStretchedUI("Frame", badge->transform()), Color::white(), false));
    view->badgeText = SceneBuilder::AddText(GameObject::CreateStretchedUI("Text", badge->transform()),
                                            {.fontSize = 24, .alignment = engine::TextAnchor::MiddleCenter});
    box->cellTemplate = view;
    // An inactive child takes no part in the layout, so the template adds no blank space to the
    // list. A copy has to be activated before it shows.
    cell->SetActive(false);

    box->frameCancelButton =
        MessageBoxFrame::AddCancelButton(root, {.fontSize = 32, .alignment = engine::TextAnchor::MiddleCenter}, 60);
    return root;
}

// Siblings created later are drawn over earlier ones, so the background comes first and the
// full-screen wait cover last. A new element's place in this function therefore also decides what
// it covers.
void BuildStageSelect(engine::Scene&) {
    GameObject* root = SceneBuilder::CreateScreenRoot(StageSelectSceneController::SceneName, SubScenes::All());
    auto* controller = root->AddComponent<StageSelectSceneController>();
    auto* checkFlow = root->AddComponent<StageSelectCheckFlow>();
    controller->checkFlow = checkFlow;
    // Looks up a raycaster instead of adding one, so it relies on CreateScreenRoot having put one
    // on the root.
    controller->raycaster = root->GetComponent<engine::GraphicRaycaster>();

    GameObject* map = GameObject::CreateStretchedUI("Background", root->transform());
    SceneBuilder::AddImage(map, Color{0.18f, 0.24f, 0.16f, 1}, false);
    auto* background = map->AddComponent<StageSelectBackground>();
    controller->background = background;
    // The map, route line, player and shadow are plain objects and not UI ones. The player and
    // shadow draw through a mesh and a sprite renderer, so their sortingOrder decides what covers
    // what.
    GameObject* mapParent = GameObject::Create("Map", map->transform());
    background->transformMap = mapParent->transform();
    GameObject* line = GameObject::Create("Line", map->transform());
    background->render = line->AddComponent<StageRouteLine>();
    line->SetActive(false);
    GameObject* player = GameObject::Create("Player", map->transform());
    background->playerMoving = player->AddComponent<MovingByLerp>();
    // The character is drawn above the map and its pins, its shadow in the same order (set from the
    // character when the map is built).
    player->AddComponent<engine::MeshRenderer>()->sortingOrder = 10;
    // The renderer and the skeleton animation are added before SkeletonPlayer, so both are already
    // on the object when the player component arrives.
    player->AddComponent<engine::SkeletonAnimation>();
    background->playerSkeleton = player->AddComponent<SkeletonPlayer>();
    // As a child of the player, the shadow moves with it and needs no movement of its own.
    GameObject* shadow = GameObject::Create("Shadow", player->transform());
    background->shadowRenderer = shadow->AddComponent<engine::SpriteRenderer>();

    // The stages along the bottom: a centred snap scroller, one slot per stage.
    GameObject* carousel = GameObject::CreateUI("StageCarousel", root->transform(), {0, 0}, {1, 0}, {0.5f, 0},
                                                {0, 10}, {0, 140});
    auto* list = scene_parts::RecyclingList(carousel, engine::RecyclingScroller::Direction::Horizontal);
    auto* scroller = carousel->AddComponent<StageSelectScrollSnap>();
    scroller->scroller = list;
    // The template is sized from the snap scroller's own focusCellSize, so the scroller component
    // has to be added first.
    scroller->cellTemplate = BuildStageCellTemplate(scroller->focusCellSize);
    controller->scroller = scroller;

    GameObject* stageName = At("StageName", root, {0.5f, 0}, {0, 180}, {600, 50});
    controller->textStageName =
        SceneBuilder::AddText(stageName, {.fontSize = 36, .alignment = engine::TextAnchor::MiddleCenter});

    controller->battleButton = LabeledButton("BattleButton", root, {0.85f, 0}, {0, 260}, "出陣");

    GameObject* info = At("InfoArea", root, {0.1f, 1}, {0, -120}, {180, 70});
    controller->buildInfo = info;
    controller->infoButton = SceneBuilder::AddLabeledButton(info, ButtonColor, "情報", {.fontSize = 30});

    GameObject* information = At("Information", root, {0.45f, 0.6f}, {0, 0}, {820, 1000});
    SceneBuilder::AddImage(information, PanelColor);
    controller->objInfomation = information;
    // Called once the carousel exists, because the enemy panel stores a pointer to it.
    BuildInformationPanels(root, information, controller, scroller);

    GameObject* treasure = At("TreasureArea", root, {0.3f, 1}, {0, -120}, {180, 70});
    SceneBuilder::AddImage(treasure, PanelColor, false);
    controller->buildTreasure = treasure;
    // The button reuses the image added just above as its graphic, so the image has to come first
    // for GetComponent to find it.
    controller->treasureButton = SceneBuilder::AddButton(treasure, treasure->GetComponent<engine::Image>());
    GameObject* treasureText = GameObject::CreateStretchedUI("TreasureText", treasure->transform());
    controller->textTreasure =
        SceneBuilder::AddText(treasureText, {.fontSize = 30, .alignment = engine::TextAnchor::MiddleCenter});

    GameObject* party = At("PartyArea", root, {0.1f, 0}, {0, 260}, {220, 120});
    // Party button and name hang under one area, so hiding buildManagement hides both. In its
    // height of 120 the button takes the lower 70 and the name the upper 40.
    controller->buildManagement = party;
    controller->managementButton = LabeledButton("PartyButton", party, {0.5f, 0}, {0, 35}, "編成");
    GameObject* partyName = At("PartyName", party, {0.5f, 1}, {0, -20}, {220, 40});
    controller->textManagementName =
        SceneBuilder::AddText(partyName, {.fontSize = 26, .alignment = engine::TextAnchor::MiddleCenter});

    GameObject* coop = At("CoopArea", root, {0.65f, 0}, {0, 260}, {180, 70});
    controller->buildCoopPlay = coop;
    controller->coopButton = SceneBuilder::AddLabeledButton(coop, ButtonColor, "協力", {.fontSize = 30});
    coop->SetActive(false);

    // The header's height is subtracted so that the button clears the bar: its centre is 180 below
    // the top of the screen and it covers 145 to 215, which is 25 below the header.
    GameObject* levelArea = At("LevelArea", root, {0.5f, 1}, {0, -60 - kHeaderHeight}, {260, 70});
    controller->buildStageLevel = levelArea;
    controller->levelButton = SceneBuilder::AddButton(levelArea, ButtonColor);
    GameObject* levelText = GameObject::CreateStretchedUI("LevelText", levelArea->transform());
    controller->textStageLevel =
        SceneBuilder::AddText(levelText, {.fontSize = 26, .alignment = engine::TextAnchor::MiddleCenter});
    GameObject* levelClear = At("Clear", levelArea, {1, 1}, {-20, -10}, {40, 20});
    SceneBuilder::AddText(levelClear, {.fontSize = 16}, "CLEAR");

    auto* levels = root->AddComponent<StageSelectLevel>();
    controller->levels = levels;
    levels->textClearButton = levelClear;
    GameObject* levelWindow = At("LevelWindow", root, {0.5f, 0.55f}, {0, 0}, {420, 400});
    SceneBuilder::AddImage(levelWindow, PanelColor);
    levels->objLevelPop = levelWindow;
    // Creates one cell per level, 95 apart. The centres lie 50, 145, 240 and 335 below the
    // window's top, with gaps of 10, and the last cell ends at 377.5 in a window 400 tall. A fifth
    // level would need a taller window.
    for (int level = 1; level <= 4; ++level) {
        GameObject* cell = At("LevelCell" + std::to_string(level), levelWindow, {0.5f, 1}, {0, -50.0f - 95 * (level - 1)},
                              {380, 85});
        // The button is not stored separately, so code that wants it has to get it from the cell
        // kept in buildCells.
        SceneBuilder::AddButton(cell, ButtonColor);
        GameObject* stars = GameObject::CreateStretchedUI("Stars", cell->transform());
        levels->textLevelCells.emplace_back(
            SceneBuilder::AddText(stars, {.fontSize = 26, .alignment = engine::TextAnchor::MiddleCenter}));
        GameObject* clear = At("Clear", cell, {1, 0.5f}, {-40, 0}, {60, 30});
        SceneBuilder::AddText(clear, {.fontSize = 16}, "CLEAR");
        GameObject* lock = At("Lock", cell, {0, 0.5f}, {30, 0}, {30, 30});
        SceneBuilder::AddImage(lock, Color{0.1f, 0.1f, 0.1f, 1}, false);
        // The cell, star text, clear mark and lock lists are filled once per pass, so the same
        // index means the same level in all four, with index 0 for level 1. Adding to one list
        // without the others would break that match.
        levels->buildCells.emplace_back(cell);
        levels->textClearCells.emplace_back(clear);
        levels->textLockCells.emplace_back(lock);
    }
    levelWindow->SetActive(false);

    GameObject* back = At("BackArea", root, {0, 1}, {70, -40 - kHeaderHeight}, {120, 60});
    controller->builderBack = back;
    controller->backButton = SceneBuilder::AddLabeledButton(back, ButtonColor, "戻る", {.fontSize = 28});

    // The pre-battle items down the right edge.
    GameObject* itemArea = GameObject::CreateUI("Items", root->transform(), {1, 0}, {1, 1}, {1, 0.5f}, {-10, 0},
                                                {120, 0});
    controller->buildItems = itemArea;
    auto* items = itemArea->AddComponent<StageSelectItems>();
    controller->items = items;
    // The entries are 80 tall and 90 apart, which leaves gaps of 10. With the header's 120
    // included, the first covers 140 to 220 below the top and the last, AutoPlay, ends at 670.
    items->itemTreasureRadar = ItemView("ItemTreasureRadar", itemArea, -60 - kHeaderHeight, true);
    items->itemMoneyMax = ItemView("ItemMoneyMax", itemArea, -150 - kHeaderHeight, true);
    items->itemExpBonus = ItemView("ItemExpBonus", itemArea, -240 - kHeaderHeight, true);
    items->itemSniper = ItemView("ItemSniper", itemArea, -330 - kHeaderHeight, true);
    items->itemSpeedUp = ItemView("SpeedUp", itemArea, -420 - kHeaderHeight, false);
    items->itemAutoPlay = ItemView("AutoPlay", itemArea, -510 - kHeaderHeight, false);

    GameObject* hint = At("HintBalloon", root, {0.5f, 0}, {0, 330}, {600, 80});
    SceneBuilder::AddImage(hint, PanelColor, false);
    GameObject* hintText = GameObject::CreateStretchedUI("Message", hint->transform());
    controller->messageHint = SceneBuilder::AddText(hintText, {.fontSize = 24});
    controller->objHint = hint;
    hint->SetActive(false);

    GameObject* notice = At("EventNotice", root, {0.75f, 1}, {0, -200}, {340, 120});
    SceneBuilder::AddImage(notice, PanelColor);
    controller->eventNoticeButton = SceneBuilder::AddButton(notice, notice->GetComponent<engine::Image>());
    // The three lines are each 36 tall in a box of 120 and hang from its top, middle and bottom.
    // They cover 2 to 38, 42 to 78 and 82 to 118, so a taller line would touch its neighbour.
    controller->textEventNoticeTitle =
        SceneBuilder::AddText(At("Title", notice, {0.5f, 1}, {0, -20}, {340, 36}), {.fontSize = 26});
    controller->textEventNoticeMessage =
        SceneBuilder::AddText(At("Message", notice, {0.5f, 0.5f}, {0, 0}, {340, 36}), {.fontSize = 22});
    controller->textEventNoticeTimeCount =
        SceneBuilder::AddText(At("TimeCount", notice, {0.5f, 0}, {0, 20}, {340, 36}), {.fontSize = 22});
    controller->objEventNotice = notice;
    notice->SetActive(false);

    GameObject* timeline = GameObject::CreateUI("BattleStartTimeline", root->transform());
    auto* director = timeline->AddComponent<engine::PlayableDirector>();
    // The timeline is made here with just a name and a length of 1.0, and no tracks are added to
    // it.
    auto asset = std::make_shared<engine::TimelineAsset>();
    asset->name = "BattleStart";
    asset->duration = 1.0;
    director->playableAsset = asset;
    checkFlow->battleDirector = director;
    // The hint targets are live rectangles of the screen, so the items and the level button must
    // exist by now. The item hint marks the whole column while its arrow points at the treasure
    // radar alone; the new-level hint and its arrow share the level button.
    checkFlow->rectTutorialItemHint = itemArea->rectTransform();
    checkFlow->rectTutorialArrow = items->itemTreasureRadar->gameObject()->rectTransform();
    checkFlow->rectNewLevelHint = levelArea->rectTransform();
    checkFlow->rectNewLevelArrow = levelArea->rectTransform();

    // Created after every other child of the root, so this opaque black cover hides the whole
    // screen interface while it is active. It starts hidden.
    GameObject* wait = GameObject::CreateStretchedUI("OpeningWait", root->transform());
    SceneBuilder::AddImage(wait, Color::black());
    controller->openingWaitObject = wait;
    wait->SetActive(false);

    // Activation comes last, so code that runs when the screen becomes active finds every
    // reference above already set.
    root->SetActive(true);
}

}  // namespace

// Must run before the scene or the hint box is first asked for, since both are found through what
// is registered here.
void StageSelectScene::Register() {
    static bool mapReaderAdded = false;
    // The flag lasts for the whole run of the program, so calling Register again does not add a
    // second map reader. The two registrations below are repeated on each call with the same keys
    // and builders.
    if (!mapReaderAdded) {
        mapReaderAdded = true;
        StageSelectMapAsset::RegisterTemplateReader();
    }
    MessageBoxTemplate::Register(MessageBoxStageHintFollower::TemplatePath, BuildStageHintBox);
    engine::SceneRegistry::Instance().Register(StageSelectSceneController::SceneName, BuildStageSelect);
}

}  // namespace game
