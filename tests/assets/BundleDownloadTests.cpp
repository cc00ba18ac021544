// Bundle downloads through the asset library and the bundle manager, against the test server.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "BundleServer.h"
#include "assets/Asset.h"
#include "assets/AssetBundleManager.h"
#include "assets/SpriteResource.h"
#include "engine/AssetBundleCache.h"

namespace game::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// Runs real transfers from the test server through the asset library and, in the second fixture,
// straight through the bundle manager. A test usually adds a table row for a server bundle, starts
// a load or cache request, and steps frames until a callback or a recorded failure appears. The
// fixture's error handler fills the failures list and adds "error" to events, so tests can compare
// its timing with their own callbacks. Failed asset loads report through that handler and leave
// their callbacks uncalled, whereas cache requests call back either way. The manager also keeps an
// error text per bundle key until an unload or a new download clears it.
constexpr const char* kSkeleton = "assetbundle:///Characters/Normal/Character_00001/Character_00001_SkeletonData";
constexpr const char* kAtlasText = "assetbundle:///Characters/Normal/Character_00001/Character_00001.atlas";
constexpr const char* kItem = "assetbundle:///Items/item_007/item_007";

class BundleDownloadTest : public BundleServerTest {
protected:
    engine::AssetBundleCache& Cache() { return app.Get<engine::AssetBundleCache>(); }
    // Reads the error through the out parameter and ignores the returned bundle. The key is the
    // row's url, such as "Android/item_007", and an empty result means that no error is recorded,
    // whether or not the bundle is loaded.
    std::string RecordedError(const std::string& key) {
        std::string error;
        AssetBundleManager::GetLoadedAssetBundle(key, error);
        return error;
    }
};

// The two URIs differ only in their last segment, so they name two assets of one bundle and share
// a single request.
TEST_F(BundleDownloadTest, TwoLoadsFromOneBundleMakeOneDownloadCarryingTheCookie) {
    PutServerBundle("character_00001");
    engine::TextAsset* skeleton = nullptr;
    engine::TextAsset* atlas = nullptr;
    int calls = 0;
    Asset::LoadAsync<engine::TextAsset>(kSkeleton, [&](engine::TextAsset* t) {
        skeleton = t;
        ++calls;
    });
    Asset::LoadAsync<engine::TextAsset>(kAtlasText, [&](engine::TextAsset* t) {
        atlas = t;
        ++calls;
    });
    EXPECT_TRUE(Asset::IsLoading());
    ASSERT_TRUE(StepUntil([&] { return calls == 2; }));
    EXPECT_FALSE(Asset::IsLoading());
    ASSERT_NE(skeleton, nullptr);
    ASSERT_NE(atlas, nullptr);
    EXPECT_THAT(skeleton->text, HasSubstr("\"animations\""));
    EXPECT_EQ(skeleton->name, "Character_00001_SkeletonData");

    auto requests = server->BundleRequests();
    // The size has to be asserted before the requests are indexed, since an EXPECT would carry on
    // into an empty list.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0]["path"], "/assetbundle/Android/character_00001");
    EXPECT_EQ(HeaderOf(requests[0], "cookie"), server->cookie);
    EXPECT_EQ(requests[0]["http_status"], 200);
    EXPECT_TRUE(Asset::IsCached("character_00001"));
    EXPECT_THAT(failures, ::testing::IsEmpty());

    // The first release of an asset of the bundle unloads the whole bundle; the assets already handed
    // out stay usable, and the next load takes the bundle from the cache.
    Asset::Unload(kSkeleton);
    std::string error;
    EXPECT_EQ(AssetBundleManager::GetLoadedAssetBundle("Android/character_00001", error), nullptr);
    EXPECT_EQ(error, "");
    // The loader holds the asset itself, so Get still finds the atlas after its bundle has left
    // the manager.
    EXPECT_EQ(Asset::Get<engine::TextAsset>(kAtlasText), atlas);
    EXPECT_THAT(atlas->text, HasSubstr("Character_00001"));
}

TEST_F(BundleDownloadTest, ACachedVersionIsServedWithoutATransfer) {
    PutServerBundle("item_007");
    SpriteResource* sprite = nullptr;
    Asset::LoadAsync<SpriteResource>(kItem, [&](SpriteResource* s) { sprite = s; });
    ASSERT_TRUE(StepUntil([&] { return sprite != nullptr; }));
    EXPECT_EQ(sprite->GetSprite()->name, "item_007");
    EXPECT_EQ(sprite->GetSprite()->rect.width, 64);
    // Releasing the sprite drops both its loader and the loaded bundle. Without this the next load
    // would be answered from memory and would not reach the cache.
    Asset::Unload(kItem);
    server->ClearRequests();

    // The installed version is there: no repair, no transfer.
    Asset::SetCurrentAssetBundleVersionCode(1);
    int expired = 0;
    AssetServices::Installed().OnExpiredCache = [&] { ++expired; };
    // The first load may have moved this counter, so the check compares against its value just
    // before the second load.
    int served = Cache().servedFromCacheCount();
    SpriteResource* again = nullptr;
    Asset::LoadAsync<SpriteResource>(kItem, [&](SpriteResource* s) { again = s; });
    ASSERT_TRUE(StepUntil([&] { return again != nullptr; }));
    EXPECT_EQ(Cache().servedFromCacheCount(), served + 1);
    EXPECT_EQ(server->BundleRequests().size(), 0u);
    EXPECT_EQ(expired, 0);
}

// Both spellings of a CRC above 2147483647 are checked: the right CRC passes, and the check is real.
TEST_F(BundleDownloadTest, ACrcAboveTheSignedRangeIsCheckedInEitherSpelling) {
    std::string name;
    // Looks for a bundle whose stored CRC is negative, which is how a value above 2147483647
    // appears when written as a signed 32-bit number.
    for (auto it = server->bundles.begin(); it != server->bundles.end(); ++it)
        if (it.value()["crc"].get<std::string>().front() == '-' && it.key().rfind("item_", 0) == 0) {
            name = it.key();
            break;
        }
    ASSERT_FALSE(name.empty()) << "some item bundle has a CRC above 2147483647";
    const std::string signedText = SignedCrc(name);
    // Conversion to an unsigned 32-bit type wraps modulo 4294967296, so a text of "-1294967296"
    // becomes 3000000000. Parsing as a 64-bit number first accepts either sign without overflow.
    const uint32_t crc = static_cast<uint32_t>(std::stoll(signedText));
    ASSERT_GT(crc, 2147483647u);
    const std::string unsignedText = std::to_string(crc);

    const std::string uri = "assetbundle:///Items/" + name + "/" + name;
    // The database is otherwise opened by the first row written, and the DELETE below runs before
    // that.
    UseDatabase();
    for (const std::string& text : {signedText, unsignedText}) {
        SCOPED_TRACE(text);
        // Row, cache and loaders are all reset for each spelling. Otherwise the second pass could
        // be answered by the first pass's loader or cached file and its CRC text would go
        // unchecked.
        DatabaseAccess::ExecuteNonQuery("DELETE FROM AssetBundle");
        PutServerBundle(name, text);
        Cache().ClearCache();
        Asset::UnloadAll();
        bool called = false;
        SpriteResource* sprite = nullptr;
        Asset::LoadAsync<SpriteResource>(uri, [&](SpriteResource* s) {
            called = true;
            sprite = s;
        });
        // Waiting for a failure as well ends the loop quickly on a CRC mismatch, and the checks
        // below then show the cause instead of a timeout.
        ASSERT_TRUE(StepUntil([&] { return called || !failures.empty(); }));
        EXPECT_NE(sprite, nullptr);
        EXPECT_THAT(failures, ::testing::IsEmpty());
        auto info = Cache().GetCachedInfo(name, 1);
        ASSERT_TRUE(info.has_value());
        EXPECT_EQ(info->crc, crc);
    }
}

// The transfer itself succeeds, but the row's CRC of 12345 does not match the data. The request
// ends as a data processing error, nothing is cached, and the load's callback stays silent.
TEST_F(BundleDownloadTest, ACrcMismatchFailsTheDownloadAndReachesOnlyTheErrorHandler) {
    PutServerBundle("item_007", "12345");
    int calls = 0;
    Asset::LoadAsync<SpriteResource>(kItem, [&](SpriteResource*) { ++calls; });
    ASSERT_TRUE(StepUntil([&] { return !failures.empty(); }));
    // A few more frames would expose a callback or a second failure that arrives after the first
    // report.
    Step(3);
    EXPECT_EQ(calls, 0);
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0]->result(), engine::WebRequestResult::DataProcessingError);
    EXPECT_THAT(failures[0]->error(), StartsWith("CRC Mismatch. Provided 12345"));
    // The recorded text consists of the bundle key, the full download address and the request's
    // own error.
    EXPECT_EQ(RecordedError("Android/item_007"), "Failed downloading bundle Android/item_007 from " + server->Host() +
                                                     "Android/item_007: " + failures[0]->error());
    EXPECT_FALSE(Asset::IsLoading());
    EXPECT_FALSE(Asset::IsCached("item_007"));

    // The loader stays without asset; a later load of the URI answers at once with none.
    auto loader = Asset::FindLoader(kItem);
    ASSERT_NE(loader, nullptr);
    EXPECT_EQ(loader->assetObject.Get(), nullptr);
    // Starting from a non-null address shows that the callback really ran and passed null.
    SpriteResource* got = reinterpret_cast<SpriteResource*>(1);
    Asset::LoadAsync<SpriteResource>(kItem, [&](SpriteResource* s) { got = s; });
    EXPECT_EQ(got, nullptr);
}

// The row for item_007 points at the url "Android/item_000", which the server does not have.
// Errors and download state are therefore looked up under that url and not under the bundle's
// name.
TEST_F(BundleDownloadTest, AMissingBundleGivesTheServersStatusToTheErrorHandler) {
    PutServerBundle("item_007", "", "Android/item_000");
    Asset::LoadAsync<SpriteResource>(kItem, [&](SpriteResource*) { events.push_back("loaded"); });
    ASSERT_TRUE(StepUntil([&] { return !failures.empty(); }));
    Step(3);
    EXPECT_THAT(events, ElementsAre("error"));
    EXPECT_EQ(failures[0]->responseCode(), 404);
    EXPECT_TRUE(failures[0]->isHttpError());
    EXPECT_THAT(RecordedError("Android/item_000"),
                StartsWith("Failed downloading bundle Android/item_000 from " + server->Host() + "Android/item_000: "));
    EXPECT_THAT(RecordedError("Android/item_000"), HasSubstr("404"));
    EXPECT_FALSE(AssetBundleManager::IsDownloading("Android/item_000"));
}

// The URI data is filled in by hand, so neither the converter nor the table takes part. The
// callback means "processed", not "succeeded": it runs after a failure too, and a caller has to
// ask IsCached for the outcome.
TEST_F(BundleDownloadTest, CachingABundleThatFailsCallsTheErrorHandlerAndThenTheCallback) {
    server->FailBundles(404);
    Asset::URIData data;
    data.Scheme = Asset::URIScheme::AssetBundle;
    data.Path = "Android/item_007";
    data.AssetName = "item_007";
    data.Version = 1;
    Asset::CacheAssetBundle(data, [&] { events.push_back("processed"); });
    EXPECT_FALSE(Asset::IsLoading()) << "cache downloads run outside the loaders";
    ASSERT_TRUE(StepUntil([&] { return events.size() == 2; }));
    EXPECT_THAT(events, ElementsAre("error", "processed"));
    EXPECT_EQ(failures[0]->responseCode(), 404);
    // The cache request's release forgets the error.
    EXPECT_EQ(RecordedError("Android/item_007"), "");

    events.clear();
    // The forced failure applied to the first request, so this second attempt goes through, now
    // with the bundle's real CRC to check.
    data.Crc = static_cast<uint32_t>(std::stoll(SignedCrc("item_007")));
    Asset::CacheAssetBundle(data, [&] { events.push_back("processed"); });
    ASSERT_TRUE(StepUntil([&] { return !events.empty(); }));
    EXPECT_THAT(events, ElementsAre("processed"));
    EXPECT_TRUE(Asset::IsCached("item_007"));
    std::string error;
    EXPECT_EQ(AssetBundleManager::GetLoadedAssetBundle("Android/item_007", error), nullptr)
        << "the bundle stays in the cache, not in memory";
    // Caching registers no loader, so a later load of the URI starts normally instead of finding
    // an empty one.
    EXPECT_EQ(Asset::FindLoader("assetbundle:///Items/item_007/item_007"), nullptr);

    Asset::RemoveCache("item_007");
    EXPECT_FALSE(Asset::IsCached("item_007"));
}

// With no cookie set, the header is still sent with an empty value; an optional holding "" differs
// from one holding nothing. The server answers 403, which takes the same path as other failures.
TEST_F(BundleDownloadTest, WithoutACookieTheHeaderGoesEmptyAndTheHostRefuses) {
    Asset::SetAssetBundleCookie("");
    PutServerBundle("item_007");
    Asset::LoadAsync<SpriteResource>(kItem, [&](SpriteResource*) { events.push_back("loaded"); });
    ASSERT_TRUE(StepUntil([&] { return !failures.empty(); }));
    EXPECT_EQ(failures[0]->GetRequestHeader("Cookie"), std::optional<std::string>(""));
    EXPECT_EQ(failures[0]->responseCode(), 403);
    EXPECT_THAT(events, ElementsAre("error"));
}

// Both loads wait on one transfer, so its failure ends both, while the error handler runs once and
// the server sees one request.
TEST_F(BundleDownloadTest, LoadsThatWaitForOneFailedDownloadAllStopAndTheFailureIsReportedOnce) {
    PutServerBundle("character_00001");
    server->FailBundles(504);
    int calls = 0;
    Asset::LoadAsync<engine::TextAsset>(kSkeleton, [&](engine::TextAsset*) { ++calls; });
    Asset::LoadAsync<engine::TextAsset>(kAtlasText, [&](engine::TextAsset*) { ++calls; });
    // Neither callback will run, so the end of loading is the signal to wait for.
    ASSERT_TRUE(StepUntil([&] { return !Asset::IsLoading(); }));
    Step(3);
    EXPECT_EQ(calls, 0);
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0]->responseCode(), 504);
    EXPECT_EQ(server->BundleRequests().size(), 1u);
}

// The failed skeleton load stops counting as loading but still waits for its bundle. The atlas
// load starts a second download, which clears the recorded 500, and once the bundle arrives it
// serves the atlas and then the earlier skeleton load.
TEST_F(BundleDownloadTest, ALaterDownloadOfAFailedBundleServesItsNewLoadsAndTheWaitingOnes) {
    PutServerBundle("character_00001");
    server->FailBundles(500);
    engine::TextAsset* skeleton = nullptr;
    Asset::LoadAsync<engine::TextAsset>(kSkeleton, [&](engine::TextAsset* t) { skeleton = t; });
    ASSERT_TRUE(StepUntil([&] { return !failures.empty(); }));
    EXPECT_THAT(RecordedError("Android/character_00001"), HasSubstr("500"));

    engine::TextAsset* atlas = nullptr;
    Asset::LoadAsync<engine::TextAsset>(kAtlasText, [&](engine::TextAsset* t) { atlas = t; });
    EXPECT_EQ(RecordedError("Android/character_00001"), "") << "a new download makes a fresh start";
    ASSERT_TRUE(StepUntil([&] { return atlas != nullptr; }));
    EXPECT_FALSE(Asset::IsLoading());
    EXPECT_EQ(server->BundleRequests().size(), 2u);
    // The skeleton may come a few frames after the atlas. The result is ignored because the
    // expectation below reports a miss with a clearer message.
    StepUntil([&] { return skeleton != nullptr; }, 10);
    EXPECT_NE(skeleton, nullptr) << "the load that waited for the bundle is served too";
    EXPECT_EQ(Asset::Get<engine::TextAsset>(kSkeleton), skeleton);
}

TEST_F(BundleDownloadTest, ASecondFailureReplacesTheRecordedErrorAndEndsItsDownload) {
    PutServerBundle("item_007");
    server->FailBundles(500);
    Asset::LoadAsync<SpriteResource>(kItem, [](SpriteResource*) {});
    ASSERT_TRUE(StepUntil([&] { return failures.size() == 1; }));
    EXPECT_THAT(RecordedError("Android/item_007"), HasSubstr("500"));

    server->FailBundles(503);
    // Another asset name in the same bundle is needed to force a new download, since the loader
    // left behind for the first URI would answer at once with null.
    Asset::LoadAsync<SpriteResource>("assetbundle:///Items/item_007/other", [](SpriteResource*) {});
    ASSERT_TRUE(StepUntil([&] { return failures.size() == 2; }));
    EXPECT_THAT(RecordedError("Android/item_007"), HasSubstr("503"));
    EXPECT_FALSE(AssetBundleManager::IsDownloading("Android/item_007"));
}

// ---- the manager's own edges

class BundleManagerTest : public BundleServerTest {
protected:
    // Builds a request as the manager takes it, with the url-style key as its path, so tests using
    // it need no table row.
    AssetBundleRequestData Request(const std::string& name) {
        AssetBundleRequestData request;
        request.Path = "Android/" + name;
        request.AssetName = name;
        request.Version = 1;
        return request;
    }
};

// The sprite has not been released, so its bundle is still in memory. The cache request finds it
// there and calls back before returning, which is why no frame is stepped.
TEST_F(BundleManagerTest, CachingALoadedBundleEndsAtOnceWithoutADownload) {
    PutServerBundle("item_007");
    SpriteResource* sprite = nullptr;
    Asset::LoadAsync<SpriteResource>(kItem, [&](SpriteResource* s) { sprite = s; });
    ASSERT_TRUE(StepUntil([&] { return sprite != nullptr; }));
    server->ClearRequests();

    int processed = 0;
    AssetBundleManager::CacheAssetBundle(Request("item_007"), [&] { ++processed; }, nullptr);
    EXPECT_EQ(processed, 1);
    EXPECT_EQ(server->BundleRequests().size(), 0u);
}

// The second request attaches to the transfer already under way. Both callbacks run when it ends,
// in the order of the requests.
TEST_F(BundleManagerTest, ACacheRequestForABundleThatIsDownloadingEndsWithThatDownload) {
    std::vector<std::string> order;
    AssetBundleManager::CacheAssetBundle(Request("item_007"), [&] { order.push_back("first"); }, nullptr);
    AssetBundleManager::CacheAssetBundle(Request("item_007"), [&] { order.push_back("second"); }, nullptr);
    ASSERT_TRUE(StepUntil([&] { return order.size() == 2; }));
    EXPECT_THAT(order, ElementsAre("first", "second"));
    EXPECT_EQ(server->BundleRequests().size(), 1u);
}

TEST_F(BundleManagerTest, UnloadingForgetsARecordedErrorAndIgnoresUnknownKeys) {
    AssetBundleManager::UnloadAssetBundle("Android/never");
    std::string error = "untouched";
    EXPECT_EQ(AssetBundleManager::GetLoadedAssetBundle("Android/never", error), nullptr);
    // The out parameter is overwritten even for an unknown key, so text from an earlier call
    // cannot be mistaken for a new error.
    EXPECT_EQ(error, "");

    server->FailBundles(404);
    bool processed = false;
    AssetBundleManager::CacheAssetBundle(Request("item_007"), [&] { processed = true; }, nullptr);
    ASSERT_TRUE(StepUntil([&] { return processed; }));
    EXPECT_EQ(AssetBundleManager::GetLoadedAssetBundle("Android/item_007", error), nullptr);
    // A cache request made directly to the manager leaves its error recorded after the callback,
    // unlike one made through Asset, so the unload below is what forgets it.
    EXPECT_THAT(error, StartsWith("Failed downloading bundle Android/item_007"));

    AssetBundleManager::UnloadAssetBundle("Android/item_007");
    EXPECT_EQ(AssetBundleManager::GetLoadedAssetBundle("Android/item_007", error), nullptr);
    EXPECT_EQ(error, "");
}

TEST_F(BundleManagerTest, AnAssetLoadCanBeAwaitedFromATask) {
    auto operation = AssetBundleManager::LoadAssetAsync(Request("item_007"), AssetKind::Of<SpriteResource>(), nullptr, nullptr);
    bool resumed = false;
    // The operation and the flag are passed as parameters, not captured, because a coroutine keeps
    // its parameters in its own frame while the captures would die with the temporary lambda. The
    // flag is a reference, so it has to outlive the task.
    app.StartTask([](std::shared_ptr<AssetBundleLoadAssetOperationFull> op, bool& flag) -> engine::Task<> {
        co_await *op;
        flag = true;
    }(operation, resumed));
    ASSERT_TRUE(StepUntil([&] { return resumed; }));
    ASSERT_NE(operation->GetAsset<SpriteResource>(), nullptr);
    // Asking for a type other than the one loaded gives null instead of a wrongly cast pointer.
    EXPECT_EQ(operation->GetAsset<engine::TextAsset>(), nullptr);
    EXPECT_EQ(AssetBundleManager::InProgressOperationCount(), 0u);
}

}  // namespace
}  // namespace game::testing
