#pragma once
#include <functional>
#include <string>

namespace engine {
class Button;
}

namespace game {

// The sounds of the box layer. The sound player installs the two hooks when it starts; until then the
// boxes make no sound.
struct MessageBoxSound {
    // Sound effect 2, the click of closing a box.
    static constexpr const char* CancelRequestKey = "SE_002";

    // Plays a request of the sound player, without skipping its intro.
    static inline std::function<void(const std::string& requestKey)> Play;
    // Gives the click-sound component of the button, when it carries one, that request key.
    static inline std::function<void(engine::Button& button, const std::string& requestKey)> SetClickSound;
};

}  // namespace game
