/*
 * Checks AnimationCurve by value: interpolation between keys, behaviour outside them, the order of
 * the keys under edits, and reading from JSON.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/AnimationCurve.h"

using namespace engine;

TEST(AnimationCurve, EvaluatesTheHermiteSegmentBetweenKeys) {
    struct Case {
        const char* what;
        AnimationCurve curve;
        float time;
        float expected;
    };
    const float inf = std::numeric_limits<float>::infinity();
    // Keyframe takes time, value, in slope, out slope. In "steep start" the middle gets 0.5 from
    // the end values and 0.125 * 2 from the out slope, 0.75 together. In "arc up and down" time
    // 0.75 is halfway through a span of 0.5, so the in slope adds -0.125 * 0.5 * -4 = 0.25 to 0.5.
    Case cases[] = {
        {"line quarter", AnimationCurve::Linear(0, 0, 1, 1), 0.25f, 0.25f},
        {"line on a longer span", AnimationCurve::Linear(2, 10, 4, 20), 3.0f, 15.0f},
        {"ease-in-out middle", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.5f, 0.5f},
        {"ease-in-out quarter (3t^2 - 2t^3)", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.25f, 0.15625f},
        {"steep start", AnimationCurve({Keyframe(0, 0, 0, 2), Keyframe(1, 1, 0, 0)}), 0.5f, 0.75f},
        {"arc up and down", AnimationCurve({Keyframe(0, 0, 0, 4), Keyframe(0.5f, 1, 0, 0), Keyframe(1, 0, -4, 0)}),
         0.75f, 0.75f},
        {"slopes scale with the span", AnimationCurve({Keyframe(0, 0, 0, 1), Keyframe(2, 0, 1, 0)}), 1.0f, 0.0f},
        {"infinite slope holds", AnimationCurve({Keyframe(0, 3, 0, inf), Keyframe(1, 7, 0, 0)}), 0.99f, 3.0f},
        {"before the first key", AnimationCurve::Linear(1, 5, 2, 6), 0.0f, 5.0f},
        {"after the last key", AnimationCurve::Linear(1, 5, 2, 6), 9.0f, 6.0f},
        {"on a key", AnimationCurve({Keyframe(0, 1), Keyframe(1, 2), Keyframe(2, 0)}), 1.0f, 2.0f},
        {"no keys", AnimationCurve(), 0.5f, 0.0f},
        {"one key", AnimationCurve({Keyframe(3, 4)}), -10.0f, 4.0f},
    };
    for (auto& c : cases) EXPECT_NEAR(c.curve.Evaluate(c.time), c.expected, 1e-6f) << c.what;
}

TEST(AnimationCurve, WrapModesRepeatOutsideTheKeys) {
    AnimationCurve c = AnimationCurve::Linear(0, 0, 1, 1);
    c.postWrapMode = WrapMode::Loop;
    // Loop takes 1.25 back to 0.25; PingPong runs backwards from the last key, giving 0.75. The
    // two ends wrap independently, so -0.25 follows preWrapMode.
    EXPECT_NEAR(c.Evaluate(1.25f), 0.25f, 1e-6f);
    c.postWrapMode = WrapMode::PingPong;
    EXPECT_NEAR(c.Evaluate(1.25f), 0.75f, 1e-6f);
    c.preWrapMode = WrapMode::Loop;
    EXPECT_NEAR(c.Evaluate(-0.25f), 0.75f, 1e-6f);
}

TEST(AnimationCurve, KeysStaySortedAndDuplicateTimesAreRefused) {
    AnimationCurve c;
    EXPECT_EQ(c.AddKey(1, 10), 0);
    // AddKey returns the index the key ends up at. Time 0 sorts before time 1, which moves the
    // first key to index 1.
    EXPECT_EQ(c.AddKey(0, 0), 0);
    EXPECT_EQ(c.AddKey(1, 99), -1);
    EXPECT_EQ(c.length(), 2);
    EXPECT_FLOAT_EQ(c[1].value, 10);
    // Moving a key can change its index: time 2 now sorts after time 1, so an index held from
    // before points at another key.
    c.MoveKey(0, Keyframe(2, 20));
    EXPECT_FLOAT_EQ(c[0].time, 1);
    EXPECT_FLOAT_EQ(c[1].time, 2);
}

TEST(AnimationCurve, ReadsFromJsonWithInfiniteSlopesAndWrapModes) {
    auto j = nlohmann::json::parse(R"({
        "keys": [{"time": 0, "value": 0, "outTangent": 2},
                 {"time": 1, "value": 1, "inTangent": 0, "outTangent": "Infinity"},
                 {"time": 2, "value": 5}],
        "postWrapMode": "Loop"})");
    AnimationCurve c = AnimationCurve::FromJson(j);
    ASSERT_EQ(c.length(), 3);
    EXPECT_NEAR(c.Evaluate(0.5f), 0.75f, 1e-6f);
    // JSON has no infinite number, hence the string. An infinite out slope holds 1 until the key
    // at time 2.
    EXPECT_FLOAT_EQ(c.Evaluate(1.5f), 1.0f);
    EXPECT_EQ(c.postWrapMode, WrapMode::Loop);
    EXPECT_EQ(AnimationCurve::FromJson(nlohmann::json::parse(R"([{"time": 0, "value": 2}])")).Evaluate(5), 2.0f);
}
