#pragma once
#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Object.h"
#include "framework/SingletonComponent.h"
#include "net/API.h"
#include "net/APIErrorHandler.h"
#include "net/Endpoints.h"
#include "net/UserDataUpdateOperation.h"
#include "ui/MessageBoxButtonData.h"
#include "ui/MessageBoxMultipleButton.h"

namespace game {

// What the API manager asks of the layer above it: where Initialize takes the API host from (the
// stored server configuration's API host), filled by ServerConfigStartup::Install(). Left empty, the
// host stays empty, as on a fresh install.
struct APIManagerServices {
    std::function<std::string()> LoadAPIHost;

    // The services in force.
    static APIManagerServices& Installed() {
        static APIManagerServices services;
        return services;
    }
};

// Binds the game to the API client on the same system object. It owns the request headers (the
// fixed ones, and per attempt the data versions and the "Api-Hash" signature), queues the change
// journal's upload ahead of every request that needs it, takes the server time, the latest versions
// and the server's user-data operations from every successful response, applies those operations one
// per response and acknowledges each with "/operation/finish", renews the access token when the
// server rejects it, and is the last handler of the error chain: every failure that no screen took
// becomes a box whose buttons lead out of it.
//
// Secrets: the access token and the user secret live only in the credential store ("AccessToken",
// "Secret") and in the headers and forms that carry them; they never reach the log.
class APIManager : public SingletonComponent<APIManager> {
    ENGINE_COMPONENT(APIManager)

    // The header names.
    struct RequestHeader {
        static constexpr const char* ContentType = "Content-Type";
        static constexpr const char* ClientVersion = "Client-Version";
        static constexpr const char* MasterDataBundleVersionCode = "Master-Data-Bundle-Version-Code";
        static constexpr const char* AssetBundleVersionCode = "Asset-Bundle-Version-Code";
        static constexpr const char* AccessToken = "Access-Token";
        static constexpr const char* APIHash = "Api-Hash";
    };

    // Paths before which the change journal is not uploaded.
    static constexpr std::array<std::string_view, 6> notCallUserDataUpdateURLs = {
        "/operation/finish", "/transfer/finish", "/user/access_token/update",
        "/user/create",      "/user_data/update", "/user_data"};

    // The handler's priority in the error chain: the last.
    static constexpr int ErrorHandlerPriority = 100;

    // One error box before it is shown: the message and the buttons in the order added. The buttons
    // that settle the queue act on the API given to them. Build makes the box; a button that closes
    // its box closes the one built.
    class APIErrorMessageBoxBuilder {
    public:
        static APIErrorMessageBoxBuilder Create(std::string message);

        void AddButton(MessageBoxButtonData data);
        // "タイトル": drops the failed request and everything queued behind it, clears the stacks to
        // "Title" and dismisses every box.
        void AddBackToTitleButton(game::API* api);
        // "ぽむたの\nへや": the same, to "Home".
        void AddBackToHomeButton(game::API* api);
        // "リトライ": sends the failed request again (fresh headers) and closes its box.
        void AddRetryButton(game::API* api);
        // The localised "OK": with an API, drops the failed request and everything behind it; closes
        // its box.
        void AddOkButton(game::API* api = nullptr);

        // A not cancelable MessageBoxMultipleButton with an empty title, the message and the
        // buttons in order, not yet shown; null when no box can be made (no box scene loaded).
        MessageBoxMultipleButton* Build();
        // Closes the built box.
        void DismissBuiltMessageBox();
        // What closes the built box, for a button's callback (it outlives the builder).
        std::function<void()> Dismisser() const;

        std::string Message;
        std::vector<MessageBoxButtonData> buttonDataList;
        MessageBoxMultipleButton* messageBox() const { return built->Get(); }

    private:
        void AddBackToSceneButton(std::string label, std::string sceneName, game::API* api);

        // Shared with the buttons' callbacks, which outlive the builder.
        std::shared_ptr<engine::Ref<MessageBoxMultipleButton>> built =
            std::make_shared<engine::Ref<MessageBoxMultipleButton>>();
    };

    // The texts of the boxes.
    static constexpr const char* NotReachableMessage = "ネットワークに接続されていません。";
    static constexpr const char* CommunicationErrorMessage = "通信時にエラーが発生しました。\n{0}";
    static constexpr const char* TitleLabel = "タイトル";
    static constexpr const char* HomeLabel = "ぽむたの\nへや";
    static constexpr const char* RetryLabel = "リトライ";
    static constexpr const char* ContactLabel = "問い合わせ";
    static constexpr const char* StoreLabel = "ストア";

    // Once at start: initialises the API client, sets the fixed headers ("Content-Type",
    // "Client-Version", "Access-Token" with the stored token), subscribes the hooks below, takes the
    // API host, adds the error handler and empties the operation queue. Also answers the player
    // records' question whether the clock follows the server (UserDataServices::IsSyncServerTime) and
    // the database's whether the network is reachable (DatabaseAccessServices::Installed().IsReachable).
    void Initialize();

    // Stores the token under "AccessToken", keeps it and sends it from now on.
    void UpdateAccessToken(const std::string& accessToken);
    // Puts the renewal "/user/access_token/update" with the stored user secret at the head of the
    // queue; its success installs the new token.
    void UpdateAccessToken();

    // The hooks on the API client.
    // Queues the journal upload ahead of the request unless its path is exempt.
    void OnRequestAdding(IAPIRequest& request);
    void OnBeginCalling() {}
    // Per attempt: the signature, then both data versions.
    void OnRequestPreparing(IAPIRequest& request);
    // After each success: the clock on the server time, the versions, and one server operation.
    void OnEndCalling(IAPIRequest& request);

    // "Api-Hash" = the signature of the form's bytes followed by the request's path.
    void UpdateApiHash(IAPIRequest& request);

    // Applies one server operation in one transaction and puts its acknowledgement at the head of the
    // queue. A failure of any statement rolls the whole operation back and leaves it unacknowledged;
    // false then. When the operation delivers the User row, the row's user secret is stored at once.
    //
    // After a success the operation at the head of the queue is applied; when it cannot be, it stays
    // there and the request queue stops with the box "通信時にエラーが発生しました。": "リトライ" applies
    // it again (its acknowledgement then goes first), "タイトル" leaves it to the server's redelivery
    // and drops the request queue, "問い合わせ" opens the contact mail.
    bool Operate(const UserDataUpdateOperation& operation);
    // Writes one pushed row: update when a row with its key exists, else insert, with bound values. A
    // row without a class name, of a table the client does not have, or with columns its table lacks
    // is skipped (true). False when a statement failed.
    bool UpdateRecord(const game::UpdateRecord& record);

    // The last handler of the error chain: shows the box of the failure and returns true; code 3
    // renews the token instead (once per request), code 1011 is left to the screens (false).
    bool OnError(IAPIRequest& request);

    // True when the network is reachable; otherwise shows the warning box with one OK button that
    // only closes it, and returns false.
    bool CheckReachableAndShowWarningMessage();

    bool IsSyncServerTime() const { return isSyncServerTime; }
    const std::string& AccessToken() const { return accessToken; }
    game::API* API() const { return api.Get(); }
    // Operations received and not yet applied, in arrival order.
    const std::deque<UserDataUpdateOperation>& OperationQueue() const { return operationQueue; }

    // Answers that belong to an account this device has not switched to yet (an account being taken
    // over): the server operations of every successful answer to `request` are kept aside, neither
    // applied to the local database nor acknowledged, until ReleaseOperationsAside or
    // DropOperationsAside. The server time and the versions are taken from them as from any answer.
    void KeepOperationsAside(const std::shared_ptr<IAPIRequest>& request);
    // The account is this device's now: the operations kept aside join the end of the operation queue,
    // in arrival order, and are applied and acknowledged one per success from the next one on; the
    // requests are no longer kept aside, so the operations of their later answers go the usual way.
    void ReleaseOperationsAside();
    // The account did not become this device's: the operations kept aside are forgotten, unapplied and
    // unacknowledged (the server delivers them again), and the requests are no longer kept aside.
    void DropOperationsAside();
    const std::vector<UserDataUpdateOperation>& OperationsAside() const { return operationsAside; }

protected:
    void OnDestroy() override;

private:
    void Unsubscribe();
    // Operations: the head applied after a success, or the queue stopped with the failure box.
    void ApplyHeadOperation(bool fromEndCalling);
    void ShowOperationFailure();
    void ShowGenericError(int code, const std::string& errorMessage);
    void Show(APIErrorMessageBoxBuilder& builder);

    engine::Ref<game::API> api;
    std::string accessToken;
    std::deque<UserDataUpdateOperation> operationQueue;
    std::vector<std::weak_ptr<IAPIRequest>> requestsAside;
    std::vector<UserDataUpdateOperation> operationsAside;
    bool isSyncServerTime = false;

    std::shared_ptr<APIErrorHandler> errorHandler;
    int onRequestAddingId = 0, onBeginCallingId = 0, onRequestPreparingId = 0, onEndCallingId = 0;
    // The request whose rejected token was renewed: a second rejection of it is not renewed again.
    std::weak_ptr<IAPIRequest> renewedRequest;
    // The acknowledgement of the head operation while that operation could not be applied: the
    // failure the error chain is asked about.
    std::shared_ptr<OperationFinishAPI::Request> failedOperationAcknowledgement;
};

}  // namespace game
