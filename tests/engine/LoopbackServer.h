#pragma once
#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/AsyncOperation.h"
#include "engine/Engine.h"

// A small HTTP server on a free loopback port, run by a thread of the test process. Handlers run
// on the server's threads; what they share with the test goes through the server's mutex.
class LoopbackServer {
public:
    struct Received {
        std::string method, path, body;
        httplib::Headers headers;
        const void* key = nullptr;
        std::string Header(const std::string& name) const {
            auto it = headers.find(name);
            return it == headers.end() ? std::string("<absent>") : it->second;
        }
        bool HasHeader(const std::string& name) const { return headers.find(name) != headers.end(); }
    };

    LoopbackServer() {
        // Recorded before the handler runs, and completed with the body (read by the routing) after
        // it, so a request is on record before its answer leaves.
        server.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response&) {
            std::lock_guard lock(mutex);
            received.push_back({req.method, req.path, req.body, req.headers, &req});
            return httplib::Server::HandlerResponse::Unhandled;
        });
        server.set_post_routing_handler([this](const httplib::Request& req, httplib::Response&) {
            std::lock_guard lock(mutex);
            for (auto it = received.rbegin(); it != received.rend(); ++it)
                if (it->key == &req) {
                    it->body = req.body;
                    it->key = nullptr;
                    break;
                }
        });
        port = server.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LoopbackServer() {
        ReleaseStalls();
        server.stop();
        thread_.join();
    }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }

    // A handler that holds its answer until the server ends (or ReleaseStalls).
    void StallOn(const std::string& path) {
        server.Get(path, [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock lock(mutex);
            stallReleased_.wait_for(lock, std::chrono::seconds(20), [this] { return released_; });
            res.set_content("late", "text/plain");
        });
    }
    // A handler that sends the head of a body and its first half, then holds the rest until the server
    // ends (or ReleaseStalls).
    void StallHalfWayOn(const std::string& path, std::string body) {
        server.Get(path, [this, body](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(body.size(), "application/octet-stream",
                                     [this, body](size_t offset, size_t, httplib::DataSink& sink) {
                                         const size_t half = body.size() / 2;
                                         if (offset < half) {
                                             sink.write(body.data() + offset, half - offset);
                                             return true;
                                         }
                                         std::unique_lock lock(mutex);
                                         stallReleased_.wait_for(lock, std::chrono::seconds(20),
                                                                 [this] { return released_; });
                                         return false;
                                     });
        });
    }
    void ReleaseStalls() {
        {
            std::lock_guard lock(mutex);
            released_ = true;
        }
        stallReleased_.notify_all();
    }

    std::vector<Received> Requests() {
        std::lock_guard lock(mutex);
        return received;
    }
    size_t CountOf(const std::string& path) {
        std::lock_guard lock(mutex);
        size_t n = 0;
        for (auto& r : received)
            if (r.path == path) ++n;
        return n;
    }

    httplib::Server server;
    int port = 0;
    std::mutex mutex;
    std::vector<Received> received;

private:
    std::thread thread_;
    std::condition_variable stallReleased_;
    bool released_ = false;
};

// A port on loopback where nothing listens (taken from the system, then let go).
inline int ClosedLoopbackPort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    return ntohs(addr.sin_port);
}

// Steps frames (with a short real pause between them, so that the loopback peer can answer) until
// the operation has finished or the frames run out. Returns the frames stepped; `slowestStepMs`
// gets the longest time one Step took.
inline int StepUntilDone(engine::Engine& e, const engine::AsyncOperation& op, int maxFrames = 2000,
                         double* slowestStepMs = nullptr) {
    int frames = 0;
    double slowest = 0;
    while (!op.isDone() && frames < maxFrames) {
        auto start = std::chrono::steady_clock::now();
        e.Step(1.0f / 60.0f);
        double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        if (ms > slowest) slowest = ms;
        ++frames;
        if (!op.isDone()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (slowestStepMs) *slowestStepMs = slowest;
    return frames;
}

// A peer that reads one request's head as raw text (header lines exactly as sent) and answers 200
// with an empty body. httplib drops headers with empty values, so this is how an empty header is seen.
class RawPeer {
public:
    RawPeer() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        int one = 1;
        ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(fd_, 4);
        socklen_t len = sizeof addr;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port = ntohs(addr.sin_port);
        thread_ = std::thread([this] {
            int c = ::accept(fd_, nullptr, nullptr);
            if (c < 0) return;
            std::string head;
            char buf[1024];
            while (head.find("\r\n\r\n") == std::string::npos) {
                ssize_t n = ::recv(c, buf, sizeof buf, 0);
                if (n <= 0) break;
                head.append(buf, static_cast<size_t>(n));
            }
            {
                std::lock_guard lock(mutex_);
                head_ = head;
            }
            const char answer[] = "HTTP/1.1 200 OK\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
            ::send(c, answer, sizeof answer - 1, 0);
            ::close(c);
        });
    }
    ~RawPeer() {
        ::shutdown(fd_, SHUT_RDWR);
        ::close(fd_);
        thread_.join();
    }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }
    std::string Head() {
        std::lock_guard lock(mutex_);
        return head_;
    }
    int port = 0;

private:
    int fd_ = -1;
    std::thread thread_;
    std::mutex mutex_;
    std::string head_;
};
