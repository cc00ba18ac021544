/*
 * Tests asset bundles from their byte layout up to the download cache. The first part builds
 * bundles in memory, then loads assets synchronously and asynchronously and checks which assets
 * survive unloading. The second part runs CacheFixture, in which an engine downloads from a
 * content host on loopback into a cache below a temporary folder. There the host's transfer count
 * tells whether a bundle came from the cache, and a settable clock makes the cache's time stamps
 * predictable. Downloads and asynchronous loads complete while the engine is stepped, so results
 * are read after stepping.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "LoopbackServer.h"
#include "TempFolder.h"
#include "engine/AssetBundle.h"
#include "engine/AssetBundleCache.h"
#include "engine/AtomicFile.h"
#include "engine/DataFolder.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Transform.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// A DataAsset is filled from the entry's JSON and needs no registered reader, unlike SpriteInfo
// below. Returning false makes LoadAsset give null.
struct SkeletonData : DataAsset {
    std::vector<std::string> animations;
    bool FromJson(const nlohmann::json& json, std::string& error) override {
        if (!json.contains("animations")) {
            error = "no animations";
            return false;
        }
        for (auto& a : json["animations"]) animations.push_back(a["name"].get<std::string>());
        return true;
    }
};

// A plain Object, which a bundle can produce only through a reader registered for this type.
struct SpriteInfo : Object {
    int width = 0, height = 0;
};

class CharacterView : public Component {
    ENGINE_COMPONENT(CharacterView)
    std::string skeleton;
};

// One entry for each way of loading: JSON data, plain text, a registered type and a template.
// Tests rely on the order, for example on the skeleton being entry 0.
std::vector<AssetBundleEntry> CharacterEntries() {
    return {
        {"Character_00001_SkeletonData", "skeleton",
         R"({"bones":[{"name":"root"}],"animations":[{"name":"wait","duration":1.0},{"name":"attack","duration":0.5}]})"},
        {"Character_00001.atlas", "text", "page.png\nsize: 64,64\n"},
        {"Character_00001", "sprite", R"({"width":64,"height":32,"pivot_x":0.5,"pivot_y":0})"},
        {"Character_00001_Prefab", "template", R"({"kind":"character","skeleton":"Character_00001_SkeletonData"})"},
    };
}

// A missing file reads as a marker text, so a comparison with the expected bytes fails with a
// readable message.
std::string AtomicFileRead(const std::string& path) { return AtomicFile::Read(path).value_or("<none>"); }

// A bundle file laid out by hand from the documented format, not by the engine's own writer.
std::string HandMadeBundle() {
    // Offsets count from the first byte after the index, not from the start of the file: "hi" is
    // at 0 with size 2, and "[1] " follows at 2 with size 4, its trailing space included.
    std::string index = R"([{"name":"a","type":"text","offset":0,"size":2},{"name":"b","type":"json","offset":2,"size":4}])";
    std::string out = "LBB1";
    uint32_t n = static_cast<uint32_t>(index.size());
    // The index length is four bytes, lowest first: a length of 300 (0x12C) would be written as 2C
    // 01 00 00.
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((n >> (8 * i)) & 0xff));
    return out + index + "hi" + "[1] ";
}

}  // namespace

TEST(AssetBundleFormat, ReadsTheDocumentedLayout) {
    std::string error;
    auto bundle = AssetBundle::FromBytes("hand", HandMadeBundle(), &error);
    ASSERT_TRUE(bundle) << error;
    ASSERT_EQ(bundle->entries().size(), 2u);
    EXPECT_EQ(bundle->entries()[0].name, "a");
    EXPECT_EQ(bundle->entries()[0].type, "text");
    EXPECT_EQ(bundle->entries()[0].data, "hi");
    EXPECT_EQ(bundle->entries()[1].data, "[1] ");
    // Compares bytes, so Pack is held to the order of the keys and the spacing of the index as
    // well, not just to equivalent JSON.
    EXPECT_EQ(AssetBundle::Pack(bundle->entries()), HandMadeBundle());
    // CRC-32 as zlib computes it (the check value of the standard test text).
    EXPECT_EQ(AssetBundle::Crc32("123456789"), 0xCBF43926u);
}

TEST(AssetBundleFormat, MalformedFilesAreNotBundles) {
    std::string good = HandMadeBundle();
    // Writes a correct magic and length around any index, so that such a case fails for the
    // content of the index and not for its frame.
    auto withIndex = [](const std::string& index, const std::string& data) {
        std::string out = "LBB1";
        uint32_t n = static_cast<uint32_t>(index.size());
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((n >> (8 * i)) & 0xff));
        return out + index + data;
    };
    struct Case {
        const char* what;
        std::string bytes;
    };
    // The truncated case keeps 20 bytes: 8 of magic and length, then 12 of an index announced as
    // longer. The offset 9 case has size 0, so even an entry that would read nothing is refused
    // when it starts beyond the two data bytes.
    std::vector<Case> cases = {
        {"empty", ""},
        {"other magic", "LBB2" + good.substr(4)},
        {"truncated index", good.substr(0, 20)},
        {"index not an array", withIndex(R"({"name":"a"})", "")},
        {"index not JSON", withIndex("[{", "")},
        {"entry past the end", withIndex(R"([{"name":"a","type":"text","offset":0,"size":3}])", "hi")},
        {"offset past the end", withIndex(R"([{"name":"a","type":"text","offset":9,"size":0}])", "hi")},
        {"negative size", withIndex(R"([{"name":"a","type":"text","offset":0,"size":-1}])", "hi")},
        {"name twice", withIndex(R"([{"name":"a","type":"t","offset":0,"size":1},{"name":"a","type":"t","offset":1,"size":1}])", "hi")},
        {"empty name", withIndex(R"([{"name":"","type":"text","offset":0,"size":2}])", "hi")},
        {"no type", withIndex(R"([{"name":"a","offset":0,"size":2}])", "hi")},
    };
    for (auto& c : cases) {
        // A new string for each case, so a message left by an earlier one cannot satisfy the check
        // below.
        std::string error;
        EXPECT_FALSE(AssetBundle::FromBytes("x", c.bytes, &error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

TEST(AssetBundle, LoadsEachAssetOnceForEveryKind) {
    Engine e;
    // The readers belong to one shared instance, so this test takes both registrations back at its
    // end; otherwise these lambdas would go on serving later tests.
    BundleAssetReaders::Instance().Register<SpriteInfo>([](const AssetBundleEntry& entry, std::string& error) {
        if (entry.type != "sprite") {
            error = "not a sprite";
            // Spelled out instead of nullptr because the lambda's return type is deduced, and both
            // returns must have the same type.
            return std::unique_ptr<SpriteInfo>();
        }
        auto j = nlohmann::json::parse(entry.data);
        auto s = std::make_unique<SpriteInfo>();
        s->width = j["width"];
        s->height = j["height"];
        return s;
    });
    BundleAssetReaders::Instance().RegisterTemplates([](const AssetBundleEntry& entry, std::string&) {
        auto j = nlohmann::json::parse(entry.data);
        GameObject* t = GameObject::CreateTemplate(entry.name);
        t->AddComponent<CharacterView>()->skeleton = j["skeleton"];
        return t;
    });
    auto bundle = std::make_shared<AssetBundle>("character_00001", CharacterEntries());

    auto* skeleton = bundle->LoadAsset<SkeletonData>("Character_00001_SkeletonData");
    ASSERT_TRUE(skeleton);
    EXPECT_EQ(skeleton->animations, (std::vector<std::string>{"wait", "attack"}));
    EXPECT_EQ(skeleton->name, "Character_00001_SkeletonData");
    // The same pointer comes back: a bundle creates an asset on the first load and hands out that
    // object afterwards.
    EXPECT_EQ(bundle->LoadAsset<SkeletonData>("Character_00001_SkeletonData"), skeleton);

    auto* atlas = bundle->LoadAsset<TextAsset>("Character_00001.atlas");
    ASSERT_TRUE(atlas);
    EXPECT_EQ(atlas->text, "page.png\nsize: 64,64\n");

    auto* sprite = bundle->LoadAsset<SpriteInfo>("Character_00001");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->width, 64);
    EXPECT_FALSE(bundle->LoadAsset<SpriteInfo>("Character_00001.atlas"));  // the reader refuses a text

    auto* prefab = bundle->LoadAsset<GameObject>("Character_00001_Prefab");
    ASSERT_TRUE(prefab);
    EXPECT_TRUE(prefab->IsTemplate());
    // Asking for a component type loads the template and returns the component on it. It is the
    // same template as prefab, not a second one.
    auto* view = bundle->LoadAsset<CharacterView>("Character_00001_Prefab");
    ASSERT_TRUE(view);
    EXPECT_EQ(view->gameObject(), prefab);
    EXPECT_EQ(view->skeleton, "Character_00001_SkeletonData");

    EXPECT_FALSE(bundle->LoadAsset<TextAsset>("Missing"));
    // Text that does not parse as JSON ends as a null result here, not as an exception in the
    // caller.
    EXPECT_FALSE(bundle->LoadAsset<SkeletonData>("Character_00001.atlas"));  // not JSON

    BundleAssetReaders::Instance().Unregister(typeid(SpriteInfo));
    BundleAssetReaders::Instance().UnregisterTemplates();
}

TEST(AssetBundle, AsynchronousLoadsFinishOnALaterFrame) {
    Engine e;
    auto bundle = std::make_shared<AssetBundle>("character_00001", CharacterEntries());
    auto request = bundle->LoadAssetAsync<TextAsset>("Character_00001.atlas");
    auto missing = bundle->LoadAssetAsync<TextAsset>("Missing");
    // Even though the bytes are already in memory, the request does not finish in the call itself,
    // so a caller can still attach a callback.
    EXPECT_FALSE(request->isDone());
    e.Step(0.016f);
    ASSERT_TRUE(request->isDone());
    ASSERT_TRUE(request->GetAsset<TextAsset>());
    EXPECT_EQ(request->GetAsset<TextAsset>()->text, "page.png\nsize: 64,64\n");
    // A missing asset completes its request too, so code waiting for isDone goes on and has to
    // look at succeeded or asset.
    EXPECT_TRUE(missing->isDone());
    EXPECT_FALSE(missing->succeeded());
    EXPECT_FALSE(missing->asset());

    // A bundle unloaded before the load is due gives nothing.
    auto late = bundle->LoadAssetAsync<TextAsset>("Character_00001.atlas");
    bundle->Unload(false);
    e.Step(0.016f);
    EXPECT_TRUE(late->isDone());
    EXPECT_FALSE(late->asset());
}

TEST(AssetBundle, ALoadStillDueWhenTheEngineGoesReleasesWhatItsCallbackHolds) {
    // The owner of a load keeps its request and the request's callback keeps the owner, as the
    // bundle manager's operations do; the engine going first must not leave that circle behind.
    struct Owner {
        std::shared_ptr<BundleAssetRequest> request;
    };
    // Declared outside the engine's scope and weak, so it can observe the owner's end without
    // prolonging its life.
    std::weak_ptr<Owner> watched;
    auto bundle = std::make_shared<AssetBundle>("character_00001", CharacterEntries());
    {
        Engine e;
        auto owner = std::make_shared<Owner>();
        watched = owner;
        owner->request = bundle->LoadAssetAsync<TextAsset>("Character_00001.atlas");
        owner->request->OnCompleted([owner](AsyncOperation&) {});
        // From here on only the circle of owner, request and callback keeps the owner alive, which
        // is why it has not expired yet.
        owner.reset();
        EXPECT_FALSE(watched.expired());
    }
    // No step was run, so the load never came due; the bundle still exists as well. What broke the
    // circle was the end of the engine.
    EXPECT_TRUE(watched.expired());
}

TEST(AssetBundle, UnloadingKeepsOrDestroysTheAssetsAlreadyLoaded) {
    Engine e;
    BundleAssetReaders::Instance().RegisterTemplates([](const AssetBundleEntry& entry, std::string&) {
        return GameObject::CreateTemplate(entry.name);
    });
    for (bool all : {false, true}) {
        SCOPED_TRACE(all ? "Unload(true)" : "Unload(false)");
        auto bundle = std::make_shared<AssetBundle>("character_00001", CharacterEntries());
        // A Ref turns false once its object is destroyed, which a plain pointer could not show.
        Ref<TextAsset> text = bundle->LoadAsset<TextAsset>("Character_00001.atlas");
        Ref<GameObject> prefab = bundle->LoadAsset<GameObject>("Character_00001_Prefab");
        ASSERT_TRUE(text && prefab);
        bundle->Unload(all);
        // Dropping the bundle after Unload(false) must not take the assets along either; from then
        // on they live independently of it.
        bundle.reset();
        EXPECT_EQ(static_cast<bool>(text), !all);
        EXPECT_EQ(static_cast<bool>(prefab), !all);
        if (!all) {
            EXPECT_EQ(text->text, "page.png\nsize: 64,64\n");
        }
    }
    auto bundle = std::make_shared<AssetBundle>("character_00001", CharacterEntries());
    bundle->Unload(false);
    // Unloading closes the bundle for further loads, also for an asset that was not loaded before.
    EXPECT_FALSE(bundle->LoadAsset<TextAsset>("Character_00001.atlas"));
    BundleAssetReaders::Instance().UnregisterTemplates();
}

// ---- the cache, against a content host on loopback

namespace {

// Serves the files in its map by name and answers 404 for others. The pattern accepts a single
// path segment.
struct ContentHost {
    ContentHost() {
        server.server.Get(R"(/assetbundle/Android/([^/]+))", [this](const httplib::Request& req, httplib::Response& res) {
            // The handler runs on a server thread while the test may be changing the map through
            // Serve, so both take the server's mutex.
            std::lock_guard lock(server.mutex);
            auto it = files.find(req.matches[1]);
            if (it == files.end()) {
                res.status = 404;
                return;
            }
            res.set_content(it->second, "application/octet-stream");
        });
    }
    void Serve(const std::string& name, const std::string& bytes) {
        std::lock_guard lock(server.mutex);
        files[name] = bytes;
    }
    std::string Url(const std::string& name) { return server.Url("/assetbundle/Android/" + name); }
    // Counts the requests that reached the host, which is independent of what a download says
    // about itself through fromCache.
    size_t Transfers(const std::string& name) { return server.CountOf("/assetbundle/Android/" + name); }

    LoopbackServer server;
    std::map<std::string, std::string> files;
};

struct CacheFixture : testing::Test {
    CacheFixture() {
        // Set before the cache is first fetched, so that its root lies inside the temporary
        // folder.
        e.Get<DataFolder>().SetPath(folder / "data");
        // The clock reads the member on each call, so assigning to now moves the engine's time at
        // once.
        e.SetWallClock([this] { return now; });
    }
    AssetBundleCache& cache() { return e.Get<AssetBundleCache>(); }
    // Sends the request and steps the engine until it has finished, so the returned download can
    // be examined directly. A crc of 0 means that the caller gives none to check against.
    std::shared_ptr<AssetBundleDownload> Download(const std::string& url, uint32_t version, uint32_t crc,
                                                  const std::string& cookie = "") {
        auto d = AssetBundleDownload::Create(url, version, crc);
        d->SetRequestHeader("Cookie", cookie);
        d->Send();
        StepUntilDone(e, *d);
        EXPECT_TRUE(d->isDone());
        return d;
    }
    // Every file under the data folder, outside the cache folder.
    std::vector<std::string> FilesOutsideCache() {
        std::vector<std::string> out;
        std::string root = fs::weakly_canonical(cache().Root()).string();
        for (auto& entry : fs::recursive_directory_iterator(folder.Path())) {
            if (entry.is_directory()) continue;
            std::string p = fs::weakly_canonical(entry.path()).string();
            // rfind with position 0 tests whether the path starts with the cache root. Both sides
            // are canonical, since a link or a ".." in either would spoil a comparison of text.
            if (p.rfind(root, 0) != 0) out.push_back(fs::relative(entry.path(), folder.Path()).string());
        }
        // The order of directory iteration is unspecified; sorting lets two listings be compared
        // directly.
        std::sort(out.begin(), out.end());
        return out;
    }

    // Declared first and so destroyed last: the folder outlives both the host and the engine that
    // uses it.
    TempFolder folder;
    ContentHost host;  // made first, ended last: the engine closes its connections before the host stops
    Engine e;
    DateTime now{2024, 5, 1, 3, 0, 0};
    std::string bundleBytes = AssetBundle::Pack(CharacterEntries());
    uint32_t bundleCrc = AssetBundle::Crc32(AssetBundle::Pack(CharacterEntries()));
};

}  // namespace

TEST_F(CacheFixture, ABundleDownloadedTwiceIsTransferredOnce) {
    host.Serve("character_00001", bundleBytes);
    auto first = Download(host.Url("character_00001"), 1, bundleCrc, "CloudFront-Policy=p;CloudFront-Key-Pair-Id=k");
    ASSERT_EQ(first->result(), WebRequestResult::Success) << first->error();
    EXPECT_FALSE(first->fromCache());
    EXPECT_EQ(first->responseCode(), 200);
    ASSERT_TRUE(first->assetBundle());
    EXPECT_EQ(first->assetBundle()->name(), "character_00001");
    EXPECT_EQ(first->assetBundle()->GetAllAssetNames().size(), 4u);
    EXPECT_EQ(host.Transfers("character_00001"), 1u);
    EXPECT_EQ(host.server.Requests()[0].Header("Cookie"), "CloudFront-Policy=p;CloudFront-Key-Pair-Id=k");
    EXPECT_EQ(cache().GetCachedVersions("character_00001"), (std::vector<uint32_t>{1}));
    // A stored bundle lies at name/version/bundle. Paths from GetAllCachePaths already end in a
    // separator, so the name follows directly, whereas Root() needs one added.
    std::string stored = cache().GetAllCachePaths()[0] + "character_00001/1/bundle";
    EXPECT_EQ(AtomicFileRead(stored), bundleBytes);

    // Moves the clock so that the two stamps can be told apart: the second download renews
    // lastUsed, while cachedAt stays at the first.
    now = now.AddHours(2);
    auto second = Download(host.Url("character_00001"), 1, bundleCrc);
    ASSERT_EQ(second->result(), WebRequestResult::Success) << second->error();
    EXPECT_TRUE(second->fromCache());
    EXPECT_EQ(host.Transfers("character_00001"), 1u);
    ASSERT_TRUE(second->assetBundle());
    EXPECT_EQ(second->assetBundle()->entries()[0].data, CharacterEntries()[0].data);
    EXPECT_GT(second->finishedFrame(), second->requestedFrame());  // served on a later frame
    auto info = cache().GetCachedInfo("character_00001", 1);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->lastUsed, now);
    EXPECT_EQ(info->cachedAt, now.AddHours(-2));
    EXPECT_EQ(info->crc, bundleCrc);
    EXPECT_EQ(info->url, host.Url("character_00001"));

    // An unchecked CRC (0) is served from the cache too; another version is downloaded.
    EXPECT_TRUE(Download(host.Url("character_00001"), 1, 0)->fromCache());
    auto v2 = Download(host.Url("character_00001"), 2, bundleCrc);
    EXPECT_FALSE(v2->fromCache());
    EXPECT_EQ(host.Transfers("character_00001"), 2u);
    EXPECT_EQ(cache().GetCachedVersions("character_00001"), (std::vector<uint32_t>{1, 2}));
    // Whatever a download writes on its way has to stay below the cache root.
    EXPECT_TRUE(FilesOutsideCache().empty());
}

TEST_F(CacheFixture, ACorruptedBundleFailsWithItsCrcErrorAndIsNotCached) {
    std::string corrupted = bundleBytes;
    // Flips one bit in the data of the last entry, turning the 'a' of "SkeletonData" into 'A'. The
    // length, the index and even the JSON remain valid, so only the CRC can reveal it.
    corrupted[corrupted.size() - 3] ^= 0x20;
    host.Serve("character_00001", corrupted);
    auto d = Download(host.Url("character_00001"), 1, bundleCrc);
    EXPECT_FALSE(d->succeeded());
    EXPECT_EQ(d->result(), WebRequestResult::DataProcessingError);
    EXPECT_EQ(d->error(), "CRC Mismatch. Provided " + std::to_string(bundleCrc) + ", calculated " +
                              std::to_string(AssetBundle::Crc32(corrupted)) +
                              " from data. Will not load AssetBundle 'character_00001'");
    EXPECT_FALSE(d->assetBundle());
    EXPECT_TRUE(cache().GetCachedVersions("character_00001").empty());
    // Not even an empty folder for the bundle may remain.
    EXPECT_FALSE(fs::exists(cache().GetAllCachePaths()[0] + "character_00001"));

    // The good file afterwards is downloaded and cached.
    host.Serve("character_00001", bundleBytes);
    EXPECT_TRUE(Download(host.Url("character_00001"), 1, bundleCrc)->succeeded());
    EXPECT_EQ(cache().GetCachedVersions("character_00001"), (std::vector<uint32_t>{1}));
}

TEST_F(CacheFixture, FailedDownloadsCacheNothing) {
    host.Serve("not_a_bundle", "<html>error page</html>");
    struct Case {
        const char* what;
        std::string name;
        WebRequestResult result;
        long status;
        std::string errorStart;
    };
    std::vector<Case> cases = {
        {"not a container", "not_a_bundle", WebRequestResult::DataProcessingError, 200,
         "not_a_bundle is not a valid asset bundle"},
        {"not on the host", "unknown", WebRequestResult::ProtocolError, 404, "HTTP/1.1 404"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        // With crc 0 there is no checksum to fail, so the error page is refused for its format
        // alone, despite its status 200.
        auto d = Download(host.Url(c.name), 1, 0);
        EXPECT_EQ(d->result(), c.result);
        EXPECT_EQ(d->responseCode(), c.status);
        // Compares only the beginning, because the rest of the message is not fixed by these
        // cases.
        EXPECT_EQ(d->error().rfind(c.errorStart, 0), 0u) << d->error();
        EXPECT_FALSE(d->assetBundle());
        EXPECT_TRUE(cache().GetCachedVersions(c.name).empty());
    }
}

TEST_F(CacheFixture, ADamagedCachedCopyIsDownloadedAgain) {
    host.Serve("character_00001", bundleBytes);
    ASSERT_TRUE(Download(host.Url("character_00001"), 1, bundleCrc)->succeeded());
    std::string stored = cache().GetAllCachePaths()[0] + "character_00001/1/bundle";
    {
        // Opening for reading and writing keeps the existing content; an output stream alone would
        // truncate the file. Position 10 lies in the index, after the 8 bytes of magic and length,
        // and the size stays the same.
        std::fstream f(stored, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(10);
        f.put('#');
    }
    for (uint32_t crc : {bundleCrc, 0u}) {  // damage is found also when the server gives no CRC
        auto d = Download(host.Url("character_00001"), 1, crc);
        EXPECT_TRUE(d->succeeded()) << d->error();
        EXPECT_FALSE(d->fromCache());
        EXPECT_EQ(AtomicFileRead(stored), bundleBytes);
        // Damages the repaired copy again, so the round with crc 0 starts from a damaged file as
        // well.
        std::fstream f(stored, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(10);
        f.put('#');
    }
    // One transfer from the first download and one for each of the two rounds.
    EXPECT_EQ(host.Transfers("character_00001"), 3u);

    // A copy that is intact but not what the server now names is replaced as well.
    std::string other = AssetBundle::Pack({{"Only", "text", "new"}});
    host.Serve("character_00001", other);
    auto d = Download(host.Url("character_00001"), 1, AssetBundle::Crc32(other));
    EXPECT_TRUE(d->succeeded()) << d->error();
    EXPECT_FALSE(d->fromCache());
    EXPECT_EQ(AtomicFileRead(stored), other);
}

TEST_F(CacheFixture, NamesThatAreNotOnePathSegmentAreRefusedAndTouchNothing) {
    folder.Write("data/x", "keep");
    // The ".." leads this file to data/x2, next to the cache folder, where a name escaping upwards
    // would arrive.
    folder.Write("data/AssetBundleCache/../x2", "keep");
    folder.Write("data/AssetBundleCache/kept/1/bundle", "kept");
    // Taken after all the files are written; the same listing at the end shows that nothing
    // outside was removed or added.
    auto before = FilesOutsideCache();
    std::string base = host.server.Url("/assetbundle/Android/");
    // Percent escapes are covered because they count in decoded form: "..%2Fx" stands for "../x",
    // and "%2E%2E" for "..".
    for (std::string url : {base + "../x", base + "..%2Fx", base + "%2e%2e/x", base + "..", base + "%2E%2E", base + ".",
                            base, base + "a%2Fb", base + "a%5Cb", base + "a\\b", base + "..\\x", base + "a%00b"}) {
        SCOPED_TRACE(url);
        auto d = AssetBundleDownload::Create(url, 1, 0);
        EXPECT_EQ(d->bundleName(), "");
        d->Send();
        StepUntilDone(e, *d);
        EXPECT_EQ(d->result(), WebRequestResult::DataProcessingError);
        // Code 0 means that no response was received: the name is refused before a request goes
        // out, as the host's empty request list confirms.
        EXPECT_EQ(d->responseCode(), 0);
    }
    EXPECT_TRUE(host.server.Requests().empty());
    // The length given for "a\0b" is needed, since a string built from the bare literal would end
    // at the zero byte.
    for (std::string name : std::vector<std::string>{"../x", "..", ".", "", "a/b", "a\\b", std::string("a\0b", 3), "/",
                                                     "../AssetBundleCache"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(cache().ClearAllCachedVersions(name));
        EXPECT_TRUE(cache().GetCachedVersions(name).empty());
        EXPECT_FALSE(cache().MarkAsUsed(base + name, 1));
    }
    std::string root = cache().GetAllCachePaths()[0];
    // The root itself is among the refused paths, so DeleteCacheFolder cannot be used to empty the
    // whole cache. The last path begins inside an existing bundle folder and leaves the cache
    // through "..".
    for (std::string path : std::vector<std::string>{root + "../x", root + "..", root, root + ".", folder / "data", "/tmp",
                                                     root + "kept/../../x"})
        EXPECT_FALSE(cache().DeleteCacheFolder(path)) << path;
    EXPECT_EQ(FilesOutsideCache(), before);
    // The bundle inside the cache survives the refused calls too, which the listing of outside
    // files could not show.
    EXPECT_EQ(cache().GetCachedVersions("kept"), (std::vector<uint32_t>{1}));

    // The cache folders followed directly by a name lead to that bundle's folder.
    EXPECT_TRUE(cache().DeleteCacheFolder(root + "kept"));
    EXPECT_TRUE(cache().GetCachedVersions("kept").empty());
    EXPECT_EQ(FilesOutsideCache(), before);
}

TEST_F(CacheFixture, ALinkInTheCacheLeadsNowhereOutsideIt) {
    folder.Write("outside/keep", "keep");
    std::string root = cache().Root();
    // Takes the place of the bundle's own folder, so a store that followed it would create the
    // version folder in outside.
    fs::create_directory_symlink(folder / "outside", root + "/character_00001");
    host.Serve("character_00001", bundleBytes);
    auto d = Download(host.Url("character_00001"), 1, bundleCrc);
    EXPECT_TRUE(d->succeeded());  // the bundle is loaded, but not stored through the link
    EXPECT_TRUE(cache().GetCachedVersions("character_00001").empty());
    // Still one entry, the file written at the start.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder / "outside"), fs::directory_iterator()), 1);

    EXPECT_TRUE(cache().ClearAllCachedVersions("character_00001"));  // removes the link only
    // symlink_status looks at the link itself, while fs::exists on the path would follow it to its
    // target.
    EXPECT_FALSE(fs::exists(fs::symlink_status(root + "/character_00001")));
    EXPECT_TRUE(fs::exists(folder / "outside/keep"));
}

TEST_F(CacheFixture, RemovingAndClearingTheCache) {
    for (auto name : {"character_00001", "character_00002"}) host.Serve(name, bundleBytes);
    for (auto name : {"character_00001", "character_00002"})
        for (uint32_t v : {1u, 3u}) ASSERT_TRUE(Download(host.Url(name), v, 0)->succeeded());
    EXPECT_EQ(cache().GetCachedVersions("character_00002"), (std::vector<uint32_t>{1, 3}));
    EXPECT_TRUE(cache().IsVersionCached("character_00002", 3));
    EXPECT_FALSE(cache().IsVersionCached("character_00002", 2));

    // Version 2 was not stored, so there is nothing to mark; MarkAsUsed reports this with false.
    EXPECT_FALSE(cache().MarkAsUsed(host.Url("character_00001"), 2));
    now = now.AddDays(1);
    EXPECT_TRUE(cache().MarkAsUsed(host.Url("character_00001"), 3));
    EXPECT_EQ(cache().GetCachedInfo("character_00001", 3)->lastUsed, now);

    EXPECT_TRUE(cache().ClearAllCachedVersions("character_00001"));
    EXPECT_TRUE(cache().GetCachedVersions("character_00001").empty());
    EXPECT_EQ(cache().GetCachedVersions("character_00002").size(), 2u);
    // Clearing a well-formed name with nothing stored counts as success, in contrast to the
    // refused names above, which give false.
    EXPECT_TRUE(cache().ClearAllCachedVersions("never_cached"));

    EXPECT_TRUE(cache().ClearCache());
    EXPECT_TRUE(cache().GetCachedVersions("character_00002").empty());
    // ClearCache empties the root but leaves the folder in place, and later downloads can be
    // stored again.
    EXPECT_TRUE(fs::is_directory(cache().Root()));
    auto d = Download(host.Url("character_00002"), 1, 0);
    EXPECT_FALSE(d->fromCache());
}

TEST_F(CacheFixture, TheCacheOutlivesTheRun) {
    host.Serve("character_00001", bundleBytes);
    ASSERT_TRUE(Download(host.Url("character_00001"), 7, bundleCrc)->succeeded());
    {
        // A second engine on the same data folder stands for the next run: it has no memory of the
        // download and has to find the bundle on disk.
        Engine next;
        next.Get<DataFolder>().SetPath(folder / "data");
        auto& cache = next.Get<AssetBundleCache>();
        EXPECT_EQ(cache.GetCachedVersions("character_00001"), (std::vector<uint32_t>{7}));
        auto d = AssetBundleDownload::Create(host.Url("character_00001"), 7, bundleCrc);
        d->Send();
        StepUntilDone(next, *d);
        EXPECT_TRUE(d->fromCache());
        // Counted per cache object, so the new engine starts from zero.
        EXPECT_EQ(cache.servedFromCacheCount(), 1);
    }
    EXPECT_EQ(host.Transfers("character_00001"), 1u);
}

TEST_F(CacheFixture, AnEngineThatEndsWithBundlesInUseEndsCleanly) {
    host.Serve("character_00001", bundleBytes);
    ASSERT_TRUE(Download(host.Url("character_00001"), 1, 0)->succeeded());
    // Declared outside the engine's scope so that it can be examined after the engine has gone.
    Ref<TextAsset> kept;
    {
        Engine next;
        next.Get<DataFolder>().SetPath(folder / "data");
        next.Get<AsyncOperations>();  // made before the cache, so ended after it
        auto d = AssetBundleDownload::Create(host.Url("character_00001"), 1, 0);
        d->Send();
        // For a cached bundle, fromCache and the bundle itself are available right after Send,
        // although the operation finishes only on a later frame. No step follows, so it is still
        // unfinished when the engine ends.
        ASSERT_TRUE(d->fromCache());
        kept = d->assetBundle()->LoadAsset<TextAsset>("Character_00001.atlas");
        ASSERT_TRUE(kept);
        d.reset();  // only the unfinished operation holds the bundle now
    }
    // The asset went with its bundle when the engine ended, and the Ref notices this instead of
    // dangling.
    EXPECT_FALSE(kept);
}
