/*
 * Hands an account to another device or takes one over, from the title screen. Enter chooses the
 * start from what is stored: a pending token resumes a takeover, a transfer in process shows its
 * code again, otherwise the top box offers both directions. Issuing sends an entry request and
 * keeps the code, password and deadline until a cancel request ends it. Taking over sends a finish
 * request, stores its token as pending, downloads the account under that token, replaces the
 * database and then makes the token the current one. Request callbacks check a controller handle
 * before using this state, which the controller owns.
 */
#include "screens/title/TransferTitleState.h"

#include "assets/Asset.h"
#include "data/Prefs.h"
#include "engine/CredentialStore.h"
#include "engine/DateTime.h"
#include "engine/Device.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "framework/ReferenceTimeZone.h"
#include "framework/SceneStacker.h"
#include "net/API.h"
#include "net/APIBasicResult.h"
#include "net/APIManager.h"
#include "net/LocalData.h"
#include "net/ResponseCode.h"
#include "net/UserCreator.h"
#include "screens/title/DamagedDatabase.h"
#include "screens/title/TitleSceneController.h"
#include "screens/title/UserDataRebuild.h"
#include "ui/MessageBoxManager.h"
#include "ui/TextHelper.h"

namespace game {

using States = TitleSceneController::States;

namespace {

engine::CredentialStore& Credentials() { return engine::Engine::Current().Get<engine::CredentialStore>(); }

void SetShown(engine::Component* component, bool shown) {
    if (component && component->gameObject()) component->gameObject()->SetActive(shown);
}

MessageBoxManager* Boxes() { return MessageBoxManager::Instance(); }

// The code is there only if the raw result is an APIBasicResult; a result of another type gives 0.
int ResponseCodeOf(const IAPIRequest& request) {
    const auto* envelope = dynamic_cast<const APIBasicResult*>(&request.RawResult());
    return envelope ? envelope->response_code : 0;
}

// Replaces the first occurrence alone; a text without the placeholder comes back unchanged.
std::string Replace(std::string text, std::string_view placeholder, const std::string& value) {
    if (size_t at = text.find(placeholder); at != std::string::npos) text.replace(at, placeholder.size(), value);
    return text;
}

}  // namespace

// The handlers and the preparing listener capture this state, so they must be gone from the API
// even when the state is destroyed without an Exit.
TransferTitleState::~TransferTitleState() { RemoveHandlers(); }

// The stored token is itself the marker of an unfinished takeover: the finish request's answer
// sets it and the end of CommitAccount deletes it.
bool TransferTitleState::IsFinishing() { return Credentials().Has(PendingAccessTokenName); }

void TransferTitleState::Enter() {
    rebuilt = false;
    // Comes before the other cases because the server has already answered the finish request;
    // what remains is the download, which needs neither code nor password.
    if (IsFinishing()) {
        controller->StartCoroutine(ResumeFinishing());
        return;
    }
    if (controller->IsTransferProcessing()) {
        ShowProcessing();
        return;
    }
    // Drops what was typed on an earlier visit to this state.
    inputCode.clear();
    inputPassword.clear();
    ShowTop();
}

void TransferTitleState::Exit() {
    // An issue left before its entry succeeded takes its password with it.
    if (!controller->IsTransferProcessing()) ForgetUnissuedPassword();
    RemoveHandlers();
}

// Runs from Exit, from the destructor and at the end of the download. Each member is reset once
// handled, so a repeated call finds nothing left to remove.
void TransferTitleState::RemoveHandlers() {
    API* api = API::Instance();
    if (api && entryHandler) api->RemoveHandler(entryHandler);
    if (api && cancelHandler) api->RemoveHandler(cancelHandler);
    entryHandler = nullptr;
    cancelHandler = nullptr;
    // The header is touched only if the listener was added, since that listener is what puts the
    // pending token into it.
    if (api && preparingListener) {
        api->OnRequestPreparing.Remove(preparingListener);
        // The header goes back to the account's own token.
        if (APIManager* manager = APIManager::Instance())
            api->RequestHeaders[APIManager::RequestHeader::AccessToken] = manager->AccessToken();
    }
    preparingListener = 0;
    // Operations of the handed-over account that no rebuilt database took: left to the server, which
    // delivers them again (after a rebuild they have been released already).
    if (APIManager* manager = APIManager::Instance()) manager->DropOperationsAside();
}

// Clears both the copy in memory and the stored one. ShowProcessing reads the stored one back, so
// Exit and the issue box check first that no transfer is in process.
void TransferTitleState::ForgetUnissuedPassword() {
    issuePassword.clear();
    if (Credentials().Has(CredentialNames::TransferPassword)) Credentials().Delete(CredentialNames::TransferPassword);
}

// If no box can be made, nothing is shown and onClick does not run.
void TransferTitleState::ShowOneButton(const std::string& message, const std::string& button,
                                       std::function<void()> onClick) {
    MessageBoxOneButton* box = MessageBoxManager::CreateNotice<MessageBoxOneButton>(message);
    if (!box) return;
    box->SetButton(MessageBoxButtonData(button, std::move(onClick)));
    Boxes()->Show(box);
}

// ---- the top box

void TransferTitleState::ShowTop() {
    // Null means there is no account data here to hand over, and the issue button is then left out
    // below.
    userPlayingStatus = UserPlayingStatus::Shared();
    auto* box = Boxes() ? Boxes()->Create<MessageBoxTransferTop>() : nullptr;
    // Without a box nothing on screen would lead out of this state, so it returns to Idle at once.
    if (!box) {
        controller->ChangeState(States::Idle);
        return;
    }
    box->SetTitle(TopTitle);
    box->SetMessage(TopMessage);
    box->SetCancelable(true);
    if (userPlayingStatus) box->AddButton(MessageBoxButtonData(IssueButton, [this] { ShowIssue(); }));
    box->AddButton(MessageBoxButtonData(InputButton, [this] { ShowInputCode(); }));
    engine::Ref<TitleSceneController> title(controller);
    box->DidDismissCallback += [title] {
        if (title) title->ChangeState(States::Idle);
    };
    Boxes()->Show(box);
}

// ---- issuing a code

void TransferTitleState::ShowIssue() {
    auto* box = Boxes() ? Boxes()->Create<MessageBoxTransfer>() : nullptr;
    if (!box) return;
    box->SetTitle(TopTitle);
    box->SetMessage(IssueMessage);
    box->SetCaution(IssueCaution);
    box->SetCancelable(true);
    // Hidden before Show, because the box decides there that a hidden code field counts as right;
    // the password's length alone then controls the button.
    SetShown(box->CodeInputField(), false);
    if (box->PasswordInputField()) box->PasswordInputField()->SetIsReadOnly(false);
    engine::Ref<MessageBoxTransfer> self(box);
    box->SetButton(MessageBoxButtonData(IssueCodeButton, [this, self] {
        if (!self || !self->PasswordInputField()) return;
        // Kept in a member because the confirmation box may come between this press and the
        // request.
        issuePassword = self->PasswordInputField()->InputValue();
        // With 0 or 1 paid gems the request goes out at once; from 2 on, the player has to confirm
        // first.
        if (userPlayingStatus && userPlayingStatus->PayGem() >= 2)
            ShowConfirmPayGem();
        else
            SendEntryAPI();
    }));
    // Closed without a code issued: the password typed goes.
    engine::Ref<TitleSceneController> title(controller);
    // The title is checked before this state is used, as the box may close after the controller is
    // gone. Once a code is issued the transfer counts as in process, and the password stays.
    box->DidDismissCallback += [this, title] {
        if (title && !title->IsTransferProcessing()) ForgetUnissuedPassword();
    };
    Boxes()->Show(box);
}

void TransferTitleState::ShowConfirmPayGem() {
    // Read again so that the box shows the gem counts as they are now, not as they were when the
    // top box opened.
    userPlayingStatus = UserPlayingStatus::Shared();
    auto* box = Boxes() ? Boxes()->Create<MessageBoxTransferConfirm>() : nullptr;
    if (!box) return;
    box->SetTitle("");
    box->SetMessage(PayGemMessage);
    box->SetCancelable(true);
    if (box->GemArea()) box->GemArea()->SetActive(true);
    box->SetPayGem(userPlayingStatus ? userPlayingStatus->PayGem() : 0);
    box->SetFreeGem(userPlayingStatus ? userPlayingStatus->free_gem : 0);
    engine::Ref<MessageBoxTransferConfirm> self(box);
    box->SetButton(MessageBoxButtonData(PayGemButton, [this, self] {
        // Closes the confirmation alone; the handle is empty if the box has already gone.
        if (self && Boxes()) Boxes()->Dismiss(self.Get());
        SendEntryAPI();
    }));
    Boxes()->Show(box);
}

void TransferTitleState::SendEntryAPI() {
    API* api = API::Instance();
    if (!api) return;
    auto request = TransferEntryAPI::CreateRequest();
    request->Form.transfer_password = issuePassword;
    // Lets the handler recognise its own request without keeping it alive.
    std::weak_ptr<TransferEntryAPI::Request> sent = request;
    engine::Ref<TitleSceneController> title(controller);
    // A failure of this entry (before the standard boxes take it) takes the password away.
    if (entryHandler) api->RemoveHandler(entryHandler);
    // Returning false passes the failure on, so this handler clears the password and leaves the
    // reporting to the others. Failures of other requests leave the password alone.
    entryHandler = std::make_shared<APIErrorHandler>(
        [this, title, sent](IAPIRequest& failed) {
            if (title && &failed == sent.lock().get()) ForgetUnissuedPassword();
            return false;
        },
        1);
    api->AddErrorHandler(entryHandler);
    request->OnComplete += [this, title](TransferEntryAPI::Request& done) {
        if (!title) return;
        const TransferEntryAPI::Response& response = done.Result.ResponseData();
        Credentials().Set(CredentialNames::TransferCode, response.transfer_code);
        // Taken from the request's own form, since issuePassword may have been cleared if the box
        // was closed while the request was under way.
        Credentials().Set(CredentialNames::TransferPassword, done.Form.transfer_password);
        Prefs::Set(PrefsKeys::TransferExpirationAt, response.expiration_at);
        // Set after the code, the password and the deadline, so that whoever finds the flag also
        // finds the values ShowProcessing needs.
        Prefs::Set(PrefsKeys::IsTransferProcessing, true);
        issuePassword.clear();
        ShowProcessing();
    };
    // Takes the handler out once the queue is done, so it does not stay registered for later
    // requests.
    request->OnCompleteQueue += [this, title] {
        if (!title) return;
        if (API* client = API::Instance(); client && entryHandler) client->RemoveHandler(entryHandler);
        entryHandler = nullptr;
    };
    api->Call(request);
}

// ---- the pending transfer

void TransferTitleState::ShowProcessing() {
    auto* box = Boxes() ? Boxes()->Create<MessageBoxTransfer>() : nullptr;
    if (!box) return;
    box->SetTitle(ProcessingTitle);
    box->SetMessage(ProcessingMessage);
    box->SetCaution("");
    // The box cannot be cancelled, so the release button is the way on from here.
    box->SetCancelable(false);
    // The deadline as the device's clock reads it, whatever offset the server wrote it in.
    if (auto expiry = engine::DateTime::ParseIso(Prefs::Get(PrefsKeys::TransferExpirationAt)))
        box->SetDeadline(Replace(DeadlineFormat, "{0}", TimeZoneInfo::Local().ConvertTime(*expiry).ToString("g")));
    // Both fields are filled before Show, which measures them even when they are read-only: the
    // release button can be pressed only if the stored code has 8 characters and the password at
    // least 8.
    if (MessageBoxTransferInputField* password = box->PasswordInputField()) {
        password->SetInputValue(Credentials().Get(CredentialNames::TransferPassword));
        password->SetIsReadOnly(true);
    }
    if (MessageBoxTransferInputField* code = box->CodeInputField()) {
        SetShown(code, true);
        code->SetInputValue(Credentials().Get(CredentialNames::TransferCode));
        code->SetIsReadOnly(true);
    }
    box->SetButton(MessageBoxButtonData(ReleaseButton, [this] {
        // The cancel request goes out only if the server can be reached; otherwise the box stays
        // as it is.
        APIManager* manager = APIManager::Instance();
        if (manager && manager->CheckReachableAndShowWarningMessage()) SendCancelAPI();
    }));
    Boxes()->Show(box);
}

void TransferTitleState::SendCancelAPI() {
    API* api = API::Instance();
    if (!api) return;
    auto request = TransferCancelAPI::CreateRequest();
    std::weak_ptr<TransferCancelAPI::Request> sent = request;
    engine::Ref<TitleSceneController> title(controller);
    if (cancelHandler) api->RemoveHandler(cancelHandler);
    // Steps in only when the controller is alive, the failed request is this cancel and the answer
    // is NotFound. In other cases it returns false and the failure goes on to the other handlers.
    cancelHandler = std::make_shared<APIErrorHandler>(
        [this, title, sent](IAPIRequest& failed) {
            // Only this request's own answer: the account now lives on another device.
            if (!title || &failed != sent.lock().get() ||
                ResponseCodeOf(failed) != static_cast<int>(ResponseCode::NotFound))
                return false;
            if (API* client = API::Instance()) {
                client->Clear();
                client->ResolveError();
                client->RemoveHandler(cancelHandler);
            }
            cancelHandler = nullptr;
            ShowCompleted();
            return true;
        },
        1);
    api->AddErrorHandler(cancelHandler);
    // The server has released the transfer, so its local traces go. The flag falls before the code
    // and password are deleted, so at no step here does it stand without them.
    request->OnComplete += [this, title](TransferCancelAPI::Request&) {
        if (!title) return;
        Prefs::Set(PrefsKeys::TransferExpirationAt, "");
        Prefs::Set(PrefsKeys::IsTransferProcessing, false);
        Credentials().Delete(CredentialNames::TransferCode);
        Credentials().Delete(CredentialNames::TransferPassword);
        ShowAbort();
    };
    request->OnCompleteQueue += [this, title] {
        if (!title) return;
        if (API* client = API::Instance(); client && cancelHandler) client->RemoveHandler(cancelHandler);
        cancelHandler = nullptr;
    };
    api->Call(request);
}

// DismissAll also closes the pending-transfer box underneath, which the player cannot cancel.
void TransferTitleState::ShowAbort() {
    engine::Ref<TitleSceneController> title(controller);
    ShowOneButton(AbortMessage, AbortButton, [title] {
        if (Boxes()) Boxes()->DismissAll();
        if (title) title->ChangeState(States::Idle);
    });
}

void TransferTitleState::ShowCompleted() {
    // Captures nothing, so it works whether or not the title still exists when the button is
    // pressed.
    ShowOneButton(CompletedElsewhereMessage, CompletedElsewhereButton, [] {
        if (Boxes()) Boxes()->DismissAll();
        // Everything of the account that has left: its database, its settings and its credentials,
        // the last two even when the new database cannot be opened.
        try {
            LocalData::RecreateDatabase();
        } catch (const std::exception& error) {
            engine::Log::Error(std::string("the new database could not be opened: ") + error.what());
        }
        Prefs::DeleteAll();
        LocalData::ForgetCredentials();
        // Nothing of the old account is left to return to, so the whole scene stack is replaced
        // and the program starts over from the Logo scene.
        if (SceneStacker* stacker = SceneStacker::Instance()) stacker->ClearAndPush("Logo", nullptr);
    });
}

// ---- taking an account over

void TransferTitleState::ShowInputCode() {
    auto* box = Boxes() ? Boxes()->Create<MessageBoxTransfer>() : nullptr;
    if (!box) return;
    box->SetTitle(TopTitle);
    box->SetMessage(InputMessage);
    box->SetCaution("");
    box->SetCancelable(true);
    // With both fields shown and open, the start button waits for an 8-character code as well as a
    // password of at least 8.
    SetShown(box->CodeInputField(), true);
    if (box->CodeInputField()) box->CodeInputField()->SetIsReadOnly(false);
    if (box->PasswordInputField()) box->PasswordInputField()->SetIsReadOnly(false);
    engine::Ref<MessageBoxTransfer> self(box);
    box->SetButton(MessageBoxButtonData(StartButton, [this, self] {
        if (!self) return;
        // Copied out of the box now, because SendFinishAPI reads them later, after a possible
        // warning box and a wait.
        inputPassword = self->PasswordInputField() ? self->PasswordInputField()->InputValue() : "";
        inputCode = self->CodeInputField() ? self->CodeInputField()->InputValue() : "";
        // An account already on this device would be overwritten, so the player is asked first;
        // without one the request starts directly.
        if (User::Shared())
            ShowExistUserData();
        else
            controller->StartCoroutine(SendFinishAPI());
    }));
    engine::Ref<TitleSceneController> title(controller);
    // Goes to Idle only while Transfer is still the current state, so a box closed after the title
    // has moved on does not pull it back.
    box->DidDismissCallback += [title] {
        if (title && title->CurrentState() == States::Transfer) title->ChangeState(States::Idle);
    };
    Boxes()->Show(box);
}

void TransferTitleState::ShowExistUserData() {
    auto* box = Boxes() ? Boxes()->Create<MessageBoxTransferConfirm>() : nullptr;
    if (!box) return;
    box->SetTitle("");
    box->SetMessage(ExistUserDataMessage);
    box->SetCancelable(true);
    // This box also serves the paid-gem warning; here the gem counts have no meaning, so their
    // area is hidden.
    if (box->GemArea()) box->GemArea()->SetActive(false);
    engine::Ref<MessageBoxTransferConfirm> self(box);
    box->SetButton(MessageBoxButtonData(OverwriteButton, [this, self] {
        if (self && Boxes()) Boxes()->Dismiss(self.Get());
        controller->StartCoroutine(SendFinishAPI());
    }));
    Boxes()->Show(box);
}

// Expects inputCode and inputPassword to be filled.
engine::Task<> TransferTitleState::SendFinishAPI() {
    // Taken before the wait, because the controller, and this state with it, may be gone when the
    // coroutine goes on. No member may be used after the co_await until the handle has been
    // checked.
    engine::Ref<TitleSceneController> title(controller);
    co_await UserCreator::SetupUserServer();
    API* api = API::Instance();
    if (!title || !api) co_return;
    auto request = TransferFinishAPI::CreateRequest();
    request->Form.transfer_password = inputPassword;
    request->Form.transfer_code = inputCode;
    request->Form.platform = Platform::Android;
    request->Form.device_name = engine::Engine::Current().Get<engine::Device>().deviceName;
    // The answer is the handed-over account's: its server operations wait for that account's database.
    if (APIManager* manager = APIManager::Instance()) manager->KeepOperationsAside(request);
    request->OnComplete += [this, title](TransferFinishAPI::Request& done) {
        if (!title) return;
        // Pending until the download is in the database; it survives a restart, which resumes here.
        Credentials().Set(PendingAccessTokenName, done.Result.ResponseData().access_token);
        // The pending token carries the takeover from here on, so the typed code and password are
        // no longer needed.
        inputPassword.clear();
        inputCode.clear();
        SendUserDataAPI();
    };
    api->Call(request);
}

engine::Task<> TransferTitleState::ResumeFinishing() {
    engine::Ref<TitleSceneController> title(controller);
    co_await UserCreator::SetupUserServer();
    // Both conditions are checked after the wait: the controller may have gone, or the pending
    // token may no longer be stored.
    if (title && IsFinishing()) SendUserDataAPI();
}

void TransferTitleState::SendUserDataAPI() {
    API* api = API::Instance();
    if (!api) return;
    auto request = GetUserDataAPI::CreateRequest();
    // Kept in a member and not captured, so the listener, which is added once, recognises the
    // newest download when this method runs again.
    userDataRequest = request;
    // Sent with the pending token: its server operations belong to the handed-over account too.
    if (APIManager* manager = APIManager::Instance()) manager->KeepOperationsAside(request);
    engine::Ref<TitleSceneController> title(controller);
    if (!preparingListener) {
        preparingListener = api->OnRequestPreparing.Add([this, title](IAPIRequest& preparing) {
            if (!title) return;
            API* client = API::Instance();
            APIManager* manager = APIManager::Instance();
            if (!client || !manager) return;
            // The header map is shared by all requests, so the token is chosen afresh as each one
            // is prepared: the pending token for this download, the current account's token for
            // any other.
            const bool download = &preparing == userDataRequest.lock().get() && IsFinishing();
            client->RequestHeaders[APIManager::RequestHeader::AccessToken] =
                download ? Credentials().Get(PendingAccessTokenName) : manager->AccessToken();
        });
    }
    // Stays false unless Rebuild gets through to its end; the queue callback below reads it to
    // choose the closing box.
    rebuilt = false;
    request->OnComplete += [this, title](GetUserDataAPI::Request& done) {
        if (title) Rebuild(done.Result.ResponseData());
    };
    request->OnCompleteQueue += [this, title] {
        if (!title) return;
        // Comes before either box, so later requests use the manager's token again. After a
        // successful rebuild that is the new account's; after a failed one it is the old
        // account's, and the operations set aside are dropped.
        RemoveHandlers();
        if (rebuilt)
            ShowOnCompleted();
        else
            ShowRefused();
    };
    api->Call(request);
}

void TransferTitleState::Rebuild(const GetUserDataAPI::Response& response) {
    std::string failure;
    // Prepare turns the response into a plan before anything is replaced. If either step fails,
    // CommitAccount is skipped, so the current token and settings stay and the pending token
    // remains stored.
    std::optional<UserDataRebuild::Plan> plan = UserDataRebuild::Prepare(response.tables, &failure);
    if (!plan || !UserDataRebuild::Replace(*plan, &failure)) {
        engine::Log::Warning("the handed-over account's data was not taken: " + failure);
        return;
    }
    // Has to precede the release of the operations below, because this is where the new account's
    // token comes into force.
    CommitAccount();
    rebuilt = true;
    // The database is the handed-over account's now: the operations of its answers (the finish's and,
    // right after this, the download's own) are applied to it and acknowledged under its token.
    if (APIManager* manager = APIManager::Instance()) manager->ReleaseOperationsAside();
}

void TransferTitleState::CommitAccount() {
    // The shared objects still describe the old database, so they are selected again before
    // anything below reads them.
    User::ReselectShared();
    UserPlayingStatus::ReselectShared();
    // The settings of a new device that takes an account over: a restart after this point must not
    // find the old versions with the new database.
    Prefs::Set(PrefsKeys::TransferExpirationAt, "");
    Prefs::Set(PrefsKeys::IsTransferProcessing, false);
    Prefs::Set(PrefsKeys::StageSelectTutorialAlreadyRead, true);
    Prefs::Set(PrefsKeys::GachaTutorialAlreadyRead, false);
    Prefs::Set(PrefsKeys::MissionTutorialAlreadyRead, true);
    Prefs::Set(PrefsKeys::IsFirstDownloadStarted, true);
    Prefs::Set(PrefsKeys::IsFirstDownloadFinished, true);
    Prefs::Set(PrefsKeys::MasterDataBundleVersionCode, 0);
    Prefs::Set(PrefsKeys::AssetBundleVersionCode, 0);
    // The database has been made anew from the server, as a repair would.
    Prefs::DeleteKey(DamagedDatabase::IsRepairRequired.Name);
    Prefs::Save();
    // The running program holds its own version code, so it is set to 0 along with the stored one.
    Asset::SetCurrentAssetBundleVersionCode(0);
    // The secret comes from the new database's user; a missing user or an empty secret leaves the
    // stored one as it is.
    if (std::shared_ptr<User> user = User::Shared(); user && !user->secret.empty())
        Credentials().Set(CredentialNames::Secret, user->secret);
    const std::string token = Credentials().Get(PendingAccessTokenName);
    // The manager takes the token if there is one; otherwise it goes straight to the credential
    // store.
    if (APIManager* manager = APIManager::Instance())
        manager->UpdateAccessToken(token);
    else
        Credentials().Set(CredentialNames::AccessToken, token);
    // Deleted last: as long as it is stored, Enter treats the takeover as unfinished and downloads
    // again, so a stop at an earlier step is made up for by a repeat.
    Credentials().Delete(PendingAccessTokenName);
}

void TransferTitleState::ShowOnCompleted() {
    engine::Ref<TitleSceneController> title(controller);
    ShowOneButton(DoneMessage, DoneButton, [title] {
        if (Boxes()) Boxes()->DismissAll();
        if (title) {
            // The title still shows the previous account, so its data and display are brought up
            // to date before Idle takes over.
            title->SyncData();
            title->UpdateHUD();
            title->ChangeState(States::Idle);
        }
    });
}

// The pending token is still stored after a refusal, so entering this state again goes through
// ResumeFinishing and tries the download once more, without asking for the code.
void TransferTitleState::ShowRefused() {
    engine::Ref<TitleSceneController> title(controller);
    ShowOneButton(RefusedMessage, RefusedButton, [title] {
        if (Boxes()) Boxes()->DismissAll();
        if (title) title->ChangeState(States::Idle);
    });
}

}  // namespace game
