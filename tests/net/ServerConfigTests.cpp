// The stored server environment: the setting "ServerConfig", the presets, and the fetch of the document
// published for the app's version from the test server.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "VersionTestSupport.h"
#include "data/Prefs.h"
#include "engine/PlayerPrefs.h"
#include "net/ServerConfig.h"
#include "net/ServerConfigStartup.h"

namespace version_tests {
namespace {

using game::Prefs;
using game::PrefsKeys::ServerConfig;
using Config = game::ServerConfig;

// Checks how the server configuration is kept as JSON text in one setting, read back, validated
// and replaced by a document fetched over HTTP from the shared test server. Each test begins with
// the setting removed; Download then drives the fetch coroutine frame by frame, and the assertions
// compare the raw stored text, so key order and spacing count too. The hosts a build supplies sit
// in the global engine configuration, which tests share: a test that changes it has to set what it
// depends on, or blank it afterwards.
class ServerConfigTest : public VersionTest {
protected:
    void SetUp() override {
        VersionTest::SetUp();
        Prefs::DeleteKey("ServerConfig");
    }

    // Reads the raw text and not Config::Load, because Load itself writes the default when the
    // setting is missing and would change what the test wants to see.
    std::string Stored() { return Prefs::Get(ServerConfig); }

    // Runs the fetch to its end.
    void Download() {
        engine::TaskHandle task = stacker->StartCoroutine(Config::DownloadConfig());
        // A fatal assertion in a helper leaves only the helper: if the fetch does not end, the
        // calling test still goes on to its own checks.
        ASSERT_TRUE(RunUntil([&] { return task.IsDone(); }));
    }

    // Must equal the served document character for character, since it is compared with the stored
    // text. The base comes without a closing "/", so each path brings its own.
    std::string Published() const {
        std::string b = server().Base();
        return "{\"name\":\"Local\",\"api_host\":\"" + b + "/api/\",\"assetbundle_host\":\"" + b +
               "/assetbundle/\",\"webview_host\":\"" + b + "/webview/\",\"master_data_bundle_host\":\"" + b +
               "/master_data/\",\"isNeedDownloading\":false}";
    }
    // Differs from both the default and the published document, so a test can tell whether the
    // stored text was kept or replaced.
    static constexpr const char* OtherConfig =
        "{\"name\":\"Dev03\",\"api_host\":\"https://api.dev03.test/\",\"assetbundle_host\":\"https://cdn.test/dev03/\","
        "\"webview_host\":\"https://web.dev03.test/\",\"master_data_bundle_host\":\"https://md.test/dev03/\","
        "\"isNeedDownloading\":false}";
};

TEST_F(ServerConfigTest, AFreshInstallStoresJunctionAndReadsItBack) {
    ASSERT_FALSE(Prefs::HasKey("ServerConfig"));
    // Loading has a side effect here: with no key present it stores the default before returning
    // it, which is why HasKey is asked first.
    Config first = Config::Load();
    EXPECT_EQ(Stored(),
              "{\"name\":\"Junction\",\"api_host\":\"\",\"assetbundle_host\":\"\",\"webview_host\":\"\","
              "\"master_data_bundle_host\":\"\",\"isNeedDownloading\":true}");
    EXPECT_EQ(first, Config::Junction());
    // This second call finds the key and parses the text the first one wrote, so it covers the way
    // back from JSON.
    EXPECT_EQ(Config::Load(), first);
    EXPECT_EQ(Config::Default(), Config::Junction());
}

TEST_F(ServerConfigTest, SaveThenLoadGivesBackEveryField) {
    // All five texts differ, so two fields swapped while writing or reading would show up below.
    Config config("Staging", "https://api.stg.test/", "https://cdn.test/stg/", "https://web.stg.test/",
                  "https://md.test/stg/", true);
    Config::Save(config);
    Config loaded = Config::Load();
    EXPECT_EQ(loaded.Name(), "Staging");
    EXPECT_EQ(loaded.APIHost(), "https://api.stg.test/");
    EXPECT_EQ(loaded.AssetBundleHost(), "https://cdn.test/stg/");
    EXPECT_EQ(loaded.WebViewHost(), "https://web.stg.test/");
    EXPECT_EQ(loaded.MasterDataBundleHost(), "https://md.test/stg/");
    EXPECT_TRUE(loaded.IsNeedDownloading());
}

// A stored text that is not a configuration is treated as no configuration at all.
TEST_F(ServerConfigTest, AStoredTextThatIsNoConfigurationGivesTheDefault) {
    // Three ways to be wrong: no JSON at all, JSON that is not an object, and an object whose
    // field has the wrong type.
    for (const char* text : {"not json", "[1,2]", "{\"api_host\": 5}"}) {
        Prefs::Set(ServerConfig, text);
        EXPECT_EQ(Config::Load(), Config::Junction()) << text;
        // Holds whether Load left the bad text in place or wrote the default over it; parsing
        // either must give Junction.
        EXPECT_EQ(Config::Parse(Stored()), Config::Junction()) << text;
    }
}

TEST_F(ServerConfigTest, PresetsTakeTheBuildsHostsAndTheirOwnFolders) {
    auto& build = engine::Configuration::Global();
    build.Set("dev05_api_host", "https://api.dev05.test/");
    build.Set("dev05_webview_host", "https://web.dev05.test/");
    build.Set("content_assetbundle_host", "https://cdn.test/ab");
    build.Set("content_master_data_bundle_host", "https://cdn.test/md/");
    EXPECT_EQ(Config::Dev05(), Config("Dev05", "https://api.dev05.test/", "https://cdn.test/ab/dev05/",
                                      "https://web.dev05.test/", "https://cdn.test/md/dev05/", false));

    std::vector<std::pair<std::string, std::string>> folders;
    for (const Config& preset : Config::Presets()) {
        std::string folder = preset.AssetBundleHost();
        if (folder.rfind("https://cdn.test/ab/", 0) == 0) folder = folder.substr(20);
        folders.emplace_back(preset.Name(), folder);
        EXPECT_EQ(preset.MasterDataBundleHost(), folder.empty() ? "" : "https://cdn.test/md/" + folder)
            << preset.Name();
        EXPECT_EQ(preset.IsNeedDownloading(), preset.Name() == "Junction") << preset.Name();
    }
    // ElementsAre pins the order and the number of presets as well as their folders, so a new
    // preset has to be added here in its place.
    EXPECT_THAT(folders, testing::ElementsAre(
                             testing::Pair("Dev01", "dev01/"), testing::Pair("Dev02", "dev02/"),
                             testing::Pair("Dev03", "dev03/"), testing::Pair("Dev04", "dev04/"),
                             testing::Pair("Dev05", "dev05/"), testing::Pair("Dev06", "dev06/"),
                             testing::Pair("Dev07", "dev07/"), testing::Pair("Dev08", "dev08/"),
                             testing::Pair("Preproduction", "pre/"), testing::Pair("Staging", "stg/"),
                             testing::Pair("Promotion", "promo/"), testing::Pair("Junction", "")));
    EXPECT_EQ(Config::Junction(), Config("Junction", "", "", "", "", true));

    // The configuration is global, so the hosts are blanked for later tests. Only non-fatal checks
    // come before this, so a failed one does not skip it.
    for (const char* key : {"dev05_api_host", "dev05_webview_host", "content_assetbundle_host",
                            "content_master_data_bundle_host"})
        build.Set(key, "");
}

TEST_F(ServerConfigTest, OnlyADocumentWithAnAPIHostAndAbsoluteWebHostsIsValid) {
    // Plain http, an IP address and a port are all accepted; the cases below each break one field
    // of this configuration.
    Config good("x", "https://api.test/", "http://127.0.0.1:8080/ab/", "https://web.test/", "https://md.test/", false);
    EXPECT_TRUE(Config::Valid(good));
    struct Case {
        const char* what;
        std::function<void(Config&)> spoil;
    };
    std::vector<Case> cases = {
        {"empty api host", [](Config& c) { c.SetAPIHost(""); }},
        {"relative api host", [](Config& c) { c.SetAPIHost("api.test/"); }},
        {"file api host", [](Config& c) { c.SetAPIHost("file:///etc/"); }},
        {"javascript web host", [](Config& c) { c.SetWebViewHost("javascript:alert(1)"); }},
        {"empty asset-bundle host", [](Config& c) { c.SetAssetBundleHost(""); }},
        {"ftp master-data host", [](Config& c) { c.SetMasterDataBundleHost("ftp://md.test/"); }},
        {"host without a name", [](Config& c) { c.SetMasterDataBundleHost("http:///md/"); }},
    };
    for (const Case& c : cases) {
        // Works on a copy, so every case has a single broken field and the rejection can be put
        // down to it.
        Config spoiled = good;
        c.spoil(spoiled);
        std::string reason;
        EXPECT_FALSE(Config::Valid(spoiled, &reason)) << c.what;
        EXPECT_FALSE(reason.empty()) << c.what;
    }
}

TEST_F(ServerConfigTest, TheFetchStoresTheDocumentPublishedForTheAppsVersion) {
    // The configuration host is taken with or without its closing "/".
    for (const char* folder : {"/config", "/config/"}) {
        SCOPED_TRACE(folder);
        // Blanks what the previous round stored, so the second folder cannot pass on the first
        // one's result.
        Prefs::Set(ServerConfig, std::string());
        server().Admin("POST", "/requests/clear");
        engine::Configuration::Global().Set(Config::ConfigurationHostKey, server().Base() + folder);
        Config::Load();
        Download();
        EXPECT_EQ(Stored(), Published());
        // The prefix has no closing "/", so a path joined without one, "/config1.0.0.json", would
        // be listed too and fail the path check.
        auto requests = server().Admin("GET", "/requests?path_prefix=/config")["requests"];
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0]["path"], "/config/1.0.0.json");
        EXPECT_EQ(requests[0]["method"], "GET");
    }
}

// A failed fetch, or a document that may not be installed, leaves the stored configuration alone.
TEST_F(ServerConfigTest, AFailedOrInvalidFetchLeavesTheSettingAsItWas) {
    struct Case {
        const char* what;
        std::function<void()> arrange;
    };
    // Nothing clears the faults between cases, so each fault has to be used up by its own fetch or
    // it would hit the next case.
    std::vector<Case> cases = {
        {"no document published there",
         [] { engine::Configuration::Global().Set(Config::ConfigurationHostKey, server().Base() + "/nothing"); }},
        {"HTTP error",
         [] { server().Admin("POST", "/faults", {{"path", "/config/1.0.0.json"}, {"http_status", 503}}); }},
        // Twice: the transport tries a closed connection once more on a fresh one.
        {"connection closed",
         [] { server().Admin("POST", "/faults", {{"path", "/config/1.0.0.json"}, {"drop", true}, {"count", 2}}); }},
        // An answer that is JSON but names no host.
        {"document without hosts",
         [] { server().Admin("POST", "/faults", {{"path", "/config/1.0.0.json"}, {"response_code", 1}}); }},
        {"no configuration host", [] { engine::Configuration::Global().Set(Config::ConfigurationHostKey, ""); }},
    };
    for (const Case& c : cases) {
        Prefs::Set(ServerConfig, OtherConfig);
        // Set before arrange runs, because two of the cases replace this host with one of their
        // own.
        engine::Configuration::Global().Set(Config::ConfigurationHostKey, server().Base() + "/config");
        c.arrange();
        // The log is emptied so that the message found below belongs to this case and not to an
        // earlier one.
        engine::Log::Clear();
        Download();
        EXPECT_EQ(Stored(), OtherConfig) << c.what;
        EXPECT_TRUE(engine::Log::Contains("server configuration")) << c.what;
    }
}

TEST_F(ServerConfigTest, StartUpReadsTheStoredAssetBundleHost) {
    game::ServerConfigStartup startup;
    // The setting is missing here, so this goes through the default, whose hosts are empty, and
    // stores it as the next line shows.
    EXPECT_EQ(startup.LoadAssetBundleHost(), "");
    EXPECT_EQ(Stored(), Config::Junction().ToJsonText());
    Prefs::Set(ServerConfig, OtherConfig);
    // The same startup object gives the new host, so it reads the setting on each call and keeps
    // no earlier answer.
    EXPECT_EQ(startup.LoadAssetBundleHost(), "https://cdn.test/dev03/");
}

}  // namespace
}  // namespace version_tests
