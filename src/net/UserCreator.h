#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/Event.h"
#include "engine/Task.h"

namespace game {

// Creates the player's account on the server, once the first-launch tutorial battle has been played:
// installs the hosts of the server configuration (fetching the document published for the app's
// version first when the stored one asks for it), sends "/user/create" with the platform and the
// device's name, keeps the access token of the answer and, once the whole request queue has ended
// (the User row that came with the answer applied and acknowledged), stores the user secret,
// registers the user with the offer-wall service and raises OnComplete.
//
// A plain object made by its caller, which runs StartCreateProcess as a task of one of its
// components. The request's callbacks outlive neither the object nor each other's use of it: once
// the object is gone, OnComplete is simply not raised.
//
// A failed "/user/create" goes to the API error chain: "リトライ" sends it again and the creation goes
// on; "タイトル" drops the queue, and neither the secret step nor OnComplete runs.
// What account creation tells the layers above the API. Each provider fills its part in its Install();
// a part left empty does nothing.
struct UserCreatorServices {
    // The base URL of the server's web pages (WebViewURL.HostURL), installed by the web views.
    std::function<void(const std::string& hostURL)> SetWebViewHostURL;
    // Gives the offer-wall service the user's code, once per install (OfferWallConnector.Register),
    // installed by the offer-wall connector.
    std::function<void()> RegisterOfferWall;

    // The services in force.
    static UserCreatorServices& Installed() {
        static UserCreatorServices services;
        return services;
    }
};

class UserCreator {
public:

    UserCreator() = default;
    ~UserCreator();
    UserCreator(const UserCreator&) = delete;
    UserCreator& operator=(const UserCreator&) = delete;

    // Runs SetupUserServer to its end, then CallUserCreateAPI. Ends as soon as the request is queued.
    engine::Task<> StartCreateProcess();
    // Installs the hosts of the stored server configuration (after fetching the published document
    // when the stored one asks for it): the API host, the asset-bundle host and the web-page host.
    static engine::Task<> SetupUserServer();
    // Queues "/user/create" (platform Android, the device's name).
    void CallUserCreateAPI();

    // Raised once the creation's request queue has ended after a success.
    engine::Event<> OnComplete;

private:
    // Read by the request's callbacks: false once this object is gone.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

}  // namespace game
