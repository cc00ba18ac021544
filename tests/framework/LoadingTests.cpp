#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "OverlayTestSupport.h"
#include "engine/Component.h"
#include "framework/APICallSource.h"
#include "framework/LoadingSceneController.h"

using namespace overlaytest;
using game::LoadingSceneController;
using game::LoadingSceneServices;

namespace {

// A request queue shaped like the API client's: the begin event when sending starts from idle, one
// request per frame, the drained event when the last one has finished, and the error chain asked in
// priority order when a request fails (the queue then stops).
class Queue : public game::APICallSource {
public:
    void AddBeginCallingHandler(std::function<void()> action) override { begin.push_back(std::move(action)); }
    void AddEndAllCallingHandler(std::function<void()> action) override { endAll.push_back(std::move(action)); }
    void AddErrorObserver(int priority, std::function<void()> action) override {
        observers.push_back({priority, std::move(action)});
    }

    // Queues n requests; the one at `failAt` (0-based, -1 for none) fails.
    void Call(int n, int failAt = -1) {
        if (pending == 0)
            for (auto& a : begin) a();
        pending += n;
        this->failAt = failAt;
    }
    // One frame of the queue.
    void Tick() {
        if (pending == 0) return;
        if (failAt == 0) {
            pending = 0;
            for (auto& o : observers) o.action();
            return;
        }
        --failAt;
        if (--pending == 0)
            for (auto& a : endAll) a();
    }

    struct Observer {
        int priority;
        std::function<void()> action;
    };
    std::vector<std::function<void()>> begin, endAll;
    std::vector<Observer> observers;
    int pending = 0;
    int failAt = -1;
};

// Counts the showings and hidings of the object it sits on.
class ShowCounter : public engine::Component {
    ENGINE_COMPONENT(ShowCounter)
    int shown = 0, hidden = 0;

protected:
    void OnEnable() override { ++shown; }
    void OnDisable() override { ++hidden; }
};

class Loading : public OverlayTest {
protected:
    void SetUp() override {
        queue = std::make_shared<Queue>();
        LoadingSceneServices::Installed().APICallSource = queue;
        settings.requireSceneNames = {"Loading"};
        StartUp("Home");
        loading = stacker->FindSceneController<LoadingSceneController>();
        ASSERT_NE(loading, nullptr);
        ASSERT_FALSE(Shown());
        counter = loading->root->AddComponent<ShowCounter>();
    }
    void TearDown() override { LoadingSceneServices::Installed().APICallSource = nullptr; }

    bool Shown() { return loading->root->activeInHierarchy(); }
    void RunQueue() {
        for (int i = 0; i < 10; ++i) {
            queue->Tick();
            Frames(1);
        }
    }

    std::shared_ptr<Queue> queue;
    LoadingSceneController* loading = nullptr;
    ShowCounter* counter = nullptr;
};

}  // namespace

TEST_F(Loading, AQueueOfThreeRequestsShowsTheIndicatorOnceAndHidesItOnceWhenItDrains) {
    queue->Call(1);
    EXPECT_TRUE(Shown());
    queue->Call(2);  // joins the running queue
    queue->Tick();
    queue->Tick();
    EXPECT_TRUE(Shown());
    queue->Tick();
    EXPECT_FALSE(Shown());
    EXPECT_EQ(counter->shown, 1);
    EXPECT_EQ(counter->hidden, 1);
}

TEST_F(Loading, AFailedRequestHidesTheIndicatorFirstInTheErrorChain) {
    ASSERT_EQ(queue->observers.size(), 1u);
    EXPECT_EQ(queue->observers[0].priority, 0);
    queue->Call(3, 1);
    RunQueue();
    EXPECT_FALSE(Shown());
    EXPECT_EQ(counter->hidden, 1);
}

TEST_F(Loading, WithoutAutoShowRequestsNeitherShowNorHideTheIndicator) {
    loading->SetAutoShowDuringAPILoad(false);
    queue->Call(2);
    RunQueue();
    EXPECT_FALSE(Shown());
    // Shown by hand, it stays through a run and a failure.
    loading->Show();
    queue->Call(2);
    RunQueue();
    queue->Call(2, 0);
    RunQueue();
    EXPECT_TRUE(Shown());
    loading->Hide();
    EXPECT_FALSE(Shown());
}

TEST_F(Loading, TheBackKeyIsSwallowedWhileTheIndicatorIsShown) {
    Behaviour("Home").traceBackKey = true;
    Behaviour("Home").backKey = true;
    loading->Show();
    driver.PressBackKey();
    EXPECT_TRUE(trace().empty());
    loading->Hide();
    driver.PressBackKey();
    EXPECT_EQ(trace(), (Trace{"Home.Back"}));
}

TEST_F(Loading, TheOverlayFollowsTheQueueThroughOneSetOfSubscriptions) {
    // Appearing again (after another scene covered it on its stack) does not subscribe twice.
    ASSERT_EQ(queue->begin.size(), 1u);
    ASSERT_TRUE(loading->SceneWillAppearEnabled());
    Run(loading->SceneWillAppear());
    EXPECT_EQ(queue->begin.size(), 1u);
    EXPECT_EQ(queue->endAll.size(), 1u);
    EXPECT_EQ(queue->observers.size(), 1u);
}
