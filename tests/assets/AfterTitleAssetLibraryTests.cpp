// The after-title preparation's loads through the asset library, from the test server's bundles.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BundleServer.h"
#include "assets/AfterTitleAssetLibrary.h"
#include "assets/PictographSpriteResource.h"
#include "framework/AudioRequest.h"
#include "ui/MainSceneController.h"

namespace game::testing {
namespace {

using AfterTitleAssetLibraryTest = BundleServerTest;

TEST_F(AfterTitleAssetLibraryTest, LoadsTheRequestGroupsAndThePictographsOfTheBundles) {
    PutServerBundle("assetbundlebgm");
    PutServerBundle("pictographs");
    AfterTitleAssetLibrary::Install();
    std::shared_ptr<AfterTitleAssets> assets = MainSceneController::Services().Assets;
    ASSERT_TRUE(assets);

    std::vector<std::string> keys;
    std::shared_ptr<engine::SpriteAsset> pictographs;
    bool pictographsArrived = false;
    assets->LoadAsync(MainSceneController::CommonBGMRequestGroupURI, [&](engine::Object* asset) {
        auto* group = dynamic_cast<AudioRequestGroup*>(asset);
        keys.push_back(group ? group->Key() : "none");
    });
    assets->LoadSpriteAssetAsync(MainSceneController::PictographSpriteAssetURI,
                                 [&](std::shared_ptr<engine::SpriteAsset> set) {
                                     pictographs = std::move(set);
                                     pictographsArrived = true;
                                 });
    EXPECT_TRUE(assets->IsLoading());
    ASSERT_TRUE(StepUntil([&] { return !assets->IsLoading(); }));

    EXPECT_EQ(keys, std::vector<std::string>{"AssetBundleCommonBGM"});
    ASSERT_TRUE(pictographsArrived);
    ASSERT_TRUE(pictographs);
    EXPECT_EQ(pictographs->name, "Vx_Pictograph");
    std::vector<std::string> tags;
    for (const auto& sprite : pictographs->sprites) tags.push_back(sprite->name);
    EXPECT_EQ(tags, (std::vector<std::string>{"gem", "exp", "stamina"}));

    // Each load took one reference, which Unload gives back.
    ASSERT_NE(Asset::FindLoader(MainSceneController::CommonBGMRequestGroupURI), nullptr);
    assets->Unload(MainSceneController::CommonBGMRequestGroupURI);
    EXPECT_EQ(Asset::FindLoader(MainSceneController::CommonBGMRequestGroupURI), nullptr);
    MainSceneController::Services().Assets = nullptr;
}

TEST(PictographSpriteResource, RefusesASetWithoutTaggedGlyphs) {
    for (const char* text : {R"([])", R"({})", R"({"glyphs": {}})", R"({"glyphs": [{"sprite": "icon"}]})",
                             R"({"glyphs": [{"tag": "", "sprite": "icon"}]})", R"({"glyphs": [3]})"}) {
        PictographSpriteResource set;
        std::string reason;
        EXPECT_FALSE(set.FromJson(nlohmann::json::parse(text), reason)) << text;
        EXPECT_FALSE(reason.empty()) << text;
        EXPECT_FALSE(set.GetSpriteAsset()) << text;
    }
}

}  // namespace
}  // namespace game::testing
