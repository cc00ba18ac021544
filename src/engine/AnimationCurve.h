#pragma once
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

// One key of a curve: its time and value, and the slopes of the curve as it comes in to the key and
// as it leaves it. An infinite slope holds the value of the earlier key up to the next key (a step).
struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;

    constexpr Keyframe() = default;
    constexpr Keyframe(float t, float v) : time(t), value(v) {}
    constexpr Keyframe(float t, float v, float in, float out) : time(t), value(v), inTangent(in), outTangent(out) {}
    bool operator==(const Keyframe&) const = default;
};

// How a curve reads outside its keys: held at the end key, repeated, or repeated back and forth.
enum class WrapMode { Clamp, Loop, PingPong };

// A curve through keyframes, read between two keys as the cubic Hermite segment given by the two
// values and the two slopes (the out-slope of the first key and the in-slope of the second, each
// taken over the segment's length). Keys are kept sorted by time.
class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line between two points, and a smooth start-stop ramp (slopes 0 at both ends).
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);

    // The value at a time: 0 without keys, the one key's value with one key.
    float Evaluate(float time) const;

    // Adds a key (kept in time order); returns its index, or -1 when a key already has that time.
    int AddKey(float time, float value);
    int AddKey(const Keyframe& key);
    void MoveKey(int index, const Keyframe& key);
    void RemoveKey(int index);
    int length() const { return static_cast<int>(keys_.size()); }
    const std::vector<Keyframe>& keys() const { return keys_; }
    void SetKeys(std::vector<Keyframe> keys);
    const Keyframe& operator[](int index) const { return keys_[static_cast<size_t>(index)]; }

    WrapMode preWrapMode = WrapMode::Clamp;
    WrapMode postWrapMode = WrapMode::Clamp;

    // {"keys": [{"time", "value", "inTangent", "outTangent"}...], "preWrapMode": "Clamp" | "Loop" |
    // "PingPong", "postWrapMode": ...}; a bare array is read as the keys. Missing slopes are 0; the
    // texts "Infinity" and "-Infinity" stand for infinite slopes.
    static AnimationCurve FromJson(const nlohmann::json& j);

private:
    void Sort();
    std::vector<Keyframe> keys_;
};

// The FromJson form, for the data files of object templates.
inline void from_json(const nlohmann::json& j, AnimationCurve& curve) { curve = AnimationCurve::FromJson(j); }

}  // namespace engine
