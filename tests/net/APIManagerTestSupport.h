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
#include "data/UserDataHooks.h"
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
#include "ui/LocalizedText.h"
#include "ui/MessageBoxManager.h"
#include "ui/MessageBoxMultipleButton.h"
#include "ui/MessageBoxScene.h"

namespace net_tests {

// A folder of its own under the system's temporary folder, removed with everything in it.
class ManagerTempFolder {
public:
    ManagerTempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "client-apimgr-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
        path = pattern;
    }
    ~ManagerTempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::string Path() const { return path.string(); }

private:
    std::filesystem::path path;
};

// A full screen that does nothing.
class PlainScreen : public game::SceneController {
    ENGINE_COMPONENT(PlainScreen)
};

inline void RegisterPlainScreen(const std::string& name) {
    engine::SceneRegistry::Instance().Register(name, [name](engine::Scene&) {
        engine::GameObject* root = engine::GameObject::CreateUI(name);
        root->SetActive(false);
        root->AddComponent<PlainScreen>();
        auto* ui = root->AddComponent<game::SceneUISettings>();
        auto* canvas = root->AddComponent<engine::Canvas>();
        root->AddComponent<engine::GraphicRaycaster>();
        ui->canvases.emplace_back(canvas);
        root->SetActive(true);
    });
}

class APIManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        LoadConfiguration();
        engine::Log::SetEnabled(true);
        engine::Log::Clear();
        game::LocalizedText::Reset();
        engine.Get<engine::DataFolder>().SetPath(folder.Path());
        game::DatabaseAccess::SetHooks({});
        game::ChangeUpload::Install();
        game::DatabaseAccess::Open();
        game::UserDataHooks::Installed() = {};
        game::UserDataHooks::Installed().TrackUserRank = [this](int before, int after) {
            rankReports.emplace_back(before, after);
        };

        game::MessageBoxScene::Register();
        for (const char* name : {"Stage", "Title", "Home"}) RegisterPlainScreen(name);
        settings.requireSceneNames = {game::MessageBoxScene::SceneName};
        settings.stackSettings = {{2, {"Stage", "Title", "Home"}, false}, {12, {game::MessageBoxScene::SceneName}, false}};

        engine::Scene* first = engine.Get<engine::SceneManager>().LoadScene("Stage");
        engine.SetActiveScene(first);
        system = engine::GameObject::Create("SystemManager");
        engine.DontDestroyOnLoad(system);
        stacker = system->AddComponent<game::SceneStacker>();
        auto* audio = system->AddComponent<game::AudioPlayer>();
        audio->Initialize(10);
        if (auto* click = engine.Get<engine::Resources>().Load<game::AudioRequest>("resources:///AudioRequests/SE_002/SE_002"))
            audio->AddRequest(*click);
        game::APIManagerStartup::AddSingletons(*system);
        api = system->GetComponent<game::API>();
        manager = system->GetComponent<game::APIManager>();

        engine::TaskHandle init = stacker->StartCoroutine(stacker->Initialize(&settings));
        for (int i = 0; i < 100 && !init.IsDone(); ++i) engine.Step(1.0f / 30.0f);
        ASSERT_TRUE(init.IsDone());
        boxes = game::MessageBoxManager::Instance();
        ASSERT_NE(boxes, nullptr);
        ASSERT_EQ(TopScreen(), "Stage");
    }

    void TearDown() override {
        game::APIManager::LoadAPIHost() = nullptr;
        game::UserDataHooks::Installed() = {};
        game::DatabaseAccess::Close();
        game::DatabaseAccess::SetHooks({});
        game::LocalizedText::Reset();
    }

    // Start-up's API step with the API host given.
    void InitializeManager(const std::string& host) {
        game::APIManager::LoadAPIHost() = [host] { return host; };
        game::APIManagerStartup().Initialize();
    }

    // Steps frames of 1/30 s until the condition holds or ten seconds of wall time have passed.
    bool RunUntil(const std::function<bool()>& condition, double seconds = 10) {
        auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > end) return false;
            engine.Step(1.0f / 30.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.Step(1.0f / 30.0f);
    }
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
        std::vector<std::string> labels;
        if (!box || !box->originalButton) return labels;
        for (const auto& child : box->originalButton->transform()->parent()->gameObject()->Children())
            if (child->activeSelf() && !child->IsDestroyed())
                if (auto* label = child->GetComponentInChildren<engine::Text>()) labels.push_back(label->text);
        return labels;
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

    ManagerTempFolder folder;
    engine::Engine engine;
    game::SceneStackSettings settings;
    engine::GameObject* system = nullptr;
    game::SceneStacker* stacker = nullptr;
    game::API* api = nullptr;
    game::APIManager* manager = nullptr;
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
