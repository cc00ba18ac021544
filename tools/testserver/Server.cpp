/*
 * Receives the requests of the local test server and answers them by path. Dispatch serves admin
 * requests at once; others are logged, may be hit by a scripted fault, and then go to the API,
 * master data, bundle, page or config handler. HandleApi checks signature and token, runs the
 * endpoint's member function and wraps its result, with the account's pending operations, in an
 * envelope. Content, account state, faults, log and settings are shared between connection threads
 * under mutex_, while delays, holds and stalls wait without keeping it. Bind comes before Listen,
 * which serves until Stop.
 */
#include "Server.h"

#include "Crypto.h"
#include "SitePages.h"
#include "ValuesText.h"

#include <arpa/inet.h>
#include <dirent.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <cstdio>
#include <ctime>
#include <regex>
#include <thread>
#include <vector>

namespace testserver {
using ojson = nlohmann::ordered_json;

namespace {

// This prefix has no closing slash, unlike the others, because the endpoint keeps its leading one:
// "/api/user_data" becomes "/user_data", the form used in the endpoint table and in the signature.
constexpr const char* kApiPrefix = "/api";
constexpr const char* kMasterDataPrefix = "/master_data/";
constexpr const char* kBundlePrefix = "/assetbundle/";
constexpr const char* kConfigPrefix = "/config/";
constexpr const char* kWebViewPrefix = "/webview/";
constexpr const char* kAdminPrefix = "/__admin/";
constexpr int64_t kCookieLifetimeSeconds = 7 * 24 * 60 * 60;

// Result codes the server answers by itself.
constexpr int kOk = 1;
// These codes travel in an envelope under HTTP 200, so a client has to read response_code to see a
// refusal. An unknown endpoint path gets a plain HTTP 404 instead.
constexpr int kInvalidAccessToken = 3;
constexpr int kInvalidParams = 8;
constexpr int kInvalidSignature = 10001;
constexpr int kInvalidPlatform = 10002;
constexpr int kNotFound = 10007;
constexpr int kInvalidUserData = 1001;
constexpr int kShortOfGem = 1004;
// What a continue after a lost battle costs.
constexpr int64_t kGemsForContinue = 30;

// The machine's real clock in whole seconds. Access tokens, cookies and operation delivery are
// timed by it, so a fixed server_time from the settings, which only changes GameTime, does not
// make them expire.
int64_t Now() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// Compact output. The replace handler swaps bytes that are not valid UTF-8 for a replacement
// character; the library's default would throw, and a device name with a stray byte could then
// turn an answer into a 500.
std::string Dump(const ojson& value) {
    return value.dump(-1, ' ', false, ojson::error_handler_t::replace);
}

void SendJson(httplib::Response& response, int status, const ojson& body) {
    response.status = status;
    response.set_content(Dump(body), "application/json");
}

void SendAdminError(httplib::Response& response, int status, const std::string& message) {
    ojson body = ojson::object();
    body["error"] = message;
    SendJson(response, status, body);
}

bool StartsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

// A header value read as a decimal int; 0 when absent or not a number.
int HeaderInt(const httplib::Request& request, const char* name) {
    // The version headers are read through this, so a client that sends none counts as having
    // version 0 installed. The length limit keeps long digit runs away from strtol; a ten-digit
    // value such as 4294967296 passes it and is stopped by the range check.
    std::string text = request.get_header_value(name);
    if (text.empty() || text.size() > 10) return 0;
    char* end = nullptr;
    long value = std::strtol(text.c_str(), &end, 10);
    if (*end != '\0' || value < INT32_MIN || value > INT32_MAX) return 0;
    return static_cast<int>(value);
}

// Form fields. A field that is present with the wrong type makes the request invalid.
bool ReadInt(const ojson& form, const char* key, int64_t& out, bool required) {
    // When an optional field is absent or null, out is left alone, so the caller's initial value
    // serves as the default. A required field must be present and not null.
    if (!form.contains(key) || form[key].is_null()) return !required;
    if (!form[key].is_number_integer()) return false;
    out = form[key].get<int64_t>();
    return true;
}

// Same contract as ReadInt. An empty text passes even when the field is required, so a caller that
// needs content has to test for it.
bool ReadText(const ojson& form, const char* key, std::string& out, bool required) {
    if (!form.contains(key) || form[key].is_null()) return !required;
    if (!form[key].is_string()) return false;
    out = form[key].get<std::string>();
    return true;
}

// The socket of the connection that carries the request, found by its two ends.
int FindConnectionSocket(const httplib::Request& request) {
    // The library hands its handlers no descriptor, so the process's open files are walked through
    // Linux's /proc. The result is -1 when nothing matches. The descriptor stays the library's
    // property: callers may shut the connection down but must not close it, or the number could be
    // reused while the library still works with it.
    DIR* dir = opendir("/proc/self/fd");
    if (!dir) return -1;
    int found = -1;
    while (dirent* entry = readdir(dir)) {
        char* end = nullptr;
        long fd = std::strtol(entry->d_name, &end, 10);
        // Skips "." and "..", which are not numbers.
        if (*end != '\0' || end == entry->d_name) continue;
        sockaddr_in local{}, peer{};
        socklen_t localSize = sizeof local, peerSize = sizeof peer;
        // Fails for files and pipes, which drops them from the search.
        if (getsockname(static_cast<int>(fd), reinterpret_cast<sockaddr*>(&local), &localSize) != 0) continue;
        // Accepted connections share the server's port, so this only narrows the search; the
        // peer's port and address below decide. With the server on 8080 and a client on 50000, the
        // wanted socket has local port 8080 and peer port 50000. The client's own end, if it lives
        // in this process too, has them the other way round and is passed over.
        if (local.sin_family != AF_INET || ntohs(local.sin_port) != request.local_port) continue;
        if (getpeername(static_cast<int>(fd), reinterpret_cast<sockaddr*>(&peer), &peerSize) != 0) continue;
        char address[INET_ADDRSTRLEN] = {};
        inet_ntop(AF_INET, &peer.sin_addr, address, sizeof address);
        if (ntohs(peer.sin_port) == request.remote_port && request.remote_addr == address) {
            found = static_cast<int>(fd);
            break;
        }
    }
    closedir(dir);
    return found;
}

// Waits until the peer of the socket has hung up (or the socket fails), or `stopping` is set; reads and
// drops whatever the peer still sends.
void WaitForHangUp(int fd, const std::atomic<bool>& stopping) {
    // A descriptor of -1 ends the wait at once. The 50 ms limit on each poll is what lets the loop
    // notice `stopping`, since setting that flag does not wake a poll.
    while (fd >= 0 && !stopping) {
        pollfd watch{fd, POLLIN | POLLRDHUP, 0};
        int ready = ::poll(&watch, 1, 50);
        if (ready < 0) return;
        if (ready == 0) continue;
        if (watch.revents & (POLLRDHUP | POLLHUP | POLLERR | POLLNVAL)) return;
        // The input has to be read away: left in place, it would make each following poll return
        // at once and the loop would spin. A result of 0 or less means that the peer has closed or
        // the read has failed.
        char buffer[512];
        if (::recv(fd, buffer, sizeof buffer, MSG_DONTWAIT) <= 0) return;
    }
}

// The listening socket on the port, found among the process's sockets.
int FindListeningSocket(int port) {
    DIR* dir = opendir("/proc/self/fd");
    if (!dir) return -1;
    int found = -1;
    while (dirent* entry = readdir(dir)) {
        char* end = nullptr;
        long fd = std::strtol(entry->d_name, &end, 10);
        if (*end != '\0' || end == entry->d_name) continue;
        // Accepted connections have the same local port as the listener, so the port alone is not
        // enough; SO_ACCEPTCONN is true just for the socket that listens.
        int listening = 0;
        socklen_t size = sizeof listening;
        if (getsockopt(static_cast<int>(fd), SOL_SOCKET, SO_ACCEPTCONN, &listening, &size) != 0 || !listening) continue;
        sockaddr_in local{};
        socklen_t localSize = sizeof local;
        if (getsockname(static_cast<int>(fd), reinterpret_cast<sockaddr*>(&local), &localSize) != 0) continue;
        if (local.sin_family == AF_INET && ntohs(local.sin_port) == port) {
            found = static_cast<int>(fd);
            break;
        }
    }
    closedir(dir);
    return found;
}

// The HTTP server's tasks: one per connection, for as long as the connection lives (kept-alive
// connections wait for their next request in it). A fixed pool would leave a new connection queued
// behind idle kept-alive ones until they time out; here a task never waits for a thread: an idle
// thread takes it, or a new one is started.
class ConnectionThreads : public httplib::TaskQueue {
public:
    // Joins the threads even if the library has not called shutdown, because destroying a joinable
    // std::thread ends the process. A second shutdown finds an empty list and does nothing more.
    ~ConnectionThreads() override { shutdown(); }

    // The idle count is lowered here, under the lock, and not by the thread that wakes. With one
    // idle thread and two quick tasks, the first takes the count from 1 to 0 and the second sees 0
    // and starts a thread. If the woken thread did the counting, both tasks could rely on the same
    // one and the second would wait behind a whole connection.
    void enqueue(std::function<void()> task) override {
        std::lock_guard<std::mutex> lock(mutex_);
        tasks_.push_back(std::move(task));
        if (idle_ > 0) {
            --idle_;
            wake_.notify_one();
        } else {
            threads_.emplace_back([this] { Work(); });
        }
    }

    // The flag is set under the lock so that a thread cannot test it, miss the notification and
    // then sleep for good. The lock is given up before joining, since the threads need it to leave
    // Work. threads_ is walked without it, so no enqueue may run at the same time.
    void shutdown() override {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        for (std::thread& thread : threads_)
            if (thread.joinable()) thread.join();
        threads_.clear();
    }

private:
    // The lock is held except while a task runs. The queue is looked at before the stop flag, so
    // tasks queued before a shutdown are still carried out. A newly started thread finds its task
    // on the first turn, without waiting.
    void Work() {
        std::unique_lock<std::mutex> lock(mutex_);
        while (true) {
            if (!tasks_.empty()) {
                std::function<void()> task = std::move(tasks_.front());
                tasks_.pop_front();
                lock.unlock();
                task();
                lock.lock();
                continue;
            }
            if (stopping_) return;
            ++idle_;
            // Woken for a task (enqueue counted this thread busy again) or for the stop.
            wake_.wait(lock, [this] { return !tasks_.empty() || stopping_; });
            if (tasks_.empty() && stopping_) return;
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> tasks_;
    std::vector<std::thread> threads_;
    // Waiting threads that enqueue has not yet claimed for a task. Guarded by mutex_, as are the
    // queue and the stop flag.
    int idle_ = 0;
    bool stopping_ = false;
};

// Kept-alive connections serve this many requests before the server closes them.
constexpr size_t kKeepAliveRequests = 1000;

}  // namespace

// original_ is the untouched copy that "POST /reset" returns to. Members are initialised in the
// order of their declaration, so it must stay declared before content_, which moves the parameter
// away. The State is held by reference and has to outlive the server.
Server::Server(Content content, State& state, std::string signingKey)
    : original_(content), content_(std::move(content)), state_(state), signingKey_(std::move(signingKey)) {
    cookieSecret_ = state_.CookieSecret();
    auto dispatch = [this](const httplib::Request& request, httplib::Response& response) { Dispatch(request, response); };
    http_.Get(".*", dispatch);
    http_.Post(".*", dispatch);
    // The library takes ownership of the queue and deletes it when listening ends.
    http_.new_task_queue = [] { return new ConnectionThreads(); };
    http_.set_keep_alive_max_count(kKeepAliveRequests);
    // Catches what a handler throws, such as a JSON value of an unexpected type. Unwinding
    // releases mutex_, so later requests go on. Dispatch does not reach its Finish call in that
    // case, so the request's log entry keeps status 0 although the client sees 500.
    http_.set_exception_handler([](const httplib::Request&, httplib::Response& response, std::exception_ptr error) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "testserver: internal error: %s\n", e.what());
        } catch (...) {
        }
        response.status = 500;
        response.set_content("", "text/plain");
    });
}

// Binds to the loopback address only. Port 0 lets the system pick a free port, which tests learn
// from the return value or BaseUrl; -1 reports failure.
int Server::Bind(int port) {
    if (port == 0) {
        port_ = http_.bind_to_any_port("127.0.0.1");
    } else {
        port_ = http_.bind_to_port("127.0.0.1", port) ? port : -1;
    }
    // The library listens with a backlog of 5: a client opening dozens of connections at once (the
    // content downloads) would see some of them wait a second for a resent handshake.
    if (port_ > 0) {
        int fd = FindListeningSocket(port_);
        // Calling listen again on a listening socket just changes its backlog. If the socket is
        // not found, the library's backlog stays and Bind still succeeds.
        if (fd >= 0) ::listen(fd, SOMAXCONN);
    }
    return port_;
}

void Server::Listen() {
    // Blocks the calling thread until Stop; a successful Bind must come first.
    http_.listen_after_bind();
}

void Server::Stop() {
    // Stalled answers let go of their connections first, so that the pool's threads can end.
    {
        // Taken so that a held request cannot test its condition just before the flag is set and
        // fall asleep just after the notification. Stalled requests see the flag at their next
        // poll.
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    released_.notify_all();
    http_.stop();
}

std::string Server::BaseUrl() const {
    return "http://127.0.0.1:" + std::to_string(port_);
}

std::string Server::GameTime() const {
    // The time frozen for the running API call goes first, then the fixed time of the settings,
    // then the real clock. A fixed time stands still until it is changed.
    if (callTime_) return *callTime_;
    if (fixedServerTime_) return *fixedServerTime_;
    // The nine hours are added first and the result is formatted as UTC, so the text does not
    // depend on the machine's time zone. Epoch second 0 gives "1970-01-01T09:00:00+09:00".
    std::time_t t = static_cast<std::time_t>(Now() + 9 * 60 * 60);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buffer[40];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%dT%H:%M:%S+09:00", &tm);
    return buffer;
}

void Server::Dispatch(const httplib::Request& request, httplib::Response& response) {
    const std::string& path = request.path;
    // Admin requests pass by the fault script and the log. A fault on the prefix "/" thus cannot
    // cut a test off from the interface that clears it, and reading the log adds nothing to it.
    if (StartsWith(path, kAdminPrefix)) {
        std::lock_guard<std::mutex> lock(mutex_);
        HandleAdmin(request, response);
        return;
    }

    int64_t seq = 0;
    std::optional<Fault> fault;
    uint64_t heldAt = 0;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        LoggedRequest logged;
        logged.method = request.method;
        logged.path = path;
        for (const auto& [name, value] : request.headers) {
            // The library puts these four into the header list itself; the client did not send
            // them.
            if (name == "REMOTE_ADDR" || name == "REMOTE_PORT" || name == "LOCAL_ADDR" || name == "LOCAL_PORT") continue;
            logged.headers.emplace_back(name, value);
        }
        logged.body = request.body;
        fault = faults_.Take(path);
        if (fault) logged.fault = fault->Kind();
        seq = log_.Add(std::move(logged));
        // Noted under the same lock that takes the fault, before any delay. A release that arrives
        // during the delay therefore counts: with heldAt 4 and releases_ now 5, the wait below
        // ends at once.
        heldAt = releases_;
    }

    std::optional<int> code;
    // Slept without the lock, so that other requests are answered meanwhile. The delay comes
    // before the hold and before any outcome.
    if (fault && fault->delayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(fault->delayMs));
    if (fault && fault->hold) {
        std::unique_lock<std::mutex> lock(mutex_);
        // Reported as "held" by "GET /faults", which lets a test wait until its request has really
        // arrived here before it releases it. The wait gives up mutex_ while it sleeps; otherwise
        // the releasing admin request could never get in.
        ++held_;
        released_.wait(lock, [&] { return releases_ != heldAt || stopping_; });
        --held_;
    }
    if (fault && (fault->drop || fault->stall)) {
        int fd = FindConnectionSocket(request);
        // A stalled request holds its connection open, answering nothing, until the client gives up.
        if (fault->stall) WaitForHangUp(fd, stopping_);
        // Shut down, not closed, because the library still owns the descriptor. The 500 below is
        // for the library's own bookkeeping: on a connection that has been shut down it no longer
        // reaches the client, which is why the log records status 0.
        if (fd >= 0) ::shutdown(fd, SHUT_RDWR);
        response.status = 500;
        std::lock_guard<std::mutex> lock(mutex_);
        log_.Finish(seq, 0, std::nullopt);
        std::fprintf(stderr, "testserver: %s %s -> %s\n", request.method.c_str(), path.c_str(),
                     fault->stall ? "stalled" : "dropped");
        return;
    }

    // Held from here to the end, so handlers run one at a time. They rely on that: they read rows,
    // change them and write them back in separate steps, and callTime_ is a single member for all
    // threads. A handler must not lock mutex_ again.
    std::lock_guard<std::mutex> lock(mutex_);
    // The body is tested before the status because the two may come together: a body with status
    // 503 is sent with 503, a body alone with 200. These scripted answers replace the handler, so
    // the account stays unchanged.
    if (fault && fault->body) {
        response.status = fault->httpStatus.value_or(200);
        response.set_content(*fault->body, "application/json");
    } else if (fault && fault->httpStatus) {
        response.status = *fault->httpStatus;
        response.set_content("", "text/plain");
    } else if (fault && fault->responseCode) {
        // No operations are taken for a scripted code, so pending ones remain for a later call.
        SendJson(response, 200, Envelope(*fault->responseCode, fault->errorMessage, nullptr, {}));
        code = *fault->responseCode;
    } else if (request.method == "POST" && StartsWith(path, std::string(kApiPrefix) + "/")) {
        code = HandleApi(path.substr(std::string(kApiPrefix).size()), request, response);
    } else if (request.method == "GET" && StartsWith(path, kMasterDataPrefix)) {
        // Static, so the pattern is compiled once. The digits and the name it captures are matched
        // against the tables in HandleMasterData.
        static const std::regex pattern(R"(/master_data/([0-9]+)/([A-Za-z0-9_]+)\.json)");
        std::smatch match;
        if (std::regex_match(path, match, pattern)) {
            HandleMasterData(match[1], match[2], request, response);
        } else {
            // Follows the order of the real handler: without a valid cookie the answer is 403,
            // even for a path that could never name a table.
            response.status = CookieAllows(request, kMasterDataPrefix) ? 404 : 403;
        }
    } else if (request.method == "GET" && StartsWith(path, kBundlePrefix)) {
        HandleBundle(path.substr(std::string(kBundlePrefix).size()), request, response);
    } else if (request.method == "GET" && StartsWith(path, kWebViewPrefix)) {
        const std::string page = path.substr(std::string(kWebViewPrefix).size());
        // Notice pages with a "p" parameter are settled first; a false result means that the name
        // is to be served as an ordinary page.
        if (!HandleNoticePage(page, request, response)) HandleWebPage(page, response);
    } else if (request.method == "GET" && StartsWith(path, SitePages::Prefix)) {
        SitePages::Serve(path.substr(std::string(SitePages::Prefix).size()), response);
    } else if (request.method == "GET" && StartsWith(path, kConfigPrefix) && path.size() > 5 &&
               path.compare(path.size() - 5, 5, ".json") == 0) {
        // Cuts off the prefix of 8 characters and the ending of 5: "/config/1.2.json" has 16,
        // which leaves the 3 of "1.2".
        HandleConfig(path.substr(std::string(kConfigPrefix).size(),
                                 path.size() - std::string(kConfigPrefix).size() - 5),
                     response);
    } else {
        response.status = 404;
    }
    // The handler has already run, so its changes to the account stand although the client gets a
    // spoilt answer. That is what sets this and the half body apart from the faults above. An
    // empty body is left empty.
    if (fault && fault->tamper && !response.body.empty()) response.body.push_back('\x5a');
    if (fault && fault->halfBody) {
        // The head announces the whole body; half of it is sent, then the connection stays open, silent,
        // until the client hangs up.
        std::string body = std::move(response.body);
        std::string type = response.get_header_value("Content-Type");
        response.body.clear();
        // Looked up while the request is at hand, because the provider runs only after Dispatch
        // has returned and let go of the lock.
        int fd = FindConnectionSocket(request);
        const size_t half = body.size() / 2;
        response.set_content_provider(
            body.size(), type.empty() ? "application/octet-stream" : type,
            [this, body = std::move(body), half, fd](size_t offset, size_t, httplib::DataSink& sink) {
                if (offset < half) {
                    sink.write(body.data() + offset, half - offset);
                    return true;
                }
                WaitForHangUp(fd, stopping_);
                return false;
            });
    }
    log_.Finish(seq, response.status, code);
    std::fprintf(stderr, "testserver: %s %s -> %d%s\n", request.method.c_str(), path.c_str(), response.status,
                 code ? (" code " + std::to_string(*code)).c_str() : "");
}

// ---------------------------------------------------------------- API

ojson Server::Envelope(int code, const std::string& errorMessage, const ojson* data,
                       const std::vector<Operation>& operations) const {
    // The version fields are part of refusals too, so a client can learn of an update from any
    // envelope. A null data leaves response_data out altogether.
    const Versions& v = content_.versions;
    ojson envelope = ojson::object();
    envelope["response_code"] = code;
    envelope["latest_client_version"] = v.latestClientVersion;
    envelope["force_update_client_version"] = v.forceUpdateClientVersion;
    envelope["latest_master_data_bundle_version_code"] = v.latestMasterDataBundleVersionCode;
    envelope["force_update_master_data_bundle_version_code"] = v.forceUpdateMasterDataBundleVersionCode;
    envelope["latest_asset_bundle_version_code"] = v.latestAssetBundleVersionCode;
    envelope["force_update_asset_bundle_version_code"] = v.forceUpdateAssetBundleVersionCode;
    envelope["server_time"] = GameTime();
    ojson list = ojson::array();
    for (const auto& operation : operations) {
        ojson item = ojson::object();
        // Operations are kept as JSON text. Parsing it here nests the records in the answer as an
        // array; without that the client would get them as one quoted string.
        item["update_records"] = ojson::parse(operation.updateRecords);
        item["operation_id"] = operation.operationId;
        list.push_back(item);
    }
    envelope["user_data_update_operations"] = list;
    envelope["error_message"] = errorMessage;
    if (data) envelope["response_data"] = *data;
    return envelope;
}

std::optional<int> Server::HandleApi(const std::string& endpoint, const httplib::Request& request,
                                     httplib::Response& response) {
    // One call has one time: the rows it writes and its envelope's server_time agree.
    callTime_ = GameTime();
    // The destructor clears the time on each way out, exceptions included. GameTime looks at
    // callTime_ first, so a leftover value would stop the clock for the admin interface and for
    // later calls.
    struct ClearCallTime {
        std::optional<std::string>& time;
        ~ClearCallTime() { time.reset(); }
    } clearCallTime{callTime_};
    using Handler = ApiResult (Server::*)(const ApiCall&);
    // A new endpoint needs an entry in this table, with its path as it stands after "/api". With
    // needsUser set, the handler can count on a valid userId; the others have to find or create
    // the account themselves and report it in their result.
    struct Endpoint {
        const char* path;
        bool needsUser;
        Handler handler;
    };
    static const Endpoint endpoints[] = {
        {"/user/create", false, &Server::UserCreate},
        {"/user/access_token/update", false, &Server::AccessTokenUpdate},
        {"/user_data", true, &Server::UserData},
        {"/user_data/update", true, &Server::UserDataUpdate},
        {"/operation/finish", true, &Server::OperationFinish},
        {"/master_data_bundle/difference", true, &Server::MasterDataDifference},
        {"/asset_bundle/difference", true, &Server::AssetBundleDifference},
        {"/gacha/maintenance", true, &Server::EntryCheck},
        {"/shop/maintenance", true, &Server::EntryCheck},
        {"/user/stage/continue", true, &Server::StageContinue},
        {"/transfer/entry", true, &Server::TransferEntry},
        {"/transfer/cancel", true, &Server::TransferCancel},
        {"/transfer/finish", false, &Server::TransferFinish},
        {"/user/stamina/charge", true, &Server::StaminaCharge},
        {"/login_bonus/receive", true, &Server::LoginBonusReceive},
        {"/user/inbox_present/list", true, &Server::InboxPresentList},
        {"/user/inbox_present/receive", true, &Server::InboxPresentReceive},
        {"/library/read", true, &Server::LibraryRead},
        {"/gacha/draw", true, &Server::GachaDraw},
        {"/user/daily_present/receive", true, &Server::DailyPresentReceive},
        {"/shop/basic/merchandise/buy", true, &Server::ShopBasicMerchandiseBuy},
        {"/shop/lottery/merchandise/buy", true, &Server::ShopLotteryMerchandiseBuy},
        {"/mission/receive", true, &Server::MissionReceive},
    };
    const Endpoint* found = nullptr;
    for (const auto& candidate : endpoints) {
        if (endpoint == candidate.path) found = &candidate;
    }
    // Decided before the signature is looked at, so an unknown path is a 404 whatever the request
    // carries. The empty return value leaves response_code null in the log.
    if (!found) {
        response.status = 404;
        return std::nullopt;
    }

    // A refusal carries no operations, so those waiting for the account are not marked as
    // delivered. The code is returned for the request log.
    auto fail = [&](int code, const std::string& message) {
        SendJson(response, 200, Envelope(code, message, nullptr, {}));
        return code;
    };

    // The signature covers the body bytes as sent, followed by the endpoint path.
    std::string expected = HmacSha512Hex(signingKey_, request.body + endpoint);
    // The body must be hashed as received: parsing and dumping it again could change spaces or
    // number spellings. For body "{}" sent to "/api/user_data" the signed text is "{}/user_data".
    // Including the endpoint keeps a signature from fitting another call with the same body.
    if (!ConstantTimeEquals(request.get_header_value("Api-Hash"), expected)) {
        return fail(kInvalidSignature, "invalid signature");
    }
    // The false argument makes a malformed text yield a discarded value and not an exception.
    // Handlers can rely on the form being an object.
    ojson form = ojson::parse(request.body, nullptr, false);
    if (form.is_discarded() || !form.is_object()) return fail(kInvalidParams, "the body is not a JSON object");

    ApiCall call{request, form, 0};
    if (found->needsUser) {
        const std::string token = request.get_header_value("Access-Token");
        // The handed-over check comes second and only after a failed lookup, so the client can
        // tell a moved account (10007) from a token it should renew (3).
        auto user = state_.UserForAccessToken(token, Now());
        // A token of an account that another device has taken over: the account is not found here.
        if (!user && state_.HandedOverToken(token)) return fail(kNotFound, "the account has moved to another device");
        if (!user) return fail(kInvalidAccessToken, "invalid access token");
        call.userId = *user;
    }
    ApiResult result = (this->*found->handler)(call);
    if (result.code != kOk) return fail(result.code, result.errorMessage);
    // UserCreate and AccessTokenUpdate start without an account and name it in the result, which
    // lets their answers carry operations too. The operations are taken after the handler has run,
    // so one that the handler has just queued goes out in the same answer.
    int64_t userId = result.userId ? *result.userId : call.userId;
    std::vector<Operation> operations;
    if (userId) operations = state_.TakeOperationsForDelivery(userId, Now(), redeliverySeconds_);
    SendJson(response, 200, Envelope(kOk, "", &result.data, operations));
    return kOk;
}

// Creates the account, fills the template rows of the content for it, stores them, and queues the
// same rows as one operation. HandleApi then delivers the access token and the starting rows
// together. Each template row needs an integer record_id, which is read back to store the row.
Server::ApiResult Server::UserCreate(const ApiCall& call) {
    int64_t platform = 0;
    std::string deviceName;
    if (!ReadInt(call.form, "platform", platform, true) || !ReadText(call.form, "device_name", deviceName, true)) {
        return {kInvalidParams, {}, "platform and device_name are required", {}};
    }
    // StageContinue later reads this number from the User row to choose the paid gem column: 1
    // stands for ios_pay_gem, 2 for android_pay_gem.
    if (platform != 1 && platform != 2) return {kInvalidPlatform, {}, "invalid platform", {}};

    std::string now = GameTime();
    NewUser user = state_.CreateUser(static_cast<int>(platform), deviceName, now, Now());

    // The device name goes into a values text, which cannot carry these characters.
    std::string rowDeviceName;
    // Only the copy for the rows is stripped, for example "My;Phone" to "MyPhone"; CreateUser has
    // been given the name as sent.
    for (char c : deviceName) {
        if (c != ';' && c != '"' && c != '\t' && c != '\n' && c != '\r') rowDeviceName += c;
    }
    // A placeholder counts only when it is the whole text, so "id-{now}" stays as it is.
    // "{platform}" turns into an integer and not a text. The ojson return type is spelled out
    // because the branches return different types.
    auto fill = [&](const ojson& value) -> ojson {
        if (!value.is_string()) return value;
        const std::string& text = value.get_ref<const std::string&>();
        if (text == "{platform}") return platform;
        if (text == "{device_code}") return user.deviceCode;
        if (text == "{secret}") return user.secret;
        if (text == "{user_code}") return user.userCode;
        if (text == "{reference_code}") return user.referenceCode;
        if (text == "{device_name}") return rowDeviceName;
        if (text == "{now}") return now;
        return value;
    };
    std::vector<std::tuple<std::string, int64_t, std::string>> rows;
    ojson records = ojson::array();
    for (const auto& table : content_.newUserTables) {
        std::string className = table["class_name"].get<std::string>();
        for (const auto& templateRow : table["rows"]) {
            ojson row = ojson::object();
            // Filled into a new row so that the template keeps its placeholders for the next
            // account. The ordered JSON type keeps the columns in the template's order.
            for (auto it = templateRow.begin(); it != templateRow.end(); ++it) row[it.key()] = fill(it.value());
            std::string values = MakeValuesText(row);
            rows.emplace_back(className, row["record_id"].get<int64_t>(), values);
            ojson record = ojson::object();
            record["class_name"] = className;
            record["values"] = values;
            records.push_back(record);
        }
    }
    state_.PutRows(user.userId, rows);
    // Without template rows no operation is queued, which spares the client an empty one.
    if (!records.empty()) state_.PushOperation(user.userId, std::nullopt, Dump(records));

    ApiResult result;
    result.data["access_token"] = user.accessToken;
    result.userId = user.userId;
    return result;
}

// Exchanges the account's secret for a new access token. The renewed pair holds the account id
// first and the token second; passing the id on makes HandleApi add the account's pending
// operations.
Server::ApiResult Server::AccessTokenUpdate(const ApiCall& call) {
    std::string secret;
    if (!ReadText(call.form, "secret", secret, true)) return {kInvalidParams, {}, "secret is required", {}};
    auto renewed = state_.RenewAccessToken(secret, Now());
    if (!renewed) return {kInvalidAccessToken, {}, "unknown secret", {}};
    ApiResult result;
    result.data["access_token"] = renewed->second;
    result.userId = renewed->first;
    return result;
}

// Goes by the registry and not by the stored rows, so a table without rows still appears, with an
// empty record list. An empty onlyClass selects all tables. The admin interface uses this too.
ojson Server::UserTablesJson(int64_t userId, const std::string& onlyClass) {
    auto rows = state_.Rows(userId);
    ojson tables = ojson::array();
    for (const auto& className : UserTableRegistry()) {
        if (!onlyClass.empty() && className != onlyClass) continue;
        ojson table = ojson::object();
        table["class_name"] = className;
        table["records"] = ojson::array();
        for (const auto& values : rows[className]) table["records"].push_back(values);
        tables.push_back(table);
    }
    return tables;
}

Server::ApiResult Server::UserData(const ApiCall& call) {
    std::string className;
    if (!ReadText(call.form, "class_name", className, false)) return {kInvalidParams, {}, "class_name is a text", {}};
    // Refused here because UserTablesJson would answer an unknown name with an empty list, which
    // looks like success.
    if (!className.empty() && !IsUserTable(className)) return {kInvalidParams, {}, "not a user table", {}};
    ApiResult result;
    result.data["tables"] = UserTablesJson(call.userId, className);
    return result;
}

// Appends the records to rows as (table, record_id, values text) and returns an error text, or
// none on success. Lenient mode passes over unknown tables and rows without an integer record_id,
// but still refuses a misshapen record. After an error, rows may hold the records read before it,
// so the caller must drop them.
std::optional<std::string> Server::CollectRows(const ojson& records, bool lenient,
                                               std::vector<std::tuple<std::string, int64_t, std::string>>& rows) {
    if (!records.is_array()) return "update_records is an array";
    for (const auto& record : records) {
        if (!record.is_object() || !record.contains("class_name") || !record["class_name"].is_string() ||
            !record.contains("values") || !record["values"].is_string()) {
            return "each update record has a class_name and a values text";
        }
        std::string className = record["class_name"].get<std::string>();
        std::string values = record["values"].get<std::string>();
        auto pairs = ParseValuesText(values);
        std::optional<int64_t> recordId;
        if (pairs) {
            for (const auto& pair : *pairs) {
                // Only the first record_id pair is looked at. An empty value or one such as "12x"
                // gives no id.
                if (pair.name != "record_id") continue;
                char* end = nullptr;
                long long id = std::strtoll(pair.value.c_str(), &end, 10);
                if (!pair.value.empty() && *end == '\0') recordId = id;
                break;
            }
        }
        if (!IsUserTable(className) || !recordId) {
            if (lenient) continue;
            return !IsUserTable(className) ? className + " is not a user table"
                                           : "a row of " + className + " has no integer record_id";
        }
        // The text is stored as it came, not rebuilt from the parsed pairs.
        rows.emplace_back(className, *recordId, values);
    }
    return std::nullopt;
}

// Rows of all operations are gathered first and stored with one PutRows. If the third record is
// malformed, the first two are not stored either. A missing or null list is a valid upload of
// nothing.
Server::ApiResult Server::UserDataUpdate(const ApiCall& call) {
    std::vector<std::tuple<std::string, int64_t, std::string>> rows;
    if (call.form.contains("user_data_update_operations") && !call.form["user_data_update_operations"].is_null()) {
        const ojson& operations = call.form["user_data_update_operations"];
        if (!operations.is_array()) return {kInvalidParams, {}, "user_data_update_operations is an array", {}};
        for (const auto& operation : operations) {
            if (!operation.is_object()) return {kInvalidParams, {}, "an operation is an object", {}};
            if (!operation.contains("update_records") || operation["update_records"].is_null()) continue;
            if (auto error = CollectRows(operation["update_records"], false, rows)) return {kInvalidParams, {}, *error, {}};
        }
    }
    if (!rows.empty()) state_.PutRows(call.userId, rows);
    return {};
}

Server::ApiResult Server::StageContinue(const ApiCall& call) {
    // The gems are taken from the account's status row: the free gems first, then the paid ones of the
    // account's platform. The changed row goes to the client as an operation of this answer.
    auto rows = state_.Rows(call.userId);
    auto found = rows.find("UserPlayingStatus");
    if (found == rows.end() || found->second.empty()) return {kInvalidUserData, {}, "the account has no playing status", {}};
    auto pairs = ParseValuesText(found->second.front());
    if (!pairs) return {kInvalidUserData, {}, "the playing status cannot be read", {}};
    ojson row = ojson::object();
    // Gives a value only when the whole text is a decimal number; "" and "12a" give none.
    auto number = [](const ValuePair& pair) {
        char* end = nullptr;
        long long value = std::strtoll(pair.value.c_str(), &end, 10);
        return (!pair.value.empty() && *end == '\0') ? std::optional<int64_t>(value) : std::nullopt;
    };
    for (const auto& pair : *pairs) {
        // A quoted value stays a text even if it is made of digits, so it is written back as a
        // text. Only unquoted numbers become integers that can be counted with.
        auto value = pair.quoted ? std::nullopt : number(pair);
        if (value) row[pair.name] = *value;
        else row[pair.name] = pair.value;
    }
    // Stays 2, and so leads to the Android column, when the account has no User row or its
    // platform cannot be read.
    int64_t platform = 2;
    auto user = rows.find("User");
    if (user != rows.end() && !user->second.empty()) {
        if (auto userPairs = ParseValuesText(user->second.front()))
            for (const auto& pair : *userPairs)
                if (pair.name == "platform" && number(pair)) platform = *number(pair);
    }
    const char* paidColumn = platform == 1 ? "ios_pay_gem" : "android_pay_gem";
    // A column that is missing or not an integer counts as 0 gems.
    auto gems = [&](const char* column) -> int64_t {
        return row.contains(column) && row[column].is_number_integer() ? row[column].get<int64_t>() : 0;
    };
    int64_t freeGem = gems("free_gem");
    int64_t paidGem = gems(paidColumn);
    // Checking the sum first ensures that the paid part below cannot fall under zero. With 10 free
    // and 25 paid gems, 10 come from the free ones and 20 from the paid ones, leaving 0 and 5.
    // With 10 and 19 the sum is 29 and the call fails unchanged.
    if (freeGem + paidGem < kGemsForContinue) return {kShortOfGem, {}, "not enough gems to continue", {}};
    int64_t fromFree = std::min(freeGem, kGemsForContinue);
    row["free_gem"] = freeGem - fromFree;
    row[paidColumn] = paidGem - (kGemsForContinue - fromFree);
    if (row.contains("updated_at")) row["updated_at"] = GameTime();
    std::string values = MakeValuesText(row);
    state_.PutRows(call.userId, {{"UserPlayingStatus", row["record_id"].get<int64_t>(), values}});
    ojson records = ojson::array();
    ojson record = ojson::object();
    record["class_name"] = "UserPlayingStatus";
    record["values"] = values;
    records.push_back(record);
    state_.PushOperation(call.userId, std::nullopt, Dump(records));
    return {};
}

// Lets the client confirm an operation. Only NotFound is refused; any other result of
// FinishOperation is answered as success.
Server::ApiResult Server::OperationFinish(const ApiCall& call) {
    int64_t operationId = 0;
    if (!ReadInt(call.form, "operation_id", operationId, true)) return {kInvalidParams, {}, "operation_id is required", {}};
    if (state_.FinishOperation(call.userId, operationId) == FinishResult::NotFound) {
        return {kNotFound, {}, "no such operation", {}};
    }
    return {};
}

// Builds the grant for the paths under one prefix: a policy naming the prefix and its end, 604800
// seconds from now, and a signature over the encoded policy. The parts are joined with ":" and ","
// for the response data, whereas CookieAllows reads "name=value" pieces split at ";", so the
// client has to rewrite them for its Cookie header.
std::string Server::MakeCookie(const std::string& resourcePrefix) const {
    ojson policy = ojson::object();
    policy["resource"] = resourcePrefix + "*";
    policy["expires"] = Now() + kCookieLifetimeSeconds;
    std::string encoded = Base64UrlEncode(policy.dump());
    return "CloudFront-Policy:" + encoded + ",CloudFront-Signature:" + HmacSha256Hex(cookieSecret_, encoded) +
           ",CloudFront-Key-Pair-Id:testserver";
}

bool Server::CookieAllows(const httplib::Request& request, const std::string& resourcePrefix) const {
    std::string header = request.get_header_value("Cookie");
    std::map<std::string, std::string> cookies;
    size_t start = 0;
    // Splits the header at ";" and trims spaces around each piece. The cut is made at the first
    // "=", so further "=" characters stay in the value. With "a=b; c=d" the second turn starts
    // after the ";" and yields c with value d.
    while (start <= header.size()) {
        size_t end = header.find(';', start);
        std::string piece = header.substr(start, end == std::string::npos ? std::string::npos : end - start);
        size_t first = piece.find_first_not_of(' ');
        piece = first == std::string::npos ? "" : piece.substr(first);
        while (!piece.empty() && piece.back() == ' ') piece.pop_back();
        size_t eq = piece.find('=');
        if (eq != std::string::npos) cookies[piece.substr(0, eq)] = piece.substr(eq + 1);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    auto policy = cookies.find("CloudFront-Policy");
    auto signature = cookies.find("CloudFront-Signature");
    if (policy == cookies.end() || signature == cookies.end() || !cookies.count("CloudFront-Key-Pair-Id")) return false;
    // The signature covers the encoded text, so it is checked before anything is decoded. The
    // policy's terms count only once it has matched.
    if (!ConstantTimeEquals(signature->second, HmacSha256Hex(cookieSecret_, policy->second))) return false;
    std::string decoded;
    if (!Base64UrlDecode(policy->second, decoded)) return false;
    ojson terms = ojson::parse(decoded, nullptr, false);
    if (terms.is_discarded() || !terms.is_object() || !terms.contains("resource") || !terms["resource"].is_string() ||
        !terms.contains("expires") || !terms["expires"].is_number_integer()) {
        return false;
    }
    std::string resource = terms["resource"].get<std::string>();
    if (resource.empty() || resource.back() != '*') return false;
    resource.pop_back();
    // The policy must name exactly the prefix asked for, so a master data cookie does not open
    // bundles although both are signed with the same secret. A policy whose end equals the current
    // second has expired.
    return resource == resourcePrefix && StartsWith(request.path, resource) && terms["expires"].get<int64_t>() > Now();
}

// Lists the tables newer than the version the client reports. With tables at versions 3 and 5 and
// version 3 installed, only the second is listed. The cookie for fetching them comes in the same
// answer.
Server::ApiResult Server::MasterDataDifference(const ApiCall& call) {
    int installed = HeaderInt(call.request, "Master-Data-Bundle-Version-Code");
    ojson bundles = ojson::array();
    for (const auto& table : content_.masterTables) {
        if (table.version <= installed) continue;
        ojson bundle = ojson::object();
        bundle["class_name"] = table.className;
        bundle["path"] = table.className + ".json";
        bundle["version_code"] = std::to_string(table.version);
        bundle["size"] = table.body.size();
        // Relative to the master data prefix, and in the shape that Dispatch's pattern and
        // HandleMasterData take apart again; the three must change together.
        bundle["url"] = std::to_string(table.version) + "/" + table.className + ".json";
        bundles.push_back(bundle);
    }
    ApiResult result;
    result.data["cloudfront_cookie"] = MakeCookie(kMasterDataPrefix);
    result.data["master_data_bundle_version_code"] = content_.versions.latestMasterDataBundleVersionCode;
    result.data["master_data_bundles"] = bundles;
    return result;
}

Server::ApiResult Server::AssetBundleDifference(const ApiCall& call) {
    int64_t startIndex = 0, recordCount = 0;
    if (!ReadInt(call.form, "start_index", startIndex, false) || !ReadInt(call.form, "record_count", recordCount, false) ||
        startIndex < 0 || recordCount < 0) {
        return {kInvalidParams, {}, "start_index and record_count are integers of 0 or more", {}};
    }
    int installed = HeaderInt(call.request, "Asset-Bundle-Version-Code");
    // Points into content_.bundles, which stays put for the length of the call because admin
    // changes need the same lock.
    std::vector<const BundleInfo*> changed;
    for (const auto& bundle : content_.bundles) {
        if (bundle.versionCode > installed) changed.push_back(&bundle);
    }
    ojson rows = ojson::array();
    // Cuts a page out of the filtered list. With 10 changed bundles, start 4 and count 3 give the
    // entries 4, 5 and 6; count 0 gives the rest of the list. A start of 50 is clamped to 10 and
    // yields an empty page.
    for (size_t i = static_cast<size_t>(std::min<int64_t>(startIndex, changed.size()));
         i < changed.size() && (recordCount == 0 || static_cast<int64_t>(rows.size()) < recordCount); ++i) {
        const BundleInfo& bundle = *changed[i];
        ojson row = ojson::object();
        row["id"] = bundle.id;
        row["platform"] = bundle.platform;
        row["path"] = bundle.path;
        row["name"] = bundle.name;
        row["version_code"] = bundle.versionCode;
        row["size"] = bundle.bytes.size();
        // A CRC-32 as a decimal text: signed by default (the bits of a CRC above 2147483647 read as a negative
        // number), unsigned when a test asks for that spelling.
        row["crc"] = unsignedCrc_ ? std::to_string(bundle.crc) : std::to_string(static_cast<int32_t>(bundle.crc));
        row["url"] = bundle.url;
        row["is_deleted"] = bundle.isDeleted;
        rows.push_back(row);
    }
    ApiResult result;
    result.data["cloudfront_cookie"] = MakeCookie(kBundlePrefix);
    result.data["asset_bundle_version_code"] = content_.versions.latestAssetBundleVersionCode;
    // The size of the whole filtered list, not of this page, so a client can tell when it has read
    // everything.
    result.data["record_total_count"] = changed.size();
    result.data["asset_bundles"] = rows;
    return result;
}

// The entry check of a screen: the screen is open. Maintenance answers (9, 10, 11) are scripted per path.
Server::ApiResult Server::EntryCheck(const ApiCall&) {
    // HandleApi treats any code but kOk as a refusal, so a default ApiResult must carry kOk; the
    // handlers that end with an empty result rest on this.
    return {};
}

// ---------------------------------------------------------------- content

void Server::HandleMasterData(const std::string& version, const std::string& className, const httplib::Request& request,
                              httplib::Response& response) {
    // Checked before the lookup, so without a cookie a known and an unknown table get the same
    // answer.
    if (!CookieAllows(request, kMasterDataPrefix)) {
        response.status = 403;
        return;
    }
    for (const auto& table : content_.masterTables) {
        // The version is compared as text, so "05" does not find version 5. Once a table's version
        // has been raised, its former address gives 404.
        if (table.className == className && std::to_string(table.version) == version) {
            response.status = 200;
            response.set_content(table.body, "application/json");
            return;
        }
    }
    response.status = 404;
}

void Server::HandleBundle(const std::string& url, const httplib::Request& request, httplib::Response& response) {
    if (!CookieAllows(request, kBundlePrefix)) {
        response.status = 403;
        return;
    }
    for (const auto& bundle : content_.bundles) {
        // A deleted bundle is still listed by AssetBundleDifference, marked as deleted, but its
        // bytes are no longer served.
        if (bundle.url == url && !bundle.isDeleted) {
            response.status = 200;
            response.set_content(bundle.bytes, "application/octet-stream");
            return;
        }
    }
    response.status = 404;
}

void Server::HandleWebPage(const std::string& page, httplib::Response& response) {
    // A folder's page is its index.html, and a page may be named without its ".html".
    std::string name = page.empty() || page.back() == '/' ? page + "index.html" : page;
    // Pages come from a map in memory and not from the disk, so a name with ".." in it simply
    // finds nothing.
    auto found = content_.webPages.find(name);
    if (found == content_.webPages.end()) found = content_.webPages.find(name + ".html");
    if (found == content_.webPages.end()) {
        response.status = 404;
        return;
    }
    // The type follows the name that was found: a request for "help" answered from "help.html" is
    // sent as HTML.
    const std::string& file = found->first;
    auto endsWith = [&](const char* extension) {
        std::string e(extension);
        return file.size() >= e.size() && file.compare(file.size() - e.size(), e.size(), e) == 0;
    };
    const char* type = endsWith(".html")  ? "text/html; charset=utf-8"
                       : endsWith(".css") ? "text/css"
                       : endsWith(".js")  ? "text/javascript"
                       : endsWith(".png") ? "image/png"
                                          : "application/octet-stream";
    response.status = 200;
    response.set_content(found->second, type);
}

void Server::HandleConfig(const std::string& version, httplib::Response& response) {
    if (!content_.serverConfigs.contains(version)) {
        response.status = 404;
        return;
    }
    // A copy, so the stored document keeps its placeholders. Only texts at the top level are
    // filled in; nested values pass through unchanged.
    ojson document = content_.serverConfigs[version];
    std::string base = BaseUrl();
    for (auto it = document.begin(); it != document.end(); ++it) {
        if (!it.value().is_string()) continue;
        std::string text = it.value().get<std::string>();
        for (size_t at = text.find("{base}"); at != std::string::npos; at = text.find("{base}", at + base.size())) {
            text.replace(at, 6, base);
        }
        it.value() = text;
    }
    SendJson(response, 200, document);
}

// ---------------------------------------------------------------- admin

void Server::HandleAdmin(const httplib::Request& request, httplib::Response& response) {
    // The -1 keeps the slash, giving routes such as "POST /reset". Dispatch already holds mutex_
    // here, so nothing below may lock it.
    const std::string route = request.method + " " + request.path.substr(std::string(kAdminPrefix).size() - 1);
    ojson body = ojson::object();
    if (request.method == "POST" && !request.body.empty()) {
        // A POST with an empty body counts as an empty object, so routes such as "/reset" can be
        // called without one.
        body = ojson::parse(request.body, nullptr, false);
        if (body.is_discarded() || !body.is_object()) return SendAdminError(response, 400, "the body is not a JSON object");
    }
    // Finds the account by user_id, or else by access_token when no integer user_id is given. An
    // id is accepted only if the account exists.
    auto userFrom = [&](const ojson& source, int64_t& userId) -> bool {
        if (source.contains("user_id") && source["user_id"].is_number_integer()) {
            userId = source["user_id"].get<int64_t>();
        } else if (source.contains("access_token") && source["access_token"].is_string()) {
            auto user = state_.UserForAccessToken(source["access_token"].get<std::string>(), Now());
            if (!user) return false;
            userId = *user;
        } else {
            return false;
        }
        return state_.UserExists(userId);
    };
    // Puts the query parameters into the shape of a body so that GET and POST routes share the
    // same lookup. A malformed user_id fails at once, even when a token is given as well.
    auto queryUser = [&](int64_t& userId) -> bool {
        ojson source = ojson::object();
        if (request.has_param("user_id")) {
            char* end = nullptr;
            std::string text = request.get_param_value("user_id");
            long long id = std::strtoll(text.c_str(), &end, 10);
            if (text.empty() || *end != '\0') return false;
            source["user_id"] = id;
        }
        if (request.has_param("access_token")) source["access_token"] = request.get_param_value("access_token");
        return userFrom(source, userId);
    };

    try {
        // Back to the starting state. Held requests wake up here but need mutex_, so they go on
        // only after the whole reset is done, and then answer from the fresh state. held_ is not
        // touched, since each of them counts itself out.
        if (route == "POST /reset") {
            faults_.Clear();
            ++releases_;  // held answers go on
            released_.notify_all();
            log_.Clear();
            content_ = original_;
            fixedServerTime_.reset();
            redeliverySeconds_ = 300;
            transferLifetimeSeconds_ = 3 * 60 * 60;
            unsignedCrc_ = false;
            topicPages_ = kDefaultTopicPages;
            shortenedPresentWaits_.clear();
            inboxPresents_.clear();
            nextPresentCode_ = 1;
            state_.Reset();
            return SendJson(response, 200, ojson::object());
        }
        if (route == "POST /faults") {
            int id = faults_.Add(FaultScript::FromJson(body));
            ojson out = ojson::object();
            out["id"] = id;
            return SendJson(response, 200, out);
        }
        if (route == "GET /faults") {
            ojson out = ojson::object();
            out["faults"] = faults_.ToJson();
            out["held"] = held_;
            return SendJson(response, 200, out);
        }
        // Frees the requests waiting at this moment. Faults still in the script are kept, so a
        // later request that meets a hold waits for the next release.
        if (route == "POST /faults/release") {
            ++releases_;
            released_.notify_all();
            return SendJson(response, 200, ojson::object());
        }
        if (route == "POST /faults/clear") {
            faults_.Clear();
            return SendJson(response, 200, ojson::object());
        }
        if (route == "GET /requests") {
            ojson out = ojson::object();
            out["requests"] = log_.ToJson(request.get_param_value("path"), request.get_param_value("path_prefix"));
            return SendJson(response, 200, out);
        }
        if (route == "POST /requests/clear") {
            log_.Clear();
            return SendJson(response, 200, ojson::object());
        }
        if (route == "GET /users") {
            ojson users = ojson::array();
            for (const auto& user : state_.Users()) {
                ojson item = ojson::object();
                item["user_id"] = user.userId;
                item["user_code"] = user.userCode;
                item["reference_code"] = user.referenceCode;
                item["platform"] = user.platform;
                item["device_name"] = user.deviceName;
                item["created_at"] = user.createdAt;
                users.push_back(item);
            }
            ojson out = ojson::object();
            out["users"] = users;
            return SendJson(response, 200, out);
        }
        if (route == "GET /user_data") {
            int64_t userId = 0;
            if (!queryUser(userId)) return SendAdminError(response, 404, "no such user");
            ojson out = ojson::object();
            out["tables"] = UserTablesJson(userId, request.get_param_value("class_name"));
            return SendJson(response, 200, out);
        }
        if (route == "POST /expire_token") {
            int64_t userId = 0;
            if (!userFrom(body, userId)) return SendAdminError(response, 404, "no such user");
            state_.ExpireAccessTokens(userId);
            return SendJson(response, 200, ojson::object());
        }
        if (route == "POST /daily_present/shorten_wait") {
            int64_t userId = 0;
            if (!userFrom(body, userId)) return SendAdminError(response, 404, "no such user");
            ShortenDailyPresentWait(userId);
            return SendJson(response, 200, ojson::object());
        }
        if (route == "POST /inbox_presents") {
            int64_t userId = 0;
            if (!userFrom(body, userId)) return SendAdminError(response, 404, "no such user");
            ojson out = ojson::object();
            // The returned text, if there is one, is the reason for the refusal; otherwise the
            // call has filled in the answer.
            if (auto wrong = AddInboxPresents(userId, body, out)) return SendAdminError(response, 400, *wrong);
            return SendJson(response, 200, out);
        }
        if (route == "POST /operations") {
            int64_t userId = 0;
            if (!userFrom(body, userId)) return SendAdminError(response, 404, "no such user");
            if (!body.contains("update_records") || !body["update_records"].is_array()) {
                return SendAdminError(response, 400, "update_records is an array");
            }
            std::optional<int64_t> operationId;
            if (body.contains("operation_id")) {
                if (!body["operation_id"].is_number_integer()) return SendAdminError(response, 400, "operation_id is an integer");
                operationId = body["operation_id"].get<int64_t>();
                // Tested before any row is stored, so a taken id leaves the account as it was.
                if (state_.OperationIdTaken(*operationId)) return SendAdminError(response, 409, "operation_id is taken");
            }
            // Records are pushed as given; a "row" object is turned into its values text first.
            ojson records = ojson::array();
            for (const auto& record : body["update_records"]) {
                if (!record.is_object() || !record.contains("class_name") || !record["class_name"].is_string()) {
                    return SendAdminError(response, 400, "each update record has a class_name");
                }
                ojson out = ojson::object();
                out["class_name"] = record["class_name"];
                // A values text goes before a row object when a record has both.
                if (record.contains("values") && record["values"].is_string()) {
                    out["values"] = record["values"];
                } else if (record.contains("row") && record["row"].is_object()) {
                    out["values"] = MakeValuesText(record["row"]);
                } else {
                    return SendAdminError(response, 400, "each update record has a values text or a row object");
                }
                records.push_back(out);
            }
            std::vector<std::tuple<std::string, int64_t, std::string>> rows;
            // Lenient, so a test can send the client a record with an unknown table or without a
            // record_id: it stays in the operation but is not stored as a row. The shapes were
            // checked above, which is why the result needs no look.
            CollectRows(records, true, rows);
            if (!rows.empty()) state_.PutRows(userId, rows);
            ojson out = ojson::object();
            out["operation_id"] = state_.PushOperation(userId, operationId, Dump(records));
            return SendJson(response, 200, out);
        }
        if (route == "GET /operations") {
            int64_t userId = 0;
            if (!queryUser(userId)) return SendAdminError(response, 404, "no such user");
            ojson list = ojson::array();
            for (const auto& operation : state_.Operations(userId)) {
                ojson item = ojson::object();
                item["operation_id"] = operation.operationId;
                item["state"] = operation.state;
                item["update_records"] = ojson::parse(operation.updateRecords);
                list.push_back(item);
            }
            ojson out = ojson::object();
            out["operations"] = list;
            return SendJson(response, 200, out);
        }
        if (route == "POST /versions") {
            Versions& v = content_.versions;
            auto text = [&](const char* key, std::string& field) {
                if (!body.contains(key)) return;
                if (!body[key].is_string()) throw std::invalid_argument(std::string(key) + " is a text");
                field = body[key].get<std::string>();
            };
            auto number = [&](const char* key, int& field) {
                if (!body.contains(key)) return;
                if (!body[key].is_number_integer()) throw std::invalid_argument(std::string(key) + " is an integer");
                field = body[key].get<int>();
            };
            auto names = [&](const char* key) {
                std::vector<std::string> out;
                if (!body.contains(key)) return out;
                if (!body[key].is_array()) throw std::invalid_argument(std::string(key) + " is an array of names");
                for (const auto& name : body[key]) {
                    if (!name.is_string()) throw std::invalid_argument(std::string(key) + " is an array of names");
                    out.push_back(name.get<std::string>());
                }
                return out;
            };
            // Changes are made on a copy, and the lists of names are checked as well, before
            // anything is taken over. A wrong type or unknown name throws to the handler at the
            // end and leaves the versions as they were.
            Versions updated = v;
            text("latest_client_version", updated.latestClientVersion);
            text("force_update_client_version", updated.forceUpdateClientVersion);
            number("latest_master_data_bundle_version_code", updated.latestMasterDataBundleVersionCode);
            number("force_update_master_data_bundle_version_code", updated.forceUpdateMasterDataBundleVersionCode);
            number("latest_asset_bundle_version_code", updated.latestAssetBundleVersionCode);
            number("force_update_asset_bundle_version_code", updated.forceUpdateAssetBundleVersionCode);
            auto tables = names("master_data_tables");
            auto bundles = names("asset_bundles");
            auto deleted = names("deleted_asset_bundles");
            for (const auto& name : tables) {
                bool known = false;
                for (const auto& table : content_.masterTables) known = known || table.className == name;
                if (!known) throw std::invalid_argument("no master table " + name);
            }
            for (const auto& name : bundles) {
                bool known = false;
                for (const auto& bundle : content_.bundles) known = known || bundle.name == name;
                if (!known) throw std::invalid_argument("no asset bundle " + name);
            }
            for (const auto& name : deleted) {
                bool known = false;
                for (const auto& bundle : content_.bundles) known = known || bundle.name == name;
                if (!known) throw std::invalid_argument("no asset bundle " + name);
            }
            v = updated;
            // Runs after the new numbers are in place, so named tables get the version just set.
            // Raising the latest from 5 to 6 with one table named moves only that table to 6, and
            // a client at 5 is then offered that one alone.
            for (auto& table : content_.masterTables) {
                for (const auto& name : tables) {
                    if (table.className == name) table.version = v.latestMasterDataBundleVersionCode;
                }
            }
            for (auto& bundle : content_.bundles) {
                for (const auto& name : bundles) {
                    if (bundle.name == name) bundle.versionCode = v.latestAssetBundleVersionCode;
                }
                for (const auto& name : deleted) {
                    if (bundle.name == name) {
                        // The version must rise along with the mark, or AssetBundleDifference
                        // would not tell clients that already have the bundle about its removal.
                        bundle.versionCode = v.latestAssetBundleVersionCode;
                        bundle.isDeleted = true;
                    }
                }
            }
        }
        if (route == "POST /versions" || route == "GET /versions") {
            // Borrows the version fields of an envelope and removes what belongs to a single call.
            // A field added to Envelope shows up here too unless it is erased. A POST falls
            // through to this point and answers with the versions now in force.
            ojson out = Envelope(kOk, "", nullptr, {});
            out.erase("response_code");
            out.erase("server_time");
            out.erase("user_data_update_operations");
            out.erase("error_message");
            ojson tables = ojson::object();
            for (const auto& table : content_.masterTables) tables[table.className] = table.version;
            out["master_data_table_versions"] = tables;
            ojson bundles = ojson::object();
            for (const auto& bundle : content_.bundles) bundles[bundle.name] = bundle.versionCode;
            out["asset_bundle_version_codes"] = bundles;
            return SendJson(response, 200, out);
        }
        if (route == "POST /settings") {
            if (body.contains("server_time")) {
                // Null goes back to the running clock.
                if (body["server_time"].is_null()) {
                    fixedServerTime_.reset();
                } else if (body["server_time"].is_string()) {
                    fixedServerTime_ = body["server_time"].get<std::string>();
                } else {
                    return SendAdminError(response, 400, "server_time is a text or null");
                }
            }
            if (body.contains("operation_redelivery_seconds")) {
                if (!body["operation_redelivery_seconds"].is_number_integer() ||
                    body["operation_redelivery_seconds"].get<int64_t>() < 0) {
                    return SendAdminError(response, 400, "operation_redelivery_seconds is an integer of 0 or more");
                }
                redeliverySeconds_ = body["operation_redelivery_seconds"].get<int64_t>();
            }
            if (body.contains("transfer_lifetime_seconds")) {
                if (!body["transfer_lifetime_seconds"].is_number_integer() ||
                    body["transfer_lifetime_seconds"].get<int64_t>() < 0) {
                    return SendAdminError(response, 400, "transfer_lifetime_seconds is an integer of 0 or more");
                }
                transferLifetimeSeconds_ = body["transfer_lifetime_seconds"].get<int64_t>();
            }
            if (body.contains("crc_spelling")) {
                const ojson& spelling = body["crc_spelling"];
                // A value that is not a text is unequal to both words and is refused with the
                // rest.
                if (spelling != "signed" && spelling != "unsigned") {
                    return SendAdminError(response, 400, "crc_spelling is \"signed\" or \"unsigned\"");
                }
                unsignedCrc_ = spelling == "unsigned";
            }
            if (body.contains("gacha_seed")) {
                // The parser stores whole numbers of 0 or more as unsigned, so this one test
                // refuses negative numbers, fractions and texts.
                if (!body["gacha_seed"].is_number_unsigned()) {
                    return SendAdminError(response, 400, "gacha_seed is an integer of 0 or more");
                }
                random_.seed(body["gacha_seed"].get<uint64_t>());
            }
            if (body.contains("topic_pages")) {
                if (!body["topic_pages"].is_number_integer() || body["topic_pages"].get<int64_t>() < 0) {
                    return SendAdminError(response, 400, "topic_pages is an integer of 0 or more");
                }
                topicPages_ = body["topic_pages"].get<int64_t>();
            }
        }
        if (route == "POST /settings" || route == "GET /settings") {
            // A POST ends here as well and shows the settings after its changes. A null
            // server_time means that the clock is running.
            ojson out = ojson::object();
            out["server_time"] = fixedServerTime_ ? ojson(*fixedServerTime_) : ojson();
            out["operation_redelivery_seconds"] = redeliverySeconds_;
            out["crc_spelling"] = unsignedCrc_ ? "unsigned" : "signed";
            out["transfer_lifetime_seconds"] = transferLifetimeSeconds_;
            out["topic_pages"] = topicPages_;
            return SendJson(response, 200, out);
        }
    } catch (const std::invalid_argument& e) {
        return SendAdminError(response, 400, e.what());
    }
    // Reached only when no route matched, since each route above returns by itself or through the
    // shared answer that follows it.
    SendAdminError(response, 404, "no admin operation " + route);
}

}  // namespace testserver
