// The gacha's entry check against a peer on loopback: the network check, the maintenance request, and
// the version check that decides whether the caller's action runs.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/Device.h"
#include "engine/LoopbackServer.h"
#include "net/API.h"
#include "net/NetTestSupport.h"
#include "net/ScreenEntryCheck.h"
#include "screens/gacha/GachaSceneController.h"
#include "ui/URLSchemeController.h"

namespace {

using game::GachaSceneController;
using game::ScreenEntryCheck;

class GachaEntryCheckTest : public testing::Test {
protected:
    void SetUp() override {
        net_tests::LoadConfiguration();
        ScreenEntryCheck::Installed() = {};
        engine::GameObject* holder = engine::GameObject::Create("API");
        api = holder->AddComponent<game::API>();
        api->Initialize();
        api->HostURL = server.Url("/api/");
        api->AddErrorHandler(std::make_shared<game::APIErrorHandler>(
            [this](game::IAPIRequest& request) {
                trace.push_back("error " + request.URL());
                api->Clear();
                api->ResolveError();
                return true;
            },
            1));
        Answer(net_tests::Envelope(1));
    }
    void TearDown() override {
        ScreenEntryCheck::Installed() = {};
        game::URLSchemeController::Services() = {};
    }

    void Answer(std::string body) {
        std::lock_guard lock(server.mutex);
        answer = std::move(body);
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

    // The peer outlives the engine, whose connections to it close first.
    LoopbackServer server;
    engine::Engine engine;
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
    EXPECT_EQ(server.Requests().front().method, "POST");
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

TEST_F(GachaEntryCheckTest, WithoutTheNetworkNothingIsSent) {
    // The API manager's check shows its warning box and answers false.
    ScreenEntryCheck::Installed().CheckReachableAndShowWarningMessage = [this] {
        trace.push_back("warning box");
        return false;
    };
    GachaSceneController::CheckTransitionable(Action());
    Settle();
    EXPECT_EQ(trace, std::vector<std::string>{"warning box"});

    // Without it, the device's network state decides.
    ScreenEntryCheck::Installed().CheckReachableAndShowWarningMessage = nullptr;
    engine.Get<engine::Device>().internetReachability = engine::NetworkReachability::NotReachable;
    GachaSceneController::CheckTransitionable(Action());
    Settle();
    EXPECT_EQ(trace, std::vector<std::string>{"warning box"});
    EXPECT_EQ(server.CountOf("/api/gacha/maintenance"), 0u);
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
