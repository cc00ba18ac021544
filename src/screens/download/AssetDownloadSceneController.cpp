/*
 * Brings master data and asset bundles up to date and then moves on to the home screen.
 * SceneDidAppear reads the work from the scene arguments. The master-data files are downloaded
 * side by side, RenewTable empties and refills their tables, and after that the bundle rows are
 * written and the bundles cached. SceneUpdate watches the bundle counters and calls
 * FinishAssetBundles once they add up. Each version code is stored only after its part has run.
 * The steps share progress and total, which feed the indicator.
 */
#include "screens/download/AssetDownloadSceneController.h"

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <stdexcept>
#include <nlohmann/json.hpp>

#include "assets/Asset.h"
#include "assets/AssetURI.h"
#include "assets/SpriteAtlasResource.h"
#include "assets/URIDataConverter.h"
#include "data/DatabaseAccess.h"
#include "data/DatabaseException.h"
#include "data/DefinitionTypeInfo.h"
#include "data/Prefs.h"
#include "data/TableValueContainer.h"
#include "engine/AssetBundleCache.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Parse.h"
#include "engine/Regex.h"
#include "framework/AudioPlayer.h"
#include "framework/AudioRequestNames.h"
#include "framework/LoadingSceneController.h"
#include "framework/SceneStacker.h"
#include "framework/TargetFrameRate.h"
#include "framework/TransitionSceneController.h"
#include "net/API.h"
#include "net/PathUtility.h"
#include "net/ServerConfig.h"
#include "ui/MessageBoxButtonData.h"
#include "ui/MessageBoxManager.h"
#include "ui/MessageBoxMultipleButton.h"
#include "ui/MessageBoxOneButton.h"

namespace game {

namespace {

constexpr int FirstDownloadStartedStep = 15;
constexpr int FirstDownloadFinishedStep = 16;

// Runs one write in a transaction of its own (a transaction still open is rolled back first): committed
// when the write ran, rolled back otherwise. False when the write or the transaction failed.
bool RunInOwnTransaction(const std::function<bool()>& write) {
    try {
        if (DatabaseAccess::IsInTransaction()) DatabaseAccess::Rollback();
    } catch (const DatabaseException& failure) {
        // If the open transaction cannot be ended, the write is not tried at all.
        engine::Log::Warning(std::string("The download could not end an open transaction: ") + failure.what());
        return false;
    }
    DatabaseAccess::TransactionOutcome outcome = DatabaseAccess::TryInTransaction(write);
    // An outcome without a failure text is not logged here; the caller learns of it from the false
    // result.
    if (!outcome && !outcome.Failure.empty())
        engine::Log::Warning("The download's transaction failed: " + outcome.Failure);
    return outcome.Committed;
}

void CloseAllBoxes() {
    if (auto* boxes = MessageBoxManager::Instance()) boxes->DismissAll();
}

}  // namespace

// ---- master-data file

std::optional<AssetDownloadSceneController::MasterDataBundleJson> AssetDownloadSceneController::MasterDataBundleJson::Parse(
    std::string_view text) {
    // With exceptions turned off, a syntax error gives a discarded document instead of a throw.
    nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_object()) return std::nullopt;
    auto records = document.find("records");
    if (records == document.end() || !records->is_array()) return std::nullopt;
    MasterDataBundleJson json;
    for (const auto& record : *records) {
        // One entry that is not a string rejects the whole file, so a damaged file counts as a
        // failed download and not as a shorter list of records.
        if (!record.is_string()) return std::nullopt;
        json.Records.push_back(record.get<std::string>());
    }
    return json;
}

// Returns the name of the first column that cannot take its value, or nothing when the row fits. A
// value still held as a string for a bool, number or enum column, say "abc" for an Int, is unfit;
// columns of other types are not checked. The method relies on pair i of the row and value i of
// the insert belonging together.
std::optional<std::string> AssetDownloadSceneController::MasterDataBundleJson::UnfitColumn(
    const RecordType& type, const TableValueContainer& row, const TableValueContainer::Statement& insert) {
    std::shared_ptr<const Table> table = type.Describe();
    const auto& pairs = row.Values();
    for (size_t i = 0; i < pairs.size() && i < insert.Values.size(); ++i) {
        const Column* column = table->FindColumn(pairs[i].Name);
        // A name that the table does not know counts as unfit too.
        if (!column) return pairs[i].Name;
        switch (column->ColumnType()) {
            case FieldType::Bool:
            case FieldType::SByte:
            case FieldType::Byte:
            case FieldType::Short:
            case FieldType::UShort:
            case FieldType::Int:
            case FieldType::Enum:
            case FieldType::UInt:
            case FieldType::Long:
            case FieldType::Float:
            case FieldType::Double:
                if (insert.Values[i].TryGet<std::string>()) return pairs[i].Name;
                break;
            default:
                break;
        }
    }
    return std::nullopt;
}

std::optional<TableValueContainer> AssetDownloadSceneController::MasterDataBundleJson::Row(std::string_view className,
                                                                                        std::string_view record) {
    std::string values;
    try {
        // The escapes are undone before the text is split into values. A malformed one ends in
        // nullopt, so that RenewTable can count the row as not written and go on with the next.
        values = engine::RegexUnescape(record);
    } catch (const std::invalid_argument&) {
        return std::nullopt;
    }
    return TableValueContainer::CreateFromValuesString(className, values);
}

// ---- life cycle

engine::Task<> AssetDownloadSceneController::SceneDidLoad() {
    Init();
    co_await MainSceneController::SceneDidLoad();
}

// Gives the asset library its host and keeps the master-data host, to which
// DownloadMasterDataBundle joins the path of each file. It therefore has to run before
// SceneDidAppear starts the downloads.
void AssetDownloadSceneController::Init() {
    ServerConfig config = ServerConfig::Load();
    Asset::Initialize(config.AssetBundleHost(), std::make_shared<URIDataConverter>());
    masterDataBundleHostUrl = config.MasterDataBundleHost();
}

engine::Task<> AssetDownloadSceneController::SceneWillAppear() {
    // The stored flag lets the step be tracked once and not again on a retry or a later download.
    // It is set even when no tracker is installed.
    if (!Prefs::Get(PrefsKeys::IsFirstDownloadStarted)) {
        if (auto& track = MainSceneServices::Installed().TrackTutorial) track(FirstDownloadStartedStep);
        Prefs::Set(PrefsKeys::IsFirstDownloadStarted, true);
    }
    // A flag left over from an earlier run would make SceneUpdate compare old counters and finish
    // too early.
    isCaching = false;
    // Removing first keeps a single handler registered when the scene appears more than once.
    RemoveAtlasHandler();
    engine::Ref<AssetDownloadSceneController> self(this);
    atlasHandlerId = engine::Engine::Current().Get<engine::SpriteAtlasManager>().atlasRequested.Add(
        [self](std::string tag, engine::SpriteAtlasManager::AtlasCallback callback) {
            if (self) self->RequestBackgroundAtlas(std::move(tag), std::move(callback));
        });
    progress = 0;
    UpdateHUD();
    // The setting belongs to the shared loading screen, so SceneDidDisappear has to turn it on
    // again.
    if (LoadingSceneController* loading = Loading()) loading->SetAutoShowDuringAPILoad(false);
    if (AudioPlayer* audio = AudioPlayer::Instance()) audio->Play(AudioRequestNames::BGM(BGMNumber), false);
    co_await MainSceneController::SceneWillAppear();
}

engine::Task<> AssetDownloadSceneController::SceneDidAppear() {
    if (TransitionSceneController* transition = Transition()) {
        engine::Ref<TransitionSceneController> ref(transition);
        // The Ref lets the wait end when the transition scene is destroyed before it reports that
        // it is done.
        engine::WaitWhile transitioning([ref] { return ref && ref->NowTransitioning(); });
        co_await transitioning;
    }
    if (LoadingSceneController* loading = Loading()) loading->Hide();

    total = 0;
    const std::shared_ptr<SceneArguments>& args = Arguments();
    // Without arguments the defaults below apply: version codes 0, empty cookies and a retry count
    // of 0.
    SceneArguments none;
    const SceneArguments& arguments = args ? *args : none;
    masterDataVersionCode = arguments.GetInt(ArgumentsKey::MasterDataBundleDiffVersionCode, 0);
    if (arguments.HasKey(ArgumentsKey::MasterDataBundleDiffPathList))
        masterDataBundles = arguments.GetObject<std::vector<MasterDataBundle>>(
            ArgumentsKey::MasterDataBundleDiffPathList, std::vector<MasterDataBundle>{});
    masterDataBundleCookie =
        arguments.GetString(ArgumentsKey::MasterDataBundleCookie, std::string()).value_or(std::string());
    // The key is tested first because a missing list and an empty list take different ways in
    // InsertAssetBundleDiff.
    if (arguments.HasKey(ArgumentsKey::AssetBundleDiffList))
        assetBundleDiffs = arguments.GetObject<std::vector<AssetBundle>>(ArgumentsKey::AssetBundleDiffList,
                                                                          std::vector<AssetBundle>{});
    assetBundleVersionCode = arguments.GetInt(ArgumentsKey::AssetBundleDiffVersionCode, 0);
    Asset::SetAssetBundleCookie(
        arguments.GetString(ArgumentsKey::AssetBundleCookie, std::string()).value_or(std::string()));
    reDownloadCount = arguments.GetInt(ArgumentsKey::AssetbundleRedownloadCount, 0);

    // A master-data file earns up to 3 units: one for its download, one in the emptying pass and
    // one for its rows. A bundle earns 2: one for its database row and one for being cached or
    // marked as deleted. Two files and five bundles give 6 + 10 = 16.
    if (masterDataBundles) total += 3.0f * static_cast<float>(masterDataBundles->size());
    if (assetBundleDiffs) total += 2.0f * static_cast<float>(assetBundleDiffs->size());

    LoadMasterDataDifference();
    co_await MainSceneController::SceneDidAppear();
}

engine::Task<> AssetDownloadSceneController::SceneDidDisappear() {
    RemoveAtlasHandler();
    if (LoadingSceneController* loading = Loading()) loading->SetAutoShowDuringAPILoad(true);
    co_await MainSceneController::SceneDidDisappear();
}

void AssetDownloadSceneController::OnDestroy() {
    RemoveAtlasHandler();
    MainSceneController::OnDestroy();
}

// An id of 0 means that no handler is registered, so repeated calls do nothing. The engine is
// tested because OnDestroy can come when the engine or its atlas manager no longer exists.
void AssetDownloadSceneController::RemoveAtlasHandler() {
    if (atlasHandlerId == 0) return;
    if (engine::Engine::HasCurrent() && engine::Engine::Current().Has<engine::SpriteAtlasManager>())
        engine::Engine::Current().Get<engine::SpriteAtlasManager>().atlasRequested.Remove(atlasHandlerId);
    atlasHandlerId = 0;
}

// ---- background atlases

int AssetDownloadSceneController::BackgroundAtlasNumber(std::string_view tag) {
    // Reads the number between the last two underscores: "BG_12_Atlas" gives 12. A tag with fewer
    // than two underscores, or with something else than an int32 between them, gives 0.
    size_t last = tag.rfind('_');
    // The test for 0 keeps last - 1 below from wrapping round to the largest size_t.
    if (last == std::string_view::npos || last == 0) return 0;
    size_t before = tag.rfind('_', last - 1);
    if (before == std::string_view::npos) return 0;
    int32_t number = 0;
    if (!engine::TryParseInt32(tag.substr(before + 1, last - before - 1), number)) return 0;
    return number;
}

// Answers a request for a sprite atlas with the background atlas whose number stands in the tag;
// the same number fills both places of the address. When the load fails, the callback is not
// called and a warning is logged.
void AssetDownloadSceneController::RequestBackgroundAtlas(
    std::string tag, std::function<void(std::shared_ptr<engine::SpriteAtlas>)> callback) {
    const int id = BackgroundAtlasNumber(tag);
    std::string uri = AssetURI::Backgrounds::BG_Arg0_BG_Arg1_Atlas(id, id);
    Asset::LoadAsync<SpriteAtlasResource>(uri, [uri, tag, callback = std::move(callback)](SpriteAtlasResource* resource) {
        std::shared_ptr<engine::SpriteAtlas> atlas = resource ? resource->GetAtlas() : nullptr;
        if (atlas) {
            if (callback) callback(atlas);
        } else {
            engine::Log::Warning("The atlas " + uri + " asked for by " + tag + " could not be loaded");
        }
        // Ends this request's use of the resource. It comes after the callback, which has been
        // handed a shared pointer to the atlas by then.
        Asset::Unload(uri);
    });
}

void AssetDownloadSceneController::SceneUpdate(float deltaTime) {
    API* api = API::Instance();
    // While the network is away nothing below runs, neither the base update nor the check for
    // completion. Download callbacks can still raise the counters, and the check catches up when
    // the network is back.
    if (api && !api->IsReachable()) {
        if (!isShowDisconnectMB) ShowDisconnected();
        return;
    }
    MainSceneController::SceneUpdate(deltaTime);
    // Shows the failure box that ShowMasterDataDownloadFailed put off while the network was away.
    if (isMasterDataFailurePending) ShowMasterDataDownloadFailed();
    UpdateHUD();
    // Deleted rows count as settled: with 10 rows, 3 of them deleted, the seventh cached bundle
    // completes the run. The flag is cleared before finishing, so that this happens once and not
    // in every later frame.
    if (isCaching && cacheABDiffCount + ABDeleteCount == ABDiffCount) {
        isCaching = false;
        FinishAssetBundles();
    }
}

void AssetDownloadSceneController::UpdateHUD() {
    DownloadIndicator* indicator = downloadIndicator.Get();
    if (!indicator) return;
    indicator->SetTotalValue(total);
    indicator->SetProgressValue(progress);
}

// ---- master data

void AssetDownloadSceneController::LoadMasterDataDifference() {
    // Without master data the tables and the stored version code stay untouched and the run goes
    // on with the bundles.
    if (!masterDataBundles || masterDataBundles->empty()) {
        StartCoroutine(InsertAssetBundleDiff());
        return;
    }
    // Cleared here and not in StartMasterDataDownloads, so that a retry of the failed files keeps
    // those that have already arrived.
    masterDataBundleJsons.clear();
    StartMasterDataDownloads(*masterDataBundles);
}

void AssetDownloadSceneController::StartMasterDataDownloads(const std::vector<MasterDataBundle>& bundles) {
    failedMasterDataBundles.clear();
    // The count must be complete before the first download starts. Counted up one by one, it could
    // reach 0 while files are still to be started.
    pendingMasterDataBundles = static_cast<int>(bundles.size());
    for (const MasterDataBundle& bundle : bundles) StartCoroutine(DownloadMasterDataBundle(bundle));
}

// Takes the bundle by value, because the coroutine goes on after the caller's list may be gone.
// Every way out that follows the request, be it a failed download, an unreadable file or a
// success, reports to OnMasterDataBundleDone; without that report the pending count would not
// reach 0 and the run would stand still.
engine::Task<> AssetDownloadSceneController::DownloadMasterDataBundle(MasterDataBundle masterDataVersion) {
    auto request = engine::WebRequest::Get(PathUtility::CombineWithSlash(masterDataBundleHostUrl, masterDataVersion.url));
    request->SetRequestHeader("Cookie", masterDataBundleCookie);
    co_await *request->Send();
    if (request->result() != engine::WebRequestResult::Success) {
        engine::Log::Warning("Master-data download " + masterDataVersion.url + ": " + request->error());
        OnMasterDataBundleDone(masterDataVersion, std::nullopt);
        co_return;
    }
    std::optional<MasterDataBundleJson> json = MasterDataBundleJson::Parse(request->text());
    if (!json) engine::Log::Warning("Master-data download " + masterDataVersion.url + ": not a records file");
    OnMasterDataBundleDone(masterDataVersion, std::move(json));
}

// Gathers the results in whatever order they arrive, and the last one decides how to go on. With
// three files of which one failed, progress has risen by 2 and the failure box offers a retry,
// which downloads only the failed one.
void AssetDownloadSceneController::OnMasterDataBundleDone(const MasterDataBundle& bundle,
                                                          std::optional<MasterDataBundleJson> json) {
    if (json) {
        // When a class comes twice, the file that arrives last replaces the earlier one, so its
        // table is emptied and refilled once.
        auto kept = std::find_if(masterDataBundleJsons.begin(), masterDataBundleJsons.end(),
                                 [&](const auto& entry) { return entry.first == bundle.class_name; });
        if (kept != masterDataBundleJsons.end()) {
            kept->second = std::move(*json);
        } else {
            masterDataBundleJsons.emplace_back(bundle.class_name, std::move(*json));
        }
        progress += 1;
    } else {
        failedMasterDataBundles.push_back(bundle);
    }
    if (--pendingMasterDataBundles > 0) return;
    if (failedMasterDataBundles.empty()) {
        StartCoroutine(RenewTable());
    } else {
        ShowMasterDataDownloadFailed();
    }
}

// Reached from two places: after failed downloads, and from OnEndMasterDiff after failed writes.
// In the second case isMasterDataWriteFailed is set and changes what the retry button does.
void AssetDownloadSceneController::ShowMasterDataDownloadFailed() {
    // Without the network the disconnection box is the way out; should the network come back first,
    // the box is shown then.
    if (API* api = API::Instance(); api && !api->IsReachable()) {
        isMasterDataFailurePending = true;
        return;
    }
    isMasterDataFailurePending = false;
    auto* box = MessageBoxManager::CreateNotice<MessageBoxMultipleButton>(MasterDataFailedMessage);
    if (!box) return;
    engine::Ref<AssetDownloadSceneController> self(this);
    box->AddButton(MessageBoxButtonData(ToTitleButton, [] {
        CloseAllBoxes();
        if (auto* stacker = SceneStacker::Instance()) stacker->ClearAndPush(TitleSceneName);
    }));
    box->AddButton(MessageBoxButtonData(RetryButton, [self] {
        CloseAllBoxes();
        AssetDownloadSceneController* scene = self.Get();
        if (!scene) return;
        if (scene->isMasterDataWriteFailed) {
            // The tables were touched: the whole run again, with the same arguments.
            if (auto* stacker = SceneStacker::Instance()) stacker->ClearAndPush(SceneName, scene->Arguments());
            return;
        }
        // Moved out first, because StartMasterDataDownloads clears failedMasterDataBundles and
        // would otherwise empty the very list it is to work through.
        std::vector<MasterDataBundle> again = std::move(scene->failedMasterDataBundles);
        scene->StartMasterDataDownloads(again);
    }));
    MessageBoxManager::Instance()->Show(box);
}

// Works in two passes over the downloaded files: the first empties their tables, the second writes
// the records. Each statement has a transaction of its own, and the coroutine gives way for a
// frame in between so that the screen keeps drawing. One failure does not stop the work but clears
// allWritten, which OnEndMasterDiff judges at the end. A locked database breaks off both passes.
engine::Task<> AssetDownloadSceneController::RenewTable() {
    // The passes spend about a frame on each statement, so the frame rate limits their speed: 600
    // rows need at least 10 seconds at 60 frames per second and 20 at 30.
    TargetFrameRate::Set60();
    // Until every table is refilled the installed master data counts as none, also for a run that is
    // killed half way.
    Prefs::Set(PrefsKeys::MasterDataBundleVersionCode, 0);
    Prefs::Save();
    bool allWritten = true;

    for (const auto& [className, json] : masterDataBundleJsons) {
        if (DatabaseAccess::IsLocked()) break;
        // Counted before the tests below, so that skipped files earn this unit too.
        progress += 1;
        // A file without records leaves its table as it is and does not empty it.
        if (json.Records.empty()) continue;
        const RecordType* table = DefinitionTypeInfo::FindMasterTable(className);
        if (!table) {
            engine::Log::Warning("A master-data file that names no master table is left alone: " + className);
            // allWritten stays true, so a class without a table does not hold up the run.
            continue;
        }
        // The registry's name, written as the inserts write it, so that the statement's event names the
        // table and its record caches reload.
        std::string statement = "DELETE FROM " + std::string(table->Name());
        try {
            if (!RunInOwnTransaction([&statement] { return DatabaseAccess::ExecuteNonQuery(statement); }))
                allWritten = false;
        } catch (const std::exception& failure) {
            engine::Log::Warning("A master table could not be emptied: " + className + ": " + failure.what());
            allWritten = false;
        }
        co_await engine::NextFrame{};
    }

    if (!DatabaseAccess::IsLocked()) {
        try {
            // VACUUM cannot run inside a transaction, so one that is still open is rolled back
            // first. It stands between the passes, when the emptied tables have left space to give
            // back.
            if (DatabaseAccess::IsInTransaction()) DatabaseAccess::Rollback();
        } catch (const DatabaseException&) {
        }
        DatabaseAccess::ExecuteNonQuery("VACUUM");
    }

    for (const auto& [className, json] : masterDataBundleJsons) {
        if (DatabaseAccess::IsLocked()) break;
        // Marks where this file's unit begins. With classStart at 4, the line after the rows sets
        // progress to ceil(4) + 1 = 5, whatever ProgressStep has added in between.
        float classStart = progress;
        const RecordType* table = DefinitionTypeInfo::FindMasterTable(className);
        if (table) {
            float count = static_cast<float>(json.Records.size());
            for (const std::string& record : json.Records) {
                if (DatabaseAccess::IsLocked()) break;
                ProgressStep(count);
                // An empty record counts for the progress but writes nothing and costs no frame.
                if (record.empty()) continue;
                // A record that cannot be read (a malformed escape) or written (a value its column cannot
                // take, a failed statement) leaves the refill incomplete; the others are still written.
                bool pause = true;
                try {
                    std::optional<TableValueContainer> row = MasterDataBundleJson::Row(table->Name(), record);
                    std::optional<TableValueContainer::Statement> insert;
                    if (row) insert = row->ToInsertQuery();
                    if (!row) {
                        engine::Log::Warning("A master-data row of " + className + " has malformed escapes");
                        allWritten = false;
                    } else if (!insert) {
                        engine::Log::Warning("A master-data row that does not fit its table is skipped: " + className);
                        // Nothing was sent to the database, so no frame is spent on this row.
                        // allWritten stays true, which means that such a row does not fail the
                        // run.
                        pause = false;
                    } else if (std::optional<std::string> column =
                                   MasterDataBundleJson::UnfitColumn(*table, *row, *insert)) {
                        engine::Log::Warning("A master-data row of " + className + " holds a value that its column " +
                                             *column + " cannot take");
                        allWritten = false;
                    } else if (!RunInOwnTransaction([&insert] {
                                   return DatabaseAccess::ExecuteNonQuery(insert->Text, insert->Values);
                               })) {
                        allWritten = false;
                    }
                } catch (const std::exception& failure) {
                    engine::Log::Warning("A master-data row of " + className + " cannot be written: " + failure.what());
                    allWritten = false;
                }
                // C++ does not allow co_await in a catch handler, so the pause is taken here, for
                // written and failed rows alike.
                if (pause) co_await engine::NextFrame{};
            }
        }
        // Each file's rows together earn one unit, whatever the rounding of their shares.
        if (!json.Records.empty()) progress = std::ceil(classStart) + 1;
    }

    OnEndMasterDiff(allWritten);
}

void AssetDownloadSceneController::OnEndMasterDiff(bool allWritten) {
    // With a locked database the run ends here, and the stored version keeps the 0 that RenewTable
    // wrote.
    if (DatabaseAccess::IsLocked()) return;
    if (!allWritten) {
        // The stored version stays 0, so the master data is downloaded again whatever is chosen.
        engine::Log::Warning("Not every master-data row was written: the run stops at the failure box.");
        isMasterDataWriteFailed = true;
        TargetFrameRate::Set30();
        ShowMasterDataDownloadFailed();
        return;
    }
    // Replaces the 0 from the start of RenewTable; from here on the installed master data counts
    // as complete.
    Prefs::Set(PrefsKeys::MasterDataBundleVersionCode, masterDataVersionCode);
    if (auto& reload = MainSceneServices::Installed().MissionReload) reload();
    StartCoroutine(InsertAssetBundleDiff());
}

// ---- asset bundles

engine::Task<> AssetDownloadSceneController::InsertAssetBundleDiff() {
    // Without a list the run goes home and leaves the stored bundle version alone. An empty list
    // still stores the new version code through FinishAssetBundles.
    if (!assetBundleDiffs) {
        GoToHome();
        co_return;
    }
    if (assetBundleDiffs->empty()) {
        FinishAssetBundles();
        co_return;
    }
    // Cached bundles are removed below, so loads that may still be using them have to end first.
    engine::WaitWhile loading([] { return Asset::IsLoading(); });
    co_await loading;

    auto& cache = engine::Engine::Current().Get<engine::AssetBundleCache>();
    std::vector<std::string> cachePaths = cache.GetAllCachePaths();
    TargetFrameRate::Set60();

    // The ids of the table's rows by name, read once and kept in step with the rows written below.
    std::map<std::string, int> ids;
    for (const AssetBundle& existing : DatabaseAccess::SelectFrom<AssetBundle>().ToList())
        ids.emplace(existing.name, existing.id);
    for (AssetBundle row : *assetBundleDiffs) {
        auto found = ids.find(row.name);
        bool written = false;
        if (found != ids.end()) {
            // The name becomes part of a folder path that is deleted, so it has to be a single
            // path component: one like "../x" would point outside the cache folder. Folder and
            // name are joined as they stand, so the cache paths must end with a separator.
            if (engine::AssetBundleCache::IsValidBundleName(row.name)) {
                Asset::RemoveCache(row.name);
                for (const std::string& folder : cachePaths) {
                    std::string path = folder + row.name;
                    std::error_code error;
                    // The form with an error code does not throw; a folder that does not exist
                    // simply gives false.
                    if (std::filesystem::is_directory(path, error)) cache.DeleteCacheFolder(path);
                }
            } else {
                engine::Log::Warning("The cache of a bundle whose name is not one path component is left alone: \"" +
                                     row.name + "\"");
            }
            // The row takes over the id that the table already uses for this name, so that Update
            // changes the existing row.
            row.id = found->second;
            written = RunInOwnTransaction([&row] { return DatabaseAccess::Update(row); });
        } else {
            written = RunInOwnTransaction([&row] { return DatabaseAccess::Insert(row); });
        }
        // For a new row this lets a second entry of the same name take the update path instead of
        // inserting again. For a known name emplace changes nothing.
        if (written) ids.emplace(row.name, row.id);
        // Earned whether or not the row was written, so the bar does not fall behind.
        progress += 1;
        co_await engine::NextFrame{};
    }
    StartCoroutine(DownloadAssetBundleDiff());
}

// Starts one cache request per frame and does not wait for it to finish; the callbacks do the
// counting and SceneUpdate notices the end. The counters are set before isCaching, which opens
// them to that check. ABDiffCount includes the deleted rows, so the sum cannot reach it before the
// loop has come to the last row.
engine::Task<> AssetDownloadSceneController::DownloadAssetBundleDiff() {
    cacheABDiffCount = 0;
    ABDeleteCount = 0;
    ABDiffCount = static_cast<int>(assetBundleDiffs->size());
    isCaching = true;
    engine::Ref<AssetDownloadSceneController> self(this);
    // The list may be replaced by nobody while the downloads run, but a copy keeps the loop safe.
    std::vector<AssetBundle> rows = *assetBundleDiffs;
    for (const AssetBundle& row : rows) {
        if (row.is_deleted) {
            ++ABDeleteCount;
            progress += 1;
            continue;
        }
        Asset::URIData data;
        data.Path = row.url;
        data.Scheme = Asset::URIScheme::AssetBundle;
        data.AssetName = row.name;
        data.AssetbundleName = row.name;
        data.Crc = URIDataConverter::ParseCrc(row.crc);
        data.Version = row.version_code;
        Asset::CacheAssetBundle(data, [self] {
            // The download can outlast the scene, so the callback reaches the counters only
            // through the Ref.
            if (AssetDownloadSceneController* scene = self.Get()) {
                ++scene->cacheABDiffCount;
                scene->progress += 1;
            }
        });
        co_await engine::NextFrame{};
    }
}

void AssetDownloadSceneController::FinishAssetBundles() {
    if (DatabaseAccess::IsLocked()) return;
    // The code is stored for later starts and also given to the asset library for the running
    // process.
    Prefs::Set(PrefsKeys::AssetBundleVersionCode, assetBundleVersionCode);
    Asset::SetCurrentAssetBundleVersionCode(assetBundleVersionCode);
    GoToHome();
}

// ---- end, check and retry

void AssetDownloadSceneController::GoToHome() {
    // When bundles are missing, the check has already dealt with the box for another download, and
    // the run must not go on to the home screen.
    if (!CheckAssetbundleCached()) return;
    if (!Prefs::Get(PrefsKeys::IsFirstDownloadFinished)) {
        if (auto& track = MainSceneServices::Installed().TrackTutorial) track(FirstDownloadFinishedStep);
        Prefs::Set(PrefsKeys::IsFirstDownloadFinished, true);
    }
    // Ends the higher frame rate that the database passes asked for.
    TargetFrameRate::Set30();
    StartCoroutine(PrepareForAfterTitle([] {
        if (auto* stacker = SceneStacker::Instance()) stacker->ClearAndPush(HomeSceneName);
    }));
}

// Asks the cache itself for each bundle, because the callback of CacheAssetBundle carries no
// result and the counters only tell that the requests have ended. Rows that are neither deleted
// nor cached are collected with the sum of their sizes and passed on for another download.
bool AssetDownloadSceneController::CheckAssetbundleCached() {
    if (!assetBundleDiffs || assetBundleDiffs->empty()) return true;
    std::vector<AssetBundle> missing;
    float size = 0;
    for (const AssetBundle& row : *assetBundleDiffs) {
        if (row.is_deleted || Asset::IsCached(row.name)) continue;
        missing.push_back(row);
        size += static_cast<float>(row.size);
    }
    if (missing.empty()) return true;
    ReDownloadAssetbundle(std::move(missing), size);
    return false;
}

// Offers a new run with only the missing bundles, or, once MaxRedownloadCount is reached, only the
// way to the title. Each new run enters the scene afresh, so the count travels in the scene
// arguments: a run that came with 1 hands on 2.
void AssetDownloadSceneController::ReDownloadAssetbundle(std::vector<AssetBundle> assetBundles, float downloadSize) {
    MessageBoxOneButton* box = nullptr;
    if (reDownloadCount >= MaxRedownloadCount) {
        box = MessageBoxManager::CreateNotice<MessageBoxOneButton>(GiveUpMessage);
        if (box)
            box->SetButton(MessageBoxButtonData(ToTitleButton, [] {
                CloseAllBoxes();
                if (auto* stacker = SceneStacker::Instance()) stacker->ClearAndPush(TitleSceneName);
            }));
    } else {
        box = MessageBoxManager::CreateNotice<MessageBoxOneButton>(RedownloadMessage);
        engine::Ref<AssetDownloadSceneController> self(this);
        // The button does not need the scene: the box may outlive it (a disconnection box over it leads
        // to the title and closes only itself).
        if (box)
            box->SetButton(MessageBoxButtonData(
                RedownloadButton, [self, count = reDownloadCount + 1, rows = std::move(assetBundles), downloadSize] {
                    if (AssetDownloadSceneController* scene = self.Get()) scene->reDownloadCount = count;
                    auto args = std::make_shared<SceneArguments>();
                    // The version codes come from the prefs, where FinishAssetBundles has just
                    // stored the one for the bundles, so the new run ends with the same code. No
                    // master-data list is passed, so the arguments ask for bundles only.
                    args->SetInt(ArgumentsKey::MasterDataBundleDiffVersionCode,
                                 Prefs::Get(PrefsKeys::MasterDataBundleVersionCode));
                    args->SetInt(ArgumentsKey::AssetBundleDiffVersionCode, Prefs::Get(PrefsKeys::AssetBundleVersionCode));
                    args->SetFloat(ArgumentsKey::DownloadSize, downloadSize);
                    args->SetObject(ArgumentsKey::AssetBundleDiffList, rows);
                    args->SetString(ArgumentsKey::AssetBundleCookie, Asset::AssetBundleCookie());
                    args->SetInt(ArgumentsKey::AssetbundleRedownloadCount, count);
                    // The arguments are complete before the boxes are closed, as this handler
                    // belongs to one of them.
                    CloseAllBoxes();
                    if (auto* stacker = SceneStacker::Instance()) stacker->ClearAndPush(SceneName, std::move(args));
                }));
    }
    if (LoadingSceneController* loading = Loading()) loading->Hide();
    TargetFrameRate::Set30();
    if (box) MessageBoxManager::Instance()->Show(box);
}

void AssetDownloadSceneController::ShowDisconnected() {
    // Set before the box is made, so that SceneUpdate does not open another one in each frame
    // without network. The button clears it again.
    isShowDisconnectMB = true;
    MessageBoxOneButton* box = MessageBoxManager::CreateNotice<MessageBoxOneButton>(DisconnectedMessage);
    if (!box) return;
    engine::Ref<AssetDownloadSceneController> self(this);
    engine::Ref<MessageBoxOneButton> shown(box);
    box->SetButton(MessageBoxButtonData(ToTitleButton, [self, shown] {
        // Closes only this box, and only if it still exists; CloseAllBoxes would take other open
        // boxes with it.
        if (MessageBoxOneButton* open = shown.Get())
            if (auto* manager = MessageBoxManager::Instance()) manager->Dismiss(open);
        if (auto* stacker = SceneStacker::Instance()) stacker->ClearAndPush(TitleSceneName);
        if (AssetDownloadSceneController* scene = self.Get()) scene->isShowDisconnectMB = false;
    }));
    MessageBoxManager::Instance()->Show(box);
}

}  // namespace game
