/*
 * Ties the request queue to the game: it fills the headers, signs each attempt, takes over clock
 * and version data from successful answers, applies the server's operations to the local database
 * and turns failures into message boxes. It works through listeners and an error handler that
 * Initialize registers on the API client. Operations wait in operationQueue and are applied one
 * per successful request, with each acknowledgement sent as a request that in turn brings on the
 * next operation. While an error box is open the client waits, and the box's buttons must end that
 * wait through ResolveError.
 */
#include "net/APIManager.h"

#include <algorithm>
#include <exception>
#include <optional>

#include "data/DatabaseAccess.h"
#include "data/Prefs.h"
#include "data/TableValueContainer.h"
#include "data/UserDataServices.h"
#include "data/UserTables.h"
#include "engine/CredentialStore.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/TextFormat.h"
#include "framework/RealTime.h"
#include "framework/SceneStacker.h"
#include "net/APIBasicResult.h"
#include "net/APIHash.h"
#include "net/ClientVersion.h"
#include "net/DataUpdateValidator.h"
#include "net/Mailer.h"
#include "net/PlatformStore.h"
#include "ui/LocalizedText.h"
#include "ui/MessageBoxManager.h"

namespace game {

namespace {

engine::CredentialStore& Credentials() { return engine::Engine::Current().Get<engine::CredentialStore>(); }

// Null when the result is not an APIBasicResult; OnEndCalling then does nothing more, and OnError
// treats the code as 0.
const APIBasicResult* EnvelopeOf(const IAPIRequest& request) {
    return dynamic_cast<const APIBasicResult*>(&request.RawResult());
}

// The whole path must be equal; a prefix does not count.
bool IsExemptFromUpload(std::string_view path) {
    return std::find(APIManager::notCallUserDataUpdateURLs.begin(), APIManager::notCallUserDataUpdateURLs.end(),
                     path) != APIManager::notCallUserDataUpdateURLs.end();
}

// The message of a named code that has a box of its own, with the error message for {0}.
struct CodeBox {
    ResponseCode code;
    const char* message;
    // Names the set of buttons; the switch in OnError turns it into the actual ones.
    enum class Buttons { Title, TitleAndContact, TitleAndStore, Home, Ok } buttons;
};

// A code missing here falls through to ShowGenericError. InvalidAccessToken and AlreadyReceived
// are dealt with before the table is searched, so an entry for either would have no effect.
constexpr CodeBox codeBoxes[] = {
    {ResponseCode::ServerMaintenance, "{0}", CodeBox::Buttons::Title},
    {ResponseCode::LockedUser, "このアカウントはロックされています。\nサポートへお問い合わせください。\n{0}",
     CodeBox::Buttons::TitleAndContact},
    {ResponseCode::RequiredClientUpdate, "最新バージョンのアプリでしか\n実行できません。\nアップデート後に再度お試しください。\n{0}",
     CodeBox::Buttons::TitleAndStore},
    {ResponseCode::RequiredMasterDataUpdate,
     "最新バージョンのデータでしか\n実行できません。\nアップデート後に再度お試しください。\n{0}", CodeBox::Buttons::Home},
    {ResponseCode::RequiredAssetBundleUpdate,
     "最新バージョンのデータでしか\n実行できません。\nアップデート後に再度お試しください。\n{0}", CodeBox::Buttons::Home},
    {ResponseCode::GachaMaintenance, "ガチャはメンテナンス中です。\n{0}", CodeBox::Buttons::Ok},
    {ResponseCode::ShopMaintenance, "ショップはメンテナンス中です。\n{0}", CodeBox::Buttons::Ok},
    {ResponseCode::GachaAndShopMaintenance, "ガチャとショップはメンテナンス中です。\n{0}", CodeBox::Buttons::Ok},
    {ResponseCode::InvalidUserData, "データの異常を検知しました。\nデータを修復した後に\n再度お試しください。\n{0}",
     CodeBox::Buttons::Title},
    {ResponseCode::ShortOfItem, "アイテムが不足しています。\nデータを修復した後に\n再度お試しください。\n{0}",
     CodeBox::Buttons::Title},
    {ResponseCode::ShortOfExperience, "経験値が不足しています。\nデータを修復した後に\n再度お試しください。\n{0}",
     CodeBox::Buttons::Title},
    {ResponseCode::ShortOfGem, "虹水晶が不足しています。\nデータを修復した後に\n再度お試しください。\n{0}",
     CodeBox::Buttons::Title},
    {ResponseCode::Closed, "期間が終了しました。\n{0}", CodeBox::Buttons::Home},
    {ResponseCode::AlreadyStaminaMax, "統率力は満タンです。\n{0}", CodeBox::Buttons::Ok},
    {ResponseCode::InvalidTransferEntryPassword, "パスワードが正しくありません。\n{0}", CodeBox::Buttons::Ok},
    {ResponseCode::NotExistTransfer, "引き継ぎコードが存在しません。\n{0}", CodeBox::Buttons::Ok},
    {ResponseCode::InvalidTransferPassword, "引き継ぎコードまたは\nパスワードが正しくありません。\n{0}", CodeBox::Buttons::Ok},
    {ResponseCode::InvalidTransfer, "引き継ぎコードの有効期限が\n切れています。\n再度発行し直してください。\n{0}",
     CodeBox::Buttons::Ok},
};

const CodeBox* FindCodeBox(int code) {
    for (const CodeBox& box : codeBoxes)
        if (static_cast<int>(box.code) == code) return &box;
    return nullptr;
}

}  // namespace

// ---- Error boxes ----

APIManager::APIErrorMessageBoxBuilder APIManager::APIErrorMessageBoxBuilder::Create(std::string message) {
    APIErrorMessageBoxBuilder builder;
    builder.Message = std::move(message);
    return builder;
}

void APIManager::APIErrorMessageBoxBuilder::AddButton(MessageBoxButtonData data) {
    buttonDataList.push_back(std::move(data));
}

namespace {

// Drops the failed request and everything behind it, clears the stacks to the scene and closes
// every box.
void BackToScene(game::API* api, const std::string& sceneName) {
    // Clear must come before ResolveError: with the queue empty, ResolveError only ends the wait,
    // while in the other order it would send the failed request again.
    if (api) {
        api->Clear();
        api->ResolveError();
    }
    if (SceneStacker* stacker = SceneStacker::Instance()) stacker->ClearAndPush(sceneName);
    if (MessageBoxManager* boxes = MessageBoxManager::Instance()) boxes->DismissAll();
}

}  // namespace

void APIManager::APIErrorMessageBoxBuilder::AddBackToSceneButton(std::string label, std::string sceneName,
                                                                 game::API* api) {
    // The button holds a Ref, not a raw pointer, and BackToScene checks it, so the scene still
    // changes when the client is gone by the time of the click.
    AddButton(MessageBoxButtonData(std::move(label), [queue = engine::Ref<game::API>(api), sceneName] {
        BackToScene(queue.Get(), sceneName);
    }));
}

void APIManager::APIErrorMessageBoxBuilder::AddBackToTitleButton(game::API* api) {
    AddBackToSceneButton(TitleLabel, "Title", api);
}

void APIManager::APIErrorMessageBoxBuilder::AddBackToHomeButton(game::API* api) {
    AddBackToSceneButton(HomeLabel, "Home", api);
}

void APIManager::APIErrorMessageBoxBuilder::AddRetryButton(game::API* api) {
    // The box is closed before the resend, so that a repeated failure opens its own box after this
    // one has gone.
    AddButton(MessageBoxButtonData(RetryLabel, [queue = engine::Ref<game::API>(api), dismiss = Dismisser()] {
        dismiss();
        if (game::API* a = queue.Get()) a->ResolveError();
    }));
}

void APIManager::APIErrorMessageBoxBuilder::AddOkButton(game::API* api) {
    // With a null client the button only closes the box. With one it also drops the whole queue,
    // the failed request included, and ends the wait without changing the scene.
    AddButton(MessageBoxButtonData(
        LocalizedText::GetText("OK"), [queue = engine::Ref<game::API>(api), given = api != nullptr, dismiss = Dismisser()] {
            dismiss();
            game::API* a = queue.Get();
            if (given && a) {
                a->Clear();
                a->ResolveError();
            }
        }));
}

// The box is written to the shared holder before the null check, so dismissers handed out earlier
// by Dismisser see the result of this call. Buttons added to the builder after Build do not reach
// the box.
MessageBoxMultipleButton* APIManager::APIErrorMessageBoxBuilder::Build() {
    MessageBoxMultipleButton* box = MessageBoxManager::CreateNotice<MessageBoxMultipleButton>(Message);
    *built = box;
    if (!box) return nullptr;
    for (const MessageBoxButtonData& data : buttonDataList) box->AddButton(data);
    return box;
}

void APIManager::APIErrorMessageBoxBuilder::DismissBuiltMessageBox() { Dismisser()(); }

// Captures the shared holder instead of the box, because buttons such as Retry are made before
// Build creates the box and are clicked after the builder has gone out of scope.
std::function<void()> APIManager::APIErrorMessageBoxBuilder::Dismisser() const {
    return [box = built] {
        if (MessageBoxManager* boxes = MessageBoxManager::Instance()) boxes->Dismiss(box->Get());
    };
}

// ---- Start-up and headers ----

void APIManager::Initialize() {
    // Must run while api still points to the old client, whose listener ids are the ones being
    // removed. It also keeps a repeated Initialize from registering the listeners twice.
    Unsubscribe();
    api = gameObject()->GetComponent<game::API>();
    if (!api) api = game::API::Instance();
    game::API* client = api.Get();
    if (!client) return;

    // Empties the client's headers and error handlers, so it has to come before the headers are
    // set and the handler is added below.
    client->Initialize();
    accessToken = Credentials().Get(CredentialNames::AccessToken);
    client->RequestHeaders[RequestHeader::ContentType] = "application/json";
    client->RequestHeaders[RequestHeader::ClientVersion] = std::string(ClientVersion);
    client->RequestHeaders[RequestHeader::AccessToken] = accessToken;

    // The callbacks are stored outside this component and may be called after it is gone, so each
    // one goes through a Ref and does nothing, or answers false, when it is empty.
    engine::Ref<APIManager> self(this);
    onRequestAddingId = client->OnRequestAdding.Add([self](IAPIRequest& request) {
        if (APIManager* m = self.Get()) m->OnRequestAdding(request);
    });
    onBeginCallingId = client->OnBeginCalling.Add([self] {
        if (APIManager* m = self.Get()) m->OnBeginCalling();
    });
    onRequestPreparingId = client->OnRequestPreparing.Add([self](IAPIRequest& request) {
        if (APIManager* m = self.Get()) m->OnRequestPreparing(request);
    });
    onEndCallingId = client->OnEndCalling.Add([self](IAPIRequest& request) {
        if (APIManager* m = self.Get()) m->OnEndCalling(request);
    });

    // Without an installed loader the host is the empty text.
    const auto& loadHost = APIManagerServices::Installed().LoadAPIHost;
    client->HostURL = loadHost ? loadHost() : std::string();

    errorHandler = std::make_shared<APIErrorHandler>(
        [self](IAPIRequest& request) {
            APIManager* m = self.Get();
            return m && m->OnError(request);
        },
        ErrorHandlerPriority);
    client->AddErrorHandler(errorHandler);

    // State from an earlier session is dropped: operations not yet applied, those set aside, and
    // the marks for a renewed token and a failed operation.
    operationQueue.clear();
    requestsAside.clear();
    operationsAside.clear();
    renewedRequest.reset();
    failedOperationAcknowledgement.reset();

    UserDataServices::Installed().IsSyncServerTime = [self] {
        APIManager* m = self.Get();
        return m && m->IsSyncServerTime();
    };
    // The database's offline guard asks the API client about the network.
    DatabaseAccessServices::Installed().IsReachable = [client = api] {
        game::API* a = client.Get();
        return a && a->IsReachable();
    };
}

// Uses the stored ids, so it must run before Initialize overwrites them. With no client there is
// nothing to remove and it returns early.
void APIManager::Unsubscribe() {
    game::API* client = api.Get();
    if (!client) return;
    client->OnRequestAdding.Remove(onRequestAddingId);
    client->OnBeginCalling.Remove(onBeginCallingId);
    client->OnRequestPreparing.Remove(onRequestPreparingId);
    client->OnEndCalling.Remove(onEndCallingId);
    if (errorHandler) client->RemoveHandler(errorHandler);
    errorHandler.reset();
}

// The two service functions installed by Initialize stay in place; the sync one answers false once
// this component is gone.
void APIManager::OnDestroy() { Unsubscribe(); }

// The header is replaced at once, since the next attempt, including a resend of a refused request,
// copies the headers as they stand then.
void APIManager::UpdateAccessToken(const std::string& token) {
    Credentials().Set(CredentialNames::AccessToken, token);
    accessToken = token;
    if (game::API* client = api.Get()) client->RequestHeaders[RequestHeader::AccessToken] = token;
}

void APIManager::UpdateAccessToken() {
    game::API* client = api.Get();
    if (!client) return;
    auto renewal = UserAccessTokenUpdateAPI::CreateRequest();
    renewal->Form.secret = Credentials().Get(CredentialNames::Secret);
    engine::Ref<APIManager> self(this);
    renewal->OnComplete += [self](UserAccessTokenUpdateAPI::Request& done) {
        if (APIManager* m = self.Get()) m->UpdateAccessToken(done.Result.ResponseData().access_token);
    };
    // Goes ahead of the refused request, and its OnComplete puts the new token in the header
    // before that request is tried again. When called from the error handler the client is still
    // waiting, so nothing is sent until ResolveError.
    client->CallInterrupt(renewal);
}

// Runs before the request is appended, so a request that UpdateUserData queues through Call is
// sent ahead of it. Paths on the exempt list skip the upload.
void APIManager::OnRequestAdding(IAPIRequest& request) {
    if (!IsExemptFromUpload(request.URL())) DatabaseAccess::UpdateUserData();
}

// Runs for each attempt, not once per request, so a retry carries a fresh signature and the bundle
// versions stored by then.
void APIManager::OnRequestPreparing(IAPIRequest& request) {
    UpdateApiHash(request);
    game::API* client = api.Get();
    if (!client) return;
    client->RequestHeaders[RequestHeader::MasterDataBundleVersionCode] =
        std::to_string(Prefs::Get(PrefsKeys::MasterDataBundleVersionCode));
    client->RequestHeaders[RequestHeader::AssetBundleVersionCode] =
        std::to_string(Prefs::Get(PrefsKeys::AssetBundleVersionCode));
}

// The signed text is the form's bytes followed directly by the path, without the host: a body
// {"a":1} for path x/y signs {"a":1}x/y. Send fetches the form's bytes again for the POST, so the
// form must not change in between or the signature no longer fits the body.
void APIManager::UpdateApiHash(IAPIRequest& request) {
    if (game::API* client = api.Get())
        client->RequestHeaders[RequestHeader::APIHash] = APIHash::Get(request.GetFormBytes() + request.URL());
}

// ---- After a success: clock, versions, server operations ----

void APIManager::OnEndCalling(IAPIRequest& request) {
    // The request got through, so its once-only mark for a token renewal is lifted.
    if (renewedRequest.lock().get() == &request) renewedRequest.reset();
    const APIBasicResult* envelope = EnvelopeOf(request);
    if (!envelope) return;

    // The time is usable here because an envelope whose server_time cannot be read has its code
    // reset to 0 and takes the failure road instead.
    RealTime::SetReferenceDate(envelope->ServerTime());
    isSyncServerTime = true;

    DataUpdateValidator::LatestClientVersion = envelope->latest_client_version;
    DataUpdateValidator::ForceUpdateClientVersion = envelope->force_update_client_version;
    DataUpdateValidator::LatestMasterDataBundleVersionCode = envelope->latest_master_data_bundle_version_code;
    DataUpdateValidator::ForceUpdateMasterDataBundleVersionCode =
        envelope->force_update_master_data_bundle_version_code;
    DataUpdateValidator::LatestAssetBundleVersionCode = envelope->latest_asset_bundle_version_code;
    DataUpdateValidator::ForceLatestAssetBundleVersionCode = envelope->force_update_asset_bundle_version_code;

    // Matched by address through the weak pointers, so an expired entry matches nothing.
    const bool aside = std::any_of(requestsAside.begin(), requestsAside.end(),
                                   [&](const std::weak_ptr<IAPIRequest>& kept) { return kept.lock().get() == &request; });
    for (const UserDataUpdateOperation& operation : envelope->user_data_update_operations) {
        if (aside)
            operationsAside.push_back(operation);
        else
            operationQueue.push_back(operation);
    }
    // Called even when this answer brought no operations, because that is how the queue moves on.
    // If an answer brings operations 7 and 8, 7 is applied now and its acknowledgement put at the
    // head; when that acknowledgement succeeds, this call applies 8.
    ApplyHeadOperation(true);
}

// Marks the request before its answer arrives. Only weak pointers are kept, so a mark does not
// keep a request alive, and expired ones are swept out on each call.
void APIManager::KeepOperationsAside(const std::shared_ptr<IAPIRequest>& request) {
    if (!request) return;
    std::erase_if(requestsAside, [](const std::weak_ptr<IAPIRequest>& kept) { return kept.expired(); });
    requestsAside.push_back(request);
}

// Appends the kept operations behind those already queued, in their order of arrival. Nothing is
// applied here; the next successful request with an envelope starts on them.
void APIManager::ReleaseOperationsAside() {
    operationQueue.insert(operationQueue.end(), operationsAside.begin(), operationsAside.end());
    operationsAside.clear();
    requestsAside.clear();
}

// The marks go as well, so operations in a marked request's later answer enter the normal queue.
void APIManager::DropOperationsAside() {
    if (!operationsAside.empty())
        engine::Log::Info(std::to_string(operationsAside.size()) + " server operation(s) left to the server's redelivery");
    operationsAside.clear();
    requestsAside.clear();
}

// The flag tells where the call comes from. Inside OnEndCalling a run is live and will pick up the
// acknowledgement by itself; from the Retry button the client is waiting and must be released or
// asked again.
void APIManager::ApplyHeadOperation(bool fromEndCalling) {
    game::API* client = api.Get();
    if (operationQueue.empty() || !client) return;
    // Copied: Operate queues a request, and nothing may move the queue's head meanwhile.
    UserDataUpdateOperation head = operationQueue.front();
    if (Operate(head)) {
        operationQueue.pop_front();
        failedOperationAcknowledgement.reset();
        // Operate has put the acknowledgement at the head by now, so it is the first request sent
        // when the wait ends.
        if (!fromEndCalling) client->ResolveError();
        return;
    }
    // Not applied: the operation stays at the head, unacknowledged, and the queue stops until the
    // player decides (ShowOperationFailure, through the error chain).
    failedOperationAcknowledgement = OperationFinishAPI::CreateRequest();
    // This request is not queued or sent. It stands for the failure in the error chain, where
    // OnError knows it by its address, and it keeps the operation's id for ShowOperationFailure.
    failedOperationAcknowledgement->Form.operation_id = head.operation_id;
    // During a run the handlers must not be asked yet, so StopForError postpones that until
    // OnEndCalling has returned. From the Retry button the client is already waiting and they can
    // be asked directly.
    if (fromEndCalling) {
        client->StopForError(failedOperationAcknowledgement);
    } else {
        client->HandleError(*failedOperationAcknowledgement);
    }
}

bool APIManager::Operate(const UserDataUpdateOperation& operation) {
    // Read before the rows are written, since ReselectShared below replaces what Shared gives.
    // Stays empty when there is no status row yet, and the rank is then not tracked.
    std::optional<int> oldRank;
    if (std::shared_ptr<UserPlayingStatus> status = UserPlayingStatus::Shared()) oldRank = status->rank;

    bool deliversUser = std::any_of(operation.update_records.begin(), operation.update_records.end(),
                                    [](const game::UpdateRecord& r) { return r.class_name == User::DbTableName(); });
    // The rows form one unit: a row that fails throws, so that the rows before it are not kept on
    // their own and the operation can be applied again from the start.
    DatabaseAccess::TransactionOutcome applied = DatabaseAccess::TryInTransaction([&] {
        for (const game::UpdateRecord& record : operation.update_records) {
            if (!UpdateRecord(record))
                throw std::runtime_error("a statement of a " + record.class_name + " row failed");
        }
        return true;
    });
    if (!applied) {
        engine::Log::Error("server operation " + std::to_string(operation.operation_id) +
                           " not applied: " + applied.Failure);
        return false;
    }

    // The tables have just changed, and the secret and rank steps below read these rows through
    // Shared.
    User::ReselectShared();
    UserPlayingStatus::ReselectShared();

    // The secret goes to the credential store with the row that carries it, so that a later failure
    // in the same queue cannot leave a token without its secret.
    if (deliversUser)
        if (std::shared_ptr<User> user = User::Shared(); user && !user->secret.empty())
            Credentials().Set(CredentialNames::Secret, user->secret);

    // Made only after the transaction has succeeded, so the server is not told of an operation
    // that was not stored. It goes to the head of the queue, ahead of requests already waiting.
    if (game::API* client = api.Get()) {
        auto acknowledgement = OperationFinishAPI::CreateRequest();
        acknowledgement->Form.operation_id = operation.operation_id;
        client->CallInterrupt(acknowledgement);
    }

    // Both ranks are passed on even when they are equal.
    if (oldRank) {
        std::shared_ptr<UserPlayingStatus> status = UserPlayingStatus::Shared();
        const auto& track = UserDataServices::Installed().TrackUserRank;
        if (status && track) track(*oldRank, status->rank);
    }
    return true;
}

// Writes one server row by looking it up first, then inserting or updating it. False means that a
// database statement failed and undoes the whole operation; a row that this client cannot place is
// skipped and counts as done, so it does not block the others.
bool APIManager::UpdateRecord(const game::UpdateRecord& record) {
    if (record.class_name.empty()) return true;
    TableValueContainer row = TableValueContainer::CreateFromValuesString(record.class_name, record.values);
    std::optional<TableValueContainer::Statement> select = row.ToSelectQuery();
    if (!select) {
        // Only the class name: the values may carry the user secret.
        engine::Log::Warning("server row skipped: " + record.class_name + " is no table of this client or its columns");
        return true;
    }
    // No value means that the query failed, while an empty list means that the row does not exist
    // yet and has to be inserted.
    std::optional<std::vector<Simple>> found = DatabaseAccess::ExecuteQuerySimple(select->Text, select->Values);
    if (!found) return false;
    std::optional<TableValueContainer::Statement> write = found->empty() ? row.ToInsertQuery() : row.ToUpdateQuery();
    // With no statement to run, the row counts as done.
    if (!write) return true;
    return DatabaseAccess::ExecuteNonQuery(write->Text, write->Values);
}

// ---- The error handler ----

void APIManager::Show(APIErrorMessageBoxBuilder& builder) {
    MessageBoxMultipleButton* box = builder.Build();
    if (!box) {
        engine::Log::Error("the API error box cannot be shown: no message-box scene is loaded");
        return;
    }
    MessageBoxManager::Instance()->Show(box);
}

// The order of the checks matters: first the stand-for request of a failed operation, then the
// codes with special treatment, then the table, and last the generic box. True tells the chain to
// stop, not that the problem is solved; after a box the client keeps waiting for a button.
bool APIManager::OnError(IAPIRequest& request) {
    const APIBasicResult* envelope = EnvelopeOf(request);
    int code = envelope ? envelope->response_code : 0;
    std::string errorMessage = envelope ? envelope->error_message : std::string();
    engine::Log::Warning("API error: " + request.URL() + " response_code " + std::to_string(code));
    game::API* client = api.Get();

    // Must come before the codes are looked at: this request was not sent, so it has no answer of
    // its own to judge by.
    if (failedOperationAcknowledgement && &request == failedOperationAcknowledgement.get()) {
        ShowOperationFailure();
        return true;
    }

    // No box is shown and the chain goes on to any later handler.
    if (code == static_cast<int>(ResponseCode::AlreadyReceived)) return false;

    if (code == static_cast<int>(ResponseCode::InvalidAccessToken)) {
        // Renewed once per request; a renewal that is itself refused, or a request refused again with
        // its new token, takes the generic box instead of renewing for ever.
        bool isRenewal = request.URL() == UserAccessTokenUpdateAPI::URL();
        bool renewedBefore = renewedRequest.lock().get() == &request;
        if (!isRenewal && !renewedBefore && client) {
            // The handler receives only a reference, so the shared pointer needed for the weak
            // mark is taken from the head of the queue, where a failed request stays.
            if (!client->RequestQueue().empty() && client->RequestQueue().front().get() == &request)
                renewedRequest = client->RequestQueue().front();
            // The renewal is queued first and the wait ended after it. With A refused, the queue
            // becomes renewal, A; the renewal sets the new token and A is sent again. If A is
            // refused once more, the mark matches and the generic box appears.
            UpdateAccessToken();
            client->ResolveError();
            return true;
        }
        ShowGenericError(code, errorMessage);
        return true;
    }

    if (const CodeBox* known = FindCodeBox(code)) {
        // The server's error message replaces {0}; when it is empty, the text simply ends after
        // its last line break.
        auto builder = APIErrorMessageBoxBuilder::Create(engine::Format(known->message, errorMessage));
        switch (known->buttons) {
            case CodeBox::Buttons::Title: builder.AddBackToTitleButton(client); break;
            case CodeBox::Buttons::TitleAndContact:
                builder.AddBackToTitleButton(client);
                builder.AddButton(MessageBoxButtonData(ContactLabel, [] { Mailer::ContactUs(""); }));
                break;
            case CodeBox::Buttons::TitleAndStore:
                builder.AddBackToTitleButton(client);
                builder.AddButton(MessageBoxButtonData(StoreLabel, [] { PlatformStore::Open(); }));
                break;
            case CodeBox::Buttons::Home: builder.AddBackToHomeButton(client); break;
            case CodeBox::Buttons::Ok: builder.AddOkButton(client); break;
        }
        Show(builder);
        return true;
    }

    ShowGenericError(code, errorMessage);
    return true;
}

void APIManager::ShowGenericError(int code, const std::string& errorMessage) {
    game::API* client = api.Get();
    // A missing client counts as unreachable.
    bool reachable = client && client->IsReachable();
    if (reachable) {
        auto builder = APIErrorMessageBoxBuilder::Create(engine::Format(CommunicationErrorMessage, errorMessage));
        builder.AddBackToTitleButton(client);
        // Retry is offered only for code 0, where no usable answer was read. Another code that
        // reaches this box is a definite reply from the server and gets the title and contact
        // buttons alone.
        if (code == static_cast<int>(ResponseCode::Unknown)) builder.AddRetryButton(client);
        std::string extra = "ErrorMessage: " + errorMessage;
        builder.AddButton(MessageBoxButtonData(ContactLabel, [extra] { Mailer::ContactUs(extra); }));
        Show(builder);
    } else {
        auto builder = APIErrorMessageBoxBuilder::Create(NotReachableMessage);
        builder.AddBackToTitleButton(client);
        builder.AddRetryButton(client);
        Show(builder);
    }
}

// Shown when an operation could not be applied locally. The error message is left empty because no
// server reply lies behind this failure; the reason is in the log entry written by Operate.
void APIManager::ShowOperationFailure() {
    auto builder = APIErrorMessageBoxBuilder::Create(engine::Format(CommunicationErrorMessage, ""));
    engine::Ref<APIManager> self(this);
    // Leaves the operation to the server, which delivers it again while it is unacknowledged, so that
    // one operation that can never be applied does not stop every later request of this run.
    builder.AddButton(MessageBoxButtonData(TitleLabel, [self] {
        APIManager* m = self.Get();
        if (!m) return;
        // The head is removed only if it is still the operation this box is about. If operation 12
        // failed and 12 is at the head, it goes; if the queue has been emptied or starts with
        // another id, nothing is taken.
        if (!m->operationQueue.empty() && m->failedOperationAcknowledgement &&
            m->operationQueue.front().operation_id == m->failedOperationAcknowledgement->Form.operation_id)
            m->operationQueue.pop_front();
        m->failedOperationAcknowledgement.reset();
        BackToScene(m->api.Get(), "Title");
    }));
    // Applies the operation again; its acknowledgement then goes first.
    builder.AddButton(MessageBoxButtonData(RetryLabel, [self, dismiss = builder.Dismisser()] {
        dismiss();
        // False because the client is waiting: success ends the wait, and another failure goes
        // through the error chain and opens a new box.
        if (APIManager* m = self.Get()) m->ApplyHeadOperation(false);
    }));
    builder.AddButton(MessageBoxButtonData(ContactLabel, [] { Mailer::ContactUs("ErrorMessage: "); }));
    Show(builder);
}

// For checks made before any request exists. The OK button gets no client, so closing the box
// leaves the queue untouched.
bool APIManager::CheckReachableAndShowWarningMessage() {
    game::API* client = api.Get();
    if (client && client->IsReachable()) return true;
    auto builder = APIErrorMessageBoxBuilder::Create(NotReachableMessage);
    builder.AddOkButton();
    Show(builder);
    return false;
}

}  // namespace game
