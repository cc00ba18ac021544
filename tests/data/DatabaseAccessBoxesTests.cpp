// The database access's boxes as the box system shows them, and its way back to the title.
#include <gtest/gtest.h>

#include "../ui/BoxTestSupport.h"
#include "data/DatabaseAccess.h"
#include "data/DatabaseAccessBoxes.h"
#include "ui/MessageBoxOneButton.h"

namespace {

// Runs the installed box services against the real box manager and scene stacks, so that a test
// can press the buttons by their text and step the frames that follow.
class DatabaseAccessBoxesTest : public boxtest::BoxTest {
protected:
    DatabaseAccessBoxesTest() {
        engine::SceneRegistry::Instance().Register("Title", [](engine::Scene&) {
            engine::GameObject* root = engine::GameObject::CreateUI("Title");
            root->AddComponent<boxtest::HomeController>();
            root->AddComponent<game::SceneUISettings>();
        });
        // The Title scene has to be both registered and listed in a stack's settings before
        // StartUp, since the second test travels to it by name.
        settings.stackSettings[0].sceneNames.push_back("Title");
        game::DatabaseAccessBoxes::Install();
    }
    // The installed services are shared by the whole process, so they are emptied here and do not
    // outlive this fixture.
    ~DatabaseAccessBoxesTest() override { game::DatabaseAccessServices::Installed() = {}; }

    // The box shown last has the highest index. The result is null when no box is active and also
    // when the front box is of another type.
    game::MessageBoxOneButton* Forefront() const {
        int count = manager->ActiveMessageBoxCount();
        return count ? dynamic_cast<game::MessageBoxOneButton*>(manager->GetMessageBoxAtIndex(count - 1)) : nullptr;
    }
};

TEST_F(DatabaseAccessBoxesTest, TheBoxIsAPlainOneButtonBoxThatTheDatabaseAccessCloses) {
    StartUp();
    int presses = 0;
    auto dismiss = game::DatabaseAccessServices::Installed().ShowOneButtonBox(
        {game::DatabaseAccess::MaxChangeCountMessage, game::DatabaseAccess::MaxChangeCountButton, [&] { ++presses; }});
    ASSERT_TRUE(dismiss);
    game::MessageBoxOneButton* box = Forefront();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Title(), "");
    EXPECT_EQ(box->Message(), "データをバックアップするため、\nネットワークに接続してください。");
    EXPECT_FALSE(box->Cancelable());
    driver.Step();

    // The button retries and leaves the box open until the database access closes it.
    ASSERT_TRUE(driver.PressButton("リトライ"));
    // Several frames pass so that a close set off by the press would have had time to show.
    for (int i = 0; i < 5; ++i) driver.Step();
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(manager->ActiveMessageBoxCount(), 1);
    dismiss();
    EXPECT_EQ(manager->ActiveMessageBoxCount(), 0);
    dismiss();  // a second close of a closed box is harmless
    for (int i = 0; i < 5; ++i) driver.Step();
}

// The unrelated box lies under the lock box, so a count of zero at the end shows that the return
// closes both and not just the one whose button was pressed.
TEST_F(DatabaseAccessBoxesTest, TheLockBoxLeadsBackToTheTitleClosingEveryBox) {
    StartUp();
    game::DatabaseAccessServices::Installed().ShowOneButtonBox({"other", "OK", [] {}});
    game::OneButtonBox lock;
    lock.Message = game::DatabaseAccess::LockedMessage;
    lock.ButtonText = game::DatabaseAccess::LockedButton;
    lock.OnButton = [] { game::DatabaseAccessServices::Installed().ReturnToTitle(); };
    game::DatabaseAccessServices::Installed().ShowOneButtonBox(lock);
    ASSERT_EQ(manager->ActiveMessageBoxCount(), 2);
    driver.Step();

    ASSERT_TRUE(driver.PressButton("タイトルへ"));
    auto top = [&] {
        auto data = stacker->Peek(2);
        return data ? data->SceneName() : std::string();
    };
    // The scene change takes a number of frames; the bound of 200 turns a change that never
    // finishes into a failed expectation instead of an endless loop.
    for (int i = 0; i < 200 && top() != "Title"; ++i) driver.Step();
    EXPECT_EQ(manager->ActiveMessageBoxCount(), 0);
    EXPECT_EQ(top(), "Title");
    for (const auto& stack : stacker->Stacks()) {
        if (stack->StackNumber() == 2) {
            // One entry means that Title replaced the scenes below it and was not pushed on top of
            // them.
            EXPECT_EQ(stack->DataCount(), 1);
        }
    }
}

}  // namespace
