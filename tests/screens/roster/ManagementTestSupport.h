#pragma once
// The management screen over the sample content: the roster run of RosterTestSupport.h started on a
// stand-in home screen, with the real header and the screen registered as the executable registers
// them, a fixture roster of one follower per evolution line, and counters behind the mission hooks.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "RosterTestSupport.h"
#include "support/FilterDialogs.h"
#include "data/Prefs.h"
#include "framework/SceneArguments.h"
#include "screens/header/HeaderScene.h"
#include "screens/roster/FollowerCellView.h"
#include "screens/roster/ManagementScene.h"
#include "screens/roster/ManagementSceneController.h"
#include "screens/roster/ManagementSceneServices.h"
#include "screens/roster/MessageBoxFollowerFilterDetail.h"
#include "screens/roster/MessageBoxSort.h"
#include "screens/roster/RowFacilityCellView.h"

namespace managementtest {

inline void Sql(const std::string& text) { ASSERT_TRUE(game::DatabaseAccess::ExecuteNonQuery(text)) << text; }

// The items a player switches in the filter dialog, by value, per group.
struct FilterChoice {
    std::vector<int> rarities = {};
    std::vector<int> targetTypes = {};
    std::vector<int> specialAbilities = {};
    std::vector<int> abilities = {};
};

class ManagementRun : public rostertest::RosterRun {
protected:
    void SetUp() override {
        game::ManagementSceneServices::Installed() = {};
        game::ManagementSceneServices::Installed().ProgressForFollowerChange = [this] { ++followerHookCalls; };
        game::ManagementSceneServices::Installed().ProgressForFacilityChange = [this] { ++facilityHookCalls; };
        RosterRun::SetUp();
    }
    void TearDown() override {
        RosterRun::TearDown();
        game::ManagementSceneServices::Installed() = {};
    }
    void RegisterScreens() override {
        for (const char* name : {"Home", "LibraryDetail", "Shop"}) test_support::RegisterStandIn(name);
        game::HeaderScene::Register();
        game::ManagementScene::Register();
    }
    std::string FirstScreen() const override { return "Home"; }

    // One owned follower per evolution line, by displayed form (kept by the record ids 1 to 6):
    //   1 ちびおに (owns step 3, shows step 1) N,  level 30      4 こだま N, level 10 + 5
    //   7 かっぱ R, level 1                                      10 こぎつね SR, level 15
    //   13 てんぐ UR, level 1                                    15 りゅう (owns step 2, shows step 1) EX, level 1
    // Party 1 holds the sample's three (1, 4, 7). The rank is brought up to date.
    static void UseFixtureRoster() {
        SetRow(1, 3, 1, 30, 0);
        SetRow(2, 4, 4, 10, 5);
        SetRow(3, 7, 7, 1, 0);
        AddRow(10, 10, 4, 15, 0);
        AddRow(13, 13, 5, 1, 0);
        AddRow(16, 15, 6, 1, 0);
        UpdateRank();
    }
    static void SetRow(int recordId, int followerId, int displayId, int level, int plus) {
        for (game::UserFollower row : game::DatabaseAccess::SelectFrom<game::UserFollower>().ToList())
            if (row.record_id == recordId) {
                row.follower_id = followerId;
                row.display_follower_id = displayId;
                row.level = level;
                row.plus = plus;
                EXPECT_TRUE(game::DatabaseAccess::Update(row));
            }
    }
    static void AddRow(int followerId, int displayId, int group, int level, int plus) {
        game::UserFollower row;
        row.follower_id = followerId;
        row.display_follower_id = displayId;
        row.follower_tribe_group_id = group;
        row.level = level;
        row.plus = plus;
        EXPECT_TRUE(game::DatabaseAccess::Insert(row));
    }
    static void UpdateRank() {
        if (auto status = game::UserPlayingStatus::Shared()) status->UpdateRank();
    }

    // Pushes the screen over the stand-in home (with "DisplayPartyEditor" when asked, as the stage
    // select does) and waits until it is up and its first list is shown.
    [[nodiscard]] testing::AssertionResult Open(bool displayPartyEditor = false) {
        std::shared_ptr<game::SceneArguments> arguments;
        if (displayPartyEditor) {
            arguments = std::make_shared<game::SceneArguments>();
            arguments->SetBool(game::ManagementSceneController::ArgumentKey::DisplayPartyEditor, true);
        }
        run->stacker->Push("Management", arguments);
        if (!run->RunUntil([this] {
                return run->Screens() == std::vector<std::string>{"Home", "Management"} && run->Settled() && Screen() &&
                       Screen()->Initialized();
            }, {600}))
            return testing::AssertionFailure() << "the management screen did not come up";
        return testing::AssertionSuccess();
    }
    // Pops the screen and waits until the home screen is alone again.
    [[nodiscard]] testing::AssertionResult Close() {
        run->stacker->Pop(2);
        if (!run->RunUntil([this] { return run->Screens() == std::vector<std::string>{"Home"} && run->Settled(); }, {600}))
            return testing::AssertionFailure() << "the management screen did not close";
        return testing::AssertionSuccess();
    }

    game::ManagementSceneController* Screen() {
        return run->stacker->FindSceneController<game::ManagementSceneController>();
    }
    game::ManagementScrollerController* Grid() { return Screen() ? Screen()->scrollerController.Get() : nullptr; }
    engine::RecyclingScroller* Scroller() { return Grid() ? Grid()->scroller.Get() : nullptr; }
    game::FollowerCommandWindow* FollowerWindow() {
        return Screen() ? Screen()->commandWindowController->followerCommandWindow.Get() : nullptr;
    }
    game::FacilityCommandWindow* FacilityWindow() {
        return Screen() ? Screen()->commandWindowController->facilityCommandWindow.Get() : nullptr;
    }

    static std::string CellPath(int row, int slot) {
        return "Management/Grid/Rows/Cell" + std::to_string(row) + "/Slot" + std::to_string(slot);
    }
    engine::GameObject* Cell(int row, int slot) { return run->driver.Find(CellPath(row, slot)); }
    // Taps the cell and lets the tap's frames run.
    [[nodiscard]] testing::AssertionResult TapCell(int row, int slot) {
        engine::GameObject* cell = Cell(row, slot);
        if (!cell) return testing::AssertionFailure() << "no shown cell " << CellPath(row, slot);
        if (!run->driver.Press(cell)) return testing::AssertionFailure() << "the tap missed " << CellPath(row, slot);
        run->Step();
        return testing::AssertionSuccess();
    }
    [[nodiscard]] testing::AssertionResult Tap(engine::GameObject* g, const std::string& what) {
        if (!g || !g->activeInHierarchy()) return testing::AssertionFailure() << what << " is not shown";
        if (!run->driver.Press(g)) return testing::AssertionFailure() << "the tap missed " << what;
        run->Step();
        return testing::AssertionSuccess();
    }
    // Drags the grid with a finger so that later rows come into view (a negative amount: earlier ones),
    // slowly enough to leave it almost without glide, and waits until it rests.
    void DragGrid(float amount) {
        auto a = run->driver.ScreenPointOf(run->driver.Find("Management/Grid/Rows/Cell0"));
        auto b = run->driver.ScreenPointOf(run->driver.Find("Management/Grid/Rows/Cell1"));
        auto center = run->driver.ScreenPointOf(run->driver.Find("Management/Grid"));
        ASSERT_TRUE(a && b && center && a->y != b->y) << "no two rows to find the grid's direction";
        const float down = b->y > a->y ? 1.0f : -1.0f;  // the screen direction of later rows
        // From the grid's upper part, clear of a window hanging below a row and of the party editor.
        const engine::Vector2 from{center->x, center->y - down * 300};
        run->Drag(from, {from.x, from.y - down * amount}, 30);
        ASSERT_TRUE(Rested());
    }
    // Steps until the grid has stopped scrolling for a tapped cell.
    bool Rested() {
        return run->RunUntil([this] { return Grid() && !Grid()->IsTweening() && Scroller() && !Scroller()->IsScrolling(); },
                             {300});
    }

    // The shown rows, each the texts of its shown cells' names, top first.
    std::vector<std::vector<std::string>> ShownRows() {
        std::vector<std::vector<std::string>> rows;
        if (!Scroller()) return rows;
        for (engine::RecyclingScrollerCell* cell : Scroller()->ActiveCells()) {
            std::vector<std::string> names;
            if (auto* followers = dynamic_cast<game::FollowerCellView*>(cell)) {
                for (auto& slot : followers->rowCellViewList)
                    if (slot && slot->gameObject()->activeSelf()) names.push_back(slot->nameText->text);
            } else if (auto* facilities = dynamic_cast<game::FacilityCellView*>(cell)) {
                for (auto& slot : facilities->rowCellViewList)
                    if (slot && slot->gameObject()->activeSelf()) names.push_back(slot->nameText->text);
            }
            rows.push_back(names);
        }
        return rows;
    }
    // The names of the shown followers, row by row, as ids of their displayed forms.
    std::vector<int> ShownFollowerIds() {
        std::vector<int> ids;
        for (const auto& row : ShownRows())
            for (const std::string& name : row) ids.push_back(IdOfName(name));
        return ids;
    }
    static int IdOfName(const std::string& name) {
        for (const game::Follower& f : game::DatabaseAccess::SelectFrom<game::Follower>().ToList())
            if (f.name == name) return f.id;
        return -1;
    }
    // The row views of the grid (the text of a cell's part by its name).
    std::string CellText(int row, int slot, const std::string& part) {
        engine::GameObject* g = run->driver.Find(CellPath(row, slot) + "/" + part);
        auto* text = g ? g->GetComponent<engine::Text>() : nullptr;
        return text ? text->text : "<none>";
    }

    // The open box of that kind, the newest first.
    template <class Box>
    Box* OpenBox() {
        return test_support::OpenBox<Box>();
    }
    bool RunUntilBox(const std::function<bool()>& shown) { return run->RunUntil(shown, {300}); }

    // Taps the sort button and waits for its box; null when it did not open.
    game::MessageBoxSort* OpenSortBox() {
        if (!run->Press("Management/SortButton")) return nullptr;
        RunUntilBox([this] { return OpenBox<game::MessageBoxSort>() != nullptr; });
        return OpenBox<game::MessageBoxSort>();
    }
    // Taps the first cell, lets the grid rest and opens the detail box from its window; null when it
    // did not open.
    game::MessageBoxCharacterDetail* OpenDetailOfFirstCell() {
        if (!TapCell(0, 0) || !Rested() || !run->Press("詳細・強化")) return nullptr;
        run->RunUntil([this] { return OpenBox<game::MessageBoxCharacterDetail>() != nullptr; }, {300});
        return OpenBox<game::MessageBoxCharacterDetail>();
    }

    // Picks a key and an order in the sort box and confirms it, as the player does.
    [[nodiscard]] testing::AssertionResult ChooseSort(game::SortType key, game::OrderType order) {
        game::MessageBoxSort* box = OpenSortBox();
        if (!box) return testing::AssertionFailure() << "the sort box did not open";
        for (auto& item : box->sortTypeItemTabController->sortTypeTabList) {
            if (item->sortType != key) continue;
            if (auto r = Tap(item->gameObject(), "the key tab"); !r) return r;
        }
        for (auto& item : box->orderTypeItemTabController->sortTypeTabList) {
            if (item->orderType != order) continue;
            if (auto r = Tap(item->gameObject(), "the order tab"); !r) return r;
        }
        if (auto r = Tap(box->okButton->gameObject(), "OK"); !r) return r;
        if (!run->RunUntil([this] { return OpenBox<game::MessageBoxSort>() == nullptr; }, {300}))
            return testing::AssertionFailure() << "the sort box stayed open";
        return testing::AssertionSuccess();
    }

    game::MessageBoxFollowerFilterDetail* OpenFilter() {
        if (!run->Press("Management/FilterButton")) return nullptr;
        RunUntilBox([this] { return OpenBox<game::MessageBoxFollowerFilterDetail>() != nullptr; });
        run->Step(2);
        return OpenBox<game::MessageBoxFollowerFilterDetail>();
    }
    // Opens the filter dialog, switches the items of the given values (per group) and presses OK.
    [[nodiscard]] testing::AssertionResult TapItems(std::vector<engine::Ref<game::FilterUIItem>>& items,
                                                    const std::vector<int>& values) {
        for (int value : values) {
            game::FilterUIItem* item = test_support::FilterItem(items, value);
            if (!item) return testing::AssertionFailure() << "the dialog offers no item " << value;
            if (auto r = Tap(item->gameObject(), "item " + std::to_string(value)); !r) return r;
        }
        return testing::AssertionSuccess();
    }
    [[nodiscard]] testing::AssertionResult ChooseFilter(const FilterChoice& choice) {
        game::MessageBoxFollowerFilterDetail* box = OpenFilter();
        if (!box) return testing::AssertionFailure() << "the filter dialog did not open";
        for (auto [list, values] : {std::pair{&box->rarityUIItemList, &choice.rarities},
                                    {&box->targetAttributeUIItemList, &choice.targetTypes},
                                    {&box->specialAbilityUIItemList, &choice.specialAbilities},
                                    {&box->abilityUIItemList, &choice.abilities}})
            if (auto r = TapItems(*list, *values); !r) return r;
        if (auto r = Tap(box->okBtn->gameObject(), "OK"); !r) return r;
        if (!run->RunUntil([this] { return OpenBox<game::MessageBoxFollowerFilterDetail>() == nullptr; }, {300}))
            return testing::AssertionFailure() << "the filter dialog stayed open";
        return testing::AssertionSuccess();
    }

    int followerHookCalls = 0;
    int facilityHookCalls = 0;
};

}  // namespace managementtest
