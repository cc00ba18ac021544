/*
 * Every call to the two analytics services goes through AnalyticsLog::Append, which keeps it in
 * memory and then adds a line to the log file. The offer wall also imitates the timing of a real
 * one: Later puts off connecting, content arrival and automatic dismissal to a later frame, and
 * flags checked in those callbacks decide whether the step still applies. A placement moves from
 * requested to available to showing and back, and requests take effect only once the service is
 * connected.
 */
#include "engine/Analytics.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/AsyncOperation.h"
#include "engine/DataFolder.h"
#include "engine/Device.h"
#include "engine/Log.h"

namespace engine {

namespace {
// Parentheses matter here: braces around the value would build a one-element array.
nlohmann::ordered_json Optional(const std::optional<std::string>& value) {
    return value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json(nullptr);
}

// Runs the action `frames` frames from now.
void Later(Engine& engine, int frames, std::function<void()> action) {
    auto op = engine.Get<AsyncOperations>().Start(std::make_shared<AsyncOperation>(), frames);
    op->OnCompleted([action = std::move(action)](AsyncOperation&) { action(); });
}
}  // namespace

// ---- AnalyticsLog

std::string AnalyticsLog::FilePath() { return engine_.Get<DataFolder>().FilePath(FileName); }

// The record enters memory before the file is touched, so a file failure costs only the line on
// disk. Numbering follows the records in memory, so it starts at 1 for each log object although
// the file is appended to.
void AnalyticsLog::Append(std::string service, std::string call, nlohmann::ordered_json args) {
    AnalyticsRecord record{std::move(service), std::move(call), std::move(args), engine_.frameCount()};
    // Built before the record is moved into the list, while its fields can still be read.
    nlohmann::ordered_json line = {{"seq", records_.size() + 1},
                                   {"frame", record.frame},
                                   {"service", record.service},
                                   {"call", record.call},
                                   {"args", record.args}};
    records_.push_back(std::move(record));
    std::string text = line.dump() + "\n";
    std::string path;
    try {
        path = FilePath();
    } catch (const std::exception& ex) {
        Log::Warning(std::string("analytics log: ") + ex.what());
        return;
    }
    // Opened for each call and readable by the owner only.
    int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        Log::Warning("analytics log: cannot open " + path + ": " + std::strerror(errno));
        return;
    }
    size_t written = 0;
    // A write may take only part of the text: if 100 of 120 bytes go out, the next round sends the
    // last 20. An interrupted write is repeated.
    while (written < text.size()) {
        ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            Log::Warning("analytics log: cannot write " + path + ": " + std::strerror(errno));
            break;
        }
        written += static_cast<size_t>(n);
    }
    ::close(fd);
}

std::vector<AnalyticsRecord> AnalyticsLog::RecordsOf(const std::string& service) const {
    std::vector<AnalyticsRecord> out;
    for (auto& r : records_)
        if (r.service == service) out.push_back(r);
    return out;
}

// ---- AttributionService

void AttributionService::Start(std::string appToken, std::string environment, std::string logLevel) {
    appToken_ = std::move(appToken);
    environment_ = std::move(environment);
    logLevel_ = std::move(logLevel);
    started_ = true;
    // The arguments come from the members because the parameters have already been moved from.
    engine_.Get<AnalyticsLog>().Append("attribution", "Start", {environment_, logLevel_});
}

void AttributionService::TrackEvent(const std::string& eventToken) {
    events_.push_back(eventToken);
    engine_.Get<AnalyticsLog>().Append("attribution", "TrackEvent", {eventToken});
}

// ---- OfferWallService

void OfferWallService::Record(std::string call, nlohmann::ordered_json args) {
    engine_.Get<AnalyticsLog>().Append("offer_wall", std::move(call), std::move(args));
}

void OfferWallService::SetDebugMode(bool on) {
    debugMode_ = on;
    Record("SetDebugMode", {on});
}

// Each call replaces the key and is logged, but one made while connected or connecting starts no
// second attempt. A refused call leaves connecting_ false, so a later one can try again.
void OfferWallService::Connect(std::string sdkKey) {
    sdkKey_ = std::move(sdkKey);
    Record("Connect", nlohmann::ordered_json::array());
    if (connected_ || connecting_ || refuseConnection) return;
    connecting_ = true;
    TryConnect(connectFrames);
}

// With connectFrames 3 and a call on frame 10, the network is checked on frame 13, then on each
// following frame until there is one. connecting_ stays true meanwhile.
void OfferWallService::TryConnect(int frames) {
    Later(engine_, frames, [this] {
        // Tested again because the flag may have been set during the wait.
        if (refuseConnection) {
            connecting_ = false;
            return;
        }
        // Like the device library, it keeps trying while the device has no network.
        if (engine_.Get<Device>().internetReachability == NetworkReachability::NotReachable) {
            TryConnect(1);
            return;
        }
        connecting_ = false;
        connected_ = true;
        Record("Connected", nlohmann::ordered_json::array());
    });
}

void OfferWallService::SetUserId(const std::string& userId) {
    userId_ = userId;
    Record("SetUserId", {userId});
}

void OfferWallService::TrackEvent(const std::string& name, const std::optional<std::string>& parameter1,
                                  const std::optional<std::string>& parameter2,
                                  const std::optional<std::string>& category, long value) {
    // Absent texts become null, so each argument keeps its position: [name, null, "x", null, 5].
    Record("TrackEvent", {name, Optional(parameter1), Optional(parameter2), Optional(category), value});
}

std::shared_ptr<OfferWallPlacement> OfferWallService::CreatePlacement(const std::string& name) {
    auto placement = std::make_shared<OfferWallPlacement>(*this, name);
    // The service shares ownership, so a placement lives on when the caller drops it. Names are
    // not compared: the same name twice gives two placements.
    placements_.push_back(placement);
    Record("CreatePlacement", {name});
    return placement;
}

// ---- OfferWallPlacement

void OfferWallPlacement::RequestContent() {
    ++requests_;
    service_->Record("RequestContent", {name_});
    // A request made before the connection is counted and logged but not queued, so the caller has
    // to ask again.
    if (!service_->connected_ || requested_ || available_) return;
    requested_ = true;
    // A weak pointer, so that a pending arrival does not keep the placement alive.
    std::weak_ptr<OfferWallPlacement> self = weak_from_this();
    Later(service_->engine_, 1, [self] {
        auto p = self.lock();
        if (!p || !p->requested_) return;
        p->requested_ = false;
        p->available_ = true;
    });
}

void OfferWallPlacement::ShowContent() {
    service_->Record("ShowContent", {name_});
    if (!available_ || showing_) return;
    // Showing uses up the content, and a new request is accepted even while it is on screen.
    available_ = false;
    showing_ = true;
    ++shows_;
    if (!service_->autoDismiss) return;
    std::weak_ptr<OfferWallPlacement> self = weak_from_this();
    Later(service_->engine_, 1, [self] {
        if (auto p = self.lock()) p->Dismiss();
    });
}

void OfferWallPlacement::Dismiss() {
    if (!showing_) return;
    // Cleared before the event, so a handler that calls Dismiss again does nothing.
    showing_ = false;
    service_->Record("ContentDismissed", {name_});
    service_->OnContentDismissed.Invoke(*this);
}

}  // namespace engine
