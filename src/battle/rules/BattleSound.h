#pragma once
#include <string>

namespace game {

// The battle's sounds, played by request key through the sound player.
struct BattleSound {
    // Nothing for an empty key.
    static void Play(const std::string& requestName);
    // Effect sound n: the request "SE_{0:D3}".
    static void PlaySE(int id);
};

}  // namespace game
