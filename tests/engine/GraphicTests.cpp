/*
 * Checks the tag parsing of a label, the clamping and native size of an image, an immediate layout
 * pass and the way copied toggles find their group. Each test declares its Engine first, so its
 * objects are created while that engine exists. Results are read straight after the calls, with no
 * frame stepped in between.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/LayoutGroup.h"
#include "engine/Selectable.h"

using namespace engine;
using namespace uitest;

TEST(Text, RichTextTagsStayInTheTextAndOnlyTheParsedTextLosesThem) {
    Engine e;
    auto* label = GameObject::CreateUI("Label")->AddComponent<Text>();
    // The closing a<b opens a bracket that never ends, so the parser has to keep it as text, while
    // the sprite tag goes without leaving a character.
    const std::string written = "<color=#000000>残り 1日</color><sprite name=\"Gem\"> x <b>3</b> a<b";
    label->text = written;
    EXPECT_EQ(label->text, written);
    EXPECT_EQ(label->GetParsedText(), "残り 1日 x 3 a<b");
    label->richText = false;
    EXPECT_EQ(label->GetParsedText(), written);

    const char digits[] = "0001000";
    // Start 2 and length 4 pick characters 2 to 5 of 0001000, which gives 0100.
    label->SetCharArray(digits, 2, 4);
    EXPECT_EQ(label->text, "0100");
    label->SetText("");
    EXPECT_FLOAT_EQ(label->preferredHeight(), 0);
}

TEST(Image, FillAmountIsClampedAndNativeSizeComesFromTheSprite) {
    Engine e;
    SetScreen(1000, 1000);
    Canvas* canvas = MakeCanvas("Canvas");
    Image* image = MakeImage("Image", canvas->transform(), 0, 0, 10, 10);
    image->SetFillAmount(1.5f);
    EXPECT_FLOAT_EQ(image->fillAmount(), 1);
    image->SetFillAmount(-0.5f);
    EXPECT_FLOAT_EQ(image->fillAmount(), 0);
    image->sprite = Sprite::Create("item_007", 128, 64);
    image->SetNativeSize();
    EXPECT_EQ(image->rectTransform()->sizeDelta, (Vector2{128, 64}));
    image->pixelsPerUnitMultiplier = 2;
    // The preferred width divides the sprite's 128 by the multiplier: 128 / 2 = 64.
    EXPECT_FLOAT_EQ(image->preferredWidth(), 64);
}

TEST(Layout, MarkingARectangleOutsideEveryCanvasLaysItOutAtOnce) {
    Engine e;
    auto* row = GameObject::CreateUI("Row");
    row->rectTransform()->sizeDelta = {300, 50};
    auto* group = row->AddComponent<HorizontalLayoutGroup>();
    group->childForceExpandWidth = true;
    GameObject::CreateUI("A", row->transform());
    GameObject::CreateUI("B", row->transform());
    LayoutRebuilder::MarkLayoutForRebuild(row->rectTransform());
    auto* b = static_cast<RectTransform*>(row->transform()->GetChild(1));
    // The two children share the row's 300 evenly, 150 each. B starts at 150 and its position is
    // taken at its middle, 75 further on.
    EXPECT_FLOAT_EQ(b->rect().width, 150);
    EXPECT_FLOAT_EQ(b->anchoredPosition.x, 150 + 75);
}

TEST(Toggle, ACloneOfAGroupWithItsTogglesKeepsToItselfWhileACloneOfOneToggleJoinsTheOriginalGroup) {
    Engine e;
    auto* tmpl = GameObject::CreateTemplate("Tabs", true);
    auto* group = tmpl->AddComponent<ToggleGroup>();
    // Allows a group with no tab on, the state in which the template is copied.
    group->allowSwitchOff = true;
    for (int i = 0; i < 2; ++i) {
        auto* t = GameObject::CreateUI("Tab" + std::to_string(i), tmpl->transform())->AddComponent<Toggle>();
        t->SetIsOnWithoutNotify(false);
        t->SetGroup(group);
    }
    GameObject* a = Instantiate(tmpl);
    GameObject* b = Instantiate(tmpl);
    auto* groupA = a->GetComponent<ToggleGroup>();
    auto* groupB = b->GetComponent<ToggleGroup>();
    // The copied toggles must register with the copied group, or these counts would not be 2 for
    // each clone.
    ASSERT_EQ(groupA->toggles().size(), 2u);
    ASSERT_EQ(groupB->toggles().size(), 2u);
    Toggle* a0 = a->transform()->Find("Tab0")->GetComponent<Toggle>();
    Toggle* b1 = b->transform()->Find("Tab1")->GetComponent<Toggle>();
    a0->SetIsOn(true);
    b1->SetIsOn(true);
    EXPECT_TRUE(a0->isOn());  // separate groups
    EXPECT_EQ(a0->group(), groupA);

    // A copy of one dot, placed beside it, shares the dot's group.
    GameObject* dot = Instantiate(a0->gameObject(), a->transform());
    auto* copy = dot->GetComponent<Toggle>();
    // The group lies outside the copied object, so the reference still points at groupA, which now
    // holds Tab0, Tab1 and the copy.
    EXPECT_EQ(copy->group(), groupA);
    EXPECT_EQ(groupA->toggles().size(), 3u);
    EXPECT_FALSE(a0->isOn());  // the copy came in switched on and took over
    EXPECT_TRUE(copy->isOn());
}
