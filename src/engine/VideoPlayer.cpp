/*
 * Simulates video playback as a clock: no picture is decoded here, time runs against a known clip
 * length and events are raised. Each VideoPlayer adds itself to a service list in Awake, and the
 * media step calls Advance on the enabled ones, which finishes a pending prepare or moves the time
 * on. Play before the clip is prepared records a request that Advance fulfils in a later frame.
 * Video separately keeps a list of full-screen movies and works out from the unscaled clock
 * whether the latest is still running.
 */
#include "engine/VideoPlayer.h"

#include "engine/Log.h"
#include "engine/MediaSystem.h"
#include "engine/Resources.h"

namespace engine {

namespace {
class VideoService : public Service {
public:
    explicit VideoService(Engine& e) {
        e.Get<MediaSystem>().AddStep(MediaSystem::Videos, [this] {
            list.ForEach([](VideoPlayer* v) {
                if (v->isActiveAndEnabled()) v->Advance();
            });
        });
    }
    PlayingList<VideoPlayer> list;
};
}  // namespace

// Missing fields get defaults, so a clip without a length has length 0; a field of the wrong type
// makes value() throw.
VideoClip VideoClip::FromJson(const nlohmann::json& j) {
    VideoClip c;
    c.name = j.value("name", std::string());
    c.length = j.value("length", 0.0);
    c.frameRate = j.value("frameRate", 30.0);
    return c;
}

void from_json(const nlohmann::json& j, std::shared_ptr<const VideoClip>& clip) {
    if (!j.is_object()) throw nlohmann::json::type_error::create(302, "a clip is a JSON object", &j);
    clip = std::make_shared<const VideoClip>(VideoClip::FromJson(j));
}

// Copies the settings only. Playback state and event listeners are not taken over, so a copy made
// from a playing object does not start halfway.
VideoPlayer::VideoPlayer(const VideoPlayer& other)
    : Component(other),
      clip(other.clip),
      isLooping(other.isLooping),
      playOnAwake(other.playOnAwake),
      playbackSpeed(other.playbackSpeed),
      timeUpdateMode(other.timeUpdateMode) {}

void VideoPlayer::Awake() { Engine::Current().Get<VideoService>().list.Add(this); }

void VideoPlayer::OnEnable() {
    // Runs on each enable, not just the first; since OnDisable resets everything, playback then
    // prepares again and starts from 0.
    if (playOnAwake && clip) Play();
}

void VideoPlayer::OnDisable() {
    playing_ = false;
    paused_ = false;
    playRequested_ = false;
    preparing_ = false;
    prepared_ = false;
    time_ = 0;
}

void VideoPlayer::Prepare() {
    if (prepared_ || preparing_) return;
    if (!clip) {
        Log::Warning("VideoPlayer: no clip to prepare");
        return;
    }
    preparing_ = true;
    requestFrame_ = MediaSystem::CurrentFrame();
}

void VideoPlayer::Play() {
    if (!clip) {
        Log::Warning("VideoPlayer: no clip to play");
        return;
    }
    // A paused player is still prepared and gets past this point, resuming from the time it kept
    // and raising started again.
    if (playing_) return;
    if (!prepared_) {
        Prepare();
        // Set after Prepare, which returns early if a prepare is already under way; the request
        // then joins that one.
        playRequested_ = true;
        return;
    }
    playing_ = true;
    paused_ = false;
    startFrame_ = MediaSystem::CurrentFrame();
    started(this);
}

// Pausing during a prepare withdraws the play request but lets the prepare finish, so a later Play
// can start at once.
void VideoPlayer::Pause() {
    if (!playing_ && !playRequested_) return;
    playing_ = false;
    playRequested_ = false;
    paused_ = true;
}

void VideoPlayer::Stop() {
    playing_ = false;
    paused_ = false;
    playRequested_ = false;
    preparing_ = false;
    // Dropping the prepared state makes the next Play go through Prepare again, unlike after
    // Pause.
    prepared_ = false;
    time_ = 0;
}

void VideoPlayer::Advance() {
    // Handlers may destroy this player, so the reference is tested before members are touched
    // again.
    Ref<VideoPlayer> self(this);
    long long frame = MediaSystem::CurrentFrame();
    if (preparing_) {
        if (requestFrame_ >= frame) return;  // answered in the step of the next frame
        preparing_ = false;
        prepared_ = true;
        prepareCompleted(this);
        if (!self) return;
        // Both flags are read after the event because its handler may have called Stop or Pause.
        if (playRequested_ && prepared_) {
            playRequested_ = false;
            playing_ = true;
            paused_ = false;
            startFrame_ = frame;
            started(this);
        }
        return;
    }
    if (!playing_ || !clip) return;
    double dt = MediaSystem::FrameDelta(startFrame_, timeUpdateMode == VideoTimeUpdateMode::GameTime ? false : true);
    time_ += dt * playbackSpeed;
    if (time_ >= clip->length) {
        if (isLooping) {
            // Keeps the overshoot so loops do not drift: with length 4 and time 9.5, two whole
            // loops are removed and 1.5 remains. A zero length gives 0 instead of a division by
            // zero.
            time_ = clip->length > 0 ? time_ - clip->length * static_cast<double>(static_cast<long long>(time_ / clip->length)) : 0;
        } else {
            playing_ = false;
            time_ = 0;
        }
        // Raised last, with the state already updated, so a handler may stop, restart or destroy
        // the player. It comes once per step, even if several loops were passed.
        loopPointReached(this);
    }
}

void Video::RegisterMovie(const std::string& path, double length) {
    for (auto& [p, l] : lengths_)
        if (p == path) {
            l = length;
            return;
        }
    lengths_.emplace_back(path, length);
}

void Video::PlayFullScreenMovie(const std::string& path, Color background, FullScreenMovieControlMode controlMode,
                                FullScreenMovieScalingMode scalingMode) {
    std::optional<double> length;
    for (auto& [p, l] : lengths_)
        if (p == path) length = l;
    // A registered length wins over the packaged description. With neither, the length is 0 and
    // the movie counts as finished at once, though it is still listed.
    if (!length) length = PackagedMovieLength(path);
    movies_.push_back(FullScreenMovie{path, background, controlMode, scalingMode, engine_.frameCount(),
                                      engine_.unscaledTimeAsDouble(), length.value_or(0), false});
}

std::optional<double> Video::PackagedMovieLength(const std::string& path) {
    std::string resource = path;
    const size_t slash = resource.find_last_of('/');
    const size_t dot = resource.find_last_of('.');
    // A dot counts as an extension only after the last slash: "a.b/intro" stays whole,
    // "a/intro.mp4" becomes "a/intro".
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) resource.erase(dot);
    if (!Resources::IsValidPath(resource)) return std::nullopt;
    const TextAsset* description = engine_.Get<Resources>().Load<TextAsset>(resource);
    if (!description) return std::nullopt;
    // Parsing without exceptions yields a discarded value for malformed text, which fails the
    // object test below and ends in the warning.
    const nlohmann::json json = nlohmann::json::parse(description->text, nullptr, false);
    if (!json.is_object() || !json.contains("length") || !json["length"].is_number()) {
        Log::Warning("video: the description of " + path + " gives no length");
        return std::nullopt;
    }
    return VideoClip::FromJson(json).length;
}

bool Video::IsFullScreenMoviePlaying() const {
    if (movies_.empty()) return false;
    const FullScreenMovie& m = movies_.back();
    return !m.cancelled && engine_.unscaledTimeAsDouble() < m.start + m.length;
}

bool Video::TapFullScreenMovie() {
    // After a cancel this test fails, so a second tap returns false.
    if (!IsFullScreenMoviePlaying()) return false;
    FullScreenMovie& m = movies_.back();
    if (m.controlMode != FullScreenMovieControlMode::CancelOnInput) return false;
    m.cancelled = true;
    return true;
}

}  // namespace engine
