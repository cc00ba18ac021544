/*
 * Gives pool tests a fixture that puts stock rows straight into the database and then works the
 * screens through the driver, as a player would. Rows go in before OpenPool in the tests built on
 * it, which then find a figure with FigureOf and tap it with TapFigure. Lookups return null when
 * there is nothing to find, while the steps that wait return an assertion result that the test has
 * to check. The installed services and the random source are shared state, set anew for each test.
 */
#pragma once
// The two pools over the sample content: the roster run of RosterTestSupport.h started on a stand-in
// home screen with the real header, both pool screens registered as the executable registers them,
// the figures' skeletons served from the test server's bundles, a counter behind the follower
// mission hook, and the pools' random source seeded.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RosterTestSupport.h"
#include "assets/Asset.h"
#include "assets/CharacterAssetURI.h"
#include "assets/SkeletonDataResource.h"
#include "data/DatabaseAccess.h"
#include "data/FollowerRules.h"
#include "data/UserTables.h"
#include "engine/Screen.h"
#include "screens/header/HeaderScene.h"
#include "screens/roster/EvolutionMaterialPoolScene.h"
#include "screens/roster/EvolutionMaterialPoolSceneController.h"
#include "screens/roster/ManagementSceneServices.h"
#include "screens/roster/PoolRandom.h"
#include "screens/roster/PoolScene.h"
#include "screens/roster/PoolSceneController.h"
#include "support/TestServerBundles.h"

namespace pooltest {

// A failed ASSERT_TRUE leaves only this function: the calling test runs on, marked as failed.
inline void Sql(const std::string& text) { ASSERT_TRUE(game::DatabaseAccess::ExecuteNonQuery(text)) << text; }

class PoolRun : public rostertest::RosterRun {
protected:
    // Fixed, so that the draws from the pools' random source start the same in every test.
    static constexpr unsigned Seed = 54;

    void SetUp() override {
        // Emptied first, so that a test starts with no hook but the one set next.
        game::ManagementSceneServices::Installed() = {};
        game::ManagementSceneServices::Installed().ProgressForFollowerChange = [this] { ++followerHookCalls; };
        game::PoolRandom::Source().InitState(Seed);
        RosterRun::SetUp();
        // After the stacker has started: the asset library's objects are no scene of a stack.
        test_support::ServeTestServerBundles();
    }
    void TearDown() override {
        RosterRun::TearDown();
        // The installed hook holds this fixture's pointer, so it has to go before the fixture is
        // destroyed. It goes after the base teardown, so a call made during that still finds it.
        game::ManagementSceneServices::Installed() = {};
    }
    void RegisterScreens() override {
        for (const char* name : {"Home", "LibraryDetail", "Shop"}) test_support::RegisterStandIn(name);
        game::HeaderScene::Register();
        game::PoolScene::Register();
        game::EvolutionMaterialPoolScene::Register();
    }
    // OpenPool waits for exactly this screen with the pool on top of it.
    std::string FirstScreen() const override { return "Home"; }

    // ---- rows

    static int AddStock(int followerId, int quantity, int contentType = 1) {
        game::UserStockContent row;
        row.content_type = contentType;
        row.content_id = followerId;
        row.quantity = quantity;
        EXPECT_TRUE(game::DatabaseAccess::Insert(row));
        // Takes the id from the last row listed, so it relies on the new row being listed last.
        return game::DatabaseAccess::SelectFrom<game::UserStockContent>().ToList().back().record_id;
    }
    static int StockOf(int followerId) {
        for (const auto& row : game::DatabaseAccess::SelectFrom<game::UserStockContent>().ToList())
            if (row.content_type == 1 && row.content_id == followerId) return row.quantity;
        // Tells a missing row from one whose quantity is 0; ItemQuantity, by contrast, gives 0 for
        // both.
        return -1;
    }
    static std::optional<game::UserFollower> Owned(int followerId) {
        return game::UserFollower::GetFromFollowerId(followerId);
    }
    static void SetPlus(int followerId, int plus) {
        game::UserFollower row = OwnedRow(followerId);
        row.plus = plus;
        EXPECT_TRUE(game::DatabaseAccess::Update(row));
    }
    static int ItemQuantity(int itemId) {
        for (const auto& row : game::DatabaseAccess::SelectFrom<game::UserItem>().ToList())
            if (row.item_id == itemId) return row.quantity;
        return 0;
    }
    static void SetItem(int itemId, int quantity) {
        // Each row is a copy, so a change reaches the table only through Update. Without a row for
        // the item, the loop falls through to the insert.
        for (auto row : game::DatabaseAccess::SelectFrom<game::UserItem>().ToList())
            if (row.item_id == itemId) {
                row.quantity = quantity;
                EXPECT_TRUE(game::DatabaseAccess::Update(row));
                return;
            }
        game::UserItem row;
        row.item_id = itemId;
        row.quantity = quantity;
        EXPECT_TRUE(game::DatabaseAccess::Insert(row));
    }

    // ---- screens

    [[nodiscard]] testing::AssertionResult OpenPool() {
        run->stacker->Push("Pool");
        if (!run->RunUntil([this] {
                // The names must match in full and in order, bottom screen first, and the pool's
                // controller must be there as well.
                return run->Screens() == std::vector<std::string>{"Home", "Pool"} && run->Settled() && Pool();
            }, {600}))
            return testing::AssertionFailure() << "the pool did not come up";
        run->Step();
        return testing::AssertionSuccess();
    }
    [[nodiscard]] testing::AssertionResult CloseTo(const std::vector<std::string>& screens) {
        run->stacker->Pop(2);
        if (!run->RunUntil([this, screens] { return run->Screens() == screens && run->Settled(); }, {600}))
            return testing::AssertionFailure() << "the screen did not close";
        return testing::AssertionSuccess();
    }
    game::PoolSceneController* Pool() { return run->stacker->FindSceneController<game::PoolSceneController>(); }
    // Null without a pool screen. TapFigure and TapBatch use the result unchecked, so they need
    // OpenPool to have succeeded.
    game::PoolContentDetailView* Panel() { return Pool() ? Pool()->poolContentDetailView.Get() : nullptr; }
    game::EvolutionMaterialPoolSceneController* Materials() {
        return run->stacker->FindSceneController<game::EvolutionMaterialPoolSceneController>();
    }

    // The shown figures, in list order.
    std::vector<game::PoolContent*> Figures() {
        // Stays empty without a pool. The order is that of the controller's list, not the drawing
        // order, which follows the area's children.
        std::vector<game::PoolContent*> shown;
        if (Pool())
            for (const auto& figure : Pool()->PoolContents())
                if (figure && figure->gameObject()->activeSelf()) shown.push_back(figure.Get());
        return shown;
    }
    game::PoolContent* FigureOf(int followerId) {
        // Compares the content id alone, not the content type; with several matches the first in
        // list order wins.
        for (game::PoolContent* figure : Figures())
            if (figure->ContentData && figure->ContentData->UserStockContent.content_id == followerId) return figure;
        return nullptr;
    }
    // Taps the figure's touch area and waits until the panel is open on it.
    [[nodiscard]] testing::AssertionResult TapFigure(game::PoolContent* figure) {
        if (!figure || !figure->HasTouchArea()) return testing::AssertionFailure() << "no figure with a touch area";
        if (!run->driver.Press(figure->colliderRect->gameObject()))
            return testing::AssertionFailure() << "the tap did not reach the figure";
        // Visible alone would not do: the panel could still be open on another figure.
        if (!run->RunUntil([this, figure] { return Panel()->Visible() && Panel()->Content() == figure; }, {60}))
            return testing::AssertionFailure() << "the panel did not open";
        return testing::AssertionSuccess();
    }
    // Switches the batch on with a tap.
    [[nodiscard]] testing::AssertionResult TapBatch() {
        if (!run->driver.Press(Panel()->synthesisCheck->gameObject()))
            return testing::AssertionFailure() << "the batch switch took no tap";
        run->Step();
        return testing::AssertionSuccess();
    }
    std::string Text(const engine::Ref<engine::Text>& text) { return text ? text->text : std::string("<none>"); }
    // Needs the parents to be active too, unlike the activeSelf test in Figures; null counts as
    // inactive.
    static bool Active(const engine::GameObject* g) { return g && g->activeInHierarchy(); }

    // Starts at 0 in each test, as GoogleTest builds a new fixture object for every one.
    int followerHookCalls = 0;
};

}  // namespace pooltest
