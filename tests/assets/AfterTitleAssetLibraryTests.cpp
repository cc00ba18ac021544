// The after-title preparation's loads through the asset library, from the test server's bundles.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "BundleServer.h"
#include "assets/AfterTitleAssetLibrary.h"
#include "assets/AssetLibraryStartup.h"
#include "assets/AudioRequestAssetLibrary.h"
#include "assets/PictographSpriteResource.h"
#include "data/UserDataServices.h"
#include "engine/GameObject.h"
#include "framework/AudioPlayer.h"
#include "framework/AudioRequest.h"
#include "ui/MainSceneController.h"
#include "ui/TextGlobalSpriteAsset.h"

namespace game::testing {
namespace {

using AfterTitleAssetLibraryTest = BundleServerTest;

// Both loads are started before either is awaited, so the test also covers IsLoading with two
// requests under way.
TEST_F(AfterTitleAssetLibraryTest, LoadsTheRequestGroupsAndThePictographsOfTheBundles) {
    PutServerBundle("assetbundlebgm");
    PutServerBundle("pictographs");
    AfterTitleAssetLibrary::Install();
    std::shared_ptr<AfterTitleAssets> assets = MainSceneServices::Installed().Assets;
    ASSERT_TRUE(assets);

    // A list and not a single value, so a callback that ran twice would show as a second entry.
    std::vector<std::string> keys;
    std::shared_ptr<engine::SpriteAsset> pictographs;
    bool pictographsArrived = false;
    assets->LoadAsync(MainSceneController::CommonBGMRequestGroupURI, [&](engine::Object* asset) {
        // The cast gives null for a null asset as well as for one of another type. Both are
        // recorded as "none" and fail the comparison below without a crash.
        auto* group = dynamic_cast<AudioRequestGroup*>(asset);
        keys.push_back(group ? group->Key() : "none");
    });
    assets->LoadSpriteAssetAsync(MainSceneController::PictographSpriteAssetURI,
                                 [&](std::shared_ptr<engine::SpriteAsset> set) {
                                     pictographs = std::move(set);
                                     // Tells a callback that never came from one that delivered a
                                     // null set.
                                     pictographsArrived = true;
                                 });
    EXPECT_TRUE(assets->IsLoading());
    // The callbacks write to locals of this test by reference, so the loads have to end before the
    // checks read them.
    ASSERT_TRUE(StepUntil([&] { return !assets->IsLoading(); }));

    EXPECT_EQ(keys, std::vector<std::string>{"AssetBundleCommonBGM"});
    ASSERT_TRUE(pictographsArrived);
    ASSERT_TRUE(pictographs);
    EXPECT_EQ(pictographs->name, "Vx_Pictograph");
    std::vector<std::string> tags;
    for (const auto& sprite : pictographs->sprites) tags.push_back(sprite->name);
    // The order of the glyphs counts here, not just their presence.
    EXPECT_EQ(tags, (std::vector<std::string>{"gem", "exp", "stamina"}));

    // Each load took one reference, which Unload gives back.
    ASSERT_NE(Asset::FindLoader(MainSceneController::CommonBGMRequestGroupURI), nullptr);
    // The load's reference was the only one, so giving it back removes the loader altogether.
    assets->Unload(MainSceneController::CommonBGMRequestGroupURI);
    EXPECT_EQ(Asset::FindLoader(MainSceneController::CommonBGMRequestGroupURI), nullptr);
    // The slot is shared by the whole process and would otherwise hand this library to the next
    // test.
    MainSceneServices::Installed().Assets = nullptr;
}

// The preparation after the title as the client runs it: the library and the sound player's loader
// installed by start-up, the shared request groups of the bundles and their members loaded from the
// test server by their bundle addresses.
class AfterTitlePreparation : public AfterTitleAssetLibraryTest {
protected:
    // The finished flag is static and outlives a test. Left set, it would make the next
    // preparation look already done, so it is cleared both before and after.
    void SetUp() override {
        AfterTitleAssetLibraryTest::SetUp();
        MainSceneController::SetHasForAfterTitlePreparationFinished(false);
    }
    void TearDown() override {
        MainSceneController::SetHasForAfterTitlePreparationFinished(false);
        // These slots and the text sprite set are process-wide too. They are emptied before the
        // base fixture is torn down.
        MainSceneServices::Installed().Assets = nullptr;
        AudioPlayerServices::Installed().RequestAssets = nullptr;
        UserDataServices::Installed().LoadSprite = nullptr;
        TextGlobalSpriteAsset::SetSpriteAsset(nullptr);
        AfterTitleAssetLibraryTest::TearDown();
    }
};

TEST_F(AfterTitlePreparation, TheSoundsOfTheDownloadedBundlesJoinTheSoundPlayer) {
    // Bundle names are in lower case because the table lookup lowers the directory. The requests
    // inside carry the upper-case keys that are expected below.
    const std::vector<std::string> members = {"bgm_011", "bgm_012", "se_121", "se_122", "se_123", "se_124", "se_125"};
    for (const char* bundle : {"assetbundlebgm", "assetbundlese", "pictographs"}) PutServerBundle(bundle);
    for (const std::string& bundle : members) PutServerBundle(bundle);
    // The host has to be known before the first download, so start-up runs ahead of the library
    // and the preparation.
    AssetLibraryStartup(nullptr, nullptr).Initialize(server->Host());
    AfterTitleAssetLibrary::Install();
    auto* player = engine::GameObject::Create("System")->AddComponent<AudioPlayer>();
    player->Initialize(10);
    auto* title = engine::GameObject::Create("Title")->AddComponent<MainSceneController>();

    bool finished = false;
    title->StartCoroutine(title->PrepareForAfterTitle([&] { finished = true; }));
    // The end of the preparation does not mean that the members have arrived, which is why a
    // second wait on the player's requests follows.
    ASSERT_TRUE(StepUntil([&] { return finished; }));
    const std::vector<std::string> keys = {"BGM_011", "BGM_012", "SE_121", "SE_122", "SE_123", "SE_124", "SE_125"};
    // Reads the player afresh on each call, so the wait sees members as they join.
    const auto registered = [&] {
        std::vector<std::string> found;
        for (const auto& [key, data] : player->AudioRequests()) found.push_back(key);
        return found;
    };
    // The lists must be equal as a whole: a surplus key, a missing one or another order keeps the
    // wait from succeeding. The message then shows what was registered.
    ASSERT_TRUE(StepUntil([&] { return registered() == keys; })) << ::testing::PrintToString(registered());
    EXPECT_TRUE(player->HasRequestGroup("AssetBundleCommonBGM"));
    EXPECT_TRUE(player->HasRequestGroup("AssetBundleCommonSE"));
    EXPECT_TRUE(failures.empty());

    // Every member came from its own bundle on the server.
    std::vector<std::string> downloaded;
    for (const auto& request : server->BundleRequests()) {
        const std::string path = request["path"].get<std::string>();
        // Keeps the part after the last slash, which is the bundle's name.
        downloaded.push_back(path.substr(path.rfind('/') + 1));
    }
    // Only presence is checked, so the downloads of the groups and the order of arrival do not
    // matter.
    for (const std::string& bundle : members)
        EXPECT_NE(std::find(downloaded.begin(), downloaded.end(), bundle), downloaded.end()) << bundle;

    player->Play("SE_123");
    EXPECT_TRUE(player->IsPlaying("SE_123"));

    // The preparation gave its groups back; the members are held by the player until it drops the group.
    const std::string member = "assetbundle:///AudioRequests/SE_123/123_shop_buy";
    EXPECT_EQ(Asset::FindLoader(MainSceneController::CommonSERequestGroupURI), nullptr);
    ASSERT_NE(Asset::FindLoader(member), nullptr);
    // The one remaining reference is the player's own, and dropping the group below releases it,
    // which also stops the sound.
    EXPECT_EQ(Asset::FindLoader(member)->ReferenceCount(), 1);
    player->RemoveRequestGroup("AssetBundleCommonSE");
    EXPECT_EQ(Asset::FindLoader(member), nullptr);
    EXPECT_FALSE(player->IsPlaying("SE_123"));
}

// A request whose bundle the table does not list loads nothing and takes no reference, so giving it
// back leaves the references of other callers alone.
TEST_F(AfterTitlePreparation, TheLoaderGivesBackOnlyTheReferencesItTook) {
    PutServerBundle("se_121");
    AudioRequestAssetLibrary loader;
    const std::string listed = "assetbundle:///AudioRequests/SE_121/121_stage_select";
    const std::string unlisted = "assetbundle:///AudioRequests/SE_122/122_gacha_roulette";
    int arrived = 0;
    // Adds 1 only for a non-null request with the right key, so a wrong or empty delivery leaves
    // the wait unfinished.
    loader.LoadAsync(listed, [&](const AudioRequest* request) { arrived += request && request->key == "SE_121"; });
    loader.LoadAsync(unlisted, [&](const AudioRequest*) { ADD_FAILURE() << "an unlisted bundle called back"; });
    ASSERT_TRUE(StepUntil([&] { return arrived == 1; }));
    EXPECT_EQ(Asset::FindLoader(unlisted), nullptr);

    // Another caller holds the listed request too.
    Asset::LoadAsync<AudioRequest>(listed, [](AudioRequest*) {});
    // One reference belongs to the library under test and one to the direct load above.
    ASSERT_EQ(Asset::FindLoader(listed)->ReferenceCount(), 2);
    // Of the three calls only the second may count. The unlisted address took nothing, the first
    // return of the listed one lowers 2 to 1, and the repeated return must not touch the other
    // caller's reference.
    loader.Unload(unlisted);
    loader.Unload(listed);
    loader.Unload(listed);
    ASSERT_NE(Asset::FindLoader(listed), nullptr);
    EXPECT_EQ(Asset::FindLoader(listed)->ReferenceCount(), 1);
}

TEST(PictographSpriteResource, RefusesASetWithoutTaggedGlyphs) {
    // In turn: an array as the root, no glyphs, glyphs that are not an array, a glyph without a
    // tag, one with an empty tag, and a glyph that is a number.
    for (const char* text : {R"([])", R"({})", R"({"glyphs": {}})", R"({"glyphs": [{"sprite": "icon"}]})",
                             R"({"glyphs": [{"tag": "", "sprite": "icon"}]})", R"({"glyphs": [3]})"}) {
        PictographSpriteResource set;
        std::string reason;
        EXPECT_FALSE(set.FromJson(nlohmann::json::parse(text), reason)) << text;
        EXPECT_FALSE(reason.empty()) << text;
        // A refused set must not expose a partly built sprite asset, and the refusal has to come
        // with a reason.
        EXPECT_FALSE(set.GetSpriteAsset()) << text;
    }
}

}  // namespace
}  // namespace game::testing
