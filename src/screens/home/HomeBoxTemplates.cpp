/*
 * Builds the object trees of the home screen's message boxes in code and registers the functions
 * that do so. A typical builder makes a frame, adds the box's component to it, creates the child
 * widgets and stores them in the component's fields, then returns the root. Register passes the
 * builders on as function pointers and runs none of them itself. The boxes with repeated content
 * carry a pattern object inside their own tree, and the single login bonus instead loads its
 * button from a blueprint path, which therefore has to be registered before that builder runs.
 */
#include "screens/home/HomeBoxTemplates.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/LayoutGroup.h"
#include "engine/LegacyAnimation.h"
#include "engine/Resources.h"
#include "engine/Selectable.h"
#include "engine/Transform.h"
#include "framework/ClickAudio.h"
#include "framework/SceneBuilder.h"
#include "framework/SceneParts.h"
#include "screens/home/MessageBoxContentMultipleLoginBonus.h"
#include "screens/home/MessageBoxContentPossessionItemIcon.h"
#include "screens/home/MessageBoxContentPossessionItemsLine.h"
#include "screens/home/MessageBoxGemCount.h"
#include "screens/home/MessageBoxHomeMenu.h"
#include "screens/home/MessageBoxMultipleLoginBonus.h"
#include "screens/home/MessageBoxOption.h"
#include "screens/home/MessageBoxPossessionItemContent.h"
#include "screens/home/MessageBoxPossessionItems.h"
#include "screens/home/MessageBoxRegisterForNotification.h"
#include "screens/home/MessageBoxSingleLoginBonus.h"
#include "ui/MessageBoxFrame.h"
#include "ui/MessageBoxTemplate.h"
#include "ui/UIBlueprint.h"
#include "ui/UIBuilder.h"

namespace game {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;

namespace {

using palette::kButtonColor;
using palette::kSwitchColor;
using palette::kTextColor;

// What the gem counts read until they are set.
constexpr const char* GemCountPlaceholder = "-";

// No colour is given, so button labels take the default of TextStyle, while the three styles below
// use the palette's text colour.
const TextStyle kButtonText{.fontSize = 32, .alignment = engine::TextAnchor::MiddleCenter};
const TextStyle kBoxText{.fontSize = 36, .alignment = engine::TextAnchor::MiddleLeft, .color = kTextColor};
const TextStyle kNumberText{.fontSize = 36, .alignment = engine::TextAnchor::MiddleRight, .color = kTextColor};
const TextStyle kTitleText{.fontSize = 44, .alignment = engine::TextAnchor::MiddleCenter, .color = kTextColor};

// A call through a function pointer cannot use default arguments, so each use spells out name,
// parent, anchor, position and size. The position is an offset from the anchor, where {0.5f, 0.5f}
// is the parent's middle and {0.5f, 1} the middle of its top edge.
constexpr auto Place = &SceneBuilder::Place;

// As with Place, calls through this pointer must pass both the name and the size.
constexpr auto Frame = &MessageBoxFrame::Create;

// The frame's cancel button "×" at its top right, with the closing click.
engine::Button* CancelButton(GameObject* root) {
    return MessageBoxFrame::AddCancelButton(root, {.fontSize = 36, .alignment = engine::TextAnchor::MiddleCenter});
}

// Hangs from the frame's top edge, so the title keeps its distance of 65 units from the top
// whether the box is 700 or 1400 high.
void Title(GameObject* root, const std::string& text) {
    SceneBuilder::AddText(Place("Title", root->transform(), {0.5f, 1}, {0, -65}, {600, 90}), kTitleText, text);
}

// Positions count from the middle of the parent with y pointing up, so a negative y puts the
// button in the lower half.
engine::Button* BoxButton(GameObject* parent, const std::string& name, Vector2 position, Vector2 size,
                          const std::string& label) {
    GameObject* g = Place(name, parent->transform(), {0.5f, 0.5f}, position, size);
    return SceneBuilder::AddLabeledButton(g, kButtonColor, label, kButtonText);
}

// ---- the menu, the options, the gem count, the notification request

GameObject* BuildHomeMenu() {
    // The name given to the frame repeats the class name, which is also the name under which
    // kKinds lists the builder.
    GameObject* root = Frame("MessageBoxHomeMenu", {900, 1000});
    auto* box = root->AddComponent<MessageBoxHomeMenu>();
    box->frameCancelButton = CancelButton(root);
    Title(root, "メニュー");
    // The pointer to member lets one loop fill ten differently named button fields; the row says
    // which field receives the button it describes.
    struct Entry {
        engine::Ref<engine::Button> MessageBoxHomeMenu::*field;
        const char* name;
        const char* label;
    };
    // The order decides the place on screen: entries fill the two columns from left to right and
    // then downwards, so moving a row here moves its button.
    const Entry entries[] = {
        {&MessageBoxHomeMenu::helpBtn, "HelpButton", "ヘルプ"},
        {&MessageBoxHomeMenu::optionBtn, "OptionButton", "オプション"},
        {&MessageBoxHomeMenu::movieBtn, "MovieButton", "シアター"},
        {&MessageBoxHomeMenu::gemCountBtn, "GemCountButton", "ジェム所持数"},
        {&MessageBoxHomeMenu::lineBtn, "LineButton", "LINE"},
        {&MessageBoxHomeMenu::faceBookBtn, "FacebookButton", "Facebook"},
        {&MessageBoxHomeMenu::twitterBtn, "TwitterButton", "Twitter"},
        {&MessageBoxHomeMenu::creditBtn, "CreditButton", "クレジット"},
        {&MessageBoxHomeMenu::userPolicyBtn, "UserPolicyButton", "利用規約"},
        {&MessageBoxHomeMenu::titleBtn, "TitleButton", "タイトルへ"},
    };
    // The bound is written out and has to match the number of entries: with a larger one the loop
    // would read past the array, with a smaller one the last fields would stay unset.
    for (int i = 0; i < 10; ++i) {
        // Even indices go to the left column and odd ones to the right. The centres are 400 apart
        // and the buttons 360 wide, which leaves a gap of 40.
        const float x = i % 2 == 0 ? -200.0f : 200.0f;
        // The integer division gives both buttons of a pair the same row. For i = 5 it yields 2,
        // so y = 280 - 2 * 140 = 0 and the Facebook button lands at (200, 0); the last pair, 8 and
        // 9, lands at y = -280. Dividing as float would stagger the two columns.
        const float y = 280.0f - static_cast<float>(i / 2) * 140.0f;
        box->*(entries[i].field) = BoxButton(root, entries[i].name, {x, y}, {360, 110}, entries[i].label);
    }
    return root;
}

// The box keeps the two sliders and the toggle as fields. Their starting values are not set here,
// so whoever shows the box has to bring them in line with the stored settings.
GameObject* BuildOption() {
    GameObject* root = Frame("MessageBoxOption", {900, 800});
    auto* box = root->AddComponent<MessageBoxOption>();
    box->frameCancelButton = CancelButton(root);
    Title(root, "オプション");
    box->bgmSlider = scene_parts::VolumeSlider(root, "BgmVolume", 160, "BGM", kBoxText);
    box->seSlider = scene_parts::VolumeSlider(root, "SeVolume", 20, "SE", kBoxText);
    // The label hangs from the row's left edge and the toggle from its right edge, so changing the
    // row's width moves them apart without touching their offsets.
    GameObject* row = Place("StaminaNotification", root->transform(), {0.5f, 0.5f}, {0, -150}, {800, 110});
    SceneBuilder::AddText(Place("Label", row->transform(), {0, 0.5f}, {250, 0}, {500, 80}), kBoxText, "統率力MAX通知");
    GameObject* toggleObject = Place("Toggle", row->transform(), {1, 0.5f}, {-100, 0}, {160, 90});
    SceneBuilder::AddImage(toggleObject, kSwitchColor);
    box->staminaNotificationToggle = toggleObject->AddComponent<engine::Toggle>();
    return root;
}

// Returns the count's text rather than the row, because that is the part the box rewrites later;
// the label needs no reference once it is set. Label and count are 350 wide each and together fill
// the row's 700.
engine::Text* GemRow(GameObject* root, const std::string& name, float y, const std::string& label) {
    GameObject* row = Place(name, root->transform(), {0.5f, 0.5f}, {0, y}, {700, 100});
    SceneBuilder::AddText(Place("Label", row->transform(), {0, 0.5f}, {175, 0}, {350, 80}), kBoxText, label);
    return SceneBuilder::AddText(Place("Count", row->transform(), {1, 0.5f}, {-175, 0}, {350, 80}), kNumberText,
                                 GemCountPlaceholder);
}

// The three rows stand 120 apart around the middle, at 120, 0 and -120. Until the box fills them
// in they read as the placeholder, so an unset count cannot be mistaken for zero.
GameObject* BuildGemCount() {
    GameObject* root = Frame("MessageBoxGemCount", {900, 700});
    auto* box = root->AddComponent<MessageBoxGemCount>();
    box->frameCancelButton = CancelButton(root);
    Title(root, "ジェム所持数");
    box->currentGemCountLbl = GemRow(root, "CurrentGem", 120, "所持ジェム");
    box->payGemCountLbl = GemRow(root, "PayGem", 0, "有償ジェム");
    box->freeGemCountLbl = GemRow(root, "FreeGem", -120, "無償ジェム");
    return root;
}

// Unlike the menu, this builder adds no cancel button and sets no frameCancelButton; the OK button
// is the one button it wires.
GameObject* BuildRegisterForNotification() {
    GameObject* root = Frame("MessageBoxRegisterForNotification", {900, 700});
    auto* box = root->AddComponent<MessageBoxRegisterForNotification>();
    GameObject* picture = Place("Picture", root->transform(), {0.5f, 0.5f}, {0, 120}, {400, 240});
    SceneBuilder::AddImage(picture, Color::white(), false);
    SceneBuilder::AddText(Place("Message", root->transform(), {0.5f, 0.5f}, {0, -80}, {800, 120}),
                          {.fontSize = 32, .alignment = engine::TextAnchor::MiddleCenter, .color = kTextColor},
                          "通知を許可すると、統率力がMAXになったときにお知らせします。");
    box->okButton = BoxButton(root, "OkButton", {0, -240}, {360, 110}, "OK");
    return root;
}

// ---- the owned items

GameObject* BuildPossessionItems() {
    // Builds three patterns nested in each other: a section for a category, inside it a line,
    // inside that an icon. Each level's component refers to the next one down, and the box itself
    // holds just the section, so the chain of references at the end must stay complete.
    GameObject* root = Frame("MessageBoxPossessionItems", {960, 1400});
    auto* box = root->AddComponent<MessageBoxPossessionItems>();
    box->frameCancelButton = CancelButton(root);
    Title(root, "所持アイテム");

    GameObject* sections = Place("Sections", root->transform(), {0.5f, 0.5f}, {0, -60}, {900, 1200});
    // With size control and forced expansion switched off, the column stacks the sections 10 apart
    // and leaves each at its own size.
    SceneBuilder::AddColumn(sections, {.spacing = 10,
                                       .childAlignment = engine::TextAnchor::UpperCenter,
                                       .childControlWidth = false,
                                       .childControlHeight = false,
                                       .childForceExpandWidth = false,
                                       .childForceExpandHeight = false});

    GameObject* section = Place("Section", sections->transform(), {0.5f, 1}, {0, 0}, {880, 120});
    auto* content = section->AddComponent<MessageBoxPossessionItemContent>();
    // The top padding of 50 keeps a strip free for the category name, which is 50 high and takes
    // no part in the layout. Changing the height of one means changing the other.
    SceneBuilder::AddColumn(section, {.padding = engine::RectOffset(0, 0, 50, 0),
                                      .childAlignment = engine::TextAnchor::UpperLeft,
                                      .childControlWidth = false,
                                      .childControlHeight = false,
                                      .childForceExpandWidth = false,
                                      .childForceExpandHeight = false});
    GameObject* name = Place("CategoryName", section->transform(), {0, 1}, {200, -25}, {400, 50});
    // Without this the column would stack the name as if it were a line, below the padding that
    // was reserved for it.
    SceneBuilder::AddLayoutElement(name)->SetIgnoreLayout(true);
    content->categoryName = SceneBuilder::AddText(name, kBoxText);

    // Inactive from the start, so the pattern line and the icon inside it do not show. A copy of
    // an inactive object is inactive too and has to be switched on before it can be seen.
    GameObject* line = Place("Line", section->transform(), {0, 1}, {0, 0}, {880, 120});
    line->SetActive(false);
    auto* lineView = line->AddComponent<MessageBoxContentPossessionItemsLine>();
    SceneBuilder::AddRow(line, {.spacing = 8,
                                .childAlignment = engine::TextAnchor::MiddleLeft,
                                .childControlWidth = false,
                                .childControlHeight = false,
                                .childForceExpandWidth = false,
                                .childForceExpandHeight = false});
    // The separator lies along the line's bottom edge. It must ignore the row layout, since as a
    // normal item its width of 880 would use up the whole line and push the icons out.
    GameObject* separator = Place("HorizonLine", line->transform(), {0.5f, 0}, {0, 0}, {880, 4});
    SceneBuilder::AddImage(separator, Color(0.6f, 0.5f, 0.4f, 1), false);
    SceneBuilder::AddLayoutElement(separator)->SetIgnoreLayout(true);
    // Stored as an object rather than as an image, so the line can show or hide its separator as a
    // whole.
    lineView->horizonLine = separator;

    GameObject* icon = Place("Icon", line->transform(), {0, 0.5f}, {0, 0}, {100, 100});
    auto* iconView = icon->AddComponent<MessageBoxContentPossessionItemIcon>();
    // The picture stretches over the whole icon object, so the size of 100 by 100 is set in one
    // place; the number is created after it and so lies on top.
    GameObject* picture = GameObject::CreateStretchedUI("ItemIcon", icon->transform());
    iconView->itemIcon = SceneBuilder::AddImage(picture, Color::white(), true);
    GameObject* number = Place("ItemNumber", icon->transform(), {1, 0}, {-30, 15}, {60, 30});
    iconView->itemNumber = SceneBuilder::AddText(
        number, {.fontSize = 24, .alignment = engine::TextAnchor::LowerRight, .color = kTextColor});
    // Links the levels from the inside out: icon to line, line to section, section to box. A
    // missing link would leave that level without a pattern to copy.
    lineView->iconTemplate = iconView;
    content->originHorizonLine = lineView;
    box->possessionItemTemplate = content;
    return root;
}

// ---- the login bonuses

GameObject* BuildMultipleLoginBonus() {
    // The order of creation matters here, as later siblings are drawn over earlier ones:
    // background first, then the cancel button and the days, and the completion picture last.
    GameObject* root = Frame("MessageBoxMultipleLoginBonus", {960, 1100});
    auto* box = root->AddComponent<MessageBoxMultipleLoginBonus>();
    GameObject* background = GameObject::CreateStretchedUI("Background", root->transform());
    box->background = SceneBuilder::AddImage(background, Color::white(), false);
    box->frameCancelButton = CancelButton(root);

    GameObject* days = Place("Days", root->transform(), {0.5f, 0.5f}, {0, -40}, {900, 800});
    // A day's cell is 120 wide, so seven of them with their gaps take 7 * 120 + 6 * 10 = 900,
    // exactly the width of this area.
    auto* grid = SceneBuilder::AddRow(days, {.spacing = 10,
                                             .childAlignment = engine::TextAnchor::UpperLeft,
                                             .childControlWidth = false,
                                             .childControlHeight = false,
                                             .childForceExpandWidth = false,
                                             .childForceExpandHeight = false});
    (void)grid;
    // The cell is the pattern for one day. Its background image sits on the cell object itself,
    // while icon, number and check mark are children drawn over it.
    GameObject* cell = Place("Day", days->transform(), {0, 1}, {0, 0}, {120, 160});
    auto* view = cell->AddComponent<MessageBoxContentMultipleLoginBonus>();
    view->background = SceneBuilder::AddImage(cell, Color::white(), false);
    GameObject* iconObject = Place("Icon", cell->transform(), {0.5f, 0.5f}, {0, 15}, {88, 88});
    view->iconImage = SceneBuilder::AddImage(iconObject, Color::white(), false);
    view->iconNumberTxt = SceneBuilder::AddText(
        Place("Number", cell->transform(), {0.5f, 0}, {0, 20}, {110, 36}),
        {.fontSize = 26, .alignment = engine::TextAnchor::MiddleCenter, .color = kTextColor});
    GameObject* check = Place("Check", cell->transform(), {1, 1}, {-20, -20}, {40, 40});
    SceneBuilder::AddImage(check, Color(0.2f, 0.7f, 0.3f, 1), false);
    // Kept as an object, so that the mark can be switched on and off without touching its image.
    view->checkIcon = check;
    // The animation sits on the cell, so it can move the cell together with its icon, number and
    // mark.
    auto* animation = cell->AddComponent<engine::Animation>();
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = "TodayBonus";
    animation->SetClip(clip);
    // Loop makes the clip start over at its end, so once played it goes on until something stops
    // it.
    animation->wrapMode = engine::AnimationWrapMode::Loop;
    view->animation = animation;
    box->contentTemplate = view;

    GameObject* complete = Place("Complete", root->transform(), {0.5f, 0.5f}, {0, 0}, {600, 300});
    SceneBuilder::AddImage(complete, Color(0.9f, 0.3f, 0.3f, 0.8f), false);
    // Hidden until needed; left active, it would cover the middle of the days from the first
    // moment.
    complete->SetActive(false);
    box->completeObject = complete;
    return root;
}

// The tree behind CancelButtonBlueprintPath. It is a template of its own rather than part of a
// box, so its size has to be set by hand; it equals the 360 by 110 of the builder object in
// BuildSingleLoginBonus, and the two should change together.
GameObject* BuildCancelButtonBlueprint() {
    GameObject* root = GameObject::CreateTemplate("CancelButton", true);
    root->rectTransform()->sizeDelta = {360, 110};
    auto* blueprint = root->AddComponent<UIBlueprint>();
    // The image is created before the button because AddButton takes it as an argument.
    engine::Image* image = SceneBuilder::AddImage(root, kButtonColor);
    root->AddComponent<ClickAudio>();
    SceneBuilder::AddButton(root, image);
    GameObject* label = GameObject::CreateStretchedUI("Label", root->transform());
    SceneBuilder::AddText(label, kButtonText, "OK");
    // Names the label child as the blueprint's part; image, click sound and button sit on the root
    // and are not listed.
    blueprint->parts = {label};
    return root;
}

// The reward's picture and the message stay empty here and are reached through the box's fields.
// The button differs from the other boxes: the tree holds just a builder at the place where the
// button belongs.
GameObject* BuildSingleLoginBonus() {
    GameObject* root = Frame("MessageBoxSingleLoginBonus", {900, 800});
    auto* box = root->AddComponent<MessageBoxSingleLoginBonus>();
    GameObject* icon = Place("RewardIcon", root->transform(), {0.5f, 0.5f}, {0, 130}, {160, 160});
    box->rewardIconImage = SceneBuilder::AddImage(icon, Color::white(), false);
    box->messageText = SceneBuilder::AddText(
        Place("Message", root->transform(), {0.5f, 0.5f}, {0, -80}, {800, 160}),
        {.fontSize = 34, .alignment = engine::TextAnchor::MiddleCenter, .color = kTextColor});
    GameObject* builderObject = Place("CancelButtonBuilder", root->transform(), {0.5f, 0}, {0, 110}, {360, 110});
    auto* builder = builderObject->AddComponent<UIBuilder>();
    // Automatic building is turned off, so the moment of building is left to the holder of
    // cancelButtonBuilder.
    builder->SetDoAutoBuildWhenCreated(false);
    // Resolves the path through the resources, so this function depends on Register having entered
    // the blueprint under it.
    builder->blueprint = engine::Engine::Current().Get<engine::Resources>().Load<UIBlueprint>(
        HomeBoxTemplates::CancelButtonBlueprintPath);
    box->cancelButtonBuilder = builder;
    return root;
}

// A plain function pointer instead of a std::function keeps the table below a compile-time
// constant.
struct Kind {
    const char* name;
    GameObject* (*build)();
};

// The name becomes the last part of the template's path, so it must match what the box is
// requested by. A new box needs its row here, or Register will not announce it.
constexpr Kind kKinds[] = {
    {"MessageBoxHomeMenu", BuildHomeMenu},
    {"MessageBoxOption", BuildOption},
    {"MessageBoxGemCount", BuildGemCount},
    {"MessageBoxRegisterForNotification", BuildRegisterForNotification},
    {"MessageBoxPossessionItems", BuildPossessionItems},
    {"MessageBoxMultipleLoginBonus", BuildMultipleLoginBonus},
    {"MessageBoxSingleLoginBonus", BuildSingleLoginBonus},
};

}  // namespace

// The two registrations take different keys: the resource registry gets the blueprint's path
// without its scheme, the message-box templates get the full one.
void HomeBoxTemplates::Register() {
    auto& registry = engine::ResourceRegistry::Instance();
    registry.RegisterTemplate(std::string(engine::Resources::StripScheme(CancelButtonBlueprintPath)),
                              BuildCancelButtonBlueprint);
    for (const Kind& kind : kKinds) MessageBoxTemplate::Register(std::string(Folder) + kind.name, kind.build);
}

}  // namespace game
