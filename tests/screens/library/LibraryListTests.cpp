// The library list over the sample content: which followers and enemies it shows and how, the filter
// buttons and dialogs of each tab, the way into the detail screen and the return to the same place.
#include <gtest/gtest.h>

#include "LibraryTestSupport.h"

namespace librarytest {
namespace {

using Thumb = LibraryTest::Thumb;

class LibraryList : public LibraryTest {
public:
    // The items a player switches in the follower filter dialog, by value, per group.
    struct FollowerChoice {
        std::vector<int> rarities = {};
        std::vector<int> targetTypes = {};
        std::vector<int> specialAbilities = {};
        std::vector<int> abilities = {};
    };

protected:

    // Taps a tab's filter button and waits until its dialog is shown over the list.
    template <class Box>
    Box* OpenFilter(const std::string& button) {
        if (!TapObject(button)) return nullptr;
        if (!run->RunUntil([] { return test_support::OpenBox<Box>() != nullptr; }, {300})) return nullptr;
        run->Step(2);
        return test_support::OpenBox<Box>();
    }
    [[nodiscard]] testing::AssertionResult TapOn(engine::GameObject* g, const std::string& what) {
        if (!g || !g->activeInHierarchy()) return testing::AssertionFailure() << what << " is not shown";
        if (!run->driver.Press(g)) return testing::AssertionFailure() << "the tap missed " << what;
        run->Step();
        return testing::AssertionSuccess();
    }
    [[nodiscard]] testing::AssertionResult TapItems(const std::vector<engine::Ref<game::FilterUIItem>>& items,
                                                    const std::vector<int>& values) {
        for (int value : values) {
            game::FilterUIItem* item = test_support::FilterItem(items, value);
            if (!item) return testing::AssertionFailure() << "the dialog offers no item " << value;
            if (auto r = TapOn(item->gameObject(), "item " + std::to_string(value)); !r) return r;
        }
        return testing::AssertionSuccess();
    }
    // OK, then the frames until the dialog is gone and the grid is reloaded.
    template <class Box>
    [[nodiscard]] testing::AssertionResult Confirm(Box* box) {
        if (auto r = TapOn(box->okBtn->gameObject(), "OK"); !r) return r;
        if (!run->RunUntil([] { return test_support::OpenBox<Box>() == nullptr; }, {300}))
            return testing::AssertionFailure() << "the filter dialog stayed open";
        run->Step(3);
        return testing::AssertionSuccess();
    }
    [[nodiscard]] testing::AssertionResult OverTheList() {
        auto screens = run->Screens();
        if (screens.empty() || screens.back() != "Library") return testing::AssertionFailure() << "the list is not on top";
        return testing::AssertionSuccess();
    }
    [[nodiscard]] testing::AssertionResult ChooseFollowerFilter(const FollowerChoice& choice) {
        auto* box = OpenFilter<game::MessageBoxFollowerFilterDetail>("Library/FollowerFilter");
        if (!box) return testing::AssertionFailure() << "the follower filter dialog did not open";
        if (auto r = OverTheList(); !r) return r;
        for (auto [items, values] : {std::pair{&box->rarityUIItemList, &choice.rarities},
                                     {&box->targetAttributeUIItemList, &choice.targetTypes},
                                     {&box->specialAbilityUIItemList, &choice.specialAbilities},
                                     {&box->abilityUIItemList, &choice.abilities}})
            if (auto r = TapItems(*items, *values); !r) return r;
        return Confirm(box);
    }
    // On the enemy tab: one attribute kind (the dialog switches one on at a time).
    [[nodiscard]] testing::AssertionResult ChooseEnemyFilter(int value) {
        auto* box = OpenFilter<game::MessageBoxEnemyFilterDetail>("Library/EnemyFilter");
        if (!box) return testing::AssertionFailure() << "the enemy filter dialog did not open";
        if (auto r = OverTheList(); !r) return r;
        if (auto r = TapItems(box->attributeUIItemList, {value}); !r) return r;
        return Confirm(box);
    }
    std::string FilterLabel(bool followers) {
        auto* filters = List() ? List()->filterController.Get() : nullptr;
        game::BaseFilterUI* button = !filters                ? nullptr
                                     : followers             ? static_cast<game::BaseFilterUI*>(filters->followerFilterUI.Get())
                                                             : filters->enemyFilterUI.Get();
        return button && button->stateLbl ? button->stateLbl->text : "";
    }

    // Where a grid was when a thumbnail was tapped: its scroll position and its first row.
    struct Place {
        float position = 0;
        int firstRow = -1;
    };
    // Drags the grid well down, taps the first slot of the row after its first one and comes back from
    // the detail; the place is where the grid stood at the tap.
    void ScrollAndVisitTheDetail(bool followers, Place& place) {
        auto* scroller = Grid(followers)->scroller.Get();
        auto from = run->driver.ScreenPointOf(Grid(followers)->gameObject());
        ASSERT_TRUE(from.has_value());
        run->Drag(*from, {from->x, from->y + 500}, 15);
        ASSERT_TRUE(run->RunUntil([scroller] { return !scroller->IsScrolling(); }));
        place.position = scroller->ScrollPosition();
        ASSERT_GT(place.position, 100);
        auto rows = Rows(followers);
        ASSERT_FALSE(rows.empty());
        place.firstRow = rows.front()->dataIndex();
        ASSERT_TRUE(TapSlot(followers, place.firstRow + 1, 0));
        ASSERT_TRUE(WaitForDetail());
        BackToList();
    }
};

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

// The follower filter dialog over the list: inside a criterion any chosen value lets a follower
// pass, across criteria every one must hold. The target types offered are the kinds of the enemies met.
struct FollowerFilterCase {
    const char* name;
    std::vector<int> metEnemies;
    LibraryList::FollowerChoice choice;
    std::vector<std::string> shown;
    friend void PrintTo(const FollowerFilterCase& c, std::ostream* os) { *os << c.name; }
};

class LibraryFollowerFilter : public LibraryList, public testing::WithParamInterface<FollowerFilterCase> {};

TEST_P(LibraryFollowerFilter, KeepsTheFollowersThatPassEveryChosenCriterion) {
    const FollowerFilterCase& c = GetParam();
    MeetEnemies(c.metEnemies);
    OpenList();
    EXPECT_EQ(FilterLabel(true), game::ManagementScene::FilterDisableDisp);
    ASSERT_TRUE(ChooseFollowerFilter(c.choice));
    EXPECT_EQ(ShownNames(true), c.shown);
    EXPECT_EQ(List()->followerLibraryDataList, Grid(true)->libraryListCellDataList) << "the grid shows the filtered list";
    EXPECT_EQ(FilterLabel(true), game::ManagementScene::FilterEnableDisp);
}

// The followers (first forms): ちびおに N, ability 1, no target rows; こだま N, 2, none; かっぱ R, 3 and
// special 108, Herakles; こぎつね SR, 2 and special 402, Gorgeous and Heaven; てんぐ UR, 1 and 105, Abyss.
// The secret りゅう is not in the list. Enemies: 101 none, 103 Gorgeous, 104 Herakles, 105 Heaven, 106 Abyss.
INSTANTIATE_TEST_SUITE_P(
    Criteria, LibraryFollowerFilter,
    testing::Values(
        FollowerFilterCase{"TwoRarities", {}, {.rarities = {1, 2}}, {"ちびおに", "こだま", "かっぱ"}},
        FollowerFilterCase{"TwoAbilities", {}, {.abilities = {1, 3}}, {"ちびおに", "かっぱ", "てんぐ"}},
        FollowerFilterCase{"RaritiesAndAbilities", {}, {.rarities = {1, 2}, .abilities = {1, 2}}, {"ちびおに", "こだま"}},
        FollowerFilterCase{"SpecialEffectOrAbility", {}, {.specialAbilities = {402}, .abilities = {1}},
                           {"ちびおに", "こぎつね", "てんぐ"}},
        FollowerFilterCase{"TwoTargetTypes", {103, 106}, {.targetTypes = {1, 4}}, {"こぎつね", "てんぐ"}},
        FollowerFilterCase{"RaritiesAndTargetTypes", {104, 105, 106}, {.rarities = {2, 3}, .targetTypes = {2, 4}}, {"かっぱ"}},
        FollowerFilterCase{"NormalTargetOnly", {101, 103}, {.targetTypes = {0}}, {}}),
    [](const testing::TestParamInfo<FollowerFilterCase>& info) { return std::string(info.param.name); });

// A thumbnail whose slot shows another entry by the time its picture arrives still goes into the
// grid's cache: when the entry is shown again its picture is there at once.
TEST_F(LibraryList, APictureArrivingAfterItsSlotMovedOnIsKept) {
    HoldDownloads();
    OpenList();
    ASSERT_TRUE(run->RunUntil([this] { return DownloadHeld(); }));
    const std::string first = Grid(true)->libraryListCellDataList->at(0)->ResourcesPath;
    ASSERT_TRUE(ChooseFollowerFilter({.rarities = {2}}));
    ASSERT_EQ(ShownNames(true), (std::vector<std::string>{"かっぱ"}));
    ReleaseDownloads();
    ASSERT_TRUE(DownloadsDone());
    EXPECT_EQ(Grid(true)->cacheThumbnailDic.count(first), 1u) << first;
    EXPECT_EQ(Grid(true)->cacheThumbnailDic.size(), 5u) << "every open group's picture";

    ASSERT_TRUE(ChooseFollowerFilter({.rarities = {2}}));
    ASSERT_EQ(ShownNames(true).front(), "ちびおに");
    EXPECT_TRUE(Slot(true, 0, 0)->thumbnail->gameObject()->activeSelf()) << "shown from the cache";
}

// The filter chosen before a visit to the detail still holds when the list is rebuilt on return.
TEST_F(LibraryList, TheFollowerFilterOutlivesAVisitToTheDetail) {
    OpenList();
    ASSERT_TRUE(ChooseFollowerFilter({.rarities = {1, 2}}));
    EXPECT_EQ(ShownNames(true), (std::vector<std::string>{"ちびおに", "こだま", "かっぱ"}));
    ASSERT_TRUE(ChooseFollowerFilter({.abilities = {1, 2}}));
    EXPECT_EQ(ShownNames(true), (std::vector<std::string>{"ちびおに", "こだま"})) << "the second choice adds to the first";

    ASSERT_TRUE(TapSlot(true, 0, 1));
    ASSERT_TRUE(WaitForDetail());
    EXPECT_EQ(ShownName(), "こだま");
    BackToList();
    EXPECT_EQ(ShownNames(true), (std::vector<std::string>{"ちびおに", "こだま"}));
    EXPECT_EQ(FilterLabel(true), game::ManagementScene::FilterEnableDisp);
}

// The enemy tab's own button and dialog: the kinds of the met enemies, Normal keeping the enemies
// without attributes; each OK reruns the enemy tab's filter from the whole list and leaves the
// follower tab alone.
TEST_F(LibraryList, TheEnemyFilterKeepsTheChosenAttribute) {
    MeetEnemies({101, 102, 103, 104, 106, 109});
    OpenList();
    EXPECT_TRUE(Shown("Library/FollowerFilter"));
    EXPECT_FALSE(Shown("Library/EnemyFilter"));
    ASSERT_TRUE(TapObject("Library/Tabs/TabEnemies"));
    run->Step(3);
    EXPECT_FALSE(Shown("Library/FollowerFilter"));
    EXPECT_TRUE(Shown("Library/EnemyFilter"));
    EXPECT_EQ(FilterLabel(false), game::ManagementScene::FilterDisableDisp);

    const struct {
        int value;
        std::vector<std::string> shown;
    } cases[] = {{0, {"ひとつめこぞう", "からかさ"}},
                 {4, {"やみいぬ", "がしゃどくろ"}},
                 {1, {"ちょうちんおばけ"}},
                 {2, {"つのうさぎ"}}};
    for (const auto& c : cases) {
        ASSERT_TRUE(ChooseEnemyFilter(c.value)) << "kind " << c.value;
        EXPECT_EQ(ShownNames(false), c.shown) << "kind " << c.value;
        EXPECT_EQ(FilterLabel(false), game::ManagementScene::FilterEnableDisp);
    }
    EXPECT_EQ(List()->followerLibraryDataList->size(), 5u) << "the follower tab is not filtered";
}

// The third thumbnail of the second row of a filtered list is entry 8 of that list, which the detail
// receives as it is.
TEST_F(LibraryList, TheDetailReceivesTheFilteredListAndTheIndexInIt) {
    MeetEnemies({101, 103, 104});
    AddMetEnemies(20);
    OpenList();
    ASSERT_TRUE(TapObject("Library/Tabs/TabEnemies"));
    run->Step(3);
    ASSERT_TRUE(ChooseEnemyFilter(0));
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
    Place left;
    ASSERT_NO_FATAL_FAILURE(ScrollAndVisitTheDetail(false, left));
    EXPECT_TRUE(Shown("Library/EnemyList"));
    EXPECT_FALSE(Shown("Library/FollowerList"));
    EXPECT_NEAR(Grid(false)->scroller->ScrollPosition(), left.position, 1.0f);
    EXPECT_EQ(Rows(false).front()->dataIndex(), left.firstRow);
}

// A filtered grid, scrolled: back from the detail it is where it was, still filtered.
TEST_F(LibraryList, AFilteredGridReturnsToItsScrollPosition) {
    MeetEnemies({103, 106});
    AddMetEnemies(60);
    OpenList();
    ASSERT_TRUE(TapObject("Library/Tabs/TabEnemies"));
    run->Step(3);
    ASSERT_TRUE(ChooseEnemyFilter(0));
    ASSERT_EQ(Grid(false)->libraryListCellDataList->size(), 60u) << "the two attributed enemies are left out";
    Place left;
    ASSERT_NO_FATAL_FAILURE(ScrollAndVisitTheDetail(false, left));
    EXPECT_EQ(Grid(false)->libraryListCellDataList->size(), 60u);
    EXPECT_EQ(Grid(false)->libraryListCellDataList, List()->enemyLibraryDataList);
    EXPECT_NEAR(Grid(false)->scroller->ScrollPosition(), left.position, 1.0f);
    EXPECT_EQ(Rows(false).front()->dataIndex(), left.firstRow);
}

}  // namespace
}  // namespace librarytest
