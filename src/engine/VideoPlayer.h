#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Math.h"

namespace engine {

// Content data of a movie: its name and length. From JSON: {"name": "Prologue", "length": 42.5}.
struct VideoClip {
    std::string name;
    double length = 0;
    double frameRate = 30;

    static VideoClip FromJson(const nlohmann::json& j);
};

// A clip as a field of an object template file: {"name", "length", "frameRate"} as for FromJson.
void from_json(const nlohmann::json& j, std::shared_ptr<const VideoClip>& clip);

enum class VideoTimeUpdateMode { DSPTime, GameTime, UnscaledGameTime };

// Plays a movie over time; nothing is shown.
//
// Timing (see MediaSystem): Prepare() (or Play() on an unprepared player) is answered in the media
// step of the next frame: isPrepared becomes true and prepareCompleted is raised; a Play that was
// waiting starts there (started is raised) and its time first moves in the step after that. A
// playing player moves by the frame's delta (unscaled for DSPTime and UnscaledGameTime, scaled for
// GameTime) times playbackSpeed. In the step in which the time reaches the clip's length
// loopPointReached is raised; a looping player goes on from the start, another stops (isPlaying
// false, time back to 0).
class VideoPlayer : public Component {
    ENGINE_COMPONENT(VideoPlayer)

    VideoPlayer() = default;
    VideoPlayer(const VideoPlayer& other);

    std::shared_ptr<const VideoClip> clip;
    bool isLooping = false;
    bool playOnAwake = true;
    float playbackSpeed = 1;
    VideoTimeUpdateMode timeUpdateMode = VideoTimeUpdateMode::DSPTime;

    void Prepare();
    void Play();
    void Pause();
    void Stop();
    bool isPrepared() const { return prepared_; }
    bool isPlaying() const { return playing_; }
    bool isPaused() const { return !playing_ && prepared_ && paused_; }
    double time() const { return time_; }
    void SetTime(double t) { time_ = t; }
    double length() const { return clip ? clip->length : 0.0; }
    long long frame() const { return clip ? static_cast<long long>(time_ * clip->frameRate) : 0; }

    Event<VideoPlayer*> prepareCompleted;
    Event<VideoPlayer*> started;
    Event<VideoPlayer*> loopPointReached;

    // The media step (called by the video service).
    void Advance();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool preparing_ = false;
    bool prepared_ = false;
    bool playRequested_ = false;
    bool playing_ = false;
    bool paused_ = false;
    double time_ = 0;
    long long requestFrame_ = 0;
    long long startFrame_ = 0;
};

enum class FullScreenMovieControlMode { Full, Minimal, CancelOnInput, Hidden };
enum class FullScreenMovieScalingMode { None, AspectFit, AspectFill, Fill };

// The device's full-screen movie player: it covers the screen from the call until the movie's
// length has passed in real time, or until a tap cancels it in the CancelOnInput mode (Input hands it
// every finger that goes down while it plays; nothing under it is touched). The length is the one
// registered for the path, else that of the packaged movie's description, the built-in resource at
// the path without its extension ({"name", "length"} as for VideoClip: "Movie/Prologue.mp4" reads
// "resources:///Movie/Prologue"). A movie of unknown length ends at once. Every call is recorded.
class Video : public Service {
public:
    explicit Video(Engine& engine) : engine_(engine) {}

    struct FullScreenMovie {
        std::string path;
        Color background;
        FullScreenMovieControlMode controlMode;
        FullScreenMovieScalingMode scalingMode;
        long long frame;
        double start;   // unscaled time of the call
        double length;  // 0 when unknown
        bool cancelled = false;
    };

    void RegisterMovie(const std::string& path, double length);
    void PlayFullScreenMovie(const std::string& path, Color background, FullScreenMovieControlMode controlMode,
                             FullScreenMovieScalingMode scalingMode);
    bool IsFullScreenMoviePlaying() const;
    // A tap on the screen: ends the movie when its mode allows it; true when it did.
    bool TapFullScreenMovie();
    const std::vector<FullScreenMovie>& FullScreenMovies() const { return movies_; }

private:
    std::optional<double> PackagedMovieLength(const std::string& path);

    Engine& engine_;
    std::vector<std::pair<std::string, double>> lengths_;
    std::vector<FullScreenMovie> movies_;
};

}  // namespace engine
