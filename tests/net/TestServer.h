// The test server as a child process on a free port, and its admin interface, spoken to with plain
// libcurl (the client's own transport carries only the API requests under test).
#pragma once

#include <string>

#include "net/JsonFields.h"

namespace net_tests {

class TestServer {
public:
    // Starts the server binary with the repo's content and the development configuration; fails the
    // test when it does not come up.
    TestServer();
    ~TestServer();
    TestServer(const TestServer&) = delete;
    TestServer& operator=(const TestServer&) = delete;

    int Port() const { return port_; }
    std::string Base() const { return "http://127.0.0.1:" + std::to_string(port_); }
    // The API host as the server configuration names it.
    std::string APIHost() const { return Base() + "/api/"; }

    // GET (an empty body) or POST of a JSON body to /__admin<path>.
    game::ojson Admin(const std::string& method, const std::string& path,
                      const game::ojson& body = game::ojson::object()) const;

    // The one server of this test binary.
    static TestServer& Shared();

private:
    int pid_ = -1;
    int port_ = 0;
};

}  // namespace net_tests
