/*
 * Drives the rock phase from the named events of its animation. Initialize dresses the scene
 * objects and hooks OnAnimationEventReceive to the receiver; from then on each event either plays
 * a sound, whose id is read from gachaDirectionSetting at that moment, or ends the phase. Object
 * references and the setting are tested before use, so a missing one drops its own effect and the
 * phase can still end.
 */
#include "screens/gacha/RockDirectionPhase.h"

#include "battle/scene/AnimationEventReceiver.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Transform.h"
#include "framework/AudioPlayer.h"
#include "framework/AudioRequestNames.h"

namespace game {

namespace {

void StopAllSounds() {
    if (AudioPlayer* audio = AudioPlayer::Instance()) audio->StopAll();
}

void PlaySoundEffect(int id) {
    if (AudioPlayer* audio = AudioPlayer::Instance()) audio->Play(AudioRequestNames::SE(id));
}

}  // namespace

void RockDirectionPhase::Initialize(int activeOfudaCount, float rockObjectScale, bool urEffectActive,
                                    const std::optional<GachaDirectionSetting::RockSpriteSetting>& rockSpriteSetting) {
    if (ofudaParent) {
        int index = 0;
        // The index is compared before it is incremented: with a count of 3, children 0, 1 and 2
        // are shown and the rest hidden, and a count of 0 hides them all.
        for (const auto& child : ofudaParent->Children()) child->SetActive(index++ < activeOfudaCount);
    }
    if (animationEventReceiver) {
        engine::Ref<RockDirectionPhase> self(this);
        // The handler tests its reference to the phase before each call, so it does not rely on
        // the phase still being there.
        animationEventReceiver->OnReceive += [self](const std::string& eventName) {
            if (self) self->OnAnimationEventReceive(eventName);
        };
    }
    if (rockObject) rockObject->transform()->localScale = engine::Vector3{1, 1, 1} * rockObjectScale;
    if (urEffect) urEffect->SetActive(urEffectActive);
    // Without a sprite setting both images keep the sprites they already have.
    if (rockSpriteSetting) {
        if (rockImage) rockImage->sprite = rockSpriteSetting->RockSprite();
        if (clashedRockImage) clashedRockImage->sprite = rockSpriteSetting->ClashedRockSprite();
    }
}

void RockDirectionPhase::BeginPhase() {
    GachaDirectionPhase::BeginPhase();
    StopAllSounds();
}

void RockDirectionPhase::Interruption() {
    GachaDirectionPhase::Interruption();
    StopAllSounds();
}

void RockDirectionPhase::OnAnimationEventReceive(const std::string& eventName) {
    if (eventName == BeginDirectionEventKey) {
        if (gachaDirectionSetting) PlaySoundEffect(gachaDirectionSetting->DirectionSoundEffectId());
    } else if (eventName == URSoundEffect) {
        if (urEffect && urEffect->activeSelf() && gachaDirectionSetting)
            PlaySoundEffect(gachaDirectionSetting->URSoundEffectId());
    } else if (eventName == EndPhaseEventKey) {
        EndPhase();
    }
}

}  // namespace game
