// What tests script and read through the admin interface: faults for the next requests to a path, and the log of
// every request the server received.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace testserver {

struct Fault {
    int id = 0;
    std::string path;  // exact request path, or its beginning when byPrefix
    bool byPrefix = false;
    int remaining = 1;
    int delayMs = 0;                  // waited before the request is answered
    bool hold = false;                // the answer waits until the script's held answers are released
    std::optional<int> responseCode;  // answered as an envelope with this code, unprocessed
    std::string errorMessage;
    std::optional<int> httpStatus;    // answered with this status and an empty body, unprocessed
    std::optional<std::string> body;  // answered with this body (status 200 unless httpStatus), unprocessed
    bool drop = false;                // the connection is closed without an answer
    bool stall = false;               // the request is read and never answered, until the client hangs up
    bool halfBody = false;            // processed; the head and half the body are sent, then nothing more
    bool tamper = false;              // processed; the body is sent with one byte added at its end

    bool Matches(const std::string& requestPath) const;
    std::string Kind() const;
    nlohmann::ordered_json ToJson() const;
};

class FaultScript {
public:
    // Reads a fault from its admin form; throws std::invalid_argument with the reason.
    static Fault FromJson(const nlohmann::ordered_json& form);
    int Add(Fault fault);
    // The first scripted fault that matches the path, with one use spent; none when no fault matches.
    std::optional<Fault> Take(const std::string& path);
    nlohmann::ordered_json ToJson() const;
    void Clear() { faults_.clear(); }

private:
    std::vector<Fault> faults_;
    int nextId_ = 1;
};

struct LoggedRequest {
    int64_t seq = 0;
    std::string method;
    std::string path;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    std::string fault;  // the kind of scripted fault that hit it, or empty
    int httpStatus = 0;
    std::optional<int> responseCode;
};

// The last kMaxRequests requests, so that a long local session does not grow without end.
class RequestLog {
public:
    static constexpr size_t kMaxRequests = 5000;

    int64_t Add(LoggedRequest request);
    void Finish(int64_t seq, int httpStatus, std::optional<int> responseCode);
    // The requests in arrival order, those whose path equals path (or begins with prefix) when one is given.
    nlohmann::ordered_json ToJson(const std::string& path, const std::string& prefix) const;
    void Clear() { requests_.clear(); }

private:
    std::vector<LoggedRequest> requests_;
    int64_t nextSeq_ = 1;
};

}  // namespace testserver
