/*
 * Checks the flight of a single drop icon, first alone and then as part of a death effect.
 * Activating an icon draws its duration, distance and height from the battle's random source, so
 * the tests queue known values before the icon is shown and can compute where it must be. The lone
 * icon is given its time scale directly, while an icon of a death effect gets it from the battle
 * clock.
 */
#include <gtest/gtest.h>

#include "EffectScene.h"

namespace game::testing {
namespace {

// A drop icon as the scene holds one: a sprite renderer and the flight, inactive until shown.
DropRewardEffect* DropIcon(engine::AnimationCurve curve, bool flipX) {
    engine::GameObject* g = engine::GameObject::Create("DropRewardEffect");
    // Deactivated before the components are added, so the flight cannot begin until the ranges,
    // curve and flip are set and the test activates the object.
    g->SetActive(false);
    g->AddComponent<engine::SpriteRenderer>();
    auto* drop = g->AddComponent<DropRewardEffect>();
    drop->durationRange = Range(0.4f, 0.8f);
    drop->distanceRange = Range(1, 3);
    drop->HeightRange = Range(1, 2);
    drop->heightCurve = std::move(curve);
    drop->flipX = flipX;
    // A start away from the origin shows that the flight is an offset from where the icon was, and
    // that z is left alone.
    g->transform()->localPosition = engine::Vector3(2, 1, 5);
    return drop;
}

struct FlightCase {
    const char* name;
    bool flipX;
    float timeScale;
};

class DropFlight : public ::testing::TestWithParam<FlightCase> {};

TEST_P(DropFlight, FollowsItsCurveOverItsDrawnDurationAndStaysWhereItLands) {
    const FlightCase& c = GetParam();
    EffectScene scene;
    // Duration, distance and height, in that order, from the battle's random source.
    scene.random.floats = {0.6f, 2.0f, 1.5f};
    DropRewardEffect* drop = DropIcon(engine::AnimationCurve::Linear(0, 0, 1, 1), c.flipX);
    drop->SetTimeScale(c.timeScale);
    drop->gameObject()->SetActive(true);
    EXPECT_TRUE(drop->IsPlaying());
    EXPECT_FLOAT_EQ(drop->CurrentDuration(), 0.6f);
    EXPECT_FLOAT_EQ(drop->CurrentDistance(), 2.0f);
    EXPECT_FLOAT_EQ(drop->CurrentHeight(), 1.5f);
    EXPECT_TRUE(scene.random.floats.empty());

    scene.Frames(3);
    // The share of the flight that is done. At scale 1, three steps of about 1/30 s are 0.1 of 0.6
    // s, so t is 1/6 and the icon is near x 2.33, y 1.25; flipped, x is near 1.67. The linear
    // curve makes the height factor equal to t.
    float t = 3 * kStep * c.timeScale / 0.6f;
    engine::Vector3 p = drop->transform()->localPosition;
    EXPECT_NEAR(p.x, 2 + t * 2.0f * (c.flipX ? -1 : 1), 1e-4);
    EXPECT_NEAR(p.y, 1 + t * 1.5f, 1e-4);
    EXPECT_FLOAT_EQ(p.z, 5);

    int frames = scene.FramesUntil([&] { return !drop->IsPlaying(); }, 100);
    // The whole flight takes about 18 frames at scale 1 and 9 at scale 2; the tolerance allows for
    // one frame of rounding at the end.
    EXPECT_NEAR(3 + frames, 0.6f / (kStep * c.timeScale), 1.01);
    engine::Vector3 landed = drop->transform()->localPosition;
    scene.Frames(5);
    EXPECT_EQ(drop->transform()->localPosition.x, landed.x) << "it stays where it stopped";
    EXPECT_TRUE(drop->gameObject()->activeSelf()) << "still shown";
}

INSTANTIATE_TEST_SUITE_P(Cases, DropFlight,
                         ::testing::Values(FlightCase{"Right", false, 1}, FlightCase{"Left", true, 1},
                                           FlightCase{"SpeedUp", false, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DropFlightOfADeath, IconsFlyWithTheBattleClockAndStandStillWhileItIsPaused) {
    EffectScene scene;
    scene.effect->deathEffectSpawnCount = 1;
    scene.Start();
    SoldierDeathEffect* death = scene.effect->DeathEffects()[0].Get();
    std::vector<std::shared_ptr<const engine::Sprite>> sprites = {engine::Sprite::Create("Icon", 64, 64)};
    BattleSoldier* unit = scene.Body(false);
    scene.SetTimeScale(2);
    scene.Frame();  // the clock takes the scale
    // Queued just before the play so that this icon's three draws take them. The 0.8 s duration
    // outlasts the four doubled steps, about 0.27 s, so the icon is still in flight when the pause
    // begins.
    scene.random.floats = {0.8f, 1.0f, 1.0f};
    scene.effect->PlayDeath(unit, &sprites, nullptr, false);
    DropRewardEffect* drop = death->DropRewardEffects()[0].Get();
    ASSERT_TRUE(drop->IsPlaying());
    EXPECT_FLOAT_EQ(drop->CurrentDuration(), 0.8f);
    scene.Frames(4);
    EXPECT_NEAR(drop->ElapsedTime(), 8 * kStep, 1e-5) << "twice as fast at speed-up";
    scene.SetTimeScale(0);
    scene.Frames(30);
    float paused = drop->ElapsedTime();
    EXPECT_NEAR(paused, 8 * kStep, 1e-5);
    scene.Frames(30);
    // The second wait compares exactly, since a paused flight must gain nothing at all.
    EXPECT_EQ(drop->ElapsedTime(), paused);
    EXPECT_TRUE(death->gameObject()->activeSelf());
}

}  // namespace
}  // namespace game::testing
