#include <gtest/gtest.h>

#include "engine/Canvas.h"
#include "engine/Device.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "framework/SafeArea.h"

using game::SafeArea;

namespace {

constexpr float kFrame = 1.0f / 30;

// A screen-space canvas of the screen's size with a SafeArea rectangle below it, stretched over the
// canvas with a 10-unit margin.
class SafeAreaTest : public testing::Test {
protected:
    // With `matchHeight` the canvas scales to a height of 1080 units, as the game's canvases do.
    SafeArea* Make(int screenWidth, int screenHeight, bool matchHeight = false) {
        engine.Get<engine::Device>().SetScreen(screenWidth, screenHeight);
        engine::GameObject* canvas = engine::GameObject::CreateUI("Canvas");
        canvas->AddComponent<engine::Canvas>();
        if (matchHeight) {
            auto* scaler = canvas->AddComponent<engine::CanvasScaler>();
            scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
            scaler->referenceResolution = {1920, 1080};
            scaler->matchWidthOrHeight = 1;
        }
        engine::GameObject* area = engine::GameObject::CreateUI("SafeArea", canvas->transform());
        rect = area->rectTransform();
        rect->anchorMin = {0, 0};
        rect->anchorMax = {1, 1};
        rect->SetOffsetMin({10, 10});
        rect->SetOffsetMax({-10, -10});
        auto* safeArea = area->AddComponent<SafeArea>();
        engine.Step(kFrame);  // the component starts
        return safeArea;
    }
    void ExpectDesignArea(float scale, engine::Vector2 position = {0, 0}) {
        EXPECT_EQ(rect->anchorMin, (engine::Vector2{0.5f, 0.5f}));
        EXPECT_EQ(rect->anchorMax, (engine::Vector2{0.5f, 0.5f}));
        EXPECT_EQ(rect->sizeDelta, (engine::Vector2{1920, 1080}));
        EXPECT_FLOAT_EQ(rect->anchoredPosition.x, position.x);
        EXPECT_FLOAT_EQ(rect->anchoredPosition.y, position.y);
        EXPECT_FLOAT_EQ(rect->localScale.x, scale);
        EXPECT_FLOAT_EQ(rect->localScale.y, scale);
        EXPECT_FLOAT_EQ(rect->localScale.z, 1);
    }

    engine::Engine engine;
    engine::RectTransform* rect = nullptr;
};

}  // namespace

TEST_F(SafeAreaTest, AScreenWiderThanSixteenToNineGetsTheCentredDesignAreaScaledToItsHeight) {
    struct Case {
        int width, height;
        float scale;
    };
    for (const Case& c : {Case{2400, 1080, 1.0f}, Case{3200, 1440, 1440.0f / 1080.0f}, Case{2340, 720, 720.0f / 1080.0f}}) {
        SCOPED_TRACE(c.width);
        Make(c.width, c.height);
        ExpectDesignArea(c.scale);
    }
}

TEST_F(SafeAreaTest, AScreenOfSixteenToNineOrNarrowerIsLeftUntouched) {
    for (auto [w, h] : {std::pair{1920, 1080}, std::pair{1280, 720}, std::pair{1600, 1200}}) {
        SCOPED_TRACE(w);
        Make(w, h);
        EXPECT_EQ(rect->anchorMin, (engine::Vector2{0, 0}));
        EXPECT_EQ(rect->anchorMax, (engine::Vector2{1, 1}));
        EXPECT_EQ(rect->offsetMin(), (engine::Vector2{10, 10}));
        EXPECT_EQ(rect->offsetMax(), (engine::Vector2{-10, -10}));
        EXPECT_EQ(rect->localScale, (engine::Vector3{1, 1, 1}));
    }
}

TEST_F(SafeAreaTest, AWideSafeAreaCentresTheDesignAreaOnItAndScalesItToItsHeight) {
    SafeArea* safeArea = Make(2400, 1080);
    // A notch of 120 pixels on the left: the safe area is 2280 x 1080 from x = 120.
    engine.Get<engine::Device>().safeArea = engine::Rect(120, 0, 2280, 1080);
    safeArea->ApplySafeAreaToAnchor();
    // k = 1080 / 1080; centre x = 120 + 1140 = 1260 -> 1260 - 1200 = 60.
    ExpectDesignArea(1.0f, {60, 0});

    // A canvas of 2400 x 1080 units on a screen of 4800 x 2160 pixels: k = 0.5. The safe area leaves
    // out 120 pixels at the bottom: centre (2400, 1140) -> (1200 - 1200, 570 - 540).
    SafeArea* halved = Make(4800, 2160, true);
    ExpectDesignArea(1.0f);
    engine.Get<engine::Device>().safeArea = engine::Rect(0, 120, 4800, 2040);
    halved->ApplySafeAreaToAnchor();
    ExpectDesignArea(0.5f * 2040.0f / 1080.0f, {0, 30});
}

TEST_F(SafeAreaTest, ANarrowSafeAreaClampsTheAnchorsIntoItsShareOfTheScreen) {
    SafeArea* safeArea = Make(1920, 1080);
    engine::Device& device = engine.Get<engine::Device>();
    // 96 pixels cut off on either side and 54 at the top: 1728 x 1026, narrower than 16:9.
    device.safeArea = engine::Rect(96, 0, 1728, 1026);
    rect->anchorMin = {0, 0.5f};
    rect->anchorMax = {1, 1};
    safeArea->ApplySafeAreaToAnchor();
    EXPECT_FLOAT_EQ(rect->anchorMin.x, 0.05f);
    EXPECT_FLOAT_EQ(rect->anchorMin.y, 0.5f);
    EXPECT_FLOAT_EQ(rect->anchorMax.x, 0.95f);
    EXPECT_FLOAT_EQ(rect->anchorMax.y, 0.95f);
    EXPECT_EQ(rect->localScale, (engine::Vector3{1, 1, 1}));
}
