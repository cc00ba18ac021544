// The animation bench: characters of a test scene switched all at once by its four buttons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "debug/CharacterCheck.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Skeleton.h"
#include "engine/UITestDriver.h"
#include "framework/SceneBuilder.h"

namespace debugtest {
namespace {

using game::SceneBuilder;
using game::Debugging::CharacterCheck;

// The smallest skeleton that can play the four animations. The tests compare these names, and rely
// on attack and move lasting half a second.
constexpr const char* kCharacter = R"({
  "bones": [{"name": "root"}],
  "skins": [{"name": "default"}],
  "animations": [
    {"name": "wait", "duration": 1.0}, {"name": "attack", "duration": 0.5},
    {"name": "move", "duration": 0.5}, {"name": "damage", "duration": 0.4}]})";

// Builds the bench in code and reads back what its characters play, so the tests go through real
// button presses.
class CharacterCheckTest : public ::testing::Test {
protected:
    engine::Engine engine;
    engine::UITestDriver driver{engine};
    // Plain pointers for reading the state; the components belong to their game objects.
    std::vector<engine::SkeletonAnimation*> skeletons;

    // The test scene: a canvas with the four buttons and `characters` characters, the bench last.
    void Build(int characters) {
        engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        engine::GameObject* root = engine::GameObject::CreateUI("Bench");
        // The root stays inactive until its buttons and characters are assigned. Activated
        // earlier, the bench could start with empty fields.
        root->SetActive(false);
        root->AddComponent<engine::Canvas>();
        root->AddComponent<engine::GraphicRaycaster>();
        auto* bench = root->AddComponent<CharacterCheck>();
        const char* labels[] = {"Wait", "Attack", "Move", "Damage"};
        engine::Button* buttons[4];
        for (int i = 0; i < 4; ++i) {
            // The centres lie 300 apart, at -450, -150, 150 and 450. With a width of 250 that
            // leaves gaps of 50, so a press cannot land on a neighbour.
            engine::GameObject* g = SceneBuilder::Place(labels[i], root->transform(), {0.5f, 0.5f},
                                                        {-450.0f + 300 * i, -800}, {250, 120});
            buttons[i] = SceneBuilder::AddLabeledButton(g, engine::Color{0.2f, 0.2f, 0.2f, 1}, labels[i]);
        }
        bench->waitButton = buttons[0];
        bench->attackButton = buttons[1];
        bench->moveButton = buttons[2];
        bench->damageButton = buttons[3];
        // One read-only skeleton shared by the characters; what differs between them is their own
        // playback state.
        auto data = std::make_shared<const engine::SkeletonData>(engine::SkeletonData::FromJsonText(kCharacter));
        for (int i = 0; i < characters; ++i) {
            engine::GameObject* g = engine::GameObject::Create("Character" + std::to_string(i));
            auto* skeleton = g->AddComponent<engine::SkeletonAnimation>();
            skeleton->skeletonDataAsset = data;
            skeletons.push_back(skeleton);
            bench->players.emplace_back(g->AddComponent<game::SkeletonPlayer>());
        }
        // Activation and one step let the bench start, which is when the waiting animation is set.
        root->SetActive(true);
        driver.Step();
    }

    // What each character plays: its animation and whether it loops (empty while none plays).
    std::vector<std::string> Playing() const {
        std::vector<std::string> names;
        for (auto* skeleton : skeletons) {
            // Both the state and its track entry can be null, and either case reads as an empty
            // text.
            const engine::TrackEntry* entry = skeleton->state() ? skeleton->state()->GetCurrent(0) : nullptr;
            names.push_back(entry ? entry->AnimationName() + (entry->loop ? " loop" : " once") : "");
        }
        return names;
    }
};

// The characters wait in a loop before a button is pressed. The cases end with Wait, so that a
// real switch back is tested and not just the initial state.
TEST_F(CharacterCheckTest, TheButtonsSwitchEveryCharacterAndOnlyTheAttackPlaysOnce) {
    Build(3);
    const std::vector<std::string> waiting(3, "wait loop");
    EXPECT_EQ(Playing(), waiting);

    struct Case {
        const char* button;
        const char* playing;
    };
    const Case cases[] = {{"Attack", "attack once"}, {"Move", "move loop"}, {"Damage", "damage loop"}, {"Wait", "wait loop"}};
    for (const Case& c : cases) {
        ASSERT_TRUE(driver.PressButton(c.button)) << c.button;
        EXPECT_EQ(Playing(), std::vector<std::string>(3, c.playing)) << c.button;
    }

    // The attack ends after its half second and stays ended; a looping one goes round again.
    ASSERT_TRUE(driver.PressButton("Attack"));
    // Thirty steps carry the animation to the end of its half second. The entry stays current but
    // complete.
    driver.Step(30);
    for (auto* skeleton : skeletons) EXPECT_TRUE(skeleton->state()->GetCurrent(0)->IsComplete());
    ASSERT_TRUE(driver.PressButton("Move"));
    driver.Step(30);
    EXPECT_EQ(Playing(), std::vector<std::string>(3, "move loop"));
    // The track time keeps growing past the 0.5 s length instead of returning to zero, which shows
    // that the loop went on.
    for (auto* skeleton : skeletons) EXPECT_GT(skeleton->state()->GetCurrent(0)->trackTime, 0.5f);
}

// With an empty list of characters a press must still be accepted and handled.
TEST_F(CharacterCheckTest, WithoutCharactersTheButtonsDoNothing) {
    Build(0);
    for (const char* button : {"Wait", "Attack", "Move", "Damage"}) EXPECT_TRUE(driver.PressButton(button));
}

}  // namespace
}  // namespace debugtest
