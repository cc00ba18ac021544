/*
 * Builds the draw scene's object tree in code and registers the builder under the scene's name.
 * The builder creates the root with its controller, then the rock, the reveal and the result list
 * as full-size children, and hands each to the controller, which later runs them in that order.
 * One read-only setting object is shared by the controller, the rock and the reveal. Phases are
 * built inactive, because the active flag is what tells whether a phase is running. Creation order
 * is also drawing order, so later children of the root cover earlier ones.
 */
#include "screens/gacha/GachaDirectionScene.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include <memory>

#include "battle/scene/AnimationEventReceiver.h"
#include "engine/GameObject.h"
#include "engine/LegacyAnimation.h"
#include "engine/ParticleSystem.h"
#include "engine/Skeleton.h"
#include "engine/LayoutGroup.h"
#include "engine/Graphic.h"
#include "engine/SceneManager.h"
#include "engine/Selectable.h"
#include "engine/Transform.h"
#include "framework/SceneBuilder.h"
#include "framework/SceneParts.h"
#include "framework/SkeletonPlayer.h"
#include "screens/gacha/GachaDirectionSceneController.h"
#include "screens/gacha/GachaDirectionSetting.h"
#include "screens/gacha/GachaResultListViewPhase.h"
#include "screens/gacha/GachaResultPhase.h"
#include "screens/gacha/RockDirectionPhase.h"
#include "screens/gacha/ResultFollowerThumbnail.h"
#include "screens/gacha/ResultItemThumbnail.h"
#include "screens/roster/RarityTexts.h"
#include "screens/roster/RosterWidgets.h"

namespace game {

using engine::Color;
using engine::GameObject;

namespace {

using scene_parts::kLabel;

// Anchors and pivot all sit at the middle, so position is the offset of the object's centre from
// its parent's centre, with y pointing up.
GameObject* Place(const std::string& name, engine::Transform* parent, engine::Vector2 position, engine::Vector2 size) {
    return GameObject::CreateUI(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
}

engine::Text* Label(const std::string& name, engine::Transform* parent, engine::Vector2 position, const std::string& text = {}) {
    return SceneBuilder::AddText(Place(name, parent, position, {180, 40}), kLabel, text);
}

// The parts every result thumbnail has; inactive, as a template under the list.
template <class Thumbnail>
Thumbnail* BuildThumbnail(const std::string& name, engine::Transform* parent) {
    // The type argument has to offer the fields filled in below; the parts that only one kind of
    // thumbnail has are added by the caller. The icon goes on the thumbnail's own object, the
    // other parts on children, so they are drawn over it.
    GameObject* object = Place(name, parent, {0, 0}, {180, 180});
    auto* thumbnail = object->AddComponent<Thumbnail>();
    thumbnail->icon = SceneBuilder::AddImage(object, Color::white());
    thumbnail->badge = Place("PoolBadge", object->transform(), {0, 60}, {160, 40});
    SceneBuilder::AddText(thumbnail->badge.Get(), kLabel, "プール");
    thumbnail->maxText = Label("Max", object->transform(), {0, -20}, "MAX");
    // Level and plus hang from one object of their own, so both can be hidden together by
    // deactivating it.
    thumbnail->levelAndPlusViewObject = Place("LevelAndPlus", object->transform(), {0, -70}, {180, 40});
    thumbnail->levelText = Label("Level", thumbnail->levelAndPlusViewObject->transform(), {-45, 0});
    thumbnail->plusText = Label("Plus", thumbnail->levelAndPlusViewObject->transform(), {45, 0});
    thumbnail->newText = Label("New", object->transform(), {-50, 70}, "NEW");
    object->SetActive(false);
    return thumbnail;
}

// The one anchor serves as both minimum and maximum, which keeps the size fixed at 300 by 100 and
// makes position an offset from that point of the parent. Anchor {0.5, 0} with position {0, 120}
// puts the lower edge 70 units above the parent's bottom.
engine::Button* BuildButton(const std::string& name, GameObject* root, engine::Vector2 anchor, engine::Vector2 position,
                            const std::string& label) {
    GameObject* object = GameObject::CreateUI(name, root->transform(), anchor, anchor, {0.5f, 0.5f}, position, {300, 100});
    engine::Button* button = scene_parts::SoundingButton(object, palette::kButtonColor);
    SceneBuilder::AddLabel(object, label, kLabel);
    return button;
}

// The presentation's settings: the sounds of the rock and of the reveals, all of the common sound
// group (followers of N, R and EX reveal with the item sound); the rock keeps its own pictures for
// every direction id.
std::shared_ptr<const GachaDirectionSetting> DirectionSetting() {
    // The value 45 is entered twice, once as urSoundEffectId and once for UR in
    // followerResultSettings, so changing one leaves the other as it was.
    auto setting = std::make_shared<GachaDirectionSetting>();
    setting->directionSoundEffectId = 26;
    setting->urSoundEffectId = 45;
    setting->itemSoundEffectId = 30;
    setting->followerResultSettings = {{Rarity::SR, 24}, {Rarity::UR, 45}};
    return setting;
}

// A one-shot clip whose events send their names at the given times.
std::shared_ptr<const engine::AnimationClip> Clip(const std::string& name, float length,
                                                  std::vector<std::pair<float, std::string>> events) {
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = name;
    clip->length = length;
    clip->wrapMode = engine::AnimationWrapMode::Once;
    // Each pair becomes a call of SendEvent with the event's name as its argument; the times are
    // seconds from the clip's start and should not exceed length.
    for (auto& [time, event] : events) clip->events.push_back({time, "SendEvent", event});
    return clip;
}

RockDirectionPhase* BuildRockPhase(GameObject* root, const std::shared_ptr<const GachaDirectionSetting>& setting) {
    GameObject* object = GameObject::CreateStretchedUI("Rock", root->transform());
    auto* animation = object->AddComponent<engine::Animation>();
    // Playback is left to BeginPhase, which activates the object and then calls Play; automatic
    // play would be a second starter.
    animation->playAutomatically = false;
    // The last event sits at 2.5, exactly the clip's length, so the two numbers have to be changed
    // together: a shorter clip would stop before its end event is reached.
    animation->SetClip(Clip("Rock", 2.5f, {{0.2f, RockDirectionPhase::BeginDirectionEventKey},
                                           {1.5f, RockDirectionPhase::URSoundEffect},
                                           {2.5f, RockDirectionPhase::EndPhaseEventKey}}));
    auto* phase = object->AddComponent<RockDirectionPhase>();
    phase->gachaDirectionSetting = setting;
    phase->animationEventReceiver = object->AddComponent<AnimationEventReceiver>();
    GameObject* rock = Place("RockObject", object->transform(), {0, 0}, {400, 400});
    phase->rockObject = rock;
    phase->rockImage = SceneBuilder::AddImage(Place("RockImage", rock->transform(), {0, 0}, {400, 400}),
                                              Color{0.45f, 0.42f, 0.4f, 1}, false);
    phase->clashedRockImage = SceneBuilder::AddImage(Place("ClashedRockImage", rock->transform(), {0, 0}, {400, 400}),
                                                     Color{0.35f, 0.32f, 0.3f, 1}, false);
    GameObject* urEffect = Place("UREffect", rock->transform(), {0, 0}, {500, 500});
    urEffect->AddComponent<engine::ParticleSystem>();
    phase->urEffect = urEffect;
    // The charms hang from the phase object and not from the rock, so a scale set on the rock does
    // not spread them or make them larger.
    GameObject* ofuda = Place("Ofuda", object->transform(), {0, 0}, {900, 600});
    for (int i = 0; i < 10; ++i) {
        // Ten charms stand 36 degrees apart on an ellipse of half-axes 280 and 260: number 0 lies
        // at {280, 0}, number 5 opposite at {-280, 0}. Ten is also the ofudaCount that SetUpPhases
        // passes for a draw of ten.
        const float angle = 6.2831853f * static_cast<float>(i) / 10.0f;
        GameObject* charm = Place("Ofuda" + std::to_string(i), ofuda->transform(),
                                  {280 * std::cos(angle), 260 * std::sin(angle)}, {40, 90});
        SceneBuilder::AddImage(charm, Color{0.95f, 0.9f, 0.7f, 1}, false);
    }
    phase->ofudaParent = ofuda;
    object->SetActive(false);
    return phase;
}

// Children are added from back to front: the follower and the picture share the place {0, 40}, the
// effects lie over them, and rarity, name and button come last. The OK button is a child of the
// phase object, so it disappears with the phase.
GachaResultPhase* BuildResultPhase(GameObject* root, const std::shared_ptr<const GachaDirectionSetting>& setting) {
    GameObject* object = GameObject::CreateStretchedUI("Reveal", root->transform());
    // The whole area takes taps: a tap fast-forwards the reveal.
    SceneBuilder::AddImage(object, Color{0, 0, 0, 0});
    auto* animation = object->AddComponent<engine::Animation>();
    animation->playAutomatically = false;
    // The clip is stored under GachaResultPhase::AnimationName, so phase and clip agree on the
    // name through that one constant. Its event comes at 0.8 of 1.5 seconds.
    animation->SetClip(Clip(GachaResultPhase::AnimationName, 1.5f, {{0.8f, "reveal"}}));
    auto* phase = object->AddComponent<GachaResultPhase>();
    phase->gachaDirectionSetting = setting;
    phase->animation = animation;
    phase->animationEventReceiver = object->AddComponent<AnimationEventReceiver>();
    GameObject* follower = Place("Follower", object->transform(), {0, 40}, {600, 600});
    follower->AddComponent<engine::SkeletonGraphic>();
    phase->followerSkeletonPlayer = follower->AddComponent<SkeletonPlayer>();
    phase->followerBaseObject = follower;
    GameObject* picture = Place("Image", object->transform(), {0, 40}, {300, 300});
    phase->image = SceneBuilder::AddImage(picture, Color::white(), false);
    // Each pair carries the address of the phase's field, so one loop body can create both effects
    // and store them. They stay inactive until a reveal needs them.
    for (auto [name, effect] : {std::pair{"SREffect", &phase->srEffect}, std::pair{"UREffect", &phase->urEffect}}) {
        GameObject* particles = Place(name, object->transform(), {0, 40}, {700, 700});
        *effect = particles->AddComponent<engine::ParticleSystem>();
        particles->SetActive(false);
    }
    GameObject* rarityArea = Place("Rarity", object->transform(), {0, -300}, {200, 50});
    RarityTexts* rarity = RosterWidgets::AddRarityTexts(rarityArea, kLabel);
    rarity->Reload(0);
    phase->rarityTexts = rarity;
    phase->nameText = SceneBuilder::AddText(Place("Name", object->transform(), {0, -360}, {700, 60}), kLabel);
    phase->okButton = BuildButton("OkButton", object, {0.5f, 0}, {0, 120}, "OK");
    object->SetActive(false);
    return phase;
}

// Runs when the scene is loaded. Every field of the controller that refers to a phase or to the
// skip button is assigned before the root is activated at the end.
void BuildGachaDirection(engine::Scene&) {
    // The draw is left only through the end of its result list: no floating back button (nor the back
    // key it serves) to pop it halfway, and no header whose buttons would cover it with another screen,
    // which stops the rock's animation and the reveal where they stand.
    GameObject* root = SceneBuilder::CreateScreenRoot(GachaDirectionSceneController::SceneName,
                                                      {.floating = false, .header = false, .deviceInformation = true},
                                                      Color{0.05f, 0.04f, 0.08f, 1});
    auto* controller = root->AddComponent<GachaDirectionSceneController>();
    const std::shared_ptr<const GachaDirectionSetting> setting = DirectionSetting();
    controller->directionSetting = setting;
    controller->rockDirectionPhase = BuildRockPhase(root, setting);
    controller->gachaResultPhase = BuildResultPhase(root, setting);

    GameObject* list = GameObject::CreateStretchedUI("ResultList", root->transform());
    auto* phase = list->AddComponent<GachaResultListViewPhase>();
    controller->gachaResultListViewPhase = phase;
    // Five copies to a row, centred, so a ten-draw's list stands whole on the screen.
    GameObject* thumbnails = Place("Thumbnails", list->transform(), {0, 100}, {1000, 580});
    // Five cells of 180 with four gaps of 10 take 940 of the 1000 units of width, and the two rows
    // of a ten-draw take 370 of the 580 units of height. A third row would still fit with 560, a
    // fourth would not.
    auto* grid = thumbnails->AddComponent<engine::GridLayoutGroup>();
    grid->cellSize = {180, 180};
    grid->spacing = {10, 10};
    grid->childAlignment = engine::TextAnchor::MiddleCenter;
    grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 5;
    phase->resultThumbnailsParent = thumbnails;
    // The templates hang from the list and not from the grid's object, so that object holds no
    // template among the copies.
    auto* follower = BuildThumbnail<ResultFollowerThumbnail>("FollowerTemplate", list->transform());
    follower->button = SceneBuilder::AddButton(follower->gameObject(), follower->icon.Get());
    // Both badges have the same place and size, so the later one covers the other if both are
    // shown.
    follower->srBadge = Place("SR", follower->gameObject()->transform(), {60, -40}, {50, 30});
    follower->urBadge = Place("UR", follower->gameObject()->transform(), {60, -40}, {50, 30});
    phase->followerThumbnailTemplate = follower;
    phase->itemThumbnailTemplate = BuildThumbnail<ResultItemThumbnail>("ItemTemplate", list->transform());
    phase->useButton = BuildButton("UseButton", list, {0.5f, 0}, {0, 120}, "つかう");
    list->SetActive(false);
    // Last, so that it lies above the phases.
    controller->skipButton = BuildButton("SkipButton", root, {1, 1}, {-170, -90}, "SKIP");
    root->SetActive(true);
}

}  // namespace

// Nothing is built here; only the function is stored, so this has to run before the scene is first
// loaded by its name.
void GachaDirectionScene::Register() {
    engine::SceneRegistry::Instance().Register(GachaDirectionSceneController::SceneName, BuildGachaDirection);
}

}  // namespace game
