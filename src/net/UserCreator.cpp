/*
 * Prepares the hosts and then queues the request that creates the account. The order matters: the
 * API host must be set before the request is queued. Work continues in callbacks that may outlive
 * the creator, so they hold a weak pointer to its alive flag instead of relying on the object.
 */
#include "net/UserCreator.h"

#include "assets/Asset.h"
#include "data/Platform.h"
#include "data/Prefs.h"
#include "data/UserTables.h"
#include "engine/CredentialStore.h"
#include "engine/Device.h"
#include "engine/Engine.h"
#include "net/API.h"
#include "net/APIManager.h"
#include "net/Endpoints.h"
#include "net/ServerConfig.h"

namespace game {

UserCreator::~UserCreator() { *alive = false; }

engine::Task<> UserCreator::StartCreateProcess() {
    // The task may belong to another object than this creator, which may be gone once the
    // configuration has been fetched.
    std::weak_ptr<bool> living = alive;
    // SetupUserServer is static, so it touches no member of a creator that disappears during the
    // fetch.
    co_await SetupUserServer();
    if (auto still = living.lock(); !still || !*still) co_return;
    CallUserCreateAPI();
}

engine::Task<> UserCreator::SetupUserServer() {
    ServerConfig config = ServerConfig::Load();
    if (config.IsNeedDownloading()) {
        co_await ServerConfig::DownloadConfig();
        // DownloadConfig reports nothing, so the setting is read again; after a failed fetch this
        // yields the earlier configuration, whose hosts may be empty.
        config = ServerConfig::Load();
    }
    if (auto* api = API::Instance()) api->HostURL = config.APIHost();
    Asset::SetBaseDownloadingURL(config.AssetBundleHost());
    if (const auto& setWebViewHost = UserCreatorServices::Installed().SetWebViewHostURL) setWebViewHost(config.WebViewHost());
}

void UserCreator::CallUserCreateAPI() {
    auto request = UserCreateAPI::CreateRequest();
    request->Form.platform = Platform::Android;
    request->Form.device_name = engine::Engine::Current().Get<engine::Device>().deviceName;
    // Captures nothing, so the token is kept even when the creator is gone.
    request->OnComplete += [](UserCreateAPI::Request& done) {
        if (auto* manager = APIManager::Instance()) manager->UpdateAccessToken(done.Result.ResponseData().access_token);
    };
    std::weak_ptr<bool> living = alive;
    // Only OnComplete depends on the creator being alive; storing the secret and the offer-wall
    // registration run regardless.
    request->OnCompleteQueue += [this, living] {
        // A row without a secret leaves the stored one as it is.
        if (std::shared_ptr<User> user = User::Shared(); user && !user->secret.empty())
            engine::Engine::Current().Get<engine::CredentialStore>().Set(CredentialNames::Secret, user->secret);
        if (const auto& registerOfferWall = UserCreatorServices::Installed().RegisterOfferWall) registerOfferWall();
        if (auto still = living.lock(); still && *still) OnComplete();
    };
    if (auto* api = API::Instance()) api->Call(request);
}

}  // namespace game
