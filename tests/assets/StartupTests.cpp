// The asset library as start-up installs it, and the built-in thumbnails the content ships.
#include <gtest/gtest.h>

#include "AssetsTestSupport.h"
#include "assets/Asset.h"
#include "assets/AssetLibraryStartup.h"
#include "assets/AudioRequestAssetLibrary.h"
#include "assets/ThumbnailLoader.h"
#include "data/ContentHelper.h"
#include "data/MasterCharacters.h"
#include "data/UserDataServices.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "framework/AudioPlayer.h"
#include "framework/SystemManager.h"

namespace game::testing {
namespace {

struct StoredConfiguration : SystemStartup::ServerConfiguration {
    std::string LoadAssetBundleHost() override { return "http://127.0.0.1:1/assetbundle/"; }
};

class AssetStartupTest : public AssetsTest {
protected:
    // The start-up, the two service hooks and the log switch are reached through static calls and
    // would outlast the test, so they are put back here, before the base fixture takes down its
    // own part.
    void TearDown() override {
        SystemManager::SetStartup({});
        UserDataServices::Installed().LoadSprite = nullptr;
        AudioPlayerServices::Installed().RequestAssets = nullptr;
        engine::Log::SetEnabled(true);
        AssetsTest::TearDown();
    }
};

TEST_F(AssetStartupTest, StartUpInitialisesTheLibraryWithTheStoredHostVersionAndHandlers) {
    int downloadErrors = 0, expired = 0;
    SystemStartup startup;
    startup.serverConfiguration = std::make_shared<StoredConfiguration>();
    // Both handlers hold references to this test's local counters, so they may run only while the
    // test body does.
    startup.assetLibrary = std::make_shared<AssetLibraryStartup>(
        [&](const std::shared_ptr<engine::WebRequest>&) { ++downloadErrors; }, [&] { ++expired; });
    SystemManager::SetStartup(startup);
    // Has to be stored before OnLoad, which is expected to take it over as the library's current
    // version.
    app.Get<engine::PlayerPrefs>().SetInt("AssetBundleVersionCode", 7);

    SystemManager::OnLoad();

    EXPECT_EQ(Asset::BaseDownloadingURL(), "http://127.0.0.1:1/assetbundle/");
    EXPECT_EQ(Asset::CurrentAssetBundleVersionCode(), 7);
    // The sound player's requests load through the library, bundle addresses too.
    EXPECT_NE(dynamic_cast<AudioRequestAssetLibrary*>(&AudioPlayer::RequestAssets()), nullptr);
    ASSERT_TRUE(AssetServices::Installed().OnDownloadError);
    // A null request is enough: the installed handler ignores its argument and only counts.
    AssetServices::Installed().OnDownloadError(nullptr);
    EXPECT_EQ(downloadErrors, 1);

    // The game's converter is installed: bundles resolve through the table, and a listed bundle
    // that the cache lacks under the installed version runs the expired-cache handler.
    PutBundle(1, "item_001", "Android/item_001");
    // Only item_001 has a row, so this address resolves to nothing and gets no loader.
    Asset::LoadAsync<engine::TextAsset>("assetbundle:///Items/item_002/item_002", [](engine::TextAsset*) {});
    EXPECT_EQ(Asset::FindLoader("assetbundle:///Items/item_002/item_002"), nullptr);
    Asset::LoadAsync<engine::TextAsset>("assetbundle:///Items/item_001/item_001", [](engine::TextAsset*) {});
    // The count is taken after both loads: 1 means that the listed bundle ran the handler and the
    // unlisted one did not.
    EXPECT_EQ(expired, 1);
    // The address says Items/item_001/item_001 while the row says Android/item_001; finding the
    // row's path in the loader proves that the converter looked it up in the table.
    EXPECT_EQ(Asset::FindLoader("assetbundle:///Items/item_001/item_001")->URIData().Path, "Android/item_001");
}

TEST_F(AssetStartupTest, ContentIconsOfTheDataLayerLoadThroughTheLibrary) {
    // No host and no handlers are needed, since the icon comes from the built-in resources and
    // nothing is downloaded.
    AssetLibraryStartup(nullptr, nullptr).Initialize("");
    WriteSprite("Textures/FacilityIcon/FacilityIcon_002");
    Facility facility;
    facility.id = 2;
    Put(facility);
    std::shared_ptr<engine::Sprite> icon;
    int calls = 0;
    ContentHelper::SetContentResourceData(ContentType::Facility, 2, [&](std::shared_ptr<engine::Sprite> sprite) {
        icon = std::move(sprite);
        ++calls;
    });
    // The callback is expected within a single step, and exactly once.
    Step();
    EXPECT_EQ(calls, 1);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->name, "FacilityIcon_002");
    // The delivered icon leaves one reference on its loader.
    EXPECT_EQ(Asset::FindLoader("resources:///Textures/FacilityIcon/FacilityIcon_002")->ReferenceCount(), 1);
}

TEST_F(AssetStartupTest, TheContentShipsTheBuiltInThumbnails) {
    // Reads the real content folder of the source tree instead of sprites written by the test, so
    // a thumbnail missing from the content fails here.
    Resources().SetRoot(CLIENT_SOURCE_DIR "/content/resources");
    auto unknown = ThumbnailLoader::GetUnknownFollowerThumbnail();
    ASSERT_NE(unknown, nullptr);
    EXPECT_EQ(unknown->name, "Character_00000_Thumbnail");
    for (int facility = 1; facility <= 9; ++facility)
        EXPECT_NE(ThumbnailLoader::GetFacilityThumbnail(facility), nullptr) << facility;
}

}  // namespace
}  // namespace game::testing
