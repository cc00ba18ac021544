/*
 * Builds the present chance's screen in code and registers the builder under the scene's name.
 * BuildPresentChance creates the root with its controller, then the four state views, the list,
 * the blur image and the result panel, and hands each to the controller's fields. The helpers
 * return their component with its references already set. Views, blur and result start switched
 * off, as the controller decides at run time what is shown.
 */
#include "screens/presentchance/PresentChanceScene.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/RecyclingScroller.h"
#include "engine/SceneManager.h"
#include "engine/Selectable.h"
#include "engine/Sprite.h"
#include "engine/Transform.h"
#include "framework/SceneBuilder.h"
#include "framework/SceneParts.h"
#include "screens/presentchance/PresentChanceLotteryCellView.h"
#include "screens/presentchance/PresentChanceLotteryListView.h"
#include "screens/presentchance/PresentChanceResult.h"
#include "screens/presentchance/PresentChanceSceneController.h"
#include "screens/presentchance/PresentChanceView.h"

namespace game {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using palette::kButtonColor;
using palette::kFrameColor;

namespace {

constexpr TextStyle kMessage{.fontSize = 36, .alignment = engine::TextAnchor::MiddleCenter};
constexpr TextStyle kNote{.fontSize = 26, .alignment = engine::TextAnchor::MiddleCenter};
using scene_parts::kDark;
using scene_parts::SoundingButton;
using scene_parts::TextAt;

// A short name for the builder's function, called through a constant pointer.
constexpr auto Place = &SceneBuilder::Place;

// The texts of the views, by state: the first line (the remaining time for the waiting views) and
// the second.
struct ViewTexts {
    // Becomes the name of the view's game object.
    const char* name;
    const char* message1;
    const char* message2;
    Color color;
};
// The order is a rule: BuildPresentChance adds the views in this order and the controller picks
// one by the value of PresentChanceType, so row 0 must be PresentChance and row 3
// PresentChanceEnd. The two waiting views have an empty first line because the controller writes
// the remaining time there.
constexpr ViewTexts kViews[] = {
    {"PresentChanceView", "プレゼントチャンス！", "タップしてプレゼントを受け取ろう", Color{0.85f, 0.35f, 0.25f, 1}},
    {"AdvertisementView", "", "動画を見るとすぐに受け取れます", Color{0.25f, 0.45f, 0.80f, 1}},
    {"AdvertisementWaitView", "", "しばらくお待ちください", Color{0.35f, 0.35f, 0.45f, 1}},
    {"PresentChanceEndView", "本日のプレゼントチャンスは終了しました", "また明日来てね", Color{0.30f, 0.30f, 0.30f, 1}},
};

// One view: its panel is the tap area's button, with the two labels on it.
PresentChanceView* BuildView(Transform* parent, const ViewTexts& texts) {
    // Anchors from {0, 0} to {1, 1} with no extra size make the view fill the television.
    GameObject* object = GameObject::CreateUI(texts.name, parent, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* view = object->AddComponent<PresentChanceView>();
    // Created before the two labels, which makes it their earlier sibling and keeps the texts on
    // top of the coloured panel.
    GameObject* area = GameObject::CreateStretchedUI("TapArea", object->transform());
    view->areaClickBtn = SoundingButton(area, texts.color);
    Transform* at = object->transform();
    view->messageLbl1 = TextAt("Message1", at, {0.5f, 0.5f}, {0, 60}, {900, 120}, kMessage, texts.message1);
    view->messageLbl2 = TextAt("Message2", at, {0.5f, 0.5f}, {0, -60}, {900, 60}, kNote, texts.message2);
    // Off until the controller's ViewDispUpdate switches on the view of the current state.
    object->SetActive(false);
    return view;
}

PresentChanceLotteryCellView* BuildCellTemplate() {
    GameObject* cell = GameObject::CreateTemplate("PresentCell", true);
    // GetCellViewSize reads this height for the rows. The base image is 100 high, so 10 of the 110
    // stay free, and with the list's spacing of 8 a row begins every 118 units.
    cell->rectTransform()->sizeDelta = {0, 110};
    auto* view = cell->AddComponent<PresentChanceLotteryCellView>();
    SceneBuilder::AddImage(Place("Base", cell->transform(), {0.5f, 0.5f}, {0, 0}, {560, 100}), kFrameColor, false);
    view->itemIconImg = SceneBuilder::AddImage(Place("Icon", cell->transform(), {0.5f, 0.5f}, {-180, 0}, {90, 90}),
                                               Color::white(), false);
    // Same place and size as the sprite icon: SetData shows one or the other, depending on the
    // content type.
    view->itemIconPictograph = TextAt("Pictograph", cell->transform(), {0.5f, 0.5f}, {-180, 0}, {90, 90}, kDark);
    view->itemCountLbl = TextAt("Count", cell->transform(), {0.5f, 0.5f}, {80, 0}, {300, 60}, kDark);
    return view;
}

PresentChanceLotteryListView* BuildList(Transform* parent) {
    // Anchored to the middle of the screen's bottom edge, 40 units above it.
    GameObject* object = GameObject::CreateUI("PresentList", parent, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 40}, {600, 560});
    auto* scroller = scene_parts::RecyclingList(object, engine::RecyclingScroller::Direction::Vertical, "Cells",
                                                    Color{0, 0, 0, 0.4f});
    scroller->spacing = 8;
    auto* list = object->AddComponent<PresentChanceLotteryListView>();
    list->scroller = scroller;
    // The template is no child of the list, so the list destroys it itself in OnDestroy.
    list->cellTemplate = BuildCellTemplate();
    return list;
}

PresentChanceResult* BuildResult(Transform* parent) {
    GameObject* object = GameObject::CreateStretchedUI("Result", parent);
    // A half-transparent black over the whole screen, behind the frame.
    SceneBuilder::AddImage(object, Color{0, 0, 0, 0.5f});
    auto* panel = object->AddComponent<PresentChanceResult>();
    GameObject* frame = Place("Frame", object->transform(), {0.5f, 0.5f}, {0, 0}, {700, 620});
    SceneBuilder::AddImage(frame, kFrameColor, false);
    TextAt("Title", frame->transform(), {0.5f, 0.5f}, {0, 250}, {640, 60}, kDark, "プレゼントを受け取りました");
    // The image starts without a sprite; SetReward hides it until it has one.
    panel->rewardImg = SceneBuilder::AddImage(Place("RewardImage", frame->transform(), {0.5f, 0.5f}, {0, 90}, {200, 200}),
                                              Color::white(), false);
    panel->itemNameLbl = TextAt("ItemName", frame->transform(), {0.5f, 0.5f}, {0, -60}, {640, 60}, kDark);
    panel->rewardCountLbl = TextAt("RewardCount", frame->transform(), {0.5f, 0.5f}, {0, -130}, {640, 60}, kDark);
    GameObject* ok = Place("OkButton", frame->transform(), {0.5f, 0.5f}, {0, -240}, {300, 90});
    panel->okBtn = SoundingButton(ok, kButtonColor);
    SceneBuilder::AddLabel(ok, "OK", kMessage);
    // Gems and experience have no content sprite to request in SetReward, so the panel keeps one
    // for each, in the 200 by 200 size of the reward image.
    panel->gemSprite = engine::Sprite::Create("Gem", 200, 200);
    panel->experienceSprite = engine::Sprite::Create("Experience", 200, 200);
    // SetReward switches the panel on when there is a present to show.
    object->SetActive(false);
    return panel;
}

void BuildPresentChance(engine::Scene&) {
    GameObject* root = SceneBuilder::CreateScreenRoot(PresentChanceSceneController::SceneName,
                                                      SubScenes::All(), Color{0.14f, 0.12f, 0.2f, 1});
    // The controller is added first and its fields are filled as the parts below are built.
    auto* controller = root->AddComponent<PresentChanceSceneController>();

    GameObject* television = GameObject::CreateUI("Television", root->transform(), {0.5f, 1}, {0.5f, 1}, {0.5f, 1},
                                                  {0, -160}, {960, 520});
    // The position in this vector is the state's number, so a view must not be left out or moved.
    for (const ViewTexts& texts : kViews) controller->presentChanceViews.emplace_back(BuildView(television->transform(), texts));
    controller->presentChanceLotteryListView = BuildList(root->transform());

    // Sibling order matters from here on: the blur image comes after the television and the list,
    // to cover them, and before the result panel, which has to stand on top of it.
    GameObject* blur = GameObject::CreateStretchedUI("BlurImage", root->transform());
    controller->blurImage = blur->AddComponent<engine::RawImage>();
    blur->SetActive(false);
    controller->result = BuildResult(root->transform());
    // Switched on last, when the controller's references are complete.
    root->SetActive(true);
}

}  // namespace

// Hands over the builder function and builds nothing yet. It must run before the scene is asked
// for by name.
void PresentChanceScene::Register() {
    engine::SceneRegistry::Instance().Register(PresentChanceSceneController::SceneName, BuildPresentChance);
}

}  // namespace game
