/*
 * Drives the soldier manager one step at a time and checks what a step does to both sides:
 * sorting, moving, noticing rivals, and landing the queued hits. The fixture places bases at 0 and
 * -20 and builds units that stand still, so a test changes only the values it is about. Followers
 * face left and their front is the lowest x; enemies face right and their front is the highest.
 * Hits are queued before a frame or from a callback inside it, the player's side is resolved
 * before the enemy's, and the names of struck units collect in one list in the order of the hits.
 * Several tests remove or re-register units from callbacks, while the manager is still walking its
 * lists.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "BattleHarness.h"
#include "battle/engine/SoldierDebugOverlay.h"

namespace game::testing {
namespace {

using Status = SoldierStatus;

// Single bits, so that a target mask can combine them: kFollower | kBase is 3 and matches
// followers and bases but not enemies.
constexpr int kBase = 1, kFollower = 2, kEnemy = 4;

// A unit that counts its steps and can run a hook inside them.
class TrackedSoldier : public Soldier {
    ENGINE_COMPONENT(TrackedSoldier)
    const std::vector<AttackData>& UpdateSoldier(float deltaTime) override {
        ++updates;
        // The hook runs after the count and before the unit's real step, so it can take the unit
        // off the field in the middle of the manager's walk.
        if (duringUpdate) duringUpdate(this);
        return Soldier::UpdateSoldier(deltaTime);
    }
    int updates = 0;
    std::function<void(TrackedSoldier*)> duringUpdate;
};

// Two sides on a 20-unit lane; every unit starts still (speed 0, no ranges).
struct Skirmish : BattleHarness {
    SoldierManager* manager = nullptr;
    // Shared by the units of both sides, so it also shows which side's hits landed first.
    std::vector<std::string> damaged;  // names in the order they were hit

    explicit Skirmish(bool withBases = true) {
        manager = battle->AddModule<SoldierManager>();
        manager->SetSoldierListCapacity(200);
        if (withBases) {
            // The bases are registered first and take ids 0 and 1, so the first unit a test adds
            // gets id 2.
            manager->RegisterForBase(Unit("FollowerBase", 0, true, kBase, kEnemy), true);
            manager->RegisterForBase(Unit("EnemyBase", -20, false, kBase, kFollower | kBase), false);
        }
        battle->Begin();
    }

    // Makes a unit without registering it, so a test can still set its position, activity or
    // callbacks before its life on the field begins. Follower and Enemy register at once.
    TrackedSoldier* Unit(const std::string& name, float x, bool follower, int attributes, int targets) {
        engine::GameObject* object = engine::GameObject::Create(name);
        object->transform()->localPosition = engine::Vector3(x, 0, 0);
        auto* s = object->AddComponent<TrackedSoldier>();
        s->SetMaxHP(100);
        s->SetHP(100);
        s->SetMoveSpeedPerSeconds(0);
        // Followers walk left, towards the enemy base at -20.
        s->SetGotoLeft(follower);
        s->SetAttributeFlags(attributes);
        s->SetAttackTargetAttributeFlags(targets);
        s->OnDamage += [this](Soldier* hit, const AttackData&) { damaged.push_back(hit->gameObject()->name); };
        return s;
    }
    TrackedSoldier* Follower(const std::string& name, float x) {
        auto* s = Unit(name, x, true, kFollower, kEnemy | kBase);
        manager->Register(s, true);
        return s;
    }
    TrackedSoldier* Enemy(const std::string& name, float x) {
        auto* s = Unit(name, x, false, kEnemy, kFollower | kBase);
        manager->Register(s, false);
        return s;
    }
    // Leaves the field at death, as the game's pool does.
    void RemoveAtDeath(Soldier* s) {
        // The callback fires inside the step that kills the unit, so the manager's lists shrink
        // while they are being walked.
        s->OnStatusChanged += [this](Soldier* dead, Status, Status to) {
            if (to == Status::Dead) manager->Deregister(dead, nullptr);
        };
    }
    static std::vector<std::string> Names(const std::vector<Soldier*>& list) {
        std::vector<std::string> out;
        for (Soldier* s : list) out.push_back(s->gameObject()->name);
        return out;
    }
    // The range is in lane coordinates and includes both ends, unlike the ranges of attack
    // schedules, which are distances from the attacker. A maxHitCount of -1 means no limit, and 0
    // strikes nobody.
    static AttackData Area(float min, float max, int power, int maxHitCount, int targets) {
        AttackData a;
        a.rangePositionX = Range(min, max);
        a.power = power;
        a.maxHitCount = maxHitCount;
        a.targetAttributeFlags = targets;
        return a;
    }
};

TEST(SoldierManager, RegistrationPutsUnitsOnTheFieldAndCountsThem) {
    Skirmish s;
    TrackedSoldier* f = s.Follower("F", -3);
    EXPECT_EQ(f->transform()->parent(), s.battle->BattleField());
    EXPECT_EQ(f->transform()->position().x, -3);
    EXPECT_EQ(f->Status(), Status::Moving);
    EXPECT_EQ(s.manager->FollowerSoldiersCount(), 2);
    EXPECT_EQ(s.manager->EnemySoldiersCount(), 1);
    EXPECT_EQ(s.manager->SoldiersCount(), 3);
    // This manager was given no movable range, so the unit's range is unbounded.
    EXPECT_EQ(f->MovablePositionXRange().max, std::numeric_limits<float>::max());
    EXPECT_EQ(f->ID(), 2) << "ids count from 0 in every battle";
}

TEST(SoldierManager, FollowersKeepTheirTiesAndEnemiesSwapThemEveryStep) {
    Skirmish s;
    s.Follower("A", -5);
    s.Follower("B", -5);
    s.Enemy("C", -10);
    s.Enemy("D", -10);
    s.Frame();
    EXPECT_EQ(Skirmish::Names(s.manager->FollowerSoldierList()), (std::vector<std::string>{"A", "B", "FollowerBase"}));
    // The enemy order is a stable ascending sort read backwards, so units at the same x change
    // places. EnemyBase, C, D is already ascending and becomes D, C, EnemyBase; the next step
    // sorts that to EnemyBase, D, C and turns it into C, D, EnemyBase.
    EXPECT_EQ(Skirmish::Names(s.manager->EnemySoldierList()), (std::vector<std::string>{"D", "C", "EnemyBase"}));
    s.Frame();
    EXPECT_EQ(Skirmish::Names(s.manager->FollowerSoldierList()), (std::vector<std::string>{"A", "B", "FollowerBase"}));
    EXPECT_EQ(Skirmish::Names(s.manager->EnemySoldierList()), (std::vector<std::string>{"C", "D", "EnemyBase"}));
}

TEST(SoldierManager, SortingIsStableOverManyUnits) {
    Skirmish s(false);
    // Three units share -7, and pairs share -3 and -1. Within each tie the order of registration
    // has to survive: F1, F3, F8 for -7.
    std::vector<float> xs = {-3, -7, -1, -7, -5, -3, -9, -1, -7, -2, -4};
    for (size_t i = 0; i < xs.size(); ++i) s.Follower("F" + std::to_string(i), xs[i]);
    s.Frame();
    EXPECT_EQ(Skirmish::Names(s.manager->FollowerSoldierList()),
              (std::vector<std::string>{"F6", "F1", "F3", "F8", "F4", "F10", "F0", "F5", "F9", "F2", "F7"}));
}

// Lists a step leaves nearly in order, with ties, and lists far out of order: each sort gives the
// stable ascending order, or its exact reverse.
TEST(SoldierManager, SortingMatchesTheStableOrderOrItsReverse) {
    Skirmish s(false);
    constexpr size_t kUnits = 60;
    std::vector<Soldier*> units;
    // The units are not registered; the manager sees them only through the list passed to the
    // sort, and no movable range clamps the positions given to them.
    for (size_t i = 0; i < kUnits; ++i) units.push_back(s.Unit("U" + std::to_string(i), 0, true, kFollower, kEnemy));
    // A fixed seed makes a failing round repeatable.
    std::mt19937 random(7);
    auto place = [&](Soldier* u, float x) { u->SetPosition(x, 0); };
    for (int round = 0; round < 400; ++round) {
        // The direction changes each round and the shape every second round, so each of the five
        // shapes is tried in both directions, 40 times each over 400 rounds.
        const bool ascending = round % 2 == 0;
        const int shape = (round / 2) % 5;
        std::vector<Soldier*> list = units;
        std::shuffle(list.begin(), list.end(), random);
        // The sorted part is 60, 59 or 58 units long. The names of the whole list are compared, so
        // a sort that touched the units behind n would fail too.
        const size_t n = kUnits - static_cast<size_t>(round % 3);
        // Positions in the list's order, as a step leaves them: in order (ties from a small set of
        // values), then a few moved; reversed; or anywhere.
        std::vector<float> xs(n);
        // Whole numbers make ties exact. With at most 31 different values for at least 58 units,
        // there are ties in each shape.
        for (size_t i = 0; i < n; ++i) xs[i] = static_cast<float>(std::uniform_int_distribution<int>(0, shape == 0 ? 4 : 30)(random));
        if (shape <= 2) std::sort(xs.begin(), xs.end());
        // Shape 3 falls in both directions, so it is the reverse of the goal in an ascending round
        // and already in order in a descending one.
        if (shape == 3) std::sort(xs.begin(), xs.end(), std::greater<float>());
        if (!ascending && shape <= 2) std::reverse(xs.begin(), xs.end());
        // Shape 1 makes 2 moves and shape 2 makes 12, each of up to 3 either way. The same unit
        // may be picked twice and a move may be 0.
        if (shape == 1 || shape == 2)
            for (int m = 0; m < (shape == 1 ? 2 : 12); ++m)
                xs[std::uniform_int_distribution<size_t>(0, n - 1)(random)] += std::uniform_int_distribution<int>(-3, 3)(random);
        for (size_t i = 0; i < n; ++i) place(list[i], xs[i]);
        std::vector<Soldier*> expected = list;
        std::stable_sort(expected.begin(), expected.begin() + static_cast<std::ptrdiff_t>(n),
                         [](const Soldier* a, const Soldier* b) { return a->CollisionPositionX() < b->CollisionPositionX(); });
        // Reversing the stable result turns the ties around as well; a stable descending sort
        // would keep them and not match.
        if (!ascending) std::reverse(expected.begin(), expected.begin() + static_cast<std::ptrdiff_t>(n));
        s.manager->SortSoldierList(list, static_cast<int>(n), ascending);
        ASSERT_EQ(Skirmish::Names(list), Skirmish::Names(expected)) << "round " << round << " shape " << shape;
    }
}

struct HitCase {
    const char* name;
    float min, max;
    int maxHitCount;
    int targets;
    // Names in the order they are struck, not just the set of them.
    std::vector<std::string> expected;
};

class PlayerHitTargets : public ::testing::TestWithParam<HitCase> {};

TEST_P(PlayerHitTargets, StrikeTheFrontMostQualifyingRivals) {
    const HitCase& c = GetParam();
    Skirmish s;
    // Registered from back to front, so the expected order can only come from the positions.
    s.Enemy("E5", -5);
    s.Enemy("E4", -4);
    s.Enemy("E3", -3);
    // A power of 1 against 100 HP kills nobody, so no death changes the lists during the hit.
    s.manager->AddAttackData(Skirmish::Area(c.min, c.max, 1, c.maxHitCount, c.targets), true);
    s.Frame();
    EXPECT_EQ(s.damaged, c.expected);
}

// The "all" area also covers the follower base at 0, which is not struck because a hit reaches
// only the other side. The last argument turns the case name into the test's suffix, so names must
// be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlayerHitTargets,
    ::testing::Values(HitCase{"single", -6, -2, 1, kEnemy, {"E3"}},
                      HitCase{"two", -6, -2, 2, kEnemy, {"E3", "E4"}},
                      HitCase{"none", -6, -2, 0, kEnemy, {}},
                      HitCase{"all", -30, 0, -1, kEnemy | kBase, {"E3", "E4", "E5", "EnemyBase"}},
                      HitCase{"allWithoutBases", -30, 0, -1, kEnemy, {"E3", "E4", "E5"}},
                      HitCase{"areaEndsIncluded", -5, -4, -1, kEnemy, {"E4", "E5"}},
                      HitCase{"attributesMustMatch", -6, -2, -1, kFollower, {}}),
    [](const ::testing::TestParamInfo<HitCase>& info) { return std::string(info.param.name); });

TEST(SoldierManager, EnemyHitsStrikeTheFollowerNearestTheEnemyBase) {
    Skirmish s;
    s.Follower("F6", -6);
    s.Follower("F4", -4);
    s.Follower("F5", -5);
    // For an enemy attack the front-most rival is the one with the lowest x, so the single hit
    // goes to F6 and not to F4, which was closest to the enemy base's opposite side.
    s.manager->AddAttackData(Skirmish::Area(-7, -3, 1, 1, kFollower), false);
    s.Frame();
    EXPECT_EQ(s.damaged, std::vector<std::string>{"F6"});
}

TEST(SoldierManager, DeadAndIgnoringRivalsAreSkipped) {
    Skirmish s;
    TrackedSoldier* front = s.Enemy("Front", -3);
    TrackedSoldier* middle = s.Enemy("Middle", -4);
    s.Enemy("Back", -5);
    // Front and Middle both lie in the area ahead of Back. The single allowed hit must pass over
    // them without being used up.
    front->SetIsIgnoring(true);
    middle->ChangeStatus(Status::Dead);
    s.manager->AddAttackData(Skirmish::Area(-6, -2, 1, 1, kEnemy), true);
    s.Frame();
    EXPECT_EQ(s.damaged, std::vector<std::string>{"Back"});
}

TEST(SoldierManager, PlayersHitsLandFirstAndAUnitKilledInTheStepStillLandsItsHits) {
    Skirmish s;
    TrackedSoldier* f = s.Follower("F", -5);
    TrackedSoldier* quick = s.Enemy("Quick", -6);
    TrackedSoldier* slow = s.Enemy("Slow", -6.5f);
    // Quick's hit is due after 0.001 s, inside the first step, and Slow's only after 0.5 s. Units
    // update before hits are resolved, so Quick's hit is already queued when the player's pass
    // kills both, while Slow dies before making one. F therefore loses 10 HP once.
    quick->SetAttackSchedules({{0.001f, Range(0, 2), 10, 1, 0}});
    slow->SetAttackSchedules({{0.5f, Range(0, 2), 10, 1, 0}});
    quick->ChangeStatus(Status::Attacking);
    slow->ChangeStatus(Status::Attacking);
    s.manager->AddAttackData(Skirmish::Area(-7, -6, 100, -1, kEnemy), true);
    s.Frame();
    EXPECT_EQ(quick->Status(), Status::Dead);
    EXPECT_EQ(slow->Status(), Status::Dead);
    EXPECT_EQ(s.damaged, (std::vector<std::string>{"Quick", "Slow", "F"}));
    EXPECT_EQ(f->HP(), 90) << "only the hit made before the death lands";
}

TEST(SoldierManager, SkirmishWalkDetectAttackAndExchangeHits) {
    Skirmish s;
    TrackedSoldier* f = s.Follower("F", -2);
    TrackedSoldier* e = s.Enemy("E", -8);
    // Detection and attack ranges are equal, so the units go from walking straight to attacking,
    // without a stay in between.
    for (TrackedSoldier* u : {f, e}) {
        u->SetMoveSpeedPerSeconds(1);
        u->SetDetectableRange(Range(0, 1));
        u->SetAttackRange(Range(0, 1));
        u->SetAttackSchedules({{0.001f, Range(0, 1), 30, 1, 0}});
        u->Cooldown().SetRequiredTime(1);
    }
    int steps = 0;
    // The gap of 6 closes at 2 per second and reaches 1 after about 75 steps; the bound of 200
    // ends the loop if they never meet.
    while (f->Status() == Status::Moving && steps < 200) {
        s.Frame();
        ++steps;
    }
    EXPECT_EQ(f->Status(), Status::Attacking);
    EXPECT_EQ(e->Status(), Status::Attacking);
    EXPECT_LE(f->CollisionPositionX() - e->CollisionPositionX(), 1.0f);
    // Both walk, so a step closes the gap by 2 * kStep, and they can overshoot the range by less
    // than that.
    EXPECT_GT(f->CollisionPositionX() - e->CollisionPositionX(), 1.0f - 2 * kStep);
    // The step that starts the attacks lands no hit yet; the 0.001 s only runs out in the next
    // one.
    EXPECT_TRUE(s.damaged.empty());
    s.Frame();
    EXPECT_EQ(s.damaged, (std::vector<std::string>{"E", "F"})) << "the player's hit first";
    EXPECT_EQ(f->HP(), 70);
    EXPECT_EQ(e->HP(), 70);
    EXPECT_FALSE(f->Cooldown().IsFinished());
}

TEST(SoldierManager, DetectionStopsAUnitBeforeItsAttackRange) {
    Skirmish s;
    TrackedSoldier* f = s.Follower("F", -2);
    f->SetMoveSpeedPerSeconds(1);
    // F sees to 3 but strikes only to 1, so it has to stop somewhere between. The gap starts at 4
    // and E stands still.
    f->SetDetectableRange(Range(0, 3));
    f->SetAttackRange(Range(0, 1));
    s.Enemy("E", -6);
    int steps = 0;
    while (f->Status() == Status::Moving && steps < 200) {
        s.Frame();
        ++steps;
    }
    EXPECT_EQ(f->Status(), Status::Staying);
    EXPECT_GT(f->CollisionPositionX() - -6.0f, 1.0f);
    EXPECT_LE(f->CollisionPositionX() - -6.0f, 3.0f);
}

TEST(SoldierManager, WithoutAnyNoticeableRivalNobodyChangesStatus) {
    Skirmish s(false);
    TrackedSoldier* f = s.Follower("F", -2);
    f->ChangeStatus(Status::Staying);
    TrackedSoldier* e = s.Enemy("E", -10);
    // E is the only rival because there are no bases, so ignoring it leaves F with nobody to
    // notice.
    e->SetIsIgnoring(true);
    s.Frame();
    EXPECT_EQ(f->Status(), Status::Staying) << "nobody to notice: no notice at all";
    e->SetIsIgnoring(false);
    // E can now be noticed but stands 8 away, out of reach, so F's notice sends it walking again.
    s.Frame();
    EXPECT_EQ(f->Status(), Status::Moving);
}

TEST(SoldierManager, UnitsThatAreBusyAreNeverNoticed) {
    // The enemy base can be noticed in each round, so an idle unit would be told to move; these
    // four states must hold through the step.
    for (Status busy : {Status::Attacking, Status::Knockbacking, Status::Dead, Status::Hiding}) {
        Skirmish s;
        TrackedSoldier* f = s.Follower("F", -2);
        if (busy == Status::Knockbacking) {
            auto longHold = std::make_shared<SoldierKnockback>();
            // Far longer than the single step run below, so the knockback cannot end by itself and
            // change the status.
            longHold->SetDuration(10);
            f->PlayKnockback(longHold);
        } else {
            f->ChangeStatus(busy);
        }
        s.Frame();
        EXPECT_EQ(f->Status(), busy) << SoldierStatusName(busy);
    }
}

TEST(SoldierManager, AUnitThatHidesAtItsDispatchStaysInactive) {
    Skirmish s;
    TrackedSoldier* f = s.Unit("F", -1, true, kFollower, kEnemy);
    f->gameObject()->SetActive(false);
    // OnDispatch fires during Register, so the unit hides before registration is done.
    // Registration must not switch the object on after that; G, without the callback, shows that
    // it normally does.
    f->OnDispatch += [](Soldier* u) { u->Hide(); };
    s.manager->Register(f, true);
    EXPECT_EQ(f->Status(), Status::Hiding);
    EXPECT_FALSE(f->gameObject()->activeSelf());

    TrackedSoldier* g = s.Unit("G", -1, true, kFollower, kEnemy);
    g->gameObject()->SetActive(false);
    s.manager->Register(g, true);
    EXPECT_TRUE(g->gameObject()->activeSelf());
}

TEST(SoldierManager, DeregisterTakesTheUnitOffTheField) {
    Skirmish s;
    engine::GameObject* pool = engine::GameObject::Create("Pool");
    Soldier* base = s.manager->EnemySoldiersBase();
    ASSERT_NE(base, nullptr);
    s.manager->Deregister(base, pool->transform());
    EXPECT_EQ(s.manager->EnemySoldiersBase(), nullptr);
    EXPECT_EQ(s.manager->EnemySoldiersCount(), 0);
    EXPECT_EQ(s.manager->SoldiersCount(), 1);
    EXPECT_FALSE(base->gameObject()->activeSelf());
    EXPECT_EQ(base->transform()->parent(), pool->transform());

    // A unit that is not on the field leaves the counts alone.
    s.manager->Deregister(base, pool->transform());
    EXPECT_EQ(s.manager->SoldiersCount(), 1);
    EXPECT_EQ(s.manager->FollowerSoldiersCount(), 1);
}

// A position set before the registration is where the unit's life starts, both for a new unit
// (which has no movable range yet) and for a pooled one (whose last life's range and place are
// stale): registration neither clamps it to an old range nor takes an old place.
TEST(SoldierManager, APositionSetBeforeRegistrationIsWhereTheUnitStarts) {
    Skirmish s;
    // Registration hands this range to the units, replacing whatever range they carried.
    s.manager->SetMovablePositionXRange(Range(-20, 0));
    TrackedSoldier* fresh = s.Unit("Fresh", 0, true, kFollower, kEnemy);
    fresh->SetCollisionOffsetX(0.5f);
    fresh->SetPosition(-7, 0.25f);
    s.manager->Register(fresh, true);
    EXPECT_FLOAT_EQ(fresh->CachedPosition().x, -7);
    // The collision point is the position plus the offset: -7 + 0.5.
    EXPECT_FLOAT_EQ(fresh->CollisionPositionX(), -6.5f);
    EXPECT_FLOAT_EQ(fresh->transform()->position().x, -7);
    EXPECT_FLOAT_EQ(fresh->transform()->position().y, 0.25f);

    // A pooled unit: its last life ended at -2, off the lane it is placed at -12.
    TrackedSoldier* pooled = s.Enemy("Pooled", -2);
    // With this old range still in force, the -12 set below would be pulled to -3.
    pooled->SetMovablePositionXRange(Range(-3, -1));
    s.manager->Deregister(pooled, nullptr);
    pooled->SetPosition(-12, 0.5f);
    s.manager->Register(pooled, false);
    EXPECT_FLOAT_EQ(pooled->CollisionPositionX(), -12);
    EXPECT_FLOAT_EQ(pooled->transform()->position().y, 0.5f);
    EXPECT_EQ(pooled->MovablePositionXRange(), Range(-20, 0)) << "the range of the new life";
    // On the lane, positions hold to the range again.
    pooled->SetPosition(5, 0.5f);
    // 5 lies beyond the range's upper end and is held at 0.
    EXPECT_FLOAT_EQ(pooled->CollisionPositionX(), 0);
}

TEST(SoldierManager, ADestroyedUnitLeavesTheManager) {
    Skirmish s;
    TrackedSoldier* f = s.Follower("F", -3);
    // The unit leaves the manager as its object is destroyed, without a call to Deregister. The
    // pointer f must not be used from here on.
    engine::DestroyImmediate(f->gameObject());
    EXPECT_EQ(s.manager->FollowerSoldiersCount(), 1);
    EXPECT_EQ(s.manager->SoldiersCount(), 2);
    // A step with the unit gone, which would reach the destroyed object if a list still held it.
    s.Frame();
    engine::DestroyImmediate(s.manager->FollowerSoldiersBase()->gameObject());
    EXPECT_EQ(s.manager->FollowerSoldiersBase(), nullptr);
}

TEST(SoldierManager, AUnitRemovedDuringTheUpdateWalkDoesNotCostTheNextOneItsTurn) {
    Skirmish s(false);
    TrackedSoldier* a = s.Follower("A", -3);
    TrackedSoldier* b = s.Follower("B", -2);
    TrackedSoldier* c = s.Follower("C", -1);
    // A has the lowest x and is updated first. When it leaves, B and C move up one place, and a
    // walk that simply went on to the next index would skip B.
    s.RemoveAtDeath(a);
    // A is flying back with no HP left: its knockback ends in the next step, and it dies there.
    a->SetHP(0);
    a->PlayKnockback(std::make_shared<SoldierKnockback>());
    s.Frame();
    ASSERT_EQ(a->Status(), Status::Knockbacking);
    // The counters restart here so that they cover only the step in which A dies.
    a->updates = b->updates = c->updates = 0;
    s.Frame();
    EXPECT_EQ(a->Status(), Status::Dead);
    EXPECT_EQ(s.manager->FollowerSoldiersCount(), 2);
    EXPECT_EQ(a->updates, 1);
    EXPECT_EQ(b->updates, 1);
    EXPECT_EQ(c->updates, 1);
}

TEST(SoldierManager, AUnitReturnedAndRedispatchedDuringItsStepIsNotStepTwice) {
    Skirmish s(false);
    TrackedSoldier* a = s.Follower("A", -3);
    TrackedSoldier* b = s.Follower("B", -2);
    bool again = true;
    a->duringUpdate = [&](TrackedSoldier* self) {
        // Leaves and returns once only. The unit is then on the list anew while the walk is still
        // under way, and must not be given a second turn.
        if (!again) return;
        again = false;
        s.manager->Deregister(self, nullptr);
        s.manager->Register(self, true);
    };
    s.Frame();
    EXPECT_EQ(a->updates, 1);
    EXPECT_EQ(b->updates, 1);
}

TEST(SoldierManager, KillsDuringAnAreaHitDoNotSaveTheUnitBehind) {
    Skirmish s;
    std::vector<TrackedSoldier*> enemies = {s.Enemy("E1", -3), s.Enemy("E2", -4), s.Enemy("E3", -5)};
    for (TrackedSoldier* e : enemies) s.RemoveAtDeath(e);
    // The power equals the units' HP, so each one dies and leaves the list in the middle of this
    // hit. The next unit must still be found.
    s.manager->AddAttackData(Skirmish::Area(-6, -2, 100, -1, kEnemy), true);
    s.Frame();
    EXPECT_EQ(s.damaged, (std::vector<std::string>{"E1", "E2", "E3"}));
    EXPECT_EQ(s.manager->EnemySoldiersCount(), 1);
}

TEST(SoldierManager, AUnitRedispatchedDuringAHitIsNotStruckTwiceByIt) {
    Skirmish s;
    TrackedSoldier* e1 = s.Enemy("E1", -3);
    s.Enemy("E2", -4);
    e1->OnStatusChanged += [&](Soldier* dead, Status, Status to) {
        if (to != Status::Dead) return;
        s.manager->Deregister(dead, nullptr);
        // HP is restored before the unit returns, at the same place and so still inside the area.
        // The final 100 HP shows that the running hit did not strike it again.
        dead->SetHP(100);
        s.manager->Register(dead, false);
    };
    s.manager->AddAttackData(Skirmish::Area(-6, -2, 100, -1, kEnemy), true);
    s.Frame();
    EXPECT_EQ(s.damaged, (std::vector<std::string>{"E1", "E2"}));
    EXPECT_EQ(e1->HP(), 100);
}

TEST(SoldierManager, HitsQueuedDuringResolutionLandByTheirSidesPass) {
    Skirmish s;
    TrackedSoldier* e = s.Enemy("E", -4);
    TrackedSoldier* f = s.Follower("F", -3);
    // The counters also limit the callbacks to one queued hit each; otherwise the two units would
    // go on answering each other's hits.
    int enemyHitsOnF = 0, playerHitsOnE = 0;
    f->OnDamage += [&](Soldier*, const AttackData&) {
        ++enemyHitsOnF;
        // Queued by the player's side during the enemy pass: lands in the next step.
        if (enemyHitsOnF == 1) s.manager->AddAttackData(Skirmish::Area(-5, -3, 1, 1, kEnemy), true);
    };
    e->OnDamage += [&](Soldier*, const AttackData&) {
        ++playerHitsOnE;
        // Queued for the enemy side during the player's pass: lands in this step.
        if (playerHitsOnE == 1) s.manager->AddAttackData(Skirmish::Area(-4, -2, 1, 1, kFollower), false);
    };
    // The player's hit on E queues an enemy hit, whose pass is still to come, so F is struck in
    // the same step. F's answer comes after the player's pass and has to wait for the next step.
    s.manager->AddAttackData(Skirmish::Area(-5, -3, 1, 1, kEnemy), true);
    s.Frame();
    EXPECT_EQ(playerHitsOnE, 1);
    EXPECT_EQ(enemyHitsOnF, 1);
    // List 0 holds the player's side, here with F's answer still waiting.
    EXPECT_EQ(s.manager->UnsolvedAttackDataList(0).size(), 1u);
    s.Frame();
    EXPECT_EQ(playerHitsOnE, 2);
}

TEST(SoldierManager, AKnockedBackRivalTakesNoFurtherHitInTheStep) {
    Skirmish s;
    TrackedSoldier* e = s.Enemy("E", -4);
    // The first hit takes E from 100 to 95, below the threshold of 99, and starts the knockback.
    // The second is then skipped; had it landed, HP would be 90.
    e->SetKnockbackHPList(std::vector<int>{99});
    e->SetKnockbackFunc([](Soldier*, const AttackData&) { return std::make_shared<SoldierKnockback>(); });
    s.manager->AddAttackData(Skirmish::Area(-5, -3, 5, 1, kEnemy), true);
    s.manager->AddAttackData(Skirmish::Area(-5, -3, 5, 1, kEnemy), true);
    s.Frame();
    EXPECT_EQ(e->HP(), 95);
    EXPECT_EQ(e->Status(), Status::Knockbacking);
}

TEST(SoldierManager, DebugModeAddsAnOverlayThatShowsTheUnit) {
    Skirmish s;
    // Has to be set before F is registered, since the overlay is added at registration.
    s.manager->SetDebugMode(true);
    TrackedSoldier* f = s.Follower("F", -3);
    engine::Transform* debug = f->transform()->Find("Debug");
    ASSERT_NE(debug, nullptr);
    EXPECT_NE(debug->Find("Collision"), nullptr);
    EXPECT_NE(debug->Find("Range"), nullptr);
    EXPECT_NE(debug->Find("Info"), nullptr);
    auto* overlay = debug->gameObject()->GetComponent<SoldierDebugOverlay>();
    ASSERT_NE(overlay, nullptr);
    f->SetHP(42);
    s.Frame();
    // The overlay's text is refreshed by the step; its first ten characters are the HP line with
    // its line break.
    EXPECT_EQ(overlay->Info().substr(0, 10), "HP=42/100\n");
    s.manager->Deregister(f, nullptr);
    s.manager->Register(f, true);
    EXPECT_EQ(f->transform()->childCount(), 1) << "a pooled unit keeps one overlay";
}

}  // namespace
}  // namespace game::testing
