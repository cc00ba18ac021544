/*
 * Plays the configured request on a click, lead-in included; without a player the click is silent.
 */
#include "framework/ClickAudio.h"

#include "framework/AudioPlayer.h"

namespace game {

void ClickAudio::OnPointerClick(engine::PointerEventData&) {
    if (AudioPlayer* player = AudioPlayer::Instance()) player->Play(audioRequestName, false);
}

}  // namespace game
