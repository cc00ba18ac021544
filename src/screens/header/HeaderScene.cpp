/*
 * Builds two object trees in code, the header bar and the item-use box, and wires their parts into
 * the components that run them. Register hands the two builder functions to their registries under
 * the names by which they are looked up. Install connects the player records to whichever header
 * is loaded at the time of a call. The builders only create, place and assign; behaviour belongs
 * to the controller, the gauges and the box components.
 */
#include "screens/header/HeaderScene.h"

#include <string>
#include <vector>

#include "data/UserDataServices.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Selectable.h"
#include "engine/Transform.h"
#include "framework/ClickAudio.h"
#include "framework/SceneBuilder.h"
#include "screens/header/HeaderSceneController.h"
#include "screens/header/MessageBoxContentAdvertisementItem.h"
#include "screens/header/MessageBoxContentUseItem.h"
#include "screens/header/MessageBoxUseItems.h"
#include "ui/MessageBoxFrame.h"
#include "ui/MessageBoxTemplate.h"

namespace game {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;

namespace {

const Color kBarColor{0.20f, 0.15f, 0.25f, 0.9f};
using palette::kButtonColor;
using palette::kTextColor;
const TextStyle kBarText{.fontSize = 30, .alignment = engine::TextAnchor::MiddleCenter};
const TextStyle kButtonText{.fontSize = 28, .alignment = engine::TextAnchor::MiddleCenter};
const TextStyle kBoxText{.fontSize = 32, .alignment = engine::TextAnchor::MiddleLeft, .color = kTextColor};
const TextStyle kBoxCenterText{.fontSize = 36, .alignment = engine::TextAnchor::MiddleCenter, .color = kTextColor};

// The arguments are used as name, parent, anchor, position and size, with the position measured
// from the anchor point in the parent.
constexpr auto Place = &SceneBuilder::Place;

// The anchor is the middle of the bar's left edge, so x runs from 0 to the bar's width of 1080 and
// y is the offset from its centre line.
engine::Button* BarButton(GameObject* bar, const std::string& name, Vector2 position, const std::string& label) {
    GameObject* g = Place(name, bar->transform(), {0, 0.5f}, position, {90, 70});
    return SceneBuilder::AddLabeledButton(g, kButtonColor, label, kButtonText);
}

// Builds one gauge under the bar and sets the three references HeaderGauge needs; x is measured
// from the bar's left edge, as for the buttons.
HeaderGauge* Gauge(GameObject* bar, const std::string& name, float x) {
    GameObject* g = Place(name, bar->transform(), {0, 0.5f}, {x, 0}, {230, 70});
    auto* gauge = g->AddComponent<HeaderGauge>();
    GameObject* sliderObject = Place("Slider", g->transform(), {0.5f, 0}, {0, 12}, {220, 20});
    SceneBuilder::AddImage(sliderObject, Color(0.4f, 0.4f, 0.4f, 1), false);
    GameObject* fill = GameObject::CreateStretchedUI("Fill", sliderObject->transform());
    SceneBuilder::AddImage(fill, Color(0.3f, 0.8f, 0.4f, 1), false);
    auto* slider = sliderObject->AddComponent<engine::Slider>();
    // The slider shows its value through this rect, a child stretched over the grey track, so the
    // green part covers the track as far as the value reaches.
    slider->fillRect = fill->rectTransform();
    gauge->slider = slider;
    gauge->currentText = SceneBuilder::AddText(Place("Current", g->transform(), {0.5f, 1}, {-50, -22}, {110, 40}), kBarText);
    gauge->maxText = SceneBuilder::AddText(Place("Max", g->transform(), {0.5f, 1}, {60, -22}, {110, 40}), kBarText);
    return gauge;
}

void BuildHeader(engine::Scene&) {
    GameObject* root = SceneBuilder::CreateSceneRoot(HeaderSceneController::Name);
    auto* controller = root->AddComponent<HeaderSceneController>();
    // Anchored to the top centre; the offset of -60 is half the height of 120, which puts the
    // bar's upper edge on the top of the root.
    GameObject* bar = Place("Bar", root->transform(), {0.5f, 1}, {0, -60}, {1080, 120});
    SceneBuilder::AddImage(bar, kBarColor, false);

    controller->sceneName = SceneBuilder::AddText(Place("SceneName", bar->transform(), {0, 0.5f}, {110, 0}, {200, 80}),
                                                  kBarText, HeaderSceneController::HomeTitle);
    // The gauge is 230 wide around 340 and so ends at 455, just where the 90-wide button around
    // 500 begins. Moving one of them means moving the other; the moon pair at 660 and 820 is
    // spaced the same way.
    controller->staminaGauge = Gauge(bar, "StaminaGauge", 340);
    controller->addStaminaButton = BarButton(bar, "AddStaminaButton", {500, 0}, "統率+");
    controller->moonGauge = Gauge(bar, "MoonGauge", 660);
    controller->addMoonButton = BarButton(bar, "AddMoonButton", {820, 0}, "月+");
    controller->gem = SceneBuilder::AddText(Place("Gem", bar->transform(), {1, 0.5f}, {-200, 25}, {150, 45}), kBarText);
    controller->addGemButton = BarButton(bar, "AddGemButton", {960, 25}, "虹+");
    controller->exp = SceneBuilder::AddText(Place("Exp", bar->transform(), {1, 0.5f}, {-200, -25}, {150, 45}), kBarText);
    controller->addExpButton = BarButton(bar, "AddExpButton", {960, -25}, "経+");
    controller->possessionItemListButton =
        BarButton(bar, "PossessionItemListButton", {1035, 0}, "所持品");
    // It shares x = 500 with the stamina button. The bar reaches 60 below its centre line, so at
    // -70 the icon hangs over the lower edge. The controller hides it in Init and shows it only
    // while the refill is offered.
    GameObject* icon = Place("AdvertisementIcon", bar->transform(), {0, 0.5f}, {500, -70}, {70, 40});
    SceneBuilder::AddImage(icon, Color(1.0f, 0.85f, 0.2f, 1), false);
    SceneBuilder::AddText(GameObject::CreateStretchedUI("Label", icon->transform()), kButtonText, "動画");
    controller->advertisementIcon = icon;
    // Activation comes after the controller's references are assigned, so code that it starts
    // finds them in place.
    root->SetActive(true);
}

// ---- the item-use box

GameObject* BuildUseItems() {
    GameObject* root = MessageBoxFrame::Create("MessageBoxUseItems", {960, 1300});
    auto* box = root->AddComponent<MessageBoxUseItems>();

    // The anchors span the parent's full width, so the width of -240 is relative to it: in the
    // 960-wide box the title gets 720, leaving 120 free on each side for what sits in the corners.
    GameObject* titleRoot = GameObject::CreateUI("TitleRoot", root->transform(), {0, 1}, {1, 1}, {0.5f, 1}, {0, -20},
                                                 {-240, 90});
    box->titleRoot = titleRoot->rectTransform();
    box->titleText = SceneBuilder::AddText(GameObject::CreateStretchedUI("Title", titleRoot->transform()),
                                           {.fontSize = 44, .alignment = engine::TextAnchor::MiddleCenter, .color = kTextColor});
    box->messageText = SceneBuilder::AddText(Place("Message", root->transform(), {0.5f, 1}, {0, -230}, {860, 200}),
                                             kBoxCenterText);
    box->frameCancelButton =
        MessageBoxFrame::AddCancelButton(root, {.fontSize = 36, .alignment = engine::TextAnchor::MiddleCenter});

    GameObject* offline = Place("NotNetworkMessage", root->transform(), {0.5f, 1}, {0, -370}, {860, 60});
    SceneBuilder::AddText(offline, {.fontSize = 28, .alignment = engine::TextAnchor::MiddleCenter,
                                    .color = Color(0.8f, 0.1f, 0.1f, 1)},
                          "通信できないため、一部の回復は利用できません");
    // Hidden from the start; the box receives the object so that it can be shown when it applies.
    offline->SetActive(false);
    box->notNetworkMessage = offline;

    // The notice above is 60 high around -370 and ends at -400. This area is 800 high around -800,
    // so it begins there and ends at -1200, inside the box's height of 1300.
    GameObject* rows = Place("Rows", root->transform(), {0.5f, 1}, {0, -800}, {900, 800});
    // The column only positions its children: with control and expansion off, rows keep their own
    // 880 by 150. Five rows with four gaps of 12 take 798 of the 800 available, so a sixth would
    // run past the area.
    SceneBuilder::AddColumn(rows, {.spacing = 12,
                                   .childAlignment = engine::TextAnchor::UpperCenter,
                                   .childControlWidth = false,
                                   .childControlHeight = false,
                                   .childForceExpandWidth = false,
                                   .childForceExpandHeight = false});

    GameObject* row = Place("UseItem", rows->transform(), {0.5f, 1}, {0, 0}, {880, 150});
    SceneBuilder::AddImage(row, Color(1, 1, 1, 0.6f), false);
    auto* content = row->AddComponent<MessageBoxContentUseItem>();
    content->itemName = SceneBuilder::AddText(Place("ItemName", row->transform(), {0, 1}, {230, -35}, {440, 60}), kBoxText);
    content->description = SceneBuilder::AddText(Place("Description", row->transform(), {0, 0}, {230, 45}, {440, 80}),
                                                 {.fontSize = 24, .alignment = engine::TextAnchor::MiddleLeft, .color = kTextColor});
    content->itemNumber = SceneBuilder::AddText(Place("ItemNumber", row->transform(), {1, 0.5f}, {-330, 0}, {120, 60}),
                                                {.fontSize = 32, .alignment = engine::TextAnchor::MiddleRight, .color = kTextColor});
    GameObject* button = Place("Button", row->transform(), {1, 0.5f}, {-130, 0}, {220, 100});
    engine::Image* buttonImage = SceneBuilder::AddImage(button, kButtonColor);
    button->AddComponent<ClickAudio>();
    content->button = SceneBuilder::AddButton(button, buttonImage);
    content->buttonText = SceneBuilder::AddText(GameObject::CreateStretchedUI("Label", button->transform()), kButtonText);
    // The box gets the row's component, not the object, and reaches the texts and the button
    // through the fields set above.
    box->originalUseItem = content;

    // Made the same size as an item row so that both kinds line up in the column.
    GameObject* advertisement = Place("AdvertisementItem", rows->transform(), {0.5f, 1}, {0, 0}, {880, 150});
    SceneBuilder::AddImage(advertisement, Color(1.0f, 0.95f, 0.7f, 1), false);
    auto* advertisementContent = advertisement->AddComponent<MessageBoxContentAdvertisementItem>();
    advertisementContent->message = SceneBuilder::AddText(
        Place("Message", advertisement->transform(), {0, 0.5f}, {300, 0}, {580, 120}), kBoxText);
    GameObject* play = Place("Button", advertisement->transform(), {1, 0.5f}, {-130, 0}, {220, 100});
    engine::Image* playImage = SceneBuilder::AddImage(play, Color(0.2f, 0.5f, 0.9f, 1));
    play->AddComponent<ClickAudio>();
    advertisementContent->button = SceneBuilder::AddButton(play, playImage);
    SceneBuilder::AddText(GameObject::CreateStretchedUI("Label", play->transform()), kButtonText, "▶");
    box->advertiseMentItem = advertisementContent;
    return root;
}

}  // namespace

void HeaderScene::Register() {
    // Only the function is handed over here; the tree is built when the registry calls it.
    engine::SceneRegistry::Instance().Register(HeaderSceneController::Name, BuildHeader);
    MessageBoxTemplate::Register(MessageBoxUseItems::TemplatePath, BuildUseItems);
}

void HeaderScene::Install() {
    // The header is looked up at each call and not captured, so the callback survives the header
    // being unloaded or loaded again, and does nothing while there is none.
    UserDataServices::Installed().UpdateDispAdvertisementIcon = [] {
        if (HeaderSceneController* header = HeaderSceneController::Find()) header->UpdateDispAdvertisementIcon();
    };
}

}  // namespace game
