#include "screens/stage/StageSelectScene.h"

#include <memory>
#include <string>

#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/PlayableDirector.h"
#include "engine/RecyclingScroller.h"
#include "engine/SceneManager.h"
#include "engine/ScrollRect.h"
#include "engine/Selectable.h"
#include "engine/Transform.h"
#include "framework/SceneBuilder.h"
#include "framework/SubSceneRequirement.h"
#include "framework/SkeletonPlayer.h"
#include "screens/stage/MovingByLerp.h"
#include "screens/stage/StageSelectBackground.h"
#include "screens/stage/StageSelectMapAsset.h"
#include "screens/stage/StageSelectCheckFlow.h"
#include "screens/stage/StageSelectItemView.h"
#include "screens/stage/StageSelectItems.h"
#include "screens/stage/StageSelectLevel.h"
#include "screens/stage/StageSelectSceneController.h"
#include "screens/stage/StageSelectScrollCellView.h"
#include "screens/stage/StageSelectScrollSnap.h"

namespace game {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

namespace {

const Color ButtonColor{0.30f, 0.22f, 0.16f, 1};
const Color PanelColor{0.08f, 0.08f, 0.12f, 0.85f};

// An object placed at a point of its parent (anchors and pivot at that point).
GameObject* At(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 position, Vector2 size) {
    return GameObject::CreateUI(name, parent->transform(), anchor, anchor, {0.5f, 0.5f}, position, size);
}

engine::Button* LabeledButton(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 position,
                              const std::string& label) {
    GameObject* object = At(name, parent, anchor, position, {180, 70});
    return SceneBuilder::AddLabeledButton(object, ButtonColor, label, {.fontSize = 30});
}

// The header bar (stack 6) covers the top of the screen: what sits at the top is laid out below it.
constexpr float kHeaderHeight = 120;

StageSelectItemView* ItemView(const std::string& name, GameObject* parent, float y, bool hasCount) {
    GameObject* object = At(name, parent, {0.5f, 1}, {0, y}, {100, 80});
    auto* view = object->AddComponent<StageSelectItemView>();
    GameObject* body = GameObject::CreateStretchedUI("Body", object->transform());
    engine::Image* image = SceneBuilder::AddImage(body, Color{0.9f, 0.8f, 0.5f, 1});
    view->body = body;
    view->image = image;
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
    GameObject* cell = GameObject::CreateTemplate("Cell", true);
    auto* view = cell->AddComponent<StageSelectScrollCellView>();
    GameObject* body = GameObject::CreateUI("Button", cell->transform(), {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f},
                                            {0, -size.y / 2}, size);
    engine::Image* face = SceneBuilder::AddImage(body, Color{0.25f, 0.2f, 0.15f, 1});
    view->button = SceneBuilder::AddButton(body, face);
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
    view->imgBlackBase = SceneBuilder::AddImage(GameObject::CreateStretchedUI("Black", body->transform()), Color::clear(), false);
    view->imgBlackCondition =
        SceneBuilder::AddImage(GameObject::CreateStretchedUI("Black", condition->transform()), Color::clear(), false);
    view->colorTextAllDifficulty.fill(Color::white());
    return view;
}

void BuildStageSelect(engine::Scene&) {
    GameObject* root = SceneBuilder::CreateSceneRoot(StageSelectSceneController::SceneName);
    root->AddComponent<SubSceneRequirement>();
    auto* controller = root->AddComponent<StageSelectSceneController>();
    auto* checkFlow = root->AddComponent<StageSelectCheckFlow>();
    controller->checkFlow = checkFlow;
    controller->raycaster = root->GetComponent<engine::GraphicRaycaster>();

    GameObject* map = GameObject::CreateStretchedUI("Background", root->transform());
    SceneBuilder::AddImage(map, Color{0.18f, 0.24f, 0.16f, 1}, false);
    auto* background = map->AddComponent<StageSelectBackground>();
    controller->background = background;
    GameObject* mapParent = GameObject::Create("Map", map->transform());
    background->transformMap = mapParent->transform();
    GameObject* line = GameObject::Create("Line", map->transform());
    background->render = line->AddComponent<StageRouteLine>();
    line->SetActive(false);
    GameObject* player = GameObject::Create("Player", map->transform());
    background->playerMoving = player->AddComponent<MovingByLerp>();
    background->playerSkeleton = player->AddComponent<SkeletonPlayer>();

    // The stages along the bottom: a centred snap scroller, one slot per stage.
    GameObject* carousel = GameObject::CreateUI("StageCarousel", root->transform(), {0, 0}, {1, 0}, {0.5f, 0},
                                                {0, 10}, {0, 140});
    SceneBuilder::AddImage(carousel, Color{0, 0, 0, 0});
    auto* scrollArea = carousel->AddComponent<engine::ScrollRect>();
    scrollArea->horizontal = true;
    scrollArea->vertical = false;
    GameObject* cells = GameObject::CreateUI("Cells", carousel->transform());
    scrollArea->content = cells->rectTransform();
    auto* list = carousel->AddComponent<engine::RecyclingScroller>();
    list->scrollDirection = engine::RecyclingScroller::Direction::Horizontal;
    auto* scroller = carousel->AddComponent<StageSelectScrollSnap>();
    scroller->scroller = list;
    scroller->cellTemplate = BuildStageCellTemplate(scroller->focusCellSize);
    controller->scroller = scroller;

    GameObject* stageName = At("StageName", root, {0.5f, 0}, {0, 180}, {600, 50});
    controller->textStageName =
        SceneBuilder::AddText(stageName, {.fontSize = 36, .alignment = engine::TextAnchor::MiddleCenter});

    controller->battleButton = LabeledButton("BattleButton", root, {0.85f, 0}, {0, 260}, "出陣");

    GameObject* info = At("InfoArea", root, {0.1f, 1}, {0, -120}, {180, 70});
    controller->buildInfo = info;
    controller->infoButton = SceneBuilder::AddLabeledButton(info, ButtonColor, "情報", {.fontSize = 30});

    GameObject* information = At("Information", root, {0.5f, 0.6f}, {0, 0}, {700, 300});
    SceneBuilder::AddImage(information, PanelColor);
    controller->objInfomation = information;

    GameObject* treasure = At("TreasureArea", root, {0.3f, 1}, {0, -120}, {180, 70});
    SceneBuilder::AddImage(treasure, PanelColor, false);
    controller->buildTreasure = treasure;
    controller->treasureButton = SceneBuilder::AddButton(treasure, treasure->GetComponent<engine::Image>());
    GameObject* treasureText = GameObject::CreateStretchedUI("TreasureText", treasure->transform());
    controller->textTreasure =
        SceneBuilder::AddText(treasureText, {.fontSize = 30, .alignment = engine::TextAnchor::MiddleCenter});

    GameObject* party = At("PartyArea", root, {0.1f, 0}, {0, 260}, {220, 120});
    controller->buildManagement = party;
    controller->managementButton = LabeledButton("PartyButton", party, {0.5f, 0}, {0, 35}, "編成");
    GameObject* partyName = At("PartyName", party, {0.5f, 1}, {0, -20}, {220, 40});
    controller->textManagementName =
        SceneBuilder::AddText(partyName, {.fontSize = 26, .alignment = engine::TextAnchor::MiddleCenter});

    GameObject* coop = At("CoopArea", root, {0.65f, 0}, {0, 260}, {180, 70});
    controller->buildCoopPlay = coop;
    controller->coopButton = SceneBuilder::AddLabeledButton(coop, ButtonColor, "協力", {.fontSize = 30});
    coop->SetActive(false);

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
    for (int level = 1; level <= 4; ++level) {
        GameObject* cell = At("LevelCell" + std::to_string(level), levelWindow, {0.5f, 1}, {0, -50.0f - 95 * (level - 1)},
                              {380, 85});
        SceneBuilder::AddButton(cell, ButtonColor);
        GameObject* stars = GameObject::CreateStretchedUI("Stars", cell->transform());
        levels->textLevelCells.emplace_back(
            SceneBuilder::AddText(stars, {.fontSize = 26, .alignment = engine::TextAnchor::MiddleCenter}));
        GameObject* clear = At("Clear", cell, {1, 0.5f}, {-40, 0}, {60, 30});
        SceneBuilder::AddText(clear, {.fontSize = 16}, "CLEAR");
        GameObject* lock = At("Lock", cell, {0, 0.5f}, {30, 0}, {30, 30});
        SceneBuilder::AddImage(lock, Color{0.1f, 0.1f, 0.1f, 1}, false);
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
    auto asset = std::make_shared<engine::TimelineAsset>();
    asset->name = "BattleStart";
    asset->duration = 1.0;
    director->playableAsset = asset;
    checkFlow->battleDirector = director;
    checkFlow->rectTutorialItemHint = itemArea->rectTransform();
    checkFlow->rectTutorialArrow = items->itemTreasureRadar->gameObject()->rectTransform();
    checkFlow->rectNewLevelHint = levelArea->rectTransform();
    checkFlow->rectNewLevelArrow = levelArea->rectTransform();

    GameObject* wait = GameObject::CreateStretchedUI("OpeningWait", root->transform());
    SceneBuilder::AddImage(wait, Color::black());
    controller->openingWaitObject = wait;
    wait->SetActive(false);

    root->SetActive(true);
}

}  // namespace

void StageSelectScene::Register() {
    static bool mapReaderAdded = false;
    if (!mapReaderAdded) {
        mapReaderAdded = true;
        StageSelectMapAsset::RegisterTemplateReader();
    }
    engine::SceneRegistry::Instance().Register(StageSelectSceneController::SceneName, BuildStageSelect);
}

}  // namespace game
