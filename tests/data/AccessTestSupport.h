#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "DatabaseTestSupport.h"
#include "data/DatabaseAccess.h"
#include "engine/Configuration.h"
#include "engine/DataFolder.h"
#include "engine/Engine.h"

namespace game::testing {

// A key made up for one test run, so that no test depends on a real key.
inline const std::string& ThrowAwayKey() {
    static const std::string key = [] {
        static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        std::random_device device;
        std::string text;
        for (int i = 0; i < 64; ++i) text += alphabet[device() % 64];
        return text;
    }();
    return key;
}

// The boxes the database access asked the box system for.
struct ShownBox {
    OneButtonBox Box;
    bool Dismissed = false;
};

// One run of the application: an engine whose data folder is a temporary folder, the throw-away key
// configured, and the upper layers' hooks standing in for the box system, the network and the upload.
class DatabaseAccessTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Configuration::Global().Set(engine::Configuration::DatabaseKey, ThrowAwayKey());
        app.Get<engine::DataFolder>().SetPath(folder.Path());
        DatabaseAccessServices hooks;
        hooks.ShowOneButtonBox = [this](const OneButtonBox& box) -> std::function<void()> {
            auto shown = std::make_shared<ShownBox>(ShownBox{box});
            boxes.push_back(shown);
            return [shown] { shown->Dismissed = true; };
        };
        hooks.ReturnToTitle = [this] { ++returnsToTitle; };
        hooks.IsReachable = [this] { return reachable; };
        hooks.UpdateUserData = [this] { ++uploads; };
        DatabaseAccessServices::Installed() = std::move(hooks);
    }
    void TearDown() override {
        DatabaseAccess::DismissMaxChangeCountWarningMessageBox();
        DatabaseAccess::Close();
        DatabaseAccessServices::Installed() = {};
    }

    TempFolder folder;
    engine::Engine app;
    std::vector<std::shared_ptr<ShownBox>> boxes;
    int returnsToTitle = 0;
    bool reachable = true;
    int uploads = 0;
};

}  // namespace game::testing
