#pragma once
#include <memory>
#include <vector>

#include "battle/rules/BattleSoldier.h"
#include "engine/Event.h"
#include "engine/Object.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class ParticleAliveness;
class SkeletonPlayer;

// A soldier of the special's troop: a battle soldier with fixed figures, a fixed line and offset,
// one hit at the very start of each attack (there is no attack animation to wait for) and a
// vanishing effect at its death, after which it reports that it may leave the field. Its hits
// play the victims' Hyakki knockback.
class HyakkiSoldier : public BattleSoldier {
    ENGINE_COMPONENT(HyakkiSoldier)

    static constexpr float kAttackTime = 0.001f;
    static constexpr const char* kSortingLayerName = "Default";

    HyakkiSoldier() = default;
    HyakkiSoldier(const HyakkiSoldier&) = default;

    // Template parts.
    engine::Ref<engine::Transform> collision;       // marks the collision point
    engine::Ref<engine::GameObject> characterRoot;  // the figures
    engine::Ref<engine::GameObject> deadEffectRoot; // the vanishing effect
    engine::Ref<ParticleAliveness> deadEffect;      // reports the end of the vanishing effect
    int fixedDispatchLine = 0;
    float dispatchOffsetX = 0;

    // Once per battle: figures and effect hidden, the vanishing at death, the attack that ends as it
    // fires, the figures collected.
    void Initialize() override;
    // The battle soldier's preparation at the dispatch position moved by dispatchOffsetX, on the
    // fixed line; the figures initialised and drawn on line + 1; the collision point from
    // `collision`; one attack of the settings' first power at 0.001 s; figures shown.
    void PrepareDispatching(bool isFollower, engine::Vector3 position,
                            std::shared_ptr<BattleSoldierSettings> settings) override;
    using BattleSoldier::PrepareDispatching;

    bool IsHyakkiSoldier() const override { return true; }
    const std::vector<engine::Ref<SkeletonPlayer>>& SkeletonPlayers() const { return skeletonPlayers; }

    // The vanishing effect has finished.
    engine::Event<HyakkiSoldier*> OnFinishDeadEffects;

private:
    void PlayDeadEffect();
    void FinishDeadEffect();

    std::vector<engine::Ref<SkeletonPlayer>> skeletonPlayers;
};

}  // namespace game
