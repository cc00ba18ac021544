#include "battle/engine/SoldierManager.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <utility>

#include "battle/engine/Battle.h"
#include "battle/engine/Soldier.h"
#include "battle/engine/SoldierDebugOverlay.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"

namespace game {

namespace {
// Asks for the unit's own fields ahead of their use (no effect on what is computed): one prefetch a
// cache line, laid out when compiled rather than counted in a loop.
template <size_t... Line>
inline void PrefetchLines(const char* at, std::index_sequence<Line...>) {
    (__builtin_prefetch(at + Line * 64), ...);
}
inline void Prefetch(const Soldier* soldier) {
    PrefetchLines(reinterpret_cast<const char*>(soldier), std::make_index_sequence<(sizeof(Soldier) + 63) / 64>{});
}
}  // namespace

class SoldierManager::WalkScope {
public:
    WalkScope(SoldierManager& manager, Walk& walk) : manager_(manager) {
        if (manager_.walkCount < static_cast<int>(manager_.walks.size())) {
            manager_.walks[static_cast<size_t>(manager_.walkCount++)] = &walk;
            tracked_ = true;
        } else {
            engine::Log::Error("SoldierManager: too many nested walks over the unit lists");
        }
    }
    ~WalkScope() {
        if (tracked_) --manager_.walkCount;
    }
    WalkScope(const WalkScope&) = delete;
    WalkScope& operator=(const WalkScope&) = delete;

private:
    SoldierManager& manager_;
    bool tracked_ = false;
};

SoldierManager::SoldierManager()
    : movablePositionXRange(-std::numeric_limits<float>::max(), std::numeric_limits<float>::max()),
      soldierListArray{&followerSoldierList, &enemySoldierList},
      rivalSoldierListArray{&enemySoldierList, &followerSoldierList} {
    SetSoldierListCapacity(100);
    Soldier::SetNextSoldierID(0);
}

SoldierManager::~SoldierManager() {
    for (Soldier* s : followerSoldierList) s->manager.value = nullptr;
    for (Soldier* s : enemySoldierList) s->manager.value = nullptr;
}

void SoldierManager::SetSoldierListCapacity(int capacity) {
    // The lists keep the units they hold (the game sets the capacity before the first registration).
    size_t n = static_cast<size_t>(std::max(0, capacity));
    followerSoldierList.reserve(n);
    enemySoldierList.reserve(n);
    unsolvedAttackDataListArray[0].reserve(n);
    unsolvedAttackDataListArray[1].reserve(n);
    targetSoldierList.reserve(n);
    targets.reserve(n);
    targetX.reserve(n);
    targetFlags.reserve(n);
    targetBitGroups.reserve(32);
    soldierListCapacity = capacity;
}

Battle* SoldierManager::GetBattle() const { return battle.Get(); }

void SoldierManager::ReceiveBattleModuleEvent(Battle* battle_, BattleModuleEvent e) {
    if (e == BattleModuleEvent::ModuleAdded) battle = battle_;
}

void SoldierManager::Register(Soldier* soldier, bool isFollower) {
    if (!soldier) return;
    (isFollower ? followerSoldierList : enemySoldierList).push_back(soldier);
    ++layoutChanges;
    soldiersCount += 1;
    if (sortingWorkArray.size() < static_cast<size_t>(soldiersCount)) {
        sortingWorkArray.resize(static_cast<size_t>(soldiersCount), SortKey{0, 0, nullptr});
        sortingKeys.resize(static_cast<size_t>(soldiersCount), SortKey{0, 0, nullptr});
        sortingX.resize(static_cast<size_t>(soldiersCount));
        sortingBackup.resize(static_cast<size_t>(soldiersCount));
    }
    if (Battle* b = battle.Get())
        if (engine::Transform* field = b->BattleField()) soldier->transform()->SetParent(field);
    soldier->manager.value = this;
    soldier->Prepare(isFollower, movablePositionXRange);
    if (debugMode) AddDebugOverlay(soldier);
    if (soldier->Status() != SoldierStatus::Hiding) soldier->gameObject()->SetActive(true);
}

void SoldierManager::RegisterForBase(Soldier* soldier, bool isFollower) {
    Register(soldier, isFollower);
    (isFollower ? followerSoldiersBase : enemySoldiersBase) = soldier;
}

bool SoldierManager::TakeFromList(std::vector<Soldier*>& list, Soldier* soldier) {
    auto it = std::find(list.begin(), list.end(), soldier);
    if (it == list.end()) return false;
    int removed = static_cast<int>(it - list.begin());
    list.erase(it);
    ++layoutChanges;
    for (int i = 0; i < walkCount; ++i) {
        Walk* walk = walks[static_cast<size_t>(i)];
        if (walk->list == &list && removed <= walk->index) walk->index -= 1;
    }
    return true;
}

void SoldierManager::Deregister(Soldier* soldier, engine::Transform* parent) {
    if (!soldier) return;
    soldier->gameObject()->SetActive(false);
    soldier->onLane.value = false;
    bool found = TakeFromList(followerSoldierList, soldier) || TakeFromList(enemySoldierList, soldier);
    if (found) {
        soldiersCount -= 1;
        if (soldier->manager.value == this) soldier->manager.value = nullptr;
    }
    soldier->transform()->SetParent(parent);
    if (followerSoldiersBase == soldier) followerSoldiersBase = nullptr;
    if (enemySoldiersBase == soldier) enemySoldiersBase = nullptr;
}

void SoldierManager::ForgetSoldier(Soldier* soldier) {
    if (TakeFromList(followerSoldierList, soldier) || TakeFromList(enemySoldierList, soldier)) soldiersCount -= 1;
    if (std::erase(targetSoldierList, soldier) > 0) targetsChanged = true;
    if (followerSoldiersBase == soldier) followerSoldiersBase = nullptr;
    if (enemySoldiersBase == soldier) enemySoldiersBase = nullptr;
}

bool SoldierManager::Reach(Walk& walk, Soldier* soldier) {
    if (soldier->visitMark.value == walk.mark) return false;
    soldier->visitMark.value = walk.mark;
    return true;
}

void SoldierManager::AddAttackData(const AttackData& attackData, bool isFollowerAttack) {
    unsolvedAttackDataListArray[isFollowerAttack ? 0 : 1].push_back(attackData);
}

void SoldierManager::UpdateBattleModule(float deltaTime) {
    UpdateSoldiers(deltaTime);
    SortSoldierList(followerSoldierList, static_cast<int>(followerSoldierList.size()), true);
    SortSoldierList(enemySoldierList, static_cast<int>(enemySoldierList.size()), false);
    ResolveAttackData();
    SearchAttackTargets();
}

void SoldierManager::UpdateSoldiers(float deltaTime) {
    for (size_t side = 0; side < 2; ++side) {
        std::vector<Soldier*>& list = *soldierListArray[side];
        std::vector<AttackData>& queue = unsolvedAttackDataListArray[side];
        Walk walk{&list, 0, ++lastMark};
        WalkScope scope(*this, walk);
        for (walk.index = 0; walk.index < static_cast<int>(list.size()); ++walk.index) {
            // The unit two places ahead is fetched from memory meanwhile.
            if (static_cast<size_t>(walk.index) + 2 < list.size()) Prefetch(list[static_cast<size_t>(walk.index) + 2]);
            Soldier* soldier = list[static_cast<size_t>(walk.index)];
            if (!Reach(walk, soldier)) continue;
            const std::vector<AttackData>& attacks = soldier->UpdateSoldier(deltaTime);
            for (const AttackData& attack : attacks) queue.push_back(attack);
        }
    }
}

namespace {
// The in-place sorts of a list a step has barely changed, on the units and their positions side by
// side. False, with the list as it came, for one that has a NaN or would take too many moves (more
// than about four per unit).

// Ascending, equal positions in the order of the list (stable): from the front, each unit moves
// before those further up the lane.
bool InsertAscending(Soldier** items, float* xs, size_t n, Soldier** backup) {
    if (xs[0] != xs[0]) return false;
    bool saved = false, done = true;
    const size_t maxMoves = 4 * n + 16;
    size_t moves = 0;
    for (size_t k = 1; k < n; ++k) {
        const float x = xs[k];
        if (x != x) {
            done = false;
            break;
        }
        if (!(x < xs[k - 1])) continue;
        if (!saved) {
            std::copy(items, items + n, backup);
            saved = true;
        }
        Soldier* const soldier = items[k];
        size_t j = k;
        do {
            xs[j] = xs[j - 1];
            items[j] = items[j - 1];
            --j;
        } while (j > 0 && x < xs[j - 1]);
        xs[j] = x;
        items[j] = soldier;
        moves += k - j;
        if (moves > maxMoves) {
            done = false;
            break;
        }
    }
    if (!done && saved) std::copy(backup, backup + n, items);
    return done;
}

// Descending, equal positions in the reverse of the order of the list (the exact reverse of the
// ascending order): from the back, in groups of equal neighbours; a group turns around and moves
// behind those placed already that stand at or above it, all of which come later in the list.
bool InsertDescending(Soldier** items, float* xs, size_t n, Soldier** backup) {
    std::copy(items, items + n, backup);
    const size_t maxMoves = 4 * n + 16;
    size_t moves = 0;
    for (size_t hi = n; hi > 0;) {
        // [hi, n) is in order; the group is [lo, hi).
        const float x = xs[hi - 1];
        if (x != x) {
            std::copy(backup, backup + n, items);
            return false;
        }
        size_t lo = hi - 1;
        while (lo > 0 && xs[lo - 1] == x) --lo;
        if (hi - lo > 1) std::reverse(items + lo, items + hi);
        size_t j = hi;
        while (j < n && xs[j] >= x) ++j;
        if (j > hi) {
            moves += j - hi;
            if (moves > maxMoves) {
                std::copy(backup, backup + n, items);
                return false;
            }
            std::rotate(items + lo, items + hi, items + j);
            std::rotate(xs + lo, xs + hi, xs + j);
        }
        hi = lo;
    }
    return true;
}
}  // namespace

void SoldierManager::SortSoldierList(std::vector<Soldier*>& list, int count, bool ascending) {
    count = std::min(count, static_cast<int>(list.size()));
    if (count <= 1) return;
    const size_t n = static_cast<size_t>(count);
    // Whether the whole list of a side ends up in order (a NaN has none).
    uint64_t* stamp = &list == &followerSoldierList ? &sortedAt[0] : &list == &enemySoldierList ? &sortedAt[1] : nullptr;
    if (stamp) *stamp = kUnsorted;
    const bool stamps = stamp && n == list.size() && ascending == (stamp == &sortedAt[0]);
    if (sortingX.size() < n) sortingX.resize(n);
    if (sortingBackup.size() < n) sortingBackup.resize(n);
    // The positions, read once. An ascending list in order stays as it is (a NaN fails every
    // comparison, so a list with one is never taken for one in order).
    Soldier** items = list.data();
    float* xs = sortingX.data();
    bool nonDecreasing = true;
    float previous = items[0]->CollisionPositionX();
    xs[0] = previous;
    size_t i = 1;
    for (; i + 4 < n; ++i) {
        __builtin_prefetch(&items[i + 4]->collisionPositionX);
        const float x = items[i]->CollisionPositionX();
        xs[i] = x;
        nonDecreasing &= previous <= x;
        previous = x;
    }
    for (; i < n; ++i) {
        const float x = items[i]->CollisionPositionX();
        xs[i] = x;
        nonDecreasing &= previous <= x;
        previous = x;
    }
    if (ascending ? nonDecreasing || InsertAscending(items, xs, n, sortingBackup.data())
                  : InsertDescending(items, xs, n, sortingBackup.data())) {
        if (stamps) *stamp = layoutChanges;
        return;
    }
    SortByKeys(list, count, ascending, stamps ? stamp : nullptr);
}

void SoldierManager::SortByKeys(std::vector<Soldier*>& list, int count, bool ascending, uint64_t* stamp) {
    const size_t n = static_cast<size_t>(count);
    if (sortingKeys.size() < n) sortingKeys.resize(n);
    if (sortingWorkArray.size() < n) sortingWorkArray.resize(n);
    SortKey* keys = sortingKeys.data();
    // A NaN has no order (looked for while the keys are read): such a list takes the full sort.
    bool ordered = true;
    for (size_t i = 0; i < n; ++i) {
        if (i + 4 < n) __builtin_prefetch(&list[i + 4]->collisionPositionX);
        const float x = list[i]->CollisionPositionX();
        keys[i] = {x, static_cast<int>(i), list[i]};
        ordered &= x == x;
    }
    // The stamp holds for a list sorted whole in the order its side keeps.
    const bool stamps = stamp && ordered;
    // The in-place insertion has been tried already (too many moves, or a NaN): the full sort. Its
    // order is total for a list without a NaN (x, then the place in the list), the very order the
    // insertion gives. A stable bottom-up merge sort by x, ascending.
    SortKey* work = sortingWorkArray.data();
    for (int width = 1; width < count; width *= 2) {
        for (int start = 0; start < count - width; start += 2 * width) {
            int middle = start + width;
            int end = std::min(count, start + 2 * width);
            std::copy(keys + start, keys + middle, work);
            int left = 0, right = middle, out = start;
            while (left < width && right < end) {
                if (keys[right].x < work[left].x)
                    keys[out++] = keys[right++];
                else
                    keys[out++] = work[left++];
            }
            while (left < width) keys[out++] = work[left++];
        }
    }
    for (size_t i = 0; i < n; ++i) list[i] = keys[ascending ? i : n - 1 - i].soldier;
    if (stamps) *stamp = layoutChanges;
}

void SoldierManager::ResolveAttackData() {
    for (size_t pass = 0; pass < 2; ++pass) {
        std::vector<AttackData>& queue = unsolvedAttackDataListArray[pass];
        std::vector<Soldier*>& rivals = *rivalSoldierListArray[pass];
        // The followers' list runs up the lane, the enemies' down.
        const bool ascending = &rivals == &followerSoldierList;
        const uint64_t& sorted = sortedAt[ascending ? 0 : 1];
        for (size_t k = 0; k < queue.size(); ++k) {
            if (queue[k].maxHitCount == 0) continue;
            // A copy: hits queued while this one lands may move the queue.
            const AttackData attack = queue[k];
            const float min = attack.rangePositionX.min, max = attack.rangePositionX.max;
            int hits = 0;
            Walk walk{&rivals, 0, ++lastMark};
            WalkScope scope(*this, walk);
            // In a list still in order the units before the range are passed over at once (the walk
            // over them has no effect), and those after it end the walk.
            int start = 0;
            if (sorted == layoutChanges) {
                auto before = [&](const Soldier* s) {
                    return ascending ? s->CollisionPositionX() < min : s->CollisionPositionX() > max;
                };
                start = static_cast<int>(std::partition_point(rivals.begin(), rivals.end(), before) - rivals.begin());
            }
            for (walk.index = start; walk.index < static_cast<int>(rivals.size()); ++walk.index) {
                Soldier* rival = rivals[static_cast<size_t>(walk.index)];
                if (rival->Status() == SoldierStatus::Dead || rival->IsIgnoring()) continue;
                float x = rival->CollisionPositionX();
                if (!(min <= x && x <= max)) {
                    if (sorted == layoutChanges && (ascending ? x > max : x < min)) break;
                    continue;
                }
                if ((attack.targetAttributeFlags & rival->AttributeFlags()) == 0) continue;
                if (!Reach(walk, rival)) continue;
                rival->Damage(attack, true);
                hits += 1;
                if (hits == attack.maxHitCount) break;
            }
        }
        queue.clear();
    }
}

namespace {
// Four ints in one register (the compiler's vector extension): the attribute bits of a group of
// four, or the first place at or after a target that has each of them.
typedef int32_t Lanes4 __attribute__((vector_size(16)));
inline Lanes4 LoadLanes(const int32_t* at) {
    Lanes4 v;
    std::memcpy(&v, at, sizeof v);
    return v;
}
inline void StoreLanes(int32_t* at, Lanes4 v) { std::memcpy(at, &v, sizeof v); }
}  // namespace

void SoldierManager::IndexTargets() {
    targetsChanged = false;
    const size_t n = targetSoldierList.size();
    targetX.resize(n);
    targetFlags.resize(n);
    // The lists come sorted (the enemies' the other way round): they are read in the order that is
    // ascending, which is checked on the way. A unit that joined after the sort may stand out of
    // order, and a NaN leaves none: those are read as they stand and then turned round or sorted.
    const Soldier* const* list = targetSoldierList.data();
    const bool reversed = n > 1 && list[n - 1]->CollisionPositionX() < list[0]->CollisionPositionX();
    float* xs = targetX.data();
    int* fs = targetFlags.data();
    bool inOrder = true, nan = false;
    unsigned present = 0;
    for (size_t i = 0; i < n; ++i) {
        const Soldier* target = list[reversed ? n - 1 - i : i];
        const float x = target->CollisionPositionX();
        const int f = target->AttributeFlags();
        if (i > 0) inOrder &= !(x < xs[i - 1]);
        nan |= x != x;
        xs[i] = x;
        fs[i] = f;
        present |= static_cast<unsigned>(f);
    }
    targetsHaveNaN = nan;
    if (!inOrder || nan) {
        targets.resize(n);
        bool ascendingOrder = true, descendingOrder = true;
        for (size_t i = 0; i < n; ++i) {
            const Soldier* target = list[i];
            const Target t{target->CollisionPositionX(), target->AttributeFlags()};
            if (i > 0) {
                ascendingOrder &= !(t.x < targets[i - 1].x);
                descendingOrder &= !(targets[i - 1].x < t.x);
            }
            targets[i] = t;
        }
        if (!ascendingOrder) {
            std::reverse(targets.begin(), targets.end());
            if (!descendingOrder)
                std::sort(targets.begin(), targets.end(), [](const Target& a, const Target& b) { return a.x < b.x; });
        }
        for (size_t i = 0; i < n; ++i) {
            xs[i] = targets[i].x;
            fs[i] = targets[i].flags;
        }
    }
    // The bits present, four to a group; a lane beyond the last bit has no bit.
    targetBitGroups.clear();
    size_t lane = 0;
    for (int bit = 0; bit < 32; ++bit) {
        if (!(present & (1u << bit))) continue;
        if (lane == 0) targetBitGroups.insert(targetBitGroups.end(), 4, 0);
        targetBitGroups[targetBitGroups.size() - 4 + lane] = static_cast<int32_t>(1u << bit);
        lane = (lane + 1) % 4;
    }
    const size_t groups = targetBitGroups.size() / 4;
    targetNextWithBit.resize(groups * (n + 1) * 4);
    for (size_t g = 0; g < groups; ++g) {
        int32_t* row = targetNextWithBit.data() + g * (n + 1) * 4;
        const Lanes4 masks = LoadLanes(targetBitGroups.data() + g * 4);
        const Lanes4 none = {0, 0, 0, 0};
        Lanes4 next = none + static_cast<int32_t>(n);
        StoreLanes(row + n * 4, next);
        for (size_t i = n; i-- > 0;) {
            const Lanes4 has = ((none + fs[i]) & masks) != none;
            next = has ? none + static_cast<int32_t>(i) : next;
            StoreLanes(row + i * 4, next);
        }
    }
}

namespace {
// The first place in the sorted xs at which before(x) no longer holds (std::partition_point), searched
// from the place `from`: outwards in doubling steps to bracket it, then by halves within the bracket.
template <class Before>
[[gnu::noinline]] size_t PartitionPointFrom(const std::vector<float>& xs, size_t from, Before before) {
    const size_t n = xs.size();
    if (from > n) from = n;
    size_t lo, hi;  // the point lies in [lo, hi]
    if (from < n && before(xs[from])) {
        lo = from + 1;
        size_t step = 1;
        hi = lo;
        while (hi < n && before(xs[hi])) {
            lo = hi + 1;
            hi = std::min(n, lo + step);
            step *= 2;
        }
    } else {
        hi = from;
        size_t step = 1;
        lo = hi;
        while (lo > 0 && !before(xs[lo - 1])) {
            hi = lo - 1;
            lo = hi > step ? hi - step : 0;
            step *= 2;
        }
    }
    auto first = xs.begin() + static_cast<std::ptrdiff_t>(lo);
    auto last = xs.begin() + static_cast<std::ptrdiff_t>(hi);
    return static_cast<size_t>(std::partition_point(first, last, before) - xs.begin());
}

// The place where before(x) stops holding in the sorted xs, from the place `from` (at most n): one
// step either way at once, the usual distance between the queries of neighbours on the lane, and a
// search from there when it is further.
template <class Before>
[[gnu::always_inline]] inline size_t PartitionPointNear(const std::vector<float>& xs, size_t from, Before before) {
    const float* x = xs.data();
    const size_t n = xs.size();
    size_t at = std::min(from, n);
    if (at < n && before(x[at])) {
        ++at;
        if (at < n && before(x[at])) at = PartitionPointFrom(xs, at, before);
    } else if (at > 0 && !before(x[at - 1])) {
        --at;
        if (at > 0 && !before(x[at - 1])) at = PartitionPointFrom(xs, at, before);
    }
    return at;
}
}  // namespace

// Inlined: it runs twice for every unit that looks for targets.
[[gnu::always_inline]] inline int SoldierManager::TargetFlagsWithin(Range range, QueryHint& hint) const {
    // The targets with min <= x <= max are the places [lo, hi). A NaN among them leaves the
    // positions without an order, and the answer to the exact search that was made for it.
    const size_t n = targetX.size();
    auto low = [&](float x) { return x < range.min; };
    auto high = [&](float x) { return !(range.max < x); };
    const size_t lo = targetsHaveNaN ? PartitionPointFrom(targetX, hint.lo, low) : PartitionPointNear(targetX, hint.lo, low);
    const size_t hi = targetsHaveNaN ? PartitionPointFrom(targetX, hint.hi, high) : PartitionPointNear(targetX, hint.hi, high);
    hint = {lo, hi};
    if (lo >= hi) return 0;
    // A bit is there when the first target at or after lo that has it stands before hi.
    const Lanes4 none = {0, 0, 0, 0};
    const Lanes4 end = none + static_cast<int32_t>(hi);
    Lanes4 flags = none;
    for (size_t g = 0; g < targetBitGroups.size(); g += 4)
        flags |= (LoadLanes(targetNextWithBit.data() + (g * (n + 1) + lo * 4)) < end) & LoadLanes(targetBitGroups.data() + g);
    return flags[0] | flags[1] | flags[2] | flags[3];
}

void SoldierManager::SearchAttackTargets() {
    for (size_t side = 0; side < 2; ++side) {
        std::vector<Soldier*>& list = *soldierListArray[side];
        const std::vector<Soldier*>& rivals = *rivalSoldierListArray[side];
        targetSoldierList.clear();
        for (Soldier* rival : rivals)
            if (rival->Status() != SoldierStatus::Dead && !rival->IsIgnoring()) targetSoldierList.push_back(rival);
        if (targetSoldierList.empty()) continue;
        IndexTargets();
        QueryHint detectHint, attackHint;
        Walk walk{&list, 0, ++lastMark};
        WalkScope scope(*this, walk);
        for (walk.index = 0; walk.index < static_cast<int>(list.size()); ++walk.index) {
            Soldier* soldier = list[static_cast<size_t>(walk.index)];
            SoldierStatus status = soldier->Status();
            if (status != SoldierStatus::Staying && status != SoldierStatus::Moving) continue;
            if (!Reach(walk, soldier)) continue;
            // A target destroyed by a handler of this walk is no longer noticed.
            if (targetsChanged) IndexTargets();
            int detected = TargetFlagsWithin(soldier->DetectablePositionXRange(), detectHint);
            int attackTarget = TargetFlagsWithin(soldier->AttackPositionXRange(), attackHint);
            soldier->NoticeAttackTargetExists(detected, attackTarget);
        }
    }
}

void SoldierManager::AddDebugOverlay(Soldier* soldier) { SoldierDebugOverlay::Create(soldier); }

}  // namespace game
