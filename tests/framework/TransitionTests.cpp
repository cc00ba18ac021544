#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "OverlayTestSupport.h"
#include "engine/Animator.h"
#include "engine/Log.h"
#include "engine/TempFolder.h"
#include "framework/AnimatorStateWatchBehaviour.h"
#include "framework/TransitionSceneController.h"
#include "framework/TransitionSettings.h"

using namespace overlaytest;
using game::TransitionSceneController;
using Type = game::TransitionSceneController::TransitionType;

namespace {

class Transition : public OverlayTest {
protected:
    void SetUp() override {
        StartUp("Logo");
        transition = stacker->FindSceneController<TransitionSceneController>();
        ASSERT_NE(transition, nullptr);
        // The frames at which the overlay's animator leaves and enters its states.
        for (auto* watch : transition->animator->GetBehaviours<game::AnimatorStateWatchBehaviour>()) {
            watch->OnExit.Add([this](const engine::AnimatorStateInfo& info) {
                trace().push_back("exit " + info.name + " @" + std::to_string(engine.frameCount()));
            });
            watch->OnEnter.Add([this](const engine::AnimatorStateInfo& info) {
                trace().push_back("enter " + info.name + " @" + std::to_string(engine.frameCount()));
            });
        }
        stacker->OnEndStackChanging.Add([this](int n) {
            trace().push_back("end " + std::to_string(n) + " @" + std::to_string(engine.frameCount()));
        });
        Behaviour("Logo").onStep = [this](game::SceneController&, const std::string& step) {
            if (step == "WillDisappear") trace().push_back("Logo.WillDisappear @" + std::to_string(engine.frameCount()));
        };
    }

    // The frame recorded in the trace line that starts with the prefix; -1 when there is none.
    long long FrameOf(const std::string& prefix) {
        for (const std::string& line : trace())
            if (line.rfind(prefix + " @", 0) == 0) return std::stoll(line.substr(prefix.size() + 2));
        return -1;
    }
    bool CoverShown() { return transition->root->activeSelf(); }

    TransitionSceneController* transition = nullptr;
};

}  // namespace

TEST_F(Transition, APushOfTheFullScreenStackWaitsBehindTheCoverAndTheCoverLiftsWhenItEnds) {
    const auto* settings = engine.Get<engine::Resources>().Load<game::TransitionSettings>(
        game::TransitionSettings::ResourcePath);
    ASSERT_NE(settings, nullptr);
    const float outLength = settings->animatorController->FindState(settings->outTransitionStateName)->length;
    Behaviour("Logo").traceBackKey = true;
    Behaviour("Home").traceBackKey = true;
    Behaviour("Home").backKey = true;

    const long long start = engine.frameCount();
    stacker->Push("Home");
    // The change has begun and is held before its first step.
    EXPECT_TRUE(transition->NowTransitioning());
    EXPECT_TRUE(CoverShown());
    EXPECT_TRUE(stacker->IsSceneStackPausing(2));
    EXPECT_FALSE(stacker->HasLoaded("Home"));

    // The back key is swallowed while the screen is covered.
    driver.PressBackKey();
    EXPECT_EQ(std::count(trace().begin(), trace().end(), "Logo.Back"), 0);

    StepUntil([&] { return !transition->NowTransitioning(); });
    const long long outExit = FrameOf("exit Out");
    const long long held = FrameOf("Logo.WillDisappear");
    const long long end = FrameOf("end 2");
    const long long inEnter = FrameOf("enter In");
    const long long inExit = FrameOf("exit In");
    ASSERT_GT(outExit, 0);
    // The out-animation ran its whole length before the change went on, and the change went on at the
    // next check of the pause flag.
    EXPECT_GE(static_cast<float>(outExit - start) / 30.0f, outLength);
    EXPECT_EQ(held, outExit + 1);
    EXPECT_FALSE(stacker->IsSceneStackPausing(2));
    // The in-trigger was set at the end of the change; the animator took it in the same frame.
    ASSERT_GT(end, held);
    EXPECT_EQ(inEnter, end);
    EXPECT_GT(inExit, inEnter);
    EXPECT_FALSE(CoverShown());
    EXPECT_EQ(PlayCount("052_transition"), 1);
    EXPECT_EQ(StackNames(2), (std::vector<std::string>{"Logo", "Home"}));

    // Afterwards the back key reaches the full screen again.
    driver.PressBackKey();
    EXPECT_EQ(std::count(trace().begin(), trace().end(), "Home.Back"), 1);
}

TEST_F(Transition, EveryChangeOfTheFullScreenStackIsCoveredAndOthersAreNot) {
    // A pop, a clear-and-push and a clear all animate; a change of the header's stack does not.
    stacker->Push("Home");
    StepUntil([&] { return !transition->NowTransitioning() && !StackOf(2)->InProcessOfStacking(); });
    stacker->Push("Header");
    EXPECT_FALSE(transition->NowTransitioning());
    EXPECT_FALSE(stacker->IsSceneStackPausing(6));
    StepUntil([&] { return stacker->HasLoaded("Header") && !StackOf(6)->InProcessOfStacking(); });
    EXPECT_EQ(PlayCount("052_transition"), 1);

    for (int step = 0; step < 3; ++step) {
        SCOPED_TRACE(step);
        if (step == 0) stacker->Pop(2);
        if (step == 1) stacker->ClearAndPush("Shop");
        if (step == 2) stacker->Clear(2);
        EXPECT_TRUE(transition->NowTransitioning());
        EXPECT_TRUE(stacker->IsSceneStackPausing(2));
        StepUntil([&] { return !transition->NowTransitioning() && !StackOf(2)->InProcessOfStacking(); });
        EXPECT_EQ(PlayCount("052_transition"), 2 + step);
    }
    EXPECT_TRUE(StackNames(2).empty());
}

TEST_F(Transition, AChangeThatBeginsDuringATransitionIsNeitherAnimatedAgainNorHeld) {
    stacker->Push("Home");
    ASSERT_TRUE(transition->NowTransitioning());
    // While covering: a second begin neither restarts the animation nor plays the sound again.
    transition->OnBeginStackChanging(2, "Home", "Shop");
    EXPECT_EQ(PlayCount("052_transition"), 1);
    StepUntil([&] { return !stacker->IsSceneStackPausing(2); });
    // Once the cover is up and the stack runs again, a begin does not hold it a second time.
    transition->OnBeginStackChanging(2, "Home", "Shop");
    EXPECT_FALSE(stacker->IsSceneStackPausing(2));
    StepUntil([&] { return !transition->NowTransitioning(); });
    EXPECT_EQ(PlayCount("052_transition"), 1);
}

TEST_F(Transition, TheFirstRuleMatchingBothNamesDecidesAndStandardIsTheDefault) {
    transition->rules = {
        {"", "Logo", Type::None},
        {"Home", "Shop", Type::None},
        {"Home", "Shop", Type::Standard},
        {"Title", "Home", Type::Standard},
        {"Home", "", Type::None},
    };
    struct Case {
        std::optional<std::string> last, next;
        Type expected;
    };
    const Case cases[] = {
        {std::nullopt, "Logo", Type::None},  // the first push of "Logo" onto the empty stack
        {"", "Logo", Type::None},
        {"Title", "Logo", Type::Standard},   // an empty last name never matches a non-empty stack
        {"Home", "Shop", Type::None},        // of two rules for the pair, the first decides
        {"Home", "Gacha", Type::Standard},   // no rule
        {"Gacha", "Shop", Type::Standard},
        {"Home", std::nullopt, Type::Standard},  // the missing next name of a clear matches no rule
        {"Home", "", Type::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.last ? *c.last : "null") + " -> " + (c.next ? *c.next : "null"));
        EXPECT_EQ(transition->GetTransitionType(c.last, c.next), c.expected);
    }
}

TEST_F(Transition, APairWithoutAnimationLeavesTheOverlayIdleAndTheStackRunning) {
    transition->rules.push_back({"Logo", "Home", Type::None});
    stacker->Push("Home");
    EXPECT_FALSE(transition->NowTransitioning());
    EXPECT_FALSE(stacker->IsSceneStackPausing(2));
    EXPECT_FALSE(CoverShown());
    StepUntil([&] { return !StackOf(2)->InProcessOfStacking(); }, 10);
    EXPECT_EQ(PlayCount("052_transition"), 0);
}

TEST(TransitionSettings, TheShippedOverlayAnimatesEveryChangeButTheFirstLogo) {
    engine::Engine engine;
    auto* settings =
        engine.Get<engine::Resources>().Load<game::TransitionSettings>(game::TransitionSettings::ResourcePath);
    ASSERT_NE(settings, nullptr);
    ASSERT_EQ(settings->rules.size(), 1u);
    EXPECT_EQ(settings->rules[0].lastSceneName, "");
    EXPECT_EQ(settings->rules[0].nextSceneName, "Logo");
    EXPECT_EQ(settings->rules[0].transitionType, Type::None);
    // The names the controller uses exist in the animator: an unknown name would hold stack 2 for ever.
    const auto& animator = *settings->animatorController;
    ASSERT_NE(animator.FindState(settings->outTransitionStateName), nullptr);
    ASSERT_NE(animator.FindState(settings->inTransitionStateName), nullptr);
    EXPECT_EQ(animator.defaultState, settings->outTransitionStateName);
    EXPECT_NE(std::find(animator.triggers.begin(), animator.triggers.end(), settings->startInTransitionTriggerName),
              animator.triggers.end());
    for (const std::string& name : {settings->outTransitionStateName, settings->inTransitionStateName}) {
        const auto& behaviours = animator.FindState(name)->behaviours;
        EXPECT_NE(std::find(behaviours.begin(), behaviours.end(), "AnimatorStateWatchBehaviour"), behaviours.end());
    }
}

namespace {

// A transition setting that is missing or broken, made from a copy of the shipped one.
struct BrokenSettings {
    const char* name;
    // Changes the shipped settings; none: the file is left out.
    std::function<void(nlohmann::json& settings)> change;
    // What the settings are written as instead of JSON (when not empty).
    const char* text = "";
};

void PrintTo(const BrokenSettings& settings, std::ostream* os) { *os << settings.name; }

nlohmann::json& StateOf(nlohmann::json& settings, const std::string& name) {
    for (auto& state : settings["animator"]["states"])
        if (state["name"] == name) return state;
    throw std::runtime_error("no state " + name);
}

const BrokenSettings brokenSettings[] = {
    {"Missing", nullptr},
    {"NotJson", [](nlohmann::json&) {}, "{\"rules\": ["},
    {"WithoutAnimator", [](nlohmann::json& s) { s.erase("animator"); }},
    {"UnknownTransitionType", [](nlohmann::json& s) { s["rules"][0]["transitionType"] = 7; }},
    {"OutStateUnknown", [](nlohmann::json& s) { s["outTransitionStateName"] = "Leave"; }},
    {"InStateUnknown", [](nlohmann::json& s) { s["inTransitionStateName"] = "Enter"; }},
    {"StartsBesideTheOutState", [](nlohmann::json& s) { s["animator"]["defaultState"] = "Covered"; }},
    {"OutStateNotWatched", [](nlohmann::json& s) { StateOf(s, "Out")["behaviours"] = nlohmann::json::array(); }},
    {"InStateNotWatched", [](nlohmann::json& s) { StateOf(s, "In")["behaviours"] = nlohmann::json::array(); }},
    {"OutStateNeverLeft",
     [](nlohmann::json& s) {
         StateOf(s, "Out")["loop"] = true;
         StateOf(s, "Out")["transitions"] = nlohmann::json::array();
     }},
    {"InStateNeverLeft", [](nlohmann::json& s) { StateOf(s, "In")["transitions"] = nlohmann::json::array(); }},
    {"TriggerUndeclared", [](nlohmann::json& s) { s["startInTransitionTriggerName"] = "Begin"; }},
    {"InStateNotReachedByTheTrigger",
     [](nlohmann::json& s) {
         s["animator"]["parameters"].push_back({{"name", "Other"}, {"type", "Trigger"}});
         StateOf(s, "Covered")["transitions"][0]["trigger"] = "Other";
     }},
};

class BrokenTransition : public OverlayTest, public ::testing::WithParamInterface<BrokenSettings> {
protected:
    // The built-in resources, copied, with the transition settings replaced.
    void SetUp() override {
        const std::filesystem::path shipped = std::filesystem::path(CLIENT_SOURCE_DIR) / "content" / "resources";
        std::filesystem::copy(shipped, resources.Path(), std::filesystem::copy_options::recursive);
        const std::string file = resources / "Transition/TransitionSettings.json";
        std::filesystem::remove(file);
        const BrokenSettings& broken = GetParam();
        if (broken.change) {
            std::ifstream in(shipped / "Transition" / "TransitionSettings.json");
            nlohmann::json settings = nlohmann::json::parse(in);
            broken.change(settings);
            resources.Write("Transition/TransitionSettings.json", *broken.text ? broken.text : settings.dump(2));
        }
        engine.Get<engine::Resources>().SetRoot(resources.Path());
        StartUp("Logo");
        transition = stacker->FindSceneController<TransitionSceneController>();
        ASSERT_NE(transition, nullptr);
    }

    static bool ErrorLogged(const std::string& part) {
        for (const auto& line : engine::Log::Lines())
            if (line.level == engine::LogLevel::Error && line.text.find(part) != std::string::npos) return true;
        return false;
    }

    TempFolder resources;
    TransitionSceneController* transition = nullptr;
};

}  // namespace

// The settings load at start-up; a change of screen then goes on at once, without cover or sound,
// and the back key reaches the new screen.
TEST_P(BrokenTransition, TheScreenChangesWithoutTheAnimationAndTheErrorIsLogged) {
    Behaviour("Home").traceBackKey = true;
    Behaviour("Home").backKey = true;
    stacker->Push("Home");
    EXPECT_FALSE(transition->NowTransitioning());
    EXPECT_FALSE(transition->root->activeSelf());
    EXPECT_FALSE(stacker->IsSceneStackPausing(2));
    StepUntil([&] { return stacker->HasLoaded("Home") && !StackOf(2)->InProcessOfStacking(); }, 30);
    EXPECT_EQ(StackNames(2), (std::vector<std::string>{"Logo", "Home"}));
    EXPECT_EQ(PlayCount("052_transition"), 0);
    EXPECT_TRUE(ErrorLogged("screens change without")) << "no error names the missing animation";

    driver.PressBackKey();
    EXPECT_EQ(std::count(trace().begin(), trace().end(), "Home.Back"), 1);
    // Later changes are not held either, and the reason is not logged again.
    engine::Log::Clear();
    stacker->Pop(2);
    StepUntil([&] { return !StackOf(2)->InProcessOfStacking(); }, 30);
    EXPECT_EQ(StackNames(2), (std::vector<std::string>{"Logo"}));
    EXPECT_FALSE(ErrorLogged("screen-change animation"));
}

INSTANTIATE_TEST_SUITE_P(Transition, BrokenTransition, ::testing::ValuesIn(brokenSettings),
                         [](const ::testing::TestParamInfo<BrokenSettings>& info) { return std::string(info.param.name); });
