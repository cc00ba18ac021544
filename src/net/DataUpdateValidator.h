#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "framework/SceneArguments.h"

namespace game {

// The check, before play, of whether the app or its data are out of date. It compares the app's version
// and the installed master-data and asset-bundle versions (the settings "MasterDataBundleVersionCode" and
// "AssetBundleVersionCode", 0 when absent) with the latest and the oldest playable versions that the last
// successful API response carried, sends the player to the app store for a newer app, asks the server
// which master-data bundles and asset bundles changed, tests the free storage, offers the download and
// hands everything the download needs to the scene "AssetDownload". It also repairs the bundle cache
// when a bundle that should be cached is missing.
//
// Every box here is made with MessageBoxManager, has an empty title and is not cancelable; each button
// closes its box before it acts, but for the repair box's "ダウンロード".
//
// Arguments handed to "AssetDownload" (a key is absent when its part has nothing to download):
//   "MasterDataBundleDiffVersionCode" int, the master-data version the download installs
//   "MasterDataBundlePathList" std::vector<MasterDataBundleDifferenceAPI::MasterDataBundle>
//   "MasterDataBundleCookie" text, the Cookie header value of the master-data downloads
//   "ABDiffVersionCode" int, the asset-bundle version the download installs
//   "ABDiffList" std::vector<AssetBundle>
//   "AssetBundleCookie" text, the Cookie header value of the bundle downloads
//   "DownloadSize" float, bytes to download, master data and bundles together
//
// A difference request that fails goes to the API error chain; the check does not go on by itself.
class DataUpdateValidator {
public:
    using Callback = std::function<void()>;

    static constexpr const char* MasterDataBundleDiffVersionCodeKey = "MasterDataBundleDiffVersionCode";
    static constexpr const char* MasterDataBundlePathListKey = "MasterDataBundlePathList";
    static constexpr const char* MasterDataBundleCookieKey = "MasterDataBundleCookie";
    static constexpr const char* ABDiffVersionCodeKey = "ABDiffVersionCode";
    static constexpr const char* ABDiffListKey = "ABDiffList";
    static constexpr const char* AssetBundleCookieKey = "AssetBundleCookie";
    static constexpr const char* DownloadSizeKey = "DownloadSize";

    static constexpr const char* DownloadSceneName = "AssetDownload";
    static constexpr const char* TitleSceneName = "Title";
    // The build's address of the app's page in the app store (engine::Configuration).
    static constexpr const char* StoreURLKey = "app_store_url";

    static constexpr const char* ClientUpdateMessage =
        "アップデートがあります。\n新しいバージョンをダウンロードしてください。";
    static constexpr const char* OptionalClientUpdateMessage =
        "アップデートがあります。\n新しいバージョンをダウンロードしてください。\n\nアップデートを行わなくても\n"
        "ゲームはこのままプレイできます。\nただし新しいコンテンツや機能は\nアップデートを行うまでご利用できません。";
    static constexpr const char* StoreButton = "ストアを開く";
    static constexpr const char* LaterButton = "あとで";
    static constexpr const char* DownloadMessage =
        "追加データがあります。\nダウンロードサイズ{0}MB\n\n※Wi-Fi環境で行うことをオススメします。";
    static constexpr const char* StartButton = "開始";
    static constexpr const char* StorageIsFillMessage =
        "端末の空き容量が不足しています。\n不要なデータを削除してください。";
    static constexpr const char* StorageIsFillButton = "タイトルへ";
    static constexpr const char* AssetBundleErrorMessage = "問題を検知したため\nデータの更新を行います";
    static constexpr const char* AssetBundleErrorButton = "ダウンロード";

    // The versions of the last successful response (the API manager copies them after each one).
    static inline std::string LatestClientVersion;
    static inline std::string ForceUpdateClientVersion;
    static inline int LatestMasterDataBundleVersionCode = 0;
    static inline int ForceUpdateMasterDataBundleVersionCode = 0;
    static inline int LatestAssetBundleVersionCode = 0;
    static inline int ForceLatestAssetBundleVersionCode = 0;

    // Set from the first missing-bundle report until the repair has switched to "AssetDownload", its
    // box went away without starting it, or its request went away without success (its failure was
    // answered by dropping the queue); reports in between are ignored. While a failed repair request
    // waits for the player's decision ("リトライ" sends it again) the repair is still under way.
    static bool IsExpiredAssetRecovering() { return isExpiredAssetRecovering; }

    // The app check, then ValidateData.
    static void ValidateAll(Callback onSkipped);
    // The master-data check, the asset-bundle check, then the download box. onSkipped runs when there is
    // nothing to download or the player chooses "あとで"; "開始" clears the stacks to "AssetDownload"
    // instead.
    static void ValidateData(Callback onSkipped);
    static void ValidateClientVersion(Callback onSkipped);
    static void ValidateMasterData(Callback onSkipped);
    static void ValidateAssetBundle(std::shared_ptr<SceneArguments> sceneArgs, Callback onSkipped);

    // True when both installed version settings are non-zero (data has been downloaded before).
    static bool CheckVersionCodeExist();

    // The app's version (ClientVersion) is older than the latest (the forced) one; false while that one
    // is empty. Versions compare part by part: the major part first, the minor part only when the majors are
    // equal, the third part only when both are equal.
    static bool IsClientDff();
    static bool IsForceClientDiff();
    // Installed version below the latest (the forced) one.
    static bool IsMasterDataDiff();
    static bool IsForcedMasterDataDiff();
    static bool IsAssetBundleDiff();
    static bool IsForcedAssetBundleDiff();

    // The int before the first ".", between the first and the last ".", after the last "."; a part
    // that is missing or not a number reads 0.
    static int PickUpClientMajorVersion(std::string_view versionCode);
    static int PickUpClientMinorVersion(std::string_view versionCode);
    static int PickUpClientRegionVersion(std::string_view versionCode);
    // True when `version` is older than `other`, compared as above.
    static bool IsOlderVersion(std::string_view version, std::string_view other);

    // name:value pairs separated by "," become name=value pairs separated by ";"; absent gives "".
    static std::string FormatCloudfrontCookie(const std::optional<std::string>& oldValue);

    // Free space of the file system that holds the app's data folder, in MB (bytes / 1,048,576).
    static double AvailableStorageMB();
    // True only when downloadSize bytes, in MB, is strictly below AvailableStorageMB.
    static bool CheckAvailableStorage(double downloadSize);

    // The one-button box "端末の空き容量が不足しています。..." whose "タイトルへ" clears the stacks to "Title".
    static void ShowStorageIsFill();
    // The download box for the arguments' "DownloadSize"; no box (onSkipped) when nothing is out of date.
    static void ShowMessageBox(Callback onSkipped, std::shared_ptr<SceneArguments> sceneArgs);
    // The text of the download size in the box: MB with one decimal, at least 0.1.
    static std::string DownloadSizeText(float downloadSize);
    // Opens the app's page in the platform's app store (the build's "app_store_url").
    static void GoToPlatformStore();

    // The asset library's callback for a missing cached bundle: the repair box, once until the repair
    // has run.
    static void ShowAssetBundleErrorMB();
    // The repair: the cached bundles of the asset-bundle table are marked as used, the missing ones are
    // downloaded again through "AssetDownload" at the installed versions.
    static void CheckNonCacheAsset();

    // Back to the state of a new process: the six versions empty, no repair under way.
    static void Reset();
    // Makes ValidateAll the version check of the screens' entry checks (ScreenEntryCheck.ValidateAll).
    static void Install();

private:
    // Ends that repair, unless a later one has begun since.
    static void FinishRecovering(int repair);

    static inline bool isExpiredAssetRecovering = false;
    // Counts the repairs begun, so that the end of an old one cannot end a later one.
    static inline int repairNumber = 0;
};

}  // namespace game
