#pragma once
// A screen over the sample content without a server: a data folder of the test's own with the master
// tables and a new player's rows in the encrypted database, the real stacker started on the shipped
// stack settings with the boxes and the overlays, and a stand-in "Home" as the first screen. The
// built-in music groups are known to the sound player (sounds are recorded by the engine).
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>

#include "ContentImport.h"
#include "data/DatabaseAccess.h"
#include "data/DatabaseDate.h"
#include "data/UserTables.h"
#include "engine/Configuration.h"
#include "engine/DataFolder.h"
#include "engine/Device.h"
#include "engine/Resources.h"
#include "framework/AudioRequest.h"
#include "framework/OverlayScenes.h"
#include "support/ScreenTest.h"
#include "support/TempFolder.h"
#include "ui/MessageBoxScene.h"

namespace test_support {

class ContentScreenTest : public ::testing::Test {
protected:
    static const std::string& Key() {
        static const std::string key = [] {
            std::random_device device;
            std::string text;
            for (int i = 0; i < 48; ++i) text += "abcdefghijklmnopqrstuvwxyz0123456789"[device() % 36];
            return text;
        }();
        return key;
    }

    TempFolder folder;
    std::unique_ptr<ScreenRun> run;

    void SetUp() override {
        ResetScreenServices();
        Arrivals().clear();
        engine::Configuration::Global().Set(engine::Configuration::DatabaseKey, Key());
        run = std::make_unique<ScreenRun>();
        run->engine.Get<engine::DataFolder>().SetPath(folder.Path());
        run->engine.Get<engine::Device>().internetReachability = engine::NetworkReachability::NotReachable;
        game::DatabaseAccess::Open();
        game::ContentImport::ImportMasterTables(CLIENT_SOURCE_DIR "/content");
        game::ContentImport::ImportNewUserRows(CLIENT_SOURCE_DIR "/content",
                                               game::DatabaseDate::ToText(engine::DateTime(2026, 1, 7, 12, 0, 0, 0, game::DatabaseDate::Offset())));
    }

    void TearDown() override {
        run.reset();
        game::DatabaseAccess::Close();
        ResetScreenServices();
    }

    // The stacker on the shipped settings over the stand-in "Home"; `registerScreens` registers the
    // screens under test first.
    void StartOnHome() {
        game::MessageBoxScene::Register();
        game::OverlayScenes::Register();
        RegisterStandIn("Home");
        UseShippedStackSettings(run->engine, run->settings, {"MessageBox", "Transition"});
        ASSERT_TRUE(run->Start("Home"));
        auto& resources = run->engine.Get<engine::Resources>();
        for (const char* group : {"AudioRequestGroups/BuiltinBGM/CommonBGM",
                                  "AudioRequestGroups/BuiltinSE/CommonSE"})
            if (auto* loaded = resources.Load<game::AudioRequestGroup>(group)) run->audio->AddRequestGroup(*loaded);
        ASSERT_TRUE(run->RunUntil([this] { return run->Settled(); }));
    }
};

}  // namespace test_support
