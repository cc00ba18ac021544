/*
 * Drives coroutines frame by frame: a test makes an Engine, starts a task on a Host component,
 * calls Step and compares what the task body noted, often as Time::frameCount(). The count is 0
 * until the first Step, so a recorded number tells which step resumed the task. The bodies are
 * lambdas that capture locals by reference, and a coroutine reads captures through its closure
 * object. That is why they are named variables: a temporary lambda would be gone before the task
 * resumes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"

using namespace engine;

namespace {
class Host : public Component {
    ENGINE_COMPONENT(Host)
};

Host* MakeHost() { return GameObject::Create("Host")->AddComponent<Host>(); }
}  // namespace

TEST(Tasks, FirstStepRunsAtOnceAndNextFrameResumesInTheTaskStep) {
    Engine e;
    std::vector<std::string> log;
    auto body = [&]() -> Task<> {
        log.push_back("start@" + std::to_string(Time::frameCount()));
        co_await NextFrame();
        log.push_back("resumed@" + std::to_string(Time::frameCount()));
    };
    TaskHandle h = MakeHost()->StartCoroutine(body());
    EXPECT_EQ(log, (std::vector<std::string>{"start@0"}));
    EXPECT_FALSE(h.IsDone());
    e.Step(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"start@0", "resumed@1"}));
    EXPECT_TRUE(h.IsDone());
}

TEST(Tasks, ConditionResumesInTheFrameItBecomesTrue) {
    Engine e;
    int flagAt = 3;
    long long resumedAt = -1;
    auto body = [&]() -> Task<> {
        co_await WaitUntil([&] { return Time::frameCount() >= flagAt; });
        resumedAt = Time::frameCount();
    };
    MakeHost()->StartCoroutine(body());
    // Five steps pass the third frame with room to spare, so a resume that came one frame late
    // would be recorded as 4.
    for (int i = 0; i < 5; ++i) e.Step(0.1f);
    EXPECT_EQ(resumedAt, 3);

    // A condition already true does not wait at all.
    bool ran = false;
    auto now = [&]() -> Task<> {
        co_await WaitUntil([] { return true; });
        ran = true;
    };
    MakeHost()->StartCoroutine(now());
    EXPECT_TRUE(ran);
}

TEST(Tasks, TaskOfADestroyedOwnerNeverResumes) {
    Engine e;
    bool resumed = false;
    bool destroyedFrame = false;
    auto body = [&]() -> Task<> {
        co_await WaitForSeconds(0.25);
        resumed = true;
    };
    Host* host = MakeHost();
    TaskHandle h = host->StartCoroutine(body());
    Ref<Host> ref(host);
    e.Step(0.1f);
    // Only 0.1 s of the 0.25 s wait has passed. The next step reaches 0.2 s and removes the owner,
    // so the wait is still pending when its owner goes.
    Destroy(host->gameObject());
    EXPECT_TRUE(ref);  // still there until the end of the frame
    e.Step(0.1f);
    destroyedFrame = !ref;
    for (int i = 0; i < 5; ++i) e.Step(0.1f);
    EXPECT_TRUE(destroyedFrame);
    EXPECT_FALSE(resumed);
    // IsDone here means the task will not run again, not that its body reached the end.
    EXPECT_TRUE(h.IsDone());
}

TEST(Tasks, SecondsWaitOnScaledOrRealTime) {
    Engine e;
    e.SetTimeScale(0.5f);
    long long scaledAt = -1, realAt = -1;
    auto scaled = [&]() -> Task<> {
        co_await WaitForSeconds(0.3);
        scaledAt = Time::frameCount();
    };
    auto real = [&]() -> Task<> {
        co_await WaitForSecondsRealtime(0.3);
        realAt = Time::frameCount();
    };
    Host* h = MakeHost();
    // A step is 0.1 s of real time but 0.05 s of scaled time, so 0.3 s takes 3 steps on one clock
    // and 6 on the other.
    h->StartCoroutine(scaled());
    h->StartCoroutine(real());
    for (int i = 0; i < 10; ++i) e.Step(0.1f);
    EXPECT_EQ(realAt, 3);
    EXPECT_EQ(scaledAt, 6);
}

TEST(Tasks, AwaitingATaskRunsItInlineAndPassesItsValue) {
    Engine e;
    std::vector<std::string> log;
    auto child = [&](int v) -> Task<int> {
        log.push_back("child start");
        co_await NextFrame();
        log.push_back("child end");
        co_return v * 2;
    };
    auto parent = [&]() -> Task<> {
        // The child runs up to its own first wait inside StartCoroutine. When it returns 21 * 2
        // the parent goes on in the same frame, with no extra frame for the hand-over.
        int r = co_await child(21);
        log.push_back("parent got " + std::to_string(r) + "@" + std::to_string(Time::frameCount()));
    };
    MakeHost()->StartCoroutine(parent());
    EXPECT_EQ(log, (std::vector<std::string>{"child start"}));
    e.Step(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"child start", "child end", "parent got 42@1"}));
}

TEST(Tasks, AwaitingAStartedTaskAndStoppingIt) {
    Engine e;
    Host* h = MakeHost();
    bool parentDone = false;
    auto slow = []() -> Task<> {
        for (int i = 0; i < 3; ++i) co_await NextFrame();
    };
    TaskHandle child = h->StartCoroutine(slow());
    auto parent = [&]() -> Task<> {
        // Awaiting a handle joins a task that already runs by itself. Its three waits end in frame
        // 3, and the parent resumes in that frame.
        co_await child;
        parentDone = true;
    };
    h->StartCoroutine(parent());
    e.Step(0.1f);
    e.Step(0.1f);
    EXPECT_FALSE(parentDone);
    e.Step(0.1f);
    EXPECT_TRUE(parentDone);

    bool never = false;
    auto forever = [&]() -> Task<> {
        co_await WaitUntil([] { return false; });
        never = true;
    };
    TaskHandle f = h->StartCoroutine(forever());
    f.Stop();
    e.Step(0.1f);
    EXPECT_TRUE(f.IsDone());
    EXPECT_FALSE(never);
}

TEST(Tasks, EndOfFrameRunsAfterLateUpdateAndAnExceptionIsLogged) {
    Engine e;
    std::vector<long long> frames;
    auto body = [&]() -> Task<> {
        co_await WaitForEndOfFrame();
        frames.push_back(Time::frameCount());
        // This wait begins at the end of frame 1 and must last until the end of frame 2, not
        // finish at once.
        co_await WaitForEndOfFrame();
        frames.push_back(Time::frameCount());
        throw std::runtime_error("boom");
    };
    // Emptied first so that a "boom" found below comes from this task.
    Log::Clear();
    MakeHost()->StartCoroutine(body());
    e.Step(0.1f);
    e.Step(0.1f);
    EXPECT_EQ(frames, (std::vector<long long>{1, 2}));
    EXPECT_TRUE(Log::Contains("boom"));
}

TEST(Tasks, ATaskThatDestroysItsOwnerStopsAtItsNextWait) {
    Engine e;
    Host* h = MakeHost();
    int steps = 0;
    auto body = [&, h]() -> Task<> {
        ++steps;
        co_await NextFrame();
        ++steps;
        // The body is still running while its owner goes away, so it continues to the next
        // co_await and is dropped there, leaving steps at 2.
        DestroyImmediate(h->gameObject());
        co_await NextFrame();
        ++steps;
    };
    h->StartCoroutine(body());
    for (int i = 0; i < 4; ++i) e.Step(0.1f);
    EXPECT_EQ(steps, 2);
}
