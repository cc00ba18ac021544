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
#include "data/UserDataHooks.h"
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
#include "support/ArrivalScreens.h"
#include "ui/MessageBoxScene.h"
#include "ui/MessageBoxSceneController.h"
#include "NetTestSupport.h"
#include "TestServer.h"

namespace version_tests {

using game::ojson;

using test_support::Arrival;
using test_support::ArrivalController;
using test_support::Arrivals;
using test_support::RegisterStandIn;

// What one open box shows.
struct BoxView {
    std::string title;
    std::string message;
    std::vector<std::string> buttons;
    bool cancelable = true;
    bool operator==(const BoxView&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const BoxView& box) {
    out << "{title \"" << box.title << "\", message \"" << box.message << "\", buttons [";
    for (size_t i = 0; i < box.buttons.size(); ++i) out << (i ? ", " : "") << '"' << box.buttons[i] << '"';
    return out << "], " << (box.cancelable ? "cancelable" : "not cancelable") << "}";
}

// A box that is not cancelable, with an empty title: the kind every box of the version check is.
inline BoxView Box(std::string message, std::vector<std::string> buttons) {
    return {"", std::move(message), std::move(buttons), false};
}

class VersionTest : public ::testing::Test {
protected:
    VersionTest() : driver(engine) {}

    void SetUp() override {
        net_tests::LoadConfiguration();
        ASSERT_NE(server().Port(), 0);
        server().Admin("POST", "/reset");
        engine::Log::SetEnabled(true);
        engine::Log::Clear();
        engine.Get<engine::DataFolder>().SetPath(folder.Path());
        engine.Get<engine::DataFolder>().SetFreeSpaceOverride(uint64_t{64} << 30);
        game::DatabaseAccess::SetHooks({});
        game::ChangeUpload::Install();
        game::DatabaseAccess::Open();
        game::UserDataHooks::Installed() = {};
        engine::Configuration::Global().Set(game::ServerConfig::ConfigurationHostKey, server().Base() + "/config");
        // The development configuration names the store page; a build without one gets this.
        if (!engine::Configuration::Global().Get(game::DataUpdateValidator::StoreURLKey))
            engine::Configuration::Global().Set(game::DataUpdateValidator::StoreURLKey, StoreURL);
        game::DataUpdateValidator::Reset();
        game::LocalizedText::Reset();
        Arrivals().clear();
        StartUp();
    }

    void TearDown() override {
        game::APIManager::LoadAPIHost() = nullptr;
        game::UserDataHooks::Installed() = {};
        game::DatabaseAccess::Close();
        game::DatabaseAccess::SetHooks({});
        game::DataUpdateValidator::Reset();
        game::LocalizedText::Reset();
    }

    static constexpr const char* StoreURL = "https://store.example.test/app/lane-battle";
    static std::string StorePage() {
        return *engine::Configuration::Global().Get(game::DataUpdateValidator::StoreURLKey);
    }

    static net_tests::TestServer& server() { return net_tests::TestServer::Shared(); }

    // The stacker with the box scene, the first screen "Home", the sound player and the API client on the
    // system object; steps until the stacker has started.
    void StartUp() {
        game::MessageBoxScene::Register();
        game::OverlayScenes::Register();
        for (const char* name : {"Title", "Home", "AssetDownload"}) RegisterStandIn(name);
        settings.requireSceneNames = {game::MessageBoxScene::SceneName, game::LoadingSceneController::SceneName};
        settings.stackSettings = {{2, {"Title", "Home", "AssetDownload"}, false},
                                  {12, {game::MessageBoxScene::SceneName}, false},
                                  {15, {game::LoadingSceneController::SceneName}, false}};
        engine::Scene* first = engine.Get<engine::SceneManager>().LoadScene("Home");
        engine.SetActiveScene(first);
        system = engine::GameObject::Create("System");
        engine.DontDestroyOnLoad(system);
        stacker = system->AddComponent<game::SceneStacker>();
        auto* audio = system->AddComponent<game::AudioPlayer>();
        audio->Initialize(10);
        auto& resources = engine.Get<engine::Resources>();
        if (auto* click = resources.Load<game::AudioRequest>("resources:///AudioRequests/SE_002/SE_002"))
            audio->AddRequest(*click);
        game::APIManagerStartup::AddSingletons(*system);
        api = system->GetComponent<game::API>();
        manager = system->GetComponent<game::APIManager>();
        game::ServerConfig::Save(Published());
        game::APIManager::LoadAPIHost() = [] { return game::ServerConfig::Load().APIHost(); };
        game::APIManagerStartup().Initialize();
        ASSERT_EQ(api->HostURL, server().APIHost());
        engine::TaskHandle init = stacker->StartCoroutine(stacker->Initialize(&settings));
        for (int i = 0; i < 100 && !init.IsDone(); ++i) driver.Step();
        ASSERT_TRUE(init.IsDone());
        ASSERT_NE(game::MessageBoxManager::Instance(), nullptr);
        Arrivals().clear();
    }

    // The configuration document the test server publishes for this app.
    static game::ServerConfig Published() {
        std::string b = server().Base();
        return game::ServerConfig("Local", b + "/api/", b + "/assetbundle/", b + "/webview/", b + "/master_data/",
                                  false);
    }

    // Steps frames of 1/30 s until the condition holds or the wall-clock time has passed.
    bool RunUntil(const std::function<bool()>& condition, double seconds = 10) {
        auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > end) return false;
            driver.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // Until no request is queued or in flight.
    bool RunUntilIdle() {
        return RunUntil([this] { return !api->IsCalling() && api->RequestQueue().empty(); });
    }

    // An account made through the client; its token goes with every later request.
    std::string CreateAccount() {
        auto create = game::UserCreateAPI::CreateRequest();
        create->Form.platform = game::Platform::Android;
        create->Form.device_name = "Pixel 7";
        create->OnComplete += [this](game::UserCreateAPI::Request& done) {
            manager->UpdateAccessToken(done.Result.ResponseData().access_token);
        };
        api->Call(create);
        EXPECT_TRUE(RunUntilIdle());
        EXPECT_FALSE(create->HasError()) << create->Result.Text();
        return manager->AccessToken();
    }

    // Tells the server which versions every envelope carries.
    void ServerVersions(const ojson& versions) { server().Admin("POST", "/versions", versions); }

    // The open boxes, oldest first.
    std::vector<BoxView> OpenBoxes() const {
        std::vector<BoxView> boxes;
        auto* manager = game::MessageBoxManager::Instance();
        for (int i = 0; manager && i < manager->ActiveMessageBoxCount(); ++i) {
            game::MessageBox* box = manager->GetMessageBoxAtIndex(i);
            BoxView view;
            view.cancelable = box->Cancelable();
            if (auto* simple = dynamic_cast<game::MessageBoxSimple*>(box)) {
                view.title = simple->Title();
                view.message = simple->Message();
            }
            if (auto* one = dynamic_cast<game::MessageBoxOneButton*>(box)) {
                if (auto* label = one->button->GetComponentInChildren<engine::Text>())
                    view.buttons.push_back(label->text);
            } else if (auto* several = dynamic_cast<game::MessageBoxMultipleButton*>(box)) {
                for (const auto& child : several->originalButton->transform()->parent()->gameObject()->Children())
                    if (child->activeSelf() && child.get() != several->originalButton->gameObject())
                        if (auto* label = child->GetComponentInChildren<engine::Text>())
                            view.buttons.push_back(label->text);
            }
            boxes.push_back(view);
        }
        return boxes;
    }

    // Taps the active button with that label and lets the tap's frames run.
    void Press(const std::string& label) {
        ASSERT_TRUE(driver.PressButton(label)) << "no button \"" << label << "\" to press";
        driver.Step();
    }

    // The scenes of stack 2, bottom first.
    std::vector<std::string> Screens() {
        std::vector<std::string> names;
        for (const auto& stack : stacker->Stacks())
            if (stack->StackNumber() == 2)
                for (const auto& data : stack->DataToArray()) names.push_back(data->SceneName());
        return names;
    }

    TempFolder folder;
    engine::Engine engine;
    engine::UITestDriver driver;
    game::SceneStackSettings settings;
    engine::GameObject* system = nullptr;
    game::SceneStacker* stacker = nullptr;
    game::API* api = nullptr;
    game::APIManager* manager = nullptr;
};

}  // namespace version_tests
