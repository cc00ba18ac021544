#pragma once
// The first phase of the draw: a rock with one charm per prize (none for a single draw), larger for
// more prizes, with an effect around it when a UR follower was drawn. Its animation's events play the
// direction sound, the UR sound (only with the UR effect shown) and end the phase; beginning it and
// interrupting it stop every sound.
#include <memory>
#include <optional>
#include <string>

#include "engine/Object.h"
#include "screens/gacha/GachaDirectionPhase.h"
#include "screens/gacha/GachaDirectionSetting.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace game {

class AnimationEventReceiver;

class RockDirectionPhase : public GachaDirectionPhase {
    ENGINE_COMPONENT(RockDirectionPhase)

public:
    static constexpr const char* BeginDirectionEventKey = "begin_direction";
    static constexpr const char* URSoundEffect = "ur_sound_effect";
    static constexpr const char* EndPhaseEventKey = "end_phase";

    std::shared_ptr<const GachaDirectionSetting> gachaDirectionSetting;
    engine::Ref<AnimationEventReceiver> animationEventReceiver;
    engine::Ref<engine::GameObject> ofudaParent;
    engine::Ref<engine::GameObject> rockObject;
    engine::Ref<engine::Image> rockImage, clashedRockImage;
    engine::Ref<engine::GameObject> urEffect;

    void Initialize(int activeOfudaCount, float rockObjectScale, bool urEffectActive,
                    const std::optional<GachaDirectionSetting::RockSpriteSetting>& rockSpriteSetting);
    void BeginPhase() override;
    void Interruption() override;

    void OnAnimationEventReceive(const std::string& eventName);
};

}  // namespace game
