#pragma once
// Thumbnails, figures and icons from the test server's asset bundles: its bundle list in the client's
// table, its cookie, and the asset library pointed at its host. Run after the stacker has started
// (the asset library's objects are no scene of a stack).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "testserver/ServerHarness.h"
#include "assets/Asset.h"
#include "assets/URIDataConverter.h"
#include "data/AssetBundle.h"
#include "data/DatabaseAccess.h"
#include "support/TestServer.h"

namespace test_support {

inline void ServeTestServerBundles() {
    TestServer& server = TestServer::Shared();
    auto created = testserver_tests::Api(server.Base(), "/user/create", R"({"platform":2,"device_name":"bundles"})");
    testserver_tests::ApiOptions options;
    options.accessToken = created.Json()["response_data"]["access_token"].get<std::string>();
    auto difference = testserver_tests::Api(server.Base(), "/asset_bundle/difference",
                                            R"({"start_index":0,"record_count":0})", options);
    auto answer = difference.Json()["response_data"];
    for (const auto& row : answer["asset_bundles"]) {
        game::AssetBundle bundle;
        bundle.id = row["id"].get<int>();
        bundle.platform = game::Platform::Android;
        bundle.path = row["path"].get<std::string>();
        bundle.name = row["name"].get<std::string>();
        bundle.version_code = row["version_code"].get<int>();
        bundle.size = row["size"].get<int>();
        bundle.crc = row["crc"].get<std::string>();
        bundle.url = row["url"].get<std::string>();
        bundle.is_deleted = row["is_deleted"].get<bool>();
        ASSERT_TRUE(game::DatabaseAccess::Insert(bundle));
    }
    game::Asset::Initialize(server.Base() + "/assetbundle/", std::make_shared<game::URIDataConverter>());
    game::Asset::SetAssetBundleCookie(testserver_tests::FormatCookie(answer["cloudfront_cookie"].get<std::string>()));
}

}  // namespace test_support
