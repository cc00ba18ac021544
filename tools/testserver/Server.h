// The HTTP face of the test server: the game API under /api/, the content downloads, the configuration documents,
// the pages of the web-view host under /webview/ and the admin interface for tests under /__admin/.
#pragma once

#include "Content.h"
#include "Script.h"
#include "State.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <map>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace testserver {

class Server {
public:
    // signingKey is the request-signing key; it is compared against, never logged.
    Server(Content content, State& state, std::string signingKey);

    // Binds to 127.0.0.1 on the port, or on a free port when port is 0; returns the port or -1.
    int Bind(int port);
    // Serves until Stop.
    void Listen();
    void Stop();

private:
    struct ApiResult {
        int code = 1;
        nlohmann::ordered_json data = nlohmann::ordered_json::object();
        std::string errorMessage;
        std::optional<int64_t> userId;  // set by account creation, for the operations of its answer
    };
    struct ApiCall {
        const httplib::Request& request;
        const nlohmann::ordered_json& form;
        int64_t userId = 0;
    };

    void Dispatch(const httplib::Request& request, httplib::Response& response);
    void HandleAdmin(const httplib::Request& request, httplib::Response& response);
    // Answers an API request; returns the envelope's code, none when the answer is not an envelope.
    std::optional<int> HandleApi(const std::string& endpoint, const httplib::Request& request, httplib::Response& response);
    void HandleMasterData(const std::string& version, const std::string& className, const httplib::Request& request,
                          httplib::Response& response);
    void HandleBundle(const std::string& url, const httplib::Request& request, httplib::Response& response);
    void HandleConfig(const std::string& version, httplib::Response& response);
    void HandleWebPage(const std::string& page, httplib::Response& response);

    ApiResult UserCreate(const ApiCall& call);
    ApiResult AccessTokenUpdate(const ApiCall& call);
    ApiResult UserData(const ApiCall& call);
    ApiResult UserDataUpdate(const ApiCall& call);
    ApiResult OperationFinish(const ApiCall& call);
    ApiResult MasterDataDifference(const ApiCall& call);
    ApiResult AssetBundleDifference(const ApiCall& call);
    ApiResult EntryCheck(const ApiCall& call);
    ApiResult StageContinue(const ApiCall& call);
    ApiResult TransferEntry(const ApiCall& call);
    ApiResult TransferCancel(const ApiCall& call);
    ApiResult TransferFinish(const ApiCall& call);
    // StaminaCharge.cpp
    ApiResult StaminaCharge(const ApiCall& call);
    // LoginBonus.cpp
    ApiResult LoginBonusReceive(const ApiCall& call);
    // Notices.cpp: the notice list and the topic pages of the web-view host; false when the page is
    // not one of them.
    bool HandleNoticePage(const std::string& page, const httplib::Request& request, httplib::Response& response);
    // LibraryRead.cpp
    ApiResult LibraryRead(const ApiCall& call);
    // GachaDraw.cpp
    ApiResult GachaDraw(const ApiCall& call);
    // DailyPresent.cpp: the receipt, and the advertisement network's report of a watched video that
    // ends the account's current wait once.
    ApiResult DailyPresentReceive(const ApiCall& call);
    void ShortenDailyPresentWait(int64_t userId);
    // MissionReceive.cpp
    ApiResult MissionReceive(const ApiCall& call);
    // InboxPresent.cpp: the endpoints and the admin route that puts presents into an inbox (the codes
    // given go to out; a reason when the body is wrong).
    ApiResult InboxPresentList(const ApiCall& call);
    ApiResult InboxPresentReceive(const ApiCall& call);
    std::optional<std::string> AddInboxPresents(int64_t userId, const nlohmann::ordered_json& body,
                                                nlohmann::ordered_json& out);
    // ShopBuy.cpp
    ApiResult ShopBasicMerchandiseBuy(const ApiCall& call);
    ApiResult ShopLotteryMerchandiseBuy(const ApiCall& call);

    nlohmann::ordered_json Envelope(int code, const std::string& errorMessage, const nlohmann::ordered_json* data,
                                    const std::vector<Operation>& operations) const;
    nlohmann::ordered_json UserTablesJson(int64_t userId, const std::string& onlyClass);
    // Checks the update records of an operation and turns them into stored rows; none with a reason when one
    // names no user table or carries no record_id. With lenient, records the server cannot store are skipped.
    std::optional<std::string> CollectRows(const nlohmann::ordered_json& records, bool lenient,
                                           std::vector<std::tuple<std::string, int64_t, std::string>>& rows);
    std::string MakeCookie(const std::string& resourcePrefix) const;
    bool CookieAllows(const httplib::Request& request, const std::string& resourcePrefix) const;
    std::string GameTime() const;
    std::string BaseUrl() const;

    httplib::Server http_;
    std::mutex mutex_;  // guards everything below
    const Content original_;
    Content content_;  // with the versions that tests have bumped
    State& state_;
    const std::string signingKey_;
    std::string cookieSecret_;
    FaultScript faults_;
    RequestLog log_;
    std::optional<std::string> fixedServerTime_;
    std::optional<std::string> callTime_;  // the time of the API call being answered
    int64_t redeliverySeconds_ = 300;
    // How long an issued transfer code stays valid, and the password lengths an entry accepts.
    int64_t transferLifetimeSeconds_ = 3 * 60 * 60;
    static constexpr size_t kTransferPasswordMin = 8;
    static constexpr size_t kTransferPasswordMax = 20;
    // How the difference list writes a bundle's CRC: as a signed or as an unsigned 32-bit decimal.
    bool unsignedCrc_ = false;
    // How many topic pages ("topics?p=1" ...) the web-view host has.
    static constexpr int64_t kDefaultTopicPages = 2;
    int64_t topicPages_ = kDefaultTopicPages;
    // The draws' random source; a test may seed it through the settings ("gacha_seed").
    std::mt19937_64 random_{std::random_device{}()};
    // The accounts whose present wait a watched advertisement has ended (until their next receipt).
    std::set<int64_t> shortenedPresentWaits_;
    // The presents waiting in each account's inbox, and the next present code to give.
    std::map<int64_t, std::vector<nlohmann::ordered_json>> inboxPresents_;
    int64_t nextPresentCode_ = 1;
    // Held answers wait for the next release (or the stop); held_ counts the ones waiting.
    std::condition_variable released_;
    uint64_t releases_ = 0;
    int held_ = 0;
    std::atomic<bool> stopping_ = false;
    int port_ = 0;
};

}  // namespace testserver
