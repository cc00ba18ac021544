#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/engine/AnimationTimeline.h"
#include "battle/engine/TimeKeeper.h"
#include "battle/rules/BattleSceneFixture.h"
#include "battle/scene/AnimationEventReceiver.h"
#include "engine/LegacyAnimation.h"
#include "engine/ParticleSystem.h"
#include "framework/AudioRequest.h"
#include "framework/AudioRequestNames.h"

namespace game::testing {

// The effect sounds and the music that the specials and auto-play play.
inline void InstallSpecialSounds(AudioPlayer* audio) {
    auto add = [audio](const std::string& key, const std::string& tag, float length) {
        AudioRequest request;
        request.key = key;
        auto clip = std::make_shared<engine::AudioClip>();
        clip->name = key;
        clip->length = length;
        request.audioClip = clip;
        request.tags = {tag};
        audio->AddRequest(request);
    };
    for (int id : {3, 19, 20, 46, 50, 51}) add(AudioRequestNames::SE(id), "SE", 0.5f);
    add(AudioRequestNames::BGM(4), "BGM", 60);
}

// The "Battle" scene of the rules' fixture with the sounds of the specials; the test adds the
// director's modules between the soldiers' preparation and the begin.
struct SpecialsScene : BattleScene {
    explicit SpecialsScene(float fieldLength_ = 20, int spawnCount = 6) : BattleScene(fieldLength_, spawnCount) {
        InstallSpecialSounds(audio);
    }

    // The director's start: the soldier side (SoldierManager, dispatch schedules), then the modules
    // that addModules adds in its order, then Begin.
    template <class F>
    void BeginWith(F addModules) {
        soldiers->Initialize();
        battle->Prepare(fieldLength);
        soldiers->Prepare(battle, &preloader, follower, enemy);
        addModules();
        battle->Begin();
    }

    SoldierManager* Manager() const { return soldiers->SoldierManager(); }

    // A pooled unit of the settings, dispatched at its side's base as the dispatchers do.
    BattleSoldier* Dispatch(bool follower, std::shared_ptr<BattleSoldierSettings> settings) {
        BattleSoldier* body = soldiers->PrepareSoldier(follower, std::move(settings));
        if (body) Manager()->Register(body, follower);
        return body;
    }
    // The same, then moved to x (its collision point).
    BattleSoldier* DispatchAt(bool follower, std::shared_ptr<BattleSoldierSettings> settings, float x) {
        BattleSoldier* body = Dispatch(follower, std::move(settings));
        if (body) body->SetPosition(x - body->CollisionOffsetX(), body->CachedPosition().y);
        return body;
    }

    int Played(const std::string& key) const { return PlayCountOf(key); }
    int PlayedSE(int id) const { return PlayCountOf(AudioRequestNames::SE(id)); }
};

// The cannon's shot: an object whose legacy animation "Shot" lasts `length` seconds and relays
// "Hit" at `hitTime` (and a stray "Smoke" before it), following the battle clock.
struct CannonShot {
    engine::GameObject* object = nullptr;
    AnimationEventReceiver* receiver = nullptr;
    engine::GameObject* groundEffect = nullptr;
    engine::ParticleSystem* groundParticles = nullptr;

    CannonShot(Battle* battle, float hitTime = 0.5f, float length = 1.0f) {
        object = engine::GameObject::Create("Cannon");
        auto clip = std::make_shared<engine::AnimationClip>();
        clip->name = "Shot";
        clip->length = length;
        clip->events = {{hitTime * 0.5f, "SendEvent", "Smoke"}, {hitTime, "SendEvent", "Hit"}};
        engine::Animation* animation = object->AddComponent<engine::Animation>();
        animation->SetClip(clip);
        animation->playAutomatically = false;
        receiver = object->AddComponent<AnimationEventReceiver>();
        object->AddComponent<AnimationTimeline>();
        groundEffect = engine::GameObject::Create("CannonGroundEffect");
        groundParticles = groundEffect->AddComponent<engine::ParticleSystem>();
        groundParticles->main.loop = false;
        groundParticles->main.duration = 1;
        groundParticles->main.startLifetime = 1;
        // Registered while shown: the clock collects the timelines of active objects only.
        battle->TimeKeeper()->AddTarget(object->transform(), false);
        object->SetActive(false);
    }
};

}  // namespace game::testing
