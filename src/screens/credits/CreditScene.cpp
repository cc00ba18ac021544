/*
 * Builds the credits screen in code: the controller on the root, the scrolling roll with its cell
 * templates, and four figure slots beside it. The templates are handed to the view, which picks
 * among them by row type, and the slots go to the rotation of the two pairs. The two texts are
 * loaded during the build and stored in the controller, which parses them when the scene loads.
 * Register only stores the build function under the scene's name; nothing is built at that moment.
 */
#include "screens/credits/CreditScene.h"

#include <string>

#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/RecyclingScroller.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/ScrollRect.h"
#include "engine/Skeleton.h"
#include "engine/Transform.h"
#include "framework/SceneBuilder.h"
#include "framework/SceneParts.h"
#include "framework/SkeletonPlayer.h"
#include "framework/SkeletonPlayerInitializer.h"
#include "screens/credits/CreditCharaAnimationController.h"
#include "screens/credits/CreditSceneController.h"
#include "screens/credits/CreditScrollView.h"

namespace game {

using engine::Color;
using engine::GameObject;

namespace {

// Makes a cell template. The height given here becomes the row height in the roll, because
// CreditScrollView::HeightOf reads it back from sizeDelta.y: a name row takes 56, a position row
// 70. Without a label textLbl stays unset, and SetData then does nothing.
CreditCellView* Cell(const std::string& name, float height, bool label, float fontSize = 30) {
    GameObject* root = GameObject::CreateTemplate(name, true);
    root->rectTransform()->sizeDelta = {0, height};
    auto* cell = root->AddComponent<CreditCellView>();
    if (label)
        cell->textLbl = SceneBuilder::AddText(GameObject::CreateStretchedUI("Label", root->transform()),
                                              {.fontSize = fontSize, .alignment = engine::TextAnchor::MiddleCenter});
    return cell;
}

// The logo is 150 high and centred in a cell of 180, which leaves 15 above and below it.
CreditCellView* LogoCell(const std::string& name, Color color) {
    CreditCellView* cell = Cell(name, 180, false);
    GameObject* logo = GameObject::CreateUI("Logo", cell->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                                            {0, 0}, {360, 150});
    SceneBuilder::AddImage(logo, color, false);
    return cell;
}

// The darkness of a figure's shadow. The rotation sets the shadow picture's own alpha (1 while its pair
// is shown), so the darkness lies on the group above the picture.
constexpr float ShadowDarkness = 0.4f;

// A figure slot; the shadow of a slot whose pair starts hidden starts clear, as its figure is not there.
CreditCharacter* Slot(const std::string& name, GameObject* parent, engine::Vector2 anchor, bool startsShown) {
    GameObject* slotObject = GameObject::CreateUI(name, parent->transform(), anchor, anchor, {0.5f, 0},
                                                  {0, 120}, {300, 420});
    auto* slot = slotObject->AddComponent<CreditCharacter>();
    GameObject* shadow = GameObject::CreateUI("Shadow", slotObject->transform(), {0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f},
                                              {0, 0}, {220, 50});
    shadow->AddComponent<engine::CanvasGroup>()->alpha = ShadowDarkness;
    // With the picture's alpha at 1 the shadow shows at 0.4, with 0 it does not show at all.
    slot->shadow = SceneBuilder::AddImage(GameObject::CreateStretchedUI("Picture", shadow->transform()),
                                          Color{0, 0, 0, startsShown ? 1.0f : 0.0f}, false);
    GameObject* figure = GameObject::CreateUI("Figure", slotObject->transform(), {0.5f, 0}, {0.5f, 0}, {0.5f, 0},
                                              {0, 0}, {300, 400});
    slot->graphic = figure->AddComponent<engine::SkeletonGraphic>();
    slot->player = figure->AddComponent<SkeletonPlayer>();
    slot->player->startAnimationName = CreditCharaAnimationController::MOVE_ANIMATION_NAME;
    slot->player->startingLoop = true;
    slot->initializer = slotObject->AddComponent<SkeletonPlayerInitializer>();
    // The initializer sits on the slot and the player on the figure below it, so the link has to
    // be set by hand.
    slot->initializer->player = slot->player;
    return slot;
}

// Reads a text resource whole. A missing one gives an empty string, which parses to no rows and no
// ids, so the screen still opens.
std::string Text(const char* path) {
    auto* text = engine::Engine::Current().Get<engine::Resources>().Load<engine::TextAsset>(path);
    return text ? text->text : std::string();
}

void BuildCredit(engine::Scene&) {
    GameObject* root = SceneBuilder::CreateScreenRoot(CreditSceneController::SceneName,
                                                      {.floating = true, .header = false, .deviceInformation = false},
                                                      Color::black());
    auto* controller = root->AddComponent<CreditSceneController>();

    // Anchors at the bottom and the top edge with a height offset of 0 stretch the roll over the
    // full height of the root; only its width of 700 is fixed.
    GameObject* rollObject = GameObject::CreateUI("Roll", root->transform(), {0.5f, 0}, {0.5f, 1}, {0.5f, 0.5f},
                                                  {0, 0}, {700, 0});
    auto* list = scene_parts::RecyclingList(rollObject);
    auto* view = rollObject->AddComponent<CreditScrollView>();
    view->scroller = list;
    // Taken from the same object as the list, so RecyclingList has to run first. AutoScroll later
    // moves the roll through this reference.
    view->scrollRect = rollObject->GetComponent<engine::ScrollRect>();
    view->spaceCell = Cell("SpaceCell", 60, false);
    view->positionCell = Cell("PositionCell", 70, true, 26);
    view->nameCell = Cell("NameCell", 56, true, 34);
    // The order must follow CreditDataConfig::ImageType, because the view looks a logo up at its
    // enum value minus 1: VELMAR is 2 and takes logoCells[1], the second entry here.
    for (auto [name, color] : {std::pair{"TavrinLogo", Color{0.9f, 0.3f, 0.2f, 1}},
                               {"VelmarLogo", Color{0.2f, 0.5f, 0.9f, 1}},
                               {"AmbrelLogo", Color{0.9f, 0.7f, 0.2f, 1}},
                               {"Pomuta50AnniversaryLogo", Color{0.8f, 0.3f, 0.7f, 1}},
                               {"LumarroLogo", Color{0.3f, 0.8f, 0.5f, 1}},
                               {"QuistoLogo", Color{0.6f, 0.6f, 0.6f, 1}}})
        view->logoCells.emplace_back(LogoCell(name, color));
    controller->creditScrollView = view;

    GameObject* characters = GameObject::CreateStretchedUI("Characters", root->transform());
    auto* rotation = characters->AddComponent<CreditCharaAnimationController>();
    // Both pairs use the same two anchors, 0.15 and 0.85 of the width, so they stand in the same
    // places and take turns. The last argument has to agree with pair 1 being the one shown first.
    rotation->skeletonPlayerLeft1 = Slot("Left1", characters, {0.15f, 0}, true);
    rotation->skeletonPlayerRight1 = Slot("Right1", characters, {0.85f, 0}, true);
    rotation->skeletonPlayerLeft2 = Slot("Left2", characters, {0.15f, 0}, false);
    rotation->skeletonPlayerRight2 = Slot("Right2", characters, {0.85f, 0}, false);
    controller->charaAnimationController = rotation;

    controller->creditData = Text(CreditScene::StaffRollPath);
    controller->creditCharaData = Text(CreditScene::CharacterListPath);
    // Activated last, when the references are set; CreditScrollView::Awake, for one, reads its
    // scroller.
    root->SetActive(true);
}

}  // namespace

void CreditScene::Register() {
    engine::SceneRegistry::Instance().Register(CreditSceneController::SceneName, BuildCredit);
}

}  // namespace game
