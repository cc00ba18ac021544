// The repair of the bundle cache against the test server: a bundle of the installed version is missing,
// one box asks to download it again, and "AssetDownload" gets every row of the asset-bundle table that
// the cache lacks.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "VersionTestSupport.h"
#include "assets/Asset.h"
#include "data/AssetBundle.h"
#include "data/DatabaseAccess.h"
#include "data/Prefs.h"
#include "engine/AssetBundleCache.h"
#include "engine/DateTime.h"
#include "ui/MainSceneController.h"

namespace version_tests {
namespace {

using game::AssetBundle;
using game::DataUpdateValidator;

const BoxView RepairBox = Box(DataUpdateValidator::AssetBundleErrorMessage, {"ダウンロード"});

class CacheRepair : public VersionTest {
protected:
    void SetUp() override {
        VersionTest::SetUp();
        CreateAccount();
        game::Prefs::Set(game::PrefsKeys::MasterDataBundleVersionCode, 1);
        game::Prefs::Set(game::PrefsKeys::AssetBundleVersionCode, 1);
        game::Asset::SetBaseDownloadingURL(server().Base() + "/assetbundle/");
        engine.SetWallClock([this] { return now; });

        // The table as the download scene left it: every bundle of the server's list (the manifest row
        // too), one of them withdrawn, and a row whose name would lead out of its cache folder.
        auto list = game::AssetBundleDifferenceAPI::CreateRequest();
        game::Prefs::Set(game::PrefsKeys::AssetBundleVersionCode, 0);
        api->Call(list);
        ASSERT_TRUE(RunUntilIdle());
        game::Prefs::Set(game::PrefsKeys::AssetBundleVersionCode, 1);
        cookie = DataUpdateValidator::FormatCloudfrontCookie(list->Result.ResponseData().cloudfront_cookie);
        rows = list->Result.ResponseData().asset_bundles;
        ASSERT_GT(rows.size(), 5u);
        rows[3].is_deleted = true;
        AssetBundle escape = rows[4];
        escape.id = 9999;
        escape.name = "..";
        escape.url = "Android/..";
        rows.push_back(escape);
        for (AssetBundle& row : rows) game::DatabaseAccess::Insert(row);

        // Two bundles are in the cache.
        for (int i : {0, 1}) Cache(rows[i]);
        game::MainSceneController::SetHasForAfterTitlePreparationFinished(true);
        server().Admin("POST", "/requests/clear");
        now = now.AddHours(1);
    }

    void Cache(const AssetBundle& row) {
        auto download = engine::AssetBundleDownload::Create(game::Asset::BaseDownloadingURL() + row.url,
                                                            static_cast<uint32_t>(row.version_code), 0);
        download->SetRequestHeader("Cookie", cookie);
        download->Send();
        ASSERT_TRUE(RunUntil([&] { return download->isDone(); }));
        ASSERT_EQ(download->result(), engine::WebRequestResult::Success) << download->error();
    }

    // The rows the repair must fetch again: not withdrawn, not cached, with a usable name.
    std::vector<std::string> MissingNames() const {
        std::vector<std::string> names;
        for (size_t i = 2; i < rows.size(); ++i)
            if (!rows[i].is_deleted && rows[i].name != "..") names.push_back(rows[i].name);
        return names;
    }

    std::shared_ptr<game::SceneArguments> DownloadArguments() {
        for (const Arrival& arrival : Arrivals())
            if (arrival.scene == "AssetDownload") return arrival.arguments;
        return nullptr;
    }

    engine::DateTime now = engine::DateTime(2024, 5, 1, 12, 0, 0);
    std::string cookie;
    std::vector<AssetBundle> rows;
};

TEST_F(CacheRepair, TwoReportsShowOneBoxThatLeadsToTheDownloadOfTheMissingRows) {
    // The report comes while the loading indicator is up: the indicator goes, so the box can be answered.
    auto* loading = stacker->FindSceneController<game::LoadingSceneController>();
    ASSERT_NE(loading, nullptr);
    loading->Show();
    ASSERT_TRUE(loading->root->activeSelf());
    DataUpdateValidator::ShowAssetBundleErrorMB();
    EXPECT_FALSE(loading->root->activeSelf());
    DataUpdateValidator::ShowAssetBundleErrorMB();
    driver.Step();
    EXPECT_THAT(OpenBoxes(), testing::ElementsAre(RepairBox));
    EXPECT_TRUE(DataUpdateValidator::IsExpiredAssetRecovering());

    Press("ダウンロード");
    EXPECT_TRUE(OpenBoxes().empty());
    ASSERT_TRUE(RunUntil([&] { return DownloadArguments() != nullptr; }));
    EXPECT_EQ(Screens(), std::vector<std::string>{"AssetDownload"});
    EXPECT_FALSE(DataUpdateValidator::IsExpiredAssetRecovering());
    EXPECT_FALSE(game::MainSceneController::HasForAfterTitlePreparationFinished());

    ojson log = server().Admin("GET", "/requests?path=/api/asset_bundle/difference");
    ASSERT_EQ(log["requests"].size(), 1u);
    EXPECT_EQ(ojson::parse(log["requests"][0]["body"].get<std::string>()),
              ojson::parse(R"({"start_index":0,"record_count":0})"));

    auto arguments = DownloadArguments();
    EXPECT_EQ(arguments->GetInt("MasterDataBundleDiffVersionCode", 0), 1);
    EXPECT_EQ(arguments->GetInt("ABDiffVersionCode", 0), 1);
    EXPECT_FALSE(arguments->HasKey("MasterDataBundlePathList"));
    EXPECT_FALSE(arguments->HasKey("MasterDataBundleCookie"));
    auto list = arguments->GetObject<std::vector<AssetBundle>>("ABDiffList", {});
    std::vector<std::string> names;
    double size = 0;
    for (const AssetBundle& row : list) {
        names.push_back(row.name);
        size += row.size;
    }
    EXPECT_EQ(names, MissingNames());
    EXPECT_FLOAT_EQ(arguments->GetFloat("DownloadSize", 0), static_cast<float>(size));
    // The cookie opens the bundles for the download.
    cookie = *arguments->GetString("AssetBundleCookie", std::nullopt);
    ASSERT_FALSE(list.empty());
    Cache(list[0]);
    EXPECT_TRUE(engine::Log::Contains("\"..\""));

    // The cached copies were marked as used.
    auto& cache = engine.Get<engine::AssetBundleCache>();
    for (int i : {0, 1}) {
        auto info = cache.GetCachedInfo(rows[i].name, static_cast<uint32_t>(rows[i].version_code));
        ASSERT_TRUE(info.has_value());
        EXPECT_EQ(info->lastUsed, now);
    }
}

TEST_F(CacheRepair, WithoutNetworkTheWarningComesAndTheRepairBoxStays) {
    DataUpdateValidator::ShowAssetBundleErrorMB();
    driver.Step();
    engine.Get<engine::Device>().internetReachability = engine::NetworkReachability::NotReachable;
    Press("ダウンロード");
    ASSERT_EQ(OpenBoxes().size(), 2u);
    EXPECT_EQ(OpenBoxes()[0], RepairBox);
    EXPECT_EQ(OpenBoxes()[1].message, "ネットワークに接続されていません。");
    Press(game::LocalizedText::GetText("OK"));
    EXPECT_THAT(OpenBoxes(), testing::ElementsAre(RepairBox));
    EXPECT_TRUE(DataUpdateValidator::IsExpiredAssetRecovering());

    engine.Get<engine::Device>().internetReachability = engine::NetworkReachability::ReachableViaLocalAreaNetwork;
    Press("ダウンロード");
    ASSERT_TRUE(RunUntil([&] { return DownloadArguments() != nullptr; }));
}

// A failed repair request waits for the player like any other: while it does, the repair is still under
// way; "リトライ" sends it again and the repair goes on.
TEST_F(CacheRepair, AFailedRepairRequestCanBeRetried) {
    server().Admin("POST", "/faults", {{"path", "/api/asset_bundle/difference"}, {"http_status", 500}});
    DataUpdateValidator::ShowAssetBundleErrorMB();
    driver.Step();
    Press("ダウンロード");
    ASSERT_TRUE(RunUntil([&] { return api->IsWaitingErrorSolution(); }));
    driver.Step(2);
    ASSERT_EQ(OpenBoxes().size(), 1u);
    EXPECT_THAT(OpenBoxes()[0].buttons, testing::ElementsAre("タイトル", "リトライ", "問い合わせ"));
    EXPECT_TRUE(DataUpdateValidator::IsExpiredAssetRecovering());
    // A report meanwhile starts no second repair.
    DataUpdateValidator::ShowAssetBundleErrorMB();
    driver.Step();
    EXPECT_EQ(OpenBoxes().size(), 1u);

    Press("リトライ");
    ASSERT_TRUE(RunUntil([&] { return DownloadArguments() != nullptr; }));
    EXPECT_FALSE(DataUpdateValidator::IsExpiredAssetRecovering());
    EXPECT_EQ(DownloadArguments()->GetObject<std::vector<AssetBundle>>("ABDiffList", {}).size(), MissingNames().size());
}

// A repair whose failed request is dropped ("タイトル"), or whose box goes away without starting it, is
// over: the next missing bundle starts a new one.
TEST_F(CacheRepair, ADroppedRepairOrAClosedBoxEndsTheRepair) {
    server().Admin("POST", "/faults", {{"path", "/api/asset_bundle/difference"}, {"http_status", 500}});
    DataUpdateValidator::ShowAssetBundleErrorMB();
    driver.Step();
    Press("ダウンロード");
    ASSERT_TRUE(RunUntil([&] { return api->IsWaitingErrorSolution(); }));
    driver.Step(2);
    Press("タイトル");
    ASSERT_TRUE(RunUntil([&] { return Screens() == std::vector<std::string>{"Title"}; }));
    EXPECT_TRUE(OpenBoxes().empty());
    EXPECT_FALSE(DataUpdateValidator::IsExpiredAssetRecovering());
    EXPECT_EQ(DownloadArguments(), nullptr);

    DataUpdateValidator::ShowAssetBundleErrorMB();
    driver.Step();
    EXPECT_THAT(OpenBoxes(), testing::ElementsAre(RepairBox));
    // Every box closed by someone else, the repair box with them.
    game::MessageBoxManager::Instance()->DismissAll();
    driver.Step();
    EXPECT_FALSE(DataUpdateValidator::IsExpiredAssetRecovering());
    DataUpdateValidator::ShowAssetBundleErrorMB();
    driver.Step();
    EXPECT_THAT(OpenBoxes(), testing::ElementsAre(RepairBox));
}

}  // namespace
}  // namespace version_tests
