#pragma once
// What the tests of an application run against the test server start from: the shared test server
// (one process for the test binary, reset before each test), a data folder of the test's own, and one
// run of the application at a time, begun with the start-up's hooks as the wiring installs them and
// ended where it stands, as a killed application.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "battle/rules/BattleRulesServices.h"
#include "data/DatabaseAccess.h"
#include "data/DatabaseAccessBoxes.h"
#include "engine/Log.h"
#include "screens/home/OfferWallConnector.h"
#include "screens/missions/MissionManager.h"
#include "support/AppTest.h"
#include "support/TempFolder.h"
#include "support/TestServer.h"

namespace test_support {

class AppServerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        LoadConfiguration();
        server = &TestServer::Shared();
    }
    static void TearDownTestSuite() { server = nullptr; }

    void SetUp() override {
        ASSERT_NE(server->Port(), 0);
        Admin("POST", "/reset");
    }
    void TearDown() override { EndRun(); }

    static testserver_tests::ojson Admin(const std::string& method, const std::string& path,
                                         const testserver_tests::ojson& body = testserver_tests::ojson::object()) {
        return server->Admin(method, path, body);
    }
    static std::string Base() { return server->Base(); }

    // A new run of the application in `dataFolder` (the test's own folder when empty), with the log on
    // and cleared, the services of the last run gone and what the start-up installs before the database
    // opens: the mission manager's and offer wall's reports and the database's lock box.
    void BeginRun(const std::string& dataFolder = {}) {
        run = std::make_unique<AppRun>(dataFolder.empty() ? folder.Path() : dataFolder);
        engine::Log::SetEnabled(true);
        engine::Log::Clear();
        ResetServices();
        game::MissionManager::Install();
        game::OfferWallConnector::Install();
        game::DatabaseAccessBoxes::Install();
    }

    // The static services of every library a run touches.
    virtual void ResetServices() {
        ResetAppServices();
        game::BattleRulesServices::Installed() = {};
        game::MissionManager::Reset();
    }

    // Ends the run where it stands, as a killed application.
    void EndRun() {
        if (!run) return;
        game::DatabaseAccess::Close();
        ResetServices();
        run.reset();
    }

    engine::Engine& Engine() { return run->engine; }
    void Step(int frames = 1) { run->Step(frames); }

    static inline TestServer* server = nullptr;
    TempFolder folder;
    std::unique_ptr<AppRun> run;
};

}  // namespace test_support
