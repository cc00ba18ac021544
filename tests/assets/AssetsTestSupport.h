#pragma once
#include <gtest/gtest.h>

#include "support/RunFrames.h"
#include "support/TempFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <stdexcept>
#include <string>

#include "assets/Asset.h"
#include "data/AssetBundle.h"
#include "data/DatabaseAccess.h"
#include "engine/Configuration.h"
#include "engine/DataFolder.h"
#include "engine/Engine.h"
#include "engine/Resources.h"

namespace game::testing {

using test_support::TempFolder;

// A key made up for one test run, so that no test depends on a real key.
inline const std::string& ThrowAwayKey() {
    static const std::string key = [] {
        static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
        std::random_device device;
        std::string text;
        for (int i = 0; i < 48; ++i) text += alphabet[device() % 62];
        return text;
    }();
    return key;
}

// One run of the application: an engine whose data folder (database, bundle cache) is a temporary
// folder and whose built-in resources are read from a second temporary folder. The database is
// opened by the tests that need it (UseDatabase, or the first row they write).
class AssetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Configuration::Global().Set(engine::Configuration::DatabaseKey, ThrowAwayKey());
        app.Get<engine::DataFolder>().SetPath(data.Path());
        app.Get<engine::Resources>().SetRoot(resources.Path());
    }
    void TearDown() override { DatabaseAccess::Close(); }

    engine::Resources& Resources() { return app.Get<engine::Resources>(); }

    // A built-in sprite resource "resources:///<path>".
    void WriteSprite(const std::string& path, int size = 64) const {
        resources.Write(path + ".json", "{\"width\": " + std::to_string(size) + ", \"height\": " + std::to_string(size) +
                                            ", \"pivot_x\": 0.5, \"pivot_y\": 0.5}");
    }

    void UseDatabase() {
        if (!DatabaseAccess::IsOpen()) DatabaseAccess::Open();
    }

    template <class T>
    T Put(T row) {
        UseDatabase();
        DatabaseAccess::GetDatabase()->Insert(row);
        return row;
    }
    AssetBundle PutBundle(int id, const std::string& name, const std::string& url, int version = 1,
                          const std::string& crc = "0", bool deleted = false) {
        AssetBundle row;
        row.id = id;
        row.platform = Platform::Android;
        row.path = name;
        row.name = name;
        row.version_code = version;
        row.crc = crc;
        row.url = url;
        row.is_deleted = deleted;
        return Put(row);
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) app.Step(1.0f / 30.0f);
    }
    // Steps frames, each after the transfers under way have been waited for, until the condition holds;
    // false when it still does not after the budget.
    bool StepUntil(const std::function<bool()>& condition, int maxFrames = 3000) {
        return test_support::RunFramesUntil(app, condition, test_support::Frames{maxFrames});
    }

    TempFolder data;
    TempFolder resources;
    engine::Engine app;
};

}  // namespace game::testing
