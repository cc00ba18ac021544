// The gacha's entry check with the real API manager against a peer on loopback: the network check and
// its warning box, the maintenance request, and the version check that decides whether the caller's
// action runs.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/LoopbackServer.h"
#include "engine/SceneManager.h"
#include "framework/SceneController.h"
#include "framework/SceneStacker.h"
#include "framework/SceneUISettings.h"
#include "net/API.h"
#include "net/APIManager.h"
#include "net/APIManagerStartup.h"
#include "net/NetTestSupport.h"
#include "net/ScreenEntryCheck.h"
#include "screens/gacha/GachaSceneController.h"
#include "ui/LocalizedText.h"
#include "ui/MessageBoxManager.h"
#include "ui/MessageBoxScene.h"
#include "ui/MessageBoxSimple.h"
#include "ui/URLSchemeController.h"

namespace {

using game::GachaSceneController;
using game::ScreenEntryCheck;

// A screen that does nothing.
class PlainScreen : public game::SceneController {
    ENGINE_COMPONENT(PlainScreen)
};

// The API client and the API manager on the system object, pointed at the peer; the message-box scene
// for the manager's warning box and a screen "Home"; a screen's error handler (priority 1) that takes
// every failure, traces it and drops the queue.
class GachaEntryCheckTest : public testing::Test {
protected:
    void SetUp() override {
        net_tests::LoadConfiguration();
        engine::Log::SetEnabled(true);
        game::LocalizedText::Reset();
        ScreenEntryCheck::Installed() = {};
        server.server.set_keep_alive_max_count(1);
        Answer(net_tests::Envelope(1));

        game::MessageBoxScene::Register();
        engine::SceneRegistry::Instance().Register("Home", [](engine::Scene&) {
            engine::GameObject* root = engine::GameObject::CreateUI("Home");
            root->AddComponent<PlainScreen>();
            root->AddComponent<game::SceneUISettings>();
        });
        settings.requireSceneNames = {game::MessageBoxScene::SceneName};
        settings.stackSettings = {{2, {"Home"}, false}, {12, {game::MessageBoxScene::SceneName}, false}};
        engine.SetActiveScene(engine.Get<engine::SceneManager>().LoadScene("Home"));
        engine::GameObject* system = engine::GameObject::Create("SystemManager");
        engine.DontDestroyOnLoad(system);
        auto* stacker = system->AddComponent<game::SceneStacker>();
        game::APIManagerStartup::AddSingletons(*system);
        engine::TaskHandle init = stacker->StartCoroutine(stacker->Initialize(&settings));
        for (int i = 0; i < 100 && !init.IsDone(); ++i) engine.Step(1.0f / 30.0f);
        ASSERT_TRUE(init.IsDone());

        game::APIManager::LoadAPIHost() = [this] { return server.Url("/api/"); };
        game::APIManagerStartup().Initialize();
        api = system->GetComponent<game::API>();
        ASSERT_NE(api, nullptr);
        api->AddErrorHandler(std::make_shared<game::APIErrorHandler>(
            [this](game::IAPIRequest& request) {
                trace.push_back("error " + request.URL());
                api->Clear();
                api->ResolveError();
                return true;
            },
            1));
    }
    void TearDown() override {
        ScreenEntryCheck::Installed() = {};
        game::URLSchemeController::Services() = {};
        game::APIManager::LoadAPIHost() = nullptr;
        game::LocalizedText::Reset();
    }

    void Answer(std::string body) {
        {
            std::lock_guard lock(server.mutex);
            answer = std::move(body);
        }
        server.server.Post("/api/gacha/maintenance", [this](const httplib::Request&, httplib::Response& res) {
            std::lock_guard lock(server.mutex);
            res.set_content(answer, "application/json");
        });
    }

    // Steps frames, with short real pauses for the peer, until the queue is idle again.
    void Settle() {
        for (int i = 0; i < 2000 && (i < 2 || api->IsCalling()); ++i) {
            engine.Step(1.0f / 30.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        engine.Step(1.0f / 30.0f);
    }

    std::function<void()> Action() {
        return [this] { trace.push_back("action"); };
    }

    LoopbackServer server;
    engine::Engine engine;
    game::SceneStackSettings settings;
    std::string answer;
    game::API* api = nullptr;
    std::vector<std::string> trace;
};

TEST_F(GachaEntryCheckTest, TheActionRunsAfterTheMaintenanceRequestAndTheVersionCheck) {
    ScreenEntryCheck::Installed().ValidateAll = [this](std::function<void()> action) {
        trace.push_back("validate");
        action();
    };
    GachaSceneController::CheckTransitionable(Action());
    EXPECT_TRUE(trace.empty()) << "the action ran before the server answered";
    Settle();
    EXPECT_EQ(trace, (std::vector<std::string>{"validate", "action"}));
    ASSERT_EQ(server.CountOf("/api/gacha/maintenance"), 1u);
    const auto request = server.Requests().front();
    EXPECT_EQ(request.method, "POST");
    EXPECT_TRUE(request.HasHeader("Api-Hash")) << "the request went out without the API manager";
}

TEST_F(GachaEntryCheckTest, AVersionCheckThatFindsAnUpdateKeepsThePlayerOut) {
    ScreenEntryCheck::Installed().ValidateAll = [this](std::function<void()>) { trace.push_back("update needed"); };
    GachaSceneController::CheckTransitionable(Action());
    Settle();
    EXPECT_EQ(trace, std::vector<std::string>{"update needed"});
}

TEST_F(GachaEntryCheckTest, AFailedRequestGoesToTheErrorChainAndTheActionNeverRuns) {
    Answer(net_tests::Envelope(2, game::ojson::object(), "メンテナンス中です"));
    GachaSceneController::CheckTransitionable(Action());
    Settle();
    EXPECT_EQ(trace, std::vector<std::string>{"error /gacha/maintenance"});
}

TEST_F(GachaEntryCheckTest, WithoutTheNetworkTheWarningBoxComesUpAndNothingIsSent) {
    engine.Get<engine::Device>().internetReachability = engine::NetworkReachability::NotReachable;
    GachaSceneController::CheckTransitionable(Action());
    Settle();
    EXPECT_TRUE(trace.empty());
    EXPECT_EQ(server.CountOf("/api/gacha/maintenance"), 0u);
    auto* boxes = game::MessageBoxManager::Instance();
    ASSERT_EQ(boxes->ActiveMessageBoxCount(), 1);
    auto* box = dynamic_cast<game::MessageBoxSimple*>(boxes->GetMessageBoxAtIndex(0));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->messageText->text, game::APIManager::NotReachableMessage);
}

TEST_F(GachaEntryCheckTest, GachaLinksRunThisCheck) {
    GachaSceneController::Install();
    ASSERT_TRUE(game::URLSchemeController::Services().GachaCheckTransitionable);
    game::URLSchemeController::Services().GachaCheckTransitionable(Action());
    Settle();
    EXPECT_EQ(trace, std::vector<std::string>{"action"});
    EXPECT_EQ(server.CountOf("/api/gacha/maintenance"), 1u);
}

}  // namespace
