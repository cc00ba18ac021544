/*
 * Steps a small battle frame by frame and checks when the auto-play agent fires the cannon, which
 * dispatch order it draws and when it carries that order out. The scene's constructor wires
 * barrack, agent and cannon into one battle, while a scripted random source decides each integer
 * draw and logs the range asked for. The tests then read three traces: the logged ranges show
 * whether a draw happened and over how many candidates, the executed list shows what was
 * dispatched at what money, and the agent's next order shows a choice still waiting. Draws must be
 * queued before the frame that consumes them.
 */
#include <gtest/gtest.h>

#include <deque>
#include <utility>
#include <vector>

#include "battle/engine/Barrack.h"
#include "battle/rules/AutoPlayAgent.h"
#include "battle/rules/Cannon.h"
#include "battle/rules/SpecialsFixture.h"

namespace game::testing {
namespace {

// Hands out the queued integers (the lower bound once they run out) and records every integer
// range asked for.
class ChoiceRandom : public IBattleRandom {
public:
    // Values are handed out as they stand, without a check against the requested range, so a test
    // must queue numbers that fit the candidates of that step.
    std::deque<int> ints;
    std::vector<std::pair<int, int>> intRanges;
    float Range(float minInclusive, float) override { return minInclusive; }
    int Range(int minInclusive, int maxExclusive) override {
        // Logged before the queue is looked at, so a draw answered with the lower bound counts
        // too; an empty list therefore proves that no integer was drawn.
        intRanges.emplace_back(minInclusive, maxExclusive);
        if (ints.empty()) return minInclusive;
        int v = ints.front();
        ints.pop_front();
        return v;
    }
};

// The director's set-up of auto-play: the barrack with its dispatch orders (one per follower, in
// line-up order, ready at once), the agent with those orders and the follower limit, the cannon.
struct AutoPlayScene : SpecialsScene {
    ChoiceRandom choices;
    // Declared after choices because it is built from a reference to it; members are destroyed in
    // reverse, so the source outlives its installation.
    ScopedBattleRandom useChoices{choices};
    Barrack* barrack = nullptr;
    AutoPlayAgent* agent = nullptr;
    Cannon* cannon = nullptr;
    std::unique_ptr<CannonShot> shot;
    std::vector<std::shared_ptr<SoldierDispatchOrder>> orders;
    // One entry per OnExecuteOrder event, with the money at that moment, such as "order 1 at money
    // 500".
    std::vector<std::string> executed;

    // One follower per cost; the orders are named by their index.
    AutoPlayScene(std::vector<int> costs, float money, float maxMoney, float income, int followerLimit = 11)
        : SpecialsScene(20, 10) {
        std::vector<std::shared_ptr<BattleFollowerSoldierSettings>> settings;
        for (int cost : costs) {
            auto s = AddFollower();
            s->dispatchCost = cost;
            // The followers do not walk, so the unit counts in the tests follow from dispatches
            // and not from advancing units.
            s->moveDistancePerSecond = 0;
            settings.push_back(s);
        }
        // Set before the set-up callback runs, which passes this same field to the agent as its
        // limit.
        follower.soldierBase.maxSoldierCount = followerLimit;
        BeginWith([&] {
            barrack = battle->AddModule<Barrack>();
            barrack->SetMaxMoney(maxMoney);
            barrack->IncreaseMoney(money);
            barrack->SetIncreasingMoneyPerSeconds(income);
            // Orders are created in the sequence of costs, so index i in orders, in the barrack
            // and in a test's costs means the same follower.
            for (auto& s : settings) {
                orders.push_back(soldiers->CreateSoldierDispatchOrder(s));
                barrack->AddOrder(orders.back());
            }
            agent = battle->AddModule<AutoPlayAgent>();
            agent->Initialize(orders, follower.soldierBase.maxSoldierCount);
            cannon = battle->AddModule<Cannon>();
            shot = std::make_unique<CannonShot>(battle);
            cannon->Initialize(100, 25, shot->receiver, shot->groundEffect);
        });
        // The handler captures this, so the scene has to stay where it was constructed; the tests
        // keep it as a local variable.
        agent->OnExecuteOrder.Add([this](SoldierDispatchOrder* order) {
            executed.push_back("order " + std::to_string(IndexOf(order)) + " at money " +
                               std::to_string(barrack->MoneyInt()));
        });
    }
    // Compares by identity; a null or foreign pointer matches no order and gives -1, which is what
    // Chosen() returns while nothing is chosen.
    int IndexOf(const SoldierDispatchOrder* order) const {
        for (size_t i = 0; i < orders.size(); ++i)
            if (orders[i].get() == order) return static_cast<int>(i);
        return -1;
    }
    int Chosen() const { return IndexOf(agent->NextOrder().get()); }
};

TEST(AutoPlayAgent, FiresTheReadyCannonBeforeChoosingAndThenDispatchesAtOnceWhenAffordable) {
    AutoPlayScene scene({50, 80}, 500, 1000, 0);
    scene.cannon->WaitImmediately();
    scene.choices.ints = {1};
    scene.Frame();
    EXPECT_TRUE(scene.cannon->IsFiring()) << "the cannon comes first";
    EXPECT_EQ(scene.PlayedSE(46), 1);
    EXPECT_TRUE(scene.choices.intRanges.empty()) << "and ends the step";
    EXPECT_EQ(scene.agent->NextOrder(), nullptr);
    // The queued 1 picks the second of two candidates, cost 80, and 500 - 80 leaves 420.
    scene.Frame();
    EXPECT_EQ(scene.choices.intRanges, (std::vector<std::pair<int, int>>{{0, 2}})) << "one draw over both orders";
    EXPECT_EQ(scene.executed, std::vector<std::string>{"order 1 at money 500"}) << "raised before paying";
    EXPECT_EQ(scene.barrack->MoneyInt(), 420);
    // The base counts as one, the dispatched follower as the other.
    EXPECT_EQ(scene.Manager()->FollowerSoldiersCount(), 2);
    EXPECT_EQ(scene.PlayedSE(3), 1);
    EXPECT_EQ(scene.agent->NextOrder(), nullptr);
    scene.Frame();
    // Only order 0 is left, hence the range 0 to 1; the queue is empty by now, so the draw gives
    // 0.
    EXPECT_EQ(scene.choices.intRanges.back(), std::make_pair(0, 1)) << "the order cooling down is no candidate";
    EXPECT_EQ(scene.executed.back(), "order 0 at money 420");
}

TEST(AutoPlayAgent, AChoiceWaitsForTheMoneyAndHoldsTheCannonBackMeanwhile) {
    // 30 a second: the 50 of the order are there after 50 steps.
    AutoPlayScene scene({50}, 0, 1000, 30);
    scene.Frame();
    EXPECT_EQ(scene.Chosen(), 0);
    EXPECT_EQ(scene.choices.intRanges.size(), 1u);
    scene.cannon->WaitImmediately();
    int frames = scene.FramesUntil([&] { return !scene.executed.empty(); });
    EXPECT_EQ(scene.choices.intRanges.size(), 1u) << "the choice is never drawn again while it waits";
    EXPECT_FALSE(scene.cannon->IsFiring()) << "the cannon waits for the chosen dispatch";
    // The frame stepped before the cannon was made ready also earned money, so it is added to the
    // counted ones.
    EXPECT_EQ(frames + 1, 50);
    EXPECT_EQ(scene.executed, std::vector<std::string>{"order 0 at money 50"});
    scene.Frame();
    EXPECT_TRUE(scene.cannon->IsFiring()) << "fired in the step after the dispatch";
}

TEST(AutoPlayAgent, OrdersThatCostMoreThanTheMaximumAreNeverChosenSoOnlyTheCannonFires) {
    // 1001 is one above the maximum of 1000, so even a full purse can never pay for the cheaper
    // order.
    AutoPlayScene scene({1001, 2000}, 1000, 1000, 10);
    scene.Frames(60);
    EXPECT_TRUE(scene.choices.intRanges.empty());
    EXPECT_EQ(scene.agent->NextOrder(), nullptr);
    scene.cannon->WaitImmediately();
    scene.Frame();
    EXPECT_TRUE(scene.cannon->IsFiring());
    EXPECT_EQ(scene.Manager()->FollowerSoldiersCount(), 1);
}

TEST(AutoPlayAgent, TheFollowerLimitCountsTheBaseAndEveryOtherUnitOnThatSide) {
    // Seven orders for five free places, so dispatching stops at the limit and not for want of
    // orders.
    AutoPlayScene scene({10, 10, 10, 10, 10, 10, 10}, 1000, 1000, 0, 6);
    scene.Frames(20);
    EXPECT_EQ(scene.executed.size(), 5u) << "five units and the base make six";
    EXPECT_EQ(scene.Manager()->FollowerSoldiersCount(), 6);
    EXPECT_EQ(scene.agent->NextOrder(), nullptr) << "at the limit nothing is chosen";
    size_t draws = scene.choices.intRanges.size();

    BattleSoldier* first = scene.soldiers->UsedBattleSoldiers().front().Get();
    first->Kill(false);
    ASSERT_EQ(scene.Manager()->FollowerSoldiersCount(), 5);
    // Another unit of the side, as the special's troop or the sniper's bullet, takes the place.
    auto* other = engine::GameObject::Create("Other")->AddComponent<BattleSoldier>();
    other->Initialize();
    other->PrepareDispatching(true, engine::Vector3(0, 0, 0), BattleScene::Unit<BattleSoldierSettings>(), 0);
    scene.Manager()->Register(other, true);
    // The registered unit brings the count back from 5 to 6, so these frames must not even draw;
    // once it is deregistered, a single frame is enough for the sixth dispatch.
    scene.Frames(5);
    EXPECT_EQ(scene.choices.intRanges.size(), draws);
    EXPECT_EQ(scene.executed.size(), 5u);
    scene.Manager()->Deregister(other, nullptr);
    scene.Frame();
    EXPECT_EQ(scene.executed.size(), 6u);
}

TEST(AutoPlayAgent, AManualActionRevokesTheChoiceAndANewOneIsDrawnAtTheNextStep) {
    // At an income of 1 a second, 30 steps to the second, even the cost of 200 would take 6000
    // steps, so each choice stays pending until the test adds money.
    AutoPlayScene scene({300, 200}, 0, 1000, 1);
    scene.choices.ints = {0, 1};
    scene.Frame();
    EXPECT_EQ(scene.Chosen(), 0);
    scene.Frames(5);
    EXPECT_EQ(scene.Chosen(), 0) << "the agent keeps its choice";
    scene.agent->RevokeNextOrder();
    EXPECT_EQ(scene.agent->NextOrder(), nullptr);
    scene.Frame();
    EXPECT_EQ(scene.Chosen(), 1);
    EXPECT_EQ(scene.choices.intRanges.size(), 2u);

    scene.agent->SetModuleEnabled(false);
    scene.Frames(5);
    EXPECT_EQ(scene.Chosen(), 1) << "switched off, it keeps the choice";
    scene.agent->SetModuleEnabled(true);
    scene.barrack->IncreaseMoney(500);
    scene.Frame();
    // The few steps so far earned less than half a coin, so the whole-number money reads 500 when
    // order 1 is executed.
    EXPECT_EQ(scene.executed, std::vector<std::string>{"order 1 at money 500"})
        << "switched on again, it goes on with that choice";
    // Still the two draws from before: switching the agent off and on caused no third.
    EXPECT_EQ(scene.choices.intRanges.size(), 2u);
}

}  // namespace
}  // namespace game::testing
