#pragma once
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/Object.h"
#include "framework/AudioRequest.h"
#include "framework/SingletonComponent.h"

namespace game {

enum class TagLimitType { Override = 0, CancelNewRequest = 1 };

// How many sources playing requests with a tag may play at once, and what a play beyond that does:
// Override stops them all first, CancelNewRequest plays nothing.
struct TagLimitSettings {
    int limitCount = 0;
    TagLimitType limitType = TagLimitType::Override;
};

// Where the sound player gets the request assets of its groups. The running game installs the asset
// library here (it knows both "resources:///" and "assetbundle:///" addresses); until then the
// built-in resources serve the "resources:///" ones.
class AudioRequestAssets {
public:
    virtual ~AudioRequestAssets() = default;
    // Loads the request asset at the URI and calls back on the main thread, at once or on a later
    // frame, with the asset or with null when it could not be loaded. Each load takes one reference.
    virtual void LoadAsync(const std::string& uri, std::function<void(const AudioRequest*)> callback) = 0;
    // Gives back one reference of the URI.
    virtual void Unload(const std::string& uri) = 0;
};

// What the sound player asks of the asset library above it: the loader of request assets of every
// player, filled by the start-up's asset-library step (AssetLibraryStartup::Initialize). Left empty,
// the first load fills it with the built-in resources' loader.
struct AudioPlayerServices {
    std::shared_ptr<AudioRequestAssets> RequestAssets;

    // The services in force.
    static AudioPlayerServices& Installed() {
        static AudioPlayerServices services;
        return services;
    }
};

// Plays every sound of the game by request key, on a pool of sound sources below its object.
//
// Requests are registered under their keys with reference counts (mostly through whole groups);
// the player keeps its own copy of each registered request, so a request asset may be released once
// it is registered. Tags carry volumes (a tag without one reads 1) and optional limits. A request
// with a lead-in is played on two sources scheduled on the DSP clock: the lead-in at once, the body
// right after it. Nothing fades: sounds start and stop at once.
//
// "Playing" is the engine's: a source plays from its Play call until its start + its clip's length on
// the DSP clock (for ever while it loops). A source keeps its request after its clip has ended until
// it is stopped or given another request; only playing sources count for the exclusive types, the
// tag limits, Stop, StopTag, IsPlaying and FindPlayingRequestsByTag.
class AudioPlayer : public SingletonComponent<AudioPlayer> {
    ENGINE_COMPONENT(AudioPlayer)

    struct AudioRequestData {
        std::string Key;
        std::shared_ptr<const AudioRequest> Request;
        int ReferenceCount = 0;
        void Cleanup() {}
    };

    struct AudioSourceData {
        engine::Ref<engine::AudioSource> Source;
        std::shared_ptr<const AudioRequest> Request;  // the request last given to the source, or null
        bool IsUsing = false;
    };

    engine::AudioListener* Listener() const { return listener_.Get(); }
    float MasterVolume() const { return masterVolume_; }

    // Fresh empty maps and pool, `initialAudioSourceCount` sources, master volume 1 and the audio
    // listener on the player's object. Sources of an earlier pool are destroyed.
    void Initialize(int initialAudioSourceCount);

    // Registers the request under its key with reference count 1; a key already registered only
    // counts one reference more and keeps the request registered first.
    void AddRequest(const AudioRequest& request);
    // One reference less; at 0 every source playing the key stops and the key is forgotten.
    void RemoveRequest(const std::string& key);

    // Keeps a copy of the group under its key (nothing when the key is registered already) and loads
    // its requests, each registered when it arrives.
    void AddRequestGroup(const AudioRequestGroup& requestGroup);
    // Releases the requests that arrived for the group and every asset of its URIs, then forgets it.
    // Requests that arrive after the removal are not registered.
    void RemoveRequestGroup(const std::string& key);

    void Play(const std::string& key, bool skipIntro = false);
    // Stopped sources lose their clip and their request.
    void Stop(const std::string& key);
    void StopTag(const std::string& tag);
    void StopAll();
    bool IsPlaying(const std::string& key) const;
    // The request of every playing source, once per matching tag entry of its request, in pool order.
    std::vector<std::shared_ptr<const AudioRequest>> FindPlayingRequestsByTag(const std::string& tag) const;

    // Clamped to 0 .. 1; the volumes of the playing sources are computed anew.
    void SetMasterVolume(float volume);
    // A tag without a volume is given volume 1 first.
    float GetTagVolume(const std::string& tag);
    // The product of the tags' volumes (1 for none).
    float GetTagVolume(const std::vector<std::string>& tags);
    // Stored as given (no clamping); the volumes of the playing sources are computed anew.
    void SetTagVolume(const std::string& tag, float volume);
    void SetTagLimit(const std::string& tag, int limit, TagLimitType type);

    // What the player holds, for the screens that show it and for tests.
    const std::map<std::string, AudioRequestData>& AudioRequests() const { return audioRequests; }
    const std::map<std::string, std::string>& AudioAssetURIAndKeyDictionary() const {
        return audioAssetURIAndKeyDictionary;
    }
    bool HasRequestGroup(const std::string& key) const { return audioRequestGroups.count(key) > 0; }
    const std::vector<AudioSourceData>& AudioSourceDataList() const { return audioSourceDataList; }

    // The installed loader of request assets (AudioPlayerServices), the built-in resources' when none is.
    static AudioRequestAssets& RequestAssets();

private:
    struct RequestGroupData {
        std::shared_ptr<const AudioRequestGroup> group;  // the player's own copy
        long long registration = 0;                      // tells this registration from later ones
        std::vector<std::string> arrivedKeys;            // per URI: the key registered for it, or ""
    };

    static bool IsPlaying(const AudioSourceData& data);
    void StopSource(AudioSourceData& data);
    void AddSource();
    // Indexes of `count` (1 or 2) distinct free sources, adding sources when the pool runs out.
    std::array<size_t, 2> TakeFreeSources(int count);
    float VolumeOf(const AudioRequest& request);
    void UpdateVolumes();
    void OnRequestArrived(const std::string& groupKey, long long registration, size_t index,
                          const AudioRequest* request);

    engine::Ref<engine::AudioListener> listener_;
    float masterVolume_ = 1;
    std::map<std::string, AudioRequestData> audioRequests;
    std::map<std::string, std::string> audioAssetURIAndKeyDictionary;
    std::map<std::string, RequestGroupData> audioRequestGroups;
    std::vector<AudioSourceData> audioSourceDataList;
    std::map<std::string, float> tagVolumes;
    std::map<std::string, TagLimitSettings> tagLimitSettings;
    long long lastRegistration_ = 0;
};

}  // namespace game
