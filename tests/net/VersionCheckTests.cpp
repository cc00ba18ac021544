// The version check of app, master data and asset bundles: the rules on their own, and the whole check
// against the test server, from the versions of the last response to the box and the download scene's
// arguments.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>

#include "VersionTestSupport.h"
#include "data/AssetBundle.h"
#include "data/Prefs.h"
#include "engine/WebRequest.h"

namespace version_tests {
namespace {

using game::DataUpdateValidator;
using game::Prefs;
using MasterDataBundles = std::vector<game::MasterDataBundleDifferenceAPI::MasterDataBundle>;
using AssetBundles = std::vector<game::AssetBundle>;

// Checks when the client counts its app, master data or asset bundles as out of date, and what it
// then shows, requests and hands to the download scene. The VersionRules tests call the
// validator's static rules directly, with installed codes in the settings and the server's
// versions in static fields. The VersionCheck tests go the whole way: Arrange sets server and
// client versions and lets an account creation carry them over, Check runs the queue until it is
// idle, and the test then reads the boxes, the request log and the scene arguments.
const std::string ForcedAppMessage = DataUpdateValidator::ClientUpdateMessage;
const std::string OptionalAppMessage = DataUpdateValidator::OptionalClientUpdateMessage;
const std::string StorageMessage = DataUpdateValidator::StorageIsFillMessage;

std::string DownloadMessage(const std::string& mb) {
    // Compared with the box's text character for character; mb is already formatted, so "1.5"
    // gives "ダウンロードサイズ1.5MB".
    return "追加データがあります。\nダウンロードサイズ" + mb + "MB\n\n※Wi-Fi環境で行うことをオススメします。";
}

// --- The rules on their own -------------------------------------------------------------------------

class VersionRules : public VersionTest {};

TEST_F(VersionRules, AppVersionsCompareMajorThenMinorThenThirdPart) {
    struct Case {
        const char* version;
        const char* other;
        bool older;
    };
    // Parts compare as numbers and not as text, so "1.10.0" is newer than "1.9.5". The first part
    // that differs decides: "1.9.9" is older than "2.0.0" although its later parts are larger.
    const std::vector<Case> cases = {
        {"1.0.0", "1.0.0", false}, {"1.0.0", "1.0.1", true},  {"1.0.9", "1.1.0", true},  {"1.9.9", "2.0.0", true},
        {"2.0.0", "1.5.0", false}, {"1.10.0", "1.9.5", false}, {"1.2.3", "1.2.2", false}, {"3.0.0", "2.9.9", false},
        {"1.0.10", "1.0.9", false}, {"0.9.0", "1.0.0", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DataUpdateValidator::IsOlderVersion(c.version, c.other), c.older)
            << c.version << " against " << c.other;
}

// The app (this build's version, 1.0.0) against the versions of the last response.
TEST_F(VersionRules, TheAppIsOutOfDateOnlyBelowTheLatestOrForcedVersion) {
    // The cases below are written for a build at 1.0.0, so the test stops here when the build has
    // another version.
    ASSERT_EQ(game::ClientVersion, "1.0.0");
    struct Case {
        const char* latest;
        bool older;
    };
    // "0.9.5" has a larger minor and third part than 1.0.0 but a smaller major, so it must not
    // count as newer. An empty version stands for no answer yet and asks for nothing.
    for (Case c : {Case{"", false}, Case{"1.0.0", false}, Case{"1.0.1", true}, Case{"2.0.0", true},
                   Case{"0.5.0", false}, Case{"0.9.5", false}}) {
        DataUpdateValidator::LatestClientVersion = c.latest;
        // With the forced version empty, even a newer latest version must not force an update; the
        // two fields are judged separately.
        DataUpdateValidator::ForceUpdateClientVersion = "";
        EXPECT_EQ(DataUpdateValidator::IsClientDff(), c.older) << c.latest;
        EXPECT_FALSE(DataUpdateValidator::IsForceClientDiff()) << c.latest;
        DataUpdateValidator::ForceUpdateClientVersion = c.latest;
        EXPECT_EQ(DataUpdateValidator::IsForceClientDiff(), c.older) << c.latest;
    }
}

TEST_F(VersionRules, VersionPartsAreTheNumbersAroundTheFirstAndLastDot) {
    struct Case {
        const char* text;
        int major, minor, region;
    };
    // The third part needs a second dot: in "1.2" the first and last dot are the same, so minor
    // and third part both read 0. Text without digits also reads 0 and raises no error.
    const std::vector<Case> cases = {
        {"1.2.3", 1, 2, 3}, {"10.20.30", 10, 20, 30}, {"1.2", 1, 0, 0},
        {"7", 7, 0, 0},     {"", 0, 0, 0},           {"a.b.c", 0, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DataUpdateValidator::PickUpClientMajorVersion(c.text), c.major) << c.text;
        EXPECT_EQ(DataUpdateValidator::PickUpClientMinorVersion(c.text), c.minor) << c.text;
        EXPECT_EQ(DataUpdateValidator::PickUpClientRegionVersion(c.text), c.region) << c.text;
    }
}

TEST_F(VersionRules, DataVersionsAreOutOfDateBelowTheLatestAndTheForcedCodes) {
    // Master data at 4 is below the latest 5 but not below the forced 4, so equal codes are up to
    // date. Bundles at 6 match the latest 6 but are below the forced 7, which shows that the
    // forced code is not limited by the latest one.
    Prefs::Set(game::PrefsKeys::MasterDataBundleVersionCode, 4);
    Prefs::Set(game::PrefsKeys::AssetBundleVersionCode, 6);
    DataUpdateValidator::LatestMasterDataBundleVersionCode = 5;
    DataUpdateValidator::ForceUpdateMasterDataBundleVersionCode = 4;
    DataUpdateValidator::LatestAssetBundleVersionCode = 6;
    DataUpdateValidator::ForceLatestAssetBundleVersionCode = 7;
    EXPECT_TRUE(DataUpdateValidator::IsMasterDataDiff());
    EXPECT_FALSE(DataUpdateValidator::IsForcedMasterDataDiff());
    EXPECT_FALSE(DataUpdateValidator::IsAssetBundleDiff());
    EXPECT_TRUE(DataUpdateValidator::IsForcedAssetBundleDiff());

    EXPECT_TRUE(DataUpdateValidator::CheckVersionCodeExist());
    // One missing key is enough for the answer to be false; the master-data code is still stored.
    Prefs::DeleteKey("AssetBundleVersionCode");
    EXPECT_FALSE(DataUpdateValidator::CheckVersionCodeExist());
}

TEST_F(VersionRules, TheCookieTurnsColonsAndCommasIntoAHeaderValue) {
    // No cookie and an empty cookie give the same empty header value.
    EXPECT_EQ(DataUpdateValidator::FormatCloudfrontCookie(std::nullopt), "");
    EXPECT_EQ(DataUpdateValidator::FormatCloudfrontCookie(std::string()), "");
    EXPECT_EQ(DataUpdateValidator::FormatCloudfrontCookie(std::string("CloudFront-Policy:abc,CloudFront-Signature:d,"
                                                                      "CloudFront-Key-Pair-Id:k")),
              "CloudFront-Policy=abc;CloudFront-Signature=d;CloudFront-Key-Pair-Id=k");
}

TEST_F(VersionRules, TheDownloadSizeIsShownInMegabytesWithOneDecimalAndAtLeastATenth) {
    EXPECT_EQ(DataUpdateValidator::DownloadSizeText(0), "0.1");
    // 50000 bytes are about 0.05 MB, which is raised to the smallest size shown, 0.1. A megabyte
    // is 1048576 bytes here, so 1572864 gives 1.5.
    EXPECT_EQ(DataUpdateValidator::DownloadSizeText(50000), "0.1");
    EXPECT_EQ(DataUpdateValidator::DownloadSizeText(1572864), "1.5");
    EXPECT_EQ(DataUpdateValidator::DownloadSizeText(10485760), "10.0");
    // Far beyond any integer type, so this would fail if the size went through one. The expected
    // text comes from the same float division, which avoids spelling out its digits.
    EXPECT_EQ(DataUpdateValidator::DownloadSizeText(1e30f), engine::Format("{0:F1}", 1e30f / 1048576.0f));
}

TEST_F(VersionRules, TheDownloadMustBeStrictlySmallerThanTheFreeStorage) {
    auto& folder = engine.Get<engine::DataFolder>();
    // 3 MB are 3145728 bytes: a download of exactly that size is refused, and one byte less is
    // accepted.
    folder.SetFreeSpaceOverride(3 * 1048576);
    EXPECT_DOUBLE_EQ(DataUpdateValidator::AvailableStorageMB(), 3.0);
    EXPECT_FALSE(DataUpdateValidator::CheckAvailableStorage(3 * 1048576));
    EXPECT_TRUE(DataUpdateValidator::CheckAvailableStorage(3 * 1048576 - 1));
    EXPECT_FALSE(DataUpdateValidator::CheckAvailableStorage(3 * 1048576 + 1));
}

// --- The whole check against the test server ---------------------------------------------------------

// Installed versions and the versions that the server's envelopes carry.
struct Versions {
    // With these defaults installed, latest and forced versions all agree and nothing is out of
    // date, so a test names only the fields that differ. Designated initializers must follow the
    // order of declaration, so moving a field breaks the tests that name it.
    std::string latestApp = "1.0.0";
    std::string forcedApp = "1.0.0";
    int installedMasterData = 1, latestMasterData = 1, forcedMasterData = 1;
    int installedBundles = 1, latestBundles = 1, forcedBundles = 1;
};

class VersionCheck : public VersionTest {
protected:
    // The server's versions, the installed ones, an account whose creation carried the versions to the
    // client, and every request after it forgotten.
    void Arrange(const Versions& v, std::vector<std::string> bumpedTables = {}) {
        // The installed side lives in the settings, while the server's side reaches the
        // validator's static fields only through a response.
        Prefs::Set(game::PrefsKeys::MasterDataBundleVersionCode, v.installedMasterData);
        Prefs::Set(game::PrefsKeys::AssetBundleVersionCode, v.installedBundles);
        ojson versions = {{"latest_client_version", v.latestApp},
                          {"force_update_client_version", v.forcedApp},
                          {"latest_master_data_bundle_version_code", v.latestMasterData},
                          {"force_update_master_data_bundle_version_code", v.forcedMasterData},
                          {"latest_asset_bundle_version_code", v.latestBundles},
                          {"force_update_asset_bundle_version_code", v.forcedBundles}};
        // The key is left out entirely when no table is named; a raised version code then comes
        // without changed tables.
        if (!bumpedTables.empty()) versions["master_data_tables"] = bumpedTables;
        ServerVersions(versions);
        // The creation's response is what brings the versions set above to the client, so it has
        // to follow ServerVersions.
        CreateAccount();
        ASSERT_EQ(DataUpdateValidator::LatestClientVersion, v.latestApp);
        // Cleared last, so that Paths lists only what the check itself requests and not
        // "/user/create".
        server().Admin("POST", "/requests/clear");
    }

    // Runs the full check (or the data check only) until the queue has gone quiet.
    void Check(bool full = true) {
        // The callback counts its calls, so a test can tell one call from none and from two.
        auto skip = [this] { ++skipped; };
        if (full)
            DataUpdateValidator::ValidateAll(skip);
        else
            DataUpdateValidator::ValidateData(skip);
        // Needs a queue that can finish. A test whose request ends in the error chain calls the
        // validator itself and waits for the error.
        ASSERT_TRUE(RunUntilIdle());
        driver.Step(2);
    }

    std::vector<std::string> Paths() {
        std::vector<std::string> paths;
        // The prefix keeps the list to API calls; content files such as those below
        // "/master_data/" are not in it.
        ojson log = server().Admin("GET", "/requests?path_prefix=/api/");
        for (const auto& request : log["requests"])
            paths.push_back(request["path"].get<std::string>());
        return paths;
    }

    // The arguments "AssetDownload" came up with; null when it did not come up.
    std::shared_ptr<game::SceneArguments> DownloadArguments() {
        // Takes the first arrival it finds, so a test that starts a download more than once has to
        // clear Arrivals in between.
        for (const Arrival& arrival : Arrivals())
            if (arrival.scene == "AssetDownload") return arrival.arguments;
        return nullptr;
    }

    // Presses "開始" and expects the stacks cleared to "AssetDownload".
    std::shared_ptr<game::SceneArguments> Start() {
        Press("開始");
        // EXPECT is used here because gtest's fatal assertions can only stand in functions that
        // return void.
        EXPECT_TRUE(RunUntil([&] { return DownloadArguments() != nullptr; }));
        EXPECT_EQ(Screens(), std::vector<std::string>{"AssetDownload"});
        EXPECT_TRUE(OpenBoxes().empty());
        // Expects that OnSkipped has not run at all in this test, so a test with an earlier
        // skipped check has to set the counter back to 0 first.
        EXPECT_EQ(skipped, 0);
        auto arguments = DownloadArguments();
        // Empty arguments stand in for missing ones, so callers can dereference the result after a
        // failure and report the missing keys.
        return arguments ? arguments : std::make_shared<game::SceneArguments>();
    }

    static std::vector<std::string> Keys(const game::SceneArguments& arguments) {
        std::vector<std::string> keys;
        // Keys come out in this fixed order, whatever order the scene's arguments were filled in,
        // so callers can compare with ElementsAre.
        for (const char* key : {"MasterDataBundleDiffVersionCode", "MasterDataBundlePathList", "MasterDataBundleCookie",
                                "ABDiffVersionCode", "ABDiffList", "AssetBundleCookie", "DownloadSize"})
            if (arguments.HasKey(key)) keys.push_back(key);
        return keys;
    }

    // A GET of one content file with the cookie the download scene is handed; its HTTP status.
    long Fetch(const std::string& path, const std::string& cookie) {
        auto request = engine::WebRequest::Get(server().Base() + path);
        request->SetRequestHeader("Cookie", cookie);
        request->Send();
        // The request makes progress while RunUntil steps the engine, and the local pointer keeps
        // it alive until then.
        EXPECT_TRUE(RunUntil([&] { return request->isDone(); }));
        return request->responseCode();
    }

    // Adds up over all checks of one test; Arrange does not reset it.
    int skipped = 0;
};

TEST_F(VersionCheck, NothingNewRunsOnSkippedWithoutAnyRequest) {
    Arrange({});
    Check();
    EXPECT_EQ(skipped, 1);
    EXPECT_TRUE(OpenBoxes().empty());
    // The versions that came with the account's creation are enough to decide; no difference list
    // is asked for.
    EXPECT_TRUE(Paths().empty());
}

// Before any response every version reads empty or 0, so nothing can be out of date.
TEST_F(VersionCheck, BeforeTheFirstResponseOnSkippedRunsAtOnce) {
    // Called without Arrange and without a frame being run afterwards, so the callback has to run
    // inside this call.
    DataUpdateValidator::ValidateAll([this] { ++skipped; });
    EXPECT_EQ(skipped, 1);
    EXPECT_TRUE(OpenBoxes().empty());
}

TEST_F(VersionCheck, AForcedAppUpdateOnlyLeadsToTheStore) {
    // The app is below both the latest and the forced version, and the forced box wins. Master
    // data is out of date as well, so an empty request log at the end proves that the check
    // stopped at the app.
    Arrange({.latestApp = "1.1.0", .forcedApp = "1.0.1", .installedMasterData = 0, .latestMasterData = 1});
    Check();
    EXPECT_THAT(OpenBoxes(), testing::ElementsAre(Box(ForcedAppMessage, {"ストアを開く"})));
    Press("ストアを開く");
    EXPECT_THAT(engine.Get<engine::Device>().openedUrls, testing::ElementsAre(StorePage()));
    EXPECT_TRUE(OpenBoxes().empty());
    ASSERT_TRUE(RunUntilIdle());
    // The data checks never run.
    EXPECT_TRUE(Paths().empty());
    EXPECT_EQ(skipped, 0);
}

TEST_F(VersionCheck, AnOptionalAppUpdateCanBePutOffAndTheDataCheckGoesOn) {
    Arrange({.latestApp = "1.0.1"});
    Check();
    EXPECT_THAT(OpenBoxes(), testing::ElementsAre(Box(OptionalAppMessage, {"あとで", "ストアを開く"})));
    Press("あとで");
    ASSERT_TRUE(RunUntilIdle());
    // Nothing but the app is out of date here, so putting it off goes straight through the data
    // check to OnSkipped.
    EXPECT_TRUE(OpenBoxes().empty());
    EXPECT_EQ(skipped, 1);
    EXPECT_TRUE(engine.Get<engine::Device>().openedUrls.empty());

    // With new master data behind it, putting the app off leads to the data's box, not past it.
    Arrange({.latestApp = "1.0.1", .installedMasterData = 0, .latestMasterData = 5, .forcedMasterData = 0});
    Check();
    Press("あとで");
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(Paths(), std::vector<std::string>{"/api/master_data_bundle/difference"});
    ASSERT_EQ(OpenBoxes().size(), 1u);
    EXPECT_THAT(OpenBoxes()[0].buttons, testing::ElementsAre("あとで", "開始"));
    // Still the 1 from the first half: putting off the app has opened the data's box and has not
    // run the callback again.
    EXPECT_EQ(skipped, 1);
    Press("あとで");
    ASSERT_TRUE(RunUntilIdle());
    // Putting off the data as well ends the check, which adds the second call.
    EXPECT_EQ(skipped, 2);

    // The store button of the same box opens the store and ends the check.
    Check();
    Press("ストアを開く");
    // The list holds one page only, so neither of the earlier put-offs opened the store.
    EXPECT_THAT(engine.Get<engine::Device>().openedUrls, testing::ElementsAre(StorePage()));
    EXPECT_EQ(skipped, 2);
}

// An app (1.0.0) newer than the latest and the forced versions is never held back, whatever its minor
// and third parts are.
TEST_F(VersionCheck, ANewerAppIsNeverAskedToUpdate) {
    for (const char* latest : {"0.5.0", "0.9.5"}) {
        // Latest and forced version are both set, so neither the optional nor the forced box may
        // come up.
        Arrange({.latestApp = latest, .forcedApp = latest});
        Check();
        EXPECT_TRUE(OpenBoxes().empty()) << latest;
    }
    // One call from each of the two rounds.
    EXPECT_EQ(skipped, 2);
}

TEST_F(VersionCheck, NewMasterDataIsOfferedWithItsSizeAndHandedToTheDownload) {
    // 0 is below the latest 5 but not below the forced 0, so the update is optional and the box
    // keeps "あとで".
    Arrange({.installedMasterData = 0, .latestMasterData = 5, .forcedMasterData = 0});
    Check();
    EXPECT_EQ(Paths(), std::vector<std::string>{"/api/master_data_bundle/difference"});
    ASSERT_EQ(OpenBoxes().size(), 1u);
    BoxView box = OpenBoxes()[0];
    EXPECT_THAT(box.buttons, testing::ElementsAre("あとで", "開始"));
    auto arguments = Start();

    EXPECT_THAT(Keys(*arguments), testing::ElementsAre("MasterDataBundleDiffVersionCode", "MasterDataBundlePathList",
                                                       "MasterDataBundleCookie", "DownloadSize"));
    // The scene receives the server's latest code, not the installed one.
    EXPECT_EQ(arguments->GetInt("MasterDataBundleDiffVersionCode", 0), 5);
    auto list = arguments->GetObject<MasterDataBundles>("MasterDataBundlePathList", {});
    // With nothing installed the list holds every table the server publishes, so this number
    // changes with the set of master-data tables.
    ASSERT_EQ(list.size(), 49u);
    // Summed as double and narrowed once at the end, because DownloadSize is handed over as a
    // float; EXPECT_FLOAT_EQ allows for the last rounding.
    double size = 0;
    for (const auto& bundle : list) size += bundle.size;
    EXPECT_FLOAT_EQ(arguments->GetFloat("DownloadSize", 0), static_cast<float>(size));
    // The box named the same size.
    EXPECT_EQ(box, Box(DownloadMessage(DataUpdateValidator::DownloadSizeText(static_cast<float>(size))),
                       {"あとで", "開始"}));
    // The cookie opens the master data.
    std::string cookie = *arguments->GetString("MasterDataBundleCookie", std::nullopt);
    EXPECT_EQ(Fetch("/master_data/" + list[0].url, cookie), 200);
    // The refusal without a cookie shows that the 200 above was due to the cookie.
    EXPECT_EQ(Fetch("/master_data/" + list[0].url, ""), 403);
}

TEST_F(VersionCheck, AForcedBundleUpdateWithOptionalMasterDataShowsOneBoxWithOnlyStart) {
    // Master data at 0 is not below its forced 0, but bundles at 0 are below their forced 1. One
    // forced part is enough to take "あとで" from the shared box.
    Arrange({.installedMasterData = 0, .latestMasterData = 1, .forcedMasterData = 0, .installedBundles = 0,
             .latestBundles = 1, .forcedBundles = 1});
    // Runs the data check only, so the app's versions play no part.
    Check(false);
    EXPECT_THAT(Paths(), testing::ElementsAre("/api/master_data_bundle/difference", "/api/asset_bundle/difference"));
    ASSERT_EQ(OpenBoxes().size(), 1u);
    EXPECT_THAT(OpenBoxes()[0].buttons, testing::ElementsAre("開始"));
    EXPECT_FALSE(OpenBoxes()[0].cancelable);
    auto arguments = Start();

    // Both kinds of data are handed over together: three keys for each and one common
    // DownloadSize.
    EXPECT_EQ(Keys(*arguments).size(), 7u);
    EXPECT_EQ(arguments->GetInt("ABDiffVersionCode", 0), 1);
    auto bundles = arguments->GetObject<AssetBundles>("ABDiffList", {});
    ASSERT_FALSE(bundles.empty());
    double size = 0;
    for (const auto& bundle : arguments->GetObject<MasterDataBundles>("MasterDataBundlePathList", {}))
        size += bundle.size;
    for (const auto& bundle : bundles) {
        // The platform's manifest must not be among the bundles, and so it is missing from the
        // total as well.
        EXPECT_NE(bundle.name, "Android");
        size += bundle.size;
    }
    // One total covers both lists, master data and bundles.
    EXPECT_FLOAT_EQ(arguments->GetFloat("DownloadSize", 0), static_cast<float>(size));
    std::string cookie = *arguments->GetString("AssetBundleCookie", std::nullopt);
    EXPECT_EQ(Fetch("/assetbundle/" + bundles[0].url, cookie), 200);
}

TEST_F(VersionCheck, NewBundlesAloneCanBePutOff) {
    // Master data keeps its default of 1 everywhere, so only the bundle list is requested.
    Arrange({.installedBundles = 0, .latestBundles = 1, .forcedBundles = 0});
    Check();
    EXPECT_EQ(Paths(), std::vector<std::string>{"/api/asset_bundle/difference"});
    ASSERT_EQ(OpenBoxes().size(), 1u);
    EXPECT_THAT(OpenBoxes()[0].buttons, testing::ElementsAre("あとで", "開始"));
    Press("あとで");
    EXPECT_TRUE(OpenBoxes().empty());
    EXPECT_EQ(skipped, 1);
    // Putting the download off leaves the player on the current screen.
    EXPECT_EQ(Screens(), std::vector<std::string>{"Home"});
}

// A newer master-data version whose tables are all installed has nothing to download.
TEST_F(VersionCheck, ANewerMasterDataVersionWithoutChangedTablesIsSkipped) {
    // 1 is below 3, so the difference list is requested, but it comes back empty and the check
    // goes on as if nothing were new.
    Arrange({.installedMasterData = 1, .latestMasterData = 3, .forcedMasterData = 1});
    Check();
    EXPECT_EQ(Paths(), std::vector<std::string>{"/api/master_data_bundle/difference"});
    EXPECT_TRUE(OpenBoxes().empty());
    EXPECT_EQ(skipped, 1);

    // Once two tables are at the new version, just those two are offered.
    skipped = 0;
    // The same versions as before; only the two named tables make the difference.
    Arrange({.installedMasterData = 1, .latestMasterData = 3, .forcedMasterData = 1}, {"Item", "Stage"});
    Check();
    ASSERT_EQ(OpenBoxes().size(), 1u);
    auto arguments = Start();
    auto list = arguments->GetObject<MasterDataBundles>("MasterDataBundlePathList", {});
    ASSERT_EQ(list.size(), 2u);
    // The new code is handed over even though just two tables changed.
    EXPECT_EQ(arguments->GetInt("MasterDataBundleDiffVersionCode", 0), 3);
}

TEST_F(VersionCheck, NotEnoughFreeStorageLeadsToTheTitle) {
    // The size of the whole download, as the check reckons it.
    Arrange({.installedMasterData = 0, .latestMasterData = 1, .installedBundles = 0, .latestBundles = 1,
             .forcedBundles = 1});
    Check();
    // This first round runs without a free-space override and serves to learn the size the check
    // reckons with.
    auto arguments = Start();
    auto size = static_cast<uint64_t>(arguments->GetFloat("DownloadSize", 0));
    ASSERT_GT(size, 0u);

    struct Case {
        uint64_t free;
        bool enough;
    };
    // Free space equal to the download is still too little, as the comparison is strict; a whole
    // megabyte more is enough.
    for (Case c : {Case{size, false}, Case{size - 1, false}, Case{size + 1048576, true}}) {
        // Without this, DownloadArguments would find the arrival of the first round and the check
        // for null below would fail.
        Arrivals().clear();
        // The round before ended on another screen, so each case first goes back to "Home".
        stacker->ClearAndPush("Home");
        ASSERT_TRUE(RunUntil([&] { return Screens() == std::vector<std::string>{"Home"}; }));
        engine.Get<engine::DataFolder>().SetFreeSpaceOverride(c.free);
        Check();
        ASSERT_EQ(OpenBoxes().size(), 1u) << c.free;
        if (c.enough) {
            EXPECT_THAT(OpenBoxes()[0].buttons, testing::ElementsAre("開始")) << c.free;
            Press("開始");
            // Skips the expectations for the refused cases, which look for the storage box and the
            // title.
            continue;
        }
        EXPECT_THAT(OpenBoxes(), testing::ElementsAre(Box(StorageMessage, {"タイトルへ"}))) << c.free;
        Press("タイトルへ");
        EXPECT_TRUE(RunUntil([&] { return Screens() == std::vector<std::string>{"Title"}; })) << c.free;
        EXPECT_TRUE(OpenBoxes().empty());
        EXPECT_EQ(DownloadArguments(), nullptr);
    }
    // Neither the storage box nor a started download counts as skipped.
    EXPECT_EQ(skipped, 0);
}

// Only master data: the storage test comes right after its difference list, before the bundles are asked.
TEST_F(VersionCheck, MasterDataAloneTooLargeStopsBeforeTheBundleList) {
    Arrange({.installedMasterData = 0, .latestMasterData = 1, .installedBundles = 0, .latestBundles = 1,
             .forcedBundles = 1});
    // With a single byte free, the master data alone is already too large.
    engine.Get<engine::DataFolder>().SetFreeSpaceOverride(1);
    Check();
    // Bundles are out of date and forced too, so their missing request shows where the check
    // stopped.
    EXPECT_EQ(Paths(), std::vector<std::string>{"/api/master_data_bundle/difference"});
    EXPECT_THAT(OpenBoxes(), testing::ElementsAre(Box(StorageMessage, {"タイトルへ"})));
}

// A difference request that fails goes to the error chain and the check stops there.
TEST_F(VersionCheck, AFailedDifferenceRequestStopsTheCheck) {
    // Only bundles are out of date, so the request that fails is the first and only one of the
    // check.
    Arrange({.installedBundles = 0, .latestBundles = 1, .forcedBundles = 1});
    server().Admin("POST", "/faults", {{"path", "/api/asset_bundle/difference"}, {"http_status", 500}});
    // Not through Check, which expects the queue to go idle; here the queue stops at the error and
    // waits for the player's choice.
    DataUpdateValidator::ValidateAll([this] { ++skipped; });
    ASSERT_TRUE(RunUntil([&] { return api->IsWaitingErrorSolution(); }));
    driver.Step(2);
    EXPECT_THAT(OpenBoxes(), testing::ElementsAre(Box("通信時にエラーが発生しました。\n",
                                                     {"タイトル", "リトライ", "問い合わせ"})));
    EXPECT_EQ(skipped, 0);
}

// Rows of the difference list that the download must not take: the platform's manifest, iOS bundles and
// names that are not one path component (which could lead out of the bundle's cache folder).
TEST_F(VersionCheck, RowsTheDownloadCannotTakeAreNeitherListedNorCounted) {
    // Replaces the connection to the test server, so that the test can write the rows of the
    // answer itself.
    auto transport = std::make_shared<net_tests::InProcessTransport>();
    api->SetTransport(transport);
    game::Prefs::Set(game::PrefsKeys::AssetBundleVersionCode, 0);
    // No account is created here, so the validator's fields are set by hand. Installed 0 against a
    // forced 7 makes the bundle list due, and it is the first request to wait for an answer.
    DataUpdateValidator::LatestAssetBundleVersionCode = 7;
    DataUpdateValidator::ForceLatestAssetBundleVersionCode = 7;
    DataUpdateValidator::ValidateData([this] { ++skipped; });
    ASSERT_TRUE(RunUntil([&] { return transport->OpenCount() == 1; }));
    EXPECT_EQ(transport->sent.back().url, server().APIHost() + "asset_bundle/difference");

    ojson rows = ojson::array();
    int id = 0;
    // Ids count up from 1 and each size is 1000 times the id, so a total tells which rows went
    // into it. Only "maps", row 2, and "textures", row 9, may be taken.
    for (auto [name, platform] : std::vector<std::pair<std::string, int>>{{"Android", 2},
                                                                          {"maps", 2},
                                                                          {"ios_only", 1},
                                                                          {"..", 2},
                                                                          {"../escape", 2},
                                                                          {"sub/folder", 2},
                                                                          {"back\\slash", 2},
                                                                          {"", 2},
                                                                          {"textures", 2}})
        rows.push_back({{"id", ++id}, {"platform", platform}, {"path", "P"}, {"name", name}, {"version_code", 7},
                        {"size", 1000 * id}, {"crc", "0"}, {"url", "Android/" + name}, {"is_deleted", false}});
    ojson data = {{"cloudfront_cookie", "a:1,b:2"}, {"asset_bundle_version_code", 7}, {"record_total_count", id},
                  {"asset_bundles", rows}};
    transport->Answer(net_tests::Envelope(1, data));
    ASSERT_TRUE(RunUntil([&] { return OpenBoxes().size() == 1; }));
    auto arguments = Start();
    std::vector<std::string> names;
    for (const auto& bundle : arguments->GetObject<AssetBundles>("ABDiffList", {})) names.push_back(bundle.name);
    EXPECT_THAT(names, testing::ElementsAre("maps", "textures"));
    // 2000 for row 2 and 9000 for row 9; any other row that was counted would change the sum.
    EXPECT_FLOAT_EQ(arguments->GetFloat("DownloadSize", 0), 2000 + 9000);
    // The scene gets the cookie already turned into a header value, not the raw text of the
    // answer.
    EXPECT_EQ(*arguments->GetString("AssetBundleCookie", std::nullopt), "a=1;b=2");
    // A name that was refused is written to the log in quotes, so a dropped row leaves a trace.
    EXPECT_TRUE(engine::Log::Contains("\"../escape\""));
}

}  // namespace
}  // namespace version_tests
