#pragma once
#include "framework/SystemStartup.h"

namespace game {

// Start-up's sound steps carried out on the AudioPlayer of the system object: the executable
// installs this as SystemStartup::soundPlayer.
class AudioPlayerStartup : public SystemStartup::SoundPlayer {
public:
    void Initialize(int initialAudioSourceCount) override;
    void SetTagVolume(const std::string& tag, float volume) override;
    void SetTagLimit(const std::string& tag, int limit, SystemStartup::TagLimitType type) override;
    // Loads the group from the built-in resources and adds it; a missing group is logged.
    void AddRequestGroup(const std::string& resourcePath) override;
};

}  // namespace game
