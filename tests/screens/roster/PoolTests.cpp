// The follower stock pool as a player meets it over the sample content: the figures of the stocked
// followers, the counter and the empty state, the detail panel's batch switch with its caption, using
// and converting from the panel and for every figure at once, and what leaving the pool releases and
// runs.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "PoolTestSupport.h"
#include "framework/FloatingSceneController.h"
#include "ui/TextPictograph.h"

namespace {

using test_support::BoxView;
using test_support::OpenBoxes;

// Builds the label part for an experience reward: the pictograph tag, then the plain number with
// no separator or digit grouping. The tests compare whole button and message strings, and also
// press buttons by this text, so it has to match the screen character for character.
std::string ExpText(long long exp) {
    return game::TextPictographExtensions::ToPictographTag(game::TextPictograph::Exp) + std::to_string(exp);
}
// Starts with a line break so that it can be appended straight after ExpText and stand on the
// second line of a reward. Rewards without VIP points, such as the offer made at the plus limit,
// use ExpText alone.
std::string VipText(long long points) {
    return "\n" + game::TextPictographExtensions::ToPictographTag(game::TextPictograph::VipPoint) + std::to_string(points);
}

// Followers of the sample: こぎつね (10, 激レア, 300 exp and 5 VIP points a unit, not owned), てんぐ
// (13, 超激レア, 1000 and 20) and ちびおに (1, ノーマル, 50 and 1, owned).
constexpr int Kogitsune = 10;
constexpr int Tengu = 13;
constexpr int Chibioni = 1;

// Adds control over the plus limits to the pool run. A limit decides how many units a use can
// take: the first unit creates a follower that is not owned, and each further unit raises its plus
// by one until the limit. Tests that depend on this set the limit before they open the pool.
class StockPool : public pooltest::PoolRun {
protected:
    // The plus limit of a rarity: one held limit item of it that raises the limit by `plus`.
    void SetPlusLimit(int itemId, game::Rarity rarity, int plus) {
        // Changes the master row before the item is given, so that both are in place when the
        // limits are worked out again.
        pooltest::Sql("UPDATE Item SET value_2 = " + std::to_string(plus) + " WHERE id = " + std::to_string(itemId));
        SetItem(itemId, 1);
        // The limits have to be updated after both writes. The assertion below then proves that
        // the rarity really has the wanted limit, since the unit counts in the tests follow from
        // it.
        game::FollowersMaxLevelAndPlus::Update();
        ASSERT_EQ(game::FollowersMaxLevelAndPlus::GetMaxPlusAt(rarity), plus);
    }
    // "激レアのプラス上限" for こぎつね, "超激レアのプラス上限" for てんぐ.
    void SetRarePlusLimit(int plus) { SetPlusLimit(16, game::Rarity::SR, plus); }
    void SetTenguPlusLimit(int plus) { SetPlusLimit(18, game::Rarity::UR, plus); }
};

// The counter adds up units, not figures: 3 + 5 gives 8. Id 1 is stocked twice, as ちびおに with no
// units and as a facility with four, so a figure with id 1 or a total of 12 would show that one of
// the two rows slipped in.
TEST_F(StockPool, ListsTheStockedFollowersAndCountsEveryUnit) {
    AddStock(Kogitsune, 3);
    AddStock(Tengu, 5);
    AddStock(Chibioni, 0);
    AddStock(1, 4, 6);  // a facility: not in this pool
    ASSERT_TRUE(OpenPool());
    std::vector<int> shown;
    // Collected in display order and compared as a vector, so the order of the figures counts as
    // well as their presence.
    for (game::PoolContent* figure : Figures()) shown.push_back(figure->ContentData->UserStockContent.content_id);
    EXPECT_EQ(shown, (std::vector<int>{Kogitsune, Tengu}));
    EXPECT_EQ(Text(Pool()->numText), "8/100");
    EXPECT_TRUE(Active(Pool()->useAllButton->gameObject()));
    EXPECT_TRUE(Active(Pool()->translateExpAllButton->gameObject()));
    EXPECT_FALSE(Active(Pool()->poolContentsIsEmptyText.Get()));
    for (game::PoolContent* figure : Figures()) EXPECT_TRUE(figure->HasTouchArea());
}

TEST_F(StockPool, AnEmptyStockShowsTheEmptyTextAndNoBatchButtons) {
    ASSERT_TRUE(OpenPool());
    EXPECT_TRUE(Figures().empty());
    EXPECT_EQ(Text(Pool()->numText), "0/100");
    EXPECT_FALSE(Active(Pool()->useAllButton->gameObject()));
    EXPECT_FALSE(Active(Pool()->translateExpAllButton->gameObject()));
    EXPECT_TRUE(Active(Pool()->poolContentsIsEmptyText.Get()));
}

// ---- The panel's batch

struct BatchCase {
    const char* name;
    int quantity;
    // Only set in cases where the switch is shown, as a hidden one could not be tapped.
    bool batch;            // the switch tapped on
    bool switchShown;
    // Left empty and not compared when the switch is hidden.
    const char* caption;   // when shown
    // One with the switch off. With it on, the whole stock up to ten: 4 stocked gives 4, while 25
    // stocked gives 10.
    int units;             // what one action takes
};

// GoogleTest prints the parameter through this operator, so a failure shows the case's name
// instead of the raw bytes of the struct.
std::ostream& operator<<(std::ostream& out, const BatchCase& c) { return out << c.name; }

// The rows cover a single unit, a stock that fits into one batch with the switch off and on, and a
// stock larger than a batch. Only in the last does the caption also name the quantity held,
// because it differs from the batch size.
const BatchCase kBatchCases[] = {
    {"OneUnitHasNoSwitch", 1, false, false, "", 1},
    {"FourWithTheSwitchOffTakeOne", 4, false, true, "4体をまとめて使う", 1},
    {"FourWithTheSwitchOnTakeAll", 4, true, true, "4体をまとめて使う", 4},
    {"TwentyFiveTakeTenAndNameBoth", 25, true, true, "10体をまとめて使う（所持数 25体）", 10},
};

class PoolBatch : public StockPool, public testing::WithParamInterface<BatchCase> {};

// Follows one conversion from the tap on the figure to the emptied or reduced stock, with every
// expected value derived from the units taken. With 25 stocked and the switch on, 10 units give
// 10000 experience and 200 VIP points, and 15 units stay.
TEST_P(PoolBatch, TheConvertButtonAndItsBoxOfferTheBatchAndConvertIt) {
    const BatchCase& c = GetParam();
    AddStock(Tengu, c.quantity);
    // Read before anything is converted, so that the later check measures the gain and does not
    // depend on what the new player starts with.
    const std::int64_t expBefore = Experience();
    ASSERT_TRUE(OpenPool());
    ASSERT_TRUE(TapFigure(FigureOf(Tengu)));
    EXPECT_EQ(Active(Panel()->synthesisCheck->gameObject()), c.switchShown);
    EXPECT_EQ(Active(Panel()->synthesisText->gameObject()), c.switchShown);
    if (c.switchShown) {
        EXPECT_EQ(Text(Panel()->synthesisText), c.caption);
    }
    if (c.batch) {
        ASSERT_TRUE(TapBatch());
    }
    run->Step(5);
    EXPECT_EQ(Panel()->ShownFigureCount(), c.units);
    // One figure a unit, each in a place of its own inside the panel's figure area.
    engine::GameObject* figures = Panel()->skeletonParent.Get();
    // Corners 0 and 2 serve as the lower and upper bounds of the area on both axes. Both they and
    // the figures' positions are in world space, so they can be compared directly.
    engine::Vector3 area[4];
    figures->rectTransform()->GetWorldCorners(area);
    std::set<std::pair<int, int>> places;
    for (const auto& figure : figures->Children()) {
        // Inactive children are not on show and must not add places, or the count would no longer
        // match the units.
        if (!figure->activeSelf()) continue;
        const engine::Vector3 at = figure->transform()->position();
        EXPECT_TRUE(at.x >= area[0].x && at.x <= area[2].x && at.y >= area[0].y && at.y <= area[2].y)
            << "a figure stands outside the area at " << at.x << ", " << at.y;
        // Positions are rounded to whole numbers before they enter the set, which absorbs small
        // float differences. Two figures on the same spot then collapse into one entry, and the
        // set ends up smaller than the number of units.
        places.emplace(static_cast<int>(std::lround(at.x)), static_cast<int>(std::lround(at.y)));
    }
    EXPECT_EQ(places.size(), static_cast<size_t>(c.units)) << "figures drawn over one another";
    const std::string reward = ExpText(1000LL * c.units) + VipText(20LL * c.units);
    EXPECT_EQ(Text(Panel()->translateButtonText), reward + "に変換");
    ASSERT_TRUE(run->driver.PressButton("Pool/Detail/Window/Translate"));
    run->Step();
    // The box uses the same sentence as the one for converting the whole pool; only the reward
    // differs, and it must equal the one on the panel's button.
    EXPECT_EQ(OpenBoxes(), (std::vector<BoxView>{{"妖怪広場の妖怪をすべて\n" + reward + "に変換しますか？", {"変換する"}}}));
    ASSERT_TRUE(run->driver.PressButton("変換する"));
    // The stock and the counter are checked only once the box is gone and the panel has closed,
    // which may take several frames after the tap.
    ASSERT_TRUE(run->RunUntil([this] { return OpenBoxes().empty() && !Panel()->Visible(); }, {120}));
    EXPECT_EQ(StockOf(Tengu), c.quantity - c.units);
    EXPECT_EQ(Experience(), expBefore + 1000LL * c.units);
    // Item 24 holds the VIP points. The expected quantity is absolute, so this relies on the
    // player starting without any.
    EXPECT_EQ(ItemQuantity(24), 20 * c.units);
    EXPECT_EQ(Text(Pool()->numText), std::to_string(c.quantity - c.units) + "/100");
    // The figure goes only with its last unit: taking 1 of 4 leaves it, taking 4 of 4 removes it.
    EXPECT_EQ(FigureOf(Tengu) != nullptr, c.quantity > c.units);
}

// The case names become part of the test names, so they may hold only letters, digits and
// underscores, and each must be unique.
INSTANTIATE_TEST_SUITE_P(Quantities, PoolBatch, testing::ValuesIn(kBatchCases),
                         [](const testing::TestParamInfo<BatchCase>& info) { return std::string(info.param.name); });

// ---- Using from the panel

TEST_F(StockPool, FiveUnitsOfANewFollowerWithMaxPlusThreeCreateItRaiseItAndLeaveOne) {
    // With a limit of three, four units are used: one creates the follower at plus 0 and three
    // raise it to plus 3. The fifth finds no room and stays in the stock.
    SetRarePlusLimit(3);
    AddStock(Kogitsune, 5);
    ASSERT_TRUE(OpenPool());
    // The arithmetic depends on the follower not being owned yet; for an owned one, no unit would
    // go into creating it.
    ASSERT_FALSE(Owned(Kogitsune).has_value());
    ASSERT_TRUE(TapFigure(FigureOf(Kogitsune)));
    ASSERT_TRUE(TapBatch());
    ASSERT_TRUE(run->driver.PressButton("Pool/Detail/Window/Use"));
    run->Step();
    EXPECT_EQ(OpenBoxes(), (std::vector<BoxView>{{"こぎつねの強化値が上限に達したため\n一部は使われませんでした。", {"はい"}}}));
    // The panel has already closed while the notice is still open, so the notice stands over the
    // pool itself.
    EXPECT_FALSE(Panel()->Visible());
    ASSERT_TRUE(Owned(Kogitsune).has_value());
    EXPECT_EQ(Owned(Kogitsune)->plus, 3);
    EXPECT_EQ(StockOf(Kogitsune), 1);
    ASSERT_TRUE(run->driver.PressButton("はい"));
    ASSERT_TRUE(run->RunUntil([] { return OpenBoxes().empty(); }, {60}));
    EXPECT_EQ(Text(Pool()->numText), "1/100");
    EXPECT_NE(FigureOf(Kogitsune), nullptr);
}

TEST_F(StockPool, AFollowerAtItsMaxPlusIsNotUsedAndTheBoxOffersTheConversion) {
    SetRarePlusLimit(3);
    AddStock(Kogitsune, 4);
    ASSERT_TRUE(OpenPool());
    // One unit creates the follower and three raise it to its limit; one is left.
    ASSERT_TRUE(TapFigure(FigureOf(Kogitsune)));
    ASSERT_TRUE(TapBatch());
    ASSERT_TRUE(run->driver.PressButton("Pool/Detail/Window/Use"));
    run->Step();
    // Four units fit exactly, one to create and three to raise, so nothing is left over and no
    // notice appears.
    ASSERT_TRUE(OpenBoxes().empty()) << "all four went in";
    // Puts two units back into the existing stock row, bypassing the screen. The open pool does
    // not learn of this, so it is left and opened again to list the stock anew.
    pooltest::Sql("UPDATE UserStockContent SET quantity = 2 WHERE content_id = 10");
    ASSERT_TRUE(CloseTo({"Home"}));
    ASSERT_TRUE(OpenPool());
    // Taken only now, after the first use, so that the check covers the conversion alone.
    const std::int64_t expBefore = Experience();
    ASSERT_TRUE(TapFigure(FigureOf(Kogitsune)));
    ASSERT_TRUE(TapBatch());
    ASSERT_TRUE(run->driver.PressButton("Pool/Detail/Window/Use"));
    run->Step();
    const std::string message = "こぎつねはこれ以上強化できません。\n経験値に変換しますか？";
    // Two units at 300 each give 600. This offer names the experience only, without the VIP points
    // that the regular convert button lists.
    EXPECT_EQ(OpenBoxes(), (std::vector<BoxView>{{message, {ExpText(600) + "に変換", "キャンセル"}}}));
    ASSERT_TRUE(run->driver.PressButton("キャンセル"));
    ASSERT_TRUE(run->RunUntil([] { return OpenBoxes().empty(); }, {60}));
    EXPECT_EQ(StockOf(Kogitsune), 2);
    EXPECT_EQ(Owned(Kogitsune)->plus, 3);
    // Cancelling keeps the panel open, and the second attempt below relies on that: it presses the
    // use button again without tapping the figure.
    EXPECT_TRUE(Panel()->Visible());

    // The batch switch is not tapped again. That the box offers 600 once more, and not 300, shows
    // that it is still on.
    ASSERT_TRUE(run->driver.PressButton("Pool/Detail/Window/Use"));
    run->Step();
    ASSERT_TRUE(run->driver.PressButton(ExpText(600) + "に変換"));
    ASSERT_TRUE(run->RunUntil([this] { return OpenBoxes().empty() && !Panel()->Visible(); }, {60}));
    EXPECT_EQ(StockOf(Kogitsune), 0);
    EXPECT_EQ(Experience(), expBefore + 600);
    EXPECT_EQ(FigureOf(Kogitsune), nullptr);
}

// ---- The character detail from the panel

struct FollowerDetailCase {
    const char* name;
    int followerId;
    int flags;  // the parts the dialog shows
};

std::ostream& operator<<(std::ostream& out, const FollowerDetailCase& c) { return out << c.name; }

using Flags = game::MessageBoxCharacterDetail::ViewFlags;
// The parts common to both cases. The test compares the flags for equality, so a missing part
// fails it, and so does an additional one.
constexpr int kParts = static_cast<int>(Flags::Status) | static_cast<int>(Flags::Level) |
                       static_cast<int>(Flags::Rarity) | static_cast<int>(Flags::Tribes) |
                       static_cast<int>(Flags::libraryButton);

const FollowerDetailCase kFollowerDetailCases[] = {
    // Owned: its own level and status, with no power-up offered.
    {"Owned", Chibioni, kParts},
    // Not owned: the catalogue view.
    {"NotOwned", Kogitsune, kParts | static_cast<int>(Flags::FixedLevelLabel)},
};

class PoolFollowerDetail : public StockPool, public testing::WithParamInterface<FollowerDetailCase> {
protected:
    // Gives the dialog only while it is the single active box, and null otherwise, also when the
    // one box is of another type. It can therefore be polled as a wait condition.
    game::MessageBoxCharacterDetail* DetailBox() {
        game::MessageBoxManager* manager = game::MessageBoxManager::Instance();
        if (!manager || manager->ActiveMessageBoxCount() != 1) return nullptr;
        return dynamic_cast<game::MessageBoxCharacterDetail*>(manager->GetMessageBoxAtIndex(0));
    }
    // Taps the figure unless its panel is open already, then the panel's detail button.
    [[nodiscard]] testing::AssertionResult OpenDetail(int followerId) {
        // The test opens the dialog twice. The second time the panel is still up from the first,
        // so the figure is not tapped again.
        if (!Panel()->Visible())
            if (auto opened = TapFigure(FigureOf(followerId)); !opened) return opened;
        if (!run->driver.PressButton("Pool/Detail/Window/FollowerDetail"))
            return testing::AssertionFailure() << "the detail button took no tap";
        if (!run->RunUntil([this] { return DetailBox() && Shown(DetailBox()->gameObject()) && run->Settled(); }, {300}))
            return testing::AssertionFailure() << "no character detail opened";
        run->Step(3);
        return testing::AssertionSuccess();
    }
};

// Opens the dialog twice over the same panel, because it can be left in two ways: by the back key,
// which returns to the panel, and by the library button, which moves on to another screen.
TEST_P(PoolFollowerDetail, TheDetailButtonOpensTheFollowersDialogWithoutPowerUpOverThePanel) {
    const FollowerDetailCase& c = GetParam();
    AddStock(c.followerId, 3);
    ASSERT_TRUE(OpenPool());
    ASSERT_TRUE(OpenDetail(c.followerId));
    game::MessageBoxCharacterDetail* box = DetailBox();
    EXPECT_EQ(static_cast<int>(box->CurrentViewFlags()), c.flags);
    EXPECT_EQ(box->Message(), game::Follower::GetFromID(c.followerId)->description);
    EXPECT_FALSE(Shown(box->powerUpButtonViewRoot.Get()));
    EXPECT_TRUE(Panel()->Visible());

    // Closing the dialog goes back to the panel, still on the same figure.
    run->driver.PressBackKey();
    ASSERT_TRUE(run->RunUntil([] { return OpenBoxes().empty(); }, {60}));
    run->Step(3);
    EXPECT_TRUE(Panel()->Visible());
    // Compares the figure objects themselves, so the panel must have kept its content and the pool
    // must not have replaced the figure meanwhile.
    EXPECT_EQ(Panel()->Content(), FigureOf(c.followerId));

    // The library button leaves for the follower's library page and closes the panel behind it.
    ASSERT_TRUE(OpenDetail(c.followerId));
    ASSERT_TRUE(run->driver.PressButton("図鑑"));
    ASSERT_TRUE(run->RunUntil([] { return !test_support::Arrivals().empty(); }, {300}));
    // Takes the first arrival, which is the library page because the wait above began with none
    // recorded.
    const test_support::Arrival& arrival = test_support::Arrivals().front();
    EXPECT_EQ(arrival.scene, "LibraryDetail");
    ASSERT_NE(arrival.arguments, nullptr);
    // The default of 0 matches neither follower of the cases, so a missing argument fails here
    // too.
    EXPECT_EQ(arrival.arguments->GetInt("chara_id", 0), c.followerId);
    EXPECT_TRUE(OpenBoxes().empty());
    // The library page lies on top of the pool, which stays in the stack. That is why the panel
    // can still be asked below whether it has closed.
    EXPECT_EQ(run->Screens(), (std::vector<std::string>{"Home", "Pool", "LibraryDetail"}));
    EXPECT_FALSE(Panel()->Visible());
    EXPECT_EQ(StockOf(c.followerId), 3);
}

INSTANTIATE_TEST_SUITE_P(Followers, PoolFollowerDetail, testing::ValuesIn(kFollowerDetailCases),
                         [](const testing::TestParamInfo<FollowerDetailCase>& info) {
                             return std::string(info.param.name);
                         });

// ---- Every figure at once

TEST_F(StockPool, UseAllUsesEveryFigureAndNamesTheOneLeftAtItsLimit) {
    // こぎつね takes four of its six units, one to create it and three to reach plus 3, which leaves
    // two. てんぐ has a single unit that only creates it, so its own limit plays no part and needs no
    // setting.
    SetRarePlusLimit(3);
    AddStock(Kogitsune, 6);
    AddStock(Tengu, 1);
    ASSERT_TRUE(OpenPool());
    ASSERT_TRUE(run->driver.PressButton("Pool/UseAll"));
    run->Step();
    EXPECT_EQ(OpenBoxes(), (std::vector<BoxView>{{"妖怪広場の妖怪をすべて使いますか？", {"はい"}}}));
    ASSERT_TRUE(run->driver.PressButton("はい"));
    // Waits for the text of the result and not just for a box, since the confirmation is also a
    // single open box and would otherwise be taken for it.
    ASSERT_TRUE(run->RunUntil([] { return OpenBoxes().size() == 1 && OpenBoxes()[0].message.find("こぎつね") == 0; },
                              {60}));
    EXPECT_EQ(OpenBoxes()[0].message, "こぎつねの強化値が上限に達したため\n一部は妖怪広場に残りました。");
    EXPECT_EQ(StockOf(Kogitsune), 2);
    EXPECT_EQ(StockOf(Tengu), 0);
    EXPECT_EQ(Owned(Kogitsune)->plus, 3);
    EXPECT_TRUE(Owned(Tengu).has_value());
    std::vector<game::PoolContent*> shown = Figures();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->ContentData->UserStockContent.content_id, Kogitsune);
    EXPECT_EQ(Text(Pool()->numText), "2/100");
}

TEST_F(StockPool, UseAllWithTwoFollowersAtTheirLimitSaysSoInOneBox) {
    // A limit of zero still lets the first unit create the follower but no further one raise it.
    // So 2 units leave 1 and 3 units leave 2, and both followers end at their limit. With more
    // than one concerned, the box names none of them.
    SetRarePlusLimit(0);
    SetTenguPlusLimit(0);
    AddStock(Kogitsune, 2);
    AddStock(Tengu, 3);
    ASSERT_TRUE(OpenPool());
    ASSERT_TRUE(run->driver.PressButton("Pool/UseAll"));
    run->Step();
    ASSERT_TRUE(run->driver.PressButton("はい"));
    run->Step();
    EXPECT_EQ(OpenBoxes(),
              (std::vector<BoxView>{{"強化値が上限に達した妖怪がいたため\n一部は妖怪広場に残りました。", {"はい"}, "", true}}));
    EXPECT_EQ(StockOf(Kogitsune), 1);
    EXPECT_EQ(StockOf(Tengu), 2);
}

TEST_F(StockPool, ConvertAllConvertsEveryUnitAndLeavesTheEmptyState) {
    AddStock(Kogitsune, 3);
    AddStock(Tengu, 5);
    const std::int64_t expBefore = Experience();
    ASSERT_TRUE(OpenPool());
    ASSERT_TRUE(run->driver.PressButton("Pool/ConvertAll"));
    run->Step();
    // Adds up both followers: 900 + 5000 gives 5900 experience, and 15 + 100 gives 115 VIP points.
    // These totals are checked again after the conversion.
    const std::string reward = ExpText(3 * 300 + 5 * 1000) + VipText(3 * 5 + 5 * 20);
    EXPECT_EQ(OpenBoxes(), (std::vector<BoxView>{{"妖怪広場の妖怪をすべて\n" + reward + "に変換しますか？", {"変換する"}}}));
    ASSERT_TRUE(run->driver.PressButton("変換する"));
    ASSERT_TRUE(run->RunUntil([] { return OpenBoxes().empty(); }, {60}));
    EXPECT_EQ(StockOf(Kogitsune), 0);
    EXPECT_EQ(StockOf(Tengu), 0);
    EXPECT_EQ(Experience(), expBefore + 5900);
    EXPECT_EQ(ItemQuantity(24), 115);
    EXPECT_TRUE(Figures().empty());
    EXPECT_EQ(Text(Pool()->numText), "0/100");
    EXPECT_TRUE(Active(Pool()->poolContentsIsEmptyText.Get()));
    EXPECT_FALSE(Active(Pool()->useAllButton->gameObject()));
}

// ---- Appearing again and leaving

TEST_F(StockPool, FiguresBeyondAShorterListAreHiddenAtTheNextAppearance) {
    AddStock(Kogitsune, 1);
    AddStock(Tengu, 1);
    ASSERT_TRUE(OpenPool());
    ASSERT_EQ(Figures().size(), 2u);
    // Changed behind the open pool, whose two figures stay as they are until it appears again.
    pooltest::Sql("UPDATE UserStockContent SET quantity = 0 WHERE content_id = 10");
    // Covered by another screen and shown again: the listing runs anew.
    run->stacker->Push("Shop");
    ASSERT_TRUE(run->RunUntil([this] { return run->Screens().back() == "Shop" && run->Settled(); }, {600}));
    ASSERT_TRUE(CloseTo({"Home", "Pool"}));
    run->Step();
    std::vector<game::PoolContent*> shown = Figures();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->ContentData->UserStockContent.content_id, Tengu);
    // The surplus figure is hidden and not destroyed: the pool still holds two objects while only
    // one is shown.
    EXPECT_EQ(Pool()->PoolContents().size(), 2u);
}

TEST_F(StockPool, LeavingReleasesTheSkeletonsAndRunsTheHookOnlyWhenTheRankChanged) {
    AddStock(Tengu, 3);
    const std::string uri = game::CharacterAssetURI::GetSkeletonDataURI(game::Follower::GetFromID(Tengu)->spine_path);
    ASSERT_TRUE(OpenPool());
    // Proves that the skeleton was loaded while the pool was open. Without this, finding none
    // after leaving would say nothing about its release.
    EXPECT_NE(game::Asset::Get<game::SkeletonDataResource>(uri), nullptr);
    // The batch switch stays off, so the conversion takes one of three units and leaves some for
    // the second visit to use.
    ASSERT_TRUE(TapFigure(FigureOf(Tengu)));
    ASSERT_TRUE(run->driver.PressButton("Pool/Detail/Window/Translate"));
    run->Step();
    ASSERT_TRUE(run->driver.PressButton("変換する"));
    run->Step();
    ASSERT_TRUE(CloseTo({"Home"}));
    EXPECT_EQ(game::Asset::Get<game::SkeletonDataResource>(uri), nullptr);
    EXPECT_EQ(followerHookCalls, 0) << "a conversion changes no rank";

    ASSERT_TRUE(OpenPool());
    ASSERT_TRUE(TapFigure(FigureOf(Tengu)));
    ASSERT_TRUE(run->driver.PressButton("Pool/Detail/Window/Use"));
    run->Step();
    ASSERT_TRUE(Owned(Tengu).has_value());
    ASSERT_TRUE(CloseTo({"Home"}));
    // Counts over both visits: the conversion added nothing, and the use that created てんぐ added
    // one call on leaving.
    EXPECT_EQ(followerHookCalls, 1);
}

// Each appearance lists the stock anew; the skeletons of every appearance go when the pool is left.
TEST_F(StockPool, LeavingAfterTheScreenCameBackReleasesTheSkeletonsOfEveryAppearance) {
    auto uriOf = [](int followerId) {
        return game::CharacterAssetURI::GetSkeletonDataURI(game::Follower::GetFromID(followerId)->spine_path);
    };
    AddStock(Tengu, 2);
    ASSERT_TRUE(OpenPool());
    // Covers the pool twice, which makes three appearances. てんぐ is listed in all of them, こぎつね
    // only from the second on, so the release at the end has to reach skeletons first loaded at
    // different appearances.
    for (int visit = 0; visit < 2; ++visit) {
        ASSERT_TRUE(run->driver.PressButton("Pool/EvolutionMaterial"));
        ASSERT_TRUE(run->RunUntil(
            [this] { return run->Screens().back() == "EvolutionMaterialPool" && run->Settled(); }, {600}));
        // A follower stocked while the pool is covered comes with the next appearance.
        if (visit == 0) AddStock(Kogitsune, 1);
        ASSERT_TRUE(run->driver.PressButton("EvolutionMaterialPool/Back"));
        ASSERT_TRUE(run->RunUntil([this] { return run->Screens().back() == "Pool" && run->Settled(); }, {600}));
        run->Step();
    }
    EXPECT_NE(FigureOf(Tengu), nullptr);
    ASSERT_NE(FigureOf(Kogitsune), nullptr);
    // Checked before leaving, so that the null after it means a release and not a skeleton that
    // never came.
    EXPECT_NE(game::Asset::Get<game::SkeletonDataResource>(uriOf(Kogitsune)), nullptr);
    ASSERT_TRUE(CloseTo({"Home"}));
    EXPECT_EQ(game::Asset::Get<game::SkeletonDataResource>(uriOf(Tengu)), nullptr);
    EXPECT_EQ(game::Asset::Get<game::SkeletonDataResource>(uriOf(Kogitsune)), nullptr);
}

// The same key has two receivers. While the panel is open the first press only closes it, and the
// screen stack stays unchanged; the second press reaches the floating button, which is visible
// again by then.
TEST_F(StockPool, TheBackKeyClosesAnOpenPanelFirstThenLeavesByTheFloatingButton) {
    AddStock(Tengu, 2);
    ASSERT_TRUE(OpenPool());
    auto* floating = run->stacker->FindSceneController<game::FloatingSceneController>();
    ASSERT_NE(floating, nullptr);
    EXPECT_TRUE(floating->GetBackButtonVisible());
    ASSERT_TRUE(TapFigure(FigureOf(Tengu)));
    EXPECT_FALSE(floating->GetBackButtonVisible()) << "the panel hides the floating back button";
    run->driver.PressBackKey();
    run->Step();
    EXPECT_FALSE(Panel()->Visible());
    EXPECT_TRUE(floating->GetBackButtonVisible());
    EXPECT_EQ(run->Screens(), (std::vector<std::string>{"Home", "Pool"}));
    EXPECT_EQ(StockOf(Tengu), 2);
    // With the panel closed the pool leaves the key to the floating back button, which leaves.
    run->driver.PressBackKey();
    ASSERT_TRUE(run->RunUntil([this] { return run->Screens() == std::vector<std::string>{"Home"} && run->Settled(); },
                              {600}));
}

// The badge of the button to the material pool: shown while a first evolution material waits to be
// seen there, cleared by opening that pool.
TEST_F(StockPool, TheNewMaterialBadgeShowsUntilTheMaterialPoolIsOpened) {
    ASSERT_TRUE(OpenPool());
    // The badge is found by position, as the first child of the button, so this test depends on
    // the order of the button's children.
    auto* badge = Pool()->toEvolutionMaterialPoolButton->transform()->GetChild(0)->gameObject();
    EXPECT_FALSE(Active(badge)) << "no material held yet";
    ASSERT_TRUE(CloseTo({"Home"}));
    ASSERT_TRUE(game::UserItem::GiveItem(28, 2, game::LoggedSceneType::Gacha));
    ASSERT_TRUE(OpenPool());
    // Looked up again because the pool was left in between, and the earlier pointer belongs to
    // that visit's button. Further down, the pool is only covered by the material pool, so the
    // pointer stays in use.
    badge = Pool()->toEvolutionMaterialPoolButton->transform()->GetChild(0)->gameObject();
    EXPECT_TRUE(Active(badge));
    ASSERT_TRUE(run->driver.PressButton("Pool/EvolutionMaterial"));
    ASSERT_TRUE(run->RunUntil([this] { return run->Screens().back() == "EvolutionMaterialPool" && run->Settled(); },
                              {600}));
    ASSERT_TRUE(CloseTo({"Home", "Pool"}));
    run->Step();
    EXPECT_FALSE(Active(badge));
    // A later first row of another material raises it no more.
    ASSERT_TRUE(game::UserItem::GiveItem(29, 1, game::LoggedSceneType::Gacha));
    ASSERT_TRUE(CloseTo({"Home"}));
    ASSERT_TRUE(OpenPool());
    EXPECT_FALSE(Active(Pool()->toEvolutionMaterialPoolButton->transform()->GetChild(0)->gameObject()));
}

// ---- Refused writes

// A write the database refuses keeps the follower's units in the stock and its figure on screen,
// and no box speaks of a plus limit; the other followers of a batch action go through.
struct RefusalCase {
    const char* name;
    const char* action;   // the button path the player presses on the pool or the panel
    // Null where the action runs at once without asking.
    const char* confirm;  // the confirmation box's button, or none
    // The middle part of a CREATE TRIGGER statement: timing, table and an optional WHEN condition.
    // The test adds the name before it and the body after it.
    const char* trigger;  // the refused write
    int kogitsuneLeft;    // こぎつね (2 stocked) afterwards; てんぐ (3) is the one refused
};

std::ostream& operator<<(std::ostream& out, const RefusalCase& c) { return out << c.name; }

// From the panel only てんぐ is written, so those triggers need no condition. The actions on the
// whole pool must refuse てんぐ alone: by its id, or by its experience of 3 x 1000 = 3000, which the
// 600 of こぎつね does not match.
const RefusalCase kRefusalCases[] = {
    {"UseFromThePanel", "Pool/Detail/Window/Use", nullptr, "BEFORE INSERT ON UserFollower", 2},
    {"ConvertFromThePanel", "Pool/Detail/Window/Translate", "変換する", "BEFORE INSERT ON UserExperienceLog", 2},
    {"UseAll", "Pool/UseAll", "はい", "BEFORE INSERT ON UserFollower WHEN NEW.follower_id = 13", 0},
    {"ConvertAll", "Pool/ConvertAll", "変換する", "BEFORE INSERT ON UserExperienceLog WHEN NEW.get_value = 3000", 0},
};

class PoolRefusal : public StockPool, public testing::WithParamInterface<RefusalCase> {};

TEST_P(PoolRefusal, TheRefusedFollowerKeepsItsUnitsAndItsFigure) {
    const RefusalCase& c = GetParam();
    // With room up to plus 3, both units of こぎつね fit, one to create it and one to raise it. No
    // notice about the limit can then come from it, and any box at the end would have to stem from
    // the refusal.
    SetRarePlusLimit(3);
    AddStock(Kogitsune, 2);
    AddStock(Tengu, 3);
    const std::int64_t expBefore = Experience();
    ASSERT_TRUE(OpenPool());
    // Actions whose path lies in the panel need it open on てんぐ, with the batch switch on so that
    // all three units are at stake. The other two buttons belong to the pool and are pressed with
    // the panel closed.
    if (std::string(c.action).find("/Detail/") != std::string::npos) {
        ASSERT_TRUE(TapFigure(FigureOf(Tengu)));
        ASSERT_TRUE(TapBatch());
    }
    // Created only after the set-up, just before the action. RAISE(ABORT) makes the matching
    // insert fail, so the checks below show whether the units were taken from the stock although
    // the write they paid for did not happen.
    pooltest::Sql(std::string("CREATE TRIGGER refuse ") + c.trigger + " BEGIN SELECT RAISE(ABORT, 'refused'); END");
    ASSERT_TRUE(run->driver.PressButton(c.action));
    run->Step();
    if (c.confirm) {
        ASSERT_TRUE(run->driver.PressButton(c.confirm));
    }
    ASSERT_TRUE(run->RunUntil([this] { return !Panel()->Visible(); }, {60}));
    run->Step(2);
    // Dropped before the checks, so that nothing after the action runs under it.
    pooltest::Sql("DROP TRIGGER refuse");
    EXPECT_TRUE(OpenBoxes().empty()) << (OpenBoxes().empty() ? "" : OpenBoxes()[0].message);
    EXPECT_EQ(StockOf(Tengu), 3);
    EXPECT_FALSE(Owned(Tengu).has_value());
    EXPECT_EQ(StockOf(Kogitsune), c.kogitsuneLeft);
    game::PoolContent* tengu = FigureOf(Tengu);
    ASSERT_NE(tengu, nullptr) << "the refused follower's figure stays";
    // The figure carries its own stock quantity, which has to agree with the three units still in
    // the database.
    EXPECT_EQ(tengu->ContentData->UserStockContent.quantity, 3);
    EXPECT_EQ(FigureOf(Kogitsune) != nullptr, c.kogitsuneLeft > 0);
    EXPECT_EQ(Text(Pool()->numText), std::to_string(3 + c.kogitsuneLeft) + "/100");
    EXPECT_TRUE(Active(Pool()->useAllButton->gameObject()));
    EXPECT_FALSE(Active(Pool()->poolContentsIsEmptyText.Get()));
    // Only here does any experience arrive, the 2 x 300 of こぎつね. Converting from the panel is
    // refused as a whole, and the two uses give none.
    const bool kogitsuneConverted = std::string(c.name) == "ConvertAll";
    EXPECT_EQ(Experience(), expBefore + (kogitsuneConverted ? 600 : 0));
}

INSTANTIATE_TEST_SUITE_P(Writes, PoolRefusal, testing::ValuesIn(kRefusalCases),
                         [](const testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

}  // namespace
