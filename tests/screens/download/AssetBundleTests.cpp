// The bundle part of the download: rows of the asset-bundle table written one a frame, bundles cached
// with the asset-bundle cookie, the version stored, missing bundles fetched again; and the handler of
// failed bundle downloads in any screen.
#include <algorithm>
#include <filesystem>

#include "DownloadTestSupport.h"
#include "assets/AssetURI.h"
#include "assets/SpriteAtlasResource.h"
#include "engine/WebRequest.h"
#include "support/ScopedConfiguration.h"

namespace download_tests {
namespace {

using game::Asset;
using game::AssetBundle;
using game::DatabaseAccess;

std::optional<AssetBundle> TableRow(const std::string& name) {
    for (const AssetBundle& row : DatabaseAccess::SelectFrom<AssetBundle>().ToList())
        if (row.name == name) return row;
    return std::nullopt;
}

class BundleDownload : public DownloadTest {
protected:
    // Master data and bundles at version 1 are installed; in the server's latest bundle version the
    // named bundles changed and the deleted ones were withdrawn.
    void ChangeBundles(int version, const std::vector<std::string>& changed, const std::vector<std::string>& deleted = {}) {
        Admin("POST", "/versions", {{"latest_asset_bundle_version_code", version}, {"asset_bundles", changed},
                                    {"deleted_asset_bundles", deleted}});
    }
    engine::AssetBundleCache& Cache() { return Engine().Get<engine::AssetBundleCache>(); }
};

TEST_F(BundleDownload, WritesTheChangedRowsCachesTheBundlesStoresTheVersionAndReportsTheFirstDownloadOnce) {
    Installed(1, 1);
    // The table already lists one of the bundles, under an id of the device's own, with a cached copy of
    // its old version.
    AssetBundle old;
    old.id = 7001;
    old.platform = game::Platform::Android;
    old.name = "character_00001";
    old.url = "Android/character_00001";
    old.version_code = 1;
    DatabaseAccess::RunInTransaction([&] { DatabaseAccess::Insert(old); });
    std::filesystem::path oldCopy = std::filesystem::path(Cache().Root()) / "character_00001" / "1";
    std::filesystem::create_directories(oldCopy);
    std::ofstream(oldCopy / "bundle") << "old";

    ChangeBundles(2, {"character_00001", "character_00002"}, {"character_00003"});
    CreateAccount();
    Admin("POST", "/requests/clear");
    StartDownloadThroughVersionCheck();
    if (::testing::Test::HasFatalFailure()) return;
    std::vector<std::string> labels;
    ASSERT_TRUE(RunUntil([this] { return !Arrivals().empty(); }, {}, [&] {
        if (Controller()) labels.push_back(Label());
    }));
    ASSERT_TRUE(RunUntilScreen("Home"));

    // The known row keeps its id and takes the new version; the others come with the server's ids.
    std::optional<AssetBundle> first = TableRow("character_00001");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->id, 7001);
    EXPECT_EQ(first->version_code, 2);
    std::optional<AssetBundle> second = TableRow("character_00002");
    ASSERT_TRUE(second);
    EXPECT_EQ(second->version_code, 2);
    std::optional<AssetBundle> withdrawn = TableRow("character_00003");
    ASSERT_TRUE(withdrawn);
    EXPECT_TRUE(withdrawn->is_deleted);
    // The platform's manifest bundle is not the game's.
    EXPECT_FALSE(TableRow("Android"));

    // Both changed bundles are cached at the new version, the old copy is gone; the withdrawn one was
    // not fetched. Every download carried the bundle cookie.
    EXPECT_EQ(Cache().GetCachedVersions("character_00001"), std::vector<uint32_t>{2});
    EXPECT_EQ(Cache().GetCachedVersions("character_00002"), std::vector<uint32_t>{2});
    EXPECT_FALSE(std::filesystem::exists(oldCopy));
    EXPECT_FALSE(Asset::IsCached("character_00003"));
    std::vector<std::string> paths = RequestedPaths("/assetbundle/");
    std::sort(paths.begin(), paths.end());
    EXPECT_EQ(paths, (std::vector<std::string>{"/assetbundle/Android/character_00001", "/assetbundle/Android/character_00002"}));
    const ojson log = Admin("GET", "/requests");
    for (const auto& request : log["requests"])
        if (request["path"].get<std::string>().starts_with("/assetbundle/")) {
            EXPECT_EQ(request["http_status"], 200) << request["path"];
        }

    EXPECT_EQ(InstalledAssetBundles(), 2);
    EXPECT_EQ(Asset::CurrentAssetBundleVersionCode(), 2);
    EXPECT_EQ(InstalledMasterData(), 1);
    ASSERT_FALSE(labels.empty());
    EXPECT_EQ(labels.back(), "100.00 %");
    EXPECT_EQ(OfferWallEvents(), (std::vector<std::string>{"チュートリアル「初回ダウンロード開始」",
                                                           "チュートリアル「初回ダウンロード完了」"}));

    // A later download reports nothing.
    ChangeBundles(3, {"character_00004"});
    Synchronise();
    Arrivals().clear();
    StartDownloadThroughVersionCheck();
    if (::testing::Test::HasFatalFailure()) return;
    ASSERT_TRUE(RunUntil([this] { return !Arrivals().empty(); }));
    ASSERT_TRUE(RunUntilScreen("Home"));
    EXPECT_TRUE(Asset::IsCached("character_00004"));
    EXPECT_EQ(InstalledAssetBundles(), 3);
    EXPECT_EQ(OfferWallEvents().size(), 2u);
}

TEST_F(BundleDownload, MissingBundlesAreFetchedAgainThreeTimesThenOnlyTheTitleIsOffered) {
    Installed(1, 1);
    ChangeBundles(2, {"character_00001", "character_00002"});
    CreateAccount();
    Admin("POST", "/faults", {{"path", "/assetbundle/Android/character_00002"}, {"http_status", 500}, {"count", 100}});
    Admin("POST", "/requests/clear");
    StartDownloadThroughVersionCheck();
    if (::testing::Test::HasFatalFailure()) return;

    const BoxView again{"ダウンロードに失敗したため\n再度ダウンロードを行います", {"ダウンロード"}};
    const BoxView giveUp{
        "ダウンロードに失敗したためタイトルへ遷移します\n\n端末のストレージの空きを十分確保いただき\n"
        "通信環境のよい場所でダウンロードを行ってください",
        {"タイトルへ"}};
    for (int count = 0; count <= 3; ++count) {
        SCOPED_TRACE(count);
        const BoxView& expected = count < 3 ? again : giveUp;
        ASSERT_TRUE(RunUntil([&] { return OpenBoxes() == std::vector<BoxView>{expected}; }))
            << ::testing::PrintToString(OpenBoxes());
        ASSERT_NE(Controller(), nullptr);
        EXPECT_EQ(Controller()->ReDownloadCount(), count);
        EXPECT_EQ(Engine().targetFrameRate(), 30);
        // The version is stored before the end check; the bundle that arrived stays cached.
        EXPECT_EQ(InstalledAssetBundles(), 2);
        EXPECT_TRUE(Asset::IsCached("character_00001"));
        Press(expected.buttons[0]);
        if (count < 3) {
            // The retry comes up with only the missing row and asks only for its bundle.
            ASSERT_TRUE(RunUntil([&] {
                return Controller() && Controller()->Arguments()->GetInt("AssetbundleRedownloadCount", 0) == count + 1;
            }));
            auto arguments = Controller()->Arguments();
            auto rows = arguments->GetObject<std::vector<AssetBundle>>("ABDiffList", {});
            ASSERT_EQ(rows.size(), 1u);
            EXPECT_EQ(rows[0].name, "character_00002");
            EXPECT_FALSE(arguments->HasKey("MasterDataBundlePathList"));
        }
    }
    ASSERT_TRUE(RunUntilScreen("Title"));
    EXPECT_TRUE(OpenBoxes().empty());
    std::vector<std::string> paths = RequestedPaths("/assetbundle/");
    EXPECT_EQ(std::count(paths.begin(), paths.end(), "/assetbundle/Android/character_00001"), 1);
    EXPECT_EQ(std::count(paths.begin(), paths.end(), "/assetbundle/Android/character_00002"), 4);
}

TEST_F(BundleDownload, TheRetryBoxLeftOverTheTitleStillRetries) {
    Installed(1, 1);
    ChangeBundles(2, {"character_00001", "character_00002"});
    CreateAccount();
    Admin("POST", "/faults", {{"path", "/assetbundle/Android/character_00002"}, {"http_status", 500}, {"count", 1}});
    StartDownloadThroughVersionCheck();
    if (::testing::Test::HasFatalFailure()) return;
    const BoxView again{"ダウンロードに失敗したため\n再度ダウンロードを行います", {"ダウンロード"}};
    ASSERT_TRUE(RunUntil([&] { return OpenBoxes() == std::vector<BoxView>{again}; }));

    // The network goes; the disconnection box leads to the title and closes only itself.
    auto& device = Engine().Get<engine::Device>();
    device.internetReachability = engine::NetworkReachability::NotReachable;
    const BoxView disconnected{"ネットワークが切断されました。\nタイトルに遷移します。", {"タイトルへ"}};
    ASSERT_TRUE(RunUntil([&] { return OpenBoxes() == std::vector<BoxView>{again, disconnected}; }));
    Press("タイトルへ");
    ASSERT_TRUE(RunUntilScreen("Title"));
    EXPECT_EQ(OpenBoxes(), std::vector<BoxView>{again});

    // The box left over the title still does its job.
    device.internetReachability = engine::NetworkReachability::ReachableViaLocalAreaNetwork;
    Press("ダウンロード");
    ASSERT_TRUE(RunUntil([&] {
        return Controller() && Controller()->Arguments()->GetInt("AssetbundleRedownloadCount", 0) == 1;
    }));
    ASSERT_TRUE(RunUntilScreen("Home"));
    EXPECT_TRUE(Asset::IsCached("character_00002"));
}

TEST_F(BundleDownload, OnlyDeletedRowsPassTheEndCheckInTheNextFrame) {
    Installed(1, 1);
    ChangeBundles(2, {}, {"character_00005", "character_00006"});
    CreateAccount();
    Admin("POST", "/requests/clear");
    StartDownloadThroughVersionCheck();
    if (::testing::Test::HasFatalFailure()) return;
    ASSERT_TRUE(RunUntilScreen("Home"));
    EXPECT_TRUE(TableRow("character_00005")->is_deleted);
    EXPECT_TRUE(TableRow("character_00006")->is_deleted);
    EXPECT_TRUE(RequestedPaths("/assetbundle/").empty());
    EXPECT_EQ(InstalledAssetBundles(), 2);
}

TEST_F(BundleDownload, CacheFoldersAreDeletedOnlyForOnePathComponentInsideTheCache) {
    Installed(1, 1);
    CreateAccount();
    // Rows whose names would lead out of their cache folder, each already listed in the table, and a
    // folder outside the cache that such a name points at.
    std::filesystem::path outside = std::filesystem::path(folder.Path()) / "outside";
    std::filesystem::create_directories(outside / "kept");
    std::ofstream(outside / "kept" / "file") << "keep me";
    std::filesystem::path root = Cache().Root();
    std::vector<std::string> names = {"../outside/kept", "..", "a/../../outside", "/tmp"};
    std::vector<AssetBundle> rows;
    int id = 9000;
    for (const std::string& name : names) {
        AssetBundle row;
        row.id = ++id;
        row.platform = game::Platform::Android;
        row.name = name;
        row.url = "Android/" + name;
        row.version_code = 1;
        DatabaseAccess::RunInTransaction([&] { DatabaseAccess::Insert(row); });
        row.version_code = 2;
        rows.push_back(row);
    }
    auto arguments = std::make_shared<game::SceneArguments>();
    arguments->SetObject("ABDiffList", rows);
    arguments->SetInt("ABDiffVersionCode", 2);
    arguments->SetString("AssetBundleCookie", "x=y");
    StartDownload(arguments);
    // None can be fetched: the retry box comes.
    ASSERT_TRUE(RunUntil([&] { return !OpenBoxes().empty(); }));

    EXPECT_TRUE(std::filesystem::exists(outside / "kept" / "file"));
    EXPECT_TRUE(std::filesystem::exists(root));
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        std::optional<AssetBundle> row = TableRow(name);
        ASSERT_TRUE(row);
        EXPECT_EQ(row->version_code, 2);
    }
}

// A failed bundle download in any screen, by what the server answered.
struct FailedBundle {
    const char* name;
    int status;  // 0: the server's own answer to a download without a cookie
    bool withCookie;
    std::vector<BoxView> boxes;
};

class FailedBundleDownload : public BundleDownload, public ::testing::WithParamInterface<FailedBundle> {};

TEST_P(FailedBundleDownload, ShowsTheBoxOfItsStatus) {
    const FailedBundle& c = GetParam();
    Installed(1, 1);
    CreateAccount();
    ojson difference = Difference("/asset_bundle/difference", R"({"start_index":0,"record_count":0})");
    Asset::SetAssetBundleCookie(c.withCookie ? Cookie(difference) : "");
    if (c.status) Admin("POST", "/faults", {{"path_prefix", "/assetbundle/"}, {"http_status", c.status}});
    Asset::URIData data;
    data.Scheme = Asset::URIScheme::AssetBundle;
    data.Path = "Android/character_00007";
    data.AssetName = data.AssetbundleName = "character_00007";
    data.Version = 1;
    bool done = false;
    Asset::CacheAssetBundle(data, [&] { done = true; });
    ASSERT_TRUE(RunUntil([&] { return done; }));
    Step(2);
    EXPECT_EQ(OpenBoxes(), c.boxes);
    EXPECT_FALSE(Asset::IsCached("character_00007"));
    EXPECT_TRUE(engine::Log::Contains("responseCode = " + std::to_string(c.status ? c.status : 403)));
    if (!c.boxes.empty() && c.boxes[0].buttons[0] == "タイトルへ") {
        Press("タイトルへ");
        EXPECT_TRUE(RunUntilScreen("Title"));
        EXPECT_TRUE(OpenBoxes().empty());
    }
}

const BoxView TimeoutBox{"ダウンロードに失敗しました\nネットワーク状況を確認し再度お試しください", {"タイトルへ"}};
const BoxView RepairBox{"問題を検知したため\nデータの更新を行います", {"ダウンロード"}};

INSTANTIATE_TEST_SUITE_P(Statuses, FailedBundleDownload,
                         ::testing::Values(FailedBundle{"RequestTimeout", 408, true, {TimeoutBox}},
                                           FailedBundle{"GatewayTimeout", 504, true, {TimeoutBox}},
                                           FailedBundle{"ForbiddenWithACookie", 403, true, {}},
                                           FailedBundle{"ForbiddenWithoutACookie", 0, false, {RepairBox}},
                                           FailedBundle{"ServerError", 500, true, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BundleDownload, ARefusedDownloadWithoutACookieIsRepairedThroughTheDownload) {
    Installed(1, 0);
    CreateAccount();
    ojson difference = Difference("/asset_bundle/difference", R"({"start_index":0,"record_count":0})");
    Installed(1, 1);
    AssetBundle row;
    for (const auto& listed : difference["asset_bundles"])
        if (listed["name"] == "character_00008") row = BundleRow(listed);
    ASSERT_EQ(row.name, "character_00008");
    DatabaseAccess::RunInTransaction([&] { DatabaseAccess::Insert(row); });
    // After a restart the library holds no cookie: the server refuses the download.
    Asset::SetAssetBundleCookie("");
    Asset::URIData data;
    data.Scheme = Asset::URIScheme::AssetBundle;
    data.Path = row.url;
    data.AssetName = data.AssetbundleName = row.name;
    data.Version = row.version_code;
    Asset::CacheAssetBundle(data, {});
    ASSERT_TRUE(RunUntil([&] { return OpenBoxes() == std::vector<BoxView>{RepairBox}; }));

    Press("ダウンロード");
    ASSERT_TRUE(RunUntilScreen("Home"));
    EXPECT_TRUE(Asset::IsCached("character_00008"));
    EXPECT_FALSE(Asset::AssetBundleCookie().empty());
}

TEST_F(BundleDownload, LosingTheNetworkShowsTheDisconnectionBoxThatLeadsToTheTitle) {
    Installed(1, 1);
    ChangeBundles(2, {"character_00009", "character_00010"});
    CreateAccount();
    // The server holds the downloads back until the network is away.
    Admin("POST", "/faults", {{"path_prefix", "/assetbundle/"}, {"hold", true}, {"count", 2}});
    StartDownloadThroughVersionCheck();
    if (::testing::Test::HasFatalFailure()) return;
    ASSERT_TRUE(RunUntil([this] { return Controller()->IsCaching(); }));
    auto& device = Engine().Get<engine::Device>();
    device.internetReachability = engine::NetworkReachability::NotReachable;
    const BoxView disconnected{"ネットワークが切断されました。\nタイトルに遷移します。", {"タイトルへ"}};
    ASSERT_TRUE(RunUntil([&] { return OpenBoxes() == std::vector<BoxView>{disconnected}; }));
    std::string label = Label();
    // The downloads end underneath; while the network is away the screen neither moves nor ends.
    ASSERT_TRUE(RunUntil([this] {
        if (Admin("GET", "/faults")["held"] != 0) Admin("POST", "/faults/release");
        return Asset::IsCached("character_00009") && Asset::IsCached("character_00010");
    }));
    Step(30);
    EXPECT_EQ(Label(), label);
    EXPECT_EQ(OpenBoxes(), std::vector<BoxView>{disconnected});
    EXPECT_EQ(Screens(), std::vector<std::string>{"AssetDownload"});

    Press("タイトルへ");
    ASSERT_TRUE(RunUntilScreen("Title"));
    EXPECT_TRUE(OpenBoxes().empty());
}


// A bundle download that ends without an answer, in each way a server can fail to give one, is
// retried through the retry box like any failed download.
struct UnansweredBundle {
    const char* name;
    ojson fault;
};

class UnansweredBundleDownload : public BundleDownload, public ::testing::WithParamInterface<UnansweredBundle> {
protected:
    void SetUp() override {
        // A stalled answer is given up after a second.
        limits.Set(engine::Http::StallTimeoutKey, "1");
        BundleDownload::SetUp();
    }
    test_support::ScopedConfiguration limits;
};

TEST_P(UnansweredBundleDownload, EndsInTheRetryBox) {
    Installed(1, 1);
    ChangeBundles(2, {"character_00011", "character_00012"});
    CreateAccount();
    ojson fault = GetParam().fault;
    fault["path"] = "/assetbundle/Android/character_00012";
    Admin("POST", "/faults", fault);
    StartDownloadThroughVersionCheck();
    if (::testing::Test::HasFatalFailure()) return;

    const BoxView again{"ダウンロードに失敗したため\n再度ダウンロードを行います", {"ダウンロード"}};
    ASSERT_TRUE(FramesUntil([&] { return OpenBoxes() == std::vector<BoxView>{again}; }))
        << ::testing::PrintToString(OpenBoxes());
    EXPECT_TRUE(Asset::IsCached("character_00011"));
    EXPECT_FALSE(Asset::IsCached("character_00012"));
    Admin("POST", "/faults/clear");
    // What follows is answered; a busy machine gets the usual time for it.
    limits.Set(engine::Http::StallTimeoutKey, "30");
    Press("ダウンロード");
    ASSERT_TRUE(RunUntilScreen("Home"));
    EXPECT_TRUE(Asset::IsCached("character_00012"));
    EXPECT_TRUE(OpenBoxes().empty());
}

INSTANTIATE_TEST_SUITE_P(Faults, UnansweredBundleDownload,
                         ::testing::Values(UnansweredBundle{"DroppedConnection", {{"drop", true}, {"count", 10}}},
                                           UnansweredBundle{"StalledServer", {{"stall", true}}},
                                           UnansweredBundle{"HalfSentBody", {{"half_body", true}}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The CRC of a bundle row is checked whichever way the server writes it, also for a CRC above
// 2147483647 (negative in the signed spelling): bytes that are not the listed ones are refused and
// fetched again, the listed ones are cached.
TEST_F(BundleDownload, TheCrcIsCheckedInEitherSpelling) {
    Installed(1, 0);
    CreateAccount();
    // Bundles whose CRC does not fit a signed 32-bit number.
    std::vector<std::string> high;
    ojson listing = Difference("/asset_bundle/difference", R"({"start_index":0,"record_count":0})");
    for (const auto& row : listing["asset_bundles"])
        if (row["crc"].get<std::string>().starts_with("-") && row["name"] != "Android") high.push_back(row["name"]);
    ASSERT_GE(high.size(), 4u);
    Installed(1, 1);

    int version = 1;
    for (const char* spelling : {"unsigned", "signed"}) {
        SCOPED_TRACE(spelling);
        Admin("POST", "/settings", {{"crc_spelling", spelling}});
        const std::string tampered = high.back();
        high.pop_back();
        const std::string sound = high.back();
        high.pop_back();
        ChangeBundles(++version, {tampered, sound});
        Synchronise();
        Admin("POST", "/faults", {{"path", "/assetbundle/Android/" + tampered}, {"tamper", true}});
        Admin("POST", "/requests/clear");
        StartDownloadThroughVersionCheck();
        if (::testing::Test::HasFatalFailure()) return;
        // The rows carry the CRC as the server wrote it.
        ASSERT_TRUE(RunUntil([&] { return TableRow(sound) && TableRow(sound)->version_code == version; }));
        EXPECT_EQ(TableRow(sound)->crc.starts_with("-"), std::string(spelling) == "signed");

        const BoxView again{"ダウンロードに失敗したため\n再度ダウンロードを行います", {"ダウンロード"}};
        ASSERT_TRUE(RunUntil([&] { return OpenBoxes() == std::vector<BoxView>{again}; }))
            << ::testing::PrintToString(OpenBoxes());
        EXPECT_TRUE(Asset::IsCached(sound));
        EXPECT_FALSE(Asset::IsCached(tampered));
        EXPECT_TRUE(engine::Log::Contains("CRC Mismatch"));

        // Fetched again untouched, it passes.
        Press("ダウンロード");
        ASSERT_TRUE(RunUntilScreen("Home"));
        EXPECT_TRUE(Asset::IsCached(tampered));
        EXPECT_EQ(RequestedPaths("/assetbundle/Android/" + tampered).size(), 2u);
        engine::Log::Clear();
    }
}

// A bundle that a screen holds loaded when the download brings its new version: the new version is
// fetched and cached in the first run, with no retry box, while the screen keeps the loaded one; once
// that is released, the next load takes the new version from the cache.
TEST_F(BundleDownload, ANewVersionOfALoadedBundleIsCachedInTheFirstRun) {
    Installed(1, 0);
    CreateAccount();
    ojson listing = Difference("/asset_bundle/difference", R"({"start_index":0,"record_count":0})");
    Asset::SetAssetBundleCookie(Cookie(listing));
    for (const auto& row : listing["asset_bundles"])
        if (row["name"] == "bg_00001") {
            AssetBundle bundle = BundleRow(row);
            DatabaseAccess::RunInTransaction([&] { DatabaseAccess::Insert(bundle); });
        }
    ASSERT_TRUE(TableRow("bg_00001"));
    Installed(1, 1);

    // A screen loads the background atlas, and keeps it.
    const std::string uri = game::AssetURI::Backgrounds::BG_Arg0_BG_Arg1_Atlas(1, 1);
    engine::Ref<game::SpriteAtlasResource> held;
    Asset::LoadAsync<game::SpriteAtlasResource>(uri, [&](game::SpriteAtlasResource* atlas) { held = atlas; });
    ASSERT_TRUE(RunUntil([&] { return held.Get() != nullptr; }));
    EXPECT_EQ(Cache().GetCachedVersions("bg_00001"), std::vector<uint32_t>{1});

    ChangeBundles(2, {"bg_00001"});
    Synchronise();
    Admin("POST", "/requests/clear");
    StartDownloadThroughVersionCheck();
    if (::testing::Test::HasFatalFailure()) return;
    int boxFrames = 0;
    ASSERT_TRUE(RunUntil([this] { return !Arrivals().empty(); }, {}, [&] { boxFrames += !OpenBoxes().empty(); }));
    ASSERT_TRUE(RunUntilScreen("Home"));
    EXPECT_EQ(boxFrames, 0) << "no box came up";
    EXPECT_EQ(Controller(), nullptr);
    EXPECT_EQ(Cache().GetCachedVersions("bg_00001"), std::vector<uint32_t>{2});
    EXPECT_EQ(RequestedPaths("/assetbundle/"), std::vector<std::string>{"/assetbundle/Android/bg_00001"});
    EXPECT_EQ(InstalledAssetBundles(), 2);

    // The screen's atlas is still there, from the bundle it was loaded with.
    EXPECT_EQ(Asset::Get<game::SpriteAtlasResource>(uri), held.Get());
    std::string error;
    auto loaded = game::AssetBundleManager::GetLoadedAssetBundle("Android/bg_00001", error);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->m_Version, 1u);

    // Released and loaded again: the new version, from the cache.
    Asset::Unload(uri);
    const int servedBefore = Cache().servedFromCacheCount();
    held = nullptr;
    Asset::LoadAsync<game::SpriteAtlasResource>(uri, [&](game::SpriteAtlasResource* atlas) { held = atlas; });
    ASSERT_TRUE(RunUntil([&] { return held.Get() != nullptr; }));
    EXPECT_EQ(Cache().servedFromCacheCount(), servedBefore + 1);
    loaded = game::AssetBundleManager::GetLoadedAssetBundle("Android/bg_00001", error);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->m_Version, 2u);
    EXPECT_EQ(RequestedPaths("/assetbundle/").size(), 1u);
    Asset::Unload(uri);
}

}  // namespace
}  // namespace download_tests
