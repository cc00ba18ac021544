#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Event.h"

namespace engine {

// One call made to an analytics service: which service, which call, and its arguments in order
// (null for an absent argument).
struct AnalyticsRecord {
    std::string service;
    std::string call;
    nlohmann::ordered_json args = nlohmann::ordered_json::array();
    long long frame = 0;
};

// The shared record of the analytics stand-ins: every call, in order, kept in memory and appended as
// one JSON line ({"seq", "frame", "service", "call", "args"}) to "analytics.log" in the data folder.
// The services' keys (app token, SDK key) are credentials of the application and never written.
class AnalyticsLog : public Service {
public:
    static constexpr const char* FileName = "analytics.log";

    explicit AnalyticsLog(Engine& engine) : engine_(engine) {}

    void Append(std::string service, std::string call, nlohmann::ordered_json args);
    const std::vector<AnalyticsRecord>& records() const { return records_; }
    // The records of one service.
    std::vector<AnalyticsRecord> RecordsOf(const std::string& service) const;
    std::string FilePath();

private:
    Engine& engine_;
    std::vector<AnalyticsRecord> records_;
};

// The attribution service's device library: started once with the app token, an environment and a
// log level; reports events by the token the service issued for them. Recorded as service
// "attribution".
class AttributionService : public Service {
public:
    explicit AttributionService(Engine& engine) : engine_(engine) {}

    void Start(std::string appToken, std::string environment, std::string logLevel);
    bool isStarted() const { return started_; }
    const std::string& appToken() const { return appToken_; }
    const std::string& environment() const { return environment_; }
    const std::string& logLevel() const { return logLevel_; }

    void TrackEvent(const std::string& eventToken);
    // The identifier for advertising of this device as the SDK reports it; empty while it has none.
    std::string advertisingId;
    // The event tokens reported, in order.
    const std::vector<std::string>& trackedEvents() const { return events_; }

private:
    Engine& engine_;
    bool started_ = false;
    std::string appToken_, environment_, logLevel_;
    std::vector<std::string> events_;
};

class OfferWallService;

// An advertisement slot of the offer-wall service, by name. Its content is requested, arrives
// (available and ready) on a later frame while the service is connected, is shown over the game and
// is dismissed: by the player (Dismiss, which tests call) or, while autoDismiss is on, on the frame
// after it was shown, so that waits on it end. After a dismissal the content must be requested again.
class OfferWallPlacement : public std::enable_shared_from_this<OfferWallPlacement> {
public:
    OfferWallPlacement(OfferWallService& service, std::string name) : service_(&service), name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    void RequestContent();
    bool IsContentAvailable() const { return available_; }
    bool IsContentReady() const { return available_; }
    void ShowContent();
    bool isShowing() const { return showing_; }
    void Dismiss();

    int requestCount() const { return requests_; }
    int showCount() const { return shows_; }

private:
    friend class OfferWallService;
    OfferWallService* service_;
    std::string name_;
    bool requested_ = false;
    bool available_ = false;
    bool showing_ = false;
    int requests_ = 0;
    int shows_ = 0;
};

// The offer-wall and video-advertisement service's device library: connected with the game's SDK
// key (the connection comes up on a later frame), a user id, named events with up to two text
// parameters, a category and a value, and placements. Recorded as service "offer_wall".
class OfferWallService : public Service {
public:
    explicit OfferWallService(Engine& engine) : engine_(engine) {}

    void SetDebugMode(bool on);
    bool debugMode() const { return debugMode_; }
    // Starts the connection; IsConnected() turns true `connectFrames` frames later (at least 1), or on
    // the first frame after that in which the device reports a network.
    void Connect(std::string sdkKey);
    bool IsConnected() const { return connected_; }
    const std::string& sdkKey() const { return sdkKey_; }
    int connectFrames = 1;
    // For tests: a service that never answers.
    bool refuseConnection = false;

    void SetUserId(const std::string& userId);
    const std::optional<std::string>& userId() const { return userId_; }

    void TrackEvent(const std::string& name, const std::optional<std::string>& parameter1,
                    const std::optional<std::string>& parameter2, const std::optional<std::string>& category,
                    long value);

    std::shared_ptr<OfferWallPlacement> CreatePlacement(const std::string& name);
    const std::vector<std::shared_ptr<OfferWallPlacement>>& placements() const { return placements_; }
    // Whether dismissals come by themselves on the frame after a showing.
    bool autoDismiss = true;

    // Raised when shown content is dismissed, with its placement.
    Event<OfferWallPlacement&> OnContentDismissed;

private:
    friend class OfferWallPlacement;
    void TryConnect(int frames);
    void Record(std::string call, nlohmann::ordered_json args);

    Engine& engine_;
    bool debugMode_ = false;
    bool connected_ = false;
    bool connecting_ = false;
    std::string sdkKey_;
    std::optional<std::string> userId_;
    std::vector<std::shared_ptr<OfferWallPlacement>> placements_;
};

}  // namespace engine
