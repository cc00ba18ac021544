/*
 * Registers the battle screen by name and builds its whole object tree in code when the scene is
 * loaded. BuildBattle makes two trees, the screen root with the controller and a separate world,
 * then adds the HUD and the end screens from templates. The director is the hub: the Build helpers
 * and BuildBattle create the parts and hang them on its fields, while the controller receives just
 * the director, the cover and the tutorial's settings. Register has to run before the scene is
 * loaded, because the templates are looked up by path during the build.
 */
#include "battle/controller/BattleScene.h"

#include <string>

#include "battle/controller/BattleSceneController.h"
#include "battle/controller/MasterBattleSceneSettings.h"
#include "battle/director/BattleDirector.h"
#include "battle/director/ResultLoseUI.h"
#include "battle/director/ResultUITemplates.h"
#include "battle/director/ResultWinUI.h"
#include "battle/engine/AnimationTimeline.h"
#include "battle/engine/Battle.h"
#include "battle/engine/BattleCamera.h"
#include "battle/engine/SkeletonPlayerTimeline.h"
#include "battle/hud/BattleUI.h"
#include "battle/hud/BattleUITemplates.h"
#include "battle/hud/DispatchButtonUISwapInput.h"
#include "battle/rules/BattleRulesContent.h"
#include "battle/rules/BattleSkeletonSoldier.h"
#include "battle/rules/BattleSoldier.h"
#include "battle/rules/BattleSoldierManager.h"
#include "battle/rules/HyakkiSoldier.h"
#include "battle/rules/HyakkiSoldierManager.h"
#include "battle/rules/Sniper.h"
#include "battle/rules/SniperBulletSoldier.h"
#include "battle/rules/SoldiersBase.h"
#include "battle/scene/AnimationEventReceiver.h"
#include "battle/scene/BattleEffect.h"
#include "battle/scene/BattleSceneContent.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/LegacyAnimation.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "engine/Rendering.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Skeleton.h"
#include "engine/Transform.h"
#include "framework/SceneBuilder.h"
#include "framework/SceneUISettings.h"
#include "framework/SkeletonPlayer.h"

namespace game {

using engine::GameObject;

namespace {

constexpr int kSoldierPoolSize = 64;
constexpr float kSpaceYBetweenLine = 0.25f;
constexpr int kHyakkiTroopSize = 5;


// Asks the current engine on each call instead of keeping a reference.
engine::Resources& Resources() { return engine::Engine::Current().Get<engine::Resources>(); }

// Loads the template at the path, copies it and returns the copy's T component. A missing template
// is logged and gives null, so the caller's field stays empty; the HUD and the end screens are
// tested for this before they are wired up.
template <class T>
T* InstantiateTemplate(const std::string& path, engine::Transform* parent = nullptr) {
    GameObject* templ = Resources().Load<GameObject>(path);
    if (!templ) {
        engine::Log::Error("Battle: no template \"" + path + "\"");
        return nullptr;
    }
    // With a parent the copy hangs below it, as the soldier templates and the effects do. The HUD
    // and the end screens pass none and so stay outside BattleWorld.
    GameObject* copy = parent ? engine::Instantiate(templ, parent) : engine::Instantiate(templ);
    return copy->GetComponent<T>();
}

// The cannon's shot: a legacy animation relaying "Hit" half a second in, and the hit's ground effect.
void BuildCannon(BattleDirector* director, engine::Transform* world) {
    GameObject* shot = GameObject::Create("Cannon", world);
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = "Shot";
    clip->length = 1.0f;
    // The event fires at 0.5 of the clip's 1.0 seconds and calls SendEvent with "Hit". The
    // receiver is added to the same object as the animation, next to the component that plays the
    // clip.
    clip->events = {{0.5f, "SendEvent", "Hit"}};
    auto* animation = shot->AddComponent<engine::Animation>();
    animation->SetClip(clip);
    // Activating the object must not fire the shot by itself; it plays when it is told to.
    animation->playAutomatically = false;
    director->cannonAnimationEventReceiver = shot->AddComponent<AnimationEventReceiver>();
    shot->AddComponent<AnimationTimeline>();
    // Switched off once its components are in place, so the cannon stays hidden until a shot
    // activates it.
    shot->SetActive(false);
    GameObject* ground = GameObject::Create("CannonGroundEffect", world);
    // A single burst: it emits for 1 second and a particle lives 1 second, so the last ones are
    // gone about 2 seconds after the start.
    auto* particles = ground->AddComponent<engine::ParticleSystem>();
    particles->main.loop = false;
    particles->main.duration = 1;
    particles->main.startLifetime = 1;
    director->cannonGroundEffect = ground;
}

// The figure belongs to the battle object and the bullet to the world, so moving or hiding the
// figure leaves the bullet alone.
void BuildSniper(BattleDirector* director, engine::Transform* battle, engine::Transform* world) {
    GameObject* figure = GameObject::Create("Sniper", battle);
    // Far to the left of the battle's origin. The camera's half height is 5, about 8.9 units to
    // each side at 16:9, so a view centred on the origin does not show x = -30.
    figure->transform()->localPosition = engine::Vector3(-30, 0, 0);
    figure->AddComponent<engine::MeshRenderer>();
    figure->AddComponent<engine::SkeletonAnimation>()->skeletonDataAsset =
        std::make_shared<engine::SkeletonData>(engine::SkeletonData::FromJsonText(kSniperFigureSkeleton));
    director->sniperSkeletonPlayer = figure->AddComponent<SkeletonPlayer>();
    figure->AddComponent<SkeletonPlayerTimeline>();
    GameObject* bullet = GameObject::Create("SniperBullet", world);
    director->originalSniperBullet = bullet->AddComponent<SniperBulletSoldier>();
}

// The special's troop: five soldiers a little apart in front of the follower base, one per line.
void BuildHyakkiTroop(BattleDirector* director, engine::Transform* world) {
    GameObject* troopObject = GameObject::Create("HyakkiSoldierManager", world);
    auto* troop = troopObject->AddComponent<HyakkiSoldierManager>();
    for (int i = 0; i < kHyakkiTroopSize; ++i) {
        GameObject* g = GameObject::Create("HyakkiSoldier" + std::to_string(i), troopObject->transform());
        auto* soldier = g->AddComponent<HyakkiSoldier>();
        // Character and Collision are siblings under the soldier, so hiding or moving the drawn
        // figure through characterRoot does not touch the collision transform.
        GameObject* character = GameObject::Create("Character", g->transform());
        GameObject* figure = GameObject::Create("Figure", character->transform());
        figure->AddComponent<engine::MeshRenderer>();
        // Unlike the sniper's, this figure is given no skeleton data here; it needs some before it
        // has anything to draw.
        figure->AddComponent<engine::SkeletonAnimation>();
        figure->AddComponent<SkeletonPlayer>();
        figure->AddComponent<SkeletonPlayerTimeline>();
        GameObject* collision = GameObject::Create("Collision", g->transform());
        soldier->collision = collision->transform();
        soldier->characterRoot = character;
        soldier->fixedDispatchLine = i;
        soldier->dispatchOffsetX = -20.0f * static_cast<float>(i);
        // Added in loop order, so a soldier's position in the list equals its fixedDispatchLine.
        troop->soldiers.emplace_back(soldier);
    }
    director->hyakkiSoldierManager = troop;
}

void BuildBattle(engine::Scene&) {
    GameObject* root = SceneBuilder::CreateScreenRoot(BattleSceneController::SceneName, SubScenes::None());
    auto* controller = root->AddComponent<BattleSceneController>();
    auto* ui = root->GetComponent<SceneUISettings>();

    // The battle's world.
    GameObject* world = GameObject::Create("BattleWorld");
    GameObject* battleObject = GameObject::Create("Battle", world->transform());
    auto* battle = battleObject->AddComponent<Battle>();
    GameObject* soldierObject = GameObject::Create("BattleSoldierManager", world->transform());
    auto* soldiers = soldierObject->AddComponent<BattleSoldierManager>();
    // The body and the base are copied once below the manager, which keeps them as its originals;
    // the number of soldiers to spawn is handed over separately.
    soldiers->originalSoldier = InstantiateTemplate<BattleSoldier>("Battle/BattleSkeletonSoldier", soldierObject->transform());
    soldiers->originalSoldiersBase = InstantiateTemplate<SoldiersBase>("Battle/SoldiersBase", soldierObject->transform());
    soldiers->soldierSpawnCount = kSoldierPoolSize;
    soldiers->spaceYBetweenLine = kSpaceYBetweenLine;

    GameObject* cameraObject = GameObject::Create("BattleCamera", world->transform());
    auto* view = cameraObject->AddComponent<engine::Camera>();
    view->orthographic = true;
    // The size is half the view's height, so 5 shows 10 units from bottom to top.
    view->orthographicSize = 5;
    auto* camera = cameraObject->AddComponent<BattleCamera>();

    GameObject* directorObject = GameObject::Create("BattleDirector", world->transform());
    auto* director = directorObject->AddComponent<BattleDirector>();
    director->battle = battle;
    director->battleCamera = camera;
    director->battleSoldierManager = soldiers;
    director->effect = InstantiateTemplate<BattleEffect>(BattleEffectTemplatePath, world->transform());
    BuildCannon(director, world->transform());
    BuildSniper(director, battleObject->transform(), world->transform());
    BuildHyakkiTroop(director, world->transform());

    // The HUD and the end screens, each a canvas of its own.
    if (auto* hud = InstantiateTemplate<BattleUI>(BattleUITemplates::BattleUIPath)) {
        // The HUD gets the same camera as the director, so both work on one view of the battle.
        hud->battleCamera = camera;
        director->ui = hud;
        if (hud->dispatchButtonUI)
            director->dispatchButtonUISwapInput = hud->dispatchButtonUI->GetComponent<DispatchButtonUISwapInput>();
        // Each extra canvas is listed in the screen's settings so that the stacker sorts it along
        // with the root's own.
        ui->canvases.emplace_back(hud->GetComponent<engine::Canvas>());
    }
    if (auto* win = InstantiateTemplate<ResultWinUI>(ResultUITemplates::ResultWinUIPath)) {
        director->resultWinUI = win;
        ui->canvases.emplace_back(win->GetComponent<engine::Canvas>());
    }
    if (auto* lose = InstantiateTemplate<ResultLoseUI>(ResultUITemplates::ResultLoseUIPath)) {
        director->resultLoseUI = lose;
        ui->canvases.emplace_back(lose->GetComponent<engine::Canvas>());
    }

    // The black cover over everything of the scene, shown while it loads and while an ending plays: the
    // controller's own canvas, drawn over the scene's other canvases.
    root->GetComponent<engine::Canvas>()->sortingOrder = 100;
    // The cover is active from the start and hides the half-built screen. The controller lowers it
    // at the end of SceneDidLoad and raises it again for an ending.
    GameObject* cover = GameObject::CreateStretchedUI("Blackout", root->transform());
    SceneBuilder::AddImage(cover, engine::Color(0, 0, 0, 1));

    controller->director = director;
    controller->blackout = cover;
    // Load hands out a const pointer while the controller's field is not const, hence the cast. If
    // nothing loads, the field stays empty and SceneDidLoad falls back to default settings.
    if (const MasterBattleSceneSettings* tutorial = MasterBattleSceneSettings::Load(MasterBattleSceneSettings::TutorialPath))
        controller->tutorialSetttings = const_cast<MasterBattleSceneSettings*>(tutorial);
    // The root is switched on last, when the director, the cover and the canvases are all wired,
    // so whatever runs on activation finds them in place.
    root->SetActive(true);
}

}  // namespace

// Content types and templates are registered ahead of the scene that is built from them.
void BattleScene::Register() {
    RegisterBattleRulesContentTypes();
    RegisterBattleSceneContentTypes();
    BattleUITemplates::Register();
    ResultUITemplates::Register();
    engine::SceneRegistry::Instance().Register(BattleSceneController::SceneName, BuildBattle);
}

}  // namespace game
