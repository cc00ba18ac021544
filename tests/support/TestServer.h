#pragma once
// The test server as a child process on a free port, and its admin interface, spoken to with plain
// libcurl (the client's own transport carries only the requests under test). The process and the
// admin calls are the test server's own harness (the library testserver_harness).
#include <string>

#include "testserver/ServerHarness.h"

namespace test_support {

using testserver_tests::ojson;

class TestServer {
public:
    // Starts the server binary with the repo's content and the development configuration; fails the
    // test when it does not come up.
    TestServer() = default;
    TestServer(const TestServer&) = delete;
    TestServer& operator=(const TestServer&) = delete;

    int Port() const { return process_.Port(); }
    std::string Base() const { return process_.Base(); }
    // The API host as the server configuration names it.
    std::string APIHost() const { return Base() + "/api/"; }

    // GET (an empty body) or POST of a JSON body to /__admin<path>.
    ojson Admin(const std::string& method, const std::string& path, const ojson& body = ojson::object()) const {
        return testserver_tests::Admin(Base(), method, path, body);
    }

    // The one server of this test binary.
    static TestServer& Shared() {
        static TestServer server;
        return server;
    }

private:
    testserver_tests::ServerProcess process_;
};

}  // namespace test_support
