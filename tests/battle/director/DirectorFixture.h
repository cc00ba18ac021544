/*
 * Plays a complete battle in a test, from database rows to the reported result. StartEngine has to
 * come first, then ReadSettings, which writes the party and turns the rows into settings, then
 * BuildScene, which needs those settings to fill the preloader, wire the components to the
 * director and begin the battle. From there a frame hook updates the director on each engine
 * frame, and RunUntil steps frames until a condition holds. The director's two end events are
 * collected in lists that the tests read afterwards.
 */
#pragma once
// A real battle of the sample content run by the director: the engine, database and sound player of
// the headless runner, the message-box scene on the application's stacker, the HUD and the end screens
// made from their templates, the content's soldier and effect templates, the battle settings read from
// the database as the scene reads them. Frames are real; taps go through the engine's UI driver.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "HeadlessBattle.h"
#include "battle/director/BattleDirector.h"
#include "battle/director/ResultLoseUI.h"
#include "battle/director/ResultUITemplates.h"
#include "battle/director/ResultWinUI.h"
#include "battle/engine/Barrack.h"
#include "battle/engine/Battle.h"
#include "battle/engine/BattleCamera.h"
#include "battle/engine/SoldierManager.h"
#include "battle/engine/TimeKeeper.h"
#include "battle/hud/BattleUI.h"
#include "battle/hud/BattleUITemplates.h"
#include "battle/rules/BattleConsts.h"
#include "battle/rules/BattleSceneSettings.h"
#include "battle/rules/BattleSoldier.h"
#include "battle/rules/BattleSoldierManager.h"
#include "battle/rules/SoldiersBase.h"
#include "battle/rules/AttributeData.h"
#include "battle/rules/Sniper.h"
#include "battle/rules/SniperBulletSoldier.h"
#include "battle/engine/SkeletonPlayerTimeline.h"
#include "framework/SkeletonPlayer.h"
#include "engine/Rendering.h"
#include "battle/scene/BattleEffect.h"
#include "battle/scene/BattleSceneContent.h"
#include "battle/hud/MessageBoxBattlePause.h"
#include "battle/rules/BattleDataUpdater.h"
#include "battle/rules/SuspendedBattle.h"
#include "data/Prefs.h"
#include "framework/AudioRequestNames.h"
#include "data/DatabaseAccess.h"
#include "data/DatabaseTestSupport.h"
#include "data/MasterStages.h"
#include "data/UserTables.h"
#include "engine/Audio.h"
#include "engine/Camera.h"
#include "engine/Configuration.h"
#include "engine/Resources.h"
#include "engine/Skeleton.h"
#include "engine/TextFormat.h"
#include "framework/SceneArguments.h"
#include "support/BattleStackTest.h"
#include "support/RunFrames.h"
#include "support/ScreenTest.h"
#include "support/TempFolder.h"
#include "ui/MessageBoxScene.h"
#include "ui/TextPictograph.h"

namespace game::testing {

// Holds what the running battle borrows. The director receives the preloader by address, so it is
// a member here and not a local of BuildScene.
class DirectorBattle : public BattleStackTest {
protected:
    // The default limit for RunUntil: a battle that never reaches the awaited state fails the test
    // instead of hanging it.
    static constexpr int kFrameCap = 20000;

    std::shared_ptr<BattleSceneSettings> settings;
    BattleAssetPreloader preloader;
    // Belongs to its scene object, not to the fixture. Null before BuildScene and again from
    // TearDown on.
    BattleDirector* director = nullptr;
    // One entry for each OnBattleEnd, in order, so a size of 1 proves that the end was reported
    // exactly once.
    std::vector<BattleEndRecord> ends;
    // Filled by OnDirectionEnd, an event separate from the battle's end, so a test can wait for
    // the one after checking the other.
    std::vector<StageEndStatus> directionEnds;

    void TearDown() override {
        // Cleared before the engine is taken down, so the frame hook does nothing if it runs once
        // more and no dangling pointer is left.
        director = nullptr;
        BattleStackTest::TearDown();
    }

    // The engine with the database, the message-box scene and the stacker (and, through `addSingletons`,
    // more singletons on the system object).
    void StartEngine(const std::function<void(engine::GameObject&)>& addSingletons = {}) {
        StartBattleStack(
            [] {
                // BuildScene loads its templates by path from the resources, so they have to be
                // registered while the stack starts.
                RegisterBattleSceneContentTypes();
                BattleUITemplates::Register();
                ResultUITemplates::Register();
            },
            addSingletons);
    }

    // The settings of stage 1 as the scene reads them from its arguments, with the party `party` (follower
    // ids at level `level`).
    void ReadSettings(const std::vector<int>& party, int level, bool autoPlay = true, const std::vector<int>& items = {}) {
        // The party goes into the tables first, because the settings below are read from the
        // database.
        WriteParty(party, level);
        int scheduleID = 0;
        std::optional<Stage> stage;
        for (const Stage& row : DatabaseAccess::SelectFrom<Stage>().ToList())
            if (row.id == 1) stage = row;
        ASSERT_TRUE(stage);
        // Takes the lowest schedule id of the stage's map, with 0 meaning none found yet. Rows 7,
        // 3, 5 give 7, then 3, and 5 changes nothing. Without a matching row the argument stays 0.
        for (const StageMapSchedule& row : DatabaseAccess::SelectFrom<StageMapSchedule>().ToList())
            if (row.stage_map_id == stage->stage_map_id && (scheduleID == 0 || row.id < scheduleID)) scheduleID = row.id;
        SceneArguments arguments;
        arguments.SetInt("StageID", 1);
        arguments.SetInt("StageLevel", 1);
        arguments.SetInt("StageMapScheduleID", scheduleID);
        arguments.SetBool("AutoPlayEnabled", autoPlay);
        arguments.SetBool("SpeedUpEnabled", true);
        // Item arguments are numbered from 1: items {4, 9} become UseItemID_1 = 4 and UseItemID_2
        // = 9.
        for (size_t i = 0; i < items.size(); ++i) arguments.SetInt("UseItemID_" + std::to_string(i + 1), items[i]);
        settings = std::make_shared<BattleSceneSettings>();
        settings->SetConsts(BattleConstsAsset::Load());
        settings->ApplyArguments(arguments);
        ASSERT_EQ(settings->stage.id, 1);
    }

    // Refills party number 1 with newly owned followers and selects it. Only the party's old slots
    // are deleted; followers the player already owned stay in their table. The deletes and inserts
    // share one transaction.
    void WriteParty(const std::vector<int>& party, int level) {
        DatabaseAccess::RunInTransaction([&] {
            std::optional<UserParty> target;
            for (const UserParty& row : DatabaseAccess::SelectFrom<UserParty>().ToList())
                if (row.number == 1) target = row;
            // The party row itself is not created here, so the user data must already contain
            // number 1.
            ASSERT_TRUE(target);
            for (const UserPartyFollower& slot : DatabaseAccess::SelectFrom<UserPartyFollower>().ToList())
                if (slot.user_party_record_id == target->record_id) DatabaseAccess::Delete(slot);
            for (size_t i = 0; i < party.size(); ++i) {
                std::shared_ptr<const Follower> follower = Follower::GetFromID(party[i]);
                ASSERT_TRUE(follower);
                UserFollower owned;
                owned.follower_id = follower->id;
                owned.display_follower_id = follower->id;
                owned.follower_tribe_group_id = follower->follower_tribe_group_id;
                owned.level = level;
                // The follower is inserted before its slot is filled in, because the slot refers
                // to it by the record id read from this row afterwards.
                DatabaseAccess::Insert(owned);
                UserPartyFollower slot;
                slot.user_party_record_id = target->record_id;
                // Places count from 0 in the order given, so party {1, 5} puts follower 1 at place
                // 0 and follower 5 at place 1.
                slot.place = static_cast<int>(i);
                slot.user_follower_record_id = owned.record_id;
                slot.display_follower_id = follower->id;
                DatabaseAccess::Insert(slot);
            }
        });
        // Makes the rewritten party the selected one, whichever was chosen before.
        Prefs::Set(PrefsKeys::SelectedPartyNumber, 1);
    }

    // Reads a character's bundle straight from the content folder and builds the first asset of
    // type "skeleton" in it. The data is dumped back to text because the skeleton parser takes
    // text. Returns null if the bundle lists no skeleton.
    std::shared_ptr<engine::SkeletonData> CharacterSkeleton(const std::string& skeletonPath) const {
        std::ifstream in(std::filesystem::path(CLIENT_SOURCE_DIR "/content/bundles/Characters") / (skeletonPath + ".json"));
        auto bundle = nlohmann::ordered_json::parse(in, nullptr, false);
        for (const auto& asset : bundle.value("assets", nlohmann::ordered_json::array()))
            if (asset.value("type", "") == "skeleton")
                return std::make_shared<engine::SkeletonData>(engine::SkeletonData::FromJsonText(asset["data"].dump()));
        return nullptr;
    }

    // What the preloader would have loaded: the skeletons, the bases, the pictures of the HUD and drops.
    void StoreAssets() {
        // Units may share a skeleton, so one already stored is not parsed again. A unit without a
        // path has nothing to load.
        auto skeleton = [this](BattleSoldierSettings& unit) {
            if (unit.skeletonPath.empty() || preloader.Contains(unit.SkeletonDataAssetURI())) return;
            preloader.Store<engine::SkeletonData>(unit.SkeletonDataAssetURI(), "", CharacterSkeleton(unit.skeletonPath));
        };
        // Makes a 64 by 64 sprite in place of the real picture, named after the last part of the
        // address: "a/b/icon" gives "icon". Without a slash, rfind returns npos, and npos + 1
        // wraps to 0, so the whole text is the name.
        auto picture = [this](const std::string& uri) {
            if (uri.empty() || preloader.Contains(uri)) return;
            preloader.Store<engine::Sprite>(uri, "", engine::Sprite::Create(uri.substr(uri.rfind('/') + 1), 64, 64));
        };
        // Slots in these lists can be null and are skipped. Followers need their thumbnail,
        // enemies their boss cut-in.
        for (const auto& unit : settings->follower.soldierList)
            if (unit) { skeleton(*unit); picture(unit->thumbnailAssetURI); }
        for (const auto& unit : settings->enemy.soldierList)
            if (unit) { skeleton(*unit); picture(unit->bossCutinAssetURI); }
        for (const auto& reward : settings->reward.enemyRewards)
            if (reward) picture(reward->iconAssetURI);
        if (settings->reward.treasureReward) picture(settings->reward.treasureReward->iconAssetURI);
        // The bases are stored under the addresses the soldier manager derives from their resource
        // ids. Bare templates do, since the tests look at hit points and not at the picture.
        preloader.Store(BattleSoldierManager::FollowerBaseAssetURI(settings->follower.soldierBase.resourceID), "",
                        engine::GameObject::CreateTemplate("FollowerBase"));
        preloader.Store(BattleSoldierManager::EnemyBaseAssetURI(settings->enemy.soldierBase.resourceID), "",
                        engine::GameObject::CreateTemplate("EnemyBase"));
    }

    // The scene's objects under the director, then Initialize and BeginBattle.
    void BuildScene() {
        engine::Engine& engine = Engine();
        auto& resources = engine.Get<engine::Resources>();
        // Needs the settings from ReadSettings, and has to be done before the director is given
        // the preloader.
        StoreAssets();
        engine::GameObject* sceneRoot = engine::GameObject::Create("BattleScene");
        engine::GameObject* battleObject = engine::GameObject::Create("Battle", sceneRoot->transform());
        auto* battle = battleObject->AddComponent<Battle>();
        engine::GameObject* soldierObject = engine::GameObject::Create("BattleSoldierManager", sceneRoot->transform());
        auto* soldiers = soldierObject->AddComponent<BattleSoldierManager>();
        // The manager's two originals are instances of the registered templates, parented to the
        // manager so that they belong to the scene.
        soldiers->originalSoldier = engine::Instantiate(resources.Load<engine::GameObject>("Battle/BattleSkeletonSoldier"),
                                                        soldierObject->transform())->GetComponent<BattleSoldier>();
        soldiers->originalSoldiersBase = engine::Instantiate(resources.Load<engine::GameObject>("Battle/SoldiersBase"),
                                                             soldierObject->transform())->GetComponent<SoldiersBase>();
        soldiers->soldierSpawnCount = 64;
        soldiers->spaceYBetweenLine = 0.25f;

        engine::GameObject* cameraObject = engine::GameObject::Create("BattleCamera", sceneRoot->transform());
        auto* view = cameraObject->AddComponent<engine::Camera>();
        view->orthographic = true;
        view->orthographicSize = 5;
        auto* camera = cameraObject->AddComponent<BattleCamera>();

        auto* hud = engine::Instantiate(resources.Load<engine::GameObject>(BattleUITemplates::BattleUIPath))->GetComponent<BattleUI>();
        hud->battleCamera = camera;
        auto* win = engine::Instantiate(resources.Load<engine::GameObject>(ResultUITemplates::ResultWinUIPath))->GetComponent<ResultWinUI>();
        auto* lose = engine::Instantiate(resources.Load<engine::GameObject>(ResultUITemplates::ResultLoseUIPath))->GetComponent<ResultLoseUI>();
        // The effect is optional: if its template is not found, the director is given null.
        BattleEffect* effect = nullptr;
        if (auto* templ = resources.Load<engine::GameObject>("Battle/BattleEffect"))
            effect = engine::Instantiate(templ, sceneRoot->transform())->GetComponent<BattleEffect>();

        // The sniper's figure as the scene holds it, the bullet's template beside it.
        engine::GameObject* figure = engine::GameObject::Create("Sniper", battleObject->transform());
        figure->transform()->localPosition = engine::Vector3(-30, 0, 0);
        figure->AddComponent<engine::MeshRenderer>();
        // The figure's skeleton comes from a text constant, so it needs no entry in the preloader.
        figure->AddComponent<engine::SkeletonAnimation>()->skeletonDataAsset =
            std::make_shared<engine::SkeletonData>(engine::SkeletonData::FromJsonText(kSniperFigureSkeleton));
        auto* sniperPlayer = figure->AddComponent<SkeletonPlayer>();
        figure->AddComponent<SkeletonPlayerTimeline>();
        engine::GameObject* bulletTemplate = engine::GameObject::Create("SniperBullet", sceneRoot->transform());
        auto* bullet = bulletTemplate->AddComponent<SniperBulletSoldier>();

        engine::GameObject* directorObject = engine::GameObject::Create("BattleDirector", sceneRoot->transform());
        // Adding the component only creates it. The references below must all be set before
        // Initialize, which is where the director takes up the settings and the assets.
        director = directorObject->AddComponent<BattleDirector>();
        director->battle = battle;
        director->battleCamera = camera;
        director->ui = hud;
        director->resultWinUI = win;
        director->resultLoseUI = lose;
        director->effect = effect;
        director->battleSoldierManager = soldiers;
        director->sniperSkeletonPlayer = sniperPlayer;
        director->originalSniperBullet = bullet;
        // Both handlers are attached before BeginBattle, so an end in the very first frames would
        // be recorded too. The ids arrive by value and are moved into the record.
        director->OnBattleEnd.Add([this](StageEndStatus status, float time, int score, bool hyakki, std::vector<int> ids) {
            ends.push_back({status, time, score, hyakki, std::move(ids)});
        });
        director->OnDirectionEnd.Add([this](StageEndStatus status) { directionEnds.push_back(status); });
        director->Initialize(settings, &preloader);
        director->BeginBattle();
        // The scene controller's frame: the director's update every frame.
        directorObject->AddComponent<FrameHook>()->onUpdate = [this] {
            // The hook can outlast the pointer during teardown, hence the check.
            if (director) director->UpdateBattle();
        };
    }

    // Tests the condition before each step, so one that already holds costs no frame. With a cap
    // of 60 it steps at most 60 frames and looks once more after the last before it returns false.
    // It does not fail the test itself; callers wrap it in an assertion.
    bool RunUntil(const std::function<bool()>& condition, int cap = kFrameCap) {
        for (int frame = 0; !condition(); ++frame) {
            if (frame >= cap) return false;
            // A request in flight is given a moment on the wire before the frame polls it.
            Engine().Get<engine::Http>().WaitForTransfers(10);
            driver->Step();
        }
        return true;
    }

    // How many times effect sound n has started (its clip is named "NNN_...").
    int SEPlays(int n) {
        // The number is padded to three digits: 7 gives "007_". The underscore closes the number,
        // and rfind from position 0 matches only at the start of the name. The count runs over the
        // whole list of plays, so to judge a single moment compare it before and after.
        std::string prefix = engine::Format("{0:D3}_", n);
        int count = 0;
        for (const auto& play : Engine().Get<engine::AudioSystem>().Played())
            if (play.clip.rfind(prefix, 0) == 0) ++count;
        return count;
    }

    // An object under a hidden parent counts as not shown, and so does null.
    static bool Shown(const engine::GameObject* g) { return g && g->activeInHierarchy(); }
    // The same test for references. One to a game object is asked directly, one to a component
    // through its object. The branch is chosen at compile time, so gameObject() is not required of
    // a game object itself.
    template <class T>
    static bool Shown(const engine::Ref<T>& r) {
        if constexpr (std::is_same_v<T, engine::GameObject>) return r && r->activeInHierarchy();
        else return r && r->gameObject()->activeInHierarchy();
    }
    // A snapshot of the boxes open now; call it again after a press to see the change.
    std::vector<test_support::BoxView> Boxes() const { return test_support::OpenBoxes(); }
};

}  // namespace game::testing
