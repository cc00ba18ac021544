// The shop's entry check asks the shop's maintenance endpoint, through the real API manager, before the
// caller's action runs, and shop links run it.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/LoopbackServer.h"
#include "net/API.h"
#include "net/APIManager.h"
#include "net/APIManagerStartup.h"
#include "net/NetTestSupport.h"
#include "net/ScreenEntryCheck.h"
#include "screens/shop/ShopSceneController.h"
#include "ui/URLSchemeController.h"

namespace {

TEST(ShopEntryCheck, ShopLinksAskTheShopMaintenanceBeforeTheActionRuns) {
    net_tests::LoadConfiguration();
    game::ScreenEntryCheck::Installed() = {};
    LoopbackServer server;  // outlives the engine, whose connections to it close first
    engine::Engine engine;
    server.server.Post("/api/shop/maintenance", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(net_tests::Envelope(1), "application/json");
    });
    server.server.set_keep_alive_max_count(1);
    engine::GameObject* system = engine::GameObject::Create("SystemManager");
    game::APIManagerStartup::AddSingletons(*system);
    game::APIManager::LoadAPIHost() = [&server] { return server.Url("/api/"); };
    game::APIManagerStartup().Initialize();
    game::API* api = system->GetComponent<game::API>();
    ASSERT_NE(api, nullptr);

    game::ShopSceneController::Install();
    ASSERT_TRUE(game::URLSchemeController::Services().ShopCheckTransitionable);
    std::vector<std::string> trace;
    game::URLSchemeController::Services().ShopCheckTransitionable([&] { trace.push_back("action"); });
    EXPECT_TRUE(trace.empty());
    for (int i = 0; i < 2000 && (i < 2 || api->IsCalling()); ++i) {
        engine.Step(1.0f / 30.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    engine.Step(1.0f / 30.0f);
    EXPECT_EQ(trace, std::vector<std::string>{"action"});
    EXPECT_EQ(server.CountOf("/api/shop/maintenance"), 1u);
    game::URLSchemeController::Services() = {};
    game::APIManager::LoadAPIHost() = nullptr;
}

}  // namespace
