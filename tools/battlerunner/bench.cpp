// The battle engine's benchmark: the time of a step with the game's units at 10 to 200 units per
// side, single-target and range attacks, with the heap allocations of those steps after warm-up; the
// worst frame of a catch-up; whole battles; and the one-off costs of a battle apart (its settings
// from the database, the soldier pool's cloning, the settlement, the suspended battle's text).
//
// Every battle is the game's own, built by the headless battle from the sample content in a real
// database in a temporary folder.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "HeadlessBattle.h"
#include "battle/engine/Barrack.h"
#include "battle/engine/Battle.h"
#include "battle/engine/SoldierDispatchSchedule.h"
#include "battle/engine/SoldierManager.h"
#include "battle/engine/TimeKeeper.h"
#include "battle/rules/AutoPlayAgent.h"
#include "battle/rules/BattleDataUpdater.h"
#include "battle/rules/BattleSoldierManager.h"
#include "battle/rules/Cannon.h"
#include "battle/rules/SoldiersBase.h"
#include "engine/Configuration.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "framework/SceneArguments.h"


namespace {

namespace fs = std::filesystem;
using game::HeadlessBattle;

constexpr float kStep = 0.033333335f;
// Every row of a step benchmark measures the same stretch of battle after its warm-up: 30 s, so that
// each row spans many attack cycles of its crowd (a row that measured one step might see none).
constexpr int kMeasuredSteps = 900;

// The data folder of the whole run: the database is filled once and every battle reads it.
const std::string& DataFolder() {
    static const std::string folder = [] {
        std::string pattern = (fs::temp_directory_path() / "battlebench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        return pattern;
    }();
    return folder;
}

game::HeadlessBattleSetup StageOne(bool autoPlay = true) {
    game::HeadlessBattleSetup setup;
    setup.stageID = 1;
    setup.autoPlay = autoPlay;
    setup.seed = 7;
    setup.party = {{1, 10}, {4, 10}, {7, 10}, {10, 10}, {13, 10}};
    return setup;
}

std::unique_ptr<HeadlessBattle> OpenBattle() {
    auto battle = std::make_unique<HeadlessBattle>(DataFolder(), CLIENT_SOURCE_DIR "/content");
    battle->OpenDatabase();
    return battle;
}

// A lane of `perSide` game units on each side, face to face in the middle of the field, that never
// die (their HP is out of reach), so that every step has the same crowd. The enemy schedules,
// auto-play and the cannon are off; the factory runs. Every unit is registered first and placed
// afterwards, within the lane its registration gave it.
struct Crowd {
    std::unique_ptr<HeadlessBattle> battle;
    long long attacks = 0;
    long long statusChanges = 0;

    Crowd(int perSide, bool rangeAttack) {
        game::HeadlessBattleSetup setup = StageOne(false);
        setup.soldierSpawnCount = 2 * perSide + 8;
        battle = OpenBattle();
        battle->Begin(setup);
        game::Battle* b = battle->Battle();
        b->GetModule<game::SoldierDispatchScheduleSystem>()->SetModuleEnabled(false);
        b->GetModule<game::AutoPlayAgent>()->SetModuleEnabled(false);
        b->GetModule<game::Cannon>()->SetModuleEnabled(false);
        const auto& s = *battle->Settings();
        auto unit = [&](auto original) {
            auto copy = std::make_shared<std::remove_cv_t<typename decltype(original)::element_type>>(*original);
            copy->hp = 10000000;
            copy->knockbackCount = 10000;
            copy->abilities.clear();
            if (rangeAttack) copy->abilities.push_back({game::AbilityType::RangeAttack, {0, 0, 0, 0}});
            return copy;
        };
        auto follower = unit(s.follower.soldierList.front());
        auto enemy = unit(s.enemy.soldierList.front());
        game::BattleSoldierManager* soldiers = battle->SoldierManager();
        // The bases stand whatever reaches them: the crowd fights for as long as the benchmark runs.
        for (game::Soldier* base : {static_cast<game::Soldier*>(soldiers->FollowerSoldiersBase()),
                                    static_cast<game::Soldier*>(soldiers->EnemySoldiersBase())}) {
            base->SetMaxHP(2000000000);
            base->SetHP(2000000000);
        }
        auto place = [&](bool isFollower, std::shared_ptr<game::BattleSoldierSettings> settings, float x) {
            game::BattleSoldier* body = soldiers->PrepareSoldier(isFollower, std::move(settings));
            if (!body) return;
            soldiers->SoldierManager()->Register(body, isFollower);
            body->SetPosition(x, body->CachedPosition().y);
            body->OnAttack.Add([this](game::Soldier*, int) { ++attacks; });
            body->OnStatusChanged.Add([this](game::Soldier*, game::SoldierStatus, game::SoldierStatus) { ++statusChanges; });
        };
        float middle = -b->BattleFieldLength() * 0.5f;
        for (int i = 0; i < perSide; ++i) {
            float spread = 3.0f * static_cast<float>(i);
            place(true, follower, middle + 60 + spread);
            place(false, enemy, middle - 60 - spread);
        }
    }
    void Frame() { battle->Frame(kStep); }
};

// Counters of the fight that a row measured; a row in which nobody attacked measured no fight.
void ReportFight(benchmark::State& state, long long attacks, long long statusChanges, int steps) {
    state.counters["attacks_per_step"] = steps ? static_cast<double>(attacks) / steps : 0;
    state.counters["status_changes_per_step"] = steps ? static_cast<double>(statusChanges) / steps : 0;
    if (attacks == 0) state.SkipWithError("no attack happened in the measured steps");
}

// The game's units: one frame of 1/30 s at scale 1 runs exactly one battle step, with the units'
// animations and timelines of the frame. A unit that changes its animation allocates (the skeleton
// player's handlers and track entry), so a fight does.
void BM_Step(benchmark::State& state) {
    int perSide = static_cast<int>(state.range(0));
    Crowd crowd(perSide, state.range(1) != 0);
    for (int i = 0; i < 300; ++i) crowd.Frame();
    long long allocations = 0;
    int steps = 0;
    const long long attacksBefore = crowd.attacks, changesBefore = crowd.statusChanges;
    const double battleBefore = crowd.battle->BattleSeconds();
    for (auto _ : state) {
        long long before = allocation_counter::Count();
        crowd.Frame();
        allocations += allocation_counter::Count() - before;
        ++steps;
    }
    auto* manager = crowd.battle->SoldierManager()->SoldierManager();
    state.counters["units"] = static_cast<double>(manager->SoldiersCount());
    state.counters["allocs_per_step"] = static_cast<double>(allocations) / steps;
    state.counters["battle_step_us"] = (crowd.battle->BattleSeconds() - battleBefore) * 1e6 / steps;
    ReportFight(state, crowd.attacks - attacksBefore, crowd.statusChanges - changesBefore, steps);
    if (crowd.battle->End() != game::HeadlessBattleEnd::None) state.SkipWithError("the crowd's battle ended");
    state.SetLabel(state.range(1) ? "range attacks" : "single-target attacks");
}
BENCHMARK(BM_Step)
    ->ArgNames({"per_side", "range"})
    ->ArgsProduct({{10, 50, 100, 200}, {0, 1}})
    ->Iterations(kMeasuredSteps)
    ->Unit(benchmark::kMicrosecond);

// The battle engine's own step (the units of the engine, without the game's animations): a fixed
// step run straight through the battle's modules, the crowd as above with plain engine units whose
// attacks end on their own.
class EngineFighter : public game::Soldier {
    ENGINE_COMPONENT(EngineFighter)
    const std::vector<game::AttackData>& UpdateSoldier(float deltaTime) override {
        if (Status() == game::SoldierStatus::Attacking && StatusTime() >= 0.4f) FinishAttacking();
        return Soldier::UpdateSoldier(deltaTime);
    }
};

void BM_EngineStep(benchmark::State& state) {
    int perSide = static_cast<int>(state.range(0));
    bool range = state.range(1) != 0;
    engine::Engine engine;
    engine::GameObject* object = engine::GameObject::Create("Battle");
    auto* battle = object->AddComponent<game::Battle>();
    battle->Prepare(30);
    auto* manager = battle->AddModule<game::SoldierManager>();
    manager->SetSoldierListCapacity(perSide + 1);
    auto* barrack = battle->AddModule<game::Barrack>();
    long long attacks = 0, statusChanges = 0;
    barrack->SetMaxMoney(1000);
    barrack->SetIncreasingMoneyPerSeconds(10);
    for (int i = 0; i < perSide; ++i) {
        for (bool follower : {true, false}) {
            float spread = 0.02f * static_cast<float>(i);
            engine::GameObject* g = engine::GameObject::Create(follower ? "Follower" : "Enemy");
            g->transform()->localPosition = engine::Vector3(follower ? -14.0f + spread : -16.0f - spread, 0, 0);
            auto* s = g->AddComponent<EngineFighter>();
            s->SetMaxHP(1000000000);
            s->SetHP(1000000000);
            s->SetMoveSpeedPerSeconds(2);
            s->SetGotoLeft(follower);
            s->SetDetectableRange(game::Range(0, 1));
            s->SetAttackRange(game::Range(0, 1));
            s->SetAttributeFlags(follower ? 2 : 4);
            s->SetAttackTargetAttributeFlags(follower ? 4 : 2);
            s->Cooldown().SetRequiredTime(0.5f);
            s->SetAttackSchedules({{0.1f, game::Range(0, 1), 40, range ? -1 : 1, 0}, {0.2f, game::Range(0, 1.5f), 70, range ? -1 : 1, 0}});
            manager->Register(s, follower);
            s->OnAttack.Add([&attacks](game::Soldier*, int) { ++attacks; });
            s->OnStatusChanged.Add(
                [&statusChanges](game::Soldier*, game::SoldierStatus, game::SoldierStatus) { ++statusChanges; });
        }
    }
    battle->Begin();
    for (int i = 0; i < 300; ++i) battle->UpdateModules(kStep);
    long long allocations = 0;
    int steps = 0;
    const long long attacksBefore = attacks, changesBefore = statusChanges;
    for (auto _ : state) {
        long long before = allocation_counter::Count();
        battle->UpdateModules(kStep);
        allocations += allocation_counter::Count() - before;
        ++steps;
    }
    state.counters["units"] = static_cast<double>(manager->SoldiersCount());
    state.counters["allocs_per_step"] = static_cast<double>(allocations) / steps;
    ReportFight(state, attacks - attacksBefore, statusChanges - changesBefore, steps);
    state.SetLabel(range ? "range attacks" : "single-target attacks");
}
BENCHMARK(BM_EngineStep)
    ->ArgNames({"per_side", "range"})
    ->ArgsProduct({{10, 50, 100, 200}, {0, 1}})
    ->Iterations(kMeasuredSteps)
    ->Unit(benchmark::kMicrosecond);

// The longest frame a battle can meet: ten seconds at speed-up, 600 steps caught up at once, in the
// middle of the crowd's fight.
void BM_CatchUpFrame(benchmark::State& state) {
    long long attacks = 0, statusChanges = 0;
    int steps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Crowd crowd(static_cast<int>(state.range(0)), true);
        for (int i = 0; i < 300; ++i) crowd.Frame();
        crowd.battle->Battle()->TimeKeeper()->SetScale(2);
        crowd.Frame();
        int before = crowd.battle->Steps();
        const long long attacksBefore = crowd.attacks, changesBefore = crowd.statusChanges;
        state.ResumeTiming();
        crowd.battle->Frame(10.0f);
        state.PauseTiming();
        steps += crowd.battle->Steps() - before;
        attacks += crowd.attacks - attacksBefore;
        statusChanges += crowd.statusChanges - changesBefore;
        crowd.battle.reset();
        state.ResumeTiming();
    }
    state.counters["steps"] = static_cast<double>(steps) / static_cast<double>(state.iterations());
    ReportFight(state, attacks, statusChanges, steps);
}
BENCHMARK(BM_CatchUpFrame)->ArgName("per_side")->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond);

// A whole battle of stage 1 under auto-play from its first frame to its end.
void BM_WholeBattle(benchmark::State& state) {
    int steps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto battle = OpenBattle();
        battle->Begin(StageOne());
        state.ResumeTiming();
        battle->Run(kStep, 30 * 60 * 15);
        state.PauseTiming();
        steps = battle->Steps();
        state.SetLabel(game::HeadlessBattleEndName(battle->End()));
        battle.reset();
        state.ResumeTiming();
    }
    state.counters["steps"] = steps;
    state.counters["battles_per_second"] = benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_WholeBattle)->Unit(benchmark::kMillisecond);

// ---- One-off costs ----

// The settings of stage 1 read from the database: stage, items, lottery, barrack, cannon, line-ups.
void BM_SettingsFromDatabase(benchmark::State& state) {
    auto battle = OpenBattle();
    battle->Begin(StageOne());
    game::SceneArguments arguments;
    arguments.SetInt("StageID", 1);
    arguments.SetInt("StageMapScheduleID", battle->Settings()->stage.stageMapScheduleID);
    for (auto _ : state) {
        game::BattleSceneSettings settings;
        settings.SetConsts(battle->Settings()->consts);
        settings.ApplyArguments(arguments);
        benchmark::DoNotOptimize(settings.enemy.soldierList.size());
    }
}
BENCHMARK(BM_SettingsFromDatabase)->Unit(benchmark::kMicrosecond);

// The soldier pool of a battle: 64 bodies cloned from the template and readied.
void BM_PoolCloning(benchmark::State& state) {
    auto battle = OpenBattle();
    battle->Begin(StageOne());
    game::BattleSoldierManager* soldiers = battle->SoldierManager();
    game::BattleSoldier* original = soldiers->originalSoldier.Get();
    for (auto _ : state) {
        engine::GameObject* root = engine::GameObject::Create("Pool");
        for (int i = 0; i < 64; ++i) {
            game::BattleSoldier* body = engine::Instantiate(original, root->transform());
            body->gameObject()->SetActive(false);
            body->Initialize();
        }
        state.PauseTiming();
        engine::DestroyImmediate(root);
        state.ResumeTiming();
    }
    state.counters["bodies"] = 64;
}
BENCHMARK(BM_PoolCloning)->Unit(benchmark::kMicrosecond);

// The settlement of a cleared battle: the start log, then the end in one transaction.
void BM_Settlement(benchmark::State& state) {
    auto battle = OpenBattle();
    battle->Begin(StageOne());
    battle->Run(kStep, 30 * 60 * 15);
    auto settings = battle->Settings();
    for (auto _ : state) {
        game::BattleDataUpdater updater(settings, 0);
        updater.UpdateForBattleBegin();
        bool committed = updater.UpdateForBattleEnd(game::StageEndStatus::Cleared, battle->ScaledTime(), battle->Score(),
                                                    false, battle->EncounteredStageEnemyIDs());
        if (!committed) state.SkipWithError("the settlement was not committed");
    }
}
BENCHMARK(BM_Settlement)->Unit(benchmark::kMicrosecond);

// The suspended battle's text: the settings written as JSON and read back.
void BM_SuspendedBattleJson(benchmark::State& state) {
    auto battle = OpenBattle();
    battle->Begin(StageOne());
    size_t bytes = 0;
    for (auto _ : state) {
        std::string text = game::ToJsonText(*battle->Settings());
        bytes = text.size();
        game::BattleSceneSettings read;
        game::FromJson(game::ojson::parse(text), read);
        benchmark::DoNotOptimize(read.stage.id);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SuspendedBattleJson)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    if (!engine::Configuration::Global().Load(argc, argv, &error)) {
        std::fprintf(stderr, "battlebench: %s\n", error.c_str());
        return 2;
    }
    // The configuration's flag is ours, not the benchmark library's.
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        if (std::string(argv[i]) == "--config" && i + 1 < argc) {
            ++i;
            continue;
        }
        rest.push_back(argv[i]);
    }
    argc = static_cast<int>(rest.size());
    argv = rest.data();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ignored;
    fs::remove_all(DataFolder(), ignored);
    return 0;
}
