#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Canvas.h"
#include "engine/Device.h"
#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/LayoutGroup.h"
#include "engine/Selectable.h"
#include "engine/Transform.h"
#include "engine/UITestDriver.h"
#include "framework/SceneBuilder.h"
#include "framework/SceneUISettings.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using game::SceneBuilder;

namespace {

class SceneBuilderTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.Get<engine::Device>().SetScreen(1000, 1000);
        GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    }

    engine::Engine engine;
    engine::UITestDriver driver{engine};
};

// A menu as a screen builds it: a backdrop, a column of labelled buttons over it, a title. Taps on
// the labels reach their buttons, the column lays them out, and the texts take no touches.
TEST_F(SceneBuilderTest, LabelledButtonsInAColumnArePressedByTheirLabelsAndTextsTakeNoTouches) {
    GameObject* root = SceneBuilder::CreateSceneRoot("MenuScene");
    EXPECT_FALSE(root->activeSelf());  // nothing under it wakes before the scene is wired
    auto* settings = root->GetComponent<game::SceneUISettings>();
    ASSERT_NE(settings, nullptr);
    ASSERT_EQ(settings->Canvases().size(), 1u);
    EXPECT_EQ(settings->Canvases()[0].Get(), root->GetComponent<engine::Canvas>());

    engine::Image* backdrop = SceneBuilder::AddImage(GameObject::CreateStretchedUI("Backdrop", root->transform()),
                                                     Color{0, 0, 0, 0.5f});
    engine::Button* backdropButton = SceneBuilder::AddButton(backdrop->gameObject(), backdrop);
    GameObject* menu = GameObject::CreateUI("Menu", root->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                                            {0, 0}, {400, 600});
    SceneBuilder::AddColumn(menu, {.padding = engine::RectOffset(10, 10, 40, 10),
                                   .spacing = 20,
                                   .childForceExpandHeight = false});
    std::vector<std::string> pressed;
    std::vector<engine::Button*> buttons;
    for (const char* name : {"Start", "Options", "クレジット"}) {
        GameObject* g = GameObject::CreateUI(name, menu->transform());
        SceneBuilder::AddLayoutElement(g, -1, 100);
        engine::Button* button = SceneBuilder::AddLabeledButton(
            g, Color{0.8f, 0.2f, 0.2f, 1}, name, {.fontSize = 30, .alignment = engine::TextAnchor::MiddleCenter});
        button->onClick.Add([&pressed, name] { pressed.push_back(name); });
        buttons.push_back(button);
    }
    engine::Text* title = SceneBuilder::AddText(
        GameObject::CreateUI("Title", menu->transform(), {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 40}), {}, "Menu");
    SceneBuilder::AddLayoutElement(title->gameObject())->SetIgnoreLayout(true);
    int backdropTaps = 0;
    backdropButton->onClick.Add([&] { ++backdropTaps; });
    root->SetActive(true);
    driver.Step();

    for (const char* name : {"クレジット", "Start"}) EXPECT_TRUE(driver.PressButton(name)) << name;
    EXPECT_EQ(pressed, (std::vector<std::string>{"クレジット", "Start"}));
    EXPECT_EQ(backdropTaps, 0);

    // The column: 40 from the menu's top, 100 high each, 20 apart, 10 in from its sides.
    for (size_t i = 0; i < buttons.size(); ++i) {
        auto point = driver.ScreenPointOf(buttons[i]->gameObject());
        ASSERT_TRUE(point);
        EXPECT_FLOAT_EQ(point->x, 500);
        EXPECT_FLOAT_EQ(point->y, 500 + 300 - 40 - 50 - 120 * static_cast<float>(i)) << i;
        // The label on the button is not what the tap hits: the button is.
        auto hits = driver.HitsAt(*point);
        ASSERT_FALSE(hits.empty());
        EXPECT_EQ(hits.front(), buttons[i]->gameObject());
        auto* label = driver.Find(std::string("MenuScene/Menu/") + buttons[i]->gameObject()->name + "/Label");
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->GetComponent<engine::Text>()->text, buttons[i]->gameObject()->name);
        EXPECT_EQ(driver.ScreenPointOf(label)->x, point->x);
    }
    EXPECT_FLOAT_EQ(buttons[0]->gameObject()->rectTransform()->rect().width, 380);

    // Over the title only the backdrop takes the tap.
    auto titlePoint = driver.ScreenPointOf(title->gameObject());
    ASSERT_TRUE(titlePoint);
    auto hits = driver.HitsAt(*titlePoint);
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front(), backdrop->gameObject());
    driver.Tap(*titlePoint);
    driver.Step();
    EXPECT_EQ(backdropTaps, 1);
}

// A scene built without a raycaster (one that only shows) takes no touches at all.
TEST_F(SceneBuilderTest, ARootWithoutRaycasterTakesNoTouches) {
    GameObject* root = SceneBuilder::CreateSceneRoot("Overlay", false);
    SceneBuilder::AddButton(GameObject::CreateStretchedUI("Cover", root->transform()), Color::white());
    root->SetActive(true);
    driver.Step();
    EXPECT_TRUE(driver.HitsAt({500, 500}).empty());
    EXPECT_FALSE(driver.PressButton("Overlay/Cover"));
}

}  // namespace
