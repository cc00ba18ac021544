#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/engine/Battle.h"
#include "battle/engine/BattleHarness.h"
#include "battle/engine/BattleRandom.h"
#include "battle/engine/SoldierManager.h"
#include "battle/rules/BattleSoldier.h"
#include "battle/rules/BattleSoldierSettings.h"
#include "engine/Audio.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "framework/AudioPlayer.h"
#include "framework/AudioRequest.h"
#include "framework/AudioRequestNames.h"

namespace game::testing {

using Ability = BattleSoldierSettings::AbilitySettings;

inline Ability MakeAbility(AbilityType type, std::vector<int> args = {0, 0, 0, 0}) {
    Ability a;
    a.type = type;
    args.resize(4, 0);
    a.args = std::move(args);
    return a;
}

// A unit with the usual test values: 1000 HP, no knockbacks by HP, standing still, attacks of power
// 100 with their abilities enabled, a fixed attack sound (so no draw picks one) and line 0.
template <class S = BattleSoldierSettings>
std::shared_ptr<S> MakeSettings(bool follower, std::vector<Ability> abilities = {}) {
    auto s = std::make_shared<S>();
    s->hp = 1000;
    s->detectableDistance = 5;
    s->minAttackRange = 0;
    s->maxAttackRange = 5;
    s->attackCooldownSeconds = 1;
    s->attacks = {{100, true}, {100, true}, {100, true}};
    s->attackSERequestName = follower ? "SE_004" : "SE_037";
    s->abilities = std::move(abilities);
    s->attributeFlags = 2;  // the follower bit, which unattributed enemies share
    s->attackTargetAttributeFlags = follower ? -1 : 3;
    s->abilityTargetAttributeFlags = -2;
    return s;
}

// The sound player with the built-in battle effect sounds of the content, as the battle's asset
// preloading registers them.
inline AudioPlayer* InstallBattleSounds() {
    engine::Engine& engine = engine::Engine::Current();
    auto& resources = engine.Get<engine::Resources>();
    resources.SetRoot(std::string(CLIENT_SOURCE_DIR) + "/content/resources");
    engine::GameObject* sound = engine::GameObject::Create("AudioPlayer");
    AudioPlayer* audio = sound->AddComponent<AudioPlayer>();
    audio->Initialize(8);
    auto* group = resources.Load<AudioRequestGroup>("AudioRequestGroups/BuiltinSE/BattleSE");
    EXPECT_NE(group, nullptr);
    if (group) audio->AddRequestGroup(*group);
    for (int frame = 0; frame < 5 && audio->AudioRequests().count(AudioRequestNames::SE(40)) == 0; ++frame)
        engine.Step(0);
    EXPECT_EQ(audio->AudioRequests().count(AudioRequestNames::SE(13)), 1u);
    return audio;
}

// How often the request of that key has been played so far in the current engine.
inline int PlayCountOf(const std::string& key) {
    AudioPlayer* audio = AudioPlayer::Instance();
    auto it = audio->AudioRequests().find(key);
    if (it == audio->AudioRequests().end()) return 0;
    const std::string& clip = it->second.Request->audioClip->name;
    int n = 0;
    for (const auto& play : engine::Engine::Current().Get<engine::AudioSystem>().Played()) n += play.clip == clip;
    return n;
}

// A battle with its soldier manager in a real engine, scripted draws and a sound player that knows
// the effect sounds the rules play. Frames are stepped as the director does: the engine's frame,
// then the battle.
struct RulesWorld {
    engine::Engine engine;
    ScriptedRandom random;
    ScopedBattleRandom scopedRandom{random};
    Battle* battle = nullptr;
    SoldierManager* manager = nullptr;
    AudioPlayer* audio = nullptr;

    explicit RulesWorld(float fieldLength = 100) {
        BattleSoldier::ResetSoldierStaticParameters();
        audio = InstallBattleSounds();
        engine::GameObject* battleObject = engine::GameObject::Create("Battle");
        battle = battleObject->AddComponent<Battle>();
        battle->Prepare(fieldLength);
        manager = battle->AddModule<SoldierManager>();
        manager->SetMovablePositionXRange(Range(-fieldLength - 1, 1));
        battle->Begin();
    }

    // A plain battle soldier body (no skeleton), prepared at x on line 0 and registered.
    template <class T = BattleSoldier>
    T* Unit(bool follower, std::shared_ptr<BattleSoldierSettings> settings, float x, bool registered = true) {
        engine::GameObject* g = engine::GameObject::Create(follower ? "Follower" : "Enemy");
        T* body = g->AddComponent<T>();
        body->Initialize();
        body->PrepareDispatching(follower, engine::Vector3(x, 0, 0), std::move(settings), 0);
        if (registered) manager->Register(body, follower);
        return body;
    }

    void Step() {
        engine.Step(kStep);
        battle->UpdateBattle();
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) Step();
    }

    int PlayCount(const std::string& key) const { return PlayCountOf(key); }
};

// A hit from the attacker's first attack, as its schedule would make it.
inline AttackData HitFrom(Soldier* attacker, int power = 100, int attackIndex = 0) {
    AttackData a;
    a.rangePositionX = Range(-1000, 1000);
    a.power = power;
    a.maxHitCount = 1;
    a.targetAttributeFlags = -1;
    a.attackIndex = attackIndex;
    a.owner = attacker;
    return a;
}

// A hit that no unit made (a cannon shot).
inline AttackData HitWithoutOwner(int power, int flags) {
    AttackData a;
    a.rangePositionX = Range(-1000, 1000);
    a.power = power;
    a.maxHitCount = 1;
    a.targetAttributeFlags = -1;
    a.flags = flags;
    return a;
}

}  // namespace game::testing
