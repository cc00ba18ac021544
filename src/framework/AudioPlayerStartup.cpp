/*
 * Forwards start-up's sound steps to the one AudioPlayer, looked up anew on each call, so a step
 * taken while there is no player does nothing. Initialize has to run first: the player's own
 * Initialize starts from fresh empty maps, which would drop volumes, limits and groups given to it
 * earlier.
 */
#include "framework/AudioPlayerStartup.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "framework/AudioPlayer.h"
#include "framework/AudioRequest.h"

namespace game {

void AudioPlayerStartup::Initialize(int initialAudioSourceCount) {
    if (AudioPlayer* player = AudioPlayer::Instance()) player->Initialize(initialAudioSourceCount);
}

void AudioPlayerStartup::SetTagVolume(const std::string& tag, float volume) {
    if (AudioPlayer* player = AudioPlayer::Instance()) player->SetTagVolume(tag, volume);
}

// The start-up and the player each have their own enum, so the value is translated here; anything
// other than Override becomes CancelNewRequest.
void AudioPlayerStartup::SetTagLimit(const std::string& tag, int limit, SystemStartup::TagLimitType type) {
    if (AudioPlayer* player = AudioPlayer::Instance())
        player->SetTagLimit(tag, limit,
                            type == SystemStartup::TagLimitType::Override ? TagLimitType::Override
                                                                          : TagLimitType::CancelNewRequest);
}

void AudioPlayerStartup::AddRequestGroup(const std::string& resourcePath) {
    AudioPlayer* player = AudioPlayer::Instance();
    if (!player) return;
    const auto* group = engine::Engine::Current().Get<engine::Resources>().Load<AudioRequestGroup>(resourcePath);
    if (!group) {
        engine::Log::Error("audio request group not found: " + resourcePath);
        return;
    }
    player->AddRequestGroup(*group);
}

}  // namespace game
