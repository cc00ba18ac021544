// The game server's stand-in for tests and local play. Prints "port N" as its first line, then serves on
// 127.0.0.1 until it receives SIGTERM or SIGINT.
//
//   testserver [--port N] [--content DIR] [--config FILE] [--db FILE]

#include "Content.h"
#include "Server.h"
#include "State.h"

#include <nlohmann/json.hpp>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <pthread.h>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

int Usage() {
    std::fprintf(stderr, "usage: testserver [--port N] [--content DIR] [--config FILE] [--db FILE]\n");
    return 2;
}

// The request-signing key of the development configuration. Only a missing key is reported, never its value.
bool ReadSigningKey(const std::string& path, std::string& key) {
    std::ifstream in(path);
    if (!in) {
        std::fprintf(stderr, "testserver: cannot read the configuration %s\n", path.c_str());
        return false;
    }
    nlohmann::json config = nlohmann::json::parse(in, nullptr, false);
    if (config.is_discarded() || !config.contains("api_hash_key") || !config["api_hash_key"].is_string() ||
        config["api_hash_key"].get<std::string>().empty()) {
        std::fprintf(stderr, "testserver: %s has no api_hash_key\n", path.c_str());
        return false;
    }
    key = config["api_hash_key"].get<std::string>();
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    int port = 0;
    std::string contentDir = "content";
    const char* configEnv = std::getenv("CLIENT_CONFIG");
    std::string configPath = configEnv && *configEnv ? configEnv : "config/development.json";
    std::string dbPath;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (i + 1 >= argc) return Usage();
        std::string value = argv[++i];
        if (arg == "--port") {
            char* end = nullptr;
            long n = std::strtol(value.c_str(), &end, 10);
            if (*end != '\0' || n < 0 || n > 65535) return Usage();
            port = static_cast<int>(n);
        } else if (arg == "--content") {
            contentDir = value;
        } else if (arg == "--config") {
            configPath = value;
        } else if (arg == "--db") {
            dbPath = value;
        } else {
            return Usage();
        }
    }

    std::string signingKey;
    if (!ReadSigningKey(configPath, signingKey)) return 2;

    testserver::Content content;
    try {
        content = testserver::Content::Load(contentDir);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "testserver: content: %s\n", e.what());
        return 2;
    }

    bool temporaryDb = dbPath.empty();
    if (temporaryDb) {
        std::string pattern = (std::filesystem::temp_directory_path() / "testserver-XXXXXX.db").string();
        int fd = mkstemps(pattern.data(), 3);
        if (fd < 0) {
            std::perror("testserver: temporary database");
            return 2;
        }
        close(fd);
        dbPath = pattern;
    }

    // Stop on SIGTERM and SIGINT through a waiting thread; the server's own threads never see the signals.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    int status = 0;
    try {
        testserver::State state(dbPath);
        testserver::Server server(std::move(content), state, std::move(signingKey));
        int bound = server.Bind(port);
        if (bound < 0) {
            std::fprintf(stderr, "testserver: cannot bind 127.0.0.1:%d\n", port);
            status = 1;
        } else {
            std::printf("port %d\n", bound);
            std::fflush(stdout);
            std::thread stopper([&server, stopSignals] {
                int received = 0;
                sigwait(&stopSignals, &received);
                server.Stop();
            });
            server.Listen();
            // Listen also ends when the socket fails; wake the waiting thread in that case.
            pthread_kill(stopper.native_handle(), SIGTERM);
            stopper.join();
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "testserver: %s\n", e.what());
        status = 1;
    }
    if (temporaryDb) {
        std::error_code ignored;
        std::filesystem::remove(dbPath, ignored);
        std::filesystem::remove(dbPath + "-journal", ignored);
    }
    return status;
}
