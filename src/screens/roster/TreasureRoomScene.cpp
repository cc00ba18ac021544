/*
 * Registers a builder that assembles the treasure room's object tree in code and wires the
 * references its controllers work with. BuildTreasureRoom creates the root with its controller,
 * then the background, the head from BuildTabsArea, the pager with the page from BuildPage, and
 * the arrows, and stores these parts in the controller's fields. No treasure data is read here:
 * texts and pictures get only layout and style, and the numbers of tabs and stage lines are fixed
 * by TreasureRoomScene.
 */
#include "screens/roster/TreasureRoomScene.h"

#include <array>
#include <string>

#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/LayoutGroup.h"
#include "engine/RecyclingScroller.h"
#include "engine/SceneManager.h"
#include "engine/ScrollRect.h"
#include "engine/Selectable.h"
#include "engine/Sprite.h"
#include "engine/Transform.h"
#include "framework/SceneBuilder.h"
#include "screens/roster/StageTreasureView.h"
#include "screens/roster/TreasureGroupCellView.h"
#include "screens/roster/TreasureGroupScrollerController.h"
#include "screens/roster/TreasureGroupTab.h"
#include "screens/roster/TreasureGroupTabController.h"
#include "screens/roster/TreasureRoomSceneController.h"
#include "screens/roster/TreasureTabsArea.h"
#include "ui/UITab.h"

namespace game {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

namespace {

using palette::kButtonColor;
using palette::kFrameColor;
using palette::kTextColor;
const Color kPageColor{0.90f, 0.86f, 0.78f, 0.95f};
const Color kLineColor{0.80f, 0.74f, 0.64f, 1};

const TextStyle kTitle{.fontSize = 40, .alignment = engine::TextAnchor::MiddleCenter};
const TextStyle kDark{.fontSize = 28, .alignment = engine::TextAnchor::MiddleLeft, .color = kTextColor};
const TextStyle kDarkCentered{.fontSize = 30, .alignment = engine::TextAnchor::MiddleCenter, .color = kTextColor};
const TextStyle kSmall{.fontSize = 24, .alignment = engine::TextAnchor::MiddleCenter};

constexpr auto Place = &SceneBuilder::Place;

// The four grade pictures of a treasure and of its line's background.
std::array<std::shared_ptr<engine::Sprite>, 4> GradeSprites(const std::string& prefix) {
    // The position in the array follows the order Not, Bad, Normal, Great: the prefix "Treasure"
    // gives "TreasureNot" at 0 and "TreasureGreat" at 3. The arrays are handed on whole, so
    // reordering the names changes which picture stands for which position.
    std::array<std::shared_ptr<engine::Sprite>, 4> sprites;
    const char* grades[] = {"Not", "Bad", "Normal", "Great"};
    for (size_t i = 0; i < sprites.size(); ++i) sprites[i] = engine::Sprite::Create(prefix + grades[i], 64, 64);
    return sprites;
}

// Builds the page that the pager gets as its cellView. The root takes the pager's CellWidth of
// 1200, while the visible panel is 1000 wide, which leaves a margin of 100 on either side of a
// centred panel.
TreasureGroupCellView* BuildPage(GameObject* parent) {
    GameObject* root = GameObject::CreateUI("TreasureGroupCell", parent->transform());
    root->rectTransform()->sizeDelta = {TreasureGroupScrollerController::CellWidth, 1100};
    auto* cell = root->AddComponent<TreasureGroupCellView>();
    GameObject* panel = Place("Panel", root->transform(), {0.5f, 0.5f}, {0, 0}, {1000, 1100});
    SceneBuilder::AddImage(panel, kPageColor, false);
    cell->treasureEffectImage =
        SceneBuilder::AddImage(Place("TreasureEffectImage", panel->transform(), {0, 1}, {110, -90}, {120, 120}), Color::white(), false);
    cell->treasureEffectTitle =
        SceneBuilder::AddText(Place("TreasureEffectTitle", panel->transform(), {0.5f, 1}, {70, -60}, {760, 60}), kDark);
    cell->treasureEffectDescription =
        SceneBuilder::AddText(Place("TreasureEffectDescription", panel->transform(), {0.5f, 1}, {70, -120}, {760, 50}), kDark);
    // Created once for the page: the lines below copy the arrays of shared pointers, so all of
    // them use the same sprites.
    const auto treasures = GradeSprites("Treasure");
    const auto backgrounds = GradeSprites("TreasureBackground");
    for (int j = 0; j < TreasureRoomScene::StageSlotCount; ++j) {
        // The offset falls by 110 per line while a line is 100 high, which leaves a gap of 10. The
        // first line sits at -220 and the eighth at -220 - 770 = -990, still within the panel's
        // height of 1100. More slots would need a higher panel.
        GameObject* line = Place("Stage" + std::to_string(j + 1), panel->transform(), {0.5f, 1},
                                 {0, -220 - 110.0f * static_cast<float>(j)}, {940, 100});
        auto* view = line->AddComponent<StageTreasureView>();
        view->background = SceneBuilder::AddImage(line, kLineColor, false);
        view->backgroundSprites = backgrounds;
        view->treasureImage =
            SceneBuilder::AddImage(Place("TreasureImage", line->transform(), {0, 0.5f}, {60, 0}, {80, 80}), Color::white(), false);
        view->treasureSprites = treasures;
        view->stageName = SceneBuilder::AddText(Place("StageName", line->transform(), {0, 0.5f}, {340, 0}, {460, 44}), kDark);
        view->treasureName = SceneBuilder::AddText(Place("TreasureName", line->transform(), {1, 0.5f}, {-200, 0}, {380, 44}), kDark);
        // Views are added in slot order, so views[j] is the line "Stage" j + 1.
        cell->views.emplace_back(view);
    }
    return cell;
}

// Builds the head: three texts above a row of tabs. The toggle group sits on the "Tabs" object and
// the tabs are its children, because TreasureTabsArea::Init finds them by searching below the
// toggle group's object.
TreasureTabsArea* BuildTabsArea(GameObject* root) {
    GameObject* area = Place("TabsArea", root->transform(), {0.5f, 1}, {0, -330}, {1040, 320});
    SceneBuilder::AddImage(area, kFrameColor, false);
    auto* tabsArea = area->AddComponent<TreasureTabsArea>();
    tabsArea->chapterName = SceneBuilder::AddText(Place("ChapterName", area->transform(), {0.5f, 1}, {0, -45}, {900, 60}), kTitle);
    tabsArea->treasureProgressTitle =
        SceneBuilder::AddText(Place("TreasureProgressTitle", area->transform(), {0.5f, 1}, {-120, -110}, {300, 50}), kDarkCentered);
    tabsArea->treasureProgress =
        SceneBuilder::AddText(Place("TreasureProgress", area->transform(), {0.5f, 1}, {120, -110}, {200, 50}), kDarkCentered);
    GameObject* tabs = Place("Tabs", area->transform(), {0.5f, 0}, {0, 85}, {1000, 150});
    // The row neither resizes nor stretches its children, so each tab keeps its own 200 by 140.
    // Four tabs and three gaps of 20 take 860 of the 1000 available; TabCount cannot grow past
    // four without changing these sizes.
    SceneBuilder::AddRow(tabs, {.spacing = 20,
                                .childAlignment = engine::TextAnchor::MiddleCenter,
                                .childControlWidth = false,
                                .childControlHeight = false,
                                .childForceExpandWidth = false,
                                .childForceExpandHeight = false});
    auto* group = tabs->AddComponent<engine::ToggleGroup>();
    auto* controller = tabs->AddComponent<TreasureGroupTabController>();
    controller->toggleGroup = group;
    // The tab list is filled by TreasureTabsArea::Init, which the scene controller calls on load,
    // so the tab controller is told not to initialize itself on start.
    controller->SetInitializeOnStart(false);
    for (int i = 0; i < TreasureRoomScene::TabCount; ++i) {
        GameObject* tabObject = GameObject::CreateUI("Tab" + std::to_string(i + 1), tabs->transform());
        tabObject->rectTransform()->sizeDelta = {200, 140};
        SceneBuilder::AddLayoutElement(tabObject, 200, 140);
        auto* toggle = tabObject->AddComponent<engine::Toggle>();
        toggle->targetGraphic = SceneBuilder::AddImage(tabObject, kButtonColor);
        auto* uiTab = tabObject->AddComponent<UITab>();
        uiTab->toggle = toggle;
        auto* tab = tabObject->AddComponent<TreasureGroupTab>();
        tab->TreasureEffectImage =
            SceneBuilder::AddImage(Place("TreasureEffectImage", tabObject->transform(), {0.5f, 0.5f}, {0, 10}, {100, 100}),
                                   Color::white(), false);
        // The percentage text is a child of this holder, so switching the holder off in UpdateHUD
        // hides the dark badge and its number together.
        GameObject* holder = Place("PercentageHolder", tabObject->transform(), {0.5f, 0}, {0, 22}, {140, 40});
        SceneBuilder::AddImage(holder, Color{0, 0, 0, 0.6f}, false);
        tab->PercentageHolder = holder;
        tab->Percentage = SceneBuilder::AddText(GameObject::CreateStretchedUI("Percentage", holder->transform()), kSmall);
    }
    tabsArea->tabController = controller;
    return tabsArea;
}

// The scene argument is not used; the tree hangs from the root that CreateScreenRoot returns.
void BuildTreasureRoom(engine::Scene&) {
    GameObject* root = SceneBuilder::CreateScreenRoot(TreasureRoomSceneController::SceneName, SubScenes::All());
    auto* controller = root->AddComponent<TreasureRoomSceneController>();
    GameObject* background = GameObject::CreateStretchedUI("Background", root->transform());
    controller->background = background->AddComponent<engine::RawImage>();
    controller->tabsArea = BuildTabsArea(root);

    GameObject* pages = Place("Pages", root->transform(), {0.5f, 0}, {0, 650}, {TreasureGroupScrollerController::CellWidth, 1100});
    SceneBuilder::AddImage(pages, Color{0, 0, 0, 0});
    auto* area = pages->AddComponent<engine::ScrollRect>();
    // The scroll area moves along one axis only, and this has to agree with the scroller's
    // direction set below.
    area->horizontal = true;
    area->vertical = false;
    auto* scroller = pages->AddComponent<engine::RecyclingScroller>();
    scroller->scrollDirection = engine::RecyclingScroller::Direction::Horizontal;
    auto* pager = pages->AddComponent<TreasureGroupScrollerController>();
    pager->scroller = scroller;
    // The page is parented to the root and not to the scroll area, so it stays outside the
    // scroller's own object tree.
    pager->cellView = BuildPage(root);
    controller->scrollerController = pager;

    GameObject* left = Place("LeftArrow", root->transform(), {0, 0}, {60, 1200}, {80, 120});
    SceneBuilder::AddText(left, kTitle, "◀");
    controller->leftArrow = left;
    GameObject* right = Place("RightArrow", root->transform(), {1, 0}, {-60, 1200}, {80, 120});
    SceneBuilder::AddText(right, kTitle, "▶");
    controller->rightArrow = right;
    // This comes last so that whatever runs when the root becomes active finds the references
    // above already set.
    root->SetActive(true);
}

}  // namespace

void TreasureRoomScene::Register() {
    engine::SceneRegistry::Instance().Register(TreasureRoomSceneController::SceneName, BuildTreasureRoom);
}

}  // namespace game
