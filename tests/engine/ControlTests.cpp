/*
 * Drives toggles, sliders and input fields both from code and through simulated taps and drags,
 * and checks their state together with the notices they raise. Each test creates the Engine before
 * any object, and the pointer tests also set the screen size and make an event system and a canvas
 * before they tap. Listeners append each notice to a vector, so the comparisons cover the order
 * and number of notices as well as their content.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/InputField.h"
#include "engine/Selectable.h"
#include "engine/UITestDriver.h"

using namespace engine;
using namespace uitest;

namespace {
// Three toggles, 100 units square, with left edges at 100, 300 and 500, so a tap at x 150 hits T0
// and one at x 350 hits T1. The listeners write to changes through the captured this, so a row
// must stay at its address and outlive any notice from its toggles.
struct ToggleRow {
    ToggleGroup* group;
    std::vector<Toggle*> toggles;
    std::vector<std::string> changes;

    explicit ToggleRow(bool allowSwitchOff) {
        SetScreen(1000, 1000);
        MakeEventSystem();
        Canvas* canvas = MakeCanvas("Canvas");
        group = canvas->gameObject()->AddComponent<ToggleGroup>();
        group->allowSwitchOff = allowSwitchOff;
        for (int i = 0; i < 3; ++i) {
            auto* t = MakeImage("T" + std::to_string(i), canvas->transform(), 100.0f + 200 * i, 100, 100, 100)
                          ->gameObject()
                          ->AddComponent<Toggle>();
            // The toggle is put in the off state before it has a group or a listener, so every
            // test starts from three toggles that are off and this setup leaves no entry in
            // changes.
            t->SetIsOnWithoutNotify(false);
            t->SetGroup(group);
            t->onValueChanged.Add([this, i](bool on) { changes.push_back("T" + std::to_string(i) + (on ? "+" : "-")); });
            toggles.push_back(t);
        }
    }
    std::vector<bool> States() const {
        std::vector<bool> out;
        for (auto* t : toggles) out.push_back(t->isOn());
        return out;
    }
};
using Lines = std::vector<std::string>;
}  // namespace

TEST(Toggle, AGroupKeepsOneToggleOnAndReportsEveryChange) {
    Engine e;
    ToggleRow row(false);
    UITestDriver driver(e);
    driver.Step();  // the group switches the first toggle on at its start
    row.changes.clear();
    driver.Tap({350, 150});
    EXPECT_EQ(row.States(), (std::vector<bool>{false, true, false}));
    // The toggle that loses its place reports before the one that was tapped.
    EXPECT_EQ(row.changes, (Lines{"T0-", "T1+"}));
    // Tapping the toggle that is on cannot switch it off; the change is reported again as on.
    row.changes.clear();
    driver.Tap({350, 150});
    EXPECT_EQ(row.States(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(row.changes, (Lines{"T1+"}));
    // Switching on from code works the same; without notice nothing is raised.
    row.changes.clear();
    row.toggles[2]->SetIsOnWithoutNotify(true);
    EXPECT_EQ(row.States(), (std::vector<bool>{false, false, true}));
    // The silence covers the whole group: T1 was switched off by this call and reports nothing
    // either.
    EXPECT_EQ(row.changes, Lines{});
    EXPECT_EQ(row.group->GetFirstActiveToggle(), row.toggles[2]);
}

TEST(Toggle, AGroupThatAllowsSwitchingOffLetsTheLastToggleGoAndAnInactiveToggleLeavesTheGroup) {
    Engine e;
    ToggleRow row(true);
    UITestDriver driver(e);
    // With switching off allowed, the first tap turns T0 on and the second turns the same toggle
    // off again, leaving none on.
    driver.Tap({150, 150});
    driver.Tap({150, 150});
    EXPECT_EQ(row.States(), (std::vector<bool>{false, false, false}));
    EXPECT_FALSE(row.group->AnyTogglesOn());
    EXPECT_EQ(row.changes, (Lines{"T0+", "T0-"}));

    row.toggles[0]->SetIsOn(true);
    row.toggles[1]->gameObject()->SetActive(false);
    row.toggles[1]->SetIsOn(true);  // not in the group while inactive
    EXPECT_EQ(row.States(), (std::vector<bool>{true, true, false}));
    row.toggles[1]->gameObject()->SetActive(true);  // rejoins on, and switches the others off
    EXPECT_EQ(row.States(), (std::vector<bool>{false, true, false}));
}

TEST(Toggle, AGroupThatMustKeepOneOnSwitchesTheFirstOnAtStart) {
    Engine e;
    ToggleRow row(false);
    // One step is enough for the group to start. It picks the first toggle and, unlike the silent
    // setup, raises a notice for it.
    e.Step(1.0f / 30);
    EXPECT_EQ(row.States(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(row.changes, (Lines{"T0+"}));
}

TEST(Slider, TheValueStaysInItsRangeAndChangesAreReportedOnlyWhenItReallyChanges) {
    Engine e;
    auto* slider = GameObject::CreateUI("Slider")->AddComponent<Slider>();
    std::vector<float> changes;
    slider->onValueChanged.Add([&](float v) { changes.push_back(v); });
    slider->SetMaxValue(10);
    // From the range 0 to 10, 15 is held to 10 and reported, 10 again is no change, -3 is held to
    // 0 and reported, and 4 is set silently. That leaves exactly 10 and 0 in changes.
    slider->SetValue(15);
    slider->SetValue(10);
    slider->SetValue(-3);
    slider->SetValueWithoutNotify(4);
    EXPECT_EQ(changes, (std::vector<float>{10, 0}));
    EXPECT_FLOAT_EQ(slider->value(), 4);
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.4f);
    // Narrowing the range moves the value into it, with a notice.
    slider->SetMaxValue(2);
    EXPECT_FLOAT_EQ(slider->value(), 2);
    EXPECT_EQ(changes.back(), 2);
    // Setting the same maximum again moves nothing, so the count stays at three: 10, 0 and 2.
    slider->SetMaxValue(2);
    EXPECT_EQ(changes.size(), 3u);
    slider->SetWholeNumbers(true);
    slider->SetValue(1.4f);
    EXPECT_FLOAT_EQ(slider->value(), 1);
    // 1.4 was already rounded to 1 as the fourth notice. 1.2 also rounds to 1, and the comparison
    // is made after rounding, so there is no fifth.
    slider->SetValue(1.2f);
    EXPECT_EQ(changes.size(), 4u);
    slider->SetNormalizedValue(0.75f);
    EXPECT_FLOAT_EQ(slider->value(), 2);  // 1.5 rounds to even
}

TEST(Slider, PressingAndDraggingAlongTheSliderSetsTheValueAndMovesTheFill) {
    Engine e;
    SetScreen(1000, 1000);
    MakeEventSystem();
    Canvas* canvas = MakeCanvas("Canvas");
    RectTransform* sliderRect = MakeRect("Slider", canvas->transform(), 100, 100, 400, 50);
    sliderRect->gameObject()->AddComponent<Image>();
    auto* slider = sliderRect->gameObject()->AddComponent<Slider>();
    RectTransform* area = MakeStretched("FillArea", sliderRect);
    slider->fillRect = MakeStretched("Fill", area);
    slider->SetMaxValue(10);
    UITestDriver driver(e);
    // The slider spans x 100 to 500. A press at 200 lies 100 / 400 = 0.25 along it, which gives
    // 2.5 of 10, and the fill's right anchor takes the same fraction.
    driver.Tap({200, 120});
    EXPECT_FLOAT_EQ(slider->value(), 2.5f);
    EXPECT_FLOAT_EQ(slider->fillRect->anchorMax.x, 0.25f);
    // The drag ends at 450, so 350 / 400 = 0.875 and the value is 8.75.
    driver.Drag({200, 120}, {450, 120}, 5);
    EXPECT_FLOAT_EQ(slider->value(), 8.75f);
    slider->SetInteractable(false);
    // On an interactable slider this tap would give 1.25; the old value must remain.
    driver.Tap({150, 120});
    EXPECT_FLOAT_EQ(slider->value(), 8.75f);
}

TEST(InputField, TypedTextFollowsTheContentTypeTheCheckAndTheLimit) {
    Engine e;
    auto* field = GameObject::CreateUI("Field")->AddComponent<InputField>();
    auto* label = GameObject::CreateUI("Label", field->transform())->AddComponent<Text>();
    field->textComponent = label;
    std::vector<std::string> changes;
    field->onValueChanged.Add([&](const std::string& t) { changes.push_back(t); });

    field->TypeText("ignored");  // not focused
    EXPECT_EQ(field->text(), "");
    field->ActivateInputField();
    field->contentType = InputField::ContentType::IntegerNumber;
    // The letter is refused, and so is the second minus, because a sign is accepted only at the
    // front.
    field->TypeText("-12a3-");
    EXPECT_EQ(field->text(), "-123");
    EXPECT_EQ(label->text, "-123");

    field->SetText("");
    field->contentType = InputField::ContentType::Standard;
    field->characterLimit = 6;
    // A check that refuses halves of surrogate pairs keeps characters outside the basic plane out.
    field->onValidateInput = [](const std::string&, int, char16_t c) -> char16_t {
        return c >= 0xD800 && c < 0xE000 ? 0 : c;
    };
    // The check sees one UTF-16 unit at a time, so the emoji arrives as two halves and both are
    // refused, while the three kana pass.
    field->TypeText("あ😀いう");
    EXPECT_EQ(field->text(), "あいう");
    field->onValidateInput = nullptr;
    field->TypeText("😀えお");  // the emoji takes two of the three places left
    EXPECT_EQ(field->text(), "あいう😀え");
    // Backspace removes a whole character: the first call takes え, the second takes both halves of
    // the emoji, so no lone half is left in the text.
    field->Backspace();
    field->Backspace();
    EXPECT_EQ(field->text(), "あいう");
    field->SetText("abcdefgh");  // code is held to the limit too
    EXPECT_EQ(field->text(), "abcdef");

    field->contentType = InputField::ContentType::Password;
    // text() keeps the real content and only the label is masked, with one asterisk for each of
    // the four characters.
    field->SetText("pass");
    EXPECT_EQ(label->text, "****");
    // Typing reports once per accepted character, a surrogate pair counting as one, while SetText
    // reports once for the whole string. Refused characters and those beyond the limit leave no
    // entry.
    EXPECT_EQ(changes, (Lines{"-", "-1", "-12", "-123", "", "あ", "あい", "あいう", "あいう😀", "あいう😀え",
                              "あいう😀", "あいう", "abcdef", "pass"}));
}

TEST(InputField, ATapFocusesItAndATapElsewhereEndsTheEditing) {
    Engine e;
    SetScreen(1000, 1000);
    MakeEventSystem();
    Canvas* canvas = MakeCanvas("Canvas");
    auto* field = MakeImage("Field", canvas->transform(), 100, 100, 400, 80)->gameObject()->AddComponent<InputField>();
    std::vector<std::string> ended;
    field->onEndEdit.Add([&](const std::string& t) { ended.push_back(t); });
    UITestDriver driver(e);
    driver.Tap({200, 140});
    EXPECT_TRUE(field->isFocused());
    field->TypeText("name");
    // This point lies outside the field, which covers x 100 to 500 and y 100 to 180, so focus is
    // lost and the edit ends with the text typed so far.
    driver.Tap({800, 800});
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, Lines{"name"});
    // A read-only field ignores the typed x, yet ending the edit still reports the unchanged text.
    field->readOnly = true;
    driver.Tap({200, 140});
    field->TypeText("x");
    field->EndEdit();
    EXPECT_EQ(ended, (Lines{"name", "name"}));
}
