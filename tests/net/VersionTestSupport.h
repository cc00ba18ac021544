// The application as the version check and account creation meet it: a data folder of the test's own,
// the stacker with the message-box scene (stack 12) and the screens "Title", "Home" and "AssetDownload"
// (stack 2), the encrypted database with the journal upload, and the API client and the API manager on
// the system object, talking to the test server over loopback; the loading overlay (stack 15), which
// here follows no request queue. The stored server configuration is the
// document the server publishes for this app, whose API host the manager takes at start.
//
// Each screen's controller notes its arrival and the arguments it was brought up with (Arrivals()).
#pragma once

#include <gtest/gtest.h>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>
#include "data/DatabaseAccess.h"
#include "data/UserDataServices.h"
#include "engine/Canvas.h"
#include "engine/Configuration.h"
#include "engine/DataFolder.h"
#include "engine/Device.h"
#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Graphic.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/Selectable.h"
#include "engine/TempFolder.h"
#include "engine/UITestDriver.h"
#include "framework/AudioPlayer.h"
#include "framework/AudioRequest.h"
#include "framework/LoadingSceneController.h"
#include "framework/OverlayScenes.h"
#include "framework/SceneController.h"
#include "framework/SceneStacker.h"
#include "framework/SceneUISettings.h"
#include "net/API.h"
#include "net/APIHash.h"
#include "net/APIManager.h"
#include "net/APIManagerStartup.h"
#include "net/ChangeUpload.h"
#include "net/ClientVersion.h"
#include "net/DataUpdateValidator.h"
#include "net/Endpoints.h"
#include "net/ServerConfig.h"
#include "data/Prefs.h"
#include "ui/LocalizedText.h"
#include "ui/MessageBoxManager.h"
#include "ui/MessageBoxMultipleButton.h"
#include "ui/MessageBoxOneButton.h"
#include "ui/MessageBoxScene.h"
#include "ui/MessageBoxSceneController.h"
#include "NetTestSupport.h"
#include "TestServer.h"
#include "support/AppTest.h"

namespace version_tests {

using game::ojson;

using test_support::Arrival;
using test_support::ArrivalController;
using test_support::Arrivals;
using test_support::BoxView;
using test_support::OpenBoxes;
using test_support::RegisterStandIn;

// A box that is not cancelable, with an empty title: the kind every box of the version check is.
inline BoxView Box(std::string message, std::vector<std::string> buttons) {
    return {std::move(message), std::move(buttons), "", false};
}

// The fixture is the run of the application: engine, driver, stacker, api and manager are its own.
class VersionTest : public ::testing::Test, protected test_support::AppRun {
protected:
    void SetUp() override {
        net_tests::LoadConfiguration();
        ASSERT_NE(server().Port(), 0);
        server().Admin("POST", "/reset");
        engine::Log::SetEnabled(true);
        engine::Log::Clear();
        test_support::ResetAppServices();
        game::ChangeUpload::Install();
        game::DatabaseAccess::Open();
        engine::Configuration::Global().Set(game::ServerConfig::ConfigurationHostKey, server().Base() + "/config");
        // The development configuration names the store page; a build without one gets this.
        if (!engine::Configuration::Global().Get(game::DataUpdateValidator::StoreURLKey))
            engine::Configuration::Global().Set(game::DataUpdateValidator::StoreURLKey, StoreURL);
        Arrivals().clear();
        StartUp();
    }

    void TearDown() override {
        game::DatabaseAccess::Close();
        test_support::ResetAppServices();
    }

    static constexpr const char* StoreURL = "https://store.example.test/app/lane-battle";
    static std::string StorePage() {
        return *engine::Configuration::Global().Get(game::DataUpdateValidator::StoreURLKey);
    }

    static net_tests::TestServer& server() { return net_tests::TestServer::Shared(); }

    // The stacker with the box scene, the first screen "Home", the sound player and the API client on the
    // system object, the API on the published configuration's host; steps until the stacker has started.
    void StartUp() {
        game::MessageBoxScene::Register();
        game::OverlayScenes::Register();
        for (const char* name : {"Title", "Home", "AssetDownload"}) RegisterStandIn(name);
        test_support::UseShippedStackSettings(engine, settings, {game::MessageBoxScene::SceneName, game::LoadingSceneController::SceneName});
        StartOptions options;
        options.beforeStacker = [this] { InitializeAPI(server().Base()); };
        ASSERT_TRUE(StartWithAPI("Home", options));
        ASSERT_EQ(api->HostURL, server().APIHost());
        ASSERT_NE(game::MessageBoxManager::Instance(), nullptr);
        Arrivals().clear();
    }

    // The configuration document the test server publishes for this app.
    static game::ServerConfig Published() { return test_support::PublishedServerConfig(server().Base()); }

    // An account made through the client; its token goes with every later request.
    std::string CreateAccount() {
        EXPECT_TRUE(AppRun::CreateAccount("Pixel 7"));
        return manager->AccessToken();
    }

    // Tells the server which versions every envelope carries.
    void ServerVersions(const ojson& versions) { server().Admin("POST", "/versions", versions); }

    // Taps the active button with that label and lets the tap's frames run.
    void Press(const std::string& label) { ASSERT_TRUE(AppRun::Press(label)); }
};

}  // namespace version_tests
