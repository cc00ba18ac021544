#pragma once
// The second phase of the draw: the prizes revealed one by one. Each prize plays the reveal animation
// from its start; a tap on the phase's area jumps the animation to its end, and OK (counted also when
// pressed during the animation) goes on to the next prize once the animation has ended. The reveal's
// animation event shows the SR or UR effect and plays the prize's sound. The phase ends after the
// last prize; deactivated, it reveals nothing further.
#include <memory>
#include <optional>
#include <vector>

#include "engine/EventSystem.h"
#include "engine/Object.h"
#include "engine/Task.h"
#include "net/Endpoints.h"
#include "screens/gacha/GachaDirectionPhase.h"
#include "screens/gacha/GachaDirectionSetting.h"

namespace engine {
class Animation;
class Button;
class GameObject;
class Image;
class ParticleSystem;
class Text;
}  // namespace engine

namespace game {

class AnimationEventReceiver;
class RarityTexts;
class SkeletonPlayer;

class GachaResultPhase : public GachaDirectionPhase, public engine::IPointerClickHandler {
    ENGINE_COMPONENT(GachaResultPhase)

public:
    static constexpr const char* AnimationName = "Phase2";

    std::shared_ptr<const GachaDirectionSetting> gachaDirectionSetting;
    engine::Ref<engine::Button> okButton;
    engine::Ref<RarityTexts> rarityTexts;
    engine::Ref<engine::Text> nameText;
    engine::Ref<engine::GameObject> followerBaseObject;
    engine::Ref<SkeletonPlayer> followerSkeletonPlayer;
    engine::Ref<engine::Image> image;
    engine::Ref<engine::Animation> animation;
    engine::Ref<engine::ParticleSystem> srEffect, urEffect;
    engine::Ref<AnimationEventReceiver> animationEventReceiver;

    // The prizes in server order; none when the scene has no answer.
    std::optional<std::vector<GachaDrawAPI::Prize>> prizeList;
    bool isOkButtonClicked = false;
    bool isScreenClicked = true;
    std::optional<GachaDirectionSetting::FollowerResultSetting> followerResultSetting;

    void Initialize(const std::vector<GachaDrawAPI::Prize>* prizes);
    void BeginPhase() override;
    void OnPointerClick(engine::PointerEventData& e) override;

    // Shows one prize: a follower's name, rarity and figure, a facility's type name and icon.
    void SetData(const GachaDrawAPI::Prize& prize);
    // The reveal's animation event: the effect of the prize's rarity and its sound.
    void OnAnimationEventReceive();

protected:
    void OnDisable() override;

private:
    engine::Task<> Direction();

    engine::TaskHandle direction_;
};

}  // namespace game
