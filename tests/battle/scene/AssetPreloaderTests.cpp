/*
 * Checks which assets a battle loads before it starts, in what order and under which keys, and
 * that unloading gives each of them back. StageSettings() builds the input, and the fixture serves
 * the sample bundles from a local server and steps the app until the preloading coroutine ends.
 * Requests are counted per load, so an address used twice holds two references and needs two
 * releases. The tutorial's preloader runs on the same settings and must answer to the same keys
 * while loading built-in copies.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "assets/Asset.h"
#include "assets/AudioRequestAssetLibrary.h"
#include "assets/BundleServer.h"
#include "assets/CharacterAssetURI.h"
#include "assets/SpriteAtlasResource.h"
#include "battle/rules/BattleSceneSettings.h"
#include "battle/scene/BattleAssetPreloader.h"
#include "battle/scene/TutorialBattleAssetPreloader.h"
#include "data/MasterCharacters.h"
#include "engine/Skeleton.h"
#include "engine/SpriteAtlas.h"
#include "framework/AudioPlayer.h"
#include "framework/AudioRequestNames.h"

namespace game::testing {
namespace {

// Exists only to run the preloader's coroutine, which needs a component to be started on.
class TaskHost : public engine::Component {
    ENGINE_COMPONENT(TaskHost)
};

// Used by two of the enemies, so the tests can see one address requested and released twice.
const std::string kSharedSkeleton = "Normal/Character_00101";

// The battle's settings as a stage of the sample content gives them: bases 1, background 1 with
// weather 1, two followers, three enemies of which two share one character and one is a boss, the
// treasure radar, and rewards whose icons repeat.
std::shared_ptr<BattleSceneSettings> StageSettings(int backgroundID = 1, int weatherID = 1) {
    auto s = std::make_shared<BattleSceneSettings>();
    s->stage.backgroundID = backgroundID;
    s->stage.backgroundWeatherID = weatherID;
    s->follower.soldierBase.resourceID = 1;
    s->enemy.soldierBase.resourceID = 1;
    for (const char* path : {"Normal/Character_00001", "Normal/Character_00002"}) {
        auto unit = std::make_shared<BattleFollowerSoldierSettings>();
        unit->skeletonPath = path;
        s->follower.soldierList.push_back(unit);
    }
    for (const std::string& path : {kSharedSkeleton, kSharedSkeleton, std::string("Normal/Character_00109")}) {
        auto unit = std::make_shared<BattleEnemySoldierSettings>();
        unit->skeletonPath = path;
        // Only the last path ends in 00109, so there is one boss and one cut-in; the shared
        // skeleton ends in 00101.
        unit->isBoss = path.ends_with("00109");
        s->enemy.soldierList.push_back(unit);
    }
    auto radar = std::make_shared<Item>();
    radar->id = 1;
    radar->item_resource_id = 1;
    s->item.treasureRadar = radar;
    auto drop = std::make_shared<EnemyRewardDetail>();
    // The clear reward below has the same icon. It must be requested once, in contrast to the
    // skeletons, which are requested per unit.
    drop->iconAssetURI = "assetbundle:///Items/item_002/item_002";
    s->reward.enemyRewards.push_back(drop);
    // Set although willGetTreasureReward keeps its default. The battle's preloader takes this icon
    // only when the treasure is drawn, the tutorial's in either case.
    s->reward.treasureReward->iconAssetURI = "assetbundle:///Items/item_005/item_005";
    auto clear = std::make_shared<ClearRewardDetail>();
    clear->iconAssetURI = "assetbundle:///Items/item_002/item_002";
    s->reward.clearRewards.push_back(clear);
    auto score = std::make_shared<ScoreRewardDetail>();
    score->iconAssetURI = "assetbundle:///Items/item_003/item_003";
    s->reward.scoreRewards.push_back(score);
    return s;
}

// The asset library over the test server's bundles of the sample content and the content's
// built-in resources, with the sound player loading its requests through the library.
class BattleAssetPreloading : public BundleServerTest {
protected:
    void SetUp() override {
        BundleServerTest::SetUp();
        // The resource root and the bundles must be in place before the first load, and the
        // library must be installed before the sound player that loads its requests through it is
        // created.
        Resources().SetRoot(std::string(CLIENT_SOURCE_DIR) + "/content/resources");
        for (auto it = server->bundles.begin(); it != server->bundles.end(); ++it) PutServerBundle(it.key());
        AudioPlayerServices::Installed().RequestAssets = std::make_shared<AudioRequestAssetLibrary>();
        engine::GameObject* sound = engine::GameObject::Create("AudioPlayer");
        audio = sound->AddComponent<AudioPlayer>();
        audio->Initialize(4);
        host = engine::GameObject::Create("Battle")->AddComponent<TaskHost>();
    }
    void TearDown() override {
        // Installed() is shared by the whole process, so the library is taken out here to keep it
        // from reaching into the next test.
        AudioPlayerServices::Installed().RequestAssets = nullptr;
        BundleServerTest::TearDown();
    }

    // Runs the preloading to its end over real frames (loopback downloads included).
    void Preload(BattleAssetPreloader& preloader) {
        // The coroutine works on the caller's preloader by reference, so that object has to live
        // until the task is done. The frame limit makes a stuck download fail the assertion
        // instead of hanging the run.
        engine::TaskHandle task = host->StartCoroutine(preloader.PreloadAssets());
        for (int frame = 0; frame < 200000 && !task.IsDone(); ++frame) app.Step(1.0f / 30.0f);
        ASSERT_TRUE(task.IsDone());
        EXPECT_FALSE(Asset::IsLoading());
    }
    // Gives 0 both for an address that was released and for one that was not loaded at all. A test
    // for release therefore also needs a sign that the load took place.
    static int References(const std::string& uri) {
        auto loader = Asset::FindLoader(uri);
        return loader ? loader->ReferenceCount() : 0;
    }
    bool Knows(const std::string& requestKey) const { return audio->AudioRequests().count(requestKey) > 0; }

    AudioPlayer* audio = nullptr;
    TaskHost* host = nullptr;
};

TEST_F(BattleAssetPreloading, StartsEveryLoadInItsOrderWithTheStageIDsFormatted) {
    // A background whose bundle the table does not list: nothing arrives, every key is still there.
    auto settings = StageSettings(12345, 0);
    BattleAssetPreloader preloader(settings);
    Preload(preloader);
    // Bases are padded to three digits, so 1 gives 001. The background's sprites are grouped by
    // hundreds: 12345 / 100 = 123 gives BG_123_Sprites. Weather 0 adds no entry.
    std::vector<std::string> expected = {
        "assetbundle:///Bases/FollowerBase_001/FollowerBase_001",
        "assetbundle:///Bases/EnemyBase_001/EnemyBase_001",
        "assetbundle:///Backgrounds/BG_12345/BG_12345",
        "assetbundle:///Backgrounds/BG_123_Sprites/Background",
    };
    for (const auto& unit : settings->follower.soldierList) {
        expected.push_back(CharacterAssetURI::GetSkeletonDataURI(unit->skeletonPath));
        expected.push_back(CharacterAssetURI::GetThumbnailURI(unit->skeletonPath));
    }
    // The shared character stands here twice, as each enemy asks for its own skeleton and
    // thumbnail and the list keeps both requests.
    for (const auto& unit : settings->enemy.soldierList) {
        expected.push_back(CharacterAssetURI::GetSkeletonDataURI(unit->skeletonPath));
        expected.push_back(CharacterAssetURI::GetThumbnailURI(unit->skeletonPath));
    }
    expected.push_back(CharacterAssetURI::GetBossCutinURI("Normal/Character_00109"));  // the boss comes last
    expected.push_back("assetbundle:///Items/item_001/item_001");
    // The drop's icon once although a clear reward shares it; the treasure not drawn, so not its icon.
    expected.push_back("assetbundle:///Items/item_002/item_002");
    expected.push_back("assetbundle:///Items/item_003/item_003");
    EXPECT_EQ(preloader.RequestedAssetURIs(), expected);
    // The three checks belong together: the key is known, but its entry is empty and Get answers
    // null. Callers have to expect null for an asset that did not arrive.
    EXPECT_TRUE(preloader.Contains("assetbundle:///Backgrounds/BG_12345/BG_12345"));
    EXPECT_EQ(preloader.Get<engine::GameObject>("assetbundle:///Backgrounds/BG_12345/BG_12345"), nullptr);
    EXPECT_TRUE(preloader.Find("assetbundle:///Backgrounds/BG_12345/BG_12345")->Empty());
    preloader.UnloadAssets();
}

TEST_F(BattleAssetPreloading, UnloadingGivesBackEveryReferenceTheBattleTookSharedAddressesIncluded) {
    auto settings = StageSettings();
    // With the treasure drawn, its icon item_005 is requested too, which the test above rules out
    // for the default.
    settings->reward.willGetTreasureReward = true;
    const std::string shared = CharacterAssetURI::GetSkeletonDataURI(kSharedSkeleton);
    BattleAssetPreloader preloader(settings);
    Preload(preloader);

    // What the battle takes synchronously afterwards.
    EXPECT_NE(preloader.Get<engine::SkeletonData>(shared), nullptr);
    EXPECT_NE(preloader.Get<engine::SkeletonData>(CharacterAssetURI::GetSkeletonDataURI("Normal/Character_00001")), nullptr);
    EXPECT_NE(preloader.Get<engine::Sprite>(CharacterAssetURI::GetThumbnailURI(kSharedSkeleton)), nullptr);
    // The content gives the boss cut-in as an object template, not as a sprite: it is requested, and
    // its reference given back, but it holds no sprite.
    EXPECT_TRUE(preloader.Contains(CharacterAssetURI::GetBossCutinURI("Normal/Character_00109")));
    EXPECT_NE(preloader.Get<engine::Sprite>("assetbundle:///Items/item_005/item_005"), nullptr);
    EXPECT_NE(preloader.Get<engine::Sprite>("assetbundle:///Backgrounds/BG_000_Sprites/Background"), nullptr)
        << "background 1 takes the sprites of group 1 / 100 = 0";
    // The two enemies of one character: one entry, two loads, two references.
    EXPECT_EQ(std::count(preloader.RequestedAssetURIs().begin(), preloader.RequestedAssetURIs().end(), shared), 2);
    EXPECT_EQ(References(shared), 2);
    EXPECT_EQ(std::count(preloader.TakenReferences().begin(), preloader.TakenReferences().end(), shared), 2);
    // The groups' requests are in the sound player; the group assets themselves are given back.
    EXPECT_TRUE(Knows(AudioRequestNames::SE(101)));
    EXPECT_TRUE(Knows(AudioRequestNames::SE(39)));
    for (const char* group : {BattleAssetPreloader::BuiltinBattleSE, BattleAssetPreloader::AssetBundleBattleSE})
        EXPECT_EQ(References(group), 0) << group;

    // A copy, because UnloadAssets empties the preloader's own list and the addresses are still
    // needed for the check after it.
    std::vector<std::string> taken = preloader.TakenReferences();
    ASSERT_FALSE(taken.empty());
    preloader.UnloadAssets();
    // No loader at all means that the last reference is gone. For the shared skeleton that takes
    // two releases; one would leave its loader in place.
    for (const std::string& uri : taken) EXPECT_EQ(Asset::FindLoader(uri), nullptr) << uri << " is still held";
    EXPECT_TRUE(preloader.TakenReferences().empty());
    EXPECT_TRUE(preloader.LoadedAssets().empty());
    EXPECT_FALSE(Knows(AudioRequestNames::SE(101)));
    EXPECT_FALSE(Knows(AudioRequestNames::SE(39)));
}

TEST_F(BattleAssetPreloading, AnswersTheAtlasRequestOfItsOwnBackgroundOnlyAndReleasesIt) {
    auto settings = StageSettings();
    BattleAssetPreloader preloader(settings);
    Preload(preloader);
    auto& atlases = app.Get<engine::SpriteAtlasManager>();
    const std::string atlasURI = "assetbundle:///Backgrounds/BG_00001/BG_00001_Atlas";
    // True means that a handler took the request. The atlas itself arrives later, so the loop
    // below waits for it.
    EXPECT_TRUE(atlases.RequestAtlas("BG_00001_Atlas"));
    for (int frame = 0; frame < 200000 && !atlases.IsLoaded("BG_00001_Atlas"); ++frame) app.Step(1.0f / 30.0f);
    ASSERT_TRUE(atlases.IsLoaded("BG_00001_Atlas"));
    EXPECT_EQ(atlases.GetAtlas("BG_00001_Atlas")->spriteCount(), 4);
    EXPECT_NE(preloader.Get<engine::SpriteAtlas>(atlasURI), nullptr);

    // The handler is still registered but must pass over the atlas of background 2, as this battle
    // shows background 1. No entry and no loader may appear for it.
    atlases.RequestAtlas("BG_00002_Atlas");
    app.Step(1.0f / 30.0f);
    EXPECT_FALSE(preloader.Contains("assetbundle:///Backgrounds/BG_00002/BG_00002_Atlas"));
    EXPECT_EQ(Asset::FindLoader("assetbundle:///Backgrounds/BG_00002/BG_00002_Atlas"), nullptr);

    preloader.UnloadAssets();
    EXPECT_EQ(Asset::FindLoader(atlasURI), nullptr);
    EXPECT_FALSE(atlases.RequestAtlas("BG_00001_Atlas")) << "the handler is gone";
}

TEST_F(BattleAssetPreloading, TheTutorialLoadsTheBuiltInCopiesUnderTheStageKeysAndAlwaysTheTreasureIcon) {
    auto settings = StageSettings();
    // Keys and real addresses differ here: the battle asks under the same assetbundle keys as for
    // a normal stage, and the entry's RealAssetURI points to the built-in resource.
    TutorialBattleAssetPreloader preloader(settings);
    Preload(preloader);
    const auto& keys = preloader.RequestedAssetURIs();
    // Guards the indexes 0 to 2 used below; a shorter list stops the test instead of reading past
    // its end.
    ASSERT_GE(keys.size(), 3u);
    EXPECT_EQ(keys[0], "assetbundle:///Bases/FollowerBase_001/FollowerBase_001");
    EXPECT_EQ(preloader.Find(keys[0])->RealAssetURI, "resources:///IncludeClientResource/Bases/FollowerBase_001/FollowerBase_001");
    EXPECT_EQ(preloader.Find(keys[1])->RealAssetURI, "resources:///IncludeClientResource/Bases/EnemyBase_001/EnemyBase_001");
    EXPECT_EQ(keys[2], "assetbundle:///Backgrounds/BG_00001/BG_00001");
    EXPECT_EQ(preloader.Find(keys[2])->RealAssetURI, "resources:///IncludeClientResource/Backgrounds/BG_00001/BG_00001");
    EXPECT_EQ(keys.back(), "assetbundle:///Items/item_005/item_005") << "the treasure's icon although not drawn";
    // The settings do contain a weather, a boss and a radar, so their absence from the keys is the
    // tutorial's doing and not a gap in the input.
    for (const std::string& key : keys) {
        EXPECT_EQ(key.find("Weather"), std::string::npos);
        EXPECT_EQ(key.find("_Sprites"), std::string::npos);
        EXPECT_EQ(key.find("BossCutIn"), std::string::npos);
        EXPECT_NE(key, "assetbundle:///Items/item_001/item_001");
    }
    // The battle above knows both 39 and 101. Here only 39 is known, so it comes from the built-in
    // sounds and 101 from a bundle group that the tutorial leaves out.
    EXPECT_TRUE(Knows(AudioRequestNames::SE(39)));
    EXPECT_FALSE(Knows(AudioRequestNames::SE(101))) << "no bundle groups";
    EXPECT_FALSE(app.Get<engine::SpriteAtlasManager>().RequestAtlas("BG_00001_Atlas")) << "no atlas handler";
    // Copied before unloading for the same reason as above. The keys reference, by contrast, looks
    // into the preloader itself and is not used after this point.
    std::vector<std::string> taken = preloader.TakenReferences();
    preloader.UnloadAssets();
    for (const std::string& uri : taken) EXPECT_EQ(Asset::FindLoader(uri), nullptr) << uri;
}

}  // namespace
}  // namespace game::testing
