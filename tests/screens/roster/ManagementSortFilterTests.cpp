// The follower grid's order by every sort key in both orders, with its tie-break, and the filter
// dialog's criteria (any value inside a group, every non-empty group), over a fixture roster of one
// follower per evolution line. The player picks through the sort box and the filter dialog; the test
// reads the names in the grid.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "ManagementTestSupport.h"

namespace {

using game::OrderType;
using game::SortType;

struct SortCase {
    const char* name;
    SortType key;
    OrderType order;
    std::vector<int> shown;  // displayed-form ids, top left first
};

std::ostream& operator<<(std::ostream& out, const SortCase& c) { return out << c.name; }

// The roster (see UseFixtureRoster): 1 N lv30, 4 N lv15, 7 R lv1, 10 SR lv15, 13 UR lv1, 15 EX lv1.
const SortCase kSortCases[] = {
    {"RarityAscending", SortType::Rarity, OrderType::Ascending, {1, 4, 7, 10, 13, 15}},
    {"RarityDescendingTiesByIdAscending", SortType::Rarity, OrderType::Descending, {15, 13, 10, 7, 1, 4}},
    {"CostAscending", SortType::DispatchCost, OrderType::Ascending, {4, 1, 7, 10, 13, 15}},
    {"CostDescending", SortType::DispatchCost, OrderType::Descending, {15, 13, 10, 7, 1, 4}},
    {"LevelPlusAscending", SortType::Level, OrderType::Ascending, {7, 13, 15, 4, 10, 1}},
    {"LevelPlusDescending", SortType::Level, OrderType::Descending, {1, 4, 10, 7, 13, 15}},
    {"HpAtLevelAscending", SortType::Hp, OrderType::Ascending, {7, 4, 13, 15, 1, 10}},
    {"HpAtLevelDescending", SortType::Hp, OrderType::Descending, {10, 1, 15, 13, 4, 7}},
    {"AttackAtLevelAscending", SortType::Attack, OrderType::Ascending, {7, 4, 13, 1, 15, 10}},
    {"AttackAtLevelDescending", SortType::Attack, OrderType::Descending, {10, 15, 1, 13, 4, 7}},
    {"MoveAscending", SortType::MoveDistancePerSecond, OrderType::Ascending, {15, 7, 1, 4, 10, 13}},
    {"MoveDescending", SortType::MoveDistancePerSecond, OrderType::Descending, {13, 10, 4, 1, 7, 15}},
    {"RecastAscending", SortType::DispatchCooldownSeconds, OrderType::Ascending, {4, 1, 7, 10, 13, 15}},
    {"RecastDescending", SortType::DispatchCooldownSeconds, OrderType::Descending, {15, 13, 10, 7, 1, 4}},
    {"RangeAscending", SortType::MaxAttackRange, OrderType::Ascending, {1, 10, 4, 13, 15, 7}},
    {"RangeDescending", SortType::MaxAttackRange, OrderType::Descending, {7, 15, 13, 4, 10, 1}},
    {"AttackCooldownAscending", SortType::AttackCoolDownSecond, OrderType::Ascending, {4, 1, 13, 10, 7, 15}},
    {"AttackCooldownDescending", SortType::AttackCoolDownSecond, OrderType::Descending, {15, 7, 10, 13, 1, 4}},
    {"KnockbackAscending", SortType::KnockbackCount, OrderType::Ascending, {1, 4, 7, 10, 13, 15}},
    {"KnockbackDescendingTiesByIdAscending", SortType::KnockbackCount, OrderType::Descending, {13, 15, 1, 4, 7, 10}},
};

class ManagementSort : public managementtest::ManagementRun, public testing::WithParamInterface<SortCase> {};

TEST_P(ManagementSort, TheGridFollowsTheChosenKeyAndOrder) {
    const SortCase& c = GetParam();
    UseFixtureRoster();
    ASSERT_TRUE(Open());
    if (c.key != SortType::Rarity || c.order != OrderType::Ascending) {
        ASSERT_TRUE(ChooseSort(c.key, c.order));
    }
    EXPECT_EQ(ShownFollowerIds(), c.shown);
    // The label: the arrow of the order, then the key's name.
    EXPECT_EQ(Screen()->sortButtonController->label->text,
              game::LocalizedText::GetText(c.order == OrderType::Descending ? "UpwardArrow" : "DownwardArrow") +
                  game::LocalizedText::GetText("SortType" + game::SortTypeExtention::Name(c.key)));
}

INSTANTIATE_TEST_SUITE_P(EveryKey, ManagementSort, testing::ValuesIn(kSortCases),
                         [](const testing::TestParamInfo<SortCase>& info) { return std::string(info.param.name); });

struct StatusRowCase {
    const char* name;
    SortType key;
    std::vector<std::string> shown;  // the parts of the first cell's status row that are shown
    std::string caption;             // its stat name, when it shows one
    std::string value;               // the shown value text, when it shows one
};

std::ostream& operator<<(std::ostream& out, const StatusRowCase& c) { return out << c.name; }

// The first cell in ascending order: by rarity and cost 1 / 4, by HP and attack 7 (level 1), by move 15,
// by recast 4, by range 1, by attack cooldown 4, by knockback 1.
const StatusRowCase kStatusRowCases[] = {
    {"RarityShowsOnlyTheRarity", SortType::Rarity, {"Rarity"}, "", ""},
    {"CostShowsTheGaugeGroup", SortType::DispatchCost, {"Gauges"}, "", ""},
    {"LevelShowsTheGaugeGroup", SortType::Level, {"Gauges"}, "", ""},
    {"HpWithItsGauge", SortType::Hp, {"ParameterName", "DetailGauge", "HpValue"}, "体力", "450"},
    {"AttackWithItsGauge", SortType::Attack, {"ParameterName", "DetailGauge", "AttackValue"}, "攻撃力", "70"},
    {"MoveWithItsGauge", SortType::MoveDistancePerSecond, {"ParameterName", "DetailGauge", "MoveValue"}, "移動", "45"},
    {"RecastWithItsGauge", SortType::DispatchCooldownSeconds, {"ParameterName", "DetailGauge", "RecastValue"}, "再出撃", "1.5"},
    {"RangeWithoutGauge", SortType::MaxAttackRange, {"ParameterName", "RangeValue"}, "射程", "150"},
    {"AttackCooldownWithoutGauge", SortType::AttackCoolDownSecond, {"ParameterName", "AttackCooldownValue"}, "攻撃間隔", "1.2"},
    {"KnockbackWithoutGauge", SortType::KnockbackCount, {"ParameterName", "KnockbackValue"}, "ノックバック", "3"},
};

class ManagementStatusRow : public managementtest::ManagementRun, public testing::WithParamInterface<StatusRowCase> {};

TEST_P(ManagementStatusRow, EachCellShowsTheValueTheGridIsSortedBy) {
    const StatusRowCase& c = GetParam();
    UseFixtureRoster();
    ASSERT_TRUE(Open());
    if (c.key != SortType::Rarity) {
        ASSERT_TRUE(ChooseSort(c.key, OrderType::Ascending));
    }
    engine::GameObject* row = run->driver.Find(CellPath(0, 0) + "/StatusRow");
    ASSERT_NE(row, nullptr);
    std::vector<std::string> shown;
    std::string value;
    for (const auto& part : row->Children()) {
        if (!part->activeSelf()) continue;
        shown.push_back(part->name);
        if (part->name.size() > 5 && part->name.ends_with("Value")) value = part->GetComponent<engine::Text>()->text;
    }
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(value, c.value);
    if (!c.caption.empty()) {
        EXPECT_EQ(CellText(0, 0, "StatusRow/ParameterName"), c.caption);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryKey, ManagementStatusRow, testing::ValuesIn(kStatusRowCases),
                         [](const testing::TestParamInfo<StatusRowCase>& info) { return std::string(info.param.name); });

// ---- How far the status row's gauges fill

struct GaugeFillCase {
    const char* name;
    SortType key;
    float magnification;  // of every stat in the cells' status settings
    std::vector<std::pair<std::string, float>> fills;  // a shown bar under the first cell, and its share
    std::string value;                                  // the shown value text, when it shows one
};

std::ostream& operator<<(std::ostream& out, const GaugeFillCase& c) { return out << c.name; }

// The gauges' maxima in the layout: HP 10000, attack 3000, move 150, recast 60. The first cell in
// ascending order: by HP, attack and level 7 (level 1: HP 450, attack 70, move 50, recast 4), by move 15
// (45), by recast 4 (1.5). A magnification scales a stat and its maximum alike: the bar's share stays,
// and the move value is shown scaled.
const GaugeFillCase kGaugeFillCases[] = {
    {"Hp", SortType::Hp, 1, {{"DetailGauge/Base", 450.0f / 10000}, {"DetailGauge/Corrected", 0}}, "450"},
    {"Attack", SortType::Attack, 1, {{"DetailGauge/Base", 70.0f / 3000}}, "70"},
    {"Move", SortType::MoveDistancePerSecond, 1, {{"DetailGauge/Base", 45.0f / 150}}, "45"},
    {"Recast", SortType::DispatchCooldownSeconds, 1, {{"DetailGauge/Base", 1.5f / 60}}, "1.5"},
    {"LevelFillsTheGroup", SortType::Level, 1,
     {{"Gauges/HpGauge/Base", 450.0f / 10000}, {"Gauges/HpGauge/Corrected", 0}, {"Gauges/AttackGauge/Base", 70.0f / 3000},
      {"Gauges/MoveSpeed", 50.0f / 150}, {"Gauges/Recast", 4.0f / 60}},
     ""},
    {"HpMagnified", SortType::Hp, 2, {{"DetailGauge/Base", 450.0f / 10000}}, "450"},
    {"MoveMagnified", SortType::MoveDistancePerSecond, 2, {{"DetailGauge/Base", 45.0f / 150}}, "90"},
    {"RecastMagnified", SortType::DispatchCooldownSeconds, 2, {{"DetailGauge/Base", 1.5f / 60}}, "1.5"},
    {"LevelMagnifiedFillsTheGroup", SortType::Level, 2,
     {{"Gauges/HpGauge/Base", 450.0f / 10000}, {"Gauges/AttackGauge/Base", 70.0f / 3000}, {"Gauges/MoveSpeed", 50.0f / 150},
      {"Gauges/Recast", 4.0f / 60}},
     ""},
};

class ManagementGaugeFill : public managementtest::ManagementRun, public testing::WithParamInterface<GaugeFillCase> {};

TEST_P(ManagementGaugeFill, EachBarFillsToTheStatsShareOfItsMaximum) {
    const GaugeFillCase& c = GetParam();
    UseFixtureRoster();
    ASSERT_TRUE(Open());
    if (c.magnification != 1) {
        // Status rows set up with another scale, the row templates' included.
        for (game::SmallFollowerStatusView* view :
             Grid()->gameObject()->GetComponentsInChildren<game::SmallFollowerStatusView>(true))
            for (game::StatusViewSettings::Setting* s : {&view->statusViewSettings.hp, &view->statusViewSettings.attack,
                                                         &view->statusViewSettings.moveSpeed,
                                                         &view->statusViewSettings.recastTime})
                s->magnification = c.magnification;
    }
    ASSERT_TRUE(ChooseSort(c.key, OrderType::Ascending));
    const std::string row = CellPath(0, 0) + "/StatusRow/";
    for (const auto& [bar, share] : c.fills) {
        engine::GameObject* fill = run->driver.Find(row + bar + "/Fill");
        ASSERT_NE(fill, nullptr) << bar << " is not shown";
        EXPECT_NEAR(fill->rectTransform()->anchorMax.x, share, 1e-4) << bar;
    }
    std::string value;
    for (const auto& part : run->driver.Find(CellPath(0, 0) + "/StatusRow")->Children())
        if (part->activeSelf() && part->name.size() > 5 && part->name.ends_with("Value"))
            value = part->GetComponent<engine::Text>()->text;
    EXPECT_EQ(value, c.value);
}

INSTANTIATE_TEST_SUITE_P(Stats, ManagementGaugeFill, testing::ValuesIn(kGaugeFillCases),
                         [](const testing::TestParamInfo<GaugeFillCase>& info) { return std::string(info.param.name); });

using ManagementSortBox = managementtest::ManagementRun;

// 30 rows of the three sample followers give a grid that scrolls.
void AddManyRows() {
    for (int i = 0; i < 27; ++i) {
        game::UserFollower row;
        row.follower_id = row.display_follower_id = 1 + 3 * (i % 3);
        row.follower_tribe_group_id = 1 + i % 3;
        row.level = 1;
        EXPECT_TRUE(game::DatabaseAccess::Insert(row));
    }
}

TEST_F(ManagementSortBox, ConfirmingTheKeyAndOrderInForceChangesNothing) {
    AddManyRows();
    ASSERT_TRUE(Open());
    ASSERT_TRUE(ChooseSort(SortType::Hp, OrderType::Descending));
    int changes = 0;
    Screen()->sortButtonController->onSortOrderChanged += [&changes](SortType, OrderType) { ++changes; };
    DragGrid(400);
    const float scrolled = Scroller()->ScrollPosition();
    ASSERT_GT(scrolled, 0);
    const std::string label = Screen()->sortButtonController->label->text;

    ASSERT_TRUE(ChooseSort(SortType::Hp, OrderType::Descending));
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(Scroller()->ScrollPosition(), scrolled) << "the grid was reloaded";
    EXPECT_EQ(Screen()->sortButtonController->label->text, label);

    // A real change goes back to the top.
    ASSERT_TRUE(ChooseSort(SortType::Level, OrderType::Descending));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(Scroller()->ScrollPosition(), 0);
}

TEST_F(ManagementSortBox, CancelRaisesNothingAndTheFollowerTabStartsAgainByRarity) {
    UseFixtureRoster();
    ASSERT_TRUE(Open());
    ASSERT_TRUE(ChooseSort(SortType::Hp, OrderType::Descending));
    game::MessageBoxSort* box = OpenSortBox();
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(Tap(box->orderTypeItemTabController->sortTypeTabList.front()->gameObject(), "ascending"));
    ASSERT_TRUE(Tap(box->frameCancelButton->gameObject(), "cancel"));
    ASSERT_TRUE(run->RunUntil([this] { return OpenBox<game::MessageBoxSort>() == nullptr; }, {300}));
    EXPECT_EQ(ShownFollowerIds(), (std::vector<int>{10, 1, 15, 13, 4, 7}));

    ASSERT_TRUE(Tap(run->driver.Find("Management/Tabs/FacilityTab"), "the facility tab"));
    EXPECT_FALSE(run->driver.Find("Management/SortButton")) << "the sort button stays on the facility grid";
    EXPECT_FALSE(run->driver.Find("Management/FilterButton"));
    EXPECT_FALSE(Screen()->partyEditButtonContller->ButtonInteractable());
    ASSERT_TRUE(Tap(run->driver.Find("Management/Tabs/FollowerTab"), "the follower tab"));
    EXPECT_EQ(ShownFollowerIds(), (std::vector<int>{1, 4, 7, 10, 13, 15}));
    EXPECT_EQ(Screen()->sortButtonController->label->text, game::SortButtonController::ButtonText(SortType::Rarity, OrderType::Ascending));
    EXPECT_TRUE(Screen()->partyEditButtonContller->ButtonInteractable());
}

// The grid's cells are refilled in place by a sort or a filter: a window left open would stand on a
// cell that now shows another follower.
TEST_F(ManagementSortBox, ASortOrFilterChangeClosesTheOpenWindowAndTheKeyInForceKeepsIt) {
    UseFixtureRoster();
    ASSERT_TRUE(Open());
    game::FollowerCommandWindow* window = Screen()->commandWindowController->followerCommandWindow.Get();
    auto openOn = [&](int slot) {
        ASSERT_TRUE(TapCell(0, slot));
        ASSERT_TRUE(Rested());
        ASSERT_TRUE(window->gameObject()->activeSelf());
    };
    openOn(1);
    ASSERT_TRUE(ChooseSort(SortType::Rarity, OrderType::Ascending));
    EXPECT_TRUE(window->gameObject()->activeSelf()) << "the key in force changed something";
    ASSERT_TRUE(ChooseSort(SortType::Level, OrderType::Descending));
    EXPECT_FALSE(window->gameObject()->activeSelf()) << "the window stayed over a refilled cell";

    // Row 0 by level descending: 1 4 10 7; without the N followers the second cell shows 7.
    openOn(1);
    ASSERT_TRUE(ChooseFilter({.rarities = {2, 3, 4, 5}}));
    ASSERT_EQ(ShownFollowerIds(), (std::vector<int>{10, 7, 13, 15}));
    EXPECT_FALSE(window->gameObject()->activeSelf()) << "the window stayed over a refilled cell";
}

TEST_F(ManagementSortBox, ResetPicksTheFirstKeyAndOrderBeforeOk) {
    UseFixtureRoster();
    ASSERT_TRUE(Open());
    ASSERT_TRUE(ChooseSort(SortType::Hp, OrderType::Descending));
    game::MessageBoxSort* box = OpenSortBox();
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(Tap(box->resetButton->gameObject(), "reset"));
    ASSERT_TRUE(Tap(box->okButton->gameObject(), "OK"));
    ASSERT_TRUE(run->RunUntil([this] { return OpenBox<game::MessageBoxSort>() == nullptr; }, {300}));
    // The box's first tabs are rarity and ascending.
    EXPECT_EQ(ShownFollowerIds(), (std::vector<int>{1, 4, 7, 10, 13, 15}));
    EXPECT_EQ(Screen()->sortButtonController->label->text,
              game::SortButtonController::ButtonText(SortType::Rarity, OrderType::Ascending));
}

// ---- Filters

struct FilterCase {
    const char* name;
    managementtest::FilterChoice choice;
    std::vector<int> shown;
};

std::ostream& operator<<(std::ostream& out, const FilterCase& c) { return out << c.name; }

// Target rows of the roster: 1 none, 4 unattributed (added here), 7 Herakles, 10 Gorgeous and Heaven,
// 13 Abyss, 15 every attributed enemy. Abilities: 1 single, 4 range, 7 distant + stop (108),
// 10 range + all-attack-up (402), 13 single + critical (105), 15 range + advantage (404).
const FilterCase kFilterCases[] = {
    {"RaritiesSrAndUr", {.rarities = {3, 4}}, {10, 13}},
    {"RarityAndAbilityBothHold", {.rarities = {1}, .abilities = {1}}, {1}},
    {"AnyAbilityOfTheGroup", {.abilities = {3, 105}}, {7, 13}},
    {"SpecialEffectAndRarity", {.rarities = {5}, .specialAbilities = {404}}, {15}},
    {"NormalOnlyKeepsTheUnattributed", {.targetTypes = {0}}, {4}},
    {"HeavenOnly", {.targetTypes = {3}}, {10}},
    {"FiveAttributedKindsLeaveOutTheAllAttributed", {.targetTypes = {1, 2, 3, 4, 5}}, {7, 10, 13}},
    {"AllSixKindsTakeTheAllAttributed", {.targetTypes = {0, 1, 2, 3, 4, 5}}, {4, 7, 10, 13, 15}},
    {"NothingMatches", {.rarities = {2}, .abilities = {1}}, {}},
};

class ManagementFilter : public managementtest::ManagementRun, public testing::WithParamInterface<FilterCase> {
protected:
    void SetUp() override {
        ManagementRun::SetUp();
        UseFixtureRoster();
        managementtest::Sql("INSERT INTO FollowerTargetAttribute (id, follower_id, ability_target_type) VALUES (99, 4, 102)");
        // Enemies met: one without attribute and one of each attribute.
        for (int enemy : {101, 103, 104, 105, 106, 107})
            managementtest::Sql("INSERT INTO UserEnemyLibrary (enemy_id) VALUES (" + std::to_string(enemy) + ")");
    }
};

TEST_P(ManagementFilter, TheGridKeepsTheFollowersThatPassEveryChosenGroup) {
    const FilterCase& c = GetParam();
    ASSERT_TRUE(Open());
    ASSERT_TRUE(ChooseFilter(c.choice));
    EXPECT_EQ(ShownFollowerIds(), c.shown);
    EXPECT_EQ(Screen()->filterUI->stateLbl->text, game::ManagementScene::FilterEnableDisp);
}

INSTANTIATE_TEST_SUITE_P(Criteria, ManagementFilter, testing::ValuesIn(kFilterCases),
                         [](const testing::TestParamInfo<FilterCase>& info) { return std::string(info.param.name); });

using ManagementFilterDialog = ManagementFilter;

TEST_F(ManagementFilterDialog, OffersTheKindsOfTheEnemiesMetAndTheReleasedAbilities) {
    ASSERT_TRUE(Open());
    game::MessageBoxFollowerFilterDetail* box = OpenFilter();
    ASSERT_NE(box, nullptr);
    auto values = [](const std::vector<engine::Ref<game::FilterUIItem>>& items) {
        std::vector<int> out;
        for (auto& item : items) out.push_back(item->TypeNum());
        return out;
    };
    EXPECT_EQ(values(box->rarityUIItemList), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(values(box->targetAttributeUIItemList), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(values(box->abilityUIItemList),
              (std::vector<int>{1, 2, 3, 105, 113, 201, 301, 302, 304, 401, 501, 502, 503, 504}));
    EXPECT_EQ(values(box->specialAbilityUIItemList), (std::vector<int>{101, 106, 107, 108, 109, 110, 203, 402, 403, 404}));
    EXPECT_EQ(box->targetAttributeUIItemList.front()->itemNameLbl->text, "ノーマル");
}

using ManagementFilterChoices = managementtest::ManagementRun;

TEST_F(ManagementFilterChoices, WithoutMetEnemiesNoTargetKindIsOfferedAndLaterOnesWaitForTheNextLoad) {
    managementtest::Sql("DELETE FROM UserEnemyLibrary");
    ASSERT_TRUE(Open());
    game::MessageBoxFollowerFilterDetail* box = OpenFilter();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->targetAttributeUIItemList.empty());
    EXPECT_EQ(box->rarityUIItemList.size(), 5u);
    ASSERT_TRUE(Tap(box->okBtn->gameObject(), "OK"));
    ASSERT_TRUE(run->RunUntil([this] { return OpenBox<game::MessageBoxFollowerFilterDetail>() == nullptr; }, {300}));

    // An enemy met while the screen is up (Heaven) is offered from the screen's next load on.
    managementtest::Sql("INSERT INTO UserEnemyLibrary (enemy_id) VALUES (105)");
    box = OpenFilter();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->targetAttributeUIItemList.empty());
    ASSERT_TRUE(Tap(box->okBtn->gameObject(), "OK"));
    ASSERT_TRUE(run->RunUntil([this] { return OpenBox<game::MessageBoxFollowerFilterDetail>() == nullptr; }, {300}));
    ASSERT_TRUE(Close());
    ASSERT_TRUE(Open());
    box = OpenFilter();
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->targetAttributeUIItemList.size(), 1u);
    EXPECT_EQ(box->targetAttributeUIItemList.front()->TypeNum(), 3);
}

TEST_F(ManagementFilterDialog, OkUntouchedAppliesNothingClearThenOkAppliesOnceAndCancelKeeps) {
    ASSERT_TRUE(Open());
    int changes = 0;
    Screen()->FilterSettings()->OnChanged += [&changes] { ++changes; };
    ASSERT_TRUE(ChooseFilter({.rarities = {3, 4}}));
    ASSERT_EQ(changes, 1);
    ASSERT_EQ(ShownFollowerIds(), (std::vector<int>{10, 13}));

    // The dialog opens on the filter in force; OK without a touch raises nothing.
    game::MessageBoxFollowerFilterDetail* box = OpenFilter();
    ASSERT_NE(box, nullptr);
    std::vector<bool> on;
    for (auto& item : box->rarityUIItemList) on.push_back(item->GetToggle()->isOn());
    EXPECT_EQ(on, (std::vector<bool>{false, false, true, true, false}));
    ASSERT_TRUE(Tap(box->okBtn->gameObject(), "OK"));
    ASSERT_TRUE(run->RunUntil([this] { return OpenBox<game::MessageBoxFollowerFilterDetail>() == nullptr; }, {300}));
    EXPECT_EQ(changes, 1);

    // Clear, then cancel: nothing changes.
    box = OpenFilter();
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(Tap(box->clearBtn->gameObject(), "Clear"));
    ASSERT_TRUE(Tap(box->frameCancelButton->gameObject(), "cancel"));
    ASSERT_TRUE(run->RunUntil([this] { return OpenBox<game::MessageBoxFollowerFilterDetail>() == nullptr; }, {300}));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(ShownFollowerIds(), (std::vector<int>{10, 13}));

    // Clear, then OK: every follower again, the label back, one change.
    box = OpenFilter();
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(Tap(box->clearBtn->gameObject(), "Clear"));
    ASSERT_TRUE(Tap(box->okBtn->gameObject(), "OK"));
    ASSERT_TRUE(run->RunUntil([this] { return OpenBox<game::MessageBoxFollowerFilterDetail>() == nullptr; }, {300}));
    EXPECT_EQ(changes, 2);
    EXPECT_FALSE(Screen()->FilterSettings()->IsFilterEnable());
    EXPECT_EQ(ShownFollowerIds(), (std::vector<int>{1, 4, 7, 10, 13, 15}));
    EXPECT_EQ(Screen()->filterUI->stateLbl->text, game::ManagementScene::FilterDisableDisp);
}

TEST_F(ManagementFilterDialog, TheFollowerTabChosenAgainKeepsTheFilterAndSortsByRarity) {
    ASSERT_TRUE(Open());
    ASSERT_TRUE(ChooseFilter({.rarities = {3, 4}}));
    ASSERT_TRUE(ChooseSort(SortType::DispatchCost, OrderType::Descending));
    ASSERT_EQ(ShownFollowerIds(), (std::vector<int>{13, 10}));
    ASSERT_TRUE(Tap(run->driver.Find("Management/Tabs/FacilityTab"), "the facility tab"));
    ASSERT_TRUE(Tap(run->driver.Find("Management/Tabs/FollowerTab"), "the follower tab"));
    EXPECT_EQ(ShownFollowerIds(), (std::vector<int>{10, 13}));
    EXPECT_EQ(Screen()->filterUI->stateLbl->text, game::ManagementScene::FilterEnableDisp);
}

// Coming back to the screen while it shows the facilities rebuilds the lists there; the follower
// list rebuilt then is the one the follower tab shows later, so it keeps the filter in force too.
TEST_F(ManagementFilterDialog, ComingBackOnTheFacilityTabKeepsTheFilterForTheFollowerTab) {
    ASSERT_TRUE(Open());
    ASSERT_TRUE(ChooseFilter({.rarities = {3, 4}}));
    ASSERT_EQ(ShownFollowerIds(), (std::vector<int>{10, 13}));
    ASSERT_TRUE(Tap(run->driver.Find("Management/Tabs/FacilityTab"), "the facility tab"));

    // A facility's power-up without the experience for it leads to the shop, and back.
    SetExperience(0);
    game::URLSchemeServices::Installed().ShopCheckTransitionable = [](std::function<void()> enter) { enter(); };
    ASSERT_TRUE(TapCell(0, 0));
    ASSERT_TRUE(run->Press("強化"));
    ASSERT_TRUE(RunUntilBox([this] { return OpenBox<game::MessageBoxCharacterDetail>() != nullptr; }));
    ASSERT_TRUE(Tap(OpenBox<game::MessageBoxCharacterDetail>()->powerUpButton->gameObject(), "the power-up button"));
    ASSERT_TRUE(run->Press("ショップへ"));
    ASSERT_TRUE(run->RunUntil([this] { return run->Screens().back() == "Shop" && run->Settled(); }, {600}));
    run->stacker->Pop(2);
    ASSERT_TRUE(run->RunUntil([this] { return run->Screens().back() == "Management" && run->Settled(); }, {600}));
    ASSERT_EQ(ShownRows().size(), 3u) << "the facility grid is not shown";

    ASSERT_TRUE(Tap(run->driver.Find("Management/Tabs/FollowerTab"), "the follower tab"));
    EXPECT_EQ(ShownFollowerIds(), (std::vector<int>{10, 13}));
    EXPECT_EQ(Screen()->filterUI->stateLbl->text, game::ManagementScene::FilterEnableDisp);
}

TEST_F(ManagementFilterDialog, ASortChangeOrdersTheFilteredListAndComingBackFiltersAgain) {
    ASSERT_TRUE(Open());
    ASSERT_TRUE(ChooseFilter({.abilities = {2}}));
    ASSERT_EQ(ShownFollowerIds(), (std::vector<int>{4, 10, 15}));
    ASSERT_TRUE(ChooseSort(SortType::DispatchCost, OrderType::Descending));
    EXPECT_EQ(ShownFollowerIds(), (std::vector<int>{15, 10, 4}));
    // A screen pushed over it and popped again: the lists are rebuilt with the filter and the sort.
    run->stacker->Push("Shop");
    ASSERT_TRUE(run->RunUntil([this] { return run->Screens().back() == "Shop" && run->Settled(); }, {600}));
    AddRow(5, 5, 2, 1, 0);  // meanwhile a second kodama line row (range attack, cost 125)
    run->stacker->Pop(2);
    ASSERT_TRUE(run->RunUntil([this] { return run->Screens().back() == "Management" && run->Settled(); }, {600}));
    EXPECT_EQ(ShownFollowerIds(), (std::vector<int>{15, 10, 5, 4}));
}

}  // namespace
