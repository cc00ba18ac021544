/*
 * Follows a box through its life in the manager: `Create` makes it hidden and unlisted, `Show`
 * lists it in front, and `Dismiss` runs its callbacks, unlists it and leaves its object to go at
 * the end of the frame. `Watch` and `WatchChanges` write box callbacks and list changes into one
 * `trace()`, so a single comparison fixes their order. A "changed" entry carries the number of
 * listed boxes, and "on" or "off" tells whether the box was active at that callback. Tests of
 * order clear the trace just before the call they examine.
 */
#include <gtest/gtest.h>

#include "BoxTestSupport.h"
#include "engine/Resources.h"
#include "framework/ClickAudio.h"
#include "ui/MessageBoxMultipleButton.h"
#include "ui/MessageBoxOneButton.h"
#include "ui/MessageBoxSimple.h"

using namespace boxtest;
using game::MessageBox;
using game::MessageBoxButtonData;
using game::MessageBoxManager;
using game::MessageBoxOneButton;
using game::MessageBoxSimple;

namespace {

// A box class that no template carries.
class UnregisteredBox : public game::MessageBox {
    ENGINE_COMPONENT(UnregisteredBox)
};

class Manager : public BoxTest {
protected:
    void SetUp() override { StartUp(); }

    // The box comes back hidden and unlisted, so the caller still has to show it. Trace entries
    // begin with `name`, so boxes in one test need different names to be told apart.
    MessageBoxSimple* Make(const std::string& name) {
        MessageBoxSimple* box = manager->Create<MessageBoxSimple>();
        box->gameObject()->name = name;
        Watch(box, name);
        return box;
    }
};

}  // namespace

TEST_F(Manager, CreatedBoxIsHiddenUnlistedAndAlreadyCancelable) {
    MessageBoxSimple* box = manager->Create<MessageBoxSimple>();
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->gameObject()->activeSelf());
    // A box hangs under the root from creation, so being a child of the root does not mean being
    // open; only the list behind `ActiveMessageBoxCount` tells that.
    EXPECT_EQ(box->transform()->parent(), manager->root.Get());
    EXPECT_EQ(box->transform()->localScale, engine::Vector3::one());
    EXPECT_EQ(manager->ActiveMessageBoxCount(), 0);
    // Created() registered the frame's cancel button, with the closing click sound.
    EXPECT_TRUE(box->Cancelable());
    ASSERT_NE(box->cancelButton.Get(), nullptr);
    EXPECT_EQ(box->cancelButton->GetComponent<game::ClickAudio>()->AudioRequestName(), "SE_002");
}

TEST_F(Manager, ShowsInOrderWithTheLastShownInFront) {
    WatchChanges();
    MessageBoxSimple* a = Make("A");
    MessageBoxSimple* b = Make("B");
    trace().clear();
    manager->Show(a);
    manager->Show(b);
    // OnChanged comes before the box's show callbacks, while the box is still hidden.
    EXPECT_EQ(trace(), (Trace{"changed 1", "A.WillShow off", "A.DidShow on", "changed 2", "B.WillShow off",
                              "B.DidShow on"}));
    EXPECT_EQ(manager->ActiveMessageBoxCount(), 2);
    EXPECT_EQ(manager->GetMessageBoxAtIndex(0), a);
    EXPECT_EQ(manager->GetMessageBoxAtIndex(1), b);
    // An index past the end gives null, so callers can probe for a box without checking the count
    // first.
    EXPECT_EQ(manager->GetMessageBoxAtIndex(2), nullptr);

    // Only the forefront box counts for cancelling.
    a->SetCancelable(false);
    EXPECT_TRUE(manager->CanCancelForefront());
    a->SetCancelable(true);
    b->SetCancelable(false);
    EXPECT_FALSE(manager->CanCancelForefront());
    // The locked box B is in front, so the call does nothing. It does not fall through to A,
    // although A is cancelable.
    manager->CancelForefront();
    EXPECT_EQ(manager->ActiveMessageBoxCount(), 2);
}

TEST_F(Manager, DismissClosesTheBoxThenUnlistsItThenRaisesOnChanged) {
    MessageBoxSimple* a = Make("A");
    MessageBoxSimple* b = Make("B");
    manager->Show(a);
    manager->Show(b);
    WatchChanges();
    // Starting at -1 tells a callback that never ran from one that saw an empty list.
    int countInDidDismiss = -1;
    b->DidDismissCallback.Add([&] { countInDidDismiss = manager->ActiveMessageBoxCount(); });
    trace().clear();

    manager->Dismiss(b);
    EXPECT_EQ(trace(), (Trace{"B.WillDismiss on", "B.DidDismiss off", "changed 1"}));
    // B is still counted during its own DidDismiss, since it leaves the list only after its
    // callbacks. Code in such a callback must not take the count as the number of boxes that
    // remain.
    EXPECT_EQ(countInDidDismiss, 2);
    EXPECT_EQ(manager->GetMessageBoxAtIndex(0), a);

    // Taken while the object still exists; the reference turns null once the step has destroyed
    // it, whereas the raw pointer `b` would dangle.
    engine::Ref<MessageBox> gone(b);
    driver.Step();
    EXPECT_EQ(gone.Get(), nullptr);
}

TEST_F(Manager, DismissAllClosesOldestFirst) {
    MessageBoxSimple* a = Make("A");
    MessageBoxSimple* b = Make("B");
    manager->Show(a);
    manager->Show(b);
    WatchChanges();
    trace().clear();
    manager->DismissAll();
    // Each box is closed completely, its list change included, before the next one starts, so the
    // count goes to 1 and then to 0.
    EXPECT_EQ(trace(), (Trace{"A.WillDismiss on", "A.DidDismiss off", "changed 1", "B.WillDismiss on",
                              "B.DidDismiss off", "changed 0"}));
    EXPECT_EQ(manager->ActiveMessageBoxCount(), 0);
}

TEST_F(Manager, BoxShownFromDidDismissIsForefrontAfterTheRemoval) {
    MessageBoxSimple* a = Make("A");
    MessageBoxSimple* b = Make("B");
    MessageBoxSimple* c = Make("C");
    manager->Show(a);
    manager->Show(b);
    // Added after the callback that `Make` installed, so "B.DidDismiss" is recorded before
    // anything that showing C causes.
    b->DidDismissCallback.Add([&] { manager->Show(c); });
    WatchChanges();
    trace().clear();

    manager->Dismiss(b);
    // C joins the list while B is still in it; B leaves after its callbacks.
    EXPECT_EQ(trace(), (Trace{"B.WillDismiss on", "B.DidDismiss off", "changed 3", "C.WillShow off", "C.DidShow on",
                              "changed 2"}));
    // The list goes from A, B to A, B, C and then to A, C. The removal has to pick out B itself;
    // dropping the last entry would lose C, which is open.
    ASSERT_EQ(manager->ActiveMessageBoxCount(), 2);
    EXPECT_EQ(manager->GetMessageBoxAtIndex(0), a);
    EXPECT_EQ(manager->GetMessageBoxAtIndex(1), c);
}

TEST_F(Manager, BoxNeverShownIsClosedWithoutChangingTheListAndOnlyOnce) {
    MessageBoxSimple* open = Make("Open");
    manager->Show(open);
    MessageBoxSimple* hidden = Make("Hidden");
    WatchChanges();
    trace().clear();

    manager->Dismiss(hidden);
    // OnChanged is raised although the list did not change: the count stays 1, the box left open.
    // WillDismiss reports "off" because this box was never active.
    EXPECT_EQ(trace(), (Trace{"Hidden.WillDismiss off", "Hidden.DidDismiss off", "changed 1"}));
    EXPECT_EQ(manager->GetMessageBoxAtIndex(0), open);

    // Its object lives to the end of the frame; a second dismissal does nothing.
    trace().clear();
    manager->Dismiss(hidden);
    // Cancelling goes the same way as a second dismissal: the box is already closed, so no
    // callback runs again and OnChanged is not raised.
    hidden->Cancel();
    EXPECT_TRUE(trace().empty());
    engine::Ref<MessageBox> gone(hidden);
    driver.Step();
    EXPECT_EQ(gone.Get(), nullptr);
}

TEST_F(Manager, UnknownKindIsLoggedAndRefused) {
    // Drops the lines logged during start-up, so that the count below covers only the refused
    // `Create`.
    engine::Log::Clear();
    // `Create` looks for a template that carries the requested class. None carries this one, so it
    // returns null and logs a single error that names the class.
    EXPECT_EQ(manager->Create<UnregisteredBox>(), nullptr);
    int errors = 0;
    for (const auto& line : engine::Log::Lines())
        if (line.level == engine::LogLevel::Error &&
            line.text == "UnregisteredBoxは有効なメッセージボックスのコンポーネントではありません。")
            ++errors;
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(manager->ActiveMessageBoxCount(), 0);
}

TEST_F(Manager, BackKeyActionRunsWithoutClosingTheBox) {
    MessageBoxSimple* box = Make("A");
    manager->Show(box);
    EXPECT_FALSE(manager->ExistsAndroidBackKeyAction());
    // Calling this with no action set is allowed and has no effect, so callers need not ask
    // `ExistsAndroidBackKeyAction` first.
    manager->ExecuteAndroidBackKeyAction();  // nothing to run
    int runs = 0;
    box->SetAndroidBackKeyAction([&] { ++runs; });
    EXPECT_TRUE(manager->ExistsAndroidBackKeyAction());
    manager->ExecuteAndroidBackKeyAction();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(manager->ActiveMessageBoxCount(), 1);

    // Replaces the counting action. The box now closes only because the action itself dismisses
    // it, and that happens while the action is still running.
    box->SetAndroidBackKeyAction([&] { manager->Dismiss(box); });
    manager->ExecuteAndroidBackKeyAction();
    EXPECT_EQ(manager->ActiveMessageBoxCount(), 0);
    // The question is put to the forefront box, so with no box open the answer is false.
    EXPECT_FALSE(manager->ExistsAndroidBackKeyAction());
}

TEST_F(Manager, CancelButtonShowsExactlyWhileCancelableAndClosesTheBox) {
    MessageBoxOneButton* box = manager->Create<MessageBoxOneButton>();
    box->SetMessage("本文");
    int presses = 0;
    box->SetButton(MessageBoxButtonData("閉じる", [&] { ++presses; }));
    box->SetCancelable(false);
    manager->Show(box);
    driver.Step();
    EXPECT_FALSE(box->cancelButton->gameObject()->activeSelf());
    // `PressButton` returns false when it finds no button it can press, which is how a hidden
    // cancel button shows up here.
    EXPECT_FALSE(driver.PressButton("×"));

    box->SetCancelable(true);
    // Read without a frame step in between: on an open box `SetCancelable` switches the button at
    // once.
    EXPECT_TRUE(box->cancelButton->gameObject()->activeSelf());
    ASSERT_TRUE(driver.PressButton("×"));
    EXPECT_EQ(manager->ActiveMessageBoxCount(), 0);
    // The × cancels the box and leaves the callback of 閉じる alone, so closing a box this way never
    // counts as choosing its button.
    EXPECT_EQ(presses, 0);
    EXPECT_TRUE(audio->IsPlaying("SE_002"));
}

TEST_F(Manager, ButtonPressRunsOnlyItsCallback) {
    MessageBoxOneButton* box = manager->Create<MessageBoxOneButton>();
    int presses = 0;
    box->SetButton(MessageBoxButtonData("タイトルへ", [&] { ++presses; }));
    manager->Show(box);
    driver.Step();
    ASSERT_TRUE(driver.PressButton("タイトルへ"));
    // The second press can succeed only if the first left the box open and its button live; a
    // callback that wants the box closed has to dismiss it.
    ASSERT_TRUE(driver.PressButton("タイトルへ"));
    EXPECT_EQ(presses, 2);
    EXPECT_EQ(manager->ActiveMessageBoxCount(), 1);
}

// A manager outside its scene: nothing is open before it is initialised, and the first Create
// initialises it from its templates.
TEST(ManagerAlone, CountsNothingBeforeInitialiseAndInitialisesOnFirstCreate) {
    // A plain TEST has no fixture behind it, so the engine, the manager and its root are all set
    // up by hand here.
    engine::Engine engine;
    game::MessageBoxScene::Register();
    engine::GameObject* g = engine::GameObject::CreateUI("Manager");
    auto* manager = g->AddComponent<MessageBoxManager>();
    // `Create` places new boxes under this root, so it has to be set before the first box is made.
    manager->root = engine::GameObject::CreateUI("Root", g->transform())->transform();
    EXPECT_EQ(manager->ActiveMessageBoxCount(), 0);
    auto* templ = engine.Get<engine::Resources>().Load<MessageBox>("resources:///MessageBox/MessageBoxSimple");
    ASSERT_NE(templ, nullptr);
    // The template goes in before the first `Create`, because that call is what initialises the
    // manager from this list.
    manager->messageBoxTemplates.emplace_back(templ);
    MessageBoxSimple* box = manager->Create<MessageBoxSimple>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(manager->ActiveMessageBoxCount(), 0);
    manager->Show(box);
    EXPECT_EQ(manager->ActiveMessageBoxCount(), 1);
    // This kind is a real box class, yet it is refused: what a manager can create depends on the
    // templates it was given, and this one holds only the simple box.
    EXPECT_EQ(manager->Create<game::MessageBoxMultipleButton>(), nullptr);
}
