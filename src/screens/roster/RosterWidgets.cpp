/*
 * Builds the status panel, the rarity labels and the character detail box in code, storing each
 * object the views need in a field of its component. Register hands over the build functions; the
 * detail box's builder uses the other two public builders for its own panel and labels and loads
 * the tab blueprint by path, so the tab must be registered by then. Positions are box centres
 * measured from an anchor with y upward: a negative y under a top anchor lies below that edge.
 */
#include "screens/roster/RosterWidgets.h"

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/LayoutGroup.h"
#include "engine/ParticleSystem.h"
#include "engine/Resources.h"
#include "engine/Selectable.h"
#include "engine/Transform.h"
#include "framework/OrderInLayerSetter.h"
#include "framework/SceneBuilder.h"
#include "screens/roster/MessageBoxCharacterDetail.h"
#include "screens/roster/PowerUpEffect.h"
#include "screens/roster/RarityTexts.h"
#include "screens/roster/StatusGaugeView.h"
#include "screens/roster/StatusView.h"
#include "ui/MessageBoxFrame.h"
#include "ui/MessageBoxTemplate.h"
#include "ui/UIBlueprint.h"
#include "ui/UIBuilder.h"
#include "ui/UITab.h"
#include "ui/UITabController.h"

namespace game {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;

namespace {

const Color kPanelColor{0.90f, 0.86f, 0.78f, 1};
using palette::kButtonColor;
using palette::kTextColor;
const Color kGaugeBackColor{0.35f, 0.30f, 0.25f, 1};
const Color kBarColor{0.95f, 0.55f, 0.15f, 1};
const Color kShadowColor{0.30f, 0.75f, 0.95f, 1};

// Captions start at the left and values end at the right, so the values of stacked rows line up at
// one edge.
const TextStyle kCaption{.fontSize = 28, .alignment = engine::TextAnchor::MiddleLeft, .color = kTextColor};
const TextStyle kValue{.fontSize = 28, .alignment = engine::TextAnchor::MiddleRight, .color = kTextColor};
const TextStyle kCentered{.fontSize = 28, .alignment = engine::TextAnchor::MiddleCenter, .color = kTextColor};
// Sets no colour, so button labels take the default of TextStyle.
const TextStyle kButtonText{.fontSize = 32, .alignment = engine::TextAnchor::MiddleCenter};

// A function pointer carries no default arguments: each call through Place has to pass every
// parameter.
constexpr auto Place = &SceneBuilder::Place;

// The default position puts the 200 wide box 10 to 210 from the row's left edge; a longer text
// would head for the gauge bar, which starts at 260.
engine::Text* Caption(GameObject* row, const std::string& text, Vector2 position = {110, 0}) {
    return SceneBuilder::AddText(Place("Caption", row->transform(), {0, 0.5f}, position, {200, 44}), kCaption, text);
}

// ---- the status panel

StatusGaugeView* Gauge(GameObject* panel, const std::string& name, float y, const std::string& caption,
                       const std::string& unit, float maxValue) {
    // Across the 860 units the caption takes 10 to 210, the bar 260 to 640, the value 670 to 830
    // and the unit 830 to 860. Widening one part means moving its neighbours.
    GameObject* root = Place(name, panel->transform(), {0.5f, 1}, {0, y}, {860, 56});
    auto* gauge = root->AddComponent<StatusGaugeView>();
    gauge->viewRoot = root;
    gauge->maxValue = maxValue;
    Caption(root, caption);
    GameObject* back = Place("Gauge", root->transform(), {0.5f, 0.5f}, {20, 0}, {380, 28});
    SceneBuilder::AddImage(back, kGaugeBackColor, false);
    // Created before the bar so that the bar, the later sibling, is drawn over it; both stretch
    // over the same back image.
    GameObject* shadow = GameObject::CreateStretchedUI("BarShadow", back->transform());
    gauge->barShadowImage = SceneBuilder::AddImage(shadow, kShadowColor, false);
    GameObject* bar = GameObject::CreateStretchedUI("Bar", back->transform());
    gauge->barImage = SceneBuilder::AddImage(bar, kBarColor, false);
    gauge->valueText = SceneBuilder::AddText(Place("Value", root->transform(), {1, 0.5f}, {-110, 0}, {160, 44}), kValue);
    gauge->unitText = SceneBuilder::AddText(Place("Unit", root->transform(), {1, 0.5f}, {-15, 0}, {30, 44}), kCaption, unit);
    return gauge;
}

// Returns the row's root, which the view keeps to show or hide the row, and hands the value text
// out through the last parameter. The value box takes 410 to 850 of the 860 units.
GameObject* Row(GameObject* panel, const std::string& name, float y, const std::string& caption, engine::Text** value) {
    GameObject* root = Place(name, panel->transform(), {0.5f, 1}, {0, y}, {860, 50});
    // An empty caption adds no object, which lets a caller put its own titles in that place.
    if (!caption.empty()) Caption(root, caption);
    *value = SceneBuilder::AddText(Place("Value", root->transform(), {1, 0.5f}, {-230, 0}, {440, 44}), kValue);
    return root;
}

// The icon needs a size of its own because the rows made by IconRow do not control the size of
// their children.
engine::Image* IconTemplate(GameObject* row, const std::string& name) {
    GameObject* icon = GameObject::CreateUI(name, row->transform());
    icon->rectTransform()->sizeDelta = {64, 64};
    return SceneBuilder::AddImage(icon, Color::white(), true);
}

// The layout only places the children, 8 apart from the left, and neither resizes nor stretches
// them. The width set here is a starting value that the callers below replace.
GameObject* IconRow(GameObject* parent, const std::string& name, Vector2 position) {
    GameObject* row = Place(name, parent->transform(), {0, 0.5f}, position, {560, 70});
    SceneBuilder::AddRow(row, {.spacing = 8,
                               .childAlignment = engine::TextAnchor::MiddleLeft,
                               .childControlWidth = false,
                               .childControlHeight = false,
                               .childForceExpandWidth = false,
                               .childForceExpandHeight = false});
    return row;
}

// ---- the detail box

GameObject* BuildTribeTabBlueprint() {
    GameObject* root = GameObject::CreateTemplate("TribeTab", true);
    root->rectTransform()->sizeDelta = {120, 120};
    auto* blueprint = root->AddComponent<UIBlueprint>();
    engine::Image* background = SceneBuilder::AddImage(root, kPanelColor, true);
    auto* toggle = root->AddComponent<engine::Toggle>();
    // The toggle tints the background, not the icon, as its state changes.
    toggle->targetGraphic = background;
    auto* tab = root->AddComponent<UITab>();
    tab->toggle = toggle;
    GameObject* icon = GameObject::CreateUI("Icon", root->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                                            {0, 0}, {100, 100});
    SceneBuilder::AddImage(icon, Color::white(), false);
    // The icon is entry 0; a part put in front of it would shift that index.
    blueprint->parts = {icon};
    return root;
}

// The root stays inactive because it serves as a template, while the particle object below it is
// hidden separately by PowerUpEffect::Awake and shown by Play.
GameObject* BuildPowerUpEffectTemplate(Transform* parent) {
    GameObject* root = GameObject::CreateUI("PowerUpEffect", parent);
    root->SetActive(false);
    auto* effect = root->AddComponent<PowerUpEffect>();
    GameObject* particleObject = GameObject::CreateUI("Particle", root->transform());
    auto* particle = particleObject->AddComponent<engine::ParticleSystem>();
    // One burst without looping: 30 particles at time 0 and none after, each living 0.8 seconds,
    // so the sparkle is over 0.8 seconds after Play. With playOnAwake off, only an explicit Play
    // starts it.
    particle->main.loop = false;
    particle->main.duration = 0.5f;
    particle->main.startLifetime = 0.8f;
    particle->main.playOnAwake = false;
    particle->emission.rateOverTime = 0;
    particle->emission.bursts = {{0, 30}};
    particleObject->AddComponent<engine::ParticleSystemRenderer>();
    auto* setter = particleObject->AddComponent<OrderInLayerSetter>();
    // The renderer's own order within the box; the offset given to Play reaches it through this
    // setter, so the setter must also be in the list below.
    setter->defaultOrderInLayer = 10;
    effect->particle = particle;
    effect->orderInLayerSetters = {setter};
    return root;
}

// Measured from the top of the 1760 high box, the message ends at 510, the tabs take 525 to 655
// and the status panel 680 to 1440; the buttons start at 1585. A taller section has to push the
// ones below it.
GameObject* BuildCharacterDetail() {
    GameObject* root = MessageBoxFrame::Create("MessageBoxCharacterDetail", {1000, 1760});
    auto* box = root->AddComponent<MessageBoxCharacterDetail>();
    box->frameCancelButton = MessageBoxFrame::AddCancelButton(root, kButtonText);

    GameObject* titleRoot = Place("TitleRoot", root->transform(), {0.5f, 1}, {0, -65}, {700, 90});
    box->titleRoot = titleRoot->rectTransform();
    box->titleText = SceneBuilder::AddText(GameObject::CreateStretchedUI("Title", titleRoot->transform()),
                                           {.fontSize = 44, .alignment = engine::TextAnchor::MiddleCenter, .color = kTextColor});

    // The portrait with, beside it, the rarity, the level, the strength rate and the fixed-level mark.
    GameObject* icon = Place("Icon", root->transform(), {0, 1}, {170, -250}, {240, 240});
    box->iconImage = SceneBuilder::AddImage(icon, Color::white(), false);
    box->powerUpEffectTemplate = BuildPowerUpEffectTemplate(root->transform())->GetComponent<PowerUpEffect>();

    // This row and the three after it share the x range 320 to 720, right of the portrait, which
    // ends at 290. They are 50 high and 60 apart.
    GameObject* rarityRoot = Place("Rarity", root->transform(), {0, 1}, {520, -160}, {400, 50});
    RarityTexts* rarity = RosterWidgets::AddRarityTexts(rarityRoot, kCaption);
    box->rarityViewRoot = rarityRoot;
    box->rarityView = rarity;

    GameObject* levelRoot = Place("Level", root->transform(), {0, 1}, {520, -220}, {400, 50});
    Caption(levelRoot, "Lv.");
    // The text box starts at 100 in the row and the caption at 10, so a caption wider than 90
    // would run into the value.
    box->levelText = SceneBuilder::AddText(Place("LevelText", levelRoot->transform(), {1, 0.5f}, {-150, 0}, {300, 44}), kCaption);
    box->levelViewRoot = levelRoot;

    GameObject* strengthRoot = Place("StrengthRate", root->transform(), {0, 1}, {520, -280}, {400, 50});
    Caption(strengthRoot, "強さ");
    box->strengthRateText =
        SceneBuilder::AddText(Place("StrengthRateText", strengthRoot->transform(), {1, 0.5f}, {-150, 0}, {300, 44}), kCaption);
    box->strengthRateViewRoot = strengthRoot;

    GameObject* fixedLevel = Place("FixedLevelLabel", root->transform(), {0, 1}, {520, -340}, {400, 50});
    SceneBuilder::AddText(fixedLevel, kCaption, "Lv.30のステータス");
    box->fixedLevelLabel = fixedLevel;

    GameObject* message = Place("Message", root->transform(), {0.5f, 1}, {0, -450}, {900, 120});
    box->messageText = SceneBuilder::AddText(message, kCaption);

    // The evolution-step tabs in a row.
    GameObject* tribes = Place("Tribes", root->transform(), {0.5f, 1}, {0, -590}, {900, 130});
    box->tribesViewRoot = tribes;
    // Tabs keep their own size here. Six fit in the 900 units (6 x 120 + 5 x 20 = 820); a seventh
    // would need 960.
    GameObject* tabs = Place("Tabs", tribes->transform(), {0.5f, 0.5f}, {0, 0}, {900, 130});
    SceneBuilder::AddRow(tabs, {.spacing = 20,
                                .childAlignment = engine::TextAnchor::MiddleLeft,
                                .childControlWidth = false,
                                .childControlHeight = false,
                                .childForceExpandWidth = false,
                                .childForceExpandHeight = false});
    // The group lets one tab be on at a time. No tab exists in the layout yet, only the builder
    // they are made from, so the controller must not initialize itself on start.
    auto* group = tabs->AddComponent<engine::ToggleGroup>();
    auto* controller = tabs->AddComponent<UITabController>();
    controller->toggleGroup = group;
    controller->SetInitializeOnStart(false);
    box->tribeTabController = controller;
    GameObject* tabTemplate = GameObject::CreateUI("TribeTabBuilder", tabs->transform());
    // Same size as the blueprint's root, since the row takes the size from the child itself.
    tabTemplate->rectTransform()->sizeDelta = {120, 120};
    auto* builder = tabTemplate->AddComponent<UIBuilder>();
    // This object is the original for the tabs; building it on creation would put a tab in the row
    // before there is a character to show.
    builder->SetDoAutoBuildWhenCreated(false);
    // Resolved while the box is being built, so Register must already have registered this path.
    builder->blueprint =
        engine::Engine::Current().Get<engine::Resources>().Load<UIBlueprint>(RosterWidgets::TribeTabBlueprintPath);
    box->originalTribeTabBuilder = builder;

    GameObject* status = Place("Status", root->transform(), {0.5f, 1}, {0, -1060}, {900, 760});
    box->statusViewRoot = status;
    box->statusView = RosterWidgets::BuildStatusView(status->transform());

    // The buttons at the bottom.
    GameObject* powerUpRoot = Place("PowerUp", root->transform(), {0.5f, 0}, {-250, 110}, {360, 130});
    GameObject* powerUp = GameObject::CreateStretchedUI("PowerUpButton", powerUpRoot->transform());
    engine::Image* powerUpImage = SceneBuilder::AddImage(powerUp, kButtonColor);
    box->powerUpButton = SceneBuilder::AddButton(powerUp, powerUpImage);
    // Two lines share the 130 high button: the label lies from 3 below the middle to 47 above it,
    // the sub-label from 8 to 52 below. Both start without text, unlike the fixed captions of the
    // next two buttons.
    box->powerUpButtonLabelText =
        SceneBuilder::AddText(Place("Label", powerUp->transform(), {0.5f, 0.5f}, {0, 22}, {340, 50}), kButtonText);
    box->powerUpButtonSubLabelText =
        SceneBuilder::AddText(Place("SubLabel", powerUp->transform(), {0.5f, 0.5f}, {0, -30}, {340, 44}),
                              {.fontSize = 26, .alignment = engine::TextAnchor::MiddleCenter});
    box->powerUpButtonViewRoot = powerUpRoot;

    GameObject* evolution = Place("EvolutionButton", root->transform(), {0.5f, 0}, {150, 110}, {200, 130});
    box->evolutionButton = SceneBuilder::AddLabeledButton(evolution, kButtonColor, "進化", kButtonText);
    GameObject* library = Place("LibraryButton", root->transform(), {0.5f, 0}, {380, 110}, {200, 130});
    box->libraryButton = SceneBuilder::AddLabeledButton(library, kButtonColor, "図鑑", kButtonText);
    return root;
}

struct Kind {
    const char* path;
    GameObject* (*build)();
};

}  // namespace

StatusView* RosterWidgets::BuildStatusView(engine::Transform* parent) {
    GameObject* panel = GameObject::CreateUI("StatusView", parent);
    panel->rectTransform()->sizeDelta = {900, 760};
    SceneBuilder::AddImage(panel, kPanelColor, false);
    auto* view = panel->AddComponent<StatusView>();

    // The last argument becomes the gauge's maxValue, each stat having its own scale. The gauges
    // are 56 high and 60 apart, the rows after them 50 high and 55 apart.
    view->hpGaugeView = Gauge(panel, "HP", -40, "体力", "", 10000);
    view->maxPowerGaugeView = Gauge(panel, "MaxPower", -100, "攻撃力", "", 5000);
    view->moveDistancePerSecondGaugeView = Gauge(panel, "MoveDistancePerSecond", -160, "移動速度", "", 100);
    view->dispatchCooldownSecondsGaugeView = Gauge(panel, "DispatchCooldownSeconds", -220, "再出撃", "秒", 60);

    // Reused for all rows: each Row call overwrites it, so it has to be stored in the view before
    // the next call.
    engine::Text* value = nullptr;
    view->knockbackCountViewRoot = Row(panel, "KnockbackCount", -280, "ノックバック", &value);
    view->knockbackCountValueText = value;
    view->attackCooldownSecondsViewRoot = Row(panel, "AttackCooldownSeconds", -335, "攻撃間隔", &value);
    view->attackCooldownSecondsValueText = value;
    view->dispatchCostViewRoot = Row(panel, "DispatchCost", -390, "コスト", &value);
    view->dispatchCostValueText = value;
    // Built without a caption because two titles follow at the same place. They would overlap if
    // both were shown, and they are renamed because Caption gives every object the same name.
    GameObject* range = Row(panel, "DetectableDistance", -445, "", &value);
    view->detectableDistanceViewRoot = range;
    view->detectableDistanceValueText = value;
    view->detectableDistanceSingleTitle = Caption(range, "射程")->gameObject();
    view->detectableDistanceSingleTitle->name = "SingleTitle";
    view->detectableDistanceDistanceTitle = Caption(range, "射程(遠方)")->gameObject();
    view->detectableDistanceDistanceTitle->name = "DistanceTitle";
    view->attackTypeViewRoot = Row(panel, "AttackType", -500, "攻撃タイプ", &value);
    view->attackTypeText = value;

    GameObject* attribute = Row(panel, "Attribute", -555, "属性", &value);
    view->attributeViewRoot = attribute;
    view->attributeText = value;
    // Sits at 348 to 392 of the row, between the caption's end at 210 and the value's start at
    // 410.
    GameObject* attributeIcon = Place("AttributeIcon", attribute->transform(), {0.5f, 0.5f}, {-60, 0}, {44, 44});
    view->attributeIconImage = SceneBuilder::AddImage(attributeIcon, Color::white(), false);
    // A strip from 580 to 600 below the panel's top, right under the attribute row and kept as its
    // own object beside it.
    GameObject* space = Place("AttributeSpace", panel->transform(), {0.5f, 1}, {0, -590}, {860, 20});
    view->attributeSpace = space;

    // Anchored to the bottom, at 5 to 155 above it. In the 760 high panel that is 605 to 755 from
    // the top, just under the strip.
    GameObject* abilities = Place("Ability", panel->transform(), {0.5f, 0}, {0, 80}, {860, 150});
    view->abilityViewRoot = abilities;
    GameObject* specialEffect = Place("SpecialEffectWindow", abilities->transform(), {0, 0.5f}, {215, 0}, {420, 150});
    view->specialEffectWindow = specialEffect;
    GameObject* targetRow = IconRow(specialEffect, "TargetIcons", {210, 40});
    // Narrowed to fit the 420 wide window, with 10 free on each side. Five icons fit (5 x 64 + 4 x
    // 8 = 352); six would need 424.
    targetRow->rectTransform()->sizeDelta = {400, 70};
    view->specialEffectTargetIconRoot = targetRow;
    view->originalSpecialEffectTargetIconImage = IconTemplate(targetRow, "TargetIcon");
    // Shares its centre with the target icon row, so the text and the icons are alternatives for
    // one place.
    view->specialEffectTargetAttributeNameText = SceneBuilder::AddText(
        Place("TargetCaption", specialEffect->transform(), {0, 0.5f}, {210, 40}, {400, 44}), kCentered);
    GameObject* effectRow = IconRow(specialEffect, "SpecialEffectIcons", {210, -35});
    effectRow->rectTransform()->sizeDelta = {400, 70};
    view->originalSpecialEffectIconImage = IconTemplate(effectRow, "SpecialEffectIcon");

    // The two windows take 5 to 425 and 435 to 855 of the ability area, leaving a gap of 10.
    GameObject* abilityWindow = Place("AbilityWindow", abilities->transform(), {1, 0.5f}, {-215, 0}, {420, 150});
    view->abilityWindow = abilityWindow;
    GameObject* abilityRow = IconRow(abilityWindow, "AbilityIcons", {210, 0});
    abilityRow->rectTransform()->sizeDelta = {400, 70};
    view->originalAbilityIconImage = IconTemplate(abilityRow, "AbilityIcon");
    return view;
}

RarityTexts* RosterWidgets::AddRarityTexts(GameObject* root, const TextStyle& style) {
    auto* rarity = root->AddComponent<RarityTexts>();
    // Pointers to the fields, so that one loop can fill them: i = 0 makes "Rarity1" with the first
    // name and sets rarity1, i = 4 makes "Rarity5" with "SP". The fields and the names must keep
    // the same order.
    engine::Ref<GameObject>* labels[] = {&rarity->rarity1, &rarity->rarity2, &rarity->rarity3, &rarity->rarity4,
                                         &rarity->rarity5};
    const char* rarityNames[] = {"ノーマル", "レア", "激レア", "超激レア", "SP"};
    for (int i = 0; i < 5; ++i) {
        // All five labels are created visible on top of each other; RarityTexts::Reload leaves at
        // most one showing.
        GameObject* label = GameObject::CreateStretchedUI("Rarity" + std::to_string(i + 1), root->transform());
        SceneBuilder::AddText(label, style, rarityNames[i]);
        *labels[i] = label;
    }
    return rarity;
}

void RosterWidgets::Register() {
    auto& registry = engine::ResourceRegistry::Instance();
    // The tab comes first because BuildCharacterDetail loads it. The registry key is the path
    // without its scheme, while the load uses the full path.
    registry.RegisterTemplate(std::string(engine::Resources::StripScheme(TribeTabBlueprintPath)), BuildTribeTabBlueprint);
    MessageBoxTemplate::Register(CharacterDetailTemplatePath, BuildCharacterDetail);
}

}  // namespace game
