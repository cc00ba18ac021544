#pragma once
// The test server for bundle downloads: one server process per test suite, an account on it, the
// asset-bundle cookie and bundle list from its difference API, and the fixture that points the
// asset library at it.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "AssetsTestSupport.h"
#include "assets/Asset.h"
#include "assets/URIDataConverter.h"
#include "testserver/ServerHarness.h"

namespace game::testing {

struct BundleServer {
    testserver_tests::ServerProcess process;
    std::string base;
    std::string accessToken;
    // The "Cookie" header value made of the difference answer's cloudfront_cookie.
    std::string cookie;
    // The difference answer's rows, by name.
    testserver_tests::ojson bundles = testserver_tests::ojson::object();

    BundleServer() : base(process.Base()) {
        auto created = testserver_tests::Api(base, "/user/create", R"({"platform":2,"device_name":"assets tests"})");
        accessToken = created.Json()["response_data"]["access_token"].get<std::string>();
        testserver_tests::ApiOptions options;
        options.accessToken = accessToken;
        auto difference =
            testserver_tests::Api(base, "/asset_bundle/difference", R"({"start_index":0,"record_count":0})", options);
        auto answer = difference.Json()["response_data"];
        cookie = testserver_tests::FormatCookie(answer["cloudfront_cookie"].get<std::string>());
        for (const auto& row : answer["asset_bundles"]) bundles[row["name"].get<std::string>()] = row;
    }

    std::string Host() const { return base + "/assetbundle/"; }

    // The bundle requests the server has seen since the log was last cleared.
    testserver_tests::ojson BundleRequests() const {
        return testserver_tests::Admin(base, "GET", "/requests?path_prefix=/assetbundle/")["requests"];
    }
    void ClearRequests() const { testserver_tests::Admin(base, "POST", "/requests/clear"); }
    void ClearFaults() const { testserver_tests::Admin(base, "POST", "/faults/clear"); }
    // The next `count` bundle downloads are answered with that HTTP status.
    void FailBundles(int status, int count = 1) const {
        testserver_tests::Admin(base, "POST", "/faults",
                                {{"path_prefix", "/assetbundle/"}, {"http_status", status}, {"count", count}});
    }
};

inline std::string HeaderOf(const testserver_tests::ojson& request, const std::string& name) {
    for (auto it = request["headers"].begin(); it != request["headers"].end(); ++it) {
        std::string key = it.key();
        std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return std::tolower(c); });
        if (key == name) return it.value().get<std::string>();
    }
    return "<absent>";
}

// The asset library pointed at the test server, with its cookie, the game's converter and an error
// handler that records what it is given.
class BundleServerTest : public AssetsTest {
protected:
    static void SetUpTestSuite() { server = new BundleServer(); }
    static void TearDownTestSuite() {
        delete server;
        server = nullptr;
    }

    void SetUp() override {
        AssetsTest::SetUp();
        server->ClearFaults();
        server->ClearRequests();
        Asset::Initialize(server->Host(), std::make_shared<URIDataConverter>());
        Asset::SetAssetBundleCookie(server->cookie);
        AssetServices::Installed().OnDownloadError = [this](const std::shared_ptr<engine::WebRequest>& request) {
            failures.push_back(request);
            events.push_back("error");
        };
    }
    void TearDown() override {
        server->ClearFaults();
        AssetsTest::TearDown();
    }

    // The server's row of that bundle in the client's table; crc and url as given when not empty.
    AssetBundle PutServerBundle(const std::string& name, const std::string& crc = "", const std::string& url = "") {
        const auto& row = server->bundles.at(name);
        AssetBundle bundle;
        bundle.id = row["id"].get<int>();
        bundle.platform = Platform::Android;
        bundle.path = row["path"].get<std::string>();
        bundle.name = row["name"].get<std::string>();
        bundle.version_code = row["version_code"].get<int>();
        bundle.size = row["size"].get<int>();
        bundle.crc = crc.empty() ? row["crc"].get<std::string>() : crc;
        bundle.url = url.empty() ? row["url"].get<std::string>() : url;
        bundle.is_deleted = row["is_deleted"].get<bool>();
        return Put(bundle);
    }
    // The bundle's CRC-32 as the server gives it: a signed 32-bit decimal.
    static std::string SignedCrc(const std::string& name) { return server->bundles.at(name)["crc"].get<std::string>(); }

    static inline BundleServer* server = nullptr;
    std::vector<std::shared_ptr<engine::WebRequest>> failures;
    std::vector<std::string> events;
};

}  // namespace game::testing
