/*
 * Checks the helpers that turn values into label text: sprite tags, remaining and elapsed times,
 * localised strings, numbers, indentation and asset paths. Pure string helpers run as plain tests,
 * while those that need a canvas, the localisation table or master data use a fixture. The
 * localisation table and the shared sprite asset are static state that outlasts a test, so the
 * tests concerned reset them before and after use.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WidgetTestSupport.h"
#include "data/MasterCharacters.h"
#include "data/RulesTestSupport.h"
#include "engine/DateTime.h"
#include "engine/Resources.h"
#include "ui/LocalizedText.h"
#include "ui/PathHelper.h"
#include "ui/StringExtensions.h"
#include "ui/TextElapsedTimeHelper.h"
#include "ui/TextGlobalSpriteAsset.h"
#include "ui/TextHelper.h"
#include "ui/TextLabelExtensions.h"
#include "ui/TextPictograph.h"
#include "ui/TextRemainTimeHelper.h"
#include "ui/TextSetter.h"

using namespace game;
using engine::TimeSpan;

namespace {

// The 24.0 makes the whole sum a double. Span(3, 23, 59, 59) gives 345599 seconds, one short of
// four full days.
TimeSpan Span(int days, int hours, int minutes, int seconds = 0) {
    return TimeSpan::FromSeconds(((days * 24.0 + hours) * 60 + minutes) * 60 + seconds);
}

// The application's own localisation table.
class TextTest : public widgets::WidgetTest {
protected:
    TextTest() {
        // The reset comes before the new root is set, so no text looked up by an earlier test is
        // kept and the table is taken from the client's own resources.
        LocalizedText::Reset();
        app.Get<engine::Resources>().SetRoot(CLIENT_SOURCE_DIR "/content/resources");
    }
    // Leaves no table behind for tests that use another resource root.
    ~TextTest() override { LocalizedText::Reset(); }
};

}  // namespace

// Resource ids are padded to three digits, 7 becoming 007, while longer ones such as 1234 stay
// whole. Names are put in quotes; the item form has none.
TEST(TextHelper, SpriteTagsNameTheSpriteQuotedOrAsAPaddedItemResource) {
    EXPECT_EQ(TextHelper::GetTagFromItemName("Gem"), "<sprite name=\"Gem\">");
    EXPECT_EQ(TextHelper::GetTagFromItemResoureceID(7), "<sprite name=item_007>");
    EXPECT_EQ(TextHelper::GetTagFromItemResoureceID(902), "<sprite name=item_902>");
    EXPECT_EQ(TextHelper::GetTagFromItemResoureceID(1234), "<sprite name=item_1234>");
}

TEST(TextHelper, EveryPictographHasItsSpriteTag) {
    const std::vector<std::pair<TextPictograph, std::string>> cases = {
        {TextPictograph::Check, "Check"},     {TextPictograph::Exp, "Exp"},   {TextPictograph::Gem, "Gem"},
        {TextPictograph::Lock, "Lock"},       {TextPictograph::Money, "Money"}, {TextPictograph::Stamina, "Stamina"},
        {TextPictograph::Moon, "Moon"},       {TextPictograph::Star, "Star"}, {TextPictograph::VipPoint, "item_902"},
    };
    for (const auto& [member, image] : cases) {
        SCOPED_TRACE(image);
        EXPECT_EQ(GetPictographAttribute(member).ImageName(), image);
        EXPECT_EQ(TextPictographExtensions::ToPictographTag(member), "<sprite name=\"" + image + "\">");
    }
    // The value 9 matches none of the pictographs above and gives an empty tag instead of an
    // error.
    EXPECT_EQ(TextPictographExtensions::ToPictographTag(static_cast<TextPictograph>(9)), "");
}

// The base fixture supplies Put, which adds rows to the master data that the item lookups read.
class TextHelperItems : public game::testing::RulesTest {};

TEST_F(TextHelperItems, ItemTagsComeFromTheFirstMatchingItemRow) {
    Item gem{};
    gem.id = 10;
    gem.name = "宝玉";
    // Row id and resource id differ on purpose: looking up item 10 must give item_007, not
    // item_010.
    gem.item_resource_id = 7;
    gem.item_type = ItemType::GachaTicket;
    Put(gem);
    Item second = gem;
    second.id = 11;
    second.item_resource_id = 8;  // the same type again: the first row wins
    Put(second);
    // Copied from the first row, so that id, resource id and type are all that set it apart.
    Item vip = gem;
    vip.id = 12;
    vip.item_resource_id = 902;
    vip.item_type = ItemType::VipPoint;
    Put(vip);

    EXPECT_EQ(TextHelper::GetTagFromItemID(10), "<sprite name=item_007>");
    EXPECT_EQ(TextHelper::GetTagFromItemID(12), "<sprite name=item_902>");
    // Neither an unknown id nor a type without a row is an error; both give an empty tag.
    EXPECT_EQ(TextHelper::GetTagFromItemID(99), "");
    EXPECT_EQ(TextHelper::GetTagFromItemType(ItemType::GachaTicket), "<sprite name=item_007>");
    EXPECT_EQ(TextHelper::GetTagFromItemType(ItemType::VipPoint), "<sprite name=item_902>");
    EXPECT_EQ(TextHelper::GetTagFromItemType(ItemType::Sniper), "");
}

// Only the largest units are shown: from one day on the hours are dropped, from one hour on the
// minutes stay even when they are 0, and seconds never round up, so 59 minutes 59 seconds reads
// 59. The tagged form is red below one hour and black from there on.
TEST_F(TextTest, RemainingTimeShowsDaysOrHoursAndMinutesOrMinutes) {
    struct Case {
        TimeSpan time;
        std::string plain, tagged;
    };
    const std::vector<Case> cases = {
        {Span(1, 5, 0), "残り 1日", "<color=#000000>残り 1日</color>"},
        {Span(3, 23, 59, 59), "残り 3日", "<color=#000000>残り 3日</color>"},
        {Span(0, 5, 7), "残り 5時間 7分", "<color=#000000>残り 5時間 7分</color>"},
        {Span(0, 1, 0), "残り 1時間 0分", "<color=#000000>残り 1時間 0分</color>"},
        {Span(0, 0, 59, 59), "残り 59分", "<color=#ff0000>残り 59分</color>"},
        {Span(0, 0, 0, 30), "残り 0分", "<color=#ff0000>残り 0分</color>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plain);
        EXPECT_EQ(TextRemainTimeHelper::GetRemainTime(c.time, false), c.plain);
        EXPECT_EQ(TextRemainTimeHelper::GetRemainTime(c.time, true), c.tagged);
    }
}

// Units are chosen and cut off as for remaining time: 3 hours 4 minutes 50 seconds gives 4
// minutes, and 59 seconds give 0. Only the spacing and the words around the numbers differ.
TEST_F(TextTest, ElapsedTimeHasNoSpaces) {
    EXPECT_EQ(TextElapsedTimeHelper::GetElapsedTime(Span(2, 3, 0)), "2日前");
    EXPECT_EQ(TextElapsedTimeHelper::GetElapsedTime(Span(0, 3, 4, 50)), "3時間4分前");
    EXPECT_EQ(TextElapsedTimeHelper::GetElapsedTime(Span(0, 0, 5)), "5分前");
    EXPECT_EQ(TextElapsedTimeHelper::GetElapsedTime(Span(0, 0, 0, 59)), "0分前");
}

TEST_F(TextTest, ATextSetterFillsItsLabelAtItsFirstFrameAndKeepsItUpWhenAsked) {
    for (bool update : {false, true}) {
        SCOPED_TRACE(update);
        auto* g = engine::GameObject::CreateUI("Label", CanvasTransform());
        auto* label = g->AddComponent<engine::Text>();
        auto* setter = g->AddComponent<TextSetter>();
        setter->key = "DisplayTimeElapsed";
        setter->text = label;
        setter->update = update;
        // Adding the component and setting its key write nothing yet; the text appears with the
        // first frame.
        EXPECT_EQ(label->text, "");
        driver.Step();
        EXPECT_EQ(label->text, "前");
        // Overwriting the label tells the two modes apart: with `update` the next frame restores
        // the localised text, without it the setter leaves the label alone.
        label->text = "changed";
        driver.Step();
        EXPECT_EQ(label->text, update ? "前" : "changed");
        g->SetActive(false);
    }
}

TEST_F(TextTest, LabelsShareTheOneSpriteAssetWhetherSwitchedOnBeforeOrAfterItIsSet) {
    // The asset is static, so one left by another test would reach the first label as soon as it
    // wakes.
    TextGlobalSpriteAsset::SetSpriteAsset(nullptr);
    auto* early = engine::GameObject::CreateUI("Early", CanvasTransform());
    auto* earlyLabel = early->AddComponent<engine::Text>();
    early->AddComponent<TextGlobalSpriteAsset>();
    auto* gone = engine::GameObject::CreateUI("Gone", CanvasTransform());
    gone->AddComponent<engine::Text>();
    gone->AddComponent<TextGlobalSpriteAsset>();
    EXPECT_EQ(earlyLabel->spriteAsset, nullptr);
    // This label is destroyed before the asset is set. It has to leave the list of awoken texts,
    // or SetSpriteAsset would write to a destroyed object; the list compared below holds the early
    // label alone.
    engine::DestroyImmediate(gone);

    auto atlas = std::make_shared<engine::SpriteAsset>();
    atlas->name = "Pictographs";
    TextGlobalSpriteAsset::SetSpriteAsset(atlas);
    // Setting the asset reaches labels that are already awake; the late label further down picks
    // it up while waking.
    EXPECT_EQ(earlyLabel->spriteAsset, atlas);
    EXPECT_EQ(TextGlobalSpriteAsset::AwokeTexts(), std::vector<engine::Text*>{earlyLabel});

    auto* late = engine::GameObject::CreateUI("Late", CanvasTransform());
    auto* lateLabel = late->AddComponent<engine::Text>();
    late->AddComponent<TextGlobalSpriteAsset>();
    EXPECT_EQ(lateLabel->spriteAsset, atlas);
    // Clears the static asset so that it does not carry over into later tests.
    TextGlobalSpriteAsset::SetSpriteAsset(nullptr);
}

TEST(TextLabelExtensions, SetIntWritesTheDigitsOfTheNumber) {
    // A plain test has no fixture to provide an engine, so it makes its own before creating
    // objects, and the engine goes away with the test.
    engine::Engine app;
    auto* first = engine::GameObject::CreateUI("First")->AddComponent<engine::Text>();
    auto* second = engine::GameObject::CreateUI("Second")->AddComponent<engine::Text>();
    // All values go through the same label, so 7 after 1000 also shows that no old digits remain.
    // The rest cover zero, a trailing zero, the largest 32-bit int with its ten digits, and a
    // minus sign.
    const std::vector<std::pair<int, std::string>> cases = {
        {1000, "1000"}, {7, "7"}, {0, "0"}, {10, "10"}, {99999, "99999"}, {2147483647, "2147483647"}, {-45, "-45"},
    };
    for (const auto& [value, text] : cases) {
        SCOPED_TRACE(text);
        TextLabelExtensions::SetInt(first, value);
        EXPECT_EQ(first->text, text);
    }
    // The shared buffer is reused: a shorter number leaves nothing of a longer one, and each label
    // keeps its own copy.
    TextLabelExtensions::SetInt(first, 123456);
    TextLabelExtensions::SetInt(second, 42);
    EXPECT_EQ(first->text, "123456");
    EXPECT_EQ(second->text, "42");
}

// A negative count repeats nothing, as 0 does. Each indent level adds four spaces to every line,
// including the empty one after a final line break, so "end\n" gains spaces at its end too; level
// 0 returns the text unchanged.
TEST(StringExtensions, RepeatAndIndent) {
    EXPECT_EQ(StringExtensions::Repeat("ab", 3), "ababab");
    EXPECT_EQ(StringExtensions::Repeat("ab", 0), "");
    EXPECT_EQ(StringExtensions::Repeat("ab", -2), "");
    EXPECT_EQ(StringExtensions::Indent("first\nsecond", 2), "        first\n        second");
    EXPECT_EQ(StringExtensions::Indent("one", 1), "    one");
    EXPECT_EQ(StringExtensions::Indent("end\n", 1), "    end\n    ");
    EXPECT_EQ(StringExtensions::Indent("a\n\nb", 0), "a\n\nb");
}

// The path is appended as given, subfolders included. It is written without a leading slash
// because the root already ends in one.
TEST(PathHelper, StreamingAssetPathsJoinTheAndroidAssetRoot) {
    EXPECT_EQ(PathHelper::GetStreamingAssetPath("help/index.html"), "file:///android_asset/help/index.html");
    EXPECT_EQ(PathHelper::GetStreamingAssetPath("policy.html"), "file:///android_asset/policy.html");
}
