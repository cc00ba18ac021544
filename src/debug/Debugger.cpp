/*
 * Creates the debug menu and carries out its actions. LoadDebugger clones the template and records
 * the instance, Start connects the trigger, the menu and the log, and a trigger opens column 0,
 * whose cells open lists, texts or forms further right. Forms share one frame: OpenForm binds a
 * body to the execute action, and RunBody turns the body's Outcome into a status. No value means
 * success, an empty string means that work is still under way, and other text is an error. Bodies
 * that wait for a server report later through ShowSucceeded or ShowFailed.
 */
#include "debug/Debugger.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cxxabi.h>
#include <exception>
#include <typeinfo>

#include "assets/Asset.h"
#include "data/DatabaseAccess.h"
#include "data/Prefs.h"
#include "debug/DebugActionTitle.h"
#include "debug/DebugListPane.h"
#include "debug/DebugMessagePane.h"
#include "debug/DiagnosticsConsole.h"
#include "engine/Analytics.h"
#include "engine/CredentialStore.h"
#include "engine/Device.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/TextFormat.h"
#include "engine/WebRequest.h"
#include "framework/RealTime.h"
#include "net/API.h"
#include "net/APIManager.h"
#include "net/APIRequestTrace.h"
#include "net/ChangeUpload.h"
#include "net/ClientVersion.h"
#include "net/DataUpdateValidator.h"
#include "net/LocalData.h"
#include "net/PathUtility.h"
#include "net/ServerConfig.h"
#include "net/UserCreator.h"
#include "screens/download/AssetDownloadSceneController.h"
#include "web/WebViewURL.h"
#include "data/DefinitionTypeInfo.h"
#include "data/TableValueContainer.h"

namespace game::Debugging {

namespace {

// One slot shared by Instance, LoadDebugger and the destructor, created on first use, so it does
// not depend on the order in which static objects are initialised.
engine::Ref<Debugger>& Current() {
    static engine::Ref<Debugger> current;
    return current;
}

engine::CredentialStore& Credentials() { return engine::Engine::Current().Get<engine::CredentialStore>(); }

// What a failure says: its type and its message.
std::string FailureText(const std::exception& failure) {
    int status = 0;
    // typeid of the reference gives the thrown object's own type, not std::exception. The
    // demangler returns a buffer from malloc, hence the free below, which accepts null; if
    // demangling fails, the raw type name is used.
    char* name = abi::__cxa_demangle(typeid(failure).name(), nullptr, nullptr, &status);
    std::string type = status == 0 && name ? name : typeid(failure).name();
    std::free(name);
    return type + ": " + failure.what();
}

// A scale as a percentage in its shortest decimal form (1 "100", 0.5 "50", 0.125 "12.5", 0.15 "15"): the
// decimal point of the scale's own shortest text moved two places, since multiplying the float by 100
// would show 0.15 as 15.000001.
std::string PercentText(float scale) {
    char buffer[64];
    // Fixed notation keeps exponents out of the text; moving the point by two characters would not
    // work on a form such as "1e-05".
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, scale, std::chars_format::fixed);
    if (error != std::errc()) return std::to_string(scale * 100);
    std::string text(buffer, end);
    std::string sign;
    if (!text.empty() && text.front() == '-') {
        sign = "-";
        text.erase(0, 1);
    }
    const size_t point = text.find('.');
    std::string whole = text.substr(0, point);
    std::string fraction = point == std::string::npos ? std::string() : text.substr(point + 1);
    // Two digits must exist to cross the point. 0.5 has the fraction "5", padded to "50", so whole
    // becomes "050" and then "50". 0.125 gives whole "012" and leaves "5", which ends as "12.5".
    if (fraction.size() < 2) fraction.resize(2, '0');
    whole += fraction.substr(0, 2);
    fraction.erase(0, 2);
    // For text that is all zeros the search returns npos, and the minimum with size - 1 leaves a
    // single "0" standing.
    whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size() - 1));
    // If no digit other than 0 is left, npos + 1 wraps to 0 and the whole fraction is erased, so
    // no bare point is printed.
    fraction.erase(fraction.find_last_not_of('0') + 1);
    // A negative zero would otherwise print as "-0".
    if (whole == "0" && fraction.empty()) sign.clear();
    return sign + whole + (fraction.empty() ? std::string() : "." + fraction);
}

}  // namespace

// ---- life


Debugger::~Debugger() {
    // The slot is cleared only by the instance that it names, so destroying another copy of the
    // component leaves the current one registered.
    if (Current().Get() == this) Current() = nullptr;
}

Debugger* Debugger::Instance() { return Current().Get(); }

Debugger* Debugger::LoadDebugger() {
    // Repeated calls return the instance already made, so there is one menu and one log receiver
    // to deal with.
    if (Debugger* existing = Instance()) return existing;
    auto* templ = Asset::LoadSync<engine::GameObject>(TemplatePath);
    if (!templ) {
        engine::Log::Error(std::string("The debugger template is missing: ") + TemplatePath);
        return nullptr;
    }
    engine::GameObject* object = engine::Instantiate(templ);
    object->name = ObjectName;
    // Keeps the object alive across scene changes, so the menu and the collected log carry over
    // from scene to scene.
    engine::Engine::Current().DontDestroyOnLoad(object);
    auto* debugger = object->GetComponent<Debugger>();
    Current() = engine::Ref<Debugger>(debugger);
    return debugger;
}

void Debugger::Start() {
    engine::Ref<Debugger> self(this);
    // The handler holds a reference and tests it when the event comes, rather than relying on a
    // bare this pointer.
    if (trigger) trigger->OnTrigger += [self] {
        if (self) self->OnTrigger();
    };
    if (menu) menu->Initialize();
    logReceiver = std::make_shared<DebugLogReceiver>();
    // Information lines are left out, so routine output cannot push the last ten warnings and
    // errors off the user page.
    logReceiver->StartReceiving({LogType::Assert, LogType::Error, LogType::Exception, LogType::Warning}, 10);
    DiagnosticsConsole::Initialize();
}

void Debugger::OnTrigger() {
    if (!menu) return;
    menu->Open();
    // Opening column 0 closes all columns left from an earlier use, so a trigger starts again from
    // the main list even if the menu was still open.
    auto* list = menu->SetPane<DebugListPane>(0, MenuTitle);
    if (!list) return;
    engine::Ref<Debugger> self(this);
    // Makes a cell action from a member function. The component is tested at the tap, not when the
    // list is built.
    auto section = [self](void (Debugger::*operation)()) {
        return [self, operation] {
            if (self) (self.Get()->*operation)();
        };
    };
    list->AddCell(DebugActionTitle::A, section(&Debugger::DebugActionA));
    list->AddCell(DebugActionTitle::B, section(&Debugger::DebugActionB));
    list->AddCell(DebugActionTitle::C, section(&Debugger::DebugActionC));
    list->AddCell(DebugActionTitle::D, section(&Debugger::DebugActionD));
    list->AddCell(DebugActionTitle::E, section(&Debugger::DebugActionE));
    list->AddCell(DebugActionTitle::F, section(&Debugger::DebugActionF));
    list->AddCell(DebugActionTitle::G, section(&Debugger::DebugActionG));
    engine::Ref<DebugMenu> menuRef = menu;
    list->AddCell(CloseLabel, [menuRef] {
        if (menuRef) menuRef->Close();
    });
}

// ---- the frame of an action

DebugActionPane* Debugger::OpenForm(int column, const std::string& title, const std::string& description,
                                    const std::vector<Field>& fields, std::function<Outcome(DebugActionPane&)> body,
                                    bool quiet, bool writesDatabase) {
    // Returns null without a menu or a template for the form; otherwise the form is filled now,
    // while the body waits for the execute action.
    if (!menu) return nullptr;
    auto* pane = menu->SetPane<DebugActionPane>(column, title);
    if (!pane) return nullptr;
    pane->SetDescription(description);
    for (const Field& field : fields) pane->AddValueField(field.id, field.title, field.defaultValue);
    engine::Ref<DebugActionPane> ref(pane);
    // The action owns copies of the body and both flags, because it runs after OpenForm has
    // returned. It holds the pane by reference and not by pointer, since the column may be gone by
    // then.
    pane->ExecuteAction = [ref, body, quiet, writesDatabase] {
        if (ref) RunBody(*ref.Get(), body, quiet, writesDatabase);
    };
    return pane;
}

void Debugger::RunBody(DebugActionPane& pane, const std::function<Outcome(DebugActionPane&)>& work, bool quiet,
                       bool writesDatabase) {
    // Asked anew at each use, because the body itself may run into the lock. Forms that do not
    // write to the database answer false and keep their own result.
    auto locked = [writesDatabase] { return writesDatabase && DatabaseAccess::IsLocked(); };
    if (!quiet) pane.ShowInfo(Processing);
    // Taken before the body runs, so that the pane's existence can be checked afterwards without
    // touching the pane itself.
    engine::Ref<DebugActionPane> ref(&pane);
    Outcome outcome;
    try {
        outcome = work(pane);
    } catch (const std::exception& failure) {
        std::string text = FailureText(failure);
        engine::Log::Error("A debug action failed: " + text);
        // With the database locked, the exception is most likely a consequence of that, so the
        // pane names the lock while the log keeps the exception's own text.
        outcome = locked() ? std::string(DatabaseAccess::LockedMessage) : text;
    }
    // The work may have closed this column; there is then no pane to show a status in.
    if (!ref) return;
    // A body that ends later (a server request) leaves the status as it stands.
    if (outcome && outcome->empty()) return;
    // A body can return success although its writes met a lock, so success is checked once more
    // before it is shown. An error text from the body is kept as it is.
    if (!outcome && locked()) outcome = DatabaseAccess::LockedMessage;
    if (outcome) {
        ref->ShowError(*outcome);
    } else {
        ref->ShowInfo(Succeeded, DebugActionPane::StandardNotificationDuration);
    }
}

void Debugger::ShowSucceeded(const engine::Ref<DebugActionPane>& pane) {
    // Callbacks may arrive after the column was closed, so a lost pane is normal here and is
    // ignored.
    if (!pane) return;
    // Unlike RunBody, this has no flag for forms that write: a locked database replaces the
    // success message for all callers.
    if (DatabaseAccess::IsLocked()) {
        pane->ShowError(DatabaseAccess::LockedMessage);
    } else {
        pane->ShowInfo(Succeeded, DebugActionPane::StandardNotificationDuration);
    }
}

void Debugger::ShowFailed(const engine::Ref<DebugActionPane>& pane, const std::string& text) {
    if (pane) pane->ShowError(text);
}

// ---- A

std::string Debugger::MaskCredential(const std::string& value) {
    // By characters, not bytes.
    std::vector<std::string> characters;
    // The lead byte gives the length of a UTF-8 character: 0xE3 falls in the three-byte range, so
    // three bytes become one entry. A stray continuation byte counts as one character, and substr
    // shortens a sequence cut off at the end.
    for (size_t i = 0; i < value.size();) {
        size_t length = 1;
        unsigned char lead = static_cast<unsigned char>(value[i]);
        if (lead >= 0xF0) length = 4;
        else if (lead >= 0xE0) length = 3;
        else if (lead >= 0xC0) length = 2;
        characters.push_back(value.substr(i, length));
        i += length;
    }
    // Up to four characters are hidden completely, since showing the last four would reveal the
    // whole value. A longer one keeps its length and its last four: "abcdefgh" becomes "****efgh".
    if (characters.size() <= 4) return std::string(characters.size(), '*');
    std::string masked(characters.size() - 4, '*');
    for (size_t i = characters.size() - 4; i < characters.size(); ++i) masked += characters[i];
    return masked;
}

std::string Debugger::UserInformation() const {
    engine::Engine& engine = engine::Engine::Current();
    auto credential = [](std::string_view name) {
        engine::CredentialStore& store = Credentials();
        // A credential that is not stored gives an empty line under its heading, which tells it
        // apart from a masked one.
        return store.Has(name) ? MaskCredential(store.Get(name)) : std::string();
    };
    const ServerConfig config = ServerConfig::Load();
    const engine::Device& device = engine.Get<engine::Device>();
    std::string log = logReceiver ? logReceiver->GetString() : std::string();
    std::string text;
    text += "[ シークレット ]\n" + credential(CredentialNames::Secret) + "\n";
    text += "\n[ アクセストークン ]\n" + credential(CredentialNames::AccessToken) + "\n";
    text += "\n[ バージョン ]\n";
    text += "Client : " + std::string(ClientVersion) + "\n";
    text += "MasterDataBundle : " + std::to_string(Prefs::Get(PrefsKeys::MasterDataBundleVersionCode)) + "\n";
    text += "AssetBundle : " + std::to_string(Prefs::Get(PrefsKeys::AssetBundleVersionCode)) + "\n";
    text += "\n[ 接続環境 ]\n";
    text += "API : " + config.APIHost() + "\n";
    text += "MasterDataBundle : " + config.MasterDataBundleHost() + "\n";
    text += "AssetBundle : " + config.AssetBundleHost() + "\n";
    text += "WebView : " + config.WebViewHost() + "\n";
    text += "\n[ 端末情報 ]\n";
    text += "OS : " + device.operatingSystem + "\n";
    text += "DeviceName : " + device.deviceName + "\n";
    text += "DeviceModel : " + device.deviceModel + "\n";
    text += "AdvertisingID : " + engine.Get<engine::AttributionService>().advertisingId + "\n";
    text += "\n[ 警告ログ ]\n";
    text += log.empty() ? std::string(NoneLogged) : log;
    return text;
}

void Debugger::DebugActionA() {
    if (!menu) return;
    // The text is put together once, when the column opens; log lines that arrive later appear
    // after the section is opened again.
    if (auto* pane = menu->SetPane<DebugMessagePane>(1, DebugActionTitle::A)) pane->SetMessage(UserInformation());
}

// ---- B

void Debugger::DebugActionB() {
    if (!menu) return;
    auto* list = menu->SetPane<DebugListPane>(1, DebugActionTitle::B);
    if (!list) return;
    engine::Ref<Debugger> self(this);
    list->AddCell(DebugActionTitle::B01, [self] { if (self) self->DebugActionB01(); });
    list->AddCell(DebugActionTitle::B02, [self] { if (self) self->DebugActionB02(); });
    list->AddCell(DebugActionTitle::B03, [self] { if (self) self->DebugActionB03(); });
}

void Debugger::DebugActionB01() {
    engine::Ref<Debugger> self(this);
    OpenForm(2, DebugActionTitle::B01, "UserCreateAPIを実行し、チュートリアル突破済みユーザーを作成します。", {},
             [self](DebugActionPane& pane) -> Outcome {
                 if (!self) return std::string();
                 // The server configuration is read before the reset and saved after it, so the
                 // new user is created on the environment chosen before.
                 const ServerConfig config = ServerConfig::Load();
                 LocalData::Reset();
                 ServerConfig::Save(config);
                 auto creator = std::make_shared<UserCreator>();
                 // The member keeps the creator alive after this body returns, while its coroutine
                 // is still running.
                 self->userCreator = creator;
                 engine::Ref<DebugActionPane> ref(&pane);
                 // The policy flag is set even if the form was closed meanwhile; just the status
                 // depends on the pane.
                 creator->OnComplete += [ref] {
                     Prefs::Set(PrefsKeys::DidAcceptUserPolicy, true);
                     ShowSucceeded(ref);
                 };
                 self->StartCoroutine(creator->StartCreateProcess());
                 // Ends in the creator's callback.
                 return std::string();
             });
}

void Debugger::DebugActionB02() {
    engine::Ref<Debugger> self(this);
    OpenForm(2, DebugActionTitle::B02, "MasterDataDifferenceAPIを実行し、マスターデータをダウンロードします。", {},
             [self](DebugActionPane& pane) -> Outcome {
                 API* api = API::Instance();
                 if (!self || !api) return std::string("The API is not running");
                 auto request = MasterDataBundleDifferenceAPI::CreateRequest();
                 engine::Ref<DebugActionPane> ref(&pane);
                 request->OnComplete += [self, ref](MasterDataBundleDifferenceAPI::Request& done) {
                     if (!self) return;
                     // The downloads carry the answer's signed cookie, as the download scene's do: a
                     // host that asks for it refuses them otherwise.
                     self->masterDataCookie = DataUpdateValidator::FormatCloudfrontCookie(
                         done.Result.ResponseData().cloudfront_cookie);
                     // The cookie must be stored before this call, because the downloads started
                     // here read it from the member.
                     self->ReloadMasterData(ref, done.Result.ResponseData().master_data_bundles);
                 };
                 api->Call(request);
                 return std::string();
             });
}

// The bundle and the callback are taken by value: the coroutine outlives the call that starts it,
// so references to the caller's variables could dangle after the suspension.
engine::Task<> Debugger::DownloadMasterDataBundle(
    MasterDataBundleDifferenceAPI::MasterDataBundle bundle,
    std::function<void(const MasterDataBundleDifferenceAPI::MasterDataBundle&, engine::WebRequest&)> callback) {
    std::string url = PathUtility::CombineWithSlash(ServerConfig::Load().MasterDataBundleHost(), bundle.url);
    std::shared_ptr<engine::WebRequest> request = engine::WebRequest::Get(url);
    if (!masterDataCookie.empty()) request->SetRequestHeader("Cookie", masterDataCookie);
    engine::AsyncOperationPtr sending = request->Send();
    co_await sending;
    // Called for failed requests as well, since ReloadMasterData has to count all ends and judges
    // the result itself.
    callback(bundle, *request);
}

void Debugger::ReloadMasterData(engine::Ref<DebugActionPane> pane,
                                std::vector<MasterDataBundleDifferenceAPI::MasterDataBundle> bundles) {
    // With no bundles no download would ever finish, so the form would stay on its processing
    // status; the case is answered here.
    if (bundles.empty()) {
        ShowFailed(pane, NoBundles);
        return;
    }
    struct Reload {
        size_t expected = 0;
        size_t finished = 0;
        bool failed = false;
        std::map<std::string, AssetDownloadSceneController::MasterDataBundleJson> kept;
    };
    // The callback is copied into each download, and the shared pointer makes all copies work on
    // the same counters and results.
    auto reload = std::make_shared<Reload>();
    reload->expected = bundles.size();
    auto onDownloaded = [reload, pane](const MasterDataBundleDifferenceAPI::MasterDataBundle& bundle,
                                       engine::WebRequest& request) {
        // Counted before anything else, failures included. Once one download has failed the others
        // still end here, but they neither report again nor write.
        ++reload->finished;
        if (reload->failed) return;
        std::optional<AssetDownloadSceneController::MasterDataBundleJson> json;
        // A failed request and a body that does not parse both leave json empty and share the
        // failure path below; only the log tells them apart.
        if (request.result() != engine::WebRequestResult::Success) {
            engine::Log::Warning(APIRequestTrace::MaskLogText("Master-data download " + request.url() +
                                                              " failed: " + request.error()));
        } else {
            json = AssetDownloadSceneController::MasterDataBundleJson::Parse(request.text());
            if (!json) engine::Log::Warning("Master-data download " + bundle.class_name + ": not a records file");
        }
        if (!json) {
            reload->failed = true;
            ShowFailed(pane, DownloadFailed);
            return;
        }
        // The map is sorted by class name, so tables are written in the same order however the
        // downloads finish.
        reload->kept[bundle.class_name] = std::move(*json);
        // Nothing is written until the last file is in. With three bundles the first two stop here
        // and the third does the writing; had the second failed, the third would have returned
        // above and the old data would remain.
        if (reload->finished < reload->expected) return;

        // Every table refilled in one transaction, or none; the file compacted after the commit.
        std::string failure;
        DatabaseAccess::TransactionOutcome outcome = DatabaseAccess::TryInTransaction([&] {
            // Deleting is a pass of its own: if two class names led to the same table, deleting
            // inside the insert loop would remove the rows that the first one had just written.
            for (const auto& [className, file] : reload->kept) {
                const RecordType* table = DefinitionTypeInfo::FindMasterTable(className);
                // A file without records leaves its table as it was instead of emptying it.
                if (!table || file.Records.empty()) continue;
                if (!DatabaseAccess::ExecuteNonQuery("DELETE FROM " + std::string(table->Name()))) return false;
            }
            for (const auto& [className, file] : reload->kept) {
                const RecordType* table = DefinitionTypeInfo::FindMasterTable(className);
                if (!table) {
                    engine::Log::Warning("A master-data bundle that names no master table is left alone: " + className);
                    continue;
                }
                // Rows are judged in three ways: a blank record or a row that yields no insert
                // query is skipped, while malformed escapes or a value that does not fit its
                // column cancel the whole reload.
                for (const std::string& record : file.Records) {
                    if (record.empty()) continue;
                    auto row = AssetDownloadSceneController::MasterDataBundleJson::Row(table->Name(), record);
                    if (!row) {
                        failure = "A master-data row of " + className + " has malformed escapes";
                        return false;
                    }
                    auto insert = row->ToInsertQuery();
                    if (!insert) {
                        engine::Log::Warning("A master-data row that does not fit its table is skipped: " + className);
                        continue;
                    }
                    // A text in a column of numbers would be stored as it is, a row that nothing can read.
                    if (auto column = AssetDownloadSceneController::MasterDataBundleJson::UnfitColumn(*table, *row,
                                                                                                       *insert)) {
                        failure = "A master-data row of " + className + " holds a value that its column " + *column +
                                  " cannot take";
                        return false;
                    }
                    // Returning false cancels the transaction, deletions included. No text is set
                    // here, so the reason is looked for in the outcome afterwards.
                    if (!DatabaseAccess::ExecuteNonQuery(insert->Text, insert->Values)) return false;
                }
            }
            return true;
        });
        if (!outcome) {
            // The most exact reason wins: first the text set by the row checks, then the
            // transaction's own, then the lock, and last a general sentence, so the pane is not
            // given an empty error.
            if (failure.empty()) failure = outcome.Failure;
            if (failure.empty() && DatabaseAccess::IsLocked()) failure = DatabaseAccess::LockedMessage;
            if (failure.empty()) failure = "The master data could not be written";
            engine::Log::Warning("The master-data reload was rolled back: " + failure);
            ShowFailed(pane, failure);
            return;
        }
        // VACUUM cannot run inside a transaction, so it has to wait for the commit. Its result is
        // not used, as the new data is already in place.
        DatabaseAccess::ExecuteNonQuery("VACUUM");
        ShowSucceeded(pane);
    };
    // All downloads are started without waiting for one another; the expected count was set
    // beforehand, so even an early end compares against the full number.
    for (const auto& bundle : bundles) StartCoroutine(DownloadMasterDataBundle(bundle, onDownloaded));
}

void Debugger::DebugActionB03() {
    engine::Ref<Debugger> self(this);
    OpenForm(2, DebugActionTitle::B03,
             "UserDataUpdateAPIを実行し、ローカルに存在するユーザーデータの差分をサーバへ送信します。", {},
             [self](DebugActionPane& pane) -> Outcome {
                 if (!self) return std::string();
                 engine::Ref<DebugActionPane> ref(&pane);
                 // One upload at a time: a tap while one is on its way waits for that one's end.
                 if (!self->upload.expired()) {
                     self->uploadPanes.push_back(ref);
                     return std::string();
                 }
                 API* api = API::Instance();
                 if (!api) return std::string("The API is not running");
                 auto request = ChangeUpload::CreateUserDataUpdateAPIRequest();
                 // Nothing new to send but rows on their way with another upload: that one's end.
                 const bool onItsWay = !request;
                 // The order matters: new changes are tried first, then a request already under
                 // way. If there is neither, nothing is left to send and the form reports success
                 // at once.
                 if (!request) request = ChangeUpload::UploadInFlight();
                 if (!request) return std::nullopt;
                 // Held weakly: if the request is released without completing, the reference
                 // expires and the next tap can start a new upload.
                 self->upload = request;
                 // Replaces the list instead of adding to it, so panes left from an upload that
                 // did not complete are dropped.
                 self->uploadPanes = {ref};
                 request->OnCompleteQueue += [self] {
                     if (!self) return;
                     // The panes are moved out and the upload is released before any status is
                     // shown, so the state is ready for the next tap. The clear is needed because
                     // a vector that was moved from has no guaranteed content.
                     std::vector<engine::Ref<DebugActionPane>> panes = std::move(self->uploadPanes);
                     self->uploadPanes.clear();
                     self->upload.reset();
                     for (const auto& waiting : panes) ShowSucceeded(waiting);
                 };
                 // A request found in flight has been handed over before; calling it again would
                 // send it twice, so this form just joins its completion.
                 if (!onItsWay) api->Call(request);
                 return std::string();
             });
}

// ---- D

void Debugger::DebugActionD() {
    if (!menu) return;
    auto* list = menu->SetPane<DebugListPane>(1, DebugActionTitle::D);
    if (!list) return;
    engine::Ref<Debugger> self(this);
    // Pairs of a label and a function that makes the configuration. A further environment needs
    // one more line here, and the loop below gives it a cell.
    const std::pair<const char*, ServerConfig (*)()> presets[] = {
        {DebugActionTitle::D01, &ServerConfig::Dev01},         {DebugActionTitle::D02, &ServerConfig::Dev02},
        {DebugActionTitle::D03, &ServerConfig::Dev03},         {DebugActionTitle::D04, &ServerConfig::Dev04},
        {DebugActionTitle::D05, &ServerConfig::Dev05},         {DebugActionTitle::D06, &ServerConfig::Dev06},
        {DebugActionTitle::D07, &ServerConfig::Dev07},         {DebugActionTitle::D08, &ServerConfig::Dev08},
        {DebugActionTitle::D09, &ServerConfig::Preproduction}, {DebugActionTitle::D10, &ServerConfig::Staging},
        {DebugActionTitle::D11, &ServerConfig::Promotion},
    };
    for (const auto& [title, preset] : presets) {
        std::string label = title;
        auto make = preset;
        list->AddCell(label, [self, label, make] {
            // The preset function is called at the tap, so no configuration is built for the
            // environments that are not chosen.
            if (self) self->DebugActionD0X(label, make());
        });
    }
}

void Debugger::DebugActionD0X(const std::string& title, const ServerConfig& serverConfig) {
    // The argument is a temporary from the cell's action, while the body runs later, so the body
    // needs its own copy.
    ServerConfig config = serverConfig;
    OpenForm(2, title, engine::Format("{0}環境へ接続します。", serverConfig.Name()), {},
             [config](DebugActionPane&) -> Outcome {
                 // A preset whose hosts this build does not give would leave every request without a
                 // server, and the account without its credentials: nothing is switched.
                 std::string reason;
                 if (!ServerConfig::Valid(config, &reason))
                     return std::string(PresetWithoutHosts) + " (" + reason + ")";
                 // The running services are switched first and the choice is saved afterwards for
                 // later loads. Without a running API its live address is skipped, but the saved
                 // configuration still names the new host.
                 if (API* api = API::Instance()) api->HostURL = config.APIHost();
                 Asset::SetBaseDownloadingURL(config.AssetBundleHost());
                 WebViewURL::SetHostURL(config.WebViewHost());
                 ServerConfig::Save(config);
                 // The credentials belong to the former environment's account; the new one gets its
                 // own with B01.
                 LocalData::ForgetCredentials();
                 return std::nullopt;
             },
             true, false);
}

// ---- E, F

void Debugger::DebugActionE() {
    // The description shows the scale at the moment the form opens, and the field proposes 100,
    // the normal speed, whatever the current scale is.
    OpenForm(
        1, DebugActionTitle::E,
        "アプリ内の実行速度に影響するTimeScaleの値を変更します。指定は%で、デフォルトは「100」です。\n現在の設定 = " +
            PercentText(engine::Engine::Current().timeScale()) + "%",
        {{1, "time_scale", 100}},
        [](DebugActionPane& pane) -> Outcome {
            int value = pane.GetValue(1);
            // Negative values are refused before the engine is touched. 50 gives a scale of 0.5,
            // 100 gives 1, and 0 is accepted and stops scaled time.
            if (value < 0) return std::string(NegativeTimeScale);
            engine::Engine::Current().SetTimeScale(static_cast<float>(value) / 100.0f);
            return std::nullopt;
        },
        true, false);
}

void Debugger::DebugActionF() {
    OpenForm(1, DebugActionTitle::F, std::string(DiagnosticsConsole::Name) + "を起動します。", {},
             [](DebugActionPane&) -> Outcome {
                 DiagnosticsConsole::OpenPanel(true);
                 // The form is quiet and marked as not writing to the database, so no processing
                 // text appears and a locked database does not affect the result.
                 return std::nullopt;
             },
             true, false);
}

// ---- G

void Debugger::DebugActionG() {
    if (!menu) return;
    auto* list = menu->SetPane<DebugListPane>(1, DebugActionTitle::G);
    if (!list) return;
    engine::Ref<Debugger> self(this);
    list->AddCell(DebugActionTitle::G01, [self] { if (self) self->DebugActionG01(); });
    list->AddCell(DebugActionTitle::G02, [self] { if (self) self->DebugActionG02(); });
    list->AddCell(DebugActionTitle::G03, [self] { if (self) self->DebugActionG03(); });
}

void Debugger::DebugActionG01() {
    OpenForm(2, DebugActionTitle::G01, "プレゼントチャンスの残り時間をリセットします。", {}, [](DebugActionPane&) -> Outcome {
        // Storing the present moment as the next time leaves no remaining wait.
        Prefs::SetDateTime(PrefsKeys::PresentChanceNextTime.Name, RealTime::Now());
        return std::nullopt;
    }, false, false);
}

void Debugger::DebugActionG02() {
    OpenForm(2, DebugActionTitle::G02, "広告視聴による統率力回復時間リセットします。", {}, [](DebugActionPane&) -> Outcome {
        // Same method as G01 with its own key, so the two waiting times are reset independently.
        Prefs::SetDateTime(PrefsKeys::AdvertisementRecoverNextTime.Name, RealTime::Now());
        return std::nullopt;
    }, false, false);
}

void Debugger::DebugActionG03() {
    // Read when the form opens, for both the description and the field's starting value; executing
    // the form does not update the description, opening it again does.
    bool enabled = Prefs::Get(PrefsKeys::BattleDebugMode);
    OpenForm(2, DebugActionTitle::G03,
             std::string("バトル中のデバッグモードを有効化し、兵士のデバッグ情報を表示します。0=無効、1=有効\n(現在 : ") +
                 (enabled ? "有効" : "無効") + ")\n※バトル開始前に設定変更してください。",
             {{1, "enabled", enabled ? 1 : 0}}, [](DebugActionPane& pane) -> Outcome {
                 // Any number other than 0 switches the mode on, so 2 or -1 work like 1.
                 Prefs::Set(PrefsKeys::BattleDebugMode, pane.GetValue(1) != 0);
                 return std::nullopt;
             }, false, false);
}

}  // namespace game::Debugging
