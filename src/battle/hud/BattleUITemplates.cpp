/*
 * Builds the object trees of the battle HUD and its pause box in code and registers the builders
 * under their resource paths. Each builder places objects, adds components and stores references
 * to them in the fields of BattleUI, MessageBoxBattlePause and the part controllers. Small helpers
 * build one part each and return its controller, which the caller puts into its own fields.
 * Nothing here reacts to input or holds battle state: the values set are layout, colours, timings
 * and starting visibility, and the controllers take over from there. Names such as the event
 * "Finish" tie these trees to code elsewhere and have to stay in step with it.
 */
#include "battle/hud/BattleUITemplates.h"

#include <memory>
#include <string>
#include <vector>

#include "battle/hud/BattleUI.h"
#include "battle/hud/DispatchButtonUISwapInput.h"
#include "battle/hud/MessageBoxBattlePause.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/LayoutGroup.h"
#include "engine/LegacyAnimation.h"
#include "engine/Rendering.h"
#include "engine/Resources.h"
#include "engine/Selectable.h"
#include "engine/Transform.h"
#include "framework/SceneBuilder.h"
#include "framework/SceneParts.h"
#include "ui/MessageBoxFrame.h"
#include "ui/MessageBoxTemplate.h"

namespace game {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;

namespace {

// Partly see-through, used behind the top bar and the soldier-limit notice.
const Color kPanelColor{0.10f, 0.10f, 0.16f, 0.85f};
using palette::kButtonColor;
using palette::kSwitchColor;
using palette::kTextColor;

// Fields left out keep the defaults of TextStyle; of these three, only kBoxText sets a colour. The
// initializers have to follow the order in which the struct declares its members.
const TextStyle kSmallText{.fontSize = 28, .alignment = engine::TextAnchor::MiddleCenter};
const TextStyle kNumberText{.fontSize = 40, .alignment = engine::TextAnchor::MiddleRight};
const TextStyle kBoxText{.fontSize = 36, .alignment = engine::TextAnchor::MiddleLeft, .color = kTextColor};

// Used for the button's rectangle and for its layout element, and the height also for the group
// rows, so all of them change together. Five buttons with the row's spacing of 10 take 5 * 200 + 4
// * 10 = 1040 of the row's 1080 units; a sixth would not fit.
constexpr float kDispatchButtonWidth = 200;
constexpr float kDispatchButtonHeight = 160;

// Calls through a function pointer can't use default arguments, so every call passes name, parent,
// anchor, position and size. The anchor is a fraction of the parent, with (0, 0) at the bottom
// left and (1, 1) at the top right, and the position is an offset from it. Parts on the right or
// top edge therefore have negative offsets.
constexpr auto Place = &SceneBuilder::Place;

// Makes a new material on each call, so the factory and cannon buttons don't share one _Progress
// value. It starts at 0.
std::shared_ptr<engine::Material> ProgressMaterial() {
    auto material = std::make_shared<engine::Material>(std::make_shared<engine::Shader>("UI/Progress"));
    material->name = "ProgressButton";
    material->SetFloat("_Progress", 0);
    return material;
}

// Sets only the clip's timing and its optional event; no movement is defined here. The event sits
// exactly at the clip's length and calls SendEvent with the given text, so a receiver on the same
// object can pass it on.
std::shared_ptr<const engine::AnimationClip> Clip(const std::string& name, float length, engine::AnimationWrapMode mode,
                                                  const char* eventAtEnd = nullptr) {
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = name;
    clip->length = length;
    clip->wrapMode = mode;
    if (eventAtEnd) clip->events = {{length, "SendEvent", eventAtEnd}};
    return clip;
}

// A relay of a one-shot animation that ends with the event "Finish".
AnimationEventReceiver* AddFinishingAnimation(GameObject* g, const std::string& clipName, float length) {
    // The animation and its receiver go on the same object. The text "Finish" has to equal the
    // name BattleUI compares against in its handler, or the moon animation would stay on screen
    // after its end.
    auto* animation = g->AddComponent<engine::Animation>();
    animation->SetClip(Clip(clipName, length, engine::AnimationWrapMode::Once, "Finish"));
    // Lets the clip start without a call to Play: BattleUI only shows the object.
    animation->playAutomatically = true;
    return g->AddComponent<AnimationEventReceiver>();
}

// Only the button reference is wired here. The switch answers taps once BattleUI::Initialize has
// initialized it and subscribed to its click event.
SwitchButtonController* AddSwitch(GameObject* g, const std::string& label) {
    engine::Button* button = SceneBuilder::AddButton(g, kSwitchColor);
    SceneBuilder::AddLabel(g, label, kSmallText);
    auto* controller = g->AddComponent<SwitchButtonController>();
    controller->button = button;
    return controller;
}

void SetColors(DispatchButtonController::ImageColorSettings& colors, Color normal) {
    colors.NormalColor = normal;
    colors.DisableColor = Color(normal.r * 0.45f, normal.g * 0.45f, normal.b * 0.45f, 1);
    colors.RearNormalColor = Color(normal.r * 0.7f, normal.g * 0.7f, normal.b * 0.7f, 1);
    colors.RearDisableColor = Color(normal.r * 0.3f, normal.g * 0.3f, normal.b * 0.3f, 1);
}

// Builds the one button that DispatchButtonUI keeps as its original. Children created later are
// drawn over earlier ones, so the order below matters: the waiting fill covers the thumbnail, and
// the touch blocker comes last, on top of everything.
DispatchButtonController* BuildDispatchButtonTemplate(Transform* parent) {
    GameObject* g = Place("DispatchButton", parent, {0.5f, 0.5f}, {0, 0}, {kDispatchButtonWidth, kDispatchButtonHeight});
    // The row doesn't control the sizes of its children, so the rectangle above and this layout
    // element both carry the button's size and should agree.
    SceneBuilder::AddLayoutElement(g, kDispatchButtonWidth, kDispatchButtonHeight);
    engine::Image* base = SceneBuilder::AddImage(g, Color::white());
    engine::Button* button = SceneBuilder::AddButton(g, base);
    auto* controller = g->AddComponent<DispatchButtonController>();
    controller->button = button;
    controller->baseImage = base;
    GameObject* shadow = GameObject::CreateStretchedUI("Shadow", g->transform());
    controller->shadowImage = SceneBuilder::AddImage(shadow, Color::white(), false);
    GameObject* thumbnail = Place("Thumbnail", g->transform(), {0.5f, 0.5f}, {0, 10}, {150, 120});
    controller->thumbnailImage = SceneBuilder::AddImage(thumbnail, Color::white(), false);
    GameObject* waiting = GameObject::CreateStretchedUI("WaitingIndication", g->transform());
    engine::Image* fill = SceneBuilder::AddImage(waiting, Color(0, 0, 0, 0.5f), false);
    // A half-transparent cover that can hide part of the button vertically, according to its fill
    // amount. It starts at 0, so a new button looks ready.
    fill->type = engine::Image::Type::Filled;
    fill->fillMethod = engine::Image::FillMethod::Vertical;
    fill->SetFillAmount(0);
    controller->waitingIndicationImage = fill;
    GameObject* cost = Place("Cost", g->transform(), {0.5f, 0}, {0, 22}, {180, 40});
    controller->costText = SceneBuilder::AddText(cost, kSmallText);
    GameObject* mismatch = Place("DispatchConditionMismatch", g->transform(), {1, 1}, {-24, -24}, {40, 40});
    SceneBuilder::AddImage(mismatch, Color(1, 0.2f, 0.2f, 1), false);
    // Hidden at first, like the touch blocker below, so the button starts with no warning mark and
    // open to touches.
    mismatch->SetActive(false);
    controller->dispatchConditionMismatchView = mismatch;
    // Over the button while it cannot run: it takes the touch, so nothing behind the button gets it.
    GameObject* disable = GameObject::CreateStretchedUI("DisableRaycast", g->transform());
    // Fully transparent, so it changes nothing in the button's look.
    SceneBuilder::AddButton(disable, Color::clear());
    disable->SetActive(false);
    controller->disableRaycast = disable;
    // The image colours given above are only placeholders; these sets hold the shades for each
    // state.
    SetColors(controller->baseImageColors, Color(0.95f, 0.85f, 0.55f, 1));
    SetColors(controller->shadowImageColors, Color(0.2f, 0.15f, 0.1f, 1));
    SetColors(controller->thumbnailImageColors, Color::white());
    return controller;
}

// Builds the two button groups, the anchors between which they can be placed and the original
// button. The original sits directly under the root and not in a group, so it takes no space in
// either row.
DispatchButtonUI* BuildDispatchButtons(Transform* parent) {
    GameObject* g = Place("DispatchButtons", parent, {0.5f, 0}, {0, 200}, {1080, 360});
    auto* ui = g->AddComponent<DispatchButtonUI>();
    auto* swap = g->AddComponent<DispatchButtonUISwapInput>();
    swap->swapThreshold = 80;
    ui->SwapMiddlePointDistance = 60;
    ui->SwapDurations = 0.3f;
    ui->styleSwitchDurations = 0.25f;
    // Makes an empty object of zero size that only marks a position. The anchors share their
    // parent with the groups, so their positions can be compared directly.
    auto anchor = [&](const char* name, float y) {
        return Place(name, g->transform(), {0.5f, 0.5f}, {0, y}, {0, 0})->transform();
    };
    // The first anchor of each pair is for group 1 and the second for group 2. The front group is
    // at -80 and the rear one at -40, so the rear row looks out 40 units above the front one. The
    // next line holds the same two heights with the groups exchanged.
    ui->anchorForSingleRowStyleGroup1IsFront = {anchor("SingleRowGroup1IsFront1", -80), anchor("SingleRowGroup1IsFront2", -40)};
    ui->anchorForSingleRowStyleGroup2IsFront = {anchor("SingleRowGroup2IsFront1", -40), anchor("SingleRowGroup2IsFront2", -80)};
    // The rows are 180 apart and the buttons 160 high, which leaves a gap of 20, so both rows can
    // be tapped.
    ui->anchorForTwoRowsStyle = {anchor("TwoRows1", 90), anchor("TwoRows2", -90)};
    for (int i = 0; i < 2; ++i) {
        // Starts in the single-row arrangement with group 1 in front; the heights repeat those of
        // the first anchor pair and should change with them.
        GameObject* group = Place("Group" + std::to_string(i + 1), g->transform(), {0.5f, 0.5f}, {0, i == 0 ? -80.0f : -40.0f},
                                  {1080, kDispatchButtonHeight});
        // Buttons keep their own size and stay together in the middle of the row. Two of them form
        // a block of 410 units, not spread over the full width.
        SceneBuilder::AddRow(group, {.spacing = 10,
                                     .childAlignment = engine::TextAnchor::MiddleCenter,
                                     .childControlWidth = false,
                                     .childControlHeight = false,
                                     .childForceExpandWidth = false,
                                     .childForceExpandHeight = false});
        ui->groups[static_cast<size_t>(i)] = group->AddComponent<DispatchButtonGroup>();
    }
    ui->originalButton = BuildDispatchButtonTemplate(g->transform());
    return ui;
}

FactoryUpgradeButtonController* BuildFactoryButton(Transform* parent) {
    GameObject* g = Place("FactoryUpgradeButton", parent, {0, 0}, {120, 480}, {200, 200});
    engine::Image* image = SceneBuilder::AddImage(g, kButtonColor);
    // The progress shader is on the button's own image, so the whole face shows the progress.
    image->material = ProgressMaterial();
    SceneBuilder::AddButton(g, image);
    auto* controller = g->AddComponent<FactoryUpgradeButtonController>();
    controller->buttonImage = image;
    // The highlight covers the whole face. It is left active here, so its visibility is up to the
    // controller.
    GameObject* blinking = GameObject::CreateStretchedUI("Blinking", g->transform());
    SceneBuilder::AddImage(blinking, Color(1, 1, 0.6f, 0.4f), false);
    controller->blinkingObject = blinking;
    GameObject* title = Place("LevelTitle", g->transform(), {0.5f, 1}, {-30, -30}, {100, 40});
    controller->levelTitleText = SceneBuilder::AddText(title, kSmallText, "LV");
    GameObject* level = Place("Level", g->transform(), {0.5f, 1}, {40, -30}, {60, 40});
    controller->levelText = SceneBuilder::AddText(level, kSmallText);
    GameObject* costView = Place("CostView", g->transform(), {0.5f, 0}, {0, 40}, {180, 50});
    // The cost and the "MAX" label take the same place and size, so they would overlap if shown
    // together. Hiding costView hides the cost text with it, as its child.
    controller->costView = costView;
    controller->costText = SceneBuilder::AddText(GameObject::CreateStretchedUI("Cost", costView->transform()), kSmallText);
    GameObject* max = Place("MaxLevel", g->transform(), {0.5f, 0}, {0, 40}, {180, 50});
    SceneBuilder::AddText(max, kSmallText, "MAX");
    controller->maxLevelView = max;
    controller->levelTextActiveGradient = Color(1, 0.95f, 0.5f, 1);
    controller->levelTextInactiveGradient = Color(0.55f, 0.55f, 0.55f, 1);
    return controller;
}

// Mirrors the factory button on the other side of the screen: same size and height, anchored to
// the right edge instead of the left.
CannonButtonController* BuildCannonButton(Transform* parent) {
    GameObject* g = Place("CannonButton", parent, {1, 0}, {-120, 480}, {200, 200});
    engine::Image* image = SceneBuilder::AddImage(g, kButtonColor);
    image->material = ProgressMaterial();
    SceneBuilder::AddButton(g, image);
    auto* controller = g->AddComponent<CannonButtonController>();
    controller->buttonImage = image;
    GameObject* blinking = GameObject::CreateStretchedUI("Blinking", g->transform());
    SceneBuilder::AddImage(blinking, Color(1, 1, 0.6f, 0.4f), false);
    controller->blinkingObject = blinking;
    GameObject* waiting = Place("Waiting", g->transform(), {0.5f, 0}, {0, 40}, {180, 50});
    SceneBuilder::AddText(waiting, kSmallText, "CHARGE");
    // "CHARGE" and "FIRE" lie on the same spot, so only one of the two labels is readable at a
    // time.
    controller->waitingLabelObject = waiting;
    GameObject* ready = Place("Ready", g->transform(), {0.5f, 0}, {0, 40}, {180, 50});
    SceneBuilder::AddText(ready, kSmallText, "FIRE");
    controller->readyLabelObject = ready;
    return controller;
}

// Builds the arrival cut-in and the health gauge under one stretched root. The boss's name appears
// in both, so both labels go into nameTexts.
BossUI* BuildBossUI(Transform* parent) {
    GameObject* g = GameObject::CreateStretchedUI("BossUI", parent);
    auto* boss = g->AddComponent<BossUI>();
    GameObject* cutin = Place("Cutin", g->transform(), {0.5f, 0.5f}, {0, 200}, {1080, 400});
    boss->cutinRoot = cutin;
    // The cut-in lasts two seconds and then sends "Finish" through this receiver.
    boss->cutinAnimationEventReceiver = AddFinishingAnimation(cutin, "BossCutin", 2.0f);
    GameObject* picture = GameObject::CreateStretchedUI("Picture", cutin->transform());
    boss->cutinImage = SceneBuilder::AddImage(picture, Color::white(), false);
    GameObject* cutinName = Place("Name", cutin->transform(), {0.5f, 0}, {0, 50}, {800, 60});
    boss->nameTexts.emplace_back(SceneBuilder::AddText(cutinName, kSmallText));

    // The gauge has to clear the dispatch buttons, so it sits 120 units higher in the two-row
    // style: 760 instead of 640. The anchors are siblings of the gauge, which keeps their
    // positions in the same frame as its own.
    boss->anchorForSingleRowStyle = Place("GaugeAnchorSingleRow", g->transform(), {0.5f, 0}, {0, 640}, {0, 0})->transform();
    boss->anchorForTwoRowsStyle = Place("GaugeAnchorTwoRows", g->transform(), {0.5f, 0}, {0, 760}, {0, 0})->transform();
    GameObject* gauge = Place("HPGauge", g->transform(), {0.5f, 0}, {0, 640}, {900, 90});
    boss->hpGaugeRoot = gauge->transform();
    GameObject* gaugeName = Place("Name", gauge->transform(), {0, 1}, {200, 20}, {400, 40});
    boss->nameTexts.emplace_back(SceneBuilder::AddText(gaugeName, kSmallText));
    GameObject* sliderObject = Place("Slider", gauge->transform(), {0.5f, 0.5f}, {0, 0}, {900, 40});
    SceneBuilder::AddImage(sliderObject, Color(0.2f, 0.05f, 0.05f, 1), false);
    GameObject* fill = GameObject::CreateStretchedUI("Fill", sliderObject->transform());
    SceneBuilder::AddImage(fill, Color(0.9f, 0.15f, 0.1f, 1), false);
    auto* slider = sliderObject->AddComponent<engine::Slider>();
    // The slider changes this rectangle to show its value, so it needs the fill's transform and
    // not its image.
    slider->fillRect = fill->rectTransform();
    // The gauge only displays health; without this the player could drag it.
    slider->SetInteractable(false);
    boss->hpGauge = slider;
    GameObject* stocks = Place("Stocks", gauge->transform(), {1, 1}, {-200, 20}, {400, 40});
    // Icons are packed against the right end. At 36 units each with a spacing of 6, nine take 372
    // of the 400 units, while ten would need 414.
    SceneBuilder::AddRow(stocks, {.spacing = 6,
                                  .childAlignment = engine::TextAnchor::MiddleRight,
                                  .childControlWidth = false,
                                  .childControlHeight = false,
                                  .childForceExpandWidth = false,
                                  .childForceExpandHeight = false});
    GameObject* stock = Place("StockIcon", stocks->transform(), {0.5f, 0.5f}, {0, 0}, {36, 36});
    SceneBuilder::AddImage(stock, Color(0.9f, 0.15f, 0.1f, 1), false);
    SceneBuilder::AddLayoutElement(stock, 36, 36);
    // Kept as the original from which stock icons are made; it is still active at this point.
    boss->originalHPStockIcon = stock;
    return boss;
}

GameObject* BuildBattleUI() {
    GameObject* root = GameObject::CreateTemplate("BattleUI", true);
    // The root stays inactive while the tree is built and is switched on as the last step, so the
    // HUD becomes active only once its references are filled in.
    root->SetActive(false);
    root->AddComponent<engine::Canvas>();
    root->AddComponent<engine::GraphicRaycaster>();
    auto* hud = root->AddComponent<BattleUI>();
    // These repeat the member defaults in BattleUI, so changing the defaults alone would not
    // affect a HUD built here.
    hud->zoomPivotYForSingleRowStyle = 0.3f;
    hud->zoomPivotYForTwoRowsStyle = 0.4f;
    Transform* r = root->transform();

    GameObject* top = Place("TopBar", r, {0.5f, 1}, {0, -60}, {1080, 120});
    SceneBuilder::AddImage(top, kPanelColor, false);
    hud->stageNameText = SceneBuilder::AddText(Place("StageName", top->transform(), {0.5f, 0.5f}, {0, 0}, {500, 60}),
                                               {.fontSize = 36, .alignment = engine::TextAnchor::MiddleCenter});
    // Money is placed under the root and not under the interactive part, so it stays visible when
    // the battle ends and the buttons disappear.
    GameObject* money = Place("Money", r, {0, 0}, {220, 380}, {400, 60});
    hud->moneyRect = money->rectTransform();
    // Each arrow point is an empty child 40 units above the top centre of its part, so it follows
    // the part when that moves. BattleUI hands these transforms to the tutorial.
    hud->moneyArrowPoint = Place("ArrowPoint", money->transform(), {0.5f, 1}, {0, 40}, {0, 0})->rectTransform();
    hud->moneyText = SceneBuilder::AddText(Place("Current", money->transform(), {0, 0.5f}, {100, 0}, {200, 60}), kNumberText);
    hud->maxMoneyText = SceneBuilder::AddText(Place("Max", money->transform(), {1, 0.5f}, {-100, 0}, {200, 60}), kNumberText);

    // HideInteractiveUI switches off this object, and everything placed under it goes along:
    // pause, the switches, the dispatch, factory and cannon buttons and the special. A new control
    // that should vanish at the end of a battle belongs here; a display that should remain belongs
    // under the root.
    GameObject* interactive = GameObject::CreateStretchedUI("InteractiveUI", r);
    hud->interactiveUIRoot = interactive;
    Transform* ir = interactive->transform();
    GameObject* pause = Place("PauseButton", ir, {1, 1}, {-70, -60}, {100, 100});
    hud->pauseButton = SceneBuilder::AddButton(pause, kButtonColor);
    // The switches form a column in steps of 120 units. Being 100 high, they keep a gap of 20.
    // Their places are fixed, so hiding one leaves a hole and doesn't move the others.
    hud->speedUpButton = AddSwitch(Place("SpeedUpSwitch", ir, {1, 1}, {-70, -200}, {100, 100}), "x2");
    hud->autoPlayButton = AddSwitch(Place("AutoPlaySwitch", ir, {1, 1}, {-70, -320}, {100, 100}), "AUTO");
    hud->zoomButton = AddSwitch(Place("ZoomSwitch", ir, {1, 1}, {-70, -440}, {100, 100}), "ZOOM");
    hud->sniperButton = AddSwitch(Place("SniperSwitch", ir, {1, 1}, {-70, -560}, {100, 100}), "SNIPER");

    hud->dispatchButtonUI = BuildDispatchButtons(ir);
    hud->dispatchButtonRect = hud->dispatchButtonUI->gameObject()->rectTransform();
    hud->dispatchButtonArrowPoint =
        Place("ArrowPoint", hud->dispatchButtonUI->transform(), {0.5f, 1}, {0, 40}, {0, 0})->rectTransform();

    hud->factoryUpgradeButton = BuildFactoryButton(ir);
    hud->factoryUpgradeButtonRect = hud->factoryUpgradeButton->gameObject()->rectTransform();
    hud->factoryUpgradeButtonArrowPoint =
        Place("ArrowPoint", hud->factoryUpgradeButton->transform(), {0.5f, 1}, {0, 40}, {0, 0})->rectTransform();
    hud->cannonButton = BuildCannonButton(ir);
    hud->cannonButtonRect = hud->cannonButton->gameObject()->rectTransform();
    hud->cannonButtonArrowPoint =
        Place("ArrowPoint", hud->cannonButton->transform(), {0.5f, 1}, {0, 40}, {0, 0})->rectTransform();
    // The special's place holds its button: the button hides itself once used, the place is what the
    // tutorial hides and shows.
    GameObject* hyakkiPlace = Place("HyakkiButtonRect", ir, {1, 0}, {-120, 720}, {200, 200});
    // Stretched over its place, so the place alone decides size and position. The arrow point also
    // hangs on the place, and so survives the hiding of the button.
    GameObject* hyakki = GameObject::CreateStretchedUI("HyakkiButton", hyakkiPlace->transform());
    hud->hyakkiButton = SceneBuilder::AddButton(hyakki, Color(0.55f, 0.2f, 0.75f, 1));
    hud->hyakkiButtonRect = hyakkiPlace->rectTransform();
    hud->hyakkiButtonArrowPoint = Place("ArrowPoint", hyakkiPlace->transform(), {0.5f, 1}, {0, 40}, {0, 0})->rectTransform();
    // The special's button glows: a decorative loop, stopped while paused.
    auto* glow = hyakki->AddComponent<engine::Animation>();
    glow->SetClip(Clip("HyakkiGlow", 1.0f, engine::AnimationWrapMode::Loop));
    // PauseBattle stops and ResumeBattle restarts what is in this list. Another decorative loop
    // has to be added here to pause with the rest.
    hud->uiAnimations.emplace_back(glow);

    GameObject* limit = Place("ReachedSoldiersLimit", r, {0.5f, 0}, {0, 620}, {700, 80});
    SceneBuilder::AddImage(limit, kPanelColor, false);
    SceneBuilder::AddText(GameObject::CreateStretchedUI("Text", limit->transform()), kSmallText, "MAX");
    // Left active here; BattleUI::Reset hides it before the battle starts.
    hud->reachedSoldiersLimitView = limit;

    GameObject* items = Place("Items", r, {0, 1}, {200, -180}, {360, 80});
    // Icons line up from the left. Four of 72 units with a spacing of 8 take 312 of the 360 units;
    // a fifth would need 392.
    SceneBuilder::AddRow(items, {.spacing = 8,
                                 .childAlignment = engine::TextAnchor::MiddleLeft,
                                 .childControlWidth = false,
                                 .childControlHeight = false,
                                 .childForceExpandWidth = false,
                                 .childForceExpandHeight = false});
    hud->itemRoot = items;
    GameObject* itemIcon = Place("ItemIcon", items->transform(), {0.5f, 0.5f}, {0, 0}, {72, 72});
    SceneBuilder::AddLayoutElement(itemIcon, 72, 72);
    auto* icon = itemIcon->AddComponent<ItemIcon>();
    icon->iconImage = SceneBuilder::AddImage(itemIcon, Color::white(), false);
    // The template is a child of the row itself, because Reset puts its clones under the
    // template's parent.
    hud->originalItemIcon = icon;

    hud->bossUI = BuildBossUI(r);

    GameObject* moon = Place("MoonStaminaReducing", r, {0.5f, 0.5f}, {0, 0}, {600, 200});
    SceneBuilder::AddImage(moon, Color(0.9f, 0.85f, 0.3f, 0.8f), false);
    // The clip runs for 1.5 seconds, which is also how long the picture stays up, since its end
    // event hides it.
    hud->moonStaminaReducingAnimation = AddFinishingAnimation(moon, "MoonStaminaReducing", 1.5f);

    // Created last, so its dark layer is drawn over the rest of the HUD. While it is active,
    // CanPauseBattle returns false.
    GameObject* tutorial = GameObject::CreateStretchedUI("DispatchTutorial", r);
    SceneBuilder::AddImage(tutorial, Color(0, 0, 0, 0.4f), false);
    hud->dispatchTutorialUI = tutorial;

    root->SetActive(true);
    return root;
}

// Positions are measured from the centre of the box. The help and retire buttons, 300 wide at -200
// and 200, leave 100 units between them.
engine::Button* AddBoxButton(GameObject* parent, const std::string& name, Vector2 position, Vector2 size,
                             const std::string& label) {
    GameObject* g = Place(name, parent->transform(), {0.5f, 0.5f}, position, size);
    return SceneBuilder::AddLabeledButton(g, kButtonColor, label, {.fontSize = 32, .alignment = engine::TextAnchor::MiddleCenter});
}

// Builds the box that PauseBattle creates. Only the structure is set here: the volumes, the style
// shown and the callbacks are filled in for each pause.
GameObject* BuildPauseBox() {
    GameObject* root = MessageBoxFrame::Create("MessageBoxBattlePause", {900, 1000});
    auto* box = root->AddComponent<MessageBoxBattlePause>();
    box->frameCancelButton =
        MessageBoxFrame::AddCancelButton(root, {.fontSize = 36, .alignment = engine::TextAnchor::MiddleCenter});

    box->bgmVolumeSlider = scene_parts::VolumeSlider(root, "BgmVolume", 330, "BGM", kBoxText);
    box->seVolumeSlider = scene_parts::VolumeSlider(root, "SeVolume", 200, "SE", kBoxText);

    GameObject* style = Place("DispatchUIStyle", root->transform(), {0.5f, 0.5f}, {0, 40}, {800, 140});
    // Groups the style button with both previews, so the whole choice can be hidden at once where
    // the style may not be changed.
    box->dispatchUIStyleRoot = style;
    box->dispatchUIStyleChangeButton = SceneBuilder::AddButton(
        Place("StyleChangeButton", style->transform(), {1, 0.5f}, {-120, 0}, {200, 100}), kSwitchColor);
    // Both previews have the same place and size, and the later one covers the other, so the box
    // has to show just the one for the current style.
    GameObject* single = Place("SingleRow", style->transform(), {0, 0.5f}, {250, 0}, {460, 100});
    SceneBuilder::AddImage(single, Color(0.9f, 0.8f, 0.5f, 1), false);
    box->singleRowDispatchButtonUIStyleObject = single;
    GameObject* two = Place("TwoRows", style->transform(), {0, 0.5f}, {250, 0}, {460, 100});
    SceneBuilder::AddImage(two, Color(0.5f, 0.8f, 0.9f, 1), false);
    box->twoRowsDispatchButtonUIStyleObject = two;

    box->showHelpButton = AddBoxButton(root, "HelpButton", {-200, -250}, {300, 110}, "?");
    box->retireButton = AddBoxButton(root, "RetireButton", {200, -250}, {300, 110}, "RETIRE");
    return root;
}

}  // namespace

// Passes the builder functions themselves, not finished objects. It has to run before either path
// is asked for. The HUD's path is registered without its scheme, which is stripped here, while the
// pause box's path goes whole to MessageBoxTemplate.
void BattleUITemplates::Register() {
    auto& registry = engine::ResourceRegistry::Instance();
    registry.RegisterTemplate(std::string(engine::Resources::StripScheme(BattleUIPath)), BuildBattleUI);
    MessageBoxTemplate::Register(PauseBoxPath, BuildPauseBox);
}

}  // namespace game
