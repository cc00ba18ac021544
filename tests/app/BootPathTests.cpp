// The client's first launch through its own wiring: the logo leads to the title, a tap on the title to
// the user policy, and its acceptance to the tutorial's stage select, with no request made.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Wiring.h"
#include "data/DatabaseAccess.h"
#include "data/Prefs.h"
#include "engine/Boot.h"
#include "engine/Configuration.h"
#include "engine/DataFolder.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/TempFolder.h"
#include "engine/UITestDriver.h"
#include "engine/VideoPlayer.h"
#include "framework/SceneStacker.h"
#include "framework/TransitionSceneController.h"
#include "net/API.h"
#include "screens/title/MessageBoxUserPolicy.h"
#include "support/FirstLaunch.h"
#include "ui/MessageBoxManager.h"

namespace {

// Boots the wired client in a fresh data folder and plays it by a UI driver, without a window.
// SetUp loads the settings, points the engine at its folders and starts the first scene; the test
// then alternates between waiting and acting. Each wait names the exact screen stack it expects
// and also asks that the stacks have settled, so no tap lands in the middle of a transition. The
// driver steps the same engine that the test reads its state from.
class BootPath : public ::testing::Test {
protected:
    void SetUp() override {
        const char* argv[] = {"client"};
        std::string error;
        ASSERT_TRUE(engine::Configuration::Global().Load(1, argv, &error)) << error;
        engine.Get<engine::DataFolder>().SetPath(data.Path());
        engine.Get<engine::Resources>().SetRoot(CLIENT_SOURCE_DIR "/content/resources");
        auto& boot = engine.Get<engine::Boot>();
        game::app::Wire(boot);
        ASSERT_NE(boot.Start(game::app::FirstScene), nullptr);
    }
    // Runs before the members are destroyed, so the database is closed while its engine and data
    // folder still exist.
    void TearDown() override { game::DatabaseAccess::Close(); }

    std::vector<std::string> Screens() const { return test_support::MainStackScreens(); }
    bool Settled() const { return test_support::StacksSettled(); }
    // Tests the condition before each step, so a condition that already holds costs no frame.
    bool RunUntil(const std::function<bool()>& condition, int cap = 3000) {
        for (int frame = 0; frame < cap; ++frame) {
            if (condition()) return true;
            driver.Step();
        }
        // The loop ends on a step, so this last check covers the state which that step left.
        return condition();
    }
    static game::MessageBoxUserPolicy* PolicyBox() {
        auto* manager = game::MessageBoxManager::Instance();
        // A missing manager ends the loop at once and gives null, the same answer as no policy
        // box.
        for (int i = 0; manager && i < manager->ActiveMessageBoxCount(); ++i)
            if (auto* box = dynamic_cast<game::MessageBoxUserPolicy*>(manager->GetMessageBoxAtIndex(i))) return box;
        return nullptr;
    }

    TempFolder data;
    engine::Engine engine;
    engine::UITestDriver driver{engine};
};

TEST_F(BootPath, AFreshDataFolderGoesFromTheLogoThroughThePolicyToTheTutorialsStageSelect) {
    ASSERT_TRUE(RunUntil([this] { return Screens() == std::vector<std::string>{"Logo"} && Settled(); }));
    // The logo and the caution play by themselves; then the title, whose movie a tap ends.
    ASSERT_TRUE(RunUntil([this] { return Screens() == std::vector<std::string>{"Title"} && Settled(); }));
    // The title can settle before its movie starts, so the tap has to wait for the movie itself.
    ASSERT_TRUE(RunUntil([this] { return engine.Get<engine::Video>().IsFullScreenMoviePlaying(); }));
    driver.Tap({10, 10});
    ASSERT_FALSE(engine.Get<engine::Video>().IsFullScreenMoviePlaying());

    ASSERT_TRUE(driver.Press(driver.Find("Title/Background")));
    driver.Step();
    // The box has to be there one step after the press; no longer wait is granted.
    game::MessageBoxUserPolicy* box = PolicyBox();
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(driver.Press(box->checkToggle->gameObject()));
    ASSERT_TRUE(driver.PressButton("OK"));
    // Title stays beneath StageSelect: the comparison covers the whole stack and its order.
    ASSERT_TRUE(
        RunUntil([this] { return Screens() == std::vector<std::string>{"Title", "StageSelect"} && Settled(); }));
    EXPECT_TRUE(game::Prefs::Get(game::PrefsKeys::DidAcceptUserPolicy));
    auto* api = game::API::Instance();
    ASSERT_NE(api, nullptr);
    EXPECT_FALSE(api->IsCalling());
    EXPECT_TRUE(api->RequestQueue().empty());
}

}  // namespace
