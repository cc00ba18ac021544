#pragma once
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"

// Audio on a simulated DSP clock. No sound is made: a source counts as playing from the moment it
// is asked to play (also when its start is scheduled later) until its start plus its clip's length
// on the DSP clock, or for ever while it loops. The DSP clock is the engine's unscaled time since
// start-up plus an offset that tests may set; it does not stop when the time scale is 0. The audio
// system records every start so that tests can read what was played.

namespace engine {

// Content data of a sound: its name and length. From JSON: {"name": "SE_002", "length": 0.42}
// (optionally "frequency" and "channels").
struct AudioClip {
    std::string name;
    float length = 0;
    int frequency = 44100;
    int channels = 2;

    int samples() const { return static_cast<int>(static_cast<double>(length) * frequency); }
    static AudioClip FromJson(const nlohmann::json& j);
};

class AudioSource;
class AudioListener;

class AudioSystem : public Service {
public:
    explicit AudioSystem(Engine& engine) : engine_(engine) {}

    // Seconds on the DSP clock.
    double dspTime() const;
    // Moves the DSP clock so that it reads `time` now (it goes on from there with real time).
    void SetDspTime(double time);

    // One record per start of a source.
    struct Play {
        long long frame;
        std::string source;  // the source's object name
        std::string clip;
        double startDspTime;
        float volume;
        bool loop;
    };
    const std::vector<Play>& Played() const { return played_; }
    void ClearPlayed() { played_.clear(); }
    // Whether starts are recorded (on by default). A program that never reads the record (a
    // headless battle of many thousand steps) switches it off, so playing keeps no list.
    bool RecordsPlays() const { return recordsPlays_; }
    void SetRecordsPlays(bool value) { recordsPlays_ = value; }

    // The enabled listener on an active object (the first when there are several), or null.
    AudioListener* listener() const;
    int listenerCount() const;

    void Record(const AudioSource& source, double start);
    void AddListener(AudioListener* l);

private:
    Engine& engine_;
    double offset_ = 0;
    std::vector<Play> played_;
    bool recordsPlays_ = true;
    std::vector<Ref<AudioListener>> listeners_;
};

struct AudioSettings {
    static double dspTime() { return Engine::Current().Get<AudioSystem>().dspTime(); }
};

// A sound source.
//
// Timing: Play() starts at the DSP time of the call; PlayScheduled(t) starts at t (at once when t has
// passed). isPlaying() is true from the call until start + the clip's length on the DSP clock (for
// ever while `loop` is set), and false after Stop, without a clip, and while the source is not
// active and enabled. Deactivating the object or disabling the source stops it. Nothing is raised
// when a sound ends: the state is read from the clock whenever it is asked.
class AudioSource : public Component {
    ENGINE_COMPONENT(AudioSource)

    std::shared_ptr<const AudioClip> clip;
    bool loop = false;
    bool playOnAwake = true;
    bool mute = false;

    float volume() const { return volume_; }
    void SetVolume(float v);  // held within 0 .. 1

    void Play();
    void PlayScheduled(double dspStartTime);
    void Stop();
    bool isPlaying() const;
    // isPlaying() at the DSP time `dspNow`: a caller asking many sources at one moment reads the clock once.
    bool isPlayingAt(double dspNow) const {
        if (!playing_ || !clip || !isActiveAndEnabled()) return false;
        return loop || dspNow < start_ + static_cast<double>(clip->length);
    }
    // Whether a start is still ahead on the DSP clock.
    bool isScheduled() const;
    // Seconds into the clip (0 before the start and when not playing).
    float time() const;
    double scheduledStartTime() const { return start_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float volume_ = 1;
    bool playing_ = false;  // asked to play and not stopped
    double start_ = 0;
};

// The one ear of the scene.
class AudioListener : public Component {
    ENGINE_COMPONENT(AudioListener)

    static float volume;
    static bool pause;

protected:
    void OnEnable() override;
};

}  // namespace engine
