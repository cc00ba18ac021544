/*
 * Evaluates a value over time from keyframes held in time order. Evaluate first brings a time
 * outside the keys back into their range by the wrap mode of that side, then finds the two keys
 * around it by binary search and blends them in Segment. The search needs sorted keys, so each way
 * of changing a key's time or adding keys sorts or inserts in order.
 */
#include "engine/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/Math.h"

namespace engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) { Sort(); }

// Equal times would divide by zero, so they give a single key. Otherwise both inner slopes equal
// the slope of the line: Linear(0, 0, 2, 10) uses 5, and Evaluate(1) gives 5. The outer slopes are
// not read between the two keys.
AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd) return AnimationCurve({Keyframe(timeStart, valueStart)});
    float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
    return AnimationCurve({Keyframe(timeStart, valueStart, 0, slope), Keyframe(timeEnd, valueEnd, slope, 0)});
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd) return AnimationCurve({Keyframe(timeStart, valueStart)});
    return AnimationCurve({Keyframe(timeStart, valueStart, 0, 0), Keyframe(timeEnd, valueEnd, 0, 0)});
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    return AnimationCurve({Keyframe(timeStart, value, 0, 0), Keyframe(timeEnd, value, 0, 0)});
}

// Stable, so keys with the same time, which SetKeys and MoveKey let through, keep their given
// order. Evaluate at exactly that time starts from the last of them.
void AnimationCurve::Sort() {
    std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

void AnimationCurve::SetKeys(std::vector<Keyframe> keys) {
    keys_ = std::move(keys);
    Sort();
}

int AnimationCurve::AddKey(float time, float value) { return AddKey(Keyframe(time, value)); }

int AnimationCurve::AddKey(const Keyframe& key) {
    for (auto& k : keys_)
        if (k.time == key.time) return -1;
    auto at = std::upper_bound(keys_.begin(), keys_.end(), key.time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    // Insertion can reallocate the vector, so the index is taken from the iterator it returns.
    // Adding time 2 to keys at 0, 1 and 3 returns 2.
    at = keys_.insert(at, key);
    return static_cast<int>(at - keys_.begin());
}

// Sorting can change the key's index: with keys at 0, 1 and 2, moving key 0 to time 5 leaves it at
// index 2. An index out of range is ignored.
void AnimationCurve::MoveKey(int index, const Keyframe& key) {
    if (index < 0 || index >= length()) return;
    keys_[static_cast<size_t>(index)] = key;
    Sort();
}

void AnimationCurve::RemoveKey(int index) {
    if (index < 0 || index >= length()) return;
    keys_.erase(keys_.begin() + index);
}

namespace {
// For keys from 1 to 3, time 3.5 becomes 1.5 with Loop and 2.5 with PingPong. A zero span, when
// all keys share one time, cannot be repeated and gives the first time.
float Wrap(float time, float first, float last, WrapMode mode) {
    float span = last - first;
    if (span <= 0) return first;
    switch (mode) {
        case WrapMode::Loop: return first + Mathf::Repeat(time - first, span);
        case WrapMode::PingPong: return first + Mathf::PingPong(time - first, span);
        case WrapMode::Clamp: break;
    }
    return time < first ? first : last;
}

float Segment(const Keyframe& k0, const Keyframe& k1, float time) {
    // Handled before the blend, where an infinite slope times a zero weight would give NaN.
    if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) return k0.value;
    float dt = k1.time - k0.time;
    if (dt <= 0) return k0.value;
    float t = (time - k0.time) / dt;
    float t2 = t * t;
    float t3 = t2 * t;
    // Slopes are per unit of time while t runs from 0 to 1, so they are scaled by the segment's
    // length. With slopes 0, from value 0 at time 0 to 10 at time 2, time 0.5 gives t = 0.25, h01
    // = 0.15625 and the result 1.5625.
    float m0 = k0.outTangent * dt;
    float m1 = k1.inTangent * dt;
    float h00 = 2 * t3 - 3 * t2 + 1;
    float h10 = t3 - 2 * t2 + t;
    float h01 = -2 * t3 + 3 * t2;
    float h11 = t3 - t2;
    return h00 * k0.value + h10 * m0 + h01 * k1.value + h11 * m1;
}
}  // namespace

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0;
    if (keys_.size() == 1) return keys_[0].value;
    float first = keys_.front().time, last = keys_.back().time;
    if (time < first) {
        if (preWrapMode == WrapMode::Clamp) return keys_.front().value;
        time = Wrap(time, first, last, preWrapMode);
    } else if (time > last) {
        if (postWrapMode == WrapMode::Clamp) return keys_.back().value;
        time = Wrap(time, first, last, postWrapMode);
    }
    // The segment whose end is the first key after the time.
    auto hi = std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    // Reached when the time equals the last key's, as no key lies after it.
    if (hi == keys_.end()) return keys_.back().value;
    if (hi == keys_.begin()) return keys_.front().value;
    return Segment(*(hi - 1), *hi, time);
}

namespace {
// JSON has no number for infinity, hence the texts. Any other text counts as 0.
float Slope(const nlohmann::json& k, const char* key) {
    auto it = k.find(key);
    if (it == k.end() || it->is_null()) return 0;
    if (it->is_string()) {
        std::string s = it->get<std::string>();
        if (s == "Infinity") return std::numeric_limits<float>::infinity();
        if (s == "-Infinity") return -std::numeric_limits<float>::infinity();
        return 0;
    }
    return it->get<float>();
}
WrapMode WrapFrom(const nlohmann::json& j, const char* key) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_string()) return WrapMode::Clamp;
    std::string s = it->get<std::string>();
    if (s == "Loop") return WrapMode::Loop;
    if (s == "PingPong") return WrapMode::PingPong;
    return WrapMode::Clamp;
}
}  // namespace

AnimationCurve AnimationCurve::FromJson(const nlohmann::json& j) {
    AnimationCurve c;
    const nlohmann::json* keys = &j;
    if (j.is_object()) {
        auto it = j.find("keys");
        // Returns before the wrap modes are read, so both stay Clamp.
        if (it == j.end()) return c;
        keys = &*it;
        c.preWrapMode = WrapFrom(j, "preWrapMode");
        c.postWrapMode = WrapFrom(j, "postWrapMode");
    }
    if (!keys->is_array()) return c;
    std::vector<Keyframe> ks;
    for (auto& k : *keys)
        ks.emplace_back(k.value("time", 0.0f), k.value("value", 0.0f), Slope(k, "inTangent"), Slope(k, "outTangent"));
    // SetKeys sorts, so the data may list its keys in any order.
    c.SetKeys(std::move(ks));
    return c;
}

}  // namespace engine
