/*
 * Decides before play whether the app or its data must be updated, and repairs the bundle cache
 * when cached bundles are missing. The check is a chain: a step either ends in a box or hands the
 * caller's onSkipped to the next step, with requests to the server in between. One shared
 * SceneArguments object gathers size, versions, lists and cookies along the way until the download
 * scene receives it. The comparisons read the static version fields, so a response must have
 * filled them before the check can find anything out of date. The repair takes its own path to the
 * same scene, guarded by a flag and a counter.
 */
#include "net/DataUpdateValidator.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "assets/Asset.h"
#include "data/AssetBundle.h"
#include "data/Prefs.h"
#include "engine/AssetBundleCache.h"
#include "engine/Configuration.h"
#include "engine/DataFolder.h"
#include "engine/Device.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Parse.h"
#include "engine/TextFormat.h"
#include "framework/AudioPlayer.h"
#include "framework/LoadingSceneController.h"
#include "framework/SceneStacker.h"
#include "net/API.h"
#include "net/APIManager.h"
#include "net/ClientVersion.h"
#include "net/Endpoints.h"
#include "net/PathUtility.h"
#include "net/ScreenEntryCheck.h"
#include "ui/MainSceneController.h"
#include "ui/MessageBoxButtonData.h"
#include "ui/MessageBoxManager.h"
#include "ui/MessageBoxMultipleButton.h"
#include "ui/MessageBoxOneButton.h"

namespace game {

namespace {

constexpr double BytesPerMB = 1048576.0;

// Text that does not parse as a 32-bit int counts as 0, so "1.x.3" compares as 1.0.3.
int ParsePart(std::string_view text) {
    int32_t value = 0;
    return engine::TryParseInt32(text, value) ? value : 0;
}

void RunCallback(const DataUpdateValidator::Callback& callback) {
    // Calling an empty std::function throws, so a caller that has nothing to run may pass none.
    if (callback) callback();
}

// Closes the box, then runs the action.
template <class Box>
std::function<void()> ClosingThen(Box* box, std::function<void()> action) {
    // The button's closure keeps a Ref and asks it again at the press, so a box that is already
    // gone is simply not dismissed. The action runs either way, and after the dismissal, so that a
    // box opened by the action comes after this one has closed.
    engine::Ref<Box> ref(box);
    return [ref, action = std::move(action)] {
        if (Box* open = ref.Get())
            if (auto* manager = MessageBoxManager::Instance()) manager->Dismiss(open);
        if (action) action();
    };
}

// A one-button box whose button closes it and then acts.
MessageBoxOneButton* ShowOneButtonBox(const std::string& message, const std::string& label,
                                      std::function<void()> action) {
    auto* box = MessageBoxManager::CreateNotice<MessageBoxOneButton>(message);
    // Without a box the action is dropped; nothing else will run it.
    if (!box) return nullptr;
    box->SetButton(MessageBoxButtonData(label, ClosingThen(box, std::move(action))));
    MessageBoxManager::Instance()->Show(box);
    return box;
}

// A box with two buttons, in order, each closing it before it acts.
void ShowTwoButtonBox(const std::string& message, const std::string& firstLabel, std::function<void()> first,
                      const std::string& secondLabel, std::function<void()> second) {
    auto* box = MessageBoxManager::CreateNotice<MessageBoxMultipleButton>(message);
    if (!box) return;
    box->AddButton(MessageBoxButtonData(firstLabel, ClosingThen(box, std::move(first))));
    box->AddButton(MessageBoxButtonData(secondLabel, ClosingThen(box, std::move(second))));
    MessageBoxManager::Instance()->Show(box);
}

void GoToDownload(std::shared_ptr<SceneArguments> sceneArgs) {
    if (auto* stacker = SceneStacker::Instance())
        stacker->ClearAndPush(DataUpdateValidator::DownloadSceneName, std::move(sceneArgs));
}

// A difference row that the download may take: a single path component as its name, so that it can
// never lead outside its own cache folder.
bool IsSafeBundleName(const std::string& name) {
    if (engine::AssetBundleCache::IsValidBundleName(name)) return true;
    engine::Log::Warning("An asset bundle whose name is not a single path component is left out: \"" + name + "\"");
    return false;
}

}  // namespace

void DataUpdateValidator::ValidateAll(Callback onSkipped) { ValidateClientVersion(std::move(onSkipped)); }

void DataUpdateValidator::ValidateData(Callback onSkipped) { ValidateMasterData(std::move(onSkipped)); }

void DataUpdateValidator::ValidateClientVersion(Callback onSkipped) {
    // The forced version is tested first, because an app below it is usually below the latest one
    // too and would otherwise be offered "あとで". On this path neither the data checks nor onSkipped
    // run.
    if (IsForceClientDiff()) {
        ShowOneButtonBox(ClientUpdateMessage, StoreButton, &GoToPlatformStore);
    } else if (IsClientDff()) {
        // Only "あとで" goes on to the data checks; the store button ends the chain without running
        // onSkipped.
        ShowTwoButtonBox(
            OptionalClientUpdateMessage, LaterButton, [onSkipped] { ValidateData(onSkipped); }, StoreButton,
            &GoToPlatformStore);
    } else {
        ValidateData(std::move(onSkipped));
    }
}

void DataUpdateValidator::ValidateMasterData(Callback onSkipped) {
    auto sceneArgs = std::make_shared<SceneArguments>();
    // With current master data the arguments go on empty, so the next step reads a download size
    // of 0 and finds no master-data keys.
    if (!IsForcedMasterDataDiff() && !IsMasterDataDiff()) {
        ValidateAssetBundle(std::move(sceneArgs), std::move(onSkipped));
        return;
    }
    auto request = MasterDataBundleDifferenceAPI::CreateRequest();
    request->OnComplete += [sceneArgs, onSkipped](MasterDataBundleDifferenceAPI::Request& done) {
        const auto& data = done.Result.ResponseData();
        double size = 0;
        for (const auto& bundle : data.master_data_bundles) size += bundle.size;
        // Tested on the master data alone, before the bundles are asked for. Too little space ends
        // the chain here: onSkipped does not run and the box leads to the title.
        if (!CheckAvailableStorage(size)) {
            ShowStorageIsFill();
            return;
        }
        sceneArgs->SetInt(MasterDataBundleDiffVersionCodeKey, data.master_data_bundle_version_code);
        sceneArgs->SetObject(MasterDataBundlePathListKey, data.master_data_bundles);
        // The sizes are added up in double and narrowed to float only for storing. A float holds
        // whole bytes exactly up to 16,777,216, so larger totals may be rounded slightly.
        sceneArgs->SetFloat(DownloadSizeKey, static_cast<float>(size));
        sceneArgs->SetString(MasterDataBundleCookieKey, FormatCloudfrontCookie(data.cloudfront_cookie));
        // Runs from the completion handler because the bundle step needs the size stored above as
        // its starting total.
        ValidateAssetBundle(sceneArgs, onSkipped);
    };
    if (auto* api = API::Instance()) api->Call(request);
}

void DataUpdateValidator::ValidateAssetBundle(std::shared_ptr<SceneArguments> sceneArgs, Callback onSkipped) {
    if (!sceneArgs) sceneArgs = std::make_shared<SceneArguments>();
    // The bytes of the master data found by the step before, or 0 when it had nothing to fetch.
    double total = sceneArgs->GetFloat(DownloadSizeKey, 0);
    if (IsForcedAssetBundleDiff() || IsAssetBundleDiff()) {
        auto request = AssetBundleDifferenceAPI::CreateRequest();
        request->OnComplete += [sceneArgs, onSkipped, total](AssetBundleDifferenceAPI::Request& done) {
            const auto& data = done.Result.ResponseData();
            // Starts from the master data's bytes, so that the storage test and the box cover both
            // downloads: 3,145,728 bytes of master data and 2,097,152 of bundles make 5,242,880,
            // shown as 5.0 MB.
            double sum = total;
            std::vector<AssetBundle> list;
            for (const auto& bundle : data.asset_bundles) {
                // Rows left out here count neither in the list nor in the sum, so the size offered
                // matches what the scene is given to fetch.
                if (bundle.name == "Android" || bundle.platform == Platform::iOS) continue;
                if (!IsSafeBundleName(bundle.name)) continue;
                list.push_back(bundle);
                sum += bundle.size;
            }
            if (!CheckAvailableStorage(sum)) {
                ShowStorageIsFill();
                return;
            }
            // Replaces the master-data size with the combined one; the key must not be added to
            // again later.
            sceneArgs->SetFloat(DownloadSizeKey, static_cast<float>(sum));
            sceneArgs->SetInt(ABDiffVersionCodeKey, data.asset_bundle_version_code);
            sceneArgs->SetObject(ABDiffListKey, std::move(list));
            sceneArgs->SetString(AssetBundleCookieKey, FormatCloudfrontCookie(data.cloudfront_cookie));
            ShowMessageBox(onSkipped, sceneArgs);
        };
        if (auto* api = API::Instance()) api->Call(request);
    } else if (total > 0) {
        sceneArgs->SetFloat(DownloadSizeKey, static_cast<float>(total));
        ShowMessageBox(std::move(onSkipped), std::move(sceneArgs));
    } else {
        RunCallback(onSkipped);
    }
}

bool DataUpdateValidator::CheckVersionCodeExist() {
    return Prefs::Get(PrefsKeys::MasterDataBundleVersionCode) != 0 &&
           Prefs::Get(PrefsKeys::AssetBundleVersionCode) != 0;
}

int DataUpdateValidator::PickUpClientMajorVersion(std::string_view versionCode) {
    auto first = versionCode.find('.');
    // Without a dot, first is npos and substr takes the whole text, so "2" has major part 2.
    return ParsePart(versionCode.substr(0, first));
}

int DataUpdateValidator::PickUpClientMinorVersion(std::string_view versionCode) {
    auto first = versionCode.find('.');
    auto last = versionCode.rfind('.');
    // The part lies between two different dots. For "1.12.3" first is 1 and last is 4, which gives
    // two characters from index 2: "12". With a single dot the length would wrap around to npos
    // and take the rest of the text, so that case returns 0.
    if (first == std::string_view::npos || last == first) return 0;
    return ParsePart(versionCode.substr(first + 1, last - first - 1));
}

int DataUpdateValidator::PickUpClientRegionVersion(std::string_view versionCode) {
    auto first = versionCode.find('.');
    auto last = versionCode.rfind('.');
    // The same two-dot rule as for the minor part: the text after a lone dot is not taken as the
    // third part.
    if (first == std::string_view::npos || last == first) return 0;
    return ParsePart(versionCode.substr(last + 1));
}

bool DataUpdateValidator::IsOlderVersion(std::string_view version, std::string_view other) {
    // Parts compare as numbers, not as text: "1.9.0" is older than "1.10.0" because 9 < 10, though
    // as text it would sort after it. Equal versions are not older.
    int major = PickUpClientMajorVersion(version), otherMajor = PickUpClientMajorVersion(other);
    if (major != otherMajor) return major < otherMajor;
    int minor = PickUpClientMinorVersion(version), otherMinor = PickUpClientMinorVersion(other);
    if (minor != otherMinor) return minor < otherMinor;
    return PickUpClientRegionVersion(version) < PickUpClientRegionVersion(other);
}

bool DataUpdateValidator::IsClientDff() {
    return !LatestClientVersion.empty() && IsOlderVersion(ClientVersion, LatestClientVersion);
}

bool DataUpdateValidator::IsForceClientDiff() {
    return !ForceUpdateClientVersion.empty() && IsOlderVersion(ClientVersion, ForceUpdateClientVersion);
}

bool DataUpdateValidator::IsMasterDataDiff() {
    // Both sides start at 0, so nothing is out of date before a response has arrived. Installed 5
    // against latest 7 is a difference; an installed version above the latest is not.
    return Prefs::Get(PrefsKeys::MasterDataBundleVersionCode) < LatestMasterDataBundleVersionCode;
}

bool DataUpdateValidator::IsForcedMasterDataDiff() {
    return Prefs::Get(PrefsKeys::MasterDataBundleVersionCode) < ForceUpdateMasterDataBundleVersionCode;
}

bool DataUpdateValidator::IsAssetBundleDiff() {
    return Prefs::Get(PrefsKeys::AssetBundleVersionCode) < LatestAssetBundleVersionCode;
}

bool DataUpdateValidator::IsForcedAssetBundleDiff() {
    return Prefs::Get(PrefsKeys::AssetBundleVersionCode) < ForceLatestAssetBundleVersionCode;
}

std::string DataUpdateValidator::FormatCloudfrontCookie(const std::optional<std::string>& oldValue) {
    if (!oldValue) return {};
    std::string value = *oldValue;
    // Replaces every comma and colon, also those within a value: "a:1,b:2" becomes "a=1;b=2".
    std::replace(value.begin(), value.end(), ',', ';');
    std::replace(value.begin(), value.end(), ':', '=');
    return value;
}

double DataUpdateValidator::AvailableStorageMB() {
    return static_cast<double>(engine::Engine::Current().Get<engine::DataFolder>().FreeSpace()) / BytesPerMB;
}

bool DataUpdateValidator::CheckAvailableStorage(double downloadSize) {
    // Equality fails: 104,857,600 bytes are 100 MB and need more than 100 MB free.
    return downloadSize / BytesPerMB < AvailableStorageMB();
}

void DataUpdateValidator::ShowStorageIsFill() {
    ShowOneButtonBox(StorageIsFillMessage, StorageIsFillButton, [] {
        if (auto* stacker = SceneStacker::Instance()) stacker->ClearAndPush(TitleSceneName);
    });
}

std::string DataUpdateValidator::DownloadSizeText(float downloadSize) {
    float mb = downloadSize / 1048576.0f;
    // The lower bound keeps a tiny download from reading "0.0": 20,000 bytes are about 0.02 MB and
    // show as "0.1".
    mb = std::clamp(mb, 0.1f, std::numeric_limits<float>::max());
    return engine::Format("{0:F1}", mb);
}

void DataUpdateValidator::ShowMessageBox(Callback onSkipped, std::shared_ptr<SceneArguments> sceneArgs) {
    if (!sceneArgs) sceneArgs = std::make_shared<SceneArguments>();
    std::string message = engine::Format(DownloadMessage, DownloadSizeText(sceneArgs->GetFloat(DownloadSizeKey, 0)));
    // The versions are compared again when the box is built, not carried over from the start of
    // the chain. Either forced difference takes "あとで" away for the whole download, even if the
    // other part is optional.
    if (IsForcedMasterDataDiff() || IsForcedAssetBundleDiff()) {
        ShowOneButtonBox(message, StartButton, [sceneArgs] { GoToDownload(sceneArgs); });
    } else if (IsMasterDataDiff() || IsAssetBundleDiff()) {
        ShowTwoButtonBox(
            message, LaterButton, [onSkipped] { RunCallback(onSkipped); }, StartButton,
            [sceneArgs] { GoToDownload(sceneArgs); });
    } else {
        RunCallback(onSkipped);
    }
}

void DataUpdateValidator::GoToPlatformStore() {
    std::string url = engine::Configuration::Global().Get(StoreURLKey).value_or(std::string());
    // A missing setting and an empty one are treated alike: a warning in the log and no page
    // opened.
    if (url.empty()) {
        engine::Log::Warning("The build names no address of the app's store page (app_store_url).");
        return;
    }
    engine::Engine::Current().Get<engine::Device>().OpenURL(url);
}

void DataUpdateValidator::ShowAssetBundleErrorMB() {
    // Many assets may report a missing bundle in quick succession; only the first report opens a
    // box.
    if (isExpiredAssetRecovering) return;
    isExpiredAssetRecovering = true;
    // The number identifies this repair in the callbacks below, which may run after a later one
    // has begun.
    int repair = ++repairNumber;
    if (auto* stacker = SceneStacker::Instance())
        if (auto* loading = stacker->FindSceneController<LoadingSceneController>()) loading->Hide();

    auto* box = MessageBoxManager::CreateNotice<MessageBoxOneButton>(AssetBundleErrorMessage);
    if (!box) {
        // The flag is already set, so leaving without this call would make later reports be
        // ignored.
        FinishRecovering(repair);
        return;
    }
    // Whether "ダウンロード" has handed over to the repair's request; a box that goes away otherwise
    // ends the repair.
    auto requested = std::make_shared<bool>(false);
    // Not wrapped in ClosingThen: when the server is not reachable the handler returns with the
    // box still open, and the player can press again.
    box->SetButton(MessageBoxButtonData(AssetBundleErrorButton, [requested] {
        auto* manager = APIManager::Instance();
        if (!manager || !manager->CheckReachableAndShowWarningMessage()) return;
        *requested = true;
        CheckNonCacheAsset();
        if (auto* boxes = MessageBoxManager::Instance()) boxes->DismissAll();
    }));
    box->DidDismissCallback += [requested, repair] {
        if (!*requested) FinishRecovering(repair);
    };
    MessageBoxManager::Instance()->Show(box);
}

namespace {

// Ends a repair when the repair's request goes away without having led to the download: its failure
// was answered by dropping the queue, or the queue was emptied otherwise.
class RepairEnd {
public:
    explicit RepairEnd(std::function<void()> end) : end(std::move(end)) {}
    // Also runs after a success, when the handler is destroyed with its request. By then the
    // repair has already been ended, and FinishRecovering tolerates the second call.
    ~RepairEnd() { end(); }
    // A copy would call end once more when destroyed, possibly while the request is still waiting,
    // so the object is shared through a pointer instead.
    RepairEnd(const RepairEnd&) = delete;
    RepairEnd& operator=(const RepairEnd&) = delete;

private:
    std::function<void()> end;
};

}  // namespace

void DataUpdateValidator::CheckNonCacheAsset() {
    // Taken now, because repairNumber may have moved on by the time the request completes.
    int repair = repairNumber;
    if (auto* audio = AudioPlayer::Instance()) audio->StopAll();
    auto& cache = engine::Engine::Current().Get<engine::AssetBundleCache>();
    std::vector<AssetBundle> missing;
    double total = 0;
    for (const std::shared_ptr<AssetBundle>& row : AssetBundle::GetAssetBundles()) {
        // Deleted rows are neither marked nor fetched again.
        if (row->is_deleted || !IsSafeBundleName(row->name)) continue;
        if (Asset::IsCached(row->name)) {
            cache.MarkAsUsed(PathUtility::CombineWithSlash(Asset::BaseDownloadingURL(), row->url),
                             static_cast<uint32_t>(row->version_code));
        } else {
            // Copied by value, so the list kept for the handler does not depend on the table's
            // rows while the request is on its way.
            missing.push_back(*row);
            total += row->size;
        }
    }

    auto* api = API::Instance();
    if (!api) {
        FinishRecovering(repair);
        return;
    }
    // Sent for the cookie in its answer; what to download comes from the local table, and the
    // bundle list in the answer is not used. The request goes out even when nothing was found
    // missing.
    auto request = AssetBundleDifferenceAPI::CreateRequest();
    // Lives as long as the request: the repair is under way until the request has succeeded or is gone.
    auto end = std::make_shared<RepairEnd>([repair] { FinishRecovering(repair); });
    request->OnComplete += [missing = std::move(missing), total, end, repair](AssetBundleDifferenceAPI::Request& done) {
        auto sceneArgs = std::make_shared<SceneArguments>();
        // Both codes are the installed ones, so the repair restores bundles without moving to a
        // newer version. No master-data list or cookie is set, which tells the scene that there is
        // no master data to fetch.
        sceneArgs->SetInt(MasterDataBundleDiffVersionCodeKey, Prefs::Get(PrefsKeys::MasterDataBundleVersionCode));
        sceneArgs->SetInt(ABDiffVersionCodeKey, Prefs::Get(PrefsKeys::AssetBundleVersionCode));
        sceneArgs->SetFloat(DownloadSizeKey, static_cast<float>(total));
        sceneArgs->SetObject(ABDiffListKey, missing);
        sceneArgs->SetString(AssetBundleCookieKey,
                             FormatCloudfrontCookie(done.Result.ResponseData().cloudfront_cookie));
        // Bundle assets are unloaded before the stacks are cleared to the download scene.
        Asset::UnloadAllInURI(Asset::URIScheme::AssetBundle);
        MainSceneController::SetHasForAfterTitlePreparationFinished(false);
        GoToDownload(sceneArgs);
        // Comes after the switch, so that missing-bundle reports made during it are still ignored.
        FinishRecovering(repair);
    };
    api->Call(request);
}

void DataUpdateValidator::FinishRecovering(int repair) {
    // An end that arrives late must not clear a newer repair's flag: if repair 1 has ended and
    // repair 2 has begun, the destruction of the first request compares 1 with 2 and changes
    // nothing.
    if (repair == repairNumber) isExpiredAssetRecovering = false;
}

void DataUpdateValidator::Reset() {
    LatestClientVersion.clear();
    ForceUpdateClientVersion.clear();
    LatestMasterDataBundleVersionCode = 0;
    ForceUpdateMasterDataBundleVersionCode = 0;
    LatestAssetBundleVersionCode = 0;
    ForceLatestAssetBundleVersionCode = 0;
    isExpiredAssetRecovering = false;
    // Makes every end still pending stale, so a request left from before the reset cannot end a
    // repair begun after it.
    ++repairNumber;
}

void DataUpdateValidator::Install() {
    // The screen's action becomes onSkipped: it runs when the check finds nothing to download or
    // the player puts it off, and not when a download starts.
    ScreenEntryCheckServices::Installed().ValidateAll = [](std::function<void()> action) { ValidateAll(std::move(action)); };
}

}  // namespace game
