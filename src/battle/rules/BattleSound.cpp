#include "battle/rules/BattleSound.h"

#include <cstdio>

#include "framework/AudioPlayer.h"
#include "framework/AudioRequestNames.h"

namespace game {

void BattleSound::Play(const std::string& requestName) {
    if (requestName.empty()) return;
    if (AudioPlayer* player = AudioPlayer::Instance()) player->Play(requestName);
}

void BattleSound::PlaySE(int id) {
    // The key of the usual three-digit ids is written in place (short enough to need no heap): the
    // units' attack sounds are played in the battle's steps.
    if (id < 0 || id > 999) {
        Play(AudioRequestNames::SE(id));
        return;
    }
    char key[8];
    std::snprintf(key, sizeof key, "SE_%03d", id);
    Play(std::string(key));
}

}  // namespace game
