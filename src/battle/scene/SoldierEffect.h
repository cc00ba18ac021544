#pragma once
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ParticleSystem.h"
#include "engine/Sprite.h"
#include "framework/ParticleAliveness.h"

namespace game {

class BattleSoldier;
class DropRewardEffect;

// The base of the one-shot effects played on a battle unit. An effect is pooled (BattleEffect): it
// is free while its object is inactive, shows itself when played and hides itself when finished.
//
// A playing effect follows the battle clock: each update hands it the battle's scaled frame time,
// and the particle systems below it run at that pace (standing still while the battle is paused,
// twice as fast at speed-up), whatever the engine's own frame time is.
class SoldierEffect : public engine::Component {
    ENGINE_COMPONENT(SoldierEffect)

    bool IsPlaying() const { return isPlaying; }
    void SetIsPlaying(bool value) { isPlaying = value; }
    float ElapsedSeconds() const { return elapsedSeconds; }

    // Elapsed 0, playing, placed at the world position and shown.
    virtual void PlayEffect(engine::Vector3 position);
    // Elapsed += deltaTime (scaled battle seconds); the particles below follow the same pace.
    virtual void UpdateEffect(float deltaTime);
    // Not playing, hidden (back in its pool).
    virtual void FinishEffect();

protected:
    // Sets the pace of the particle systems below (their template speed x the clock's scale this
    // frame, the scale being the scaled time over the engine's frame time).
    virtual void FollowClock(float scale);
    // The clock's scale of this frame for a scaled delta.
    static float ClockScale(float deltaTime);
    // Finishes the effect when the watcher reports that its particles have died out; the watcher
    // lists the particle systems below its object when the template lists none.
    void FinishWhenDead(ParticleAliveness* watcher);

    float elapsedSeconds = 0;
    bool isPlaying = false;

private:
    struct Paced {
        engine::Ref<engine::ParticleSystem> system;
        float templateSpeed = 1;
    };
    std::vector<Paced> paced;
    bool pacedCollected = false;
};

// The hit effect: finished when its particles have died out.
class SoldierHitEffect : public SoldierEffect {
    ENGINE_COMPONENT(SoldierHitEffect)

    // Set in the template; when empty, the first watcher below the effect.
    engine::Ref<ParticleAliveness> particle;

    void Initialize();
};

// The reincarnation effect: finished when its particles have died out.
class SoldierReincarnateEffect : public SoldierEffect {
    ENGINE_COMPONENT(SoldierReincarnateEffect)

    engine::Ref<ParticleAliveness> particle;

    void Initialize();
};

// The death effect: one particle pattern per death effect id, the flying icons of the dropped
// rewards and the coin effect of a kill under the money upgrade.
class SoldierDeathEffect : public SoldierEffect {
    ENGINE_COMPONENT(SoldierDeathEffect)

    struct ParticlePattern {
        int ID = 0;
        engine::Ref<ParticleAliveness> Target;
        // In the template's data: the name of the object below the effect that holds the watcher.
        std::string TargetName;
    };

    std::vector<ParticlePattern> particlePatterns;
    // When unset: the first drop icon below the effect, and the object "DropMoneyEffect" below it.
    engine::Ref<DropRewardEffect> originalDropRewardEffect;
    engine::Ref<engine::GameObject> dropMoneyEffect;

    void Initialize(int spawnDropRewardEffectCount);
    // The patterns of the id shown, the others hidden; the coin effect exactly when isMoneyUpgrade;
    // one drop icon per sprite (clones are added when there are too few, and kept); then the sounds.
    void PrepareEffect(int id, const std::vector<std::shared_ptr<const engine::Sprite>>* dropRewardSprites,
                       const std::vector<std::string>* seRequestNames, bool isMoneyUpgrade);
    bool ExistsEffect(int id) const;

    const std::vector<engine::Ref<DropRewardEffect>>& DropRewardEffects() const { return dropRewardEffects; }

protected:
    void FollowClock(float scale) override;

private:
    DropRewardEffect* CloneDropRewardEffect();

    std::vector<engine::Ref<DropRewardEffect>> dropRewardEffects;
};

// The dispatch effect: the unit stays hidden and out of the fight until the pattern's moment of
// release, and the effect ends after the pattern's duration.
class SoldierDispatchEffect : public SoldierEffect {
    ENGINE_COMPONENT(SoldierDispatchEffect)

    struct EffectPattern {
        int ID = 0;
        float DispatchSeconds = 0;
        float EffectDuration = 0;
        engine::Ref<engine::GameObject> Target;
        std::string TargetName;
    };

    std::vector<EffectPattern> effectPatterns;

    void Initialize();
    void PrepareEffect(int id, BattleSoldier* soldier);
    bool ExistsEffect(int id) const;

    void PlayEffect(engine::Vector3 position) override;
    void UpdateEffect(float deltaTime) override;

    BattleSoldier* Soldier() const;
    bool HasSoldierDispatched() const { return hasSoldierDispatched; }

private:
    engine::Ref<BattleSoldier> soldier;
    bool hasSoldierDispatched = false;
    int currentEffectPattern = -1;  // index into effectPatterns
};

// The effect of the last attack of a unit with the wicked-play ability, facing the unit's side.
class SoldierWickedPlayEffect : public SoldierEffect {
    ENGINE_COMPONENT(SoldierWickedPlayEffect)

    struct EffectPattern {
        int ID = 0;
        engine::Ref<ParticleAliveness> Target;
        std::string TargetName;
    };

    std::vector<EffectPattern> effectPatterns;

    void Initialize();
    void PrepareEffect(int effectPatternID, bool isFollower);
    bool ExistsEffect(int effectPatternID) const;

    int CurrentEffectPattern() const { return currentEffectPattern; }

private:
    int currentEffectPattern = -1;  // index into effectPatterns
};

void from_json(const nlohmann::json& j, SoldierDeathEffect::ParticlePattern& pattern);
void from_json(const nlohmann::json& j, SoldierDispatchEffect::EffectPattern& pattern);
void from_json(const nlohmann::json& j, SoldierWickedPlayEffect::EffectPattern& pattern);

}  // namespace game
