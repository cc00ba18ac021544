/*
 * Plays sounds by key through a pool of audio sources that grows on demand. Requests are
 * registered singly or through groups, whose members load asynchronously, and they are counted by
 * reference, so a sound stays available until its last user removes it. Play looks up the request,
 * applies its exclusivity and tag limits, takes one or two free sources and schedules them on the
 * audio clock. A source's volume is the product of the request, master and tag volumes, and is
 * worked out again for playing sources when a master or tag volume changes.
 */
#include "framework/AudioPlayer.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/TextFormat.h"
#include "engine/Transform.h"

namespace game {

namespace {

// The built-in resources as request assets: "resources:///" addresses only, one reference count
// per address; the asset is released when its last reference is given back.
class BuiltinRequestAssets : public AudioRequestAssets {
public:
    void LoadAsync(const std::string& uri, std::function<void(const AudioRequest*)> callback) override {
        // Tests for the scheme as a prefix. A refused address gets no reference and its callback
        // is never run.
        if (uri.rfind(engine::Resources::Scheme, 0) != 0) {
            engine::Log::Warning("sound request \"" + uri + "\" needs the asset library; it is not loaded");
            return;
        }
        // Counted when the load is requested, not when it completes, so each LoadAsync that gets
        // this far is balanced by one Unload.
        ++references_[uri];
        engine::Engine::Current().Get<engine::Resources>().LoadAsync<AudioRequest>(
            uri, [callback = std::move(callback)](AudioRequest* request) { callback(request); });
    }

    void Unload(const std::string& uri) override {
        auto it = references_.find(uri);
        // An address refused by LoadAsync has no entry, so unloading it does nothing.
        if (it == references_.end()) return;
        if (--it->second > 0) return;
        references_.erase(it);
        auto& resources = engine::Engine::Current().Get<engine::Resources>();
        // Load serves here to get the pointer to an asset that is already held; without the
        // IsLoaded test it could load one just to release it.
        if (resources.IsLoaded(uri)) resources.UnloadAsset(resources.Load<AudioRequest>(uri));
    }

private:
    std::map<std::string, int> references_;
};

}  // namespace

// An installed implementation takes precedence. Otherwise the built-in one is created on first use
// and kept in the same slot, so that later calls share its reference counts.
AudioRequestAssets& AudioPlayer::RequestAssets() {
    std::shared_ptr<AudioRequestAssets>& assets = AudioPlayerServices::Installed().RequestAssets;
    if (!assets) assets = std::make_shared<BuiltinRequestAssets>();
    return *assets;
}

// ---- set-up

void AudioPlayer::Initialize(int initialAudioSourceCount) {
    audioRequests.clear();
    // Loads still under way for these groups find no entry when they arrive and are dropped.
    // lastRegistration_ keeps counting, so a group added again under the same key is not mistaken
    // for the old one.
    audioRequestGroups.clear();
    audioAssetURIAndKeyDictionary.clear();
    for (auto& data : audioSourceDataList)
        if (engine::AudioSource* source = data.Source.Get()) {
            source->Stop();
            engine::Destroy(source->gameObject());
        }
    // Emptied before the new sources are made, because AddSource numbers them by the list's size:
    // the first is "AudioSource0" again.
    audioSourceDataList.clear();
    for (int i = 0; i < initialAudioSourceCount; ++i) AddSource();
    masterVolume_ = 1;
    if (!listener_) listener_ = gameObject()->AddComponent<engine::AudioListener>();
    tagVolumes.clear();
    tagLimitSettings.clear();
}

// Appending can move the list's elements, so references into audioSourceDataList must not be held
// across this call; TakeFreeSources returns indices for that reason.
void AudioPlayer::AddSource() {
    engine::GameObject* g = engine::GameObject::Create(
        engine::Format("AudioSource{0}", static_cast<int>(audioSourceDataList.size())), transform());
    // Made inactive so that the source cannot start before play-on-start is off.
    g->SetActive(false);
    auto* source = g->AddComponent<engine::AudioSource>();
    source->playOnAwake = false;
    g->SetActive(true);
    audioSourceDataList.push_back(AudioSourceData{source, nullptr, false});
}

// ---- requests and groups

void AudioPlayer::AddRequest(const AudioRequest& request) {
    auto it = audioRequests.find(request.key);
    if (it != audioRequests.end()) {
        // The first request registered under a key stays in force; a later one with the same key
        // only adds a reference, and its own data is ignored.
        ++it->second.ReferenceCount;
        return;
    }
    audioRequests.emplace(request.key, AudioRequestData{request.key, std::make_shared<const AudioRequest>(request), 1});
}

void AudioPlayer::RemoveRequest(const std::string& key) {
    auto it = audioRequests.find(key);
    if (it == audioRequests.end()) return;
    // With two references the first removal only lowers the count to 1; the second stops the sound
    // and drops the request.
    if (--it->second.ReferenceCount > 0) return;
    Stop(key);
    it->second.Cleanup();
    audioRequests.erase(it);
}

void AudioPlayer::AddRequestGroup(const AudioRequestGroup& requestGroup) {
    const std::string key = requestGroup.Key();
    // Groups are not counted: adding a key twice loads nothing new, and a single
    // RemoveRequestGroup removes it.
    if (audioRequestGroups.count(key)) return;
    RequestGroupData data;
    data.group = std::make_shared<const AudioRequestGroup>(requestGroup.Key(), requestGroup.RequestAssetURIs());
    // Tells apart successive groups with the same key. If registration 1 is removed and the key is
    // added again as 2, a member that arrives late for 1 no longer matches and is ignored.
    data.registration = ++lastRegistration_;
    // One slot per address, in the same order; a slot stays empty until its member has arrived.
    data.arrivedKeys.assign(requestGroup.RequestAssetURIs().size(), std::string());
    const long long registration = data.registration;
    std::shared_ptr<const AudioRequestGroup> group = data.group;
    // Stored before the first load is requested, because OnRequestArrived looks the group up. The
    // local shared pointer keeps the address list alive through the loop even if the entry is
    // removed meanwhile.
    audioRequestGroups.emplace(key, std::move(data));

    // The reference lets a callback that outlives the player find nothing and do nothing.
    engine::Ref<AudioPlayer> self(this);
    const auto& uris = group->RequestAssetURIs();
    for (size_t i = 0; i < uris.size(); ++i)
        RequestAssets().LoadAsync(uris[i], [self, key, registration, i](const AudioRequest* request) {
            if (AudioPlayer* player = self.Get()) player->OnRequestArrived(key, registration, i, request);
        });
}

void AudioPlayer::OnRequestArrived(const std::string& groupKey, long long registration, size_t index,
                                   const AudioRequest* request) {
    auto it = audioRequestGroups.find(groupKey);
    // The group was removed (or removed and added again) before this member arrived.
    if (it == audioRequestGroups.end() || it->second.registration != registration) return;
    const std::string& uri = it->second.group->RequestAssetURIs()[index];
    if (!request) {
        // The slot in arrivedKeys stays empty, so removing the group will not take away a
        // reference that was never added.
        engine::Log::Warning("sound request \"" + uri + "\" of the group \"" + groupKey + "\" could not be loaded");
        return;
    }
    AddRequest(*request);
    audioAssetURIAndKeyDictionary[uri] = request->key;
    it->second.arrivedKeys[index] = request->key;
}

void AudioPlayer::RemoveRequestGroup(const std::string& key) {
    auto it = audioRequestGroups.find(key);
    if (it == audioRequestGroups.end()) return;
    // Moved out and erased first, so the addresses and keys used below no longer depend on the
    // map.
    RequestGroupData data = std::move(it->second);
    audioRequestGroups.erase(it);
    const auto& uris = data.group->RequestAssetURIs();
    for (size_t i = 0; i < uris.size(); ++i) {
        // Only the members that arrived were registered; the others are released all the same.
        if (!data.arrivedKeys[i].empty()) RemoveRequest(data.arrivedKeys[i]);
        RequestAssets().Unload(uris[i]);
    }
}

// ---- playing

bool AudioPlayer::IsPlaying(const AudioSourceData& data) {
    engine::AudioSource* source = data.Source.Get();
    return source && source->isPlaying();
}

void AudioPlayer::StopSource(AudioSourceData& data) {
    if (engine::AudioSource* source = data.Source.Get()) {
        source->Stop();
        source->clip = nullptr;
    }
    // IsUsing stays set here; the next TakeFreeSources clears it once it sees that the source no
    // longer plays.
    data.Request = nullptr;
}

// Returns indices into audioSourceDataList, reusing idle sources before adding new ones. The count
// must be at most 2; with a count of 1 the second element is just 0 and must not be used. For
// example, with sources 0 and 2 busy, 1 idle and a count of 2, the result is {1, 3}, where 3 is
// newly added. The caller must set IsUsing itself.
std::array<size_t, 2> AudioPlayer::TakeFreeSources(int count) {
    // In a fixed array: a sound played in a battle step allocates nothing.
    std::array<size_t, 2> taken{};
    int found = 0;
    // One moment for the whole search (the clock does not move within a call).
    const double now = engine::AudioSettings::dspTime();
    for (size_t i = 0; i < audioSourceDataList.size() && found < count; ++i) {
        AudioSourceData& data = audioSourceDataList[i];
        const engine::AudioSource* source = data.Source.Get();
        if (!source) continue;  // its object was destroyed from outside: never used again
        if (data.IsUsing && !source->isPlayingAt(now)) data.IsUsing = false;
        if (!data.IsUsing) taken[static_cast<size_t>(found++)] = i;
    }
    while (found < count) {
        AddSource();
        taken[static_cast<size_t>(found++)] = audioSourceDataList.size() - 1;
    }
    return taken;
}

void AudioPlayer::Play(const std::string& key, bool skipIntro) {
    auto found = audioRequests.find(key);
    if (found == audioRequests.end()) {
        engine::Log::Warning(engine::Format("\"{0}\"はロードされていません。", key));
        return;
    }
    std::shared_ptr<const AudioRequest> request = found->second.Request;

    // The exclusive type matters only while the same key is playing: the new request is either
    // dropped or replaces the old sound.
    if (request->exclusiveType != AudioRequestExclusiveType::None && IsPlaying(key)) {
        if (request->exclusiveType == AudioRequestExclusiveType::CancelNewRequest) return;
        Stop(key);
    }

    for (const std::string& tag : request->tags) {
        auto limit = tagLimitSettings.find(tag);
        if (limit == tagLimitSettings.end()) continue;
        // Counted, then stopped in a second pass: nothing is collected on the heap.
        auto holds = [&](const AudioSourceData& data) {
            return data.IsUsing && data.Request && IsPlaying(data) && data.Request->HasTag(tag);
        };
        int holders = 0;
        for (const AudioSourceData& data : audioSourceDataList)
            if (holds(data)) ++holders;
        // With a limit of 2, a third sound meets two holders: it is either dropped, or both
        // holders are stopped, not just one. Sources are counted, not requests.
        if (holders < limit->second.limitCount) continue;
        if (limit->second.limitType == TagLimitType::CancelNewRequest) return;
        for (AudioSourceData& data : audioSourceDataList)
            if (holds(data)) StopSource(data);
    }

    const bool withIntro = !skipIntro && request->introAudioClip;
    std::array<size_t, 2> sources = TakeFreeSources(withIntro ? 2 : 1);
    const float volume = VolumeOf(*request);
    // Read once, so that intro and body are scheduled from the same moment.
    const double t0 = engine::Engine::Current().Get<engine::AudioSystem>().dspTime();

    // Taken only after TakeFreeSources, which may have grown the list and moved its elements.
    AudioSourceData& body = audioSourceDataList[sources[0]];
    engine::AudioSource* bodySource = body.Source.Get();
    body.Request = request;
    bodySource->clip = request->audioClip;
    bodySource->SetVolume(volume);
    bodySource->loop = request->loop;
    body.IsUsing = true;

    if (withIntro) {
        AudioSourceData& intro = audioSourceDataList[sources[1]];
        engine::AudioSource* introSource = intro.Source.Get();
        // The intro's source carries the request as well, so that searches by key or tag also find
        // the sound while its intro plays.
        intro.Request = request;
        introSource->clip = request->introAudioClip;
        introSource->SetVolume(volume);
        introSource->loop = false;
        intro.IsUsing = true;
        introSource->PlayScheduled(t0);
        // The body starts on the audio clock exactly when the intro ends: with t0 = 10 and an
        // intro of 2.5 seconds, it is scheduled for 12.5.
        bodySource->PlayScheduled(t0 + static_cast<double>(request->introAudioClip->length));
    } else {
        bodySource->PlayScheduled(t0);
    }
}

void AudioPlayer::Stop(const std::string& key) {
    for (auto& data : audioSourceDataList)
        if (data.Request && IsPlaying(data) && data.Request->key == key) StopSource(data);
}

void AudioPlayer::StopTag(const std::string& tag) {
    for (auto& data : audioSourceDataList)
        if (data.IsUsing && data.Request && IsPlaying(data) && data.Request->HasTag(tag)) StopSource(data);
}

void AudioPlayer::StopAll() {
    for (auto& data : audioSourceDataList)
        if (IsPlaying(data)) StopSource(data);
}

bool AudioPlayer::IsPlaying(const std::string& key) const {
    return std::any_of(audioSourceDataList.begin(), audioSourceDataList.end(), [&key](const AudioSourceData& data) {
        // A finished source keeps its Request until it is reused or stopped, so the request alone
        // does not show that the sound is playing.
        return data.Request && IsPlaying(data) && data.Request->key == key;
    });
}

// A request appears once for each playing source that holds it, so the result can contain
// duplicates.
std::vector<std::shared_ptr<const AudioRequest>> AudioPlayer::FindPlayingRequestsByTag(const std::string& tag) const {
    std::vector<std::shared_ptr<const AudioRequest>> found;
    for (const auto& data : audioSourceDataList) {
        if (!data.Request || !IsPlaying(data)) continue;
        for (const std::string& t : data.Request->tags)
            if (t == tag) found.push_back(data.Request);
    }
    return found;
}

// ---- volumes and limits

float AudioPlayer::VolumeOf(const AudioRequest& request) {
    // For example, a request volume of 0.8, a master volume of 0.5 and tags at 0.5 and 1 give 0.2.
    // Not const, because looking up an unknown tag registers it.
    return request.volume * masterVolume_ * GetTagVolume(request.tags);
}

void AudioPlayer::UpdateVolumes() {
    for (size_t i = 0; i < audioSourceDataList.size(); ++i) {
        AudioSourceData& data = audioSourceDataList[i];
        if (!data.Request || !IsPlaying(data)) continue;
        std::shared_ptr<const AudioRequest> request = data.Request;
        float volume = VolumeOf(*request);
        if (engine::AudioSource* source = audioSourceDataList[i].Source.Get()) source->SetVolume(volume);
    }
}

void AudioPlayer::SetMasterVolume(float volume) {
    // Only the master volume is limited to 0 to 1; tag volumes are stored as given.
    masterVolume_ = std::clamp(volume, 0.0f, 1.0f);
    UpdateVolumes();
}

float AudioPlayer::GetTagVolume(const std::string& tag) {
    auto it = tagVolumes.find(tag);
    if (it == tagVolumes.end()) {
        // An unknown tag is entered at full volume, which leaves the product unchanged.
        SetTagVolume(tag, 1);
        return 1;
    }
    return it->second;
}

float AudioPlayer::GetTagVolume(const std::vector<std::string>& tags) {
    float volume = 1;
    for (const std::string& tag : tags) volume *= GetTagVolume(tag);
    return volume;
}

void AudioPlayer::SetTagVolume(const std::string& tag, float volume) {
    // Stored before the update below, which may look up this same tag: it then finds the entry
    // instead of registering the tag again without end.
    tagVolumes[tag] = volume;
    // Sets the master volume to its present value, merely to apply the new tag volume to the
    // sources that are playing.
    SetMasterVolume(masterVolume_);
}

// Checked only by later calls of Play; sounds already playing go on. A limit of 0 with
// CancelNewRequest refuses every request that has the tag.
void AudioPlayer::SetTagLimit(const std::string& tag, int limit, TagLimitType type) {
    tagLimitSettings[tag] = TagLimitSettings{limit, type};
}

}  // namespace game
