/*
 * Runs a SceneStack through its operations and compares what happened, line by line, with an
 * expected trace. Scene life-cycle steps and the stack's begin and end events go to one shared
 * list, which shows their order relative to each other. A test either runs an operation to its end
 * with Run, or starts it with StartTask and advances frames by hand to look inside it. The list
 * keeps growing until it is cleared, so the set-up's lines must be emptied before the part that is
 * measured.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "StackTestSupport.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "framework/SceneStack.h"
#include "framework/SceneStacker.h"

using namespace stacktest;
using game::SceneArguments;
using game::SceneStack;
using game::SceneStackSetting;

namespace {

// The operations under test. N is the scene that the pushing ones bring in, so it stays apart from
// the S1 to S3 already stacked.
enum class Op { Push, Pop, PopAndPush, Clear, ClearAndPush };

// Labels an operation in failure messages. The switch has no default, so a compiler that warns
// about unhandled enumerators points here when an Op is added; the last return covers values
// outside the enum.
const char* OpName(Op op) {
    switch (op) {
        case Op::Push: return "Push";
        case Op::Pop: return "Pop";
        case Op::PopAndPush: return "PopAndPush";
        case Op::Clear: return "Clear";
        case Op::ClearAndPush: return "ClearAndPush";
    }
    return "?";
}

class Stacks : public StackTest {
protected:
    Stacks() {
        // "Extra" is registered so that it can be loaded, but MakeStack's setting does not list
        // it: it serves as a source scene to be merged into N.
        for (const char* name : {"S1", "S2", "S3", "N", "Extra"}) RegisterScene(name);
    }

    // Builds stack number 2, the number the failure test expects in its reports. Both handlers are
    // in place before the first push, so the pushes of Fill are traced too and Fill has to empty
    // the list.
    std::unique_ptr<SceneStack> MakeStack(bool nestable) {
        SceneStackSetting setting{2, {"S1", "S2", "S3", "N"}, nestable};
        auto stack = std::make_unique<SceneStack>(2, &setting);
        // The event names the top before and the top after the change. Popping S3 off S1, S2, S3
        // gives begin(S3,S2); a side with no scene prints as null.
        stack->OnBeginStackChanging.Add([](std::optional<std::string> last, std::optional<std::string> next) {
            trace().push_back("begin(" + NameOrNull(last) + "," + NameOrNull(next) + ")");
        });
        stack->OnEndStackChanging.Add([] { trace().push_back("end"); });
        return stack;
    }

    // Pushes S1 .. Sn and empties the trace.
    void Fill(SceneStack& stack, int n) {
        // Each push runs to its end before the next begins, which gives the order S1 to Sn from
        // the bottom. n may be 0 to 3, as no further S scenes are registered; 0 pushes nothing but
        // still empties the trace.
        for (int i = 1; i <= n; ++i) Run(stack.Push("S" + std::to_string(i)));
        trace().clear();
    }

    // Hands back the task without running it to its end; the caller does that with Run.
    engine::Task<> Start(SceneStack& stack, Op op) {
        switch (op) {
            case Op::Push: return stack.Push("N");
            case Op::Pop: return stack.Pop();
            case Op::PopAndPush: return stack.PopAndPush("N");
            case Op::Clear: return stack.Clear();
            case Op::ClearAndPush: return stack.ClearAndPush("N");
        }
        return {};
    }
};

// The appearing of the new scene N once it has been loaded.
const Trace kNewTop = {"+N", "N.DidLoad off", "N.WillAppear off", "end", "N.DidAppear on"};

// Strings trace pieces together so that the cases can share their common parts.
// Join({{"begin(null,N)"}, kNewTop}) gives 1 + 5 = 6 lines.
Trace Join(std::initializer_list<Trace> parts) {
    Trace out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// How S3 leaves when it is the active top: still on in WillDisappear, off from DidDisappear
// onward, and unloaded after its last step.
const Trace kS3Leaves = {"S3.WillDisappear on", "S3.DidDisappear off", "S3.WillUnload off", "-S3"};

// One row of the table: stack this many scenes, run the operation, then expect exactly this trace
// and these scene names, bottom first.
struct OperationCase {
    Op op;
    bool nestable;
    int scenes;  // stacked before the operation
    Trace trace;
    std::vector<std::string> after;
};

// Five operations, plain and nestable, from 0, 1 and 3 scenes: 30 rows. The three depths stand for
// an empty stack, a lone top and a top with scenes under it. Pop and Clear on an empty stack
// expect no lines at all, not even begin and end. The rows copy kNewTop and kS3Leaves while they
// are built, so both must stay defined above this table: globals of one file are initialised in
// order.
const OperationCase kOperationCases[] = {
    // Push
    {Op::Push, false, 0, Join({{"begin(null,N)"}, kNewTop}), {"N"}},
    {Op::Push, false, 1, Join({{"begin(S1,N)", "S1.WillDisappear on", "S1.DidDisappear off"}, kNewTop}), {"S1", "N"}},
    {Op::Push, false, 3, Join({{"begin(S3,N)", "S3.WillDisappear on", "S3.DidDisappear off"}, kNewTop}),
     {"S1", "S2", "S3", "N"}},
    {Op::Push, true, 0, Join({{"begin(null,N)"}, kNewTop}), {"N"}},
    {Op::Push, true, 1, Join({{"begin(S1,N)"}, kNewTop}), {"S1", "N"}},
    {Op::Push, true, 3, Join({{"begin(S3,N)"}, kNewTop}), {"S1", "S2", "S3", "N"}},
    // Pop
    {Op::Pop, false, 0, {}, {}},
    {Op::Pop, false, 1, {"begin(S1,null)", "S1.WillDisappear on", "S1.DidDisappear off", "S1.WillUnload off", "-S1", "end"},
     {}},
    {Op::Pop, false, 3, Join({{"begin(S3,S2)"}, kS3Leaves, {"S2.WillAppear off", "end", "S2.DidAppear on"}}),
     {"S1", "S2"}},
    {Op::Pop, true, 0, {}, {}},
    {Op::Pop, true, 1, {"begin(S1,null)", "S1.WillUnload on", "-S1", "end"}, {}},
    // The popped scene leaves without the disappearing steps; the new top appears again while active.
    {Op::Pop, true, 3, {"begin(S3,S2)", "S3.WillUnload on", "-S3", "S2.WillAppear on", "end", "S2.DidAppear on"},
     {"S1", "S2"}},
    // PopAndPush: the old top disappears and goes on a nestable stack too.
    {Op::PopAndPush, false, 0, Join({{"begin(null,N)"}, kNewTop}), {"N"}},
    {Op::PopAndPush, false, 1,
     Join({{"begin(S1,N)", "S1.WillDisappear on", "S1.DidDisappear off", "S1.WillUnload off", "-S1"}, kNewTop}), {"N"}},
    {Op::PopAndPush, false, 3, Join({{"begin(S3,N)"}, kS3Leaves, kNewTop}), {"S1", "S2", "N"}},
    {Op::PopAndPush, true, 0, Join({{"begin(null,N)"}, kNewTop}), {"N"}},
    {Op::PopAndPush, true, 1,
     Join({{"begin(S1,N)", "S1.WillDisappear on", "S1.DidDisappear off", "S1.WillUnload off", "-S1"}, kNewTop}), {"N"}},
    {Op::PopAndPush, true, 3, Join({{"begin(S3,N)"}, kS3Leaves, kNewTop}), {"S1", "S2", "N"}},
    // Clear: only the top disappears; the others are unloaded from the top down; one end event.
    {Op::Clear, false, 0, {}, {}},
    {Op::Clear, false, 1, {"begin(S1,null)", "S1.WillDisappear on", "S1.DidDisappear off", "S1.WillUnload off", "-S1", "end"},
     {}},
    {Op::Clear, false, 3,
     Join({{"begin(S3,null)"}, kS3Leaves, {"S2.WillUnload off", "-S2", "S1.WillUnload off", "-S1", "end"}}), {}},
    {Op::Clear, true, 0, {}, {}},
    {Op::Clear, true, 1, {"begin(S1,null)", "S1.WillDisappear on", "S1.DidDisappear off", "S1.WillUnload off", "-S1", "end"},
     {}},
    {Op::Clear, true, 3, Join({{"begin(S3,null)"}, kS3Leaves, {"S2.WillUnload on", "-S2", "S1.WillUnload on", "-S1", "end"}}),
     {}},
    // ClearAndPush
    {Op::ClearAndPush, false, 0, Join({{"begin(null,N)"}, kNewTop}), {"N"}},
    {Op::ClearAndPush, false, 1,
     Join({{"begin(S1,N)", "S1.WillDisappear on", "S1.DidDisappear off", "S1.WillUnload off", "-S1"}, kNewTop}), {"N"}},
    {Op::ClearAndPush, false, 3,
     Join({{"begin(S3,N)"}, kS3Leaves, {"S2.WillUnload off", "-S2", "S1.WillUnload off", "-S1"}, kNewTop}), {"N"}},
    {Op::ClearAndPush, true, 0, Join({{"begin(null,N)"}, kNewTop}), {"N"}},
    {Op::ClearAndPush, true, 1,
     Join({{"begin(S1,N)", "S1.WillDisappear on", "S1.DidDisappear off", "S1.WillUnload off", "-S1"}, kNewTop}), {"N"}},
    {Op::ClearAndPush, true, 3,
     Join({{"begin(S3,N)"}, kS3Leaves, {"S2.WillUnload on", "-S2", "S1.WillUnload on", "-S1"}, kNewTop}), {"N"}},
};

}  // namespace

TEST_F(Stacks, EachOperationCallsTheLifeCycleStepsInItsOrder) {
    for (const OperationCase& c : kOperationCases) {
        SCOPED_TRACE(std::string(OpName(c.op)) + (c.nestable ? " nestable" : " plain") + " from " +
                     std::to_string(c.scenes));
        auto stack = MakeStack(c.nestable);
        Fill(*stack, c.scenes);
        // Run returns when the whole task is done, so the trace also holds the DidAppear that
        // comes after the end event.
        Run(Start(*stack, c.op));
        EXPECT_EQ(trace(), c.trace);
        EXPECT_EQ(Names(*stack), c.after);
        EXPECT_FALSE(stack->InProcessOfStacking());
        // Only the top of a plain stack is active; every scene of a nestable one is.
        auto records = stack->DataToArray();
        for (size_t i = 0; i < records.size(); ++i) {
            // DataToArray lists the scenes bottom first, so i + 1 == size marks the top. After a
            // push onto three scenes the size is 4 and i = 3 is the one expected active on a plain
            // stack. The sum also avoids subtracting from an unsigned size.
            bool expected = c.nestable || i + 1 == records.size();
            EXPECT_EQ(records[i]->IsActive(), expected) << records[i]->SceneName();
            // This must be an ASSERT, since the next line reads through the pointer.
            ASSERT_NE(records[i]->Scene(), nullptr);
            EXPECT_EQ(records[i]->Scene()->GetRootGameObjects()[0]->activeSelf(), expected);
        }
        // The next case loads scenes of the same names into the same engine, so this case's scenes
        // have to go first. The lines this adds are emptied by the next Fill, even one of 0
        // scenes.
        Run(stack->Clear());
    }
}

TEST_F(Stacks, ACoveredSceneAppearsAgainWithoutANewLoadWhenTheSceneAboveIsPopped) {
    auto stack = MakeStack(false);
    Fill(*stack, 1);
    Run(stack->Push("N"));
    trace().clear();
    Run(stack->Pop());
    // Neither "+S1" nor S1.DidLoad shows up: S1 stayed loaded while it was covered, and only its
    // appearing steps run again.
    EXPECT_EQ(trace(), (Trace{"begin(N,S1)", "N.WillDisappear on", "N.DidDisappear off", "N.WillUnload off", "-N",
                              "S1.WillAppear off", "end", "S1.DidAppear on"}));
}

TEST_F(Stacks, AnAlreadyLoadedSceneIsPushedWithoutLoadingIt) {
    engine::Scene* scene = engine.Get<engine::SceneManager>().LoadScene("S1");
    ASSERT_NE(scene, nullptr);
    auto stack = MakeStack(false);
    // Read after the test's own load, so that any further load made by the push would show as a
    // difference.
    int loads = engine.Get<engine::SceneManager>().loadCount();
    Run(stack->Push(scene));
    // "+S1" stands before the begin event because the test loaded the scene itself. A push by name
    // has its "+" line after begin.
    EXPECT_EQ(trace(), (Trace{"+S1", "begin(null,S1)", "S1.DidLoad off", "S1.WillAppear off", "end", "S1.DidAppear on"}));
    EXPECT_EQ(engine.Get<engine::SceneManager>().loadCount(), loads);
    EXPECT_EQ(Names(*stack), (std::vector<std::string>{"S1"}));
}

TEST_F(Stacks, ABeginHandlerThatPausesHoldsTheOperationUntilResumed) {
    auto stack = MakeStack(false);
    Fill(*stack, 1);
    // Added after the tracing handler of MakeStack. The pause is set inside the begin event, which
    // is the moment just before the operation looks at it.
    stack->OnBeginStackChanging.Add([&](auto, auto) { stack->SetIsPausing(true); });
    engine::TaskHandle op = engine.StartTask(stack->Push("N"));
    Frames(10);
    EXPECT_EQ(trace(), (Trace{"begin(S1,N)"}));
    EXPECT_TRUE(stack->InProcessOfStacking());
    EXPECT_EQ(Names(*stack), (std::vector<std::string>{"S1"}));
    // The wait comes before WillDisappear, so the old top is still active and on the stack while
    // the operation is held.
    EXPECT_TRUE(stack->Peek()->IsActive());

    // Taking the pause back between frames lets the operation go on at the next frame's check.
    stack->SetIsPausing(false);
    EXPECT_EQ(trace().size(), 1u);
    Frames(1);
    // This one frame takes S1 away and goes as far as loading N; "+N" needs a later frame.
    EXPECT_EQ(trace(), (Trace{"begin(S1,N)", "S1.WillDisappear on", "S1.DidDisappear off"}));
    // The limit of 50 frames turns an operation that hangs into a failed check below instead of an
    // endless test.
    for (int i = 0; i < 50 && !op.IsDone(); ++i) Frames(1);
    EXPECT_EQ(trace().back(), "N.DidAppear on");
}

TEST_F(Stacks, PausingAfterTheBeginDoesNotHoldARunningOperation) {
    auto stack = MakeStack(false);
    Fill(*stack, 1);
    // StartTask runs the operation at once through its begin event and past the pause check, as
    // nothing is paused yet.
    engine::TaskHandle op = engine.StartTask(stack->Push("N"));
    stack->SetIsPausing(true);  // after the pause wait: only consulted right after the begin
    while (!op.IsDone() && engine.frameCount() < 50) Frames(1);
    EXPECT_TRUE(op.IsDone());
    EXPECT_EQ(Names(*stack), (std::vector<std::string>{"S1", "N"}));
}

TEST_F(Stacks, NoSceneUpdateWhileInProcessButTheBackKeyIsStillOffered) {
    Behaviour("S1").traceUpdates = true;
    Behaviour("N").traceUpdates = true;
    // Of the two scenes S1 alone takes the key, so the answer of InputAndroidBackKey tells which
    // scene was asked.
    Behaviour("S1").backKey = true;
    // Three waiting frames in DidLoad keep the change going while N is already on top, so the loop
    // below meets both scenes as the top.
    Behaviour("N").waitFrames["DidLoad"] = 3;
    auto stack = MakeStack(false);
    Fill(*stack, 1);

    stack->UpdateScenes(kFrame);
    EXPECT_EQ(trace(), (Trace{"S1.Update"}));
    trace().clear();

    engine::TaskHandle op = engine.StartTask(stack->Push("N"));
    int frames = 0;
    while (stack->InProcessOfStacking() && frames++ < 50) {
        stack->UpdateScenes(kFrame);
        // The top during the change is S1 until N is added, then N: each is asked, neither is updated.
        EXPECT_EQ(stack->InputAndroidBackKey(), stack->Peek()->SceneName() == "S1");
        Frames(1);
    }
    for (const auto& line : trace()) EXPECT_EQ(line.find(".Update"), std::string::npos) << line;
    // Once the change is over, updates reach the new top again.
    stack->UpdateScenes(kFrame);
    EXPECT_EQ(trace().back(), "N.Update");
    EXPECT_TRUE(op.IsDone());
}

TEST_F(Stacks, TheStackCountsAsChangedFromItsEndWhileSceneDidAppearStillRuns) {
    Behaviour("N").traceUpdates = true;
    // The five frames spent in DidAppear open a gap between the end event and the end of the task,
    // and the checks below look into that gap.
    Behaviour("N").waitFrames["DidAppear"] = 5;
    auto stack = MakeStack(false);
    engine::TaskHandle op = engine.StartTask(stack->Push("N"));
    // The emptiness test comes first because back() on an empty vector is undefined.
    for (int i = 0; i < 50 && (trace().empty() || trace().back() != "N.DidAppear on"); ++i) Frames(1);
    ASSERT_EQ(trace().back(), "N.DidAppear on");
    EXPECT_FALSE(stack->InProcessOfStacking());
    EXPECT_FALSE(op.IsDone());
    stack->UpdateScenes(kFrame);
    EXPECT_EQ(trace().back(), "N.Update");
    // Six frames outlast the five that DidAppear waits.
    Frames(6);
    EXPECT_TRUE(op.IsDone());
}

TEST_F(Stacks, StepsWaitForTheTasksTheyReturn) {
    Behaviour("N").waitFrames = {{"DidLoad", 4}, {"WillAppear", 2}};
    auto stack = MakeStack(false);
    // Run gives the number of frames the task took. The sum of 7 shows that the steps wait one
    // after the other: running side by side they would take fewer.
    int frames = Run(stack->Push("N"));
    // One frame to load, then the two waits.
    EXPECT_EQ(frames, 1 + 4 + 2);
    EXPECT_EQ(trace(), Join({{"begin(null,N)"}, kNewTop}));
}

TEST_F(Stacks, StepsWhoseSwitchIsOffAreNotCalled) {
    Behaviour("N").switches = false;
    auto stack = MakeStack(false);
    Run(stack->Push("N"));
    Run(stack->Pop());
    // The switches govern the controller's steps alone; loading, unloading and the stack's two
    // events still take place.
    EXPECT_EQ(trace(), (Trace{"begin(null,N)", "+N", "end", "begin(N,null)", "-N", "end"}));
}

TEST_F(Stacks, SceneDidLoadSeesItsOwnRecordOnTopAndInactive) {
    auto stack = MakeStack(false);
    Fill(*stack, 1);
    Behaviour("N").onStep = [&](game::SceneController& c, const std::string& step) {
        if (step != "DidLoad") return;
        auto top = stack->Peek();
        // Inside a lambda a failed ASSERT leaves just the lambda, not the test. The "checked" line
        // at its end is therefore what proves that the handler ran all the way through.
        ASSERT_NE(top, nullptr);
        EXPECT_EQ(top->SceneController(), &c);
        EXPECT_FALSE(top->IsActive());
        EXPECT_TRUE(stack->InProcessOfStacking());
        trace().push_back("checked");
    };
    Run(stack->Push("N"));
    EXPECT_NE(std::find(trace().begin(), trace().end(), "checked"), trace().end());
}

TEST_F(Stacks, ArgumentsAreTheCallersSetOrANewEmptyOne) {
    auto stack = MakeStack(false);
    Run(stack->Push("S1"));
    auto* first = stack->Peek()->SceneController();
    ASSERT_NE(first->Arguments(), nullptr);
    // Push was given no arguments, yet the controller has a set of its own, which is empty rather
    // than null.
    EXPECT_FALSE(first->Arguments()->HasKey("x"));

    auto arguments = std::make_shared<SceneArguments>();
    arguments->SetInt("level", 3);
    Run(stack->Push("N", arguments));
    auto* second = stack->Peek()->SceneController();
    // The pointers are equal, so the scene shares the caller's set and has no copy of it.
    EXPECT_EQ(second->Arguments(), arguments);
    arguments->SetInt("level", 4);  // the pusher's later change is seen
    EXPECT_EQ(second->Arguments()->GetInt("level", 0), 4);
}

TEST_F(Stacks, SourceScenesAreMergedIntoTheAddedSceneBeforeSceneDidLoad) {
    Behaviour("N").sourceScenes = {"Extra"};
    auto stack = MakeStack(false);
    std::vector<std::string> rootsAtDidLoad;
    Behaviour("N").onStep = [&](game::SceneController& c, const std::string& step) {
        if (step != "DidLoad") return;
        for (auto* root : c.gameObject()->scene()->GetRootGameObjects()) rootsAtDidLoad.push_back(root->name);
    };
    Run(stack->Push("N"));
    // N's own root comes first and the merged one behind it; the index 1 used below relies on this
    // order.
    EXPECT_EQ(rootsAtDidLoad, (std::vector<std::string>{"N", "Extra"}));
    // The source scene no longer exists by its own name once its roots have moved into N.
    EXPECT_EQ(engine.Get<engine::SceneManager>().GetSceneByName("Extra"), nullptr);
    // The merged objects appear and go with the scene.
    engine::Scene* scene = stack->Peek()->Scene();
    EXPECT_TRUE(scene->GetRootGameObjects()[1]->activeSelf());
    Run(stack->Pop());
    EXPECT_EQ(trace().back(), "end");
    EXPECT_NE(std::find(trace().begin(), trace().end(), "-Extra"), trace().end());
}

TEST_F(Stacks, EveryUnloadAsksTheEngineToReleaseUnusedAssets) {
    auto stack = MakeStack(false);
    Fill(*stack, 3);
    // Compared as a difference, so that requests made before this point don't count.
    int before = engine.Get<engine::Resources>().unloadUnusedAssetsCount();
    Run(stack->Clear());
    // Clearing three scenes asks three times, once for each unload and not once for the whole
    // Clear.
    EXPECT_EQ(engine.Get<engine::Resources>().unloadUnusedAssetsCount(), before + 3);
}

TEST_F(Stacks, NestableBackKeyGoesBottomUpToActiveScenesOnly) {
    for (const char* s : {"S1", "S2", "S3"}) Behaviour(s).traceBackKey = true;
    Behaviour("S2").backKey = true;
    auto stack = MakeStack(true);
    Fill(*stack, 3);
    EXPECT_TRUE(stack->InputAndroidBackKey());
    // S1 is asked and declines, S2 takes the key, and S3 above it is not asked any more.
    EXPECT_EQ(trace(), (Trace{"S1.Back", "S2.Back"}));

    trace().clear();
    // Index 0 is the bottom scene S1. Made inactive it is passed over, and with S2 declining the
    // offer goes on to S3 and ends as false.
    stack->DataToArray()[0]->SetActive(false);
    Behaviour("S2").backKey = false;
    EXPECT_FALSE(stack->InputAndroidBackKey());
    EXPECT_EQ(trace(), (Trace{"S2.Back", "S3.Back"}));
}

TEST_F(Stacks, NestableStacksUpdateEveryScene) {
    for (const char* s : {"S1", "S2", "S3"}) Behaviour(s).traceUpdates = true;
    auto plain = MakeStack(false);
    Fill(*plain, 3);
    plain->UpdateScenes(kFrame);
    EXPECT_EQ(trace(), (Trace{"S3.Update"}));
    // Both stacks use the same scene names, so the first is emptied before the second loads them.
    Run(plain->Clear());

    auto nestable = MakeStack(true);
    Fill(*nestable, 3);
    nestable->DataToArray()[1]->SetActive(false);  // active or not
    nestable->UpdateScenes(kFrame);
    EXPECT_EQ(trace(), (Trace{"S1.Update", "S2.Update", "S3.Update"}));
}

TEST_F(Stacks, ASceneThatCannotBeStackedLeavesTheStackAsItWas) {
    // Registered, so it loads, but without a controller; "Unregistered" already fails at the load.
    // The two names reach the two different points of failure.
    RegisterScene("NoController", SceneLayout{.controller = false});
    auto stack = MakeStack(false);
    Fill(*stack, 1);
    for (const char* name : {"Unregistered", "NoController"}) {
        SCOPED_TRACE(name);
        trace().clear();
        Run(stack->Push(name));
        EXPECT_FALSE(stack->InProcessOfStacking());
        EXPECT_EQ(Names(*stack), (std::vector<std::string>{"S1"}));
        // The covered top comes back.
        EXPECT_TRUE(stack->Peek()->IsActive());
        // S1 had already disappeared for the push, so it goes through its appearing steps again
        // after the failure.
        EXPECT_EQ(trace().back(), "S1.DidAppear on");
    }
    // The scene did load before it was refused, so it has to be unloaded again and not left behind
    // in the engine.
    EXPECT_EQ(engine.Get<engine::SceneManager>().GetSceneByName("NoController"), nullptr);
}

TEST_F(Stacks, LoadsThatOverlapOnTwoStacksEachStackTheirOwnScene) {
    auto first = MakeStack(false);
    SceneStackSetting other{6, {"S2"}, false};
    SceneStack second(6, &other);
    // Neither push is waited for, so both loads are under way together. Each stack has to pick up
    // the scene it asked for, whichever load finishes first.
    engine::TaskHandle a = engine.StartTask(first->Push("S1"));
    engine::TaskHandle b = engine.StartTask(second.Push("S2"));
    for (int i = 0; i < 20 && !(a.IsDone() && b.IsDone()); ++i) Frames(1);
    EXPECT_EQ(Names(*first), (std::vector<std::string>{"S1"}));
    EXPECT_EQ(Names(second), (std::vector<std::string>{"S2"}));
    EXPECT_TRUE(first->Peek()->IsActive() && second.Peek()->IsActive());
}

namespace {

// Collects the failures handed to the stacker's handler while it lives.
class FailureLog {
public:
    // The handler keeps a pointer to this log, so the log must stay where it was made; the
    // destructor takes the handler out again. There is one handler for all, so a second log would
    // replace the first.
    FailureLog() {
        game::SceneStackerServices::Installed().SceneFailureHandler = [this](const game::SceneFailure& f) { failures.push_back(f); };
    }
    ~FailureLog() { game::SceneStackerServices::Installed().SceneFailureHandler = nullptr; }
    std::vector<game::SceneFailure> failures;
};

}  // namespace

// A life-cycle step that throws, at once or after waiting frames, ends there: the operation takes its
// next steps and ends as usual, the stack takes frames again, and the scene's failure is reported once.
TEST_F(Stacks, AStepThatThrowsIsReportedAndTheOperationStillEnds) {
    // The expected course of one round: push N onto S1, one update, pop N. The list is the same
    // for all rounds, since a throwing step is still traced and those after it still run.
    const Trace full = {"begin(S1,N)",    "S1.WillDisappear on", "S1.DidDisappear off", "+N",
                        "N.DidLoad off",  "N.WillAppear off",    "end",                 "N.DidAppear on",
                        "N.Update",       "begin(N,S1)",         "N.WillDisappear on",  "N.DidDisappear off",
                        "N.WillUnload off", "-N",                "S1.WillAppear off",   "end",
                        "S1.DidAppear on"};
    for (const char* step : {"DidLoad", "WillAppear", "DidAppear", "WillDisappear", "DidDisappear", "WillUnload"}) {
        // With 0 the step throws right away, with 2 it first waits two frames and throws on a
        // later one.
        for (int wait : {0, 2}) {
            SCOPED_TRACE(std::string(step) + " after " + std::to_string(wait) + " frames");
            FailureLog log;
            // Behaviours persist between rounds; without this N would still throw at the previous
            // round's step as well.
            Behaviours().clear();
            auto stack = MakeStack(false);
            Fill(*stack, 1);
            Behaviour("N").traceUpdates = true;
            Behaviour("N").waitFrames[step] = wait;
            Behaviour("N").throwAt = {step};
            Run(stack->Push("N"));
            EXPECT_FALSE(stack->InProcessOfStacking());
            stack->UpdateScenes(kFrame);
            Run(stack->Pop());
            EXPECT_FALSE(stack->InProcessOfStacking());
            EXPECT_EQ(trace(), full);
            EXPECT_EQ(Names(*stack), (std::vector<std::string>{"S1"}));
            EXPECT_TRUE(stack->Peek()->IsActive());
            ASSERT_EQ(log.failures.size(), 1u);
            EXPECT_EQ(log.failures[0].stackNumber, 2);
            EXPECT_EQ(log.failures[0].sceneName, "N");
            // For DidLoad this reads "SceneDidLoad: N.DidLoad broke": the step's name with "Scene"
            // in front, then the exception's own text.
            EXPECT_EQ(log.failures[0].what, std::string("Scene") + step + ": N." + step + " broke");
            // Takes S1 out of the engine so that the next round starts from an empty stack and
            // loads it anew.
            Run(stack->Clear());
            trace().clear();
        }
    }
}

// A SceneUpdate that throws is caught every frame and reported once; the stack goes on.
TEST_F(Stacks, AnUpdateThatThrowsIsReportedOnceAndTheStackGoesOn) {
    FailureLog log;
    Behaviour("N").onUpdate = [](game::SceneController&, float) { throw std::logic_error("no update"); };
    auto stack = MakeStack(false);
    Run(stack->Push("N"));
    // Three updates throw three times, but the list below holds one failure.
    for (int i = 0; i < 3; ++i) stack->UpdateScenes(kFrame);
    ASSERT_EQ(log.failures.size(), 1u);
    EXPECT_EQ(log.failures[0].what, "SceneUpdate: no update");
    // The record remembers the failure, and a push onto the failed scene still works below.
    EXPECT_TRUE(stack->DataToArray()[0]->HasFailed());
    Run(stack->Push("S1"));
    EXPECT_EQ(Names(*stack), (std::vector<std::string>{"N", "S1"}));
}
