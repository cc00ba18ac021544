// The party editor's party commands over the sample content, driven through its buttons, the party
// menu's balloon and the boxes: adding, moving, copying, deleting and auto-editing parties, each
// case read back from the database, with the selected party and the party-edit button's badge.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "ManagementTestSupport.h"
#include "assets/SpriteResource.h"
#include "data/DatabaseAccess.h"
#include "engine/Resources.h"
#include "engine/TextFormat.h"
#include "framework/AfterTitleOverlayScenes.h"
#include "framework/PopUIManager.h"
#include "screens/roster/MenuBalloonUI.h"
#include "screens/roster/MessageBoxAutoEdit.h"
#include "screens/roster/MessageBoxPartySlotList.h"
#include "screens/roster/PartyEditButtonController.h"
#include "ui/LocalizedText.h"

namespace {

// A party as the tests compare it, free of database ids, so that expected rows can be written by
// hand.
struct PartyRow {
    int number;
    std::string name;
    // Owned follower record ids in place order.
    std::vector<int> members;
    // Compares number, name and members in order, so the same followers in other places make a
    // different party.
    bool operator==(const PartyRow&) const = default;
};

// Used by GoogleTest when a comparison fails; party 2 with one member prints as "2 パーティ2 [4 ]".
std::ostream& operator<<(std::ostream& out, const PartyRow& row) {
    out << row.number << " " << row.name << " [";
    for (int m : row.members) out << m << " ";
    return out << "]";
}

// One run of the editor: the parties before, the steps, and what must be found afterwards in the
// database, on the page and in anything left open. The defaulted fields at the end mean that
// nothing is left open and that the order of the members counts.
struct PartyCase {
    const char* name;
    int parties;   // active parties before, named by their numbers; 1 holds 1 2 3, 2 holds 4
    int selected;  // "SelectedPartyNumber" when the screen opens
    // Run after the parties are made and before the screen opens; null when the sample needs no
    // change.
    const char* sql;
    // Button labels or paths; "slot:i" taps the slot list's cell i, "type:i" the auto-edit box's button i,
    // "back" presses the back key.
    std::vector<std::string> steps;
    // Counted separately, because `partiesAfter` may name just some of the parties.
    int activeAfter;
    std::vector<PartyRow> partiesAfter;  // checked by number; the others as they were made
    int selectedAfter;
    bool addButtonShown;
    std::vector<std::string> balloon = {};   // the items of a balloon left open
    std::string openBoxMessage = {};         // the message of a box left open
    std::string guardText = {};              // the guarded cell's text of a slot list left open
    bool sortedMembers = false;              // the members are compared as a set
};

std::ostream& operator<<(std::ostream& out, const PartyCase& c) { return out << c.name; }

// Reads the parties from the database in a form that does not depend on the order in which rows
// come back: slots are sorted by place and parties by number.
std::vector<PartyRow> ActiveParties(bool sortedMembers) {
    std::vector<PartyRow> rows;
    for (const game::UserParty& party : game::UserParty::GetActiveUserPartys()) {
        std::vector<game::UserPartyFollower> slots = party.GetValidUserPartyFollowers();
        std::stable_sort(slots.begin(), slots.end(), [](const auto& a, const auto& b) { return a.place < b.place; });
        // Names are stored escaped; undoing that lets the cases give them as the player reads
        // them.
        PartyRow row{party.number, game::UserParty::Unescape(party.name), {}};
        for (const auto& slot : slots) row.members.push_back(slot.user_follower_record_id);
        // Gives up the place order for cases where just the set of members is settled, such as
        // auto-editing.
        if (sortedMembers) std::sort(row.members.begin(), row.members.end());
        rows.push_back(row);
    }
    std::sort(rows.begin(), rows.end(), [](const PartyRow& a, const PartyRow& b) { return a.number < b.number; });
    return rows;
}

class PartyCommands : public managementtest::ManagementRun, public testing::WithParamInterface<PartyCase> {
protected:
    // Goes through the open screen, so it can be used only after Open.
    game::PartyEditorController* Editor() { return Screen()->partyEditorController.Get(); }

    // Carries out one step and waits until the screen has taken it in. Failures come back as a
    // result that names the step, so the assertion in the caller shows where a sequence broke off.
    [[nodiscard]] testing::AssertionResult RunStep(const std::string& step) {
        // rfind with position 0 can match at the very start only, which makes this a prefix test.
        if (step.rfind("slot:", 0) == 0) {
            auto* box = test_support::OpenBox<game::MessageBoxPartySlotList>();
            if (!box) return testing::AssertionFailure() << "no slot list for " << step;
            // Both prefixes are five characters long, so the rest is the number: "slot:2" gives 2,
            // the third cell and thus party 3.
            std::size_t index = std::stoul(step.substr(5));
            // The index comes from the table, so it is checked before it is used on the cells.
            if (index >= box->Cells().size()) return testing::AssertionFailure() << "no cell for " << step;
            if (!Tap(box->Cells()[index]->gameObject(), step)) return testing::AssertionFailure() << "missed " << step;
        } else if (step.rfind("type:", 0) == 0) {
            auto* box = test_support::OpenBox<game::MessageBoxAutoEdit>();
            if (!box) return testing::AssertionFailure() << "no auto-edit box for " << step;
            std::size_t index = std::stoul(step.substr(5));
            if (index >= box->buttons.size()) return testing::AssertionFailure() << "no button for " << step;
            if (!Tap(box->buttons[index]->gameObject(), step)) return testing::AssertionFailure() << "missed " << step;
        } else if (step == "back") {
            run->driver.PressBackKey();
        } else if (!run->Press(step)) {
            return testing::AssertionFailure() << "no button " << step;
        }
        // The editor's own settling is waited for as well, because its pages may still be moving
        // when the screens are at rest; the next step would otherwise hit a page on its way.
        if (!run->RunUntil([this] { return run->Settled() && !Editor()->IsSettling(); }, {300}))
            return testing::AssertionFailure() << "did not settle after " << step;
        return testing::AssertionSuccess();
    }

    std::vector<std::string> BalloonLabels() {
        std::vector<std::string> labels;
        game::PopUIManager* manager = game::PopUIManager::Instance();
        // Without a manager, without an open balloon or with another kind of pop-up the result is
        // an empty list, which is what cases that leave no balloon expect.
        auto* balloon = manager ? dynamic_cast<game::MenuBalloonUI*>(manager->ActiveUI()) : nullptr;
        if (!balloon) return labels;
        for (const auto& child : balloon->gameObject()->Children())
            if (child->activeSelf())
                if (auto* item = child->GetComponent<game::MenuBalloonItem>()) labels.push_back(item->label->text);
        return labels;
    }
};

// Parties that a case names must match it, and the others must be as they were before the steps,
// so a command that touches a neighbour is caught without listing every party. The page, the add
// button, open boxes and the badge are then checked against the same database rows.
TEST_P(PartyCommands, LeaveThePartiesAsTheCommandSays) {
    const PartyCase& c = GetParam();
    UseFixtureRoster();
    // Party 1 comes with the fixture, so the loop starts at 2 and adds nothing when a case has one
    // party.
    for (int n = 2; n <= c.parties; ++n) ASSERT_TRUE(game::UserParty::AddEmptyParty());
    if (c.parties >= 2) {
        // A member of its own makes party 2 recognizable after a move or a delete; the parties
        // from 3 on are empty and differ by name.
        ASSERT_TRUE(game::UserParty::GetFromPartyNumber(2)->AddPartyFollower(4));
    }
    if (c.sql) managementtest::Sql(c.sql);
    // Set before opening, since the editor picks its first page from it.
    game::Prefs::SetInt("SelectedPartyNumber", c.selected);
    game::AfterTitleOverlayScenes::Register();
    run->stacker->Push("PopUI");
    ASSERT_TRUE(run->RunUntil([this] { return run->Settled() && game::PopUIManager::Instance(); }, {300}));
    ASSERT_TRUE(Open(true));
    ASSERT_TRUE(run->RunUntil([this] { return !Editor()->IsSettling() && Editor()->SelectedPage(); }, {300}));
    // Taken after the screen has opened and settled, so whatever opening writes is not put down to
    // the command.
    std::vector<PartyRow> before = ActiveParties(c.sortedMembers);

    for (const std::string& step : c.steps) ASSERT_TRUE(RunStep(step));
    run->Step();  // the pages look at their guards once a frame

    std::vector<PartyRow> after = ActiveParties(c.sortedMembers);
    EXPECT_EQ(static_cast<int>(after.size()), c.activeAfter);
    for (const PartyRow& row : after) {
        // Matched by number and not by position. After deleting party 2 of 3, the former party 3
        // is found as number 2 and still has its old name.
        auto expected = std::find_if(c.partiesAfter.begin(), c.partiesAfter.end(),
                                     [&](const PartyRow& e) { return e.number == row.number; });
        if (expected != c.partiesAfter.end()) {
            EXPECT_EQ(row, *expected);
        } else {
            auto old = std::find_if(before.begin(), before.end(), [&](const PartyRow& e) { return e.number == row.number; });
            // A party that neither the case names nor existed before has no row to compare with,
            // so the test stops here instead of reading past the end.
            ASSERT_NE(old, before.end()) << "a party the case does not name: " << row;
            EXPECT_EQ(row, *old) << "a party the command should not touch changed";
        }
    }
    EXPECT_EQ(Editor()->SelectedPartyNumber(), c.selectedAfter);
    // The page scroller rests on the selected party's page, which shows that party unguarded.
    game::EditablePartyView* page = Editor()->SelectedPage();
    ASSERT_NE(page, nullptr) << "the selected party's page is not shown";
    // Pages are counted from 0 and parties from 1, so party 3 rests at the position of page 2.
    EXPECT_FLOAT_EQ(Editor()->scroller->ScrollPosition(), Editor()->scroller->ScrollPositionOf(c.selectedAfter - 1));
    EXPECT_FALSE(page->guardObject->activeSelf());
    std::vector<int> shown;
    // A page has slots for empty places too; these carry no follower and are skipped.
    for (const auto& slot : page->partyView->PartyFollowers())
        if (slot->IsValid()) shown.push_back(slot->Data()->userPartyFollower.user_follower_record_id);
    if (c.sortedMembers) std::sort(shown.begin(), shown.end());
    auto selectedRow = std::find_if(after.begin(), after.end(), [&](const PartyRow& r) { return r.number == c.selectedAfter; });
    // The row is dereferenced below, so a selected number without an active party has to end the
    // test here.
    ASSERT_NE(selectedRow, after.end());
    EXPECT_EQ(shown, selectedRow->members) << "the page shows other members";
    EXPECT_EQ(page->partyView->nameInputField->text(), selectedRow->name);
    EXPECT_EQ(Editor()->partyEditorView->addPartyButton->gameObject()->activeInHierarchy(), c.addButtonShown);
    EXPECT_EQ(BalloonLabels(), c.balloon);

    // Stays empty when no box has a message, which is what the default in the case expects. For a
    // slot list the text is taken from the box's own label.
    std::string boxMessage;
    for (const auto& box : test_support::OpenBoxes())
        if (!box.message.empty()) boxMessage = box.message;
    auto* slotList = test_support::OpenBox<game::MessageBoxPartySlotList>();
    if (slotList) boxMessage = slotList->messageText->text;
    EXPECT_EQ(boxMessage, c.openBoxMessage);
    std::string guard;
    if (slotList) {
        // At most one cell is expected to be guarded, the source of the move, and its text is what
        // the case gives.
        for (const auto& cell : slotList->Cells())
            if (cell->guardImage->activeInHierarchy()) guard = cell->guardText->text;
    }
    EXPECT_EQ(guard, c.guardText);

    // With nothing left open, the grid look shows the selected party's badge.
    if (c.balloon.empty() && c.openBoxMessage.empty() && !slotList) {
        // Left out when a balloon or box remains, as it would still be in front of the button.
        ASSERT_TRUE(run->Press("Management/PartyEditButtons/GridButton"));
        auto selected = game::UserParty::GetFromPartyNumber(c.selectedAfter);
        ASSERT_TRUE(selected);
        // The expected badge is put together from the stored name, so it also holds after a
        // command has renamed the party under this number.
        EXPECT_EQ(Screen()->partyEditButtonContller->partyNameBadgeText->text,
                  game::PartyEditButtonController::CircledNumber(c.selectedAfter) + game::UserParty::Unescape(selected->name));
    }
}

// Has to stand above the table: globals in one file are initialized in order, and the table copies
// this list while it is being built.
const std::vector<int> kFirst = {1, 2, 3};

// Moving swaps two parties with their names and keeps the selection on the old number, while
// copying overwrites name and members and selects the target. Deleting closes the gap, so the
// party behind takes the freed number. The add button needs the last page and fewer than twenty
// parties. Where the list of parties is empty, nothing may have changed.
const PartyCase kPartyCases[] = {
    {"AddSelectsTheNewLastParty", 1, 1, nullptr, {"追加"}, 2,
     {{1, "パーティ1", kFirst}, {2, "パーティ2", {}}}, 2, true},
    {"AddTheTwelfthShowsItsBadge", 11, 11, nullptr, {"追加"}, 12, {{12, "パーティ12", {}}}, 12, true},
    {"TheAddButtonIsOnlyOnTheLastPage", 3, 1, nullptr, {}, 3, {}, 1, false},
    {"TheAddButtonIsHiddenAtTwentyParties", 20, 20, nullptr, {}, 20, {}, 20, false},
    {"MoveTheSecondPartyToTheThirdSlot", 3, 2, nullptr, {"メニュー", "移動", "slot:2"}, 3,
     {{2, "パーティ3", {}}, {3, "パーティ2", {4}}}, 2, false},
    {"TheMovedPartysOwnSlotIgnoresTaps", 3, 2, nullptr, {"メニュー", "移動", "slot:1"}, 3, {}, 2, false, {},
     "移動先のスロットを選んでください。", "移動元"},
    {"CopyTheFirstPartyOntoTheThird", 3, 1, nullptr, {"メニュー", "コピー", "slot:2"}, 3,
     {{1, "パーティ1", kFirst}, {3, "パーティ1", kFirst}}, 3, true},
    {"DeleteAMiddlePartyRenumbersTheRest", 3, 2, nullptr, {"メニュー", "削除", "はい"}, 2,
     {{1, "パーティ1", kFirst}, {2, "パーティ3", {}}}, 2, true},
    {"DeleteTheLastPartySelectsTheNewLast", 3, 3, nullptr, {"メニュー", "削除", "はい"}, 2,
     {{1, "パーティ1", kFirst}, {2, "パーティ2", {4}}}, 2, true},
    {"DeleteAnsweredNoChangesNothing", 3, 2, nullptr, {"メニュー", "削除", "キャンセル"}, 3, {}, 2, false},
    {"TheBackKeyAnswersNoToDelete", 3, 2, nullptr, {"メニュー", "削除", "back"}, 3, {}, 2, false},
    {"WithOnePartyTheMenuHasNoDelete", 1, 1, nullptr, {"メニュー"}, 1, {}, 1, true, {"移動", "コピー"}},
    {"AutoEditWithNoTypeTakesEveryOwnedFollower", 1, 1, nullptr, {"おまかせ", "OK"}, 1,
     {{1, "パーティ1", {1, 2, 3, 4, 5, 6}}}, 1, true, {}, {}, {}, true},
    {"AutoEditWithATypeNobodyTargetsLeavesThePartyWithItsBox", 1, 1,
     "DELETE FROM FollowerTargetAttribute WHERE ability_target_type = 3", {"おまかせ", "type:3", "OK"}, 1, {}, 1, true,
     {}, "編成できる妖怪がいません。"},
    // The player closes that box as any notice: the back key or its cancel button.
    {"TheBackKeyClosesTheAutoEditEmptyBox", 1, 1, "DELETE FROM FollowerTargetAttribute WHERE ability_target_type = 3",
     {"おまかせ", "type:3", "OK", "back"}, 1, {}, 1, true},
    {"TheCancelButtonClosesTheAutoEditEmptyBox", 1, 1,
     "DELETE FROM FollowerTargetAttribute WHERE ability_target_type = 3", {"おまかせ", "type:3", "OK", "×"}, 1, {}, 1,
     true},
    {"AutoEditClearSwitchesTheTypesOff", 1, 1, "DELETE FROM FollowerTargetAttribute WHERE ability_target_type = 3",
     {"おまかせ", "type:3", "クリア", "OK"}, 1, {{1, "パーティ1", {1, 2, 3, 4, 5, 6}}}, 1, true, {}, {}, {}, true},
};

// The case names serve as test suffixes, so they have to be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Commands, PartyCommands, testing::ValuesIn(kPartyCases),
                         [](const testing::TestParamInfo<PartyCase>& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// The auto-edit box's six type buttons show their attribute icons, loaded from the built-in
// pictures; the unattributed type's picture is missing here, and its icon is hidden.
class AutoEditIcons : public managementtest::ManagementRun {
protected:
    // The pictures are registered before the base class starts the run, so they can be found from
    // its first frame. Attributes 1 to 5 are covered and the unattributed type is left without
    // one.
    void SetUp() override {
        for (int attribute = 1; attribute <= 5; ++attribute)
            engine::ResourceRegistry::Instance().RegisterAsset(IconPath(attribute), []() -> std::unique_ptr<engine::Object> {
                // The registry gets a factory, so a new sprite is built when the asset is loaded
                // instead of one being shared.
                auto sprite = std::make_unique<game::SpriteResource>();
                std::string error;
                sprite->FromJson(nlohmann::json{{"width", 32}, {"height", 32}}, error);
                return sprite;
            });
        ManagementRun::SetUp();
    }
    // The reverse of SetUp: the run ends first, while its assets are still registered. The
    // registry is a single shared instance, so entries left in it would be seen by later tests.
    void TearDown() override {
        ManagementRun::TearDown();
        for (int attribute = 1; attribute <= 5; ++attribute) engine::ResourceRegistry::Instance().Unregister(IconPath(attribute));
    }
    // D3 pads the number to three digits, so attribute 1 ends in "_001".
    static std::string IconPath(int attribute) { return engine::Format("Textures/AttributeIcon/Icon_Attribute_{0:D3}", attribute); }
};

TEST_F(AutoEditIcons, EveryTypeButtonShowsItsIconOrHidesAMissingOne) {
    ASSERT_TRUE(Open(true));
    ASSERT_TRUE(run->Press("おまかせ"));
    ASSERT_TRUE(run->RunUntil([] { return test_support::OpenBox<game::MessageBoxAutoEdit>() != nullptr; }, {300}));
    auto* box = test_support::OpenBox<game::MessageBoxAutoEdit>();
    ASSERT_EQ(box->buttons.size(), 6u);
    // True once the loads have ended both ways: no visible icon still lacks its sprite, and the
    // first button's icon, whose picture is missing, has been hidden. Checking the sprites alone
    // would not show that the missing one was dealt with.
    auto loaded = [box] {
        for (const auto& button : box->buttons)
            if (button->icon->gameObject()->activeSelf() && !button->icon->sprite) return false;
        return !box->buttons[0]->icon->gameObject()->activeSelf();
    };
    ASSERT_TRUE(run->RunUntil(loaded, {300})) << "the icons did not arrive";
    std::vector<int> types;
    std::vector<std::string> labels;
    for (const auto& button : box->buttons) {
        types.push_back(static_cast<int>(button->Type()));
        labels.push_back(button->label->text);
        // This icon is hidden, as the wait above required, so visibility and color are checked on
        // the other five.
        if (button->Type() == game::AbilityTargetType::UnattributedOnly) continue;
        EXPECT_TRUE(button->icon->gameObject()->activeSelf()) << "the icon of type " << types.back();
        EXPECT_EQ(button->icon->color, engine::Color::white());
    }
    // The texts are looked up by key instead of written out, so the check is about which label
    // sits on which button and not about the wording.
    std::vector<std::string> expectedLabels;
    for (const char* name : {"UnattributedOnly", "GorgeousOnly", "HeraklesOnly", "HeavenOnly", "AbyssOnly", "MetalsOnly"})
        expectedLabels.push_back(game::LocalizedText::GetText(std::string("AbilityTargetType") + name));
    EXPECT_EQ(labels, expectedLabels);
    // The unattributed type comes first although its value, 102, is the largest; the buttons do
    // not follow the numeric order.
    EXPECT_EQ(types, (std::vector<int>{102, 1, 2, 3, 4, 5}));
}

}  // namespace

namespace {

// The slot list of the move box names every party as the player stored it: unescaped, and with
// any markup in the name shown as typed rather than taken as formatting.
class PartySlotListNames : public managementtest::ManagementRun {};

TEST_F(PartySlotListNames, TheCellsShowTheStoredNamesAsTyped) {
    UseFixtureRoster();
    // A second party gives the list another cell and can be the one that is moved.
    ASSERT_TRUE(game::UserParty::AddEmptyParty());
    std::optional<game::UserParty> first = game::UserParty::GetFromPartyNumber(1);
    ASSERT_TRUE(first);
    // Markup, a non-ASCII character and a percent sign together: a name that is not restored
    // exactly, or is taken as formatting, comes out as a different text.
    const std::string typed = "<color=red>強</color> 100%";
    first->name = game::UserParty::Escape(typed);
    game::DatabaseAccess::Update(*first);
    // With party 2 as the one to move, the typed name of party 1 is shown in an ordinary cell and
    // not in the guarded one.
    game::Prefs::SetInt("SelectedPartyNumber", 2);
    game::AfterTitleOverlayScenes::Register();
    run->stacker->Push("PopUI");
    ASSERT_TRUE(run->RunUntil([this] { return run->Settled() && game::PopUIManager::Instance(); }, {300}));
    ASSERT_TRUE(Open(true));
    game::PartyEditorController* editor = Screen()->partyEditorController.Get();
    // The menu acts on the selected page, so that page has to be there and at rest before the
    // first press.
    ASSERT_TRUE(run->RunUntil([editor] { return !editor->IsSettling() && editor->SelectedPage(); }, {300}));

    ASSERT_TRUE(run->Press("メニュー"));
    ASSERT_TRUE(run->RunUntil([this] { return run->Settled(); }, {300}));
    ASSERT_TRUE(run->Press("移動"));
    ASSERT_TRUE(run->RunUntil([] { return test_support::OpenBox<game::MessageBoxPartySlotList>() != nullptr; }, {300}));
    run->Step();
    auto* box = test_support::OpenBox<game::MessageBoxPartySlotList>();
    ASSERT_EQ(box->Cells().size(), 2u);
    std::vector<std::string> numbers, names;
    for (const auto& cell : box->Cells()) {
        // Cells that are not visible are skipped, so the lists hold what the player can read.
        if (!cell->gameObject()->activeInHierarchy()) continue;
        // The parsed text is what remains once markup has been applied. If the tags were taken as
        // formatting, the first name would read "強 100%" here.
        numbers.push_back(cell->numberText->GetParsedText());
        names.push_back(cell->nameText->GetParsedText());
    }
    EXPECT_EQ(numbers, (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(names, (std::vector<std::string>{typed, "パーティ2"})) << "a name's markup was taken as formatting";
}

}  // namespace
