#include "screens/gacha/GachaDirectionScene.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/LayoutGroup.h"
#include "engine/Graphic.h"
#include "engine/SceneManager.h"
#include "engine/Selectable.h"
#include "engine/Transform.h"
#include "framework/ClickAudio.h"
#include "framework/SceneBuilder.h"
#include "framework/SubSceneRequirement.h"
#include "screens/gacha/GachaDirectionSceneController.h"
#include "screens/gacha/GachaResultListViewPhase.h"
#include "screens/gacha/ResultFollowerThumbnail.h"
#include "screens/gacha/ResultItemThumbnail.h"

namespace game {

using engine::Color;
using engine::GameObject;

namespace {

constexpr TextStyle kLabel{.fontSize = 30, .alignment = engine::TextAnchor::MiddleCenter};

GameObject* Place(const std::string& name, engine::Transform* parent, engine::Vector2 position, engine::Vector2 size) {
    return GameObject::CreateUI(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
}

engine::Text* Label(const std::string& name, engine::Transform* parent, engine::Vector2 position, const std::string& text = {}) {
    return SceneBuilder::AddText(Place(name, parent, position, {180, 40}), kLabel, text);
}

// The parts every result thumbnail has; inactive, as a template under the list.
template <class Thumbnail>
Thumbnail* BuildThumbnail(const std::string& name, engine::Transform* parent) {
    GameObject* object = Place(name, parent, {0, 0}, {180, 180});
    auto* thumbnail = object->AddComponent<Thumbnail>();
    thumbnail->icon = SceneBuilder::AddImage(object, Color::white());
    thumbnail->badge = Place("PoolBadge", object->transform(), {0, 60}, {160, 40});
    SceneBuilder::AddText(thumbnail->badge.Get(), kLabel, "プール");
    thumbnail->maxText = Label("Max", object->transform(), {0, -20}, "MAX");
    thumbnail->levelAndPlusViewObject = Place("LevelAndPlus", object->transform(), {0, -70}, {180, 40});
    thumbnail->levelText = Label("Level", thumbnail->levelAndPlusViewObject->transform(), {-45, 0});
    thumbnail->plusText = Label("Plus", thumbnail->levelAndPlusViewObject->transform(), {45, 0});
    thumbnail->newText = Label("New", object->transform(), {-50, 70}, "NEW");
    object->SetActive(false);
    return thumbnail;
}

engine::Button* BuildButton(const std::string& name, GameObject* root, engine::Vector2 anchor, engine::Vector2 position,
                            const std::string& label) {
    GameObject* object = GameObject::CreateUI(name, root->transform(), anchor, anchor, {0.5f, 0.5f}, position, {300, 100});
    engine::Image* face = SceneBuilder::AddImage(object, palette::kButtonColor);
    engine::Button* button = SceneBuilder::AddButton(object, face);
    object->AddComponent<ClickAudio>();
    SceneBuilder::AddText(GameObject::CreateStretchedUI("Label", object->transform()), kLabel, label);
    return button;
}

void BuildGachaDirection(engine::Scene&) {
    GameObject* root = SceneBuilder::CreateSceneRoot(GachaDirectionSceneController::SceneName);
    root->AddComponent<SubSceneRequirement>();
    auto* controller = root->AddComponent<GachaDirectionSceneController>();
    SceneBuilder::AddImage(GameObject::CreateStretchedUI("Background", root->transform()), Color{0.05f, 0.04f, 0.08f, 1},
                           false);
    controller->skipButton = BuildButton("SkipButton", root, {1, 1}, {-170, -90}, "SKIP");

    GameObject* list = GameObject::CreateStretchedUI("ResultList", root->transform());
    auto* phase = list->AddComponent<GachaResultListViewPhase>();
    controller->gachaResultListViewPhase = phase;
    GameObject* thumbnails = Place("Thumbnails", list->transform(), {0, 100}, {1000, 420});
    SceneBuilder::AddRow(thumbnails, {.spacing = 10, .childControlWidth = false, .childControlHeight = false,
                                      .childForceExpandWidth = false, .childForceExpandHeight = false});
    phase->resultThumbnailsParent = thumbnails;
    auto* follower = BuildThumbnail<ResultFollowerThumbnail>("FollowerTemplate", list->transform());
    follower->button = SceneBuilder::AddButton(follower->gameObject(), follower->icon.Get());
    follower->srBadge = Place("SR", follower->gameObject()->transform(), {60, -40}, {50, 30});
    follower->urBadge = Place("UR", follower->gameObject()->transform(), {60, -40}, {50, 30});
    phase->followerThumbnailTemplate = follower;
    phase->itemThumbnailTemplate = BuildThumbnail<ResultItemThumbnail>("ItemTemplate", list->transform());
    phase->useButton = BuildButton("UseButton", list, {0.5f, 0}, {0, 120}, "つかう");
    list->SetActive(false);
    root->SetActive(true);
}

}  // namespace

void GachaDirectionScene::Register() {
    engine::SceneRegistry::Instance().Register(GachaDirectionSceneController::SceneName, BuildGachaDirection);
}

}  // namespace game
