#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Audio.h"
#include "engine/Resources.h"

namespace game {

// How a request behaves when it is played while it is already playing.
enum class AudioRequestExclusiveType { None = 0, Replay = 1, CancelNewRequest = 2 };

// One sound that the sound player plays by its key: the body clip, an optional lead-in played once
// before it, the request's own volume, whether the body loops, how a second play behaves and the
// tags that give it volumes and limits. A content asset, read from JSON:
//   {"key": "BGM_003", "audioClip": {"name": "003_home", "length": 48.0},
//    "introAudioClip": {"name": "003_home_intro", "length": 3.2} (or null),
//    "volume": 1.0, "loop": true, "exclusiveType": 0, "tags": ["BGM"]}
// "introAudioClip", "volume" (1), "loop" (false), "exclusiveType" (0: None, 1: Replay,
// 2: CancelNewRequest) and "tags" (none) may be left out.
class AudioRequest : public engine::DataAsset {
public:
    std::string key;
    std::shared_ptr<const engine::AudioClip> audioClip;
    std::shared_ptr<const engine::AudioClip> introAudioClip;  // null: no lead-in
    float volume = 1;
    bool loop = false;
    AudioRequestExclusiveType exclusiveType = AudioRequestExclusiveType::None;
    std::vector<std::string> tags;

    bool HasTag(std::string_view tag) const;

    bool FromJson(const nlohmann::json& json, std::string& error) override;
};

// A list of request assets that are registered and released together. A content asset, read from
// JSON: {"key": "BuiltinCommonSE", "requestAssetURIs": ["resources:///AudioRequests/SE_002/SE_002"]}.
class AudioRequestGroup : public engine::DataAsset {
public:
    AudioRequestGroup() = default;
    AudioRequestGroup(std::string key, std::vector<std::string> requestAssetURIs)
        : key_(std::move(key)), requestAssetURIs_(std::move(requestAssetURIs)) {}

    const std::string& Key() const { return key_; }
    const std::vector<std::string>& RequestAssetURIs() const { return requestAssetURIs_; }

    bool FromJson(const nlohmann::json& json, std::string& error) override;

private:
    std::string key_;
    std::vector<std::string> requestAssetURIs_;
};

}  // namespace game
