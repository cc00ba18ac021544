// The background atlases that the engine asks for while the download screen is shown: loaded from the
// bundle that the tag's number names, handed to the engine and released again.
#include <algorithm>

#include "DownloadTestSupport.h"
#include "assets/AssetURI.h"
#include "engine/Rendering.h"
#include "engine/SpriteAtlas.h"

namespace download_tests {
namespace {

using game::Asset;
using game::AssetBundle;
using game::AssetDownloadSceneController;
using game::DatabaseAccess;

class BackgroundAtlas : public DownloadTest {
protected:
    engine::SpriteAtlasManager& Atlases() { return Engine().Get<engine::SpriteAtlasManager>(); }

    // The server's row of that bundle, written to the table under `name`.
    void ListBundle(const std::string& bundle, const std::string& name) {
        ojson difference = Difference("/asset_bundle/difference", R"({"start_index":0,"record_count":0})");
        for (const auto& listed : difference["asset_bundles"])
            if (listed["name"] == bundle) {
                AssetBundle row = BundleRow(listed);
                row.name = name;
                DatabaseAccess::RunInTransaction([&] { DatabaseAccess::Insert(row); });
                return;
            }
        FAIL() << "the server lists no bundle " << bundle;
    }

    // A download whose one bundle the server holds back, so that the screen stays up; steps until it caches.
    void ShowTheDownload() {
        Installed(1, 1);
        Admin("POST", "/versions", {{"latest_asset_bundle_version_code", 2}, {"asset_bundles", {"character_00009"}}});
        Admin("POST", "/faults", {{"path", "/assetbundle/Android/character_00009"}, {"hold", true}});
        Synchronise();
        Admin("POST", "/requests/clear");
        StartDownloadThroughVersionCheck();
        if (::testing::Test::HasFatalFailure()) return;
        ASSERT_TRUE(RunUntil([this] { return Controller() && Controller()->IsCaching(); }));
    }
};

TEST_F(BackgroundAtlas, WhileTheScreenIsShownTheAtlasOfTheTagsNumberIsLoadedHandedOverAndReleased) {
    CreateAccount();
    ListBundle("bg_00001", "bg_00001");
    ShowTheDownload();
    if (::testing::Test::HasFatalFailure()) return;

    ASSERT_TRUE(Atlases().RequestAtlas("BG_00001_Atlas"));
    ASSERT_TRUE(RunUntil([this] { return Atlases().IsLoaded("BG_00001_Atlas"); }));
    EXPECT_EQ(Screens(), std::vector<std::string>{"AssetDownload"});
    EXPECT_TRUE(Controller()->IsCaching());

    std::shared_ptr<engine::SpriteAtlas> atlas = Atlases().GetAtlas("BG_00001_Atlas");
    EXPECT_EQ(atlas->name, "BG_00001_Atlas");
    ASSERT_EQ(atlas->spriteCount(), 4);
    std::shared_ptr<engine::Sprite> background = atlas->GetSprite("Background");
    ASSERT_TRUE(background);
    EXPECT_EQ(background->rect.x, 0);
    EXPECT_EQ(background->rect.y, 256);
    EXPECT_EQ(background->rect.width, 2048);
    EXPECT_EQ(background->rect.height, 256);
    ASSERT_TRUE(background->texture);
    EXPECT_EQ(background->texture->name, "BG_00001.png");
    EXPECT_EQ(atlas->GetSprite("Sky")->texture, background->texture);
    // The bundle came from the server with the download's cookie, and the library holds the URI no more.
    EXPECT_EQ(RequestedPaths("/assetbundle/Android/bg_"), std::vector<std::string>{"/assetbundle/Android/bg_00001"});
    EXPECT_EQ(Asset::FindLoader(game::AssetURI::Backgrounds::BG_Arg0_BG_Arg1_Atlas(1, 1)), nullptr);

    // Once the screen has gone, a request reaches nobody.
    Admin("POST", "/faults/release");
    ASSERT_TRUE(RunUntilScreen("Home"));
    EXPECT_TRUE(Atlases().atlasRequested.Empty());
    EXPECT_FALSE(Atlases().RequestAtlas("BG_00001_Atlas"));
    Step(10);
    EXPECT_EQ(RequestedPaths("/assetbundle/Android/bg_"), std::vector<std::string>{"/assetbundle/Android/bg_00001"});
}

TEST_F(BackgroundAtlas, AnAtlasThatCannotBeLoadedIsNotHandedOverAndTheScreenGoesOn) {
    CreateAccount();
    // The row of background 2 points at a bundle without its atlas.
    ListBundle("bg_001_sprites", "bg_00002");
    ShowTheDownload();
    if (::testing::Test::HasFatalFailure()) return;
    const std::string uri = game::AssetURI::Backgrounds::BG_Arg0_BG_Arg1_Atlas(2, 2);

    ASSERT_TRUE(Atlases().RequestAtlas("BG_00002_Atlas"));
    ASSERT_TRUE(RunUntil([&] { return engine::Log::Contains(uri); }));
    EXPECT_FALSE(Atlases().IsLoaded("BG_00002_Atlas"));
    EXPECT_EQ(Asset::FindLoader(uri), nullptr);
    // A tag without a number names background 0, which no row lists: nothing is fetched.
    ASSERT_TRUE(Atlases().RequestAtlas("Sky_Atlas"));
    Step(5);
    EXPECT_FALSE(Atlases().IsLoaded("Sky_Atlas"));
    EXPECT_EQ(RequestedPaths("/assetbundle/Android/bg_"), std::vector<std::string>{"/assetbundle/Android/bg_001_sprites"});

    Admin("POST", "/faults/release");
    ASSERT_TRUE(RunUntilScreen("Home"));
    EXPECT_TRUE(Asset::IsCached("character_00009"));
}

TEST(BackgroundAtlasTag, TheNumberIsTheTextBetweenTheLastTwoUnderscores) {
    struct Case {
        const char* tag;
        int number;
    };
    const Case cases[] = {
        {"BG_00001_Atlas", 1},
        {"Battle_BG_00012_Atlas", 12},
        {"_5_", 5},
        {"BG_ 7 _Atlas", 7},
        {"BG_x1_Atlas", 0},
        {"BG__Atlas", 0},
        {"BG_Atlas", 0},
        {"BG_99999999999_Atlas", 0},
        {"", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(AssetDownloadSceneController::BackgroundAtlasNumber(c.tag), c.number) << c.tag;
}

}  // namespace
}  // namespace download_tests
