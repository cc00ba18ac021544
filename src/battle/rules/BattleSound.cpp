#include "battle/rules/BattleSound.h"

#include "framework/AudioPlayer.h"
#include "framework/AudioRequestNames.h"

namespace game {

void BattleSound::Play(const std::string& requestName) {
    if (requestName.empty()) return;
    if (AudioPlayer* player = AudioPlayer::Instance()) player->Play(requestName);
}

void BattleSound::PlaySE(int id) { Play(AudioRequestNames::SE(id)); }

}  // namespace game
