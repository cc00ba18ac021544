#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/AssetBundle.h"
#include "data/TableValueContainer.h"
#include "engine/Object.h"
#include "engine/SpriteAtlas.h"
#include "engine/Task.h"
#include "engine/WebRequest.h"
#include "net/DataUpdateValidator.h"
#include "net/Endpoints.h"
#include "screens/download/DownloadIndicator.h"
#include "ui/MainSceneController.h"

namespace game {

class RecordType;

// The full screen "AssetDownload": installs a new version of the master data and of the asset bundles.
// The version check clears the stacks to it with what changed. It downloads every changed master table as
// one file and refills the table, stores the new master-data version, writes the changed rows of the
// asset-bundle table, downloads every changed bundle into the bundle cache, stores the new asset-bundle
// version and goes to "Home". While it writes the database it runs at 60 frames per second, one
// statement per frame, each in its own transaction.
//
// What it guards against:
//   - A master-data file that does not arrive (or is not a records file) is counted like one that did;
//     once every file has answered, a box offers to fetch the missing ones again ("リトライ") or to go
//     to the title.
//   - The stored master-data version is 0 (and written to the settings file) before the first table is
//     emptied; the new version is stored only once every statement of the refill has run, so a run
//     that is cut short is done again at the next start.
//   - A record that cannot be read (a malformed escape) or written (a value that its column cannot
//     take, a statement that fails) does not stop the refill; once it has ended, the run stops at the
//     failure box with the version not stored, whose "リトライ" starts the run anew.
//   - The CRC of a bundle row is read with URIDataConverter::ParseCrc, so the signed and the unsigned
//     spellings of a CRC are checked alike.
//   - A file refills only a master table of the registry: one named after a user table, the
//     asset-bundle table, the journal or no table at all is left alone. Statements take the registry's
//     table name and bind every value.
//   - Only a bundle name that is one path component has its cache folders deleted, and only inside the
//     bundle cache.
//   - Bundles missing after the downloads are fetched again by clearing the stacks to this scene with
//     only the missing rows, up to three times; then the only way is the title. Losing the network shows
//     a box that leads to the title.
class AssetDownloadSceneController : public MainSceneController {
    ENGINE_COMPONENT(AssetDownloadSceneController)

    static constexpr const char* SceneName = DataUpdateValidator::DownloadSceneName;
    static constexpr const char* HomeSceneName = "Home";
    static constexpr const char* TitleSceneName = "Title";
    static constexpr int BGMNumber = 2;
    // Retries of missing bundles before only the title is offered.
    static constexpr int MaxRedownloadCount = 3;

    // The keys of the arguments: those the version check hands over, and the retry count of missing
    // bundles.
    struct ArgumentsKey {
        static constexpr const char* MasterDataBundleDiffVersionCode =
            DataUpdateValidator::MasterDataBundleDiffVersionCodeKey;
        static constexpr const char* MasterDataBundleDiffPathList = DataUpdateValidator::MasterDataBundlePathListKey;
        static constexpr const char* MasterDataBundleCookie = DataUpdateValidator::MasterDataBundleCookieKey;
        static constexpr const char* AssetBundleDiffList = DataUpdateValidator::ABDiffListKey;
        static constexpr const char* AssetBundleDiffVersionCode = DataUpdateValidator::ABDiffVersionCodeKey;
        static constexpr const char* AssetBundleCookie = DataUpdateValidator::AssetBundleCookieKey;
        static constexpr const char* AssetbundleRedownloadCount = "AssetbundleRedownloadCount";
        static constexpr const char* DownloadSize = DataUpdateValidator::DownloadSizeKey;
    };

    static constexpr const char* RedownloadMessage = "ダウンロードに失敗したため\n再度ダウンロードを行います";
    static constexpr const char* RedownloadButton = "ダウンロード";
    static constexpr const char* GiveUpMessage =
        "ダウンロードに失敗したためタイトルへ遷移します\n\n端末のストレージの空きを十分確保いただき\n"
        "通信環境のよい場所でダウンロードを行ってください";
    static constexpr const char* ToTitleButton = "タイトルへ";
    static constexpr const char* DisconnectedMessage = "ネットワークが切断されました。\nタイトルに遷移します。";
    static constexpr const char* MasterDataFailedMessage =
        "ダウンロードに失敗しました\nネットワーク状況を確認し再度お試しください";
    static constexpr const char* RetryButton = "リトライ";

    using MasterDataBundle = MasterDataBundleDifferenceAPI::MasterDataBundle;

    // The body of one master-data file, {"records": [text, ...]}: one values text per row, written with
    // the regular-expression escapes.
    struct MasterDataBundleJson {
        std::vector<std::string> Records;
        // None when the text is not such an object.
        static std::optional<MasterDataBundleJson> Parse(std::string_view text);
        // The row of one record for the table of that name: the escapes undone, then read as a values
        // text. None when the record's escapes are malformed.
        static std::optional<TableValueContainer> Row(std::string_view className, std::string_view record);
        // The name of the first column of the row that cannot hold its value: a column of numbers or
        // bools given a text that is no number (the statement would store the text, which no reading of
        // the row could take). None when every value fits.
        static std::optional<std::string> UnfitColumn(const RecordType& type, const TableValueContainer& row,
                                                      const TableValueContainer::Statement& insert);
    };

    bool SceneDidLoadEnabled() const override { return true; }
    bool SceneWillAppearEnabled() const override { return true; }
    bool SceneDidAppearEnabled() const override { return true; }
    bool SceneDidDisappearEnabled() const override { return true; }

    engine::Task<> SceneDidLoad() override;
    engine::Task<> SceneWillAppear() override;
    engine::Task<> SceneDidAppear() override;
    engine::Task<> SceneDidDisappear() override;
    void SceneUpdate(float deltaTime) override;

    // The stored configuration's hosts: the asset library's (changes nothing once start-up has set
    // it) and the master-data host.
    void Init();
    void UpdateHUD();
    void ProgressStep(float divNum) { progress += 1 / divNum; }

    // The answer to the engine's request for an atlas that the screen's sprites name by tag, while the
    // screen is shown: loads the background atlas of the number that the tag carries and hands it to
    // the callback. A load that fails calls nothing.
    void RequestBackgroundAtlas(std::string tag, std::function<void(std::shared_ptr<engine::SpriteAtlas>)> callback);
    // The number between the last two "_" of an atlas tag ("BG_00001_Atlas" gives 1); 0 when that text
    // is not a number or the tag has fewer than two "_".
    static int BackgroundAtlasNumber(std::string_view tag);

    void GoToHome();
    bool CheckAssetbundleCached();
    void ReDownloadAssetbundle(std::vector<AssetBundle> assetBundles, float downloadSize);
    void ShowDisconnected();

    const std::string& MasterDataBundleHostUrl() const { return masterDataBundleHostUrl; }
    float Total() const { return total; }
    float Progress() const { return progress; }
    bool IsCaching() const { return isCaching; }
    bool IsShowDisconnectMB() const { return isShowDisconnectMB; }
    int ReDownloadCount() const { return reDownloadCount; }

    engine::Ref<DownloadIndicator> downloadIndicator;

protected:
    void OnDestroy() override;

private:
    void RemoveAtlasHandler();
    void LoadMasterDataDifference();
    void StartMasterDataDownloads(const std::vector<MasterDataBundle>& bundles);
    engine::Task<> DownloadMasterDataBundle(MasterDataBundle masterDataVersion);
    void OnMasterDataBundleDone(const MasterDataBundle& bundle, std::optional<MasterDataBundleJson> json);
    void ShowMasterDataDownloadFailed();
    engine::Task<> RenewTable();
    void OnEndMasterDiff(bool allWritten);
    engine::Task<> InsertAssetBundleDiff();
    engine::Task<> DownloadAssetBundleDiff();
    // Stores the asset-bundle version and goes home, unless the database is locked.
    void FinishAssetBundles();

    bool isCaching = false;
    float total = 0;
    float progress = 0;
    int masterDataVersionCode = 0;
    std::optional<std::vector<MasterDataBundle>> masterDataBundles;
    // By table class name, in order of arrival; a later file of the same class replaces the earlier one.
    std::vector<std::pair<std::string, MasterDataBundleJson>> masterDataBundleJsons;
    int assetBundleVersionCode = 0;
    std::optional<std::vector<AssetBundle>> assetBundleDiffs;
    bool isShowDisconnectMB = false;
    std::string masterDataBundleCookie;
    int cacheABDiffCount = 0;
    int ABDiffCount = 0;
    int ABDeleteCount = 0;
    int reDownloadCount = 0;
    std::string masterDataBundleHostUrl;

    // Master-data files of the current round that have not answered, and those that failed.
    int pendingMasterDataBundles = 0;
    std::vector<MasterDataBundle> failedMasterDataBundles;
    // The failure box waits for the network to come back.
    bool isMasterDataFailurePending = false;
    // Some master-data record could not be written; the failure box's retry starts the run anew.
    bool isMasterDataWriteFailed = false;
    // The id of RequestBackgroundAtlas among the engine's atlas handlers; 0 while none is registered.
    int atlasHandlerId = 0;
};

}  // namespace game
