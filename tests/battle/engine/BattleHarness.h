#pragma once
#include <gtest/gtest.h>

#include <deque>
#include <string>

#include "battle/engine/Battle.h"
#include "battle/engine/BattleRandom.h"
#include "battle/engine/Soldier.h"
#include "battle/engine/SoldierManager.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace game::testing {

// The single-precision length of one battle step (1/30 s).
inline constexpr float kStep = 0.033333335f;

// A random source whose draws the test writes down in advance; running out fails the test.
class ScriptedRandom : public IBattleRandom {
public:
    std::deque<float> floats;
    std::deque<int> ints;
    int floatDraws = 0;
    int intDraws = 0;

    float Range(float minInclusive, float maxInclusive) override {
        ++floatDraws;
        if (floats.empty()) {
            ADD_FAILURE() << "unexpected float draw over [" << minInclusive << ", " << maxInclusive << "]";
            return minInclusive;
        }
        float v = floats.front();
        floats.pop_front();
        return v;
    }
    int Range(int minInclusive, int maxExclusive) override {
        ++intDraws;
        if (ints.empty()) {
            ADD_FAILURE() << "unexpected int draw over [" << minInclusive << ", " << maxExclusive << ")";
            return minInclusive;
        }
        int v = ints.front();
        ints.pop_front();
        return v;
    }
};

// Counts the steps that reach it and remembers the step lengths.
class StepCounter : public IBattleModule {
public:
    bool ModuleEnabled() const override { return enabled; }
    void SetModuleEnabled(bool value) override { enabled = value; }
    void UpdateBattleModule(float deltaTime) override {
        ++steps;
        lastDelta = deltaTime;
        if (onStep) onStep();
    }
    void ReceiveBattleModuleEvent(Battle*, BattleModuleEvent e) override {
        if (e == BattleModuleEvent::ModuleAdded) ++added;
        if (e == BattleModuleEvent::BattleBegan) ++began;
        if (e == BattleModuleEvent::BattleEnded) ++ended;
    }
    bool enabled = false;
    int steps = 0;
    int added = 0, began = 0, ended = 0;
    float lastDelta = 0;
    std::function<void()> onStep;
};

// A battle in a real engine: frames are stepped by the test, and each frame the battle is updated
// as the director does.
struct BattleHarness {
    engine::Engine engine;
    Battle* battle = nullptr;

    explicit BattleHarness(float fieldLength = 20) {
        engine::GameObject* object = engine::GameObject::Create("Battle");
        battle = object->AddComponent<Battle>();
        battle->Prepare(fieldLength);
    }

    void Frame(float dt = kStep) {
        engine.Step(dt);
        battle->UpdateBattle();
    }
    void Frames(int n, float dt = kStep) {
        for (int i = 0; i < n; ++i) Frame(dt);
    }
};

// A plain unit at x, with the usual test values: 100 HP, no attacks, walking at speed 1.
inline Soldier* MakeSoldier(const std::string& name, float x, bool gotoLeft = true) {
    engine::GameObject* object = engine::GameObject::Create(name);
    object->transform()->localPosition = engine::Vector3(x, 0, 0);
    auto* soldier = object->AddComponent<Soldier>();
    soldier->SetMaxHP(100);
    soldier->SetHP(100);
    soldier->SetMoveSpeedPerSeconds(1);
    soldier->SetGotoLeft(gotoLeft);
    return soldier;
}

}  // namespace game::testing
