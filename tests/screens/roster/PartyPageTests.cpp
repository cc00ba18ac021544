// The selected party's page in the party editor over the sample content: members dragged between
// the slots (swapped, moved behind the last member, dropped back or outside), read back from the
// database with the slots' opacity; and the party name typed into the page's field.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ManagementTestSupport.h"
#include "screens/roster/EditablePartyView.h"
#include "screens/roster/PartyEditButtonController.h"

namespace {

constexpr const char* kPage = "Management/PartyEditor/View/Page";

class PartyPage : public managementtest::ManagementRun {
protected:
    game::EditablePartyView* Page() { return Screen()->partyEditorController->partyPage.Get(); }
    engine::GameObject* Slot(int place) { return run->driver.Find(std::string(kPage) + "/Slots/Slot" + std::to_string(place)); }

    // Owned follower record ids of party 1 by place, with their places.
    static std::vector<std::pair<int, int>> Members() {
        std::vector<std::pair<int, int>> rows;
        for (const auto& slot : game::UserParty::GetFromPartyNumber(1)->GetValidUserPartyFollowers())
            rows.emplace_back(slot.place, slot.user_follower_record_id);
        std::sort(rows.begin(), rows.end());
        return rows;
    }
    // The members the slots show, place by place (0 for an empty slot).
    std::vector<int> Shown() {
        std::vector<int> shown;
        for (const auto& slot : Page()->partyView->PartyFollowers())
            shown.push_back(slot->IsValid() ? slot->Data()->userPartyFollower.user_follower_record_id : 0);
        return shown;
    }
};

struct DragCase {
    const char* name;
    int from;
    int to;  // a slot, or -1 for the editor's background beside the slots
    std::vector<std::pair<int, int>> membersAfter;
};

std::ostream& operator<<(std::ostream& out, const DragCase& c) { return out << c.name; }

class PartyDrag : public PartyPage, public testing::WithParamInterface<DragCase> {};

TEST_P(PartyDrag, DropsSwapCompactAndSaveThePlaces) {
    const DragCase& c = GetParam();
    UseFixtureRoster();
    ASSERT_TRUE(game::UserParty::GetFromPartyNumber(1)->AddPartyFollower(4));
    ASSERT_TRUE(Open(true));
    ASSERT_TRUE(run->RunUntil([this] { return Slot(0) && Slot(0)->activeInHierarchy() && run->Settled(); }, {300}));
    ASSERT_EQ(Members(), (std::vector<std::pair<int, int>>{{0, 1}, {1, 2}, {2, 3}, {3, 4}}));

    auto from = run->driver.ScreenPointOf(Slot(c.from));
    auto to = c.to >= 0 ? run->driver.ScreenPointOf(Slot(c.to))
                        : run->driver.ScreenPointOf(run->driver.Find(std::string(kPage) + "/Number"));
    ASSERT_TRUE(from && to);
    if (c.from == c.to) {
        // Across the slot from its left to its right edge: a drag that ends on the slot it began on.
        from->x -= 30;
        to->x += 30;
    }
    auto* floating = Page()->DraggingView();
    ASSERT_NE(floating, nullptr);
    run->Drag(*from, *to, 10);
    run->Step();

    EXPECT_EQ(Members(), c.membersAfter);
    std::vector<int> expectedShown(10, 0);
    for (const auto& [place, member] : c.membersAfter) expectedShown[static_cast<size_t>(place)] = member;
    EXPECT_EQ(Shown(), expectedShown);
    for (const auto& slot : Page()->partyView->PartyFollowers())
        EXPECT_EQ(slot->Alpha(), slot->IsValid() ? 1.0f : 0.0f) << "slot " << slot->Place();
    EXPECT_FALSE(Page()->IsDragging());
    EXPECT_FALSE(floating->gameObject()->activeSelf()) << "the floating copy stayed";
}

const DragCase kDragCases[] = {
    {"OnAnotherMemberSwapsTheTwo", 0, 2, {{0, 3}, {1, 2}, {2, 1}, {3, 4}}},
    {"OnAnEmptySlotPutsTheMemberRightAfterTheLast", 0, 7, {{0, 2}, {1, 3}, {2, 4}, {3, 1}}},
    {"OnItselfChangesNothingAndTheSlotIsOpaqueAgain", 1, 1, {{0, 1}, {1, 2}, {2, 3}, {3, 4}}},
    {"BesideTheSlotsChangesNothingAndTheSlotIsOpaqueAgain", 2, -1, {{0, 1}, {1, 2}, {2, 3}, {3, 4}}},
    {"FromAnEmptySlotDoesNothing", 6, 0, {{0, 1}, {1, 2}, {2, 3}, {3, 4}}},
};

INSTANTIATE_TEST_SUITE_P(Drops, PartyDrag, testing::ValuesIn(kDragCases),
                         [](const testing::TestParamInfo<DragCase>& info) { return std::string(info.param.name); });

TEST_F(PartyPage, ATappedMemberOpensItsWindowWhoseRemovalClosesTheGap) {
    UseFixtureRoster();
    ASSERT_TRUE(game::UserParty::GetFromPartyNumber(1)->AddPartyFollower(4));
    ASSERT_TRUE(Open(true));
    ASSERT_TRUE(run->RunUntil([this] { return Slot(0) && Slot(0)->activeInHierarchy() && run->Settled(); }, {300}));
    auto* window = Screen()->commandWindowController->partyFollowerCommandWindow.Get();
    ASSERT_NE(window, nullptr);

    ASSERT_TRUE(Tap(Slot(6), "an empty slot"));
    EXPECT_FALSE(window->gameObject()->activeSelf()) << "an empty slot opened the window";

    // Place 1 holds record 2: こだま, level 10 + 5.
    ASSERT_TRUE(Tap(Slot(1), "the second member"));
    ASSERT_TRUE(window->gameObject()->activeSelf());
    EXPECT_EQ(window->Target(), Slot(1)->GetComponent<game::PartyFollowerView>());
    EXPECT_EQ(window->characterNameText->text, "こだま");
    EXPECT_EQ(window->levelText->text, "10 + 5");

    ASSERT_TRUE(run->Press("はずす"));
    EXPECT_FALSE(window->gameObject()->activeSelf());
    EXPECT_EQ(Members(), (std::vector<std::pair<int, int>>{{0, 1}, {1, 3}, {2, 4}}));
    EXPECT_EQ(Shown(), (std::vector<int>{1, 3, 4, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_FALSE(Screen()->partyEditorController->ContainsUserFollowerSelectedParty(2));
}

struct RenameCase {
    const char* name;
    std::string typed;
    std::string stored;  // the name as it should be stored, unescaped
};

std::ostream& operator<<(std::ostream& out, const RenameCase& c) { return out << c.name; }

class PartyRename : public PartyPage, public testing::WithParamInterface<RenameCase> {};

TEST_P(PartyRename, TheNameIsTrimmedCutToTenTextElementsAndStoredEscaped) {
    const RenameCase& c = GetParam();
    ASSERT_TRUE(Open(true));
    engine::GameObject* nameObject = run->driver.Find(std::string(kPage) + "/Name");
    ASSERT_TRUE(Tap(nameObject, "the name field"));
    auto* field = nameObject->GetComponent<engine::InputField>();
    ASSERT_TRUE(field->isFocused());
    field->SetTextWithoutNotify("");
    field->TypeText(c.typed);
    field->EndEdit();
    run->Step();

    std::optional<game::UserParty> party = game::UserParty::GetFromPartyNumber(1);
    ASSERT_TRUE(party);
    EXPECT_EQ(party->name, game::UserParty::Escape(c.stored)) << "the stored row";
    EXPECT_EQ(game::UserParty::Unescape(party->name), c.stored);
    EXPECT_EQ(field->text(), c.stored) << "the field shows the stored name";
    EXPECT_FALSE(field->textComponent->richText) << "markup in a name would be interpreted";

    ASSERT_TRUE(run->Press("Management/PartyEditButtons/GridButton"));
    EXPECT_EQ(Screen()->partyEditButtonContller->partyNameBadgeText->text, "①" + c.stored);
    EXPECT_FALSE(Screen()->partyEditButtonContller->partyNameBadgeText->richText);
}

const RenameCase kRenameCases[] = {
    {"TwelveCharactersKeepTheFirstTen", "あいうえおかきくけこさし", "あいうえおかきくけこ"},
    {"CombiningMarksCountWithTheirCharacter", "か\u3099き\u3099く\u3099け\u3099こ\u3099さ\u3099し\u3099す\u3099せ\u3099そ\u3099た\u3099",
     "か\u3099き\u3099く\u3099け\u3099こ\u3099さ\u3099し\u3099す\u3099せ\u3099そ\u3099"},
    {"AccentedLettersCountAsOne", "e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301",
     "e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301"},
    {"BlanksAreTrimmed", " \u3000チーム\u3000 ", "チーム"},
    {"OnlyBlanksKeepTheStoredName", "  \u3000 ", "パーティ1"},
    {"AnEmptyEntryKeepsTheStoredName", "", "パーティ1"},
    {"EmojiCannotBeTyped", "\U0001F600ab", "ab"},
    {"MarkupIsKeptAsText", "<b>強</b>", "<b>強</b>"},
    {"QuotesAndPercentSignsAreStoredAsTyped", "it's 100%", "it's 100%"},
};

INSTANTIATE_TEST_SUITE_P(Names, PartyRename, testing::ValuesIn(kRenameCases),
                         [](const testing::TestParamInfo<RenameCase>& info) { return std::string(info.param.name); });

}  // namespace
