/*
 * Pins down what sets the box kinds apart: the labels that take the back key, the buttons copied
 * from a hidden template, and the title, scrolling and image areas. Most tests follow one path:
 * `Create` makes a box, its setters fill it, `Show` opens it, and `driver` sends a key or a press.
 * Nothing in these tests watches the boxes themselves, so `trace()` serves to show whether the
 * screen below received the input. A new box starts cancelable, so tests of a back-key action
 * first call `SetCancelable(false)`.
 */
#include <gtest/gtest.h>

#include <memory>

#include "BoxTestSupport.h"
#include "engine/LayoutGroup.h"
#include "engine/Sprite.h"
#include "ui/MessageBoxMultipleButton.h"
#include "ui/MessageBoxMultipleButtonWithImage.h"
#include "ui/MessageBoxOneButton.h"
#include "ui/MessageBoxScroll.h"
#include "ui/MessageBoxSimple.h"
#include "ui/MessageBoxSimpleWithImage.h"

using namespace boxtest;
using game::LocalizedText;
using game::MessageBoxButtonData;
using game::MessageBoxMultipleButton;
using game::MessageBoxMultipleButtonWithImage;
using game::MessageBoxOneButton;
using game::MessageBoxScroll;
using game::MessageBoxSimple;
using game::MessageBoxSimpleWithImage;

namespace {

// GoogleTest builds a new fixture for each test and runs SetUp before its body, so `manager` and
// `driver` can be used from a test's first line.
class Kinds : public BoxTest {
protected:
    void SetUp() override { StartUp(); }

    // The labels of the active buttons made from a template button, in order.
    static std::vector<std::string> RowLabels(const engine::Button* templ) {
        // Walks all children of the template's parent, the template included. The template is left
        // out only because it is inactive; were it active, its own label would be listed as well.
        std::vector<std::string> labels;
        for (const auto& child : templ->transform()->parent()->gameObject()->Children())
            if (child->activeSelf())
                if (auto* label = child->GetComponentInChildren<engine::Text>()) labels.push_back(label->text);
        return labels;
    }
};

// A failing case prints this value as a number, so "1 リトライ" in the output means a MultipleButton
// box labelled リトライ.
enum class Kind { OneButton, MultipleButton, MultipleButtonWithImage };

struct BackKeyCase {
    Kind kind;
    std::string label;
    bool takesBackKey;
};

}  // namespace

// A box that is not cancelable, with one button: the back key runs the button's callback exactly
// when its label is one of the kind's back-key labels, and the box stays open; the key never reaches
// the screen below.
TEST_F(Kinds, BackKeyLabelsOfEachKind) {
    const std::string ok = LocalizedText::GetText("OK");
    const std::string yes = LocalizedText::GetText("Yes");
    const std::string no = LocalizedText::GetText("No");
    // The row with "ok" proves that case matters only if the localized text is exactly "OK", so
    // the test stops here if it is not.
    ASSERT_EQ(ok, "OK");
    // The label sets differ by kind: Yes takes the key on a OneButton box but not on a
    // MultipleButton box, and No does the reverse. "ok" and "閉じる " with its trailing space show
    // that a label must match exactly. The kind with an image takes none of the labels tried, not
    // even OK.
    const std::vector<BackKeyCase> cases = {
        {Kind::OneButton, ok, true},
        {Kind::OneButton, yes, true},
        {Kind::OneButton, "閉じる", true},
        {Kind::OneButton, "タイトルへ", true},
        {Kind::OneButton, "ショップへ", true},
        {Kind::OneButton, "妖怪広場へ", true},
        {Kind::OneButton, no, false},
        {Kind::OneButton, "リトライ", false},
        {Kind::OneButton, "ok", false},
        {Kind::OneButton, "閉じる ", false},
        {Kind::MultipleButton, ok, true},
        {Kind::MultipleButton, no, true},
        {Kind::MultipleButton, "リトライ", true},
        {Kind::MultipleButton, "コンティニューしない", true},
        {Kind::MultipleButton, "あとで", true},
        {Kind::MultipleButton, "バックアップしない", true},
        {Kind::MultipleButton, "復帰しない", true},
        {Kind::MultipleButton, yes, false},
        {Kind::MultipleButton, "いいえ", false},
        {Kind::MultipleButton, "閉じる", false},
        {Kind::MultipleButtonWithImage, ok, false},
        {Kind::MultipleButtonWithImage, no, false},
        {Kind::MultipleButtonWithImage, "リトライ", false},
    };
    for (const BackKeyCase& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.kind)) + " " + c.label);
        // The callback refers to this local, which lives for one pass of the loop, so the box has
        // to be dismissed before the pass ends.
        int runs = 0;
        auto callback = [&runs] { ++runs; };
        // The button setters belong to the concrete kinds, so each branch fills its own type;
        // everything after the branches works through the common base.
        game::MessageBox* box = nullptr;
        if (c.kind == Kind::OneButton) {
            auto* one = manager->Create<MessageBoxOneButton>();
            one->SetButton(MessageBoxButtonData(c.label, callback));
            box = one;
        } else if (c.kind == Kind::MultipleButton) {
            auto* several = manager->Create<MessageBoxMultipleButton>();
            several->AddButton(MessageBoxButtonData(c.label, callback));
            box = several;
        } else {
            auto* image = manager->Create<MessageBoxMultipleButtonWithImage>();
            image->AddButton(MessageBoxButtonData(c.label, callback));
            box = image;
        }
        // Cancelling comes before the back-key action. Without this line the key would close the
        // box, and `runs` would stay 0 even for a label that takes the key.
        box->SetCancelable(false);
        manager->Show(box);
        trace().clear();

        driver.PressBackKey();
        EXPECT_EQ(runs, c.takesBackKey ? 1 : 0);
        EXPECT_EQ(manager->ActiveMessageBoxCount(), 1);
        EXPECT_TRUE(trace().empty()) << "the back key went past the open box";
        // A dismissed box's object lives until the end of the frame, so the step clears it away
        // before the next case creates its own.
        manager->DismissAll();
        driver.Step();
    }
}

// OK takes the back key on this kind, so the box has two possible answers to the key. Cancelling
// wins: the box closes and the callback does not run.
TEST_F(Kinds, CancelableBoxIsCancelledByTheBackKeyBeforeItsAction) {
    auto* box = manager->Create<MessageBoxOneButton>();
    int runs = 0;
    box->SetButton(MessageBoxButtonData(LocalizedText::GetText("OK"), [&] { ++runs; }));
    manager->Show(box);
    ASSERT_TRUE(box->Cancelable());
    trace().clear();
    driver.PressBackKey();
    EXPECT_EQ(manager->ActiveMessageBoxCount(), 0);
    EXPECT_EQ(runs, 0);
    // No sound: only a tap on the background or the cancel button clicks.
    EXPECT_FALSE(audio->IsPlaying("SE_002"));
}

// A box holds one back-key action, and each added button whose label takes the key replaces it.
// リトライ sets it first and OK replaces it, so one key press records "ok" alone.
TEST_F(Kinds, LastBackKeyButtonOfSeveralWinsEvenWithoutCallback) {
    auto* box = manager->Create<MessageBoxMultipleButton>();
    Trace runs;
    box->AddButton(MessageBoxButtonData("リトライ", [&] { runs.push_back("retry"); }));
    box->AddButton(MessageBoxButtonData("はい", [&] { runs.push_back("yes"); }));
    box->AddButton(MessageBoxButtonData(LocalizedText::GetText("OK"), [&] { runs.push_back("ok"); }));
    box->SetCancelable(false);
    manager->Show(box);
    driver.PressBackKey();
    EXPECT_EQ(runs, (Trace{"ok"}));

    // A label that takes the key replaces the action even when its callback is null. No action is
    // left then: the key adds nothing to `runs`, and the box stays open.
    box->AddButton(MessageBoxButtonData("あとで", nullptr));
    EXPECT_FALSE(manager->ExistsAndroidBackKeyAction());
    driver.PressBackKey();
    EXPECT_EQ(runs, (Trace{"ok"}));
    EXPECT_EQ(manager->ActiveMessageBoxCount(), 1);
}

TEST_F(Kinds, AddedButtonsStandInOrderAndRunOnlyTheirCallbacks) {
    auto* box = manager->Create<MessageBoxMultipleButton>();
    box->SetMessage("どれにしますか？");
    Trace presses;
    // `label` is captured by value because the loop variable is gone when a button is pressed; the
    // literals it points to last for the whole program.
    for (const char* label : {"一", "二", "三"})
        box->AddButton(MessageBoxButtonData(label, [&presses, label] { presses.push_back(label); }));
    manager->Show(box);
    driver.Step();
    EXPECT_FALSE(box->originalButton->gameObject()->activeSelf());
    EXPECT_EQ(RowLabels(box->originalButton.Get()), (std::vector<std::string>{"一", "二", "三"}));
    // Pressing the third button before the first shows that each copy kept its own callback, and
    // that a press leaves the box open for the next one.
    ASSERT_TRUE(driver.PressButton("三"));
    ASSERT_TRUE(driver.PressButton("一"));
    EXPECT_EQ(presses, (Trace{"三", "一"}));
    EXPECT_EQ(manager->ActiveMessageBoxCount(), 1);
}

// 閉じる is a back-key label on this kind, so the null callback is met twice, once by the press and
// once by the key. The box is not cancelable, so neither may close it.
TEST_F(Kinds, ButtonWithoutCallbackDoesNothingWhenPressed) {
    auto* one = manager->Create<MessageBoxOneButton>();
    one->SetButton(MessageBoxButtonData("閉じる", nullptr));
    one->SetCancelable(false);
    manager->Show(one);
    driver.Step();
    ASSERT_TRUE(driver.PressButton("閉じる"));
    driver.PressBackKey();
    EXPECT_EQ(manager->ActiveMessageBoxCount(), 1);
}

// The click looks up `ButtonClickCallback` at the moment of the press instead of keeping the
// function given to `SetButton`, so an assignment made in between takes effect and "first" is
// never recorded.
TEST_F(Kinds, OneButtonCallbackIsTheOneHeldAtThePress) {
    auto* box = manager->Create<MessageBoxOneButton>();
    Trace presses;
    box->SetButton(MessageBoxButtonData("閉じる", [&] { presses.push_back("first"); }));
    box->ButtonClickCallback = [&] { presses.push_back("later"); };
    manager->Show(box);
    driver.Step();
    ASSERT_TRUE(driver.PressButton("閉じる"));
    EXPECT_EQ(presses, (Trace{"later"}));
}

// The box is never shown here. `activeSelf` reads an object's own flag, so the title area can be
// checked while the box around it is hidden.
TEST_F(Kinds, EmptyTitleHidesTheTitleAreaOfASimpleBoxOnly) {
    auto* simple = manager->Create<MessageBoxSimple>();
    simple->SetTitle("");
    EXPECT_FALSE(simple->titleRoot->gameObject()->activeSelf());
    simple->SetTitle("お知らせ");
    EXPECT_TRUE(simple->titleRoot->gameObject()->activeSelf());
    EXPECT_EQ(simple->Title(), "お知らせ");

    // The scroll box has no such rule: the object around its title text stays active when the
    // title is empty.
    auto* scroll = manager->Create<MessageBoxScroll>();
    scroll->SetTitle("");
    EXPECT_TRUE(scroll->titleText->gameObject()->Parent()->activeSelf());
}

TEST_F(Kinds, ScrollBoxSizesItsMessageWhenShownAndStartsAtTheTop) {
    auto* box = manager->Create<MessageBoxScroll>();
    std::string text;
    // Thirty lines make the text taller than the 400 the message area prefers, so there is
    // something to scroll.
    for (int i = 0; i < 30; ++i) text += "利用規約の本文です。\n";
    box->SetMessage(text);
    EXPECT_EQ(box->Message(), text);
    EXPECT_EQ(box->scrollText->text, text);
    manager->Show(box);

    auto* element = box->messageText->GetComponent<engine::LayoutElement>();
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->preferredHeight(), 400);
    EXPECT_EQ(element->flexibleHeight(), 800);
    engine::RectTransform* scrollRect = box->scrollText->rectTransform();
    // The position check below says something about scrolling only if the text overflows its area,
    // so this is asserted first.
    ASSERT_GT(scrollRect->rect().height, 400);
    // The top of the text corresponds to minus half its height: a text 1000 high has to stand at y
    // = -500.
    EXPECT_EQ(scrollRect->anchoredPosition.y, -0.5f * scrollRect->rect().height);

    auto* other = manager->Create<MessageBoxScroll>();
    // The first value of the pair becomes the preferred height, in place of the default 400. It is
    // set before `Show`, which is when the message gets its size.
    other->SetLayoutHeight({300, 0});
    manager->Show(other);
    EXPECT_EQ(other->messageText->GetComponent<engine::LayoutElement>()->preferredHeight(), 300);
}

TEST_F(Kinds, ImageBoxShowsItsImageOnlyWhenOneIsAdded) {
    auto* box = manager->Create<MessageBoxSimpleWithImage>();
    EXPECT_FALSE(box->imageGroup->activeSelf());

    engine::GameObject* badge = engine::GameObject::CreateUI("Badge");
    // Set before the badge is handed over, so that the check further down proves that moving it
    // under the image keeps its anchored position.
    badge->rectTransform()->anchoredPosition = {12, 34};
    auto sprite = engine::Sprite::Create("Follower", 256, 256);
    // The size goes to two places, the image's rectangle and its layout element, and the checks
    // below cover both so that they cannot drift apart.
    box->AddImage(sprite, {300, 200}, badge);
    EXPECT_TRUE(box->imageGroup->activeSelf());
    EXPECT_TRUE(box->imageMain->enabled());
    EXPECT_EQ(box->imageMain->sprite, sprite);
    EXPECT_EQ(box->imageMain->rectTransform()->sizeDelta, (engine::Vector2{300, 200}));
    auto* element = box->imageMain->GetComponent<engine::LayoutElement>();
    EXPECT_EQ(element->preferredWidth(), 300);
    EXPECT_EQ(element->preferredHeight(), 200);
    EXPECT_EQ(badge->transform()->parent(), box->imageMain->transform());
    EXPECT_EQ(badge->rectTransform()->anchoredPosition, (engine::Vector2{12, 34}));

    box->SetImageColor({1, 0, 0, 0.5f});
    EXPECT_EQ(box->imageMain->color, (engine::Color{1, 0, 0, 0.5f}));
    // Hiding the image switches off the Image component, the same state an image without a sprite
    // has.
    box->SetImageVisible(false);
    EXPECT_FALSE(box->imageMain->enabled());

    // Without a sprite the image area shows and nothing is drawn in it.
    auto* empty = manager->Create<MessageBoxSimpleWithImage>();
    empty->AddImage(nullptr, {100, 100});
    EXPECT_TRUE(empty->imageGroup->activeSelf());
    EXPECT_FALSE(empty->imageMain->enabled());
}

// The template button must be inactive from creation, before any button is added, or a box would
// show a button that nobody asked for. Once 受け取る is added, the row holds that label alone.
TEST_F(Kinds, ImageBoxWithButtonsKeepsItsTemplateHidden) {
    auto* box = manager->Create<MessageBoxMultipleButtonWithImage>();
    EXPECT_FALSE(box->imageGroup->activeSelf());
    EXPECT_FALSE(box->originalButton->gameObject()->activeSelf());
    int presses = 0;
    box->AddButton(MessageBoxButtonData("受け取る", [&] { ++presses; }));
    manager->Show(box);
    driver.Step();
    EXPECT_EQ(RowLabels(box->originalButton.Get()), (std::vector<std::string>{"受け取る"}));
    ASSERT_TRUE(driver.PressButton("受け取る"));
    EXPECT_EQ(presses, 1);
}
