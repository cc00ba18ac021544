// The management screen as a player meets it over the sample content: the grid of followers (four to
// a row) and facilities (three to a row) on the recycling list, a tapped follower row scrolled into
// place before its command window opens, the windows following and losing their targets, the party
// editor's "Use", the displayed form, and what closing the screen writes and runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ManagementTestSupport.h"
#include "assets/ThumbnailLoader.h"
#include "data/Prefs.h"
#include "engine/Input.h"
#include "framework/AfterTitleOverlayScenes.h"
#include "framework/BluredScreenCapturerSceneController.h"
#include "framework/StaticBluredScreen.h"
#include "engine/Rendering.h"
#include "framework/PopUIManager.h"
#include "screens/roster/MenuBalloonUI.h"
#include "screens/header/HeaderSceneController.h"
#include "ui/TextPictograph.h"

namespace {

using game::OrderType;
using game::SortType;

using Management = managementtest::ManagementRun;

// Copies of the sample's three followers, so that the grid has `count` rows of followers in all.
void OwnFollowers(int count) {
    // The rows are a snapshot, so the size used below stays fixed while rows are inserted. Growing
    // from 3 to 9 runs i from 3 to 8 and copies rows 0, 1, 2, 0, 1, 2. Growing needs at least one
    // row to copy, because the index is taken modulo the size.
    std::vector<game::UserFollower> rows = game::DatabaseAccess::SelectFrom<game::UserFollower>().ToList();
    // Deletion runs from the back, so the first `count` rows keep their records; a count of 0
    // empties the table.
    for (int i = static_cast<int>(rows.size()); i > count; --i) EXPECT_TRUE(game::DatabaseAccess::Delete(rows[i - 1]));
    for (int i = static_cast<int>(rows.size()); i < count; ++i) {
        game::UserFollower row = rows[static_cast<size_t>(i) % rows.size()];
        // The copy must not carry the id of the row it was made from, or it would stand for the
        // same record.
        row.record_id = 0;
        EXPECT_TRUE(game::DatabaseAccess::Insert(row));
    }
}

// One content size and the grid it must give. The expected list serves twice: its entries are the
// cells of each row and its length is the scroller's row count, so a case has to fit in view
// without scrolling.
struct GridCase {
    const char* name;
    int followers;      // owned rows
    int facilities;     // master rows kept
    bool facilityTab;
    // Top row first; an empty list means that the grid has no rows at all.
    std::vector<size_t> cellsPerRow;
};

// GoogleTest prints the parameter of a failing case through this operator, so the output shows the
// case's name instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const GridCase& c) { return out << c.name; }

// Nine followers at four to a row give 4, 4 and 1; seven facilities at three to a row give 3, 3
// and 1. The names become part of the test names, so they must be unique and hold only letters and
// digits.
const GridCase kGridCases[] = {
    {"NoFollowersNoRows", 0, 9, false, {}},
    {"ThreeFollowersOneRow", 3, 9, false, {3}},
    {"NineFollowersThreeRowsTheLastWithOne", 9, 9, false, {4, 4, 1}},
    {"NineFacilitiesThreeFull", 3, 9, true, {3, 3, 3}},
    {"SevenFacilitiesTheLastWithOne", 3, 7, true, {3, 3, 1}},
};

class ManagementGrid : public Management, public testing::WithParamInterface<GridCase> {};

// The tables are cut to size before the screen opens, so that its lists are built from the counts
// under test.
TEST_P(ManagementGrid, RowsHoldFourFollowersOrThreeFacilities) {
    const GridCase& c = GetParam();
    OwnFollowers(c.followers);
    // A case with 9 leaves the master table as the sample has it; with 7 the rows with ids 8 and
    // up go.
    if (c.facilities < 9) managementtest::Sql("DELETE FROM Facility WHERE id > " + std::to_string(c.facilities));
    ASSERT_TRUE(Open());
    if (c.facilityTab) {
        ASSERT_TRUE(Tap(run->driver.Find("Management/Tabs/FacilityTab"), "the facility tab"));
    }
    std::vector<size_t> cells;
    for (const auto& row : ShownRows()) cells.push_back(row.size());
    EXPECT_EQ(cells, c.cellsPerRow);
    // The scroller counts grid rows, not followers or facilities: nine followers are three of its
    // cells.
    EXPECT_EQ(Scroller()->NumberOfCells(), static_cast<int>(c.cellsPerRow.size()));
}

// The suffix of each test is the case's name instead of an index, so a case can be picked by name
// in a test filter.
INSTANTIATE_TEST_SUITE_P(Counts, ManagementGrid, testing::ValuesIn(kGridCases),
                         [](const testing::TestParamInfo<GridCase>& info) { return std::string(info.param.name); });

// The rows are written with SQL before opening: facility 1 gets a level with a plus, and facility
// 5 loses its owned row, so that drawing its cell has to cope with a missing one.
TEST_F(Management, CellsShowLevelPlusAndAFacilityWithoutARowGetsOneAtLevelOne) {
    SetOwned(1, 20, 3);
    managementtest::Sql("UPDATE UserFacility SET level = 20, plus = 3 WHERE facility_id = 1");
    managementtest::Sql("DELETE FROM UserFacility WHERE facility_id = 5");
    ASSERT_TRUE(Open());
    // The follower cell puts spaces on both sides of the plus sign, while the facility cell
    // further down has one before it and none after. The two texts are formatted separately, so
    // neither expectation can be reused for the other.
    EXPECT_EQ(CellText(0, 0, "Level"), "20 + 3");
    // A plus of zero is left out of the text altogether, so this is not "1 + 0".
    EXPECT_EQ(CellText(0, 1, "Level"), "1");
    EXPECT_EQ(CellText(0, 0, "Cost"), game::TextPictographExtensions::ToPictographTag(game::TextPictograph::Money) + "150");

    ASSERT_TRUE(Tap(run->driver.Find("Management/Tabs/FacilityTab"), "the facility tab"));
    EXPECT_EQ(CellText(0, 0, "Level"), "20 +3");
    EXPECT_EQ(CellText(0, 0, "Name"), "本陣");
    // With three to a row, row 1 slot 1 is index 4, the fifth facility, whose owned row was
    // deleted above.
    EXPECT_EQ(CellText(1, 1, "Level"), "1");
    // Stays false when no row for facility 5 turns up, so a missing row and one with the wrong
    // level or plus both fail.
    bool created = false;
    for (const game::UserFacility& row : game::DatabaseAccess::SelectFrom<game::UserFacility>().ToList())
        if (row.facility_id == 5) created = row.level == 1 && row.plus == 0;
    EXPECT_TRUE(created) << "drawing the cell did not create the facility's row";
    // The facility grid does not scroll: a drag leaves it where it is.
    run->Drag({540, 500}, {540, 900}, 20);
    // Waiting for rest first means that the position is not read in the middle of a movement that
    // would spring back.
    ASSERT_TRUE(Rested());
    EXPECT_EQ(Scroller()->ScrollPosition(), 0);
}

// ---- A tapped row is scrolled into place, then its window opens

struct TapCase {
    // One tap on the follower grid. Whether it scrolls is stated in the table and also worked out
    // from the geometry in the test, so a case whose numbers drift from its name fails instead of
    // passing for another reason.
    const char* name;
    bool editorOpen;
    float dragBefore;  // how far the grid is dragged on before the tap
    // Zero-based grid row; its leading edge lies at 300 times this number.
    int row;
    bool scrolls;
};

std::ostream& operator<<(std::ostream& out, const TapCase& c) { return out << c.name; }

// The grid is 1500 high with rows of 300: 1500 - 416 = 1084 below a row's leading edge stay free for
// the window, 980 with the party editor open (which covers the grid's last 300).
const TapCase kTapCases[] = {
    {"RowWithRoomOpensAtOnce", false, 0, 3, false},
    {"LowRowScrollsUntil416Remain", false, 0, 4, true},
    {"WithTheEditorARowThatFitsWithout", true, 0, 3, false},
    {"WithTheEditorUntil520Remain", true, 180, 4, true},
};

class ManagementTap : public Management, public testing::WithParamInterface<TapCase> {};

// A row whose leading edge is further down than the free room is scrolled up until it sits exactly
// there. Row 4 starts at 1200: without the editor the room is 1084, so the grid goes to 116. With
// the editor the room is 980, so the grid goes from wherever the drag left it to 220. Row 3 at 900
// fits in both.
TEST_P(ManagementTap, TheWindowOpensOnceTheRowHasRoom) {
    const TapCase& c = GetParam();
    // Thirty followers make eight rows of 300, more than the 1500 in view, so the grid has
    // somewhere to scroll to.
    OwnFollowers(30);
    ASSERT_TRUE(Open(c.editorOpen));
    if (c.dragBefore > 0) DragGrid(c.dragBefore);
    // Read back after the drag instead of taken from dragBefore, so the expectations rest on where
    // the grid really stands.
    const float before = Scroller()->ScrollPosition();
    ASSERT_TRUE(TapCell(c.row, 1));
    ASSERT_TRUE(Rested());
    run->Step();
    const float room = 1500 - (c.editorOpen ? 520 : 416);
    const float leadingEdge = 300.0f * static_cast<float>(c.row);
    // Guards the table itself: without it a drag that went too far could leave a "scrolls" case
    // with nothing to scroll.
    ASSERT_EQ(leadingEdge - before > room, c.scrolls) << "the case does not set up what it says";
    EXPECT_FLOAT_EQ(Scroller()->ScrollPosition(), c.scrolls ? leadingEdge - room : before);
    game::FollowerCommandWindow* window = FollowerWindow();
    ASSERT_TRUE(window->gameObject()->activeSelf()) << "the window did not open";
    // The cell is looked up after the scroll, because the recycling list may by then draw the row
    // with another object than the one tapped.
    EXPECT_EQ(window->Target()->gameObject(), Cell(c.row, 1));
    EXPECT_EQ(window->IsExtensionButtonActive(), c.editorOpen) << "\"Use\" is offered only with the editor open";
}

INSTANTIATE_TEST_SUITE_P(Rows, ManagementTap, testing::ValuesIn(kTapCases),
                         [](const testing::TestParamInfo<TapCase>& info) { return std::string(info.param.name); });

// The opposite direction to the cases above: the row is partly above the view and has to come
// down. The grid goes back to 0, not merely to a place where the window would have room.
TEST_F(Management, TheTopRowIsBroughtFlushBeforeItsWindowOpens) {
    OwnFollowers(30);
    ASSERT_TRUE(Open());
    DragGrid(100);
    const float scrolled = Scroller()->ScrollPosition();
    // The position has to lie strictly between 0 and one row height. At 0 there would be nothing
    // to bring back, and from 300 on the top row would be out of view and could not be tapped.
    ASSERT_GT(scrolled, 0);
    ASSERT_LT(scrolled, 300);
    ASSERT_EQ(Scroller()->StartDataIndex(), 0);
    ASSERT_TRUE(TapCell(0, 2));
    ASSERT_TRUE(Rested());
    run->Step();
    EXPECT_EQ(Scroller()->ScrollPosition(), 0);
    EXPECT_TRUE(FollowerWindow()->gameObject()->activeSelf());
}

TEST_F(Management, TheWindowFollowsItsTargetAndClosesWhenTheGridMoves) {
    OwnFollowers(30);
    ASSERT_TRUE(Open());
    game::FollowerCommandWindow* window = FollowerWindow();
    // Rows 1 and 2 start at 300 and 600, well inside the 1084 of free room, so the taps in this
    // test do not scroll the grid, which would close the window.
    ASSERT_TRUE(TapCell(1, 0));
    ASSERT_TRUE(Rested());
    ASSERT_TRUE(window->scaleAnimation->isPlaying()) << "the window's opening animation did not play";
    // Lets the opening animation run out. If it were still playing, the check after the second tap
    // on the same cell could not tell it from a new one.
    run->Step(15);
    ASSERT_FALSE(window->scaleAnimation->isPlaying());

    // The same cell again: still open, no new animation.
    ASSERT_TRUE(TapCell(1, 0));
    EXPECT_TRUE(window->gameObject()->activeSelf());
    EXPECT_FALSE(window->scaleAnimation->isPlaying());
    // Another cell: the window moves there and plays again.
    ASSERT_TRUE(TapCell(2, 3));
    ASSERT_TRUE(Rested());
    EXPECT_EQ(window->Target()->gameObject(), Cell(2, 3));
    EXPECT_TRUE(window->scaleAnimation->isPlaying());

    // Any scrolling closes it.
    const float before = Scroller()->ScrollPosition();
    DragGrid(60);
    // Proves that the drag moved the grid; otherwise a window closed by the touch alone would pass
    // as closed by scrolling.
    ASSERT_NE(Scroller()->ScrollPosition(), before);
    EXPECT_FALSE(window->gameObject()->activeSelf());
    // Closing also drops the target, so the window does not hold on to a cell that the list may
    // reuse for another follower.
    EXPECT_EQ(window->Target(), nullptr);

    // A tap on the window's own surface closes it too.
    ASSERT_TRUE(TapCell(1, 0));
    ASSERT_TRUE(Rested());
    ASSERT_TRUE(window->gameObject()->activeSelf());
    ASSERT_TRUE(Tap(window->gameObject(), "the window's surface"));
    EXPECT_FALSE(window->gameObject()->activeSelf());
}

// The share is compared and not the position, because the content changes its length. Sixty
// followers are 15 rows or 4500, a way of 3000; with 120 the way is 7500, so a share of 0.2 moves
// from 600 to 1500.
TEST_F(Management, AReloadKeepsTheGridsShareOfTheWayAndTheFollowerTabStartsAtTheTop) {
    OwnFollowers(60);
    ASSERT_TRUE(Open());
    DragGrid(700);
    const float normalized = Scroller()->NormalizedScrollPosition();
    // Away from both ends on purpose: a share of 0 would also be met by a grid that simply went
    // back to the top.
    ASSERT_GT(normalized, 0.1f);
    ASSERT_LT(normalized, 0.9f);
    // A screen pushed over it and popped: the lists are rebuilt (here with twice the followers) and
    // the grid stands at the same share of its way.
    run->stacker->Push("Shop");
    // Both conditions are needed, since the name of the top screen alone does not say that the
    // transition has come to rest.
    ASSERT_TRUE(run->RunUntil([this] { return run->Screens().back() == "Shop" && run->Settled(); }, {600}));
    // The roster grows while the other screen is on top, so the new rows can be seen only through
    // a rebuild on return.
    OwnFollowers(120);
    run->stacker->Pop(2);
    ASSERT_TRUE(run->RunUntil([this] { return run->Screens().back() == "Management" && run->Settled(); }, {600}));
    // 120 followers at four to a row; the old lists would still give 15 here.
    ASSERT_EQ(Scroller()->NumberOfCells(), 30);
    EXPECT_NEAR(Scroller()->NormalizedScrollPosition(), normalized, 1e-3);
    // The facilities and back: the follower grid starts at the top.
    ASSERT_TRUE(Tap(run->driver.Find("Management/Tabs/FacilityTab"), "the facility tab"));
    // Switching tabs is treated differently from coming back to the screen: the share is not kept.
    ASSERT_TRUE(Tap(run->driver.Find("Management/Tabs/FollowerTab"), "the follower tab"));
    EXPECT_EQ(Scroller()->ScrollPosition(), 0);
}

// Follows one use from the tap through the window to the database, then leaves the editor to see
// that the marks of editing go with it. The lambda `ready` looks the icon up by path on each call,
// so it reflects the cell at that moment.
TEST_F(Management, UseAddsTheFollowerToTheSelectedPartyAndLightsItsReadyIcon) {
    UseFixtureRoster();
    ASSERT_TRUE(Open(true));
    EXPECT_FALSE(run->driver.Find("Management/Tabs")) << "the tab bar stays with the editor open";
    EXPECT_TRUE(run->driver.Find("Management/PartyEditButtons/GridButton"));
    // Row 0: 1 4 7 10 (rarity order); party 1 holds the first three.
    auto ready = [this](int slot) { return run->driver.Find(CellPath(0, slot) + "/Ready") != nullptr; };
    EXPECT_TRUE(ready(0));
    EXPECT_FALSE(ready(3));

    ASSERT_TRUE(TapCell(0, 0));
    ASSERT_TRUE(Rested());
    // For a member the button is shown but disabled, unlike outside the editor, where it is not
    // shown at all.
    EXPECT_FALSE(FollowerWindow()->extensionCommandButton->interactable()) << "a member can be used again";

    ASSERT_TRUE(TapCell(0, 3));
    ASSERT_TRUE(Rested());
    ASSERT_TRUE(FollowerWindow()->extensionCommandButton->interactable());
    ASSERT_TRUE(run->Press("使う"));
    EXPECT_FALSE(FollowerWindow()->gameObject()->activeSelf());
    EXPECT_TRUE(ready(3)) << "the cell's ready icon did not come on at once";
    // Read from the database, so this checks what was stored and not what the editor displays.
    std::optional<game::UserParty> party = game::UserParty::GetFromPartyNumber(1);
    ASSERT_TRUE(party);
    std::vector<int> members;
    for (const auto& slot : party->GetValidUserPartyFollowers()) members.push_back(slot.user_follower_record_id);
    // These are record ids, not the follower ids of the row above: the tapped cell shows follower
    // 10, owned as record 4, and it joins behind the members already there.
    EXPECT_EQ(members, (std::vector<int>{1, 2, 3, 4}));

    // Back to the grid look: the edit button with the party's badge, no ready icons, no "Use".
    ASSERT_TRUE(run->Press("Management/PartyEditButtons/GridButton"));
    EXPECT_TRUE(run->driver.Find("Management/Tabs"));
    // The badge joins the circled party number and the party's name without a space.
    EXPECT_EQ(Screen()->partyEditButtonContller->partyNameBadgeText->text, "①パーティ1");
    EXPECT_FALSE(ready(0));
    ASSERT_TRUE(TapCell(0, 3));
    ASSERT_TRUE(Rested());
    EXPECT_FALSE(FollowerWindow()->IsExtensionButtonActive());
}

TEST_F(Management, AFullPartyRefusesUseWithItsBox) {
    UseFixtureRoster();
    // The index i % 5 yields 1, 4, 7, 10, 13, 1, 4, so some followers are owned twice. What counts
    // is that more records exist than the ten places of a party.
    for (int i = 0; i < 7; ++i) AddRow(1 + 3 * (i % 5), 1 + 3 * (i % 5), 1 + i % 5, 1, 0);
    auto party = game::UserParty::GetFromPartyNumber(1);
    ASSERT_TRUE(party);
    // The fixture's party holds records 1 to 3; these seven fill it up to ten, which the next line
    // confirms.
    for (int record = 4; record <= 10; ++record) party->AddPartyFollower(record);
    ASSERT_EQ(party->GetValidUserPartyFollowers().size(), 10u);
    ASSERT_TRUE(Open(true));
    // Rows in rarity order; the fixture's record 11 and 12 are not in the party.
    int row = -1, slot = -1;
    for (int r = 0; r < 4 && row < 0; ++r)
        for (int s = 0; s < 4; ++s)
            if (Cell(r, s) && !run->driver.Find(CellPath(r, s) + "/Ready")) {
                row = r;
                slot = s;
                break;
            }
    ASSERT_GE(row, 0) << "every follower is in the party";
    ASSERT_TRUE(TapCell(row, slot));
    ASSERT_TRUE(Rested());
    ASSERT_TRUE(run->Press("使う"));
    // The whole list is compared, so a second box on top of the expected one would fail as well.
    EXPECT_EQ(test_support::OpenBoxes(), (std::vector<test_support::BoxView>{{"パーティの編成枠がいっぱいです。", {}, "", true}}));
    EXPECT_FALSE(FollowerWindow()->gameObject()->activeSelf());
    // Loaded again, because `party` was read before the screen opened and would not show a change
    // made by it.
    EXPECT_EQ(game::UserParty::GetFromPartyNumber(1)->GetValidUserPartyFollowers().size(), 10u);
}

TEST_F(Management, TheFormButtonWalksTheOwnedFormsAndIsHiddenAtTheFirstStep) {
    UseFixtureRoster();
    SetRow(1, 3, 3, 30, 0);  // owns and shows step 3
    ASSERT_TRUE(Open());
    // Row 0: 3 (N), 4, 7, 10.
    ASSERT_TRUE(TapCell(0, 1));
    ASSERT_TRUE(Rested());
    // The second cell's follower stands at the first step of its line, so there is no other form
    // to walk to and the button is not found.
    EXPECT_FALSE(run->driver.Find("Management/CommandWindows/FollowerCommandWindow/EvolutionStepChangeButton"));
    ASSERT_TRUE(TapCell(0, 0));
    ASSERT_TRUE(Rested());
    std::vector<std::string> names;
    // Starting from step 3, three presses pass steps 1 and 2 and come back to 3: the walk wraps
    // around. The name is read from the cell after each press, so the grid has to keep up too.
    for (int press = 0; press < 3; ++press) {
        ASSERT_TRUE(run->Press(game::ManagementScene::EvolutionStepChangeLabel));
        names.push_back(CellText(0, 0, "Name"));
    }
    EXPECT_EQ(names, (std::vector<std::string>{"ちびおに", "あかおに", "おおおに"}));
    // The stored form is back at the one the test began with.
    EXPECT_EQ(game::UserFollower::GetFromFollowerId(3)->display_follower_id, 3);
}

TEST_F(Management, TheDetailBoxOpensOnTheHighestOwnedForm) {
    UseFixtureRoster();  // record 1 owns step 3 and shows step 1
    ASSERT_TRUE(Open());
    // The cell shows step 1 while the box is titled with step 3: the box goes by what is owned,
    // not by what is displayed.
    game::MessageBoxCharacterDetail* box = OpenDetailOfFirstCell();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->titleText->text, "おおおに");
}

TEST_F(Management, ChoosingAnotherFormInTheDetailBoxAdvancesTheShownFormOneStep) {
    UseFixtureRoster();  // record 1 owns step 3 and shows step 1
    ASSERT_TRUE(Open());
    game::MessageBoxCharacterDetail* box = OpenDetailOfFirstCell();
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->ActiveTabs().size(), 3u);
    // Queries the row on each call, so the checks see what the tabs stored.
    auto shown = [] { return game::UserFollower::GetFromFollowerId(3)->display_follower_id; };
    EXPECT_EQ(shown(), 1) << "opening the box on the highest form changed the shown form";
    // ASSERT_TRUE needs a function that returns nothing, so the lambda is void; a failed press
    // ends the lambda, not the test.
    auto tapTab = [&](size_t index) {
        ASSERT_TRUE(run->driver.Press(box->ActiveTabs()[index]->gameObject()));
        run->Step();
    };
    tapTab(0);  // the form already shown
    EXPECT_EQ(shown(), 1);
    tapTab(1);
    // The tab of the form already shown changes nothing, but this one takes the stored form from 1
    // to 2, and the cell behind the box is redrawn with it.
    EXPECT_EQ(shown(), 2);
    EXPECT_EQ(CellText(0, 0, "Name"), "あかおに");
    ASSERT_TRUE(Tap(box->frameCancelButton->gameObject(), "the box's close button"));
    // The box needs some frames to go away after the tap.
    ASSERT_TRUE(run->RunUntil([this] { return OpenBox<game::MessageBoxCharacterDetail>() == nullptr; }, {300}));
    EXPECT_TRUE(FollowerWindow()->gameObject()->activeSelf());
    // The command window stayed open under the box and must show the new form as well, not the
    // name from when it was opened.
    EXPECT_EQ(FollowerWindow()->followerView->nameText->text, "あかおに");
}

TEST_F(Management, ALineOwnedAtItsSecondStepShowsTheFirstTwoStepsAndOpensOnTheSecond) {
    SetRow(1, 2, 1, 20, 0);  // record 1 owns step 2 of ちびおに's line and shows step 1
    ASSERT_TRUE(Open());
    game::MessageBoxCharacterDetail* box = OpenDetailOfFirstCell();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->titleText->text, "あかおに");
    // There is a tab for each of the three steps of the line, although only two have been reached.
    ASSERT_EQ(box->ActiveTabs().size(), 3u);
    // The steps reached show their own thumbnails (empty here: the run serves no bundles), the step
    // above the unknown one.
    const auto unknown = game::ThumbnailLoader::GetUnknownFollowerThumbnail();
    // The placeholder has to exist, or the comparisons below could not tell it from the empty
    // thumbnails of the reached steps.
    ASSERT_NE(unknown, nullptr);
    EXPECT_EQ(TabIcon(box, 0), game::ThumbnailLoader::GetFollowerThumbnail(1));
    EXPECT_EQ(TabIcon(box, 1), game::ThumbnailLoader::GetFollowerThumbnail(2));
    EXPECT_NE(TabIcon(box, 0), unknown);
    EXPECT_NE(TabIcon(box, 1), unknown);
    EXPECT_EQ(TabIcon(box, 2), unknown);
    // It opens on the tab of its own step, whose switch keeps the follower's portrait.
    EXPECT_TRUE(box->ActiveTabs()[1]->Selected());
    EXPECT_NE(box->iconImage->sprite, unknown);
    // A higher step exists: the evolution button is offered.
    EXPECT_TRUE(Shown(box->evolutionButton->gameObject()));
}

// ---- Leaving

struct LeaveCase {
    // A way of leaving the screen: what the account's rank was before, whether a level was gained,
    // and how often the hooks must have run.
    const char* name;
    bool rankComputedBefore;  // false: the account's stored rank is still 0, as a new account's is
    bool levelUp;
    // Expected for the follower hook and for the facility hook alike.
    int hookCalls;
};

std::ostream& operator<<(std::ostream& out, const LeaveCase& c) { return out << c.name; }

class ManagementLeave : public Management, public testing::WithParamInterface<LeaveCase> {};

// Works out the rank independently of the game: the levels and pluses of the owned followers and
// facilities added up, so a follower at level 20 with plus 3 counts 23.
int RosterLevels() {
    int sum = 0;
    for (const auto& row : game::DatabaseAccess::SelectFrom<game::UserFollower>().ToList()) sum += row.level + row.plus;
    for (const auto& row : game::DatabaseAccess::SelectFrom<game::UserFacility>().ToList()) sum += row.level + row.plus;
    return sum;
}

TEST_P(ManagementLeave, MissionHooksRunOnlyWhenTheRankChanged) {
    const LeaveCase& c = GetParam();
    if (c.rankComputedBefore) UpdateRank();
    // Pins the starting point: the stored rank either matches the roster already or is still 0.
    ASSERT_EQ(game::DatabaseAccess::SelectFrom<game::UserPlayingStatus>().ToList().at(0).rank,
              c.rankComputedBefore ? RosterLevels() : 0);
    game::Prefs::SetInt("SelectedPartyNumber", 7);  // names no party: the editor takes party 1 at once
    ASSERT_TRUE(Open());
    EXPECT_EQ(game::Prefs::GetInt("SelectedPartyNumber", 0), 1);
    EXPECT_FALSE(Engine().Get<engine::Input>().multiTouchEnabled()) << "multi-touch stays on while the screen is up";
    EXPECT_EQ(run->stacker->FindSceneController<game::HeaderSceneController>()->SceneName(), "強化/編成");
    // Changed behind the editor's back, so that the value found after closing can only be 1 if
    // closing wrote it.
    game::Prefs::SetInt("SelectedPartyNumber", 5);
    if (c.levelUp) {
        game::MessageBoxCharacterDetail* box = OpenDetailOfFirstCell();
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(Tap(box->powerUpButton->gameObject(), "the power-up button"));
        ASSERT_TRUE(Tap(box->frameCancelButton->gameObject(), "the box's close button"));
        ASSERT_TRUE(run->RunUntil([this] { return OpenBox<game::MessageBoxCharacterDetail>() == nullptr; }, {300}));
        EXPECT_EQ(CellText(0, 0, "Level"), "2") << "the cell did not follow the power-up";
    }
    ASSERT_TRUE(Close());
    // The input setting outlives the screen, so it has to be put back when the screen goes.
    EXPECT_TRUE(Engine().Get<engine::Input>().multiTouchEnabled());
    // With a stored rank of 0 and no level gained, the rank still goes from 0 to the roster's sum,
    // yet no hook runs. A stored rank that was merely out of date must not count as a change.
    EXPECT_EQ(followerHookCalls, c.hookCalls);
    EXPECT_EQ(facilityHookCalls, c.hookCalls);
    EXPECT_EQ(game::UserPlayingStatus::Shared()->Rank(), RosterLevels());
    EXPECT_EQ(game::Prefs::GetInt("SelectedPartyNumber", 0), 1) << "the editor's party is written on every close";
}

// The four combinations of the two flags; the expected calls follow the level-up alone.
const LeaveCase kLeaveCases[] = {
    {"UnchangedRunsNoHook", true, false, 0},
    {"ALevelUpRunsBothHooks", true, true, 1},
    {"ALevelUpOnAnAccountWhoseRankWasNeverComputedRunsBothHooks", false, true, 1},
    {"NothingChangedOnSuchAnAccountRunsNoHook", false, false, 0},
};

INSTANTIATE_TEST_SUITE_P(Closing, ManagementLeave, testing::ValuesIn(kLeaveCases),
                         [](const testing::TestParamInfo<LeaveCase>& info) { return std::string(info.param.name); });

// Two textures with separate owners are followed here: the capturer's result has to survive the
// closing of the screen, while the screen's copy has to be released by it.
TEST_F(Management, TheBlurredCaptureBecomesTheBackgroundAsACopyReleasedOnClose) {
    game::BluredScreenCapturerSceneController* capturer = StartCapturer();
    ASSERT_NE(capturer, nullptr);
    // The capture a screen makes before it pushes the management screen.
    const std::shared_ptr<engine::RenderTexture> captured = Capture(capturer);
    ASSERT_TRUE(captured && captured->IsCreated());

    ASSERT_TRUE(Open());
    // The cast gives null when the background holds some other kind of texture, which the next
    // line reports.
    auto shown = std::dynamic_pointer_cast<engine::RenderTexture>(Screen()->backgroundImage->texture);
    ASSERT_NE(shown, nullptr) << "the capture is not the background";
    EXPECT_NE(shown, captured) << "the background is the capturer's own texture, not a copy";
    EXPECT_TRUE(shown->IsCreated());
    ASSERT_TRUE(Close());
    // The test's own pointer keeps the object alive, so this asks whether its render texture was
    // released, not whether the object is gone.
    EXPECT_FALSE(shown->IsCreated()) << "the screen's copy outlived it";
    EXPECT_TRUE(captured->IsCreated()) << "closing released the capturer's result";
}

TEST_F(Management, TheFacilityWindowsPowerUpShowsInTheWindowAndTheGrid) {
    ASSERT_TRUE(Open());
    ASSERT_TRUE(Tap(run->driver.Find("Management/Tabs/FacilityTab"), "the facility tab"));
    // No wait for a scroll is needed here, since the facility grid stays where it is.
    ASSERT_TRUE(TapCell(0, 1));
    game::FacilityCommandWindow* window = FacilityWindow();
    ASSERT_TRUE(window->gameObject()->activeSelf());
    EXPECT_FALSE(FollowerWindow()->gameObject()->activeSelf());
    ASSERT_TRUE(run->Press("強化"));
    ASSERT_TRUE(run->RunUntil([this] { return OpenBox<game::MessageBoxCharacterDetail>() != nullptr; }, {300}));
    // The facility's details come in the same box type as a follower's, so its power-up button is
    // reached in the same way.
    auto* box = OpenBox<game::MessageBoxCharacterDetail>();
    ASSERT_TRUE(Tap(box->powerUpButton->gameObject(), "the power-up button"));
    // The box is still open: the window beneath it and the grid cell have to change at once, not
    // on closing.
    EXPECT_EQ(window->facilityView->levelText->text, "2");
    EXPECT_EQ(CellText(0, 1, "Level"), "2");
}

}  // namespace

namespace {

TEST_F(Management, ABalloonItemRunsItsActionBeforeTheBalloonCloses) {
    // The overlay scenes have to be registered before one can be pushed by name, and the manager's
    // instance is there only once that scene is up.
    game::AfterTitleOverlayScenes::Register();
    run->stacker->Push("PopUI");
    ASSERT_TRUE(run->RunUntil([this] { return run->Settled() && game::PopUIManager::Instance(); }, {300}));
    game::PopUIManager* manager = game::PopUIManager::Instance();
    auto* balloon = manager->Create<game::MenuBalloonUI>();
    ASSERT_NE(balloon, nullptr);
    std::vector<std::string> ran;
    // Written from inside the action, the one moment at which the order of action and closing can
    // be observed.
    bool shownWhileRunning = false;
    game::MenuBalloonItem* move = balloon->AddItem("移動", [&] {
        ran.push_back("move");
        shownWhileRunning = manager->ActiveUI() != nullptr;
    });
    balloon->AddItem("コピー", [&] { ran.push_back("copy"); });
    manager->Show(balloon, {540, 960});
    run->Step();
    std::vector<std::string> labels;
    // Children that are inactive or are not items are left out, so the list holds what the player
    // can choose, in order.
    for (const auto& child : balloon->gameObject()->Children())
        if (child->activeSelf())
            if (auto* item = child->GetComponent<game::MenuBalloonItem>()) labels.push_back(item->label->text);
    EXPECT_EQ(labels, (std::vector<std::string>{"移動", "コピー"}));

    ASSERT_TRUE(Tap(move->gameObject(), "the first item"));
    // One tap runs one action: "copy" must not appear.
    EXPECT_EQ(ran, (std::vector<std::string>{"move"}));
    EXPECT_TRUE(shownWhileRunning) << "the balloon closed before its item's action ran";
    EXPECT_EQ(manager->ActiveUI(), nullptr);
}

}  // namespace
