/*
 * Carries HTTP requests from Send to their outcome over one libcurl multi handle. Start turns a
 * request into an easy handle and enters it in inFlight_; Poll, run by a frame hook, moves the
 * transfers on, and the header and body callbacks fill the request meanwhile. A transfer leaves
 * through Complete, or through EndTransfer when it is aborted or stalls, and either way its
 * outcome is set before AsyncOperations is told to finish it. libcurl holds raw pointers into the
 * request (callback target, body, error buffer), so the map's share must keep it alive until then.
 */
#include "engine/WebRequest.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/Configuration.h"
#include "engine/Log.h"
#include "engine/Parse.h"

namespace engine {

namespace {

// The size test comes first because std::equal would otherwise read past a shorter b. The casts
// matter: std::tolower is undefined for a negative char.
bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// RFC 9110 token characters.
bool IsToken(std::string_view name) {
    if (name.empty()) return false;
    for (unsigned char c : name) {
        if (std::isalnum(c)) continue;
        if (std::string_view("!#$%&'*+-.^_`|~").find(static_cast<char>(c)) == std::string_view::npos) return false;
    }
    return true;
}

// Header lines arrive with their CRLF, so "HTTP/1.1 404 Not Found\r\n" becomes the bare status
// line. All-blank text gives an empty string.
std::string Trim(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t' || s[b] == '\r' || s[b] == '\n')) ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r' || s[e - 1] == '\n')) --e;
    return std::string(s.substr(b, e - b));
}

void GlobalInit() {
    // The initialiser of a static runs once per process, so a further Http does not initialise
    // libcurl again.
    static bool done = [] {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        return true;
    }();
    (void)done;
}

// A limit of the configuration in seconds; the default when it is absent or empty, not a number or not
// above 0.
double ConfiguredSeconds(const char* key, double fallback) {
    std::optional<std::string> text = Configuration::Global().Get(key);
    if (!text || text->empty()) return fallback;
    double seconds = 0;
    // NaN fails the comparison with 0 and infinity fails isfinite, so callers get a finite number
    // above 0.
    if (TryParseDouble(*text, seconds) && seconds > 0 && std::isfinite(seconds)) return seconds;
    Log::Warning(std::string("web request: the configuration value ") + key + " is not a number of seconds above 0");
    return fallback;
}

}  // namespace

// ---- WebRequest

std::shared_ptr<WebRequest> WebRequest::Get(std::string url) {
    return std::make_shared<WebRequest>("GET", std::move(url));
}

std::shared_ptr<WebRequest> WebRequest::Post(std::string url, std::string body) {
    return std::make_shared<WebRequest>("POST", std::move(url), std::move(body));
}

WebRequest::WebRequest(std::string method, std::string url, std::string body)
    : method_(std::move(method)), url_(std::move(url)), body_(std::move(body)) {}

// Release nulls both pointers, so after an ended transfer nothing is left to free here.
WebRequest::~WebRequest() {
    if (easy_) curl_easy_cleanup(static_cast<CURL*>(easy_));
    if (headerList_) curl_slist_free_all(static_cast<curl_slist*>(headerList_));
}

bool WebRequest::SetRequestHeader(std::string_view name, std::string_view value) {
    if (sent_) {
        Log::Warning("web request: header " + std::string(name) + " set after the request was sent");
        return false;
    }
    if (!IsToken(name)) {
        Log::Warning("web request: not a header name: " + std::string(name));
        return false;
    }
    // The length 3 is needed: built from the bare literal, the view would stop at the NUL and not
    // search for it.
    if (value.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos) {
        Log::Warning("web request: the value of header " + std::string(name) + " holds a line break");
        return false;
    }
    // A replaced header keeps its place and its first spelling: "accept" set after "Accept"
    // changes only the value.
    for (auto& h : requestHeaders_)
        if (SameName(h.first, name)) {
            h.second = std::string(value);
            return true;
        }
    requestHeaders_.emplace_back(std::string(name), std::string(value));
    return true;
}

std::optional<std::string> WebRequest::GetRequestHeader(std::string_view name) const {
    for (auto& h : requestHeaders_)
        if (SameName(h.first, name)) return h.second;
    return std::nullopt;
}

std::optional<std::string> WebRequest::GetResponseHeader(std::string_view name) const {
    for (auto& h : responseHeaders_)
        if (SameName(h.first, name)) return h.second;
    return std::nullopt;
}

AsyncOperationPtr WebRequest::Send() {
    auto self = std::static_pointer_cast<WebRequest>(shared_from_this());
    if (sent_) return self;
    // Set before Start, which copies the headers for libcurl; from here on a changed header could
    // not reach the wire.
    sent_ = true;
    MarkRequested();
    Engine::Current().Get<Http>().Start(self);
    return self;
}

void WebRequest::Abort() {
    // inFlight_ is true only between Start and the end of the transfer, so an abort before Send or
    // after the end does nothing.
    if (inFlight_ && Engine::HasCurrent()) Engine::Current().Get<Http>().Abort(this);
}

bool WebRequest::Run() { return result_ == WebRequestResult::Success; }

// The outcome is stored before the operation is started, because Run derives its answer from
// result_.
void WebRequest::FinishWithoutTransfer(WebRequestResult result, std::string error, long responseCode) {
    sent_ = true;
    result_ = result;
    error_ = std::move(error);
    responseCode_ = responseCode;
    MarkRequested();
    Engine::Current().Get<AsyncOperations>().Start(shared_from_this(), 1);
}

// ---- Http

double Http::ConnectTimeoutSeconds() { return ConfiguredSeconds(ConnectTimeoutKey, DefaultConnectTimeoutSeconds); }

double Http::StallTimeoutSeconds() { return ConfiguredSeconds(StallTimeoutKey, DefaultStallTimeoutSeconds); }

Http::Http(Engine& engine) : engine_(engine) {
    GlobalInit();
    multi_ = curl_multi_init();
    hook_ = engine_.AddFrameHook(FramePhase::PreUpdate, [this] { Poll(); });
}

Http::~Http() {
    // The hook's lambda captures this, so it goes before anything it uses is torn down.
    engine_.RemoveFrameHook(hook_);
    // The engine is going away: transfers stop where they are and their requests never finish.
    auto inFlight = std::move(inFlight_);
    for (auto& [easy, request] : inFlight) {
        // libcurl wants an easy handle off the multi handle before it is cleaned up, and the multi
        // handle cleaned up last.
        curl_multi_remove_handle(static_cast<CURLM*>(multi_), static_cast<CURL*>(easy));
        request->inFlight_ = false;
        if (request->result_ == WebRequestResult::InProgress) {
            request->result_ = WebRequestResult::ConnectionError;
            request->error_ = "Request aborted";
        }
        Release(request.get());
    }
    curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

// Called from curl_multi_perform, possibly many times per answer, so it appends. Returning any
// number but the one passed in would make libcurl fail the transfer.
size_t Http::OnBody(char* data, size_t size, size_t count, void* user) {
    auto* request = static_cast<WebRequest*>(user);
    request->downloaded_.append(data, size * count);
    request->receivedBytes_ += size * count;
    return size * count;
}

size_t Http::OnHeader(char* data, size_t size, size_t count, void* user) {
    auto* request = static_cast<WebRequest*>(user);
    request->receivedBytes_ += size * count;
    std::string_view line(data, size * count);
    if (line.rfind("HTTP/", 0) == 0) {
        // A new answer (after a redirect or an interim 1xx): its headers replace the earlier ones.
        request->statusLine_ = Trim(line);
        request->responseHeaders_.clear();
    } else if (auto colon = line.find(':'); colon != std::string_view::npos && colon > 0) {
        // Splits at the first colon only: "X-Time: 10:20" gives "X-Time" and "10:20". The blank
        // line that ends the headers has no colon and is skipped.
        request->responseHeaders_.emplace_back(Trim(line.substr(0, colon)), Trim(line.substr(colon + 1)));
    }
    return size * count;
}

namespace {
// A URL that names its scheme ("scheme:..."). Without one, libcurl would guess: it takes a bare path's
// first part for a host name and looks it up.
bool HasScheme(std::string_view url) {
    if (url.empty() || !std::isalpha(static_cast<unsigned char>(url[0]))) return false;
    // The scan stops at the first character a scheme cannot hold, so "images/a.png" fails at the
    // slash.
    for (char c : url.substr(1)) {
        if (c == ':') return true;
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return false;
    }
    return false;
}
}  // namespace

void Http::Start(const std::shared_ptr<WebRequest>& request) {
    if (!HasScheme(request->url_)) {
        request->FinishWithoutTransfer(WebRequestResult::ConnectionError, "Not an absolute URL");
        return;
    }
    CURL* easy = curl_easy_init();
    if (!easy) {
        request->FinishWithoutTransfer(WebRequestResult::ConnectionError, "Cannot start the transfer");
        return;
    }
    // libcurl writes its message here during the transfer, so the buffer belongs to the request.
    // It starts as NULs; if nothing is written, Complete sees an empty text and uses the general
    // one.
    request->errorBuffer_.assign(CURL_ERROR_SIZE + 1, '\0');
    curl_easy_setopt(easy, CURLOPT_URL, request->url_.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // Without this a redirect could lead to other schemes that libcurl follows by default, such as
    // ftp.
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    // One redirect more ends the transfer with a libcurl error, which Complete reports as a
    // connection error.
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 32L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, request->errorBuffer_.data());
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, request.get());
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, request.get());
    // Rounding up keeps a tiny limit alive: 0.0004 s is 0.4 ms and becomes 1, while 0 would mean
    // no limit to libcurl.
    if (request->timeout > 0)
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(std::ceil(request->timeout * 1000.0f)));
    // The limits of every transfer: the connection, and an answer that does not come or stops coming
    // (watched by Poll).
    const double connectSeconds = std::min(ConnectTimeoutSeconds(), 86400.0);
    const double stallSeconds = std::min(StallTimeoutSeconds(), 86400.0);
    // The cap of 86400 s gives 86,400,000 ms, which fits even a 32-bit long. Rounding up again
    // avoids 0, which would select libcurl's own default.
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(std::ceil(connectSeconds * 1000.0)));
    request->stallLimit_ = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(stallSeconds));
    // The stall watch starts from zero bytes at the time of sending; EndStalledTransfers compares
    // against these values.
    request->receivedBytes_ = request->lastMovedBytes_ = 0;
    request->lastMoved_ = std::chrono::steady_clock::now();

    bool hasContentType = false, hasExpect = false;
    curl_slist* list = nullptr;
    for (auto& [name, value] : request->requestHeaders_) {
        // "Name;" is curl's way to send a header with an empty value ("Name:" would remove it).
        std::string line = value.empty() ? name + ";" : name + ": " + value;
        // curl_slist_append copies the line, so the temporary may go, but it can return a new
        // head, which must be kept.
        list = curl_slist_append(list, line.c_str());
        if (SameName(name, "Content-Type")) hasContentType = true;
        if (SameName(name, "Expect")) hasExpect = true;
    }
    if (request->method_ == "POST") {
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        // With an explicit size, a body holding NUL bytes is sent whole; libcurl would otherwise
        // measure it with strlen.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request->body_.size()));
        // libcurl does not copy this data: body_ must stay unchanged until the transfer is over.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request->body_.data());
        // A POST goes out once. On a reused connection that dies before any answer libcurl would
        // send it again by itself, though the server may have carried it out already; a fresh
        // connection is never retried.
        curl_easy_setopt(easy, CURLOPT_FRESH_CONNECT, 1L);
        // A raw body is not a form: without a type of the caller's, say it is plain bytes.
        if (!hasContentType) list = curl_slist_append(list, "Content-Type: application/octet-stream");
        // No waiting for "100 Continue" before the body.
        if (!hasExpect) list = curl_slist_append(list, "Expect:");
    } else if (request->method_ == "GET") {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    } else {
        curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, request->method_.c_str());
    }
    // Set only once the list is complete. libcurl keeps the pointer and does not free the list, so
    // it is stored in the request for Release.
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, list);

    // Stored before the handle is added, so that Release can free both if adding fails.
    request->easy_ = easy;
    request->headerList_ = list;
    request->inFlight_ = true;
    if (curl_multi_add_handle(static_cast<CURLM*>(multi_), easy) != CURLM_OK) {
        request->inFlight_ = false;
        Release(request.get());
        request->FinishWithoutTransfer(WebRequestResult::ConnectionError, "Cannot start the transfer");
        return;
    }
    inFlight_[easy] = request;
}

// The easy handle must be off the multi handle by now. The header list goes second, since the easy
// handle still refers to it.
void Http::Release(WebRequest* request) {
    if (request->easy_) {
        curl_easy_cleanup(static_cast<CURL*>(request->easy_));
        request->easy_ = nullptr;
    }
    if (request->headerList_) {
        curl_slist_free_all(static_cast<curl_slist*>(request->headerList_));
        request->headerList_ = nullptr;
    }
}

void Http::Abort(WebRequest* request) { EndTransfer(request, "Request aborted", false); }

void Http::EndTransfer(WebRequest* request, std::string error, bool timedOut) {
    // An ended request has a null easy_, which is no key of the map, so ending it twice does
    // nothing.
    auto it = inFlight_.find(request->easy_);
    if (it == inFlight_.end()) return;
    // Erasing the entry could drop the last reference while request is still in use below.
    auto keep = it->second;
    inFlight_.erase(it);
    curl_multi_remove_handle(static_cast<CURLM*>(multi_), static_cast<CURL*>(request->easy_));
    request->inFlight_ = false;
    Release(request);
    request->result_ = WebRequestResult::ConnectionError;
    request->error_ = std::move(error);
    request->timedOut_ = timedOut;
    engine_.Get<AsyncOperations>().FinishSoon(keep);
}

void Http::EndStalledTransfers() {
    const auto now = std::chrono::steady_clock::now();
    std::vector<WebRequest*> stalled;
    for (auto& [easy, request] : inFlight_) {
        // Until the request starts going out, the connection's own limit applies.
        curl_off_t pretransfer = 0, uploaded = 0;
        curl_easy_getinfo(static_cast<CURL*>(easy), CURLINFO_PRETRANSFER_TIME_T, &pretransfer);
        curl_easy_getinfo(static_cast<CURL*>(easy), CURLINFO_SIZE_UPLOAD_T, &uploaded);
        const uint64_t moved = request->receivedBytes_ + static_cast<uint64_t>(std::max<curl_off_t>(uploaded, 0));
        // Any change in the byte count restarts the clock, and so does each check before the
        // request goes out. With a limit of 30 s and the last change at 100 s, a check at 129 s
        // leaves the transfer alone and one at 130 s ends it.
        if (pretransfer <= 0 || moved != request->lastMovedBytes_) {
            request->lastMovedBytes_ = moved;
            request->lastMoved_ = now;
        } else if (now - request->lastMoved_ >= request->stallLimit_) {
            stalled.push_back(request.get());
        }
    }
    // Done after the loop, because EndTransfer erases from the map being walked there.
    for (WebRequest* request : stalled) EndTransfer(request, "Request timeout", true);
}

void Http::WaitForTransfers(int timeoutMs) {
    if (inFlight_.empty()) return;
    int ready = 0;
    // This only waits; the bytes are taken up by the next Poll.
    curl_multi_wait(static_cast<CURLM*>(multi_), nullptr, 0, timeoutMs, &ready);
}

void Http::Poll() {
    if (inFlight_.empty()) return;
    int running = 0;
    // OnHeader and OnBody run inside this call.
    curl_multi_perform(static_cast<CURLM*>(multi_), &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(static_cast<CURLM*>(multi_), &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        auto it = inFlight_.find(msg->easy_handle);
        if (it == inFlight_.end()) continue;
        auto request = it->second;
        inFlight_.erase(it);
        // The result is passed by value, because Complete removes the easy handle, after which
        // libcurl no longer keeps msg valid.
        Complete(request.get(), msg->data.result);
        engine_.Get<AsyncOperations>().FinishSoon(request);
    }
    // Comes after the finished transfers have left the map, so an answer completed in this poll is
    // not counted as stalled.
    EndStalledTransfers();
}

void Http::Complete(WebRequest* request, int curlCode) {
    CURL* easy = static_cast<CURL*>(request->easy_);
    long status = 0;
    // Status and error text must be read before Release frees the handle. The status stays 0 when
    // no answer came.
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    request->responseCode_ = status;
    auto code = static_cast<CURLcode>(curlCode);
    std::string detail = request->errorBuffer_.empty() ? std::string() : std::string(request->errorBuffer_.data());
    curl_multi_remove_handle(static_cast<CURLM*>(multi_), easy);
    request->inFlight_ = false;
    Release(request);

    if (code == CURLE_OK) {
        // Everything below 400 is a success, a 304 included. The error is the server's status
        // line, or "HTTP 404" when there is none.
        if (status >= 400) {
            request->result_ = WebRequestResult::ProtocolError;
            request->error_ = request->statusLine_.empty() ? "HTTP " + std::to_string(status) : request->statusLine_;
        } else {
            request->result_ = WebRequestResult::Success;
        }
        return;
    }
    // A status can already be known here: a body cut off after a 200 is a connection error with
    // responseCode_ 200.
    request->result_ = WebRequestResult::ConnectionError;
    switch (code) {
        case CURLE_OPERATION_TIMEDOUT:
            request->timedOut_ = true;
            request->error_ = "Request timeout";
            break;
        case CURLE_COULDNT_CONNECT:
            request->error_ = "Cannot connect to destination host";
            break;
        case CURLE_COULDNT_RESOLVE_HOST:
            request->error_ = "Cannot resolve destination host";
            break;
        case CURLE_UNSUPPORTED_PROTOCOL:
            request->error_ = "Unsupported protocol";
            break;
        case CURLE_URL_MALFORMAT:
            request->error_ = "Malformed URL";
            break;
        default:
            // The buffer's text is preferred, as it can name details of this transfer that
            // curl_easy_strerror cannot.
            request->error_ = detail.empty() ? std::string(curl_easy_strerror(code)) : detail;
            break;
    }
}

}  // namespace engine
