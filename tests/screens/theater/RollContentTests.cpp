// The roll movie over real frames: its length from the distance, the speed and the fades, the
// blackout's fades, the distance it moves, and its standstill at time scale 0.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "framework/SceneBuilder.h"
#include "screens/theater/TheaterContent.h"

namespace {

// Checks a roll's timing and movement by advancing a real engine in fixed frames of 1/30 s. SetUp
// builds a small scene with a text to move and a blackout image and hands both to the roll
// component, but does not call Play, so each test does that before it steps. The tests then read
// the text's position, the image's alpha and the elapsed time from those shared objects.
class RollContent : public ::testing::Test {
protected:
    engine::Engine engine;
    game::RollUITheaterContent* roll = nullptr;
    engine::Image* blackout = nullptr;
    engine::RectTransform* target = nullptr;

    void SetUp() override {
        engine.SetActiveScene(engine.Get<engine::SceneManager>().CreateScene("Roll"));
        engine::GameObject* root = engine::GameObject::CreateUI("Roll");
        roll = root->AddComponent<game::RollUITheaterContent>();
        roll->beginY = -1200;
        roll->endY = 0;
        roll->moveYPerSeconds = 60;
        roll->fadeSeconds = 1;
        target = engine::GameObject::CreateUI("Text", root->transform())->rectTransform();
        target->anchoredPosition = {35, 400};
        roll->target = target;
        // An alpha of 0.3 is neither end of a fade, so the 1 seen after Play must have been set by
        // it.
        blackout = game::SceneBuilder::AddImage(engine::GameObject::CreateStretchedUI("Blackout", root->transform()),
                                                engine::Color{0.1f, 0.1f, 0.1f, 0.3f}, false);
        roll->blackoutImage = blackout;
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Step(1.0f / 30);
    }
};

TEST_F(RollContent, ARollOfTwelveHundredUnitsAtSixtyLastsTwentyTwoSecondsWithItsFades) {
    roll->Play();
    // 1200 units at 60 per second take 20 s, and two fades of 1 s add 2.
    EXPECT_FLOAT_EQ(roll->duration, 22);
    EXPECT_FLOAT_EQ(target->anchoredPosition.x, 35);
    EXPECT_FLOAT_EQ(target->anchoredPosition.y, -1200);
    EXPECT_FLOAT_EQ(blackout->color.a, 1);
    EXPECT_FLOAT_EQ(blackout->color.r, 0.1f);

    Step(15);  // 0.5 s: half way through the fade from black
    EXPECT_NEAR(blackout->color.a, 0.5f, 0.05f);
    Step(5 * 30);  // 5.5 s: clear
    EXPECT_FLOAT_EQ(blackout->color.a, 0);
    Step(16 * 30);  // 21.5 s: half way to black
    EXPECT_NEAR(blackout->color.a, 0.5f, 0.05f);
    EXPECT_TRUE(roll->IsPlaying());
    int finished = 0;
    roll->OnFinish += [&finished] { ++finished; };
    // 21.5 s is 645 frames, so these reach 661, one past the 660 of the full 22 s.
    Step(16);
    EXPECT_FALSE(roll->IsPlaying());
    EXPECT_EQ(finished, 1);
    // The text also moves during the fades: 22 s at 60 is 1320 units, which carries it past endY
    // to about 120.
    EXPECT_NEAR(target->anchoredPosition.y, -1200 + 1320, 2.5f);
    EXPECT_FLOAT_EQ(blackout->color.a, 1);
}

TEST_F(RollContent, AtTimeScaleZeroTheRollStandsStill) {
    roll->Play();
    Step(60);
    const float y = target->anchoredPosition.y;
    const float elapsed = roll->ElapsedPlayingTime();
    engine.SetTimeScale(0);
    Step(300);
    EXPECT_FLOAT_EQ(target->anchoredPosition.y, y);
    EXPECT_FLOAT_EQ(roll->ElapsedPlayingTime(), elapsed);
    EXPECT_TRUE(roll->IsPlaying());
}

}  // namespace
