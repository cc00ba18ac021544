#pragma once
// The application on top of the screens (support/ScreenTest.h): a data folder of the test's own, the
// encrypted database, the API client and the API manager on the system object pointed at the test
// server's configuration, accounts made through the client, and the reset of the static services of
// the lower libraries between runs.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "data/DatabaseAccess.h"
#include "data/UserDataServices.h"
#include "engine/Configuration.h"
#include "engine/DataFolder.h"
#include "net/API.h"
#include "net/APIManager.h"
#include "net/APIManagerStartup.h"
#include "net/DataUpdateValidator.h"
#include "net/Endpoints.h"
#include "net/ServerConfig.h"
#include "support/ScopedConfiguration.h"
#include "support/ScreenTest.h"
#include "support/TempFolder.h"

namespace test_support {

// Points the engine's data folder at `path`, with room to spare on its disk.
inline void UseDataFolder(engine::Engine& engine, const std::string& path) {
    engine.Get<engine::DataFolder>().SetPath(path);
    engine.Get<engine::DataFolder>().SetFreeSpaceOverride(uint64_t{64} << 30);
}

// Clears the static services of the screens, the database, the player's data, the version check and
// the API manager. Call it before a run is set up and after it has ended.
inline void ResetAppServices() {
    ResetScreenServices();
    game::DatabaseAccessServices::Installed() = {};
    game::UserDataServices::Installed() = {};
    game::DataUpdateValidator::Reset();
    game::APIManagerServices::Installed().LoadAPIHost = nullptr;
    game::SceneStackerServices::Installed().SceneFailureHandler = nullptr;
}

// The configuration document the test server at `base` publishes for this app.
inline game::ServerConfig PublishedServerConfig(const std::string& base) {
    return game::ServerConfig("Local", base + "/api/", base + "/assetbundle/", base + "/webview/",
                              base + "/master_data/", false);
}

// The data folder of a run: a fresh one of its own, or one given that outlives the run (a run ended
// half way and started again in the same folder). A base of AppRun, so that it outlasts the engine.
class RunDataFolder {
protected:
    RunDataFolder() : own_(std::make_unique<TempFolder>()), path_(own_->Path()) {}
    explicit RunDataFolder(std::string path) : path_(std::move(path)) {}

public:
    const std::string& DataFolderPath() const { return path_; }

private:
    std::unique_ptr<TempFolder> own_;
    std::string path_;
};

// A run of the whole application up to the API: the screens plus the API client and manager, on a data
// folder.
class AppRun : public RunDataFolder, public ScreenRun {
public:
    AppRun() { UseDataFolder(engine, DataFolderPath()); }
    explicit AppRun(std::string dataFolder) : RunDataFolder(std::move(dataFolder)) {
        UseDataFolder(engine, DataFolderPath());
    }

    game::API* api = nullptr;
    game::APIManager* manager = nullptr;

    // Start() with the API client and manager among the system object's singletons.
    [[nodiscard]] testing::AssertionResult StartWithAPI(const std::string& firstScene) {
        return StartWithAPI(firstScene, StartOptions());
    }
    [[nodiscard]] testing::AssertionResult StartWithAPI(const std::string& firstScene, StartOptions options) {
        auto more = std::move(options.addSingletons);
        options.addSingletons = [this, more](engine::GameObject& object) {
            game::APIManagerStartup::AddSingletons(object);
            api = object.GetComponent<game::API>();
            manager = object.GetComponent<game::APIManager>();
            if (more) more(object);
        };
        return Start(firstScene, options);
    }

    // Stores the server's published configuration and runs start-up's API step on its API host.
    void InitializeAPI(const std::string& serverBase) {
        game::ServerConfig::Save(PublishedServerConfig(serverBase));
        game::APIManagerServices::Installed().LoadAPIHost = [] { return game::ServerConfig::Load().APIHost(); };
        game::APIManagerStartup().Initialize();
    }

    // Until no request is queued or in flight.
    bool RunUntilIdle() {
        return RunUntil([this] { return !api->IsCalling() && api->RequestQueue().empty(); });
    }

    // An account made through the client ("/user/create"); its token goes with every later request.
    [[nodiscard]] testing::AssertionResult CreateAccount(const std::string& deviceName) {
        auto create = game::UserCreateAPI::CreateRequest();
        create->Form.platform = game::Platform::Android;
        create->Form.device_name = deviceName;
        create->OnComplete += [this](game::UserCreateAPI::Request& done) {
            manager->UpdateAccessToken(done.Result.ResponseData().access_token);
        };
        api->Call(create);
        if (!RunUntilIdle()) return testing::AssertionFailure() << "the account request did not end";
        if (create->HasError()) return testing::AssertionFailure() << create->Result.Text();
        return testing::AssertionSuccess();
    }
};

}  // namespace test_support
