// The library list over the sample content: which followers and enemies it shows and how, the filters,
// the way into the detail screen and the return to the same place.
#include <gtest/gtest.h>

#include "LibraryTestSupport.h"

namespace librarytest {
namespace {

using Thumb = LibraryTest::Thumb;

class LibraryList : public LibraryTest {};

// A new player has met the first forms of the groups 1 to 3 and read none of them: groups 4 and 5 are
// shown darkened, the secret group 6 not at all.
TEST_F(LibraryList, ShowsEveryOpenGroupByItsFirstFormAndHidesUnmetSecretOnes) {
    OpenList();
    EXPECT_EQ(ShownNames(true), (std::vector<std::string>{"ちびおに", "こだま", "かっぱ", "こぎつね", "てんぐ"}));
    const std::vector<Thumb> expected = {
        {true, false, false, true}, {true, false, false, true}, {true, false, false, true},
        {true, false, true, false}, {true, false, true, false}, {false, false, false, false}};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(Look(Slot(true, 0, i)), expected[i]) << "slot " << i;
    EXPECT_EQ(Rows(true).size(), 1u);
}

// Registration and reading done elsewhere (here: by the detail screen's absence, straight in the
// database) show on the next appearance: the secret group comes in at its place, and a group whose
// first form is read but whose second form is unread stays NEW until that one is read too.
TEST_F(LibraryList, RebuildsOnEveryAppearanceFromTheLibraryRows) {
    OpenList();
    MarkRead(1);
    Register(2, false);
    Register(15, true);
    ASSERT_TRUE(TapSlot(true, 0, 3));
    ASSERT_TRUE(WaitForDetail());
    BackToList();
    EXPECT_EQ(ShownNames(true), (std::vector<std::string>{"ちびおに", "こだま", "かっぱ", "こぎつね", "てんぐ", "りゅう"}));
    EXPECT_TRUE(Look(Slot(true, 0, 0)).isNew) << "the second form is unread";
    EXPECT_EQ(Look(Slot(true, 0, 5)), (Thumb{true, false, false, false}));

    MarkRead(2);
    ASSERT_TRUE(TapSlot(true, 0, 3));
    ASSERT_TRUE(WaitForDetail());
    BackToList();
    EXPECT_FALSE(Look(Slot(true, 0, 0)).isNew);
}

// Without a met enemy the enemy grid is empty, on its own background.
TEST_F(LibraryList, ShowsNoEnemyBeforeOneIsMet) {
    OpenList();
    ASSERT_TRUE(TapObject("Library/Tabs/TabEnemies"));
    run->Step(3);
    EXPECT_TRUE(ShownNames(false).empty());
    EXPECT_EQ(Grid(false)->GetNumberOfCells(*Grid(false)->scroller), 0);
    EXPECT_TRUE(Shown("Library/EnemyBg"));
    EXPECT_FALSE(Shown("Library/FollowerBg"));
}

// Enemies appear once met, in their sort order; 13 give three rows, the last with one thumbnail.
TEST_F(LibraryList, ThirteenMetEnemiesFillThreeRows) {
    MeetEnemies({105, 102});
    AddMetEnemies(11);
    OpenList();
    ASSERT_TRUE(TapObject("Library/Tabs/TabEnemies"));
    run->Step(3);
    const std::vector<std::string> names = ShownNames(false);
    ASSERT_EQ(names.size(), 13u);
    EXPECT_EQ(names[0], "からかさ") << "sort order, not the order met";
    EXPECT_EQ(names[1], "ひかりだま");
    ASSERT_EQ(Rows(false).size(), 3u);
    EXPECT_TRUE(Look(Slot(false, 2, 0)).shown);
    for (int i = 1; i < 6; ++i) EXPECT_FALSE(Look(Slot(false, 2, i)).shown) << "slot " << i;
    for (int i = 0; i < 6; ++i) EXPECT_FALSE(Look(Slot(false, 0, i)).darkened) << "enemies are never darkened";
}

// Two rarities and two abilities: only followers of one of the rarities with one of the abilities.
TEST_F(LibraryList, FilterCriteriaCombineAndTheFilterOutlivesAVisitToTheDetail) {
    OpenList();
    ASSERT_TRUE(Tap("Library/FollowerFilter/Button"));
    for (const char* item : {"N", "R"}) ASSERT_TRUE(TapObject("Library/FollowerFilterPanel/" + std::string(item)));
    ASSERT_TRUE(Tap("OK"));
    run->Step(3);
    EXPECT_EQ(ShownNames(true), (std::vector<std::string>{"ちびおに", "こだま", "かっぱ"}));

    ASSERT_TRUE(Tap("Library/FollowerFilter/Button"));
    for (const char* item : {"単体攻撃", "範囲攻撃"}) ASSERT_TRUE(TapObject("Library/FollowerFilterPanel/" + std::string(item)));
    ASSERT_TRUE(Tap("OK"));
    run->Step(3);
    EXPECT_EQ(ShownNames(true), (std::vector<std::string>{"ちびおに", "こだま"}));

    ASSERT_TRUE(TapSlot(true, 0, 1));
    ASSERT_TRUE(WaitForDetail());
    EXPECT_EQ(ShownName(), "こだま");
    BackToList();
    EXPECT_EQ(ShownNames(true), (std::vector<std::string>{"ちびおに", "こだま"}));
}

// The enemy attribute filter: Normal keeps enemies without attributes.
TEST_F(LibraryList, EnemyFilterKeepsTheEnabledAttributes) {
    MeetEnemies({101, 102, 103, 104, 106, 109});
    OpenList();
    ASSERT_TRUE(TapObject("Library/Tabs/TabEnemies"));
    ASSERT_TRUE(Tap("Library/EnemyFilter/Button"));
    for (const char* item : {"ノーマル", "アビス"}) ASSERT_TRUE(TapObject("Library/EnemyFilterPanel/" + std::string(item)));
    ASSERT_TRUE(Tap("OK"));
    run->Step(3);
    EXPECT_EQ(ShownNames(false), (std::vector<std::string>{"ひとつめこぞう", "からかさ", "やみいぬ", "がしゃどくろ"}));
}

// The third thumbnail of the second row of a filtered list is entry 8 of that list, which the detail
// receives as it is.
TEST_F(LibraryList, TheDetailReceivesTheFilteredListAndTheIndexInIt) {
    MeetEnemies({101, 103, 104});
    AddMetEnemies(20);
    OpenList();
    ASSERT_TRUE(TapObject("Library/Tabs/TabEnemies"));
    ASSERT_TRUE(Tap("Library/EnemyFilter/Button"));
    ASSERT_TRUE(TapObject("Library/EnemyFilterPanel/ノーマル"));
    ASSERT_TRUE(Tap("OK"));
    run->Step(3);
    ASSERT_EQ(ShownNames(false).size(), 21u) << "the copies have no attribute either";
    ASSERT_TRUE(TapSlot(false, 1, 2));
    ASSERT_TRUE(WaitForDetail());
    auto arguments = Detail()->Arguments();
    ASSERT_NE(arguments, nullptr);
    EXPECT_FALSE(arguments->GetBool("is_follower", true));
    EXPECT_EQ(arguments->GetInt("data_index", -1), 8);
    auto list = arguments->GetObject<game::SharedLibraryDataList>("library_data_list", nullptr);
    EXPECT_EQ(list, List()->enemyLibraryDataList) << "the shown list itself, by reference";
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->size(), 21u);
    EXPECT_EQ(ShownName(), list->at(8)->EnemyData->name);
}

// Back from the detail the grid is where it was when the thumbnail was tapped, on the same tab.
TEST_F(LibraryList, ReturnsToItsScrollPositionAndTab) {
    AddMetEnemies(60);
    OpenList();
    ASSERT_TRUE(TapObject("Library/Tabs/TabEnemies"));
    run->Step(3);
    auto* scroller = Grid(false)->scroller.Get();
    ASSERT_GT(scroller->ScrollSize(), 0);
    auto from = run->driver.ScreenPointOf(Grid(false)->gameObject());
    ASSERT_TRUE(from.has_value());
    run->Drag(*from, {from->x, from->y + 500}, 15);
    ASSERT_TRUE(run->RunUntil([scroller] { return !scroller->IsScrolling(); }));
    const float position = scroller->ScrollPosition();
    ASSERT_GT(position, 100);
    auto rows = Rows(false);
    ASSERT_FALSE(rows.empty());
    const int firstRow = rows.front()->dataIndex();
    ASSERT_TRUE(TapSlot(false, firstRow + 1, 0));
    ASSERT_TRUE(WaitForDetail());
    BackToList();
    EXPECT_TRUE(Shown("Library/EnemyList"));
    EXPECT_FALSE(Shown("Library/FollowerList"));
    EXPECT_NEAR(Grid(false)->scroller->ScrollPosition(), position, 1.0f);
    EXPECT_EQ(Rows(false).front()->dataIndex(), firstRow);
}

}  // namespace
}  // namespace librarytest
