/*
 * Turns admin forms into checked faults, hands them to matching requests in the order they were
 * added, and keeps a bounded, numbered log of requests. FromJson builds a fault, Add numbers and
 * queues it, and Take copies out the first match while spending one use. A request is logged when
 * it arrives and completed through Finish once its outcome is known, the two steps being joined by
 * seq. Nothing here locks, so callers must serialise access, which Server does with its own mutex.
 */
#include "Script.h"

#include <stdexcept>

namespace testserver {
using ojson = nlohmann::ordered_json;

// A prefix is a plain text beginning without regard to path segments: "/api/user" also matches
// "/api/user_data". A request path shorter than the prefix just compares unequal.
bool Fault::Matches(const std::string& requestPath) const {
    return byPrefix ? requestPath.compare(0, path.size(), path) == 0 : requestPath == path;
}

// The order of the tests names a combined fault: a body with an http_status is logged as "body",
// and a hold or delay gives the name only when no outcome is set.
std::string Fault::Kind() const {
    if (drop) return "drop";
    if (stall) return "stall";
    if (halfBody) return "half_body";
    if (tamper) return "tamper";
    if (body) return "body";
    if (httpStatus) return "http_status";
    if (responseCode) return "response_code";
    return hold ? "hold" : "delay";
}

// The form's "count" comes back as "remaining", the uses still left. Unset outcomes, false flags
// and a zero delay are left out.
ojson Fault::ToJson() const {
    ojson out = ojson::object();
    out["id"] = id;
    out[byPrefix ? "path_prefix" : "path"] = path;
    out["remaining"] = remaining;
    if (delayMs) out["delay_ms"] = delayMs;
    if (hold) out["hold"] = true;
    if (responseCode) {
        out["response_code"] = *responseCode;
        out["error_message"] = errorMessage;
    }
    if (httpStatus) out["http_status"] = *httpStatus;
    if (body) out["body"] = *body;
    if (drop) out["drop"] = true;
    if (stall) out["stall"] = true;
    if (halfBody) out["half_body"] = true;
    if (tamper) out["tamper"] = true;
    return out;
}

Fault FaultScript::FromJson(const ojson& form) {
    if (!form.is_object()) throw std::invalid_argument("the body is a JSON object");
    Fault fault;
    bool hasPath = form.contains("path"), hasPrefix = form.contains("path_prefix");
    if (hasPath == hasPrefix) throw std::invalid_argument("give exactly one of path and path_prefix");
    // The form is const, so operator[] needs a key that exists; the check above has made sure that
    // exactly one of the two does.
    const ojson& path = form[hasPath ? "path" : "path_prefix"];
    if (!path.is_string() || path.get<std::string>().empty()) throw std::invalid_argument("the path is a text");
    fault.path = path.get<std::string>();
    fault.byPrefix = hasPrefix;
    auto intField = [&](const char* key, int fallback, int min, int max) {
        if (!form.contains(key)) return fallback;
        if (!form[key].is_number_integer()) throw std::invalid_argument(std::string(key) + " is an integer");
        // Read as 64 bits before the range check, so that 4294967297 is refused and not cut down
        // to 1.
        int64_t value = form[key].get<int64_t>();
        if (value < min || value > max) throw std::invalid_argument(std::string(key) + " is out of range");
        return static_cast<int>(value);
    };
    fault.remaining = intField("count", 1, 1, 1000000);
    fault.delayMs = intField("delay_ms", 0, 0, 600000);
    if (form.contains("hold")) {
        if (!form["hold"].is_boolean()) throw std::invalid_argument("hold is a bool");
        fault.hold = form["hold"].get<bool>();
    }
    // Counts what decides the answer. Delay and hold stay out of the count, because they only
    // postpone an answer and may go with any outcome.
    int outcomes = 0;
    if (form.contains("response_code")) {
        fault.responseCode = intField("response_code", 0, INT32_MIN, INT32_MAX);
        ++outcomes;
        if (form.contains("error_message")) {
            if (!form["error_message"].is_string()) throw std::invalid_argument("error_message is a text");
            fault.errorMessage = form["error_message"].get<std::string>();
        }
    }
    if (form.contains("http_status")) fault.httpStatus = intField("http_status", 0, 100, 599);
    if (form.contains("body")) {
        if (!form["body"].is_string()) throw std::invalid_argument("body is a text");
        fault.body = form["body"].get<std::string>();
    }
    // A body comes with the given status or 200; a status alone comes with an empty body.
    if (fault.httpStatus || fault.body) ++outcomes;
    // A flag given as false counts as absent, so {"drop": false} with no delay or hold ends at the
    // last check.
    auto flag = [&](const char* key, bool& field) {
        if (!form.contains(key)) return;
        if (!form[key].is_boolean()) throw std::invalid_argument(std::string(key) + " is a bool");
        field = form[key].get<bool>();
        if (field) ++outcomes;
    };
    flag("drop", fault.drop);
    flag("stall", fault.stall);
    flag("half_body", fault.halfBody);
    flag("tamper", fault.tamper);
    if (outcomes > 1)
        throw std::invalid_argument(
            "give at most one of response_code, http_status (with or without body), drop, stall, half_body and tamper");
    if (outcomes == 0 && fault.delayMs == 0 && !fault.hold)
        throw std::invalid_argument("a fault needs an outcome, a delay or a hold");
    return fault;
}

int FaultScript::Add(Fault fault) {
    fault.id = nextId_++;
    faults_.push_back(fault);
    return fault.id;
}

// Faults for the same path are used up one after another, in the order added. The copy is made
// before the use is spent, so erasing the entry leaves the caller's fault intact.
std::optional<Fault> FaultScript::Take(const std::string& path) {
    for (auto it = faults_.begin(); it != faults_.end(); ++it) {
        if (!it->Matches(path)) continue;
        Fault taken = *it;
        if (--it->remaining <= 0) faults_.erase(it);
        return taken;
    }
    return std::nullopt;
}

ojson FaultScript::ToJson() const {
    ojson list = ojson::array();
    for (const auto& fault : faults_) list.push_back(fault.ToJson());
    return list;
}

// The oldest entry makes room at the limit. Numbers go on rising after that and after Clear, so a
// seq still in use by a running request never names a newer entry.
int64_t RequestLog::Add(LoggedRequest request) {
    request.seq = nextSeq_++;
    if (requests_.size() >= kMaxRequests) requests_.erase(requests_.begin());
    requests_.push_back(std::move(request));
    return requests_.back().seq;
}

// Searched from the newest end, where a running request usually is. An entry already pushed out or
// cleared is silently passed over.
void RequestLog::Finish(int64_t seq, int httpStatus, std::optional<int> responseCode) {
    for (auto it = requests_.rbegin(); it != requests_.rend(); ++it) {
        if (it->seq == seq) {
            it->httpStatus = httpStatus;
            it->responseCode = responseCode;
            return;
        }
    }
}

// An empty filter lets everything through, and two given filters must both match. An http_status
// of 0 means unfinished, or closed without an answer.
ojson RequestLog::ToJson(const std::string& path, const std::string& prefix) const {
    ojson list = ojson::array();
    for (const auto& request : requests_) {
        if (!path.empty() && request.path != path) continue;
        if (!prefix.empty() && request.path.compare(0, prefix.size(), prefix) != 0) continue;
        ojson entry = ojson::object();
        entry["seq"] = request.seq;
        entry["method"] = request.method;
        entry["path"] = request.path;
        ojson headers = ojson::object();
        for (const auto& [name, value] : request.headers) headers[name] = value;
        entry["headers"] = headers;
        entry["body"] = request.body;
        entry["fault"] = request.fault.empty() ? ojson() : ojson(request.fault);
        entry["http_status"] = request.httpStatus;
        entry["response_code"] = request.responseCode ? ojson(*request.responseCode) : ojson();
        list.push_back(entry);
    }
    return list;
}

}  // namespace testserver
