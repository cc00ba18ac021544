/*
 * Drives the SceneStacker component, which holds the numbered scene stacks, from start-up through
 * pushes, updates, the back key and failures. StartUp loads a first scene, puts the stacker on a
 * persistent object and starts Initialize with the fixture's settings, so settings, scene layouts
 * and start-up behaviours have to be set before it is called. Later operations are either run to
 * their end through PushCoroutine, or fired with calls such as Push and followed frame by frame.
 * Begin and end events are traced with their stack number in the same list as the scenes' steps.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "StackTestSupport.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/EventSystem.h"
#include "engine/Input.h"
#include "engine/ParticleSystem.h"
#include "engine/SceneManager.h"
#include "framework/OrderInLayerSetter.h"
#include "framework/SceneStacker.h"

using namespace stacktest;
using game::SceneArguments;
using game::SceneStacker;
using game::SceneStackSetting;
using game::SceneStackSettings;

namespace {

// A controller type that no scene here carries, so that a search for it has to come back empty.
class Unused : public game::SceneController {
    ENGINE_COMPONENT(Unused)
};

class Stacker : public StackTest {
protected:
    Stacker() {
        // Number, scene names, nestable. Stack 3 is the one nestable entry. The list is not in
        // number order (12 stands before 11), so it can't be the source of the sorted order the
        // tests expect. Number 5 must stay out, as a test below uses it as the unlisted one.
        settings.stackSettings = {
            {1, {"X1"}, false},
            {2, {"Logo", "A", "B", "C", "Orphan2"}, false},
            {3, {"X3"}, true},
            {4, {"X4"}, false},
            {6, {"X6"}, false},
            {7, {"X7"}, false},
            {12, {"MB"}, false},
            {11, {"Tr"}, false},
        };
        for (const char* name : {"X1", "Logo", "A", "B", "C", "X3", "X4", "X6", "X7", "MB", "Tr"}) RegisterScene(name);
    }

    // Loads the initial scene as the engine's first scene, makes the stacker and starts Initialize.
    engine::TaskHandle StartUp(const std::string& initial) {
        // The first scene is loaded before a stacker exists, as when the engine starts with it.
        // Clearing the trace drops its "+" line, which is why the initial scene shows none in the
        // expected traces.
        engine::Scene* first = engine.Get<engine::SceneManager>().LoadScene(initial);
        engine.SetActiveScene(first);
        trace().clear();
        engine::GameObject* system = engine::GameObject::Create("System");
        // The stacker has to survive the unloading of the scenes it manages, including the one
        // that is active now.
        engine.DontDestroyOnLoad(system);
        stacker = system->AddComponent<SceneStacker>();
        // Handlers are added before Initialize starts, because its first step already raises a
        // begin event.
        stacker->OnBeginStackChanging.Add([](int n, std::optional<std::string> last, std::optional<std::string> next) {
            trace().push_back("begin " + std::to_string(n) + " (" + NameOrNull(last) + "," + NameOrNull(next) + ")");
        });
        stacker->OnEndStackChanging.Add([](int n) { trace().push_back("end " + std::to_string(n)); });
        return stacker->StartCoroutine(stacker->Initialize(&settings));
    }
    // Gives Initialize up to 100 frames, then drops its trace so that a test sees its own lines
    // alone. ASSERT_TRUE returns from the function it stands in, so this helper has to return
    // void.
    void StartUpAndWait(const std::string& initial) {
        engine::TaskHandle init = StartUp(initial);
        for (int i = 0; i < 100 && !init.IsDone(); ++i) Frames(1);
        ASSERT_TRUE(init.IsDone());
        trace().clear();
    }

    std::vector<int> StackNumbers() const {
        std::vector<int> out;
        for (const auto& s : stacker->Stacks()) out.push_back(s->StackNumber());
        return out;
    }

    // Finds the first canvas of a stacked scene, covered ones included, or null when the scene is
    // on no stack.
    engine::Canvas* CanvasOf(const std::string& scene) {
        for (const auto& stack : stacker->Stacks())
            for (const auto& d : stack->DataToArray())
                if (d->SceneName() == scene) return d->CanvasDatas().at(0).Canvas.Get();
        return nullptr;
    }
    engine::GraphicRaycaster* RaycasterOf(const std::string& scene) {
        for (const auto& stack : stacker->Stacks())
            for (const auto& d : stack->DataToArray())
                if (d->SceneName() == scene) return d->GraphicRaycasters().at(0).Get();
        return nullptr;
    }

    // Initialize is given the address and runs over many frames, so this is a member and not a
    // local of StartUp.
    SceneStackSettings settings;
    // Null until StartUp. The component belongs to its game object, so the fixture does not delete
    // it.
    SceneStacker* stacker = nullptr;
};

}  // namespace

TEST_F(Stacker, InitializePushesTheRequiredScenesAndThenTheInitialSceneMarkedInitial) {
    // "Logo" is both a required scene and the initial one. It is skipped in its place between the
    // others and pushed last, giving the order MB, Tr, Logo.
    settings.requireSceneNames = {"MB", "Logo", "Tr"};
    RegisterScene("Logo", SceneLayout{.canvasOrder = 0});
    bool uiCameraOnAtLogo = false;
    // Runs inside Logo's DidLoad. It notes the camera's state there because the camera starts
    // disabled and has to be on by the time the initial scene comes up. stacker is a member and is
    // set by then.
    Behaviour("Logo").onStep = [&](game::SceneController& c, const std::string& step) {
        if (step != "DidLoad") return;
        uiCameraOnAtLogo = stacker->UICamera()->enabled();
        EXPECT_TRUE(c.Arguments()->GetBool(SceneArguments::IsInitialScene, false));
    };
    auto& scenes = engine.Get<engine::SceneManager>();

    engine::TaskHandle init = StartUp("Logo");
    // The first step runs at once: the initial scene's canvases are off, the cameras are made, the
    // "Root" scene is active and the first required scene is loading.
    engine::Scene* logo = scenes.GetSceneByName("Logo");
    // The initial scene is loaded but not stacked yet, so its canvas is kept from showing while
    // the required scenes come first.
    EXPECT_FALSE(logo->GetRootGameObjects()[0]->GetComponent<engine::Canvas>()->enabled());
    ASSERT_NE(stacker->UICamera(), nullptr);
    EXPECT_FALSE(stacker->UICamera()->enabled());
    ASSERT_NE(scenes.GetActiveScene(), nullptr);
    EXPECT_EQ(scenes.GetActiveScene()->name(), "Root");
    EXPECT_EQ(trace(), (Trace{"begin 12 (null,MB)"}));

    for (int i = 0; i < 100 && !init.IsDone(); ++i) Frames(1);
    ASSERT_TRUE(init.IsDone());
    EXPECT_EQ(trace(), (Trace{"begin 12 (null,MB)", "+MB", "MB.DidLoad off", "MB.WillAppear off", "end 12",
                              "MB.DidAppear on", "begin 11 (null,Tr)", "+Tr", "Tr.DidLoad off", "Tr.WillAppear off",
                              "end 11", "Tr.DidAppear on", "begin 2 (null,Logo)", "Logo.DidLoad off",
                              "Logo.WillAppear off", "end 2", "Logo.DidAppear on"}));
    EXPECT_TRUE(uiCameraOnAtLogo);
    // The initial scene was loaded once, by the engine, and is not pushed twice.
    EXPECT_EQ(stacker->GetSceneCount(2), 1);
    // Counts over the whole engine, since GetSceneCount(2) would not see a second Logo outside
    // stack 2.
    EXPECT_EQ(std::count_if(engine.Scenes().begin(), engine.Scenes().end(),
                            [](auto& s) { return s->name() == "Logo"; }),
              1);
    EXPECT_EQ(StackNumbers(), (std::vector<int>{12, 11, 2}));
    // The initial scene's canvas sorts on the UI camera again.
    auto* canvas = logo->GetRootGameObjects()[0]->GetComponent<engine::Canvas>();
    EXPECT_TRUE(canvas->enabled());
    EXPECT_EQ(canvas->worldCamera.Get(), stacker->UICamera());
}

TEST_F(Stacker, TheTwoCamerasAreMadeAsTheUserInterfaceNeedsThem) {
    StartUpAndWait("Logo");
    engine::Camera* clear = stacker->ClearCamera();
    engine::Camera* ui = stacker->UICamera();
    ASSERT_TRUE(clear && ui);
    EXPECT_EQ(clear->gameObject()->name, "ClearCamera");
    EXPECT_EQ(clear->clearFlags, engine::CameraClearFlags::SolidColor);
    EXPECT_EQ(clear->backgroundColor, engine::Color::black());
    // A mask of 0 selects no layer, so this camera does no more than fill the screen with its
    // colour. Its depth of -100 puts it below the UI camera's 50.
    EXPECT_EQ(clear->cullingMask, 0);
    EXPECT_EQ(clear->depth, -100);
    EXPECT_FALSE(clear->allowHDR || clear->allowMSAA);
    EXPECT_EQ(ui->gameObject()->name, "SceneUICamera");
    EXPECT_TRUE(ui->orthographic);
    EXPECT_EQ(ui->clearFlags, engine::CameraClearFlags::Depth);
    EXPECT_EQ(ui->cullingMask, 33);
    EXPECT_EQ(ui->depth, 50);
    EXPECT_FALSE(ui->allowHDR || ui->allowMSAA);
    auto* events = ui->GetComponent<engine::EventSystem>();
    ASSERT_NE(events, nullptr);
    EXPECT_EQ(events->pixelDragThreshold, 30);
    for (engine::Camera* c : {clear, ui}) {
        // Both cameras hang under the stacker's object, so they persist along with it when scenes
        // are unloaded.
        EXPECT_EQ(c->gameObject()->Parent(), stacker->gameObject());
        EXPECT_TRUE(c->gameObject()->activeSelf());
    }
}

TEST_F(Stacker, AnInitialSceneThatNoSettingListsStopsInitializeAfterTheCameras) {
    settings.requireSceneNames = {"MB"};
    RegisterScene("Orphan");
    engine::TaskHandle init = StartUp("Orphan");
    // Done without a single frame: the missing setting is found in the first step.
    EXPECT_TRUE(init.IsDone());
    EXPECT_TRUE(engine::Log::Contains("\"Orphan\"シーンの設定情報が存在しません。"));
    EXPECT_TRUE(stacker->Stacks().empty());
    // The check comes before the "Root" scene is made, and before the required scene MB is pushed,
    // so the trace stays empty too.
    EXPECT_EQ(engine.Get<engine::SceneManager>().GetSceneByName("Root"), nullptr);
    ASSERT_NE(stacker->UICamera(), nullptr);
    EXPECT_FALSE(stacker->UICamera()->enabled());
    Frames(3);
    EXPECT_TRUE(trace().empty());
}

TEST_F(Stacker, CanvasesSortByStackAndPlaceAndRaycastsStopBelowTheFirstBlockingScene) {
    // order is the canvas's own order, sorted the one the stacker should write, raycasts whether
    // the scene's raycaster stays on.
    struct Scene {
        const char* name;
        int order;
        int sorted;
        bool raycasts;
    };
    // Stacks 7, 6, 2 (A bottom, B, C top) and 1; C blocks raycasts; own orders 0 .. 50.
    const Scene expected[] = {
        {"X7", 3, 603, true}, {"X6", 0, 500, true}, {"C", 50, 450, true},
        {"B", 7, 307, false}, {"A", 1, 201, false}, {"X1", 2, 102, false},
    };
    // Registers the scenes again with a canvas order of their own, before StartUp loads any of
    // them. C alone blocks raycasts.
    for (const Scene& s : expected)
        RegisterScene(s.name, SceneLayout{.canvasOrder = s.order, .blockRaycast = std::string(s.name) == "C"});
    StartUpAndWait("A");
    for (const char* name : {"B", "C", "X1", "X6", "X7"}) Run(stacker->PushCoroutine(name));

    for (const Scene& s : expected) {
        SCOPED_TRACE(s.name);
        engine::Canvas* canvas = CanvasOf(s.name);
        ASSERT_NE(canvas, nullptr);
        // The result is 100 times the scene's place counted from the lowest, plus its own order.
        // Of six scenes X1 is first, 100 + 2 = 102, C is fourth, 400 + 50 = 450, and X7 is sixth,
        // 600 + 3 = 603.
        EXPECT_EQ(canvas->sortingOrder, s.sorted);
        EXPECT_EQ(canvas->sortingLayerID, 0);
        EXPECT_EQ(canvas->worldCamera.Get(), stacker->UICamera());
        EXPECT_TRUE(canvas->enabled());  // inactive scenes' canvases too
        // The blocking scene C keeps its own raycaster; those sorted below it lose theirs.
        EXPECT_EQ(RaycasterOf(s.name)->enabled(), s.raycasts);
    }

    // Writing the value it has does not re-sort; a new value does at once.
    auto* ui = stacker->Peek(2)->SceneController()->UISettings();
    // A mark set by hand: any new sorting would write 603 over it. C already blocks, so setting
    // true leaves the 1 standing, and the change to false brings 603 back.
    CanvasOf("X7")->sortingOrder = 1;
    ui->SetBlockRaycast(true);
    EXPECT_EQ(CanvasOf("X7")->sortingOrder, 1);
    ui->SetBlockRaycast(false);
    EXPECT_EQ(CanvasOf("X7")->sortingOrder, 603);
    for (const Scene& s : expected) EXPECT_TRUE(RaycasterOf(s.name)->enabled()) << s.name;
}

TEST_F(Stacker, TheEndEventComesAfterTheCanvasesWereSorted) {
    RegisterScene("B", SceneLayout{.canvasOrder = 4});
    StartUpAndWait("A");
    int sortedAtEnd = -1;
    stacker->OnEndStackChanging.Add([&](int n) {
        // The event comes for all stacks, hence the test of the number. CanvasOf is null as long
        // as B is not stacked.
        if (n == 2 && CanvasOf("B")) sortedAtEnd = CanvasOf("B")->sortingOrder;
    });
    Run(stacker->PushCoroutine("B"));
    // Two scenes are stacked, A at 100 and B at 200, so B's canvas with its own order 4 gets 204.
    // Reading it inside the event shows that the sorting was done before.
    EXPECT_EQ(sortedAtEnd, 204);
    EXPECT_EQ(trace().front(), "begin 2 (A,B)");
    EXPECT_EQ(std::count(trace().begin(), trace().end(), "end 2"), 1);
}

TEST_F(Stacker, OrderSettersSortParticleEffectsWithTheirScene) {
    // Registered by hand because the scene needs particle objects. Effect, Hidden and Plain are
    // children 0, 1 and 2 of the root, the indexes that the checks use.
    engine::SceneRegistry::Instance().Register("B", [](engine::Scene&) {
        auto* root = engine::GameObject::CreateUI("B");
        root->AddComponent<TraceController>()->sceneName = "B";
        root->AddComponent<game::SceneUISettings>();
        auto* effect = engine::GameObject::Create("Effect", root->transform());
        // No renderer is added here: the check of renderer(0) below relies on the particle system
        // bringing one with it.
        effect->AddComponent<engine::ParticleSystem>();
        effect->AddComponent<game::OrderInLayerSetter>()->defaultOrderInLayer = 5;
        auto* hidden = engine::GameObject::Create("Hidden", root->transform());
        hidden->SetActive(false);  // inactive setters are found too
        hidden->AddComponent<engine::ParticleSystemRenderer>();
        hidden->AddComponent<engine::ParticleSystem>();
        hidden->AddComponent<game::OrderInLayerSetter>()->defaultOrderInLayer = 2;
        auto* plain = engine::GameObject::Create("Plain", root->transform());
        plain->AddComponent<engine::ParticleSystemRenderer>()->sortingOrder = 9;
        plain->AddComponent<game::OrderInLayerSetter>()->defaultOrderInLayer = 1;
    });
    StartUpAndWait("A");
    Run(stacker->PushCoroutine("X7"));
    Run(stacker->PushCoroutine("B"));  // three scenes: X7 300, B 200, A 100
    engine::Scene* b = stacker->Peek(2)->Scene();
    auto renderer = [&](int child) {
        return b->GetRootGameObjects()[0]->Children()[static_cast<size_t>(child)]->GetComponent<engine::ParticleSystemRenderer>();
    };
    // B is the second of three scenes, so its offset is 200; with the setter's default of 5 that
    // makes 205.
    EXPECT_EQ(renderer(0)->sortingOrder, 205);
    EXPECT_EQ(renderer(1)->sortingOrder, 202);
    EXPECT_EQ(renderer(2)->sortingOrder, 9);  // no particle system: left alone
    // All three setters are collected, Plain's among them, although its renderer is not changed.
    EXPECT_EQ(stacker->Peek(2)->OrderInLayerSetters().size(), 3u);

    auto* setter = b->GetRootGameObjects()[0]->Children()[0]->GetComponent<game::OrderInLayerSetter>();
    // A new offset takes effect at once, without a new sorting: 300 + 5 = 305.
    setter->SetOffset(300);
    EXPECT_EQ(renderer(0)->sortingOrder, 305);
}

TEST_F(Stacker, EveryStackIsUpdatedFromTheHighestDownWithTheScaledFrameTime) {
    std::vector<float> deltas;
    for (const char* s : {"X1", "A", "B", "X6", "X7"}) {
        Behaviour(s).traceUpdates = true;
        Behaviour(s).onUpdate = [&](game::SceneController&, float dt) { deltas.push_back(dt); };
    }
    StartUpAndWait("A");
    for (const char* name : {"B", "X1", "X6", "X7"}) Run(stacker->PushCoroutine(name));
    trace().clear();
    // The frames run so far used a time scale of 1, so their deltas have to go before the scale is
    // changed.
    deltas.clear();
    engine.SetTimeScale(2);
    Frames(1);
    // A is missing because B covers it on stack 2, which is a plain stack.
    EXPECT_EQ(trace(), (Trace{"X7.Update", "X6.Update", "B.Update", "X1.Update"}));
    for (float dt : deltas) EXPECT_FLOAT_EQ(dt, 2 * kFrame);
}

TEST_F(Stacker, TheBackKeyGoesToTheHighestStackFirstAndStopsAtTheFirstTaker) {
    for (const char* s : {"X1", "A", "X6", "X7"}) Behaviour(s).traceBackKey = true;
    StartUpAndWait("A");
    for (const char* name : {"X1", "X6", "X7"}) Run(stacker->PushCoroutine(name));
    trace().clear();

    Frames(3);
    EXPECT_TRUE(trace().empty());  // no key, no offer

    Behaviour("X6").backKey = true;
    engine.Get<engine::Input>().TapKey(engine::KeyCode::Escape);
    Frames(3);
    // The key is tapped once and three frames run, yet the offer is made once. X6 takes it, so A
    // and X1 below are not asked.
    EXPECT_EQ(trace(), (Trace{"X7.Back", "X6.Back"}));

    trace().clear();
    Behaviour("X6").backKey = false;
    engine.Get<engine::Input>().TapKey(engine::KeyCode::Escape);
    Frames(3);
    // With no scene taking the key, all four stacks are asked, from 7 down to 1.
    EXPECT_EQ(trace(), (Trace{"X7.Back", "X6.Back", "A.Back", "X1.Back"}));
}

TEST_F(Stacker, FindSceneControllerSearchesHighStacksFirstAndEachStackBottomUp) {
    // Registered again with a marked controller; B and X6 stay unmarked and must not turn up in
    // the search below.
    RegisterScene("A", SceneLayout{.marked = true});
    RegisterScene("C", SceneLayout{.marked = true});
    RegisterScene("X7", SceneLayout{.marked = true});
    RegisterScene("X3", SceneLayout{.marked = true});
    StartUpAndWait("A");
    for (const char* name : {"B", "C", "X3", "X6", "X7"}) Run(stacker->PushCoroutine(name));

    auto* first = stacker->FindSceneController<MarkedController>();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->sceneName, "X7");
    std::vector<std::string> order;
    for (auto* c : stacker->FindSceneControllers<MarkedController>()) order.push_back(c->sceneName);
    // C covers A on the plain stack 2, yet A comes first.
    EXPECT_EQ(order, (std::vector<std::string>{"X7", "X3", "A", "C"}));
    // The search also finds the scenes with a marked controller, so all six stacked scenes count.
    EXPECT_EQ(stacker->FindSceneControllers<TraceController>().size(), 6u);
    EXPECT_EQ(stacker->FindSceneController<Unused>(), nullptr);
}

TEST_F(Stacker, AStackNumberIsMadeOnFirstUseAndSortedIntoPlace) {
    StartUpAndWait("A");
    Run(stacker->PushCoroutine("X7"));
    EXPECT_EQ(StackNumbers(), (std::vector<int>{7, 2}));
    // Merely asking about a stack makes it: the count is 0, but stack 4 now stands between 7 and
    // 2. Peek and IsSceneStackPausing do the same below.
    EXPECT_EQ(stacker->GetSceneCount(4), 0);
    EXPECT_EQ(StackNumbers(), (std::vector<int>{7, 4, 2}));
    EXPECT_EQ(stacker->Peek(3), nullptr);
    EXPECT_FALSE(stacker->IsSceneStackPausing(1));
    EXPECT_EQ(StackNumbers(), (std::vector<int>{7, 4, 3, 2, 1}));
    // Index 2 of 7, 4, 3, 2, 1 is stack 3, which takes its nestable flag from the settings
    // although it was made by a query.
    EXPECT_TRUE(stacker->Stacks()[2]->SceneNestable());
    // A number that no setting lists makes a plain stack of that number.
    EXPECT_EQ(stacker->GetSceneCount(5), 0);
    EXPECT_EQ(StackNumbers(), (std::vector<int>{7, 5, 4, 3, 2, 1}));
}

TEST_F(Stacker, AnUnlistedSceneIsRefusedWithAnError) {
    StartUpAndWait("A");
    auto stacks = StackNumbers();
    // The unary plus turns each lambda into a plain function pointer. Without it the three would
    // have three different types and the list could not be deduced.
    for (auto op : {+[](SceneStacker& s) { s.Push("Nowhere"); }, +[](SceneStacker& s) { s.PopAndPush("Nowhere"); },
                    +[](SceneStacker& s) { s.ClearAndPush("Nowhere"); }}) {
        // Empties the log so that each operation has to write its own error and can't pass on the
        // previous one's.
        engine::Log::Clear();
        op(*stacker);
        Frames(3);
        EXPECT_TRUE(engine::Log::Contains("\"Nowhere\"シーンの設定情報が存在しません。"));
    }
    // No begin event was raised, so the refusal comes before the stack is touched. PopAndPush and
    // ClearAndPush therefore leave A in place.
    EXPECT_TRUE(trace().empty());
    EXPECT_EQ(StackNumbers(), stacks);
    EXPECT_EQ(stacker->GetSceneCount(2), 1);
    EXPECT_FALSE(stacker->HasLoaded("Nowhere"));
    EXPECT_TRUE(stacker->HasLoaded("A"));
}

TEST_F(Stacker, AFireAndForgetOperationOutlivesTheSceneThatStartedIt) {
    bool started = false;
    // A starts the operation that unloads A itself. The task must not end with its caller, which
    // the arrival of B shows. The flag limits it to one start, however often A is updated.
    Behaviour("A").onUpdate = [&](game::SceneController&, float) {
        if (started) return;
        started = true;
        SceneStacker::Instance()->ClearAndPush("B");
    };
    StartUpAndWait("A");
    Frames(10);
    EXPECT_TRUE(started);
    EXPECT_FALSE(stacker->HasLoaded("A"));
    EXPECT_EQ(stacker->Peek(2)->SceneName(), "B");
    EXPECT_EQ(trace().back(), "B.DidAppear on");
}

TEST_F(Stacker, ABeginHandlerCanHoldTheBeginningStackThroughTheStacker) {
    StartUpAndWait("A");
    // As the transition overlay does: hold stack 2 from inside its begin event.
    int held = stacker->OnBeginStackChanging.Add([&](int n, auto, auto) {
        if (n == 2) stacker->PauseSceneStack(2);
    });
    // Push runs up to its begin event before it returns, so the handler has already paused stack 2
    // at the next line, with no frame in between.
    stacker->Push("B");
    EXPECT_TRUE(stacker->IsSceneStackPausing(2));
    Frames(5);
    EXPECT_EQ(trace(), (Trace{"begin 2 (A,B)"}));
    // Taken out before resuming; otherwise the Pop and Clear below would be paused by it as well.
    stacker->OnBeginStackChanging.Remove(held);
    stacker->ResumeSceneStack(2);
    Frames(5);
    EXPECT_EQ(stacker->Peek(2)->SceneName(), "B");
    stacker->Pop(2);
    Frames(5);
    EXPECT_EQ(stacker->Peek(2)->SceneName(), "A");
    stacker->Clear(2);
    Frames(5);
    EXPECT_EQ(stacker->GetSceneCount(2), 0);
}

namespace {

// The text is taken by value: the coroutine goes on after its caller's temporary is gone and needs
// its own copy. The wait makes the exception come out in a later frame and not inside
// StartCoroutine.
engine::Task<> ThrowAfterAFrame(std::string what) {
    co_await engine::NextFrame{};
    throw std::runtime_error(what);
}

}  // namespace

// A task that ends with an exception is reported as the failure of the stacked scene that holds its
// owner, whichever of the scene's components owns it, once per scene; a task of an object outside the
// stacks is only logged.
TEST_F(Stacker, ATaskThatThrowsInAStackedSceneIsReportedAsThatScenesFailure) {
    std::vector<game::SceneFailure> failures;
    // The handler refers to the local list, so it is removed below before the list goes out of
    // scope.
    game::SceneStackerServices::Installed().SceneFailureHandler = [&](const game::SceneFailure& f) { failures.push_back(f); };
    StartUpAndWait("A");
    Run(stacker->PushCoroutine("X6"));
    game::SceneController* header = stacker->Peek(6)->SceneController();
    // Placed under X6's controller, so its owner is found through the scene that holds it, though
    // it is no controller itself.
    engine::GameObject* child = engine::GameObject::Create("Child", header->transform());
    auto* probe = child->AddComponent<LoadProbe>();
    probe->sceneName = "child";

    // Started before the controller's task, so its exception comes first and becomes the one
    // failure reported for X6. The controller's later one reaches just the log, and so does the
    // stacker's, whose object is in no stacked scene.
    probe->StartCoroutine(ThrowAfterAFrame("the child's task broke"));
    header->StartCoroutine(ThrowAfterAFrame("the controller's task broke"));
    stacker->StartCoroutine(ThrowAfterAFrame("the stacker's task broke"));
    Frames(3);
    game::SceneStackerServices::Installed().SceneFailureHandler = nullptr;

    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].stackNumber, 6);
    EXPECT_EQ(failures[0].sceneName, "X6");
    // The report names the game object that owns the task, "Child", followed by the exception's
    // text.
    EXPECT_EQ(failures[0].what, "task of Child: the child's task broke");
    EXPECT_TRUE(engine::Log::Contains("the controller's task broke"));
    EXPECT_TRUE(engine::Log::Contains("the stacker's task broke"));
    EXPECT_FALSE(stacker->IsAnyStackInProcessOfStacking());
}
