// The way out of a full screen that failed: the failure box, whose one button leads to the title.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "FullScreenTestSupport.h"
#include "ui/MessageBoxManager.h"
#include "ui/MessageBoxOneButton.h"
#include "ui/SceneFailureBox.h"

using namespace screentest;

namespace {

// A full screen whose appearing step throws a frame after it began.
class BrokenScreen : public TestScreen {
    ENGINE_COMPONENT(BrokenScreen)
    bool SceneDidAppearEnabled() const override { return true; }
    engine::Task<> SceneDidAppear() override {
        co_await engine::NextFrame{};
        throw std::runtime_error("the screen broke while appearing");
    }
};

engine::Task<> ThrowAfterAFrame() {
    co_await engine::NextFrame{};
    throw std::runtime_error("a task of the screen broke");
}

class SceneFailure : public FullScreenTest {
protected:
    SceneFailure() {
        engine::SceneRegistry::Instance().Register("Broken", [](engine::Scene&) {
            engine::GameObject* root = SceneRootWithCanvas("Broken");
            root->AddComponent<BrokenScreen>()->sceneName = "Broken";
            root->SetActive(true);
        });
        settings.stackSettings[0].sceneNames.push_back("Broken");
        for (const char* name : {"Title", "Home", "Broken"})
            Setups()[name] = {.floating = false, .header = false, .deviceInformation = false};
        game::SceneFailureBox::Install();
    }
    ~SceneFailure() override { game::SceneStackerServices::Installed().SceneFailureHandler = nullptr; }

    std::string TopScreen() {
        auto top = stacker->Peek(2);
        return top ? top->SceneName() : "";
    }
    // The open boxes' messages.
    std::vector<std::string> Boxes() {
        std::vector<std::string> messages;
        auto* manager = game::MessageBoxManager::Instance();
        for (int i = 0; manager && i < manager->ActiveMessageBoxCount(); ++i)
            if (auto* box = dynamic_cast<game::MessageBoxOneButton*>(manager->GetMessageBoxAtIndex(i)))
                messages.push_back(box->Message());
        return messages;
    }
    // Steps frames until the condition holds, at most `limit`.
    bool StepUntil(const std::function<bool()>& condition, int limit = 300) {
        for (int i = 0; i < limit && !condition(); ++i) driver.Step();
        return condition();
    }
    // Starts on "Home", lets `fail` break something, and follows the failure box to the title.
    void FailAndGoToTheTitle(const std::function<void()>& fail) {
        StartUp("Home");
        fail();
        ASSERT_TRUE(StepUntil([&] { return !Boxes().empty(); })) << "no box";
        Settle();
        EXPECT_EQ(Boxes(), std::vector<std::string>{"エラーが発生しました。\nタイトルに遷移します。"});
        auto* box = dynamic_cast<game::MessageBoxOneButton*>(game::MessageBoxManager::Instance()->GetMessageBoxAtIndex(0));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->Title(), "");
        EXPECT_FALSE(box->Cancelable());

        // Another scene failing meanwhile adds no box.
        stacker->Peek(12)->SceneController()->StartCoroutine(ThrowAfterAFrame());
        driver.Step(3);
        EXPECT_EQ(Boxes().size(), 1u);

        ASSERT_TRUE(driver.PressButton("タイトルへ"));
        ASSERT_TRUE(StepUntil([&] { return TopScreen() == "Title" && !Busy(); }));
        EXPECT_TRUE(Boxes().empty());
        // The title goes on like any screen.
        stacker->ClearAndPush("Home");
        Settle();
        EXPECT_EQ(TopScreen(), "Home");
        EXPECT_TRUE(Boxes().empty());
    }
};

}  // namespace

TEST_F(SceneFailure, AScreenWhoseTaskThrowsEndsAtTheBoxThatLeadsToTheTitle) {
    FailAndGoToTheTitle([this] { Screen("Home")->StartCoroutine(ThrowAfterAFrame()); });
}

TEST_F(SceneFailure, AScreenWhoseStepThrowsEndsAtTheBoxThatLeadsToTheTitle) {
    FailAndGoToTheTitle([this] { stacker->ClearAndPush("Broken"); });
}
