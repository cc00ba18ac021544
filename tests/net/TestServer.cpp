/*
 * Runs the test server as a child process, learns its port from the first line it prints, and ends
 * it when the object is destroyed. Shared keeps one server for the whole test binary, and Admin
 * steers it with HTTP requests below "/__admin". A failed start is reported as a test failure and
 * leaves the constructor before the port is set.
 */
#include "TestServer.h"

#include <curl/curl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace net_tests {
namespace {

std::string ConfigPath() {
    const char* env = std::getenv("CLIENT_CONFIG");
    return env && *env ? env : std::string(CLIENT_SOURCE_DIR) + "/config/development.json";
}

size_t Collect(char* data, size_t size, size_t count, void* out) {
    // The data is not null-terminated, so the length is passed on. Returning any other count would
    // make curl abort the transfer.
    static_cast<std::string*>(out)->append(data, size * count);
    return size * count;
}

}  // namespace

TestServer::TestServer() {
    int fds[2];
    if (pipe(fds) != 0) {
        ADD_FAILURE() << "pipe failed";
        return;
    }
    std::string binary = TESTSERVER_BINARY;
    std::string content = std::string(CLIENT_SOURCE_DIR) + "/content";
    std::string config = ConfigPath();
    // Built before the fork from strings that stay alive until execv; the closing nullptr ends the
    // list.
    std::vector<char*> argv = {binary.data(),  const_cast<char*>("--port"),   const_cast<char*>("0"),
                               const_cast<char*>("--content"), content.data(), const_cast<char*>("--config"),
                               config.data(), nullptr};
    // Taken before the fork: if the parent dies before prctl takes effect, getppid no longer
    // matches and the child exits by itself.
    pid_t parent = getpid();
    pid_ = fork();
    if (pid_ == 0) {
        // The server ends with the test process, also when that one is killed.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (getppid() != parent) _exit(1);
        dup2(fds[1], STDOUT_FILENO);
        close(fds[0]);
        close(fds[1]);
        execv(binary.c_str(), argv.data());
        _exit(127);
    }
    // While the parent held this write end, read would never report the end of output from a
    // server that died early.
    close(fds[1]);
    if (pid_ < 0) {
        close(fds[0]);
        ADD_FAILURE() << "cannot start " << binary;
        return;
    }
    std::string line;
    pollfd wait{fds[0], POLLIN, 0};
    // The line may arrive in pieces, so reading goes on until a newline, the end of output or 20
    // seconds of silence.
    while (line.find('\n') == std::string::npos && poll(&wait, 1, 20000) > 0) {
        char buffer[64];
        ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n <= 0) break;
        line.append(buffer, static_cast<size_t>(n));
    }
    close(fds[0]);
    if (line.rfind("port ", 0) != 0) {
        ADD_FAILURE() << "the server's first line is not \"port N\": " << line;
        return;
    }
    port_ = std::atoi(line.c_str() + 5);
}

TestServer::~TestServer() {
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        int status = 0;
        waitpid(pid_, &status, 0);
    }
}

TestServer& TestServer::Shared() {
    static TestServer server;
    return server;
}

game::ojson TestServer::Admin(const std::string& method, const std::string& path, const game::ojson& body) const {
    std::string url = Base() + "/__admin" + path;
    std::string payload = body.dump();
    std::string answer;
    CURL* curl = curl_easy_init();
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &answer);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, 10000L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    if (method == "POST") {
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        // curl does not copy this buffer, so payload must live until the transfer has ended.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, payload.data());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(payload.size()));
    }
    CURLcode code = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(curl);
    EXPECT_EQ(code, CURLE_OK) << method << " " << path;
    EXPECT_EQ(status, 200) << method << " " << path << ": " << answer;
    // With exceptions off, an answer that is not JSON gives a discarded value.
    return game::ojson::parse(answer, nullptr, false);
}

}  // namespace net_tests
