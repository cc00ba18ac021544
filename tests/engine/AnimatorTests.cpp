/*
 * Steps an Engine with fixed frame times and checks when an Animator enters and leaves its states.
 * The shared Overlay controller goes from Out to Covered to In to Hidden, and its first three
 * states carry a Watch behaviour that writes each enter and exit with the frame number into the
 * Notices list. Tests therefore clear that list, build an animator, step, and compare the notices,
 * where both the order and the frame matter. Hidden carries no Watch, so arriving there leaves
 * "exit In" as the last notice.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/Log.h"

using namespace engine;

namespace {
// 1/30 s in single precision. The frame counts expected below depend on this rounded value.
constexpr float kFrame = 0.033333335f;

// One list for the whole process, filled by the Watch instances of every animator, so a test that
// reads it has to clear it first.
std::vector<std::string>& Notices() {
    static std::vector<std::string> n;
    return n;
}

// Records enter and exit with the frame they came in.
class Watch : public StateMachineBehaviour {
public:
    // Each Watch instance has its own events: a subscriber hears only the state and animator that
    // the instance belongs to.
    Event<const AnimatorStateInfo&> OnEnter, OnExit;
    void OnStateEnter(Animator*, const AnimatorStateInfo& info, int) override {
        // The notice is stored before the event is raised, so it precedes whatever a subscriber
        // causes.
        Notices().push_back("enter " + info.name + " @" + std::to_string(Time::frameCount()));
        OnEnter(info);
    }
    void OnStateExit(Animator*, const AnimatorStateInfo& info, int) override {
        Notices().push_back("exit " + info.name + " @" + std::to_string(Time::frameCount()));
        OnExit(info);
    }
};

// A covering overlay: out-animation, covered until the "In" trigger, in-animation, hidden.
std::shared_ptr<const AnimatorController> Overlay(float outLength = 0.5f) {
    // exitTime is a share of the state's length, so 1.0 leaves Out after outLength seconds.
    // Covered loops and has no exit time, which leaves the trigger as its only transition.
    nlohmann::json j = {
        {"defaultState", "Out"},
        {"parameters", {{{"name", "In"}, {"type", "Trigger"}}}},
        {"states",
         {{{"name", "Out"}, {"length", outLength}, {"behaviours", {"Watch"}},
           {"transitions", {{{"to", "Covered"}, {"exitTime", 1.0}}}}},
          {{"name", "Covered"}, {"length", 1.0}, {"loop", true}, {"behaviours", {"Watch"}},
           {"transitions", {{{"to", "In"}, {"trigger", "In"}}}}},
          {{"name", "In"}, {"length", 0.5}, {"behaviours", {"Watch"}},
           {"transitions", {{{"to", "Hidden"}, {"exitTime", 1.0}}}}},
          {{"name", "Hidden"}, {"length", 1.0}, {"loop", true}}}}};
    return std::make_shared<AnimatorController>(AnimatorController::FromJson(j));
}

Animator* MakeAnimator(std::shared_ptr<const AnimatorController> c, bool active = true) {
    // Binds the name used in the controller data to the class. The controller passed in was parsed
    // before this line runs, so it can name a behaviour that is not registered yet; the animator
    // needs the class when it creates its own instances.
    StateMachineBehaviour::Register<Watch>("Watch");
    auto* g = GameObject::Create("Overlay");
    g->SetActive(active);
    auto* a = g->AddComponent<Animator>();
    a->SetRuntimeAnimatorController(std::move(c));
    return a;
}

using Lines = std::vector<std::string>;
}  // namespace

TEST(Animator, DefaultStateIsCurrentAtOnceAndEntersInTheNextStep) {
    Engine e;
    Notices().clear();
    Animator* a = MakeAnimator(Overlay());
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo().IsName("Out"));
    EXPECT_TRUE(Notices().empty());
    // The enter notice waits for this step, which leaves a caller time to subscribe to the
    // behaviours after creating the animator.
    e.Step(kFrame);
    EXPECT_EQ(Notices(), (Lines{"enter Out @1"}));
}

TEST(Animator, StateExitsInTheFrameItsLengthIsReachedInSinglePrecision) {
    // Enabled before frame 1: frames 1..k count; 0.5 s needs 15 frames of 1/30 s, 3 s needs 91.
    for (auto [length, frame] : std::vector<std::pair<float, int>>{{0.5f, 15}, {3.0f, 91}}) {
        Engine e;
        Notices().clear();
        Animator* a = MakeAnimator(Overlay(length));
        // Stops one frame short, where only the enter of Out may be present. Ninety frames of 1/30
        // s make 3 s on paper, but the rounded sum is still short at frame 90 and the exit comes
        // at 91.
        for (int i = 1; i < frame; ++i) e.Step(kFrame);
        EXPECT_EQ(Notices().size(), 1u) << "length " << length;
        e.Step(kFrame);
        EXPECT_EQ(Notices(), (Lines{"enter Out @1", "exit Out @" + std::to_string(frame),
                                    "enter Covered @" + std::to_string(frame)}));
        EXPECT_TRUE(a->GetCurrentAnimatorStateInfo().IsName("Covered"));
    }
}

TEST(Animator, TriggerLeadsOnAndWaitsForTheStateThatUsesIt) {
    Engine e;
    Notices().clear();
    Animator* a = MakeAnimator(Overlay(0.5f));
    e.Run(3, 0.1f);
    // Set while still in Out: kept until Covered takes it, one transition per step.
    a->SetTrigger("In");
    e.Run(2, 0.1f);
    EXPECT_EQ(Notices().back(), "enter Covered @5");
    // Out reached its end at frame 5 and used up that step's transition, so the trigger is still
    // set; Covered consumes it at frame 6.
    EXPECT_TRUE(a->GetTrigger("In"));
    e.Step(0.1f);
    EXPECT_EQ(Notices().back(), "enter In @6");
    EXPECT_FALSE(a->GetTrigger("In"));
    // In started at frame 6 with no time elapsed, so frame 10 stands at 0.4 s of 0.5 and frame 11
    // ends it.
    e.Run(4, 0.1f);
    EXPECT_EQ(Notices().back(), "enter In @6");
    e.Step(0.1f);
    EXPECT_EQ(Notices().back(), "exit In @11");
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo().IsName("Hidden"));
}

TEST(Animator, ExitEventOfTheWatchBehaviourDrivesAnOverlay) {
    // The overlay pattern: subscribe to the exit of every watch behaviour, once each.
    Engine e;
    Notices().clear();
    Animator* a = MakeAnimator(Overlay(0.2f));
    std::vector<std::string> finished;
    auto watches = a->GetBehaviours<Watch>();
    // Out, Covered and In have one instance each.
    ASSERT_EQ(watches.size(), 3u);
    for (Watch* w : watches)
        w->OnExit += [&, a](const AnimatorStateInfo& info) {
            // The exit of Covered arrives here too and matches neither name.
            if (info.IsName("Out")) {
                finished.push_back("out @" + std::to_string(Time::frameCount()));
                a->SetTrigger("In");
            } else if (info.IsName("In")) {
                finished.push_back("in @" + std::to_string(Time::frameCount()));
            }
        };
    e.Run(10, 0.1f);
    // Out ends at frame 2; the trigger set in the exit is taken by Covered in the next step.
    EXPECT_EQ(finished, (Lines{"out @2", "in @8"}));
}

TEST(Animator, SpeedScalesTheStateTimeAndZeroHoldsIt) {
    Engine e;
    Notices().clear();
    Animator* a = MakeAnimator(Overlay(0.5f));
    a->speed = 0.5f;
    // At half speed a frame of 0.1 s adds 0.05 s, so the 0.5 s of Out take ten frames instead of
    // five.
    e.Run(9, 0.1f);
    EXPECT_EQ(Notices().size(), 1u);
    e.Step(0.1f);
    EXPECT_EQ(Notices().back(), "enter Covered @10");
    a->speed = 0;
    a->SetTrigger("In");
    // A trigger needs no state time, so the transition happens even at speed 0. In cannot reach
    // its exit time afterwards, however many frames pass.
    e.Run(2, 0.1f);
    EXPECT_EQ(Notices().back(), "enter In @11");
    e.Run(50, 0.1f);
    EXPECT_EQ(Notices().back(), "enter In @11");
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo().normalizedTime, 0.0f);
}

TEST(Animator, UnscaledModeIgnoresTheTimeScale) {
    Engine e;
    Notices().clear();
    e.SetTimeScale(0);
    Animator* scaled = MakeAnimator(Overlay(0.5f));
    Animator* unscaled = MakeAnimator(Overlay(0.5f));
    unscaled->updateMode = AnimatorUpdateMode::UnscaledTime;
    // Five frames of 0.1 s complete the 0.5 s of Out for the unscaled animator, while the scaled
    // one receives zero time.
    e.Run(5, 0.1f);
    EXPECT_TRUE(scaled->GetCurrentAnimatorStateInfo().IsName("Out"));
    EXPECT_TRUE(unscaled->GetCurrentAnimatorStateInfo().IsName("Covered"));
}

TEST(Animator, PlayIsTakenUpInTheNextStepAndRestartsOnlyWithATime) {
    Engine e;
    Notices().clear();
    Animator* a = MakeAnimator(Overlay(0.5f));
    e.Step(0.1f);
    a->Play("Covered");
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo().IsName("Out"));
    e.Step(0.1f);
    EXPECT_EQ(Notices(), (Lines{"enter Out @1", "exit Out @2", "enter Covered @2"}));
    a->Play("Covered");  // already current: goes on
    e.Step(0.1f);
    EXPECT_EQ(Notices().size(), 3u);
    // Covered was entered at frame 2 with time 0 and is 1 s long, so one further frame gives 0.1.
    // A restart would have added two notices.
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo().normalizedTime, 0.1f, 1e-6f);
    a->Play("Covered", 0, 0.5f);  // with a time: restarts there
    e.Step(0.1f);
    EXPECT_EQ(Notices().back(), "enter Covered @4");
    // The step that takes up Play does not advance the new state, so the time is exactly the one
    // asked for.
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo().normalizedTime, 0.5f, 1e-6f);

    // Cleared so that the message found below can come only from this Play, which is reported and
    // leaves the current state alone.
    Log::Clear();
    a->Play("Nowhere");
    EXPECT_TRUE(Log::Contains("Nowhere"));
    e.Step(0.1f);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo().IsName("Covered"));
}

TEST(Animator, DisablingForgetsTheStateAndEnablingStartsOverWithoutExit) {
    Engine e;
    Notices().clear();
    Animator* a = MakeAnimator(Overlay(0.5f));
    e.Run(3, 0.1f);
    a->SetTrigger("In");
    a->gameObject()->SetActive(false);
    e.Run(10, 0.1f);
    // Deactivating gives no exit notice, so code that waits for OnExit is not called when the
    // object is switched off.
    EXPECT_EQ(Notices(), (Lines{"enter Out @1"}));
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo().name, "");
    a->gameObject()->SetActive(true);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo().IsName("Out"));
    EXPECT_FALSE(a->GetTrigger("In"));
    e.Step(0.1f);
    // Frames go on counting while the object is inactive: 3 + 10 + 1 = 14. The trigger set before
    // was dropped as well.
    EXPECT_EQ(Notices().back(), "enter Out @14");
}

TEST(Animator, ExitTimeCarriesTheOvershootIntoTheNextState) {
    Engine e;
    Notices().clear();
    Animator* a = MakeAnimator(Overlay(0.25f));
    e.Run(3, 0.1f);  // 0.3 s: Out left at 0.25, Covered starts at 0.05
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo().IsName("Covered"));
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo().normalizedTime, 0.05f, 1e-6f);
}

TEST(Animator, ClonesGetTheirOwnBehaviours) {
    Engine e;
    Notices().clear();
    StateMachineBehaviour::Register<Watch>("Watch");
    GameObject* t = GameObject::CreateTemplate("OverlayTemplate");
    t->AddComponent<Animator>()->SetRuntimeAnimatorController(Overlay());
    GameObject* one = Instantiate(t);
    GameObject* two = Instantiate(t);
    auto a = one->GetComponent<Animator>()->GetBehaviours<Watch>();
    auto b = two->GetComponent<Animator>()->GetBehaviours<Watch>();
    ASSERT_EQ(a.size(), 3u);
    ASSERT_EQ(b.size(), 3u);
    EXPECT_NE(a[0], b[0]);
    e.Step(0.1f);
    // One enter per clone and none from the template, which holds behaviours of its own but is not
    // stepped.
    EXPECT_EQ(Notices(), (Lines{"enter Out @1", "enter Out @1"}));
    EXPECT_TRUE(t->GetComponent<Animator>()->GetBehaviours<Watch>().size() == 3u);
}

TEST(Animator, ControllerDataReadsStatesTransitionsAndHashes) {
    auto c = Overlay();
    EXPECT_EQ(c->defaultState, "Out");
    EXPECT_EQ(c->triggers, (std::vector<std::string>{"In"}));
    ASSERT_EQ(c->states.size(), 4u);
    // States keep the order of the data: index 0 is Out and index 1 is Covered.
    EXPECT_TRUE(c->states[1].loop);
    EXPECT_EQ(c->states[1].transitions[0].trigger, "In");
    EXPECT_FALSE(c->states[1].transitions[0].hasExitTime);
    EXPECT_TRUE(c->states[0].transitions[0].hasExitTime);

    Engine e;
    Animator* a = MakeAnimator(c);
    AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo();
    // A state answers to its bare name and to the name with the layer in front, while
    // shortNameHash covers the bare name.
    EXPECT_TRUE(info.IsName("Base Layer.Out"));
    EXPECT_FALSE(info.IsName("In"));
    EXPECT_EQ(info.shortNameHash, Animator::StringToHash("Out"));
    EXPECT_TRUE(a->HasState(0, Animator::StringToHash("Hidden")));
    EXPECT_FALSE(a->HasState(0, Animator::StringToHash("Gone")));
}
