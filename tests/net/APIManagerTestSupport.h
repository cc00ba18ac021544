// The API manager as the application runs it: a system object with the stacker, the sound player,
// the API client and the API manager; the message-box scene on stack 12 and the full screens "Stage"
// (the first scene), "Title" and "Home" on stack 2; the encrypted database in a temporary data folder
// with the journal upload installed; the API pointed at the test server (or at an in-process
// transport).
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "NetTestSupport.h"
#include "TestServer.h"
#include "data/Change.h"
#include "data/DatabaseAccess.h"
#include "data/UserDataServices.h"
#include "data/UserTables.h"
#include "engine/Canvas.h"
#include "engine/CredentialStore.h"
#include "engine/DataFolder.h"
#include "engine/Device.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Selectable.h"
#include "engine/UITestDriver.h"
#include "framework/AudioPlayer.h"
#include "framework/AudioRequest.h"
#include "framework/SceneController.h"
#include "framework/SceneStacker.h"
#include "framework/SceneUISettings.h"
#include "net/API.h"
#include "net/APIManager.h"
#include "net/APIManagerStartup.h"
#include "net/ChangeUpload.h"
#include "net/Endpoints.h"
#include "support/AppTest.h"
#include "ui/LocalizedText.h"
#include "ui/MessageBoxManager.h"
#include "ui/MessageBoxMultipleButton.h"
#include "ui/MessageBoxScene.h"

namespace net_tests {

// A full screen that does nothing (a stand-in that notes its arrival).
inline void RegisterPlainScreen(const std::string& name) { test_support::RegisterStandIn(name); }

// The fixture is the run of the application, on a data folder of its own: engine, settings, system,
// stacker, api and manager are its own.
class APIManagerTest : public ::testing::Test, protected test_support::AppRun {
protected:
    void SetUp() override {
        LoadConfiguration();
        engine::Log::SetEnabled(true);
        engine::Log::Clear();
        test_support::ResetAppServices();
        game::ChangeUpload::Install();
        game::DatabaseAccess::Open();
        game::UserDataServices::Installed().TrackUserRank = [this](int before, int after) {
            rankReports.emplace_back(before, after);
        };

        game::MessageBoxScene::Register();
        for (const char* name : {"Stage", "Title", "Home"}) RegisterPlainScreen(name);
        test_support::UseShippedStackSettings(engine, settings, {game::MessageBoxScene::SceneName}, {"Stage"});
        StartOptions options;
        options.systemName = "SystemManager";
        ASSERT_TRUE(StartWithAPI("Stage", options));
        boxes = game::MessageBoxManager::Instance();
        ASSERT_NE(boxes, nullptr);
        ASSERT_EQ(TopScreen(), "Stage");
    }

    void TearDown() override {
        game::DatabaseAccess::Close();
        test_support::ResetAppServices();
    }

    // Start-up's API step with the API host given.
    void InitializeManager(const std::string& host) {
        game::APIManagerServices::Installed().LoadAPIHost = [host] { return host; };
        game::APIManagerStartup().Initialize();
    }

    void Frames(int count) { Step(count); }
    // Neither sending nor waiting for a decision.
    bool Idle() const { return !api->IsCalling() && !api->IsWaitingErrorSolution(); }
    bool Settled() const { return !api->IsCalling(); }

    std::string TopScreen() {
        auto top = stacker->Peek(2);
        return top ? top->SceneName() : std::string();
    }

    game::MessageBoxMultipleButton* Forefront() const {
        int count = boxes->ActiveMessageBoxCount();
        return count ? dynamic_cast<game::MessageBoxMultipleButton*>(boxes->GetMessageBoxAtIndex(count - 1)) : nullptr;
    }
    // The labels of the box's buttons, in order.
    static std::vector<std::string> Labels(const game::MessageBoxMultipleButton* box) {
        return test_support::ButtonLabels(box);
    }
    // Clicks the forefront box's button of that label; false when there is none.
    bool Click(const std::string& label) {
        game::MessageBoxMultipleButton* box = Forefront();
        if (!box || !box->originalButton) return false;
        for (const auto& child : box->originalButton->transform()->parent()->gameObject()->Children()) {
            if (!child->activeSelf() || child->IsDestroyed()) continue;
            auto* text = child->GetComponentInChildren<engine::Text>();
            auto* button = child->GetComponent<engine::Button>();
            if (text && button && text->text == label) {
                button->onClick.Invoke();
                return true;
            }
        }
        return false;
    }

    engine::CredentialStore& Credentials() { return engine.Get<engine::CredentialStore>(); }
    engine::Device& Device() { return engine.Get<engine::Device>(); }

    game::MessageBoxManager* boxes = nullptr;
    std::vector<std::pair<int, int>> rankReports;
};

// The same against the test server, with a fresh account made through the client.
class APIManagerWireTest : public APIManagerTest {
protected:
    void SetUp() override {
        APIManagerTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_NE(server().Port(), 0);
        server().Admin("POST", "/reset");
        InitializeManager(server().APIHost());
    }

    static TestServer& server() { return TestServer::Shared(); }

    // "/user/create" as account creation sends it; the token is installed at its completion.
    void CreateAccount() {
        auto create = game::UserCreateAPI::CreateRequest();
        create->Form.platform = game::Platform::Android;
        create->Form.device_name = "Pixel 7";
        create->OnComplete += [this](auto& done) { manager->UpdateAccessToken(done.Result.ResponseData().access_token); };
        api->Call(create);
        ASSERT_TRUE(RunUntil([&] { return Idle(); }));
        ASSERT_FALSE(create->HasError()) << create->Result.Text();
        server().Admin("POST", "/requests/clear");
    }

    game::ojson Requests(const std::string& pathPrefix = "/api/") {
        return server().Admin("GET", "/requests?path_prefix=" + pathPrefix)["requests"];
    }
    std::vector<std::string> RequestPaths() {
        std::vector<std::string> paths;
        for (const auto& entry : Requests()) paths.push_back(entry["path"].get<std::string>().substr(4));
        return paths;
    }
    void Fault(const game::ojson& fault) { server().Admin("POST", "/faults", fault); }
    game::ojson PushOperation(const game::ojson& records) {
        return server().Admin("POST", "/operations",
                              {{"access_token", manager->AccessToken()}, {"update_records", records}});
    }
};

}  // namespace net_tests
