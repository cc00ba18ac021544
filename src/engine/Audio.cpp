/*
 * Models playback as arithmetic on a clock: a source stores a start time and a playing flag, and
 * its state is worked out from the current DSP time whenever asked. Starting goes through
 * PlayScheduled, which also hands the start to the audio system's record. Listeners register
 * themselves when enabled and are held by weak-style references that are checked on each use.
 */
#include "engine/Audio.h"

#include <algorithm>

#include "engine/Log.h"

namespace engine {

// Missing keys take the defaults given here; a key present with an incompatible type makes the
// JSON library throw.
AudioClip AudioClip::FromJson(const nlohmann::json& j) {
    AudioClip c;
    c.name = j.value("name", std::string());
    c.length = j.value("length", 0.0f);
    c.frequency = j.value("frequency", 44100);
    c.channels = j.value("channels", 2);
    return c;
}

double AudioSystem::dspTime() const { return engine_.unscaledTimeAsDouble() + offset_; }

// With the unscaled time at 12, setting 100 stores an offset of 88, so three seconds later the
// clock reads 103.
void AudioSystem::SetDspTime(double time) { offset_ = time - engine_.unscaledTimeAsDouble(); }

// Names and volume are copied as they are now, so later changes to the source do not alter the
// record.
void AudioSystem::Record(const AudioSource& source, double start) {
    if (!recordsPlays_) return;
    played_.push_back(Play{engine_.frameCount(), source.gameObject() ? source.gameObject()->name : std::string(),
                           source.clip ? source.clip->name : std::string(), start, source.volume(), source.loop});
}

void AudioSystem::AddListener(AudioListener* l) {
    // Disabling does not remove a listener, so the list is pruned only of dead references, and one
    // enabled again is found below and not added twice.
    std::erase_if(listeners_, [](const Ref<AudioListener>& r) { return !r; });
    for (auto& r : listeners_)
        if (r.Get() == l) return;
    listeners_.emplace_back(l);
    if (listenerCount() > 1)
        Log::Warning("There are " + std::to_string(listenerCount()) +
                     " audio listeners in the scene. Please ensure there is always exactly one audio listener in the scene.");
}

AudioListener* AudioSystem::listener() const {
    for (auto& r : listeners_)
        if (AudioListener* l = r.Get())
            if (l->isActiveAndEnabled()) return l;
    return nullptr;
}

int AudioSystem::listenerCount() const {
    int n = 0;
    for (auto& r : listeners_)
        if (AudioListener* l = r.Get())
            if (l->isActiveAndEnabled()) ++n;
    return n;
}

float AudioListener::volume = 1;
bool AudioListener::pause = false;

void AudioListener::OnEnable() { Engine::Current().Get<AudioSystem>().AddListener(this); }

void AudioSource::SetVolume(float v) { volume_ = v < 0 ? 0.0f : (v > 1 ? 1.0f : v); }

// Play-on-awake plays each time the source becomes active and enabled.
void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Play() { PlayScheduled(AudioSettings::dspTime()); }

// Calling this while already playing replaces the start time, which restarts the clip.
void AudioSource::PlayScheduled(double dspStartTime) {
    if (!clip) {
        Log::Warning("AudioSource: no audio clip to play on '" + (gameObject() ? gameObject()->name : std::string()) + "'");
        return;
    }
    if (!isActiveAndEnabled()) {
        Log::Warning("Can not play a disabled audio source");
        return;
    }
    double now = AudioSettings::dspTime();
    // A start in the past is moved to now: asked for 8 at time 10, the clip begins at 10 and none
    // of it is skipped.
    start_ = dspStartTime > now ? dspStartTime : now;
    playing_ = true;
    Engine::Current().Get<AudioSystem>().Record(*this, start_);
}

// The start time is kept, so scheduledStartTime() still returns the last one.
void AudioSource::Stop() { playing_ = false; }

// The playing flag stays set after a clip runs out; it is the clock comparison that ends playback.
bool AudioSource::isPlaying() const { return isPlayingAt(AudioSettings::dspTime()); }

bool AudioSource::isScheduled() const { return isPlaying() && AudioSettings::dspTime() < start_; }

float AudioSource::time() const {
    // This also covers a missing clip, which the code below dereferences.
    if (!isPlaying()) return 0;
    double t = AudioSettings::dspTime() - start_;
    if (t < 0) return 0;
    double len = clip->length;
    // Drops the completed loops: 5 seconds into a 2 second clip gives 5 - 2 * 2 = 1. The length
    // check avoids dividing by zero.
    if (loop && len > 0) t = t - len * static_cast<double>(static_cast<long long>(t / len));
    return static_cast<float>(t);
}

}  // namespace engine
