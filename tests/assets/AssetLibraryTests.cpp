// The asset library over built-in resources and the asset-bundle table, without the network.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "AssetsTestSupport.h"
#include "assets/Asset.h"
#include "assets/AssetBundleManager.h"
#include "assets/SpriteResource.h"
#include "assets/URIDataConverter.h"
#include "engine/Log.h"

namespace game::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Drives the asset library through its static interface and checks reference counts, tags,
// callbacks and loader registration for built-in resources and bundle URIs. A test writes a sprite
// file or a table row, starts loads, steps the engine where a result arrives asynchronously, and
// then asks for the URI's loader to see what was kept. The library is initialised in SetUp for the
// first fixture, while the second leaves that to the first use. Bundle tests stop at the decision
// whether to download, so no server is needed.
constexpr const char* kSprite = "resources:///Textures/Sample";

class AssetLibraryTest : public AssetsTest {
protected:
    // The base SetUp has to run first because it sets the data and resource folders. The converter
    // passed here resolves bundle URIs through the database table, which stays closed until a test
    // opens it or writes a row.
    void SetUp() override {
        AssetsTest::SetUp();
        Asset::Initialize("", std::make_shared<URIDataConverter>());
        WriteSprite("Textures/Sample");
    }
    // A result of 0 also stands for "no loader", so tests that need to know the loader is gone ask
    // FindLoader directly.
    int References(std::string_view uri) {
        auto loader = Asset::FindLoader(uri);
        return loader ? loader->ReferenceCount() : 0;
    }
};

// Both loads join one loader, so the platform loads once while the count rises to 2. The first
// Unload takes it to 1 and the sprite stays; the second takes it to 0, which drops the loader and
// frees the platform resource.
TEST_F(AssetLibraryTest, TwoLoadsOfOneResourceBeforeItArrivesShareOnePlatformLoadAndCallBackInOrder) {
    std::vector<std::string> calls;
    Asset::LoadAsync<SpriteResource>(kSprite, [&](SpriteResource* s) { calls.push_back(s ? "first" : "first none"); });
    Asset::LoadAsync<SpriteResource>(kSprite, [&](SpriteResource* s) { calls.push_back(s ? "second" : "second none"); });
    // LoadAsync has returned twice without a callback, as an unloaded resource is delivered by a
    // later frame.
    EXPECT_THAT(calls, IsEmpty());
    EXPECT_TRUE(Asset::IsLoading());

    Step();
    EXPECT_THAT(calls, ElementsAre("first", "second"));
    EXPECT_FALSE(Asset::IsLoading());
    EXPECT_EQ(Resources().loadCount(), 1);
    EXPECT_EQ(References(kSprite), 2);

    Asset::Unload(kSprite);
    EXPECT_NE(Asset::Get<SpriteResource>(kSprite), nullptr);
    EXPECT_TRUE(Resources().IsLoaded("Textures/Sample"));
    Asset::Unload(kSprite);
    EXPECT_EQ(Asset::FindLoader(kSprite), nullptr);
    EXPECT_FALSE(Resources().IsLoaded("Textures/Sample"));

    // Releasing more often than loading does nothing more.
    Asset::Unload(kSprite);
    EXPECT_EQ(Asset::FindLoader(kSprite), nullptr);
}

// LoadSync leaves a finished loader with a count of 1. The asynchronous load then calls back
// before it returns, so no Step is needed, and still adds its own reference, giving 2.
TEST_F(AssetLibraryTest, ALoadOfALoadedAssetCallsBackAtOnce) {
    Asset::LoadSync<SpriteResource>(kSprite);
    SpriteResource* got = nullptr;
    Asset::LoadAsync<SpriteResource>(kSprite, [&](SpriteResource* s) { got = s; });
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->GetSprite()->name, "Sample");
    EXPECT_EQ(got->GetSprite()->rect.width, 64);
    EXPECT_EQ(References(kSprite), 2);
}

// The tag is stored when the loader is created, so the load with "B" raises the count to 2 without
// leaving a tag. Releasing "B" therefore matches nothing, while releasing "A" takes the count from
// 2 to 1 and removes the tag.
TEST_F(AssetLibraryTest, ASecondLoadWithAnotherTagAddsNoTagAndEachTagReleasesOneReference) {
    Asset::LoadAsync<SpriteResource>(kSprite, [](SpriteResource*) {}, "A");
    Asset::LoadAsync<SpriteResource>(kSprite, [](SpriteResource*) {}, "B");
    Step();
    auto loader = Asset::FindLoader(kSprite);
    ASSERT_NE(loader, nullptr);
    EXPECT_THAT(loader->Tags(), ElementsAre("A"));

    Asset::UnloadAtTag("B");
    EXPECT_EQ(References(kSprite), 2);
    EXPECT_THAT(loader->Tags(), ElementsAre("A"));

    Asset::UnloadAtTag("A");
    // Comparing with the loader found earlier shows that it survived, rather than being dropped
    // and registered anew.
    ASSERT_EQ(Asset::FindLoader(kSprite), loader);
    EXPECT_EQ(loader->ReferenceCount(), 1);
    EXPECT_THAT(loader->Tags(), IsEmpty());
    EXPECT_NE(Asset::Get<SpriteResource>(kSprite), nullptr);

    // The tag is spent: releasing it again leaves the last reference alone.
    Asset::UnloadAtTag("A");
    EXPECT_EQ(References(kSprite), 1);
    Asset::Unload(kSprite);
    EXPECT_EQ(Asset::FindLoader(kSprite), nullptr);
}

// A tag is held once per loader however many loads named it. Two loads give a count of 2, the
// tag's release takes one away, and the remaining reference has to be released by URI.
TEST_F(AssetLibraryTest, TwoLoadsUnderOneTagKeepOneReferenceAfterTheTagIsReleased) {
    Asset::LoadAsync<SpriteResource>(kSprite, [](SpriteResource*) {}, "Screen");
    Asset::LoadAsync<SpriteResource>(kSprite, [](SpriteResource*) {}, "Screen");
    Step();
    Asset::UnloadAtTag("Screen");
    EXPECT_EQ(References(kSprite), 1);
    EXPECT_THAT(Asset::FindLoader(kSprite)->Tags(), IsEmpty());
}

// Unload takes the count from 1 to 0 and the tag goes with the loader. The later release of "A"
// finds nothing to do and must not touch the asset loaded under "B".
TEST_F(AssetLibraryTest, ATaggedAssetUnloadedByHandLeavesNothingForItsTag) {
    WriteSprite("Textures/Other");
    Asset::LoadAsync<SpriteResource>(kSprite, [](SpriteResource*) {}, "A");
    Asset::LoadAsync<SpriteResource>("resources:///Textures/Other", [](SpriteResource*) {}, "B");
    Step();
    Asset::Unload(kSprite);
    EXPECT_EQ(Asset::FindLoader(kSprite), nullptr);

    Asset::UnloadAtTag("A");
    EXPECT_EQ(Asset::FindLoader(kSprite), nullptr);
    EXPECT_EQ(References("resources:///Textures/Other"), 1);
}

// Get is a pure lookup: it gives null when there is no loader, while the load is under way, and
// when the asset is of another type. Repeated calls leave the count and the platform's load count
// at 1.
TEST_F(AssetLibraryTest, GetNeitherCountsNorLoads) {
    EXPECT_EQ(Asset::Get<SpriteResource>(kSprite), nullptr);
    EXPECT_EQ(Asset::FindLoader(kSprite), nullptr);
    EXPECT_EQ(Resources().loadCount(), 0);

    Asset::LoadAsync<SpriteResource>(kSprite, [](SpriteResource*) {});
    EXPECT_EQ(Asset::Get<SpriteResource>(kSprite), nullptr) << "none while it is still loading";
    Step();
    EXPECT_NE(Asset::Get<SpriteResource>(kSprite), nullptr);
    EXPECT_NE(Asset::Get<SpriteResource>(kSprite), nullptr);
    EXPECT_EQ(References(kSprite), 1);
    EXPECT_EQ(Resources().loadCount(), 1);
    EXPECT_EQ(Asset::Get<engine::TextAsset>(kSprite), nullptr) << "an asset of another kind is none";
}

// A bundle cannot be loaded synchronously, yet the attempt registers a loader with a count of 1
// and no asset. That loader counts as finished, so a later LoadAsync gets null at once instead of
// starting a download.
TEST_F(AssetLibraryTest, LoadSyncOfABundleUriLoadsNothingAndLeavesALoaderThatLaterLoadsAnswerAtOnce) {
    PutBundle(1, "item_001", "Android/item_001");
    const char* uri = "assetbundle:///Items/item_001/item_001";

    EXPECT_EQ(Asset::LoadSync<SpriteResource>(uri), nullptr);
    auto loader = Asset::FindLoader(uri);
    ASSERT_NE(loader, nullptr);
    EXPECT_EQ(loader->ReferenceCount(), 1);
    EXPECT_FALSE(loader->IsLoading());

    bool called = false;
    // The made-up non-null address is never dereferenced; it makes a callback that passes null
    // distinguishable from a variable that was not written.
    SpriteResource* got = reinterpret_cast<SpriteResource*>(1);
    Asset::LoadAsync<SpriteResource>(uri, [&](SpriteResource* s) {
        called = true;
        got = s;
    });
    EXPECT_TRUE(called);
    EXPECT_EQ(got, nullptr);
    EXPECT_EQ(loader->ReferenceCount(), 2);
    EXPECT_EQ(AssetBundleManager::InProgressOperationCount(), 0u) << "nothing is downloaded";
}

TEST_F(AssetLibraryTest, ABundleTheTableDoesNotListLoadsNothingAndRegistersNothing) {
    // This test writes no row, so it has to open the database itself to give the converter an
    // empty table to search.
    UseDatabase();
    bool called = false;
    Asset::LoadAsync<SpriteResource>("assetbundle:///Items/item_999/item_999", [&](SpriteResource*) { called = true; });
    // The extra frames give a late callback the chance to show up. A caller asking for an unlisted
    // bundle gets no answer, not even null.
    Step(3);
    EXPECT_FALSE(called);
    EXPECT_EQ(Asset::FindLoader("assetbundle:///Items/item_999/item_999"), nullptr);
    EXPECT_FALSE(Asset::IsLoading());
    EXPECT_EQ(AssetBundleManager::InProgressOperationCount(), 0u);
}

// With a non-zero version code, an uncached bundle triggers OnExpiredCache in place of a download.
// The first load's callback is dropped, but its loader stays without an asset, so a second load
// answers null at once and does not trigger the repair again.
TEST_F(AssetLibraryTest, AMissingBundleOfTheInstalledVersionRunsTheRepairInsteadOfLoading) {
    PutBundle(1, "item_001", "Android/item_001");
    const char* uri = "assetbundle:///Items/item_001/item_001";
    int expired = 0;
    AssetServices::Installed().OnExpiredCache = [&] { ++expired; };
    Asset::SetCurrentAssetBundleVersionCode(3);

    int calls = 0;
    Asset::LoadAsync<SpriteResource>(uri, [&](SpriteResource*) { ++calls; });
    EXPECT_EQ(expired, 1);
    EXPECT_FALSE(Asset::IsLoading());
    Step(3);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(AssetBundleManager::InProgressOperationCount(), 0u) << "nothing is downloaded";

    auto loader = Asset::FindLoader(uri);
    ASSERT_NE(loader, nullptr);
    EXPECT_EQ(loader->assetObject.Get(), nullptr);

    SpriteResource* got = reinterpret_cast<SpriteResource*>(1);
    Asset::LoadAsync<SpriteResource>(uri, [&](SpriteResource* s) {
        ++calls;
        got = s;
    });
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(got, nullptr);
    EXPECT_EQ(expired, 1);
}

// A version code of 0 means nothing is installed, so a missing bundle is an ordinary download and
// not an expired cache.
TEST_F(AssetLibraryTest, WithoutAnInstalledVersionAnUncachedBundleIsDownloaded) {
    PutBundle(1, "item_001", "Android/item_001");
    int expired = 0;
    AssetServices::Installed().OnExpiredCache = [&] { ++expired; };
    Asset::SetCurrentAssetBundleVersionCode(0);
    Asset::LoadAsync<SpriteResource>("assetbundle:///Items/item_001/item_001", [](SpriteResource*) {});
    EXPECT_EQ(expired, 0);
    EXPECT_TRUE(Asset::IsLoading());
    // The manager identifies a bundle by the row's url, "Android/item_001", and not by its name.
    EXPECT_TRUE(AssetBundleManager::IsDownloading("Android/item_001"));
}

// Unload takes the count to 0 while the load is pending, which discards the loader together with
// its callback, so the arrival has nobody to notify.
TEST_F(AssetLibraryTest, AnAssetReleasedBeforeItArrivesIsNeitherDeliveredNorKept) {
    int calls = 0;
    Asset::LoadAsync<SpriteResource>(kSprite, [&](SpriteResource*) { ++calls; });
    Asset::Unload(kSprite);
    EXPECT_EQ(Asset::FindLoader(kSprite), nullptr);
    EXPECT_FALSE(Asset::IsLoading());
    Step(2);
    EXPECT_EQ(calls, 0);

    // A new load of the URI starts afresh.
    Asset::LoadAsync<SpriteResource>(kSprite, [&](SpriteResource* s) { calls += s ? 10 : 100; });
    Step();
    // A sprite adds 10, null adds 100 and the discarded callback would add 1, so exactly 10 proves
    // one successful delivery from the new load alone.
    EXPECT_EQ(calls, 10);
    EXPECT_EQ(References(kSprite), 1);
}

TEST_F(AssetLibraryTest, BulkUnloadsForgetLoadersWhateverTheirCounts) {
    PutBundle(1, "item_001", "Android/item_001");
    Asset::LoadSync<SpriteResource>(kSprite);
    Asset::LoadSync<SpriteResource>(kSprite);
    // This loads no asset, but it registers the loader that the bulk unload by scheme has to
    // remove.
    Asset::LoadSync<SpriteResource>("assetbundle:///Items/item_001/item_001");

    Asset::UnloadAllInURI(Asset::URIScheme::AssetBundle);
    EXPECT_EQ(Asset::FindLoader("assetbundle:///Items/item_001/item_001"), nullptr);
    EXPECT_EQ(References(kSprite), 2);

    // The sprite has a count of 2 here, and one call still forgets its loader and frees the
    // platform resource.
    Asset::UnloadAll();
    EXPECT_EQ(Asset::FindLoader(kSprite), nullptr);
    EXPECT_FALSE(Resources().IsLoaded("Textures/Sample"));
}

// A missing built-in resource does call back, with null. Its loader is kept and goes on counting:
// one reference from LoadAsync and one from LoadSync make 2.
TEST_F(AssetLibraryTest, AMissingResourceCallsBackWithNone) {
    bool called = false;
    SpriteResource* got = reinterpret_cast<SpriteResource*>(1);
    Asset::LoadAsync<SpriteResource>("resources:///Textures/Missing", [&](SpriteResource* s) {
        called = true;
        got = s;
    });
    Step();
    EXPECT_TRUE(called);
    EXPECT_EQ(got, nullptr);
    EXPECT_EQ(Asset::LoadSync<SpriteResource>("resources:///Textures/Missing"), nullptr);
    EXPECT_EQ(References("resources:///Textures/Missing"), 2);
}

TEST_F(AssetLibraryTest, TheDiagnosticListingNamesEachLoaderWithItsCount) {
    Asset::LoadSync<SpriteResource>(kSprite);
    Asset::LoadSync<SpriteResource>(kSprite);
    // Clearing the log ensures that the match below comes from this listing. The bracketed 1
    // counts loaders, while the two loads show up as ReferenceCount=2.
    engine::Log::Clear();
    Asset::LogLoadedAssetURIs();
    EXPECT_TRUE(engine::Log::Contains("<color='orange'><b>Asset : Loaded [ 1 ]</b></color>\n"
                                      "resources:///Textures/Sample ( ReferenceCount=2 )"));
}

TEST_F(AssetLibraryTest, ALaterInitialisationChangesNothingButTheBaseUrlCanBeSet) {
    Asset::SetBaseDownloadingURL("http://first/");
    // SetUp has already initialised the library, so this call's URL is ignored. The setters still
    // work afterwards and pass their values on to the bundle manager.
    Asset::Initialize("http://second/", nullptr);
    EXPECT_EQ(Asset::BaseDownloadingURL(), "http://first/");
    EXPECT_EQ(AssetBundleManager::BaseDownloadingURL(), "http://first/");
    Asset::SetAssetBundleCookie("a=b");
    EXPECT_EQ(AssetBundleManager::AssetBundleCookie(), "a=b");
}

// Without an installed converter the library reads bundle URIs without the table.
class DefaultConverterTest : public AssetsTest {};

TEST_F(DefaultConverterTest, TheFirstUseInitialisesTheLibraryWithTheDefaultConversion) {
    // Any use of the library initialises it; here a plain Get does, which leaves an empty base URL
    // and creates the manager's updater.
    EXPECT_EQ(Asset::Get<SpriteResource>(kSprite), nullptr);
    EXPECT_EQ(Asset::BaseDownloadingURL(), "");
    EXPECT_NE(app.Find(AssetBundleManager::UpdaterName), nullptr) << "the manager's updater exists";

    Asset::URIConverter converter;
    // The default conversion splits off the last segment as the asset name and lower-cases the
    // rest: "Items/Item_007/item_007" becomes path "items/item_007" and asset "item_007". Version
    // and CRC stay 0 because they are not part of the URI.
    Asset::URIData data = converter.Convert("assetbundle:///Items/Item_007/item_007");
    EXPECT_EQ(data.Scheme, "assetbundle:///");
    EXPECT_EQ(data.Path, "items/item_007");
    EXPECT_EQ(data.AssetName, "item_007");
    EXPECT_EQ(data.Version, 0);
    EXPECT_EQ(data.Crc, 0u);

    // A resource path is kept whole and in its original case, with no asset name split off.
    data = converter.Convert("resources:///Textures/Sample");
    EXPECT_EQ(data.Scheme, "resources:///");
    EXPECT_EQ(data.Path, "Textures/Sample");
    EXPECT_EQ(data.AssetName, "");

    EXPECT_EQ(converter.Convert("").URI, "");
    EXPECT_EQ(converter.Convert("Textures/Sample").Scheme, "") << "no scheme";
}

}  // namespace
}  // namespace game::testing
