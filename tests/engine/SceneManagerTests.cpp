#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"

using namespace engine;

namespace {
std::vector<std::string> trace;

class Probe : public Component {
    ENGINE_COMPONENT(Probe)
    std::string label = "?";

protected:
    void Awake() override { trace.push_back(label + ".Awake"); }
    void Start() override { trace.push_back(label + ".Start"); }
    void Update() override { trace.push_back(label + ".Update"); }
    void OnDestroy() override { trace.push_back(label + ".OnDestroy"); }
};

class Host : public Component {
    ENGINE_COMPONENT(Host)
};

// A scene whose roots are the given names, each with a probe labelled by its name.
void RegisterScene(const std::string& scene, std::vector<std::string> roots) {
    SceneRegistry::Instance().Register(scene, [roots](Scene&) {
        for (auto& r : roots) {
            auto* g = GameObject::Create(r);
            g->SetActive(false);  // label first, so Awake is traced under the right name
            g->AddComponent<Probe>()->label = r;
            g->SetActive(true);
        }
    });
}

std::vector<std::string> SceneNames(Engine& e) {
    std::vector<std::string> out;
    for (auto& s : e.Scenes()) out.push_back(s->name());
    return out;
}

std::vector<std::string> RootNames(Scene* s) {
    std::vector<std::string> out;
    for (auto* g : s->GetRootGameObjects()) out.push_back(g->name);
    return out;
}

using Names = std::vector<std::string>;
}  // namespace

TEST(Scenes, AsyncLoadsFinishOnALaterFrameAndKeepLoadOrder) {
    RegisterScene("ScA", {"A1", "A2"});
    RegisterScene("ScB", {"B1"});
    Engine e;
    auto& scenes = e.Get<SceneManager>();
    Scene* root = scenes.CreateScene("Root");
    scenes.SetActiveScene(root);

    auto a = scenes.LoadSceneAsync("ScA");
    EXPECT_FALSE(a->isDone());
    EXPECT_EQ(SceneNames(e), (Names{"Root"}));
    e.Step(0.1f);
    ASSERT_TRUE(a->isDone());
    EXPECT_TRUE(a->succeeded());
    EXPECT_EQ(a->finishedFrame(), 1);
    EXPECT_EQ(SceneNames(e), (Names{"Root", "ScA"}));

    auto b = scenes.LoadSceneAsync("ScB");
    e.Step(0.1f);
    EXPECT_EQ(SceneNames(e), (Names{"Root", "ScA", "ScB"}));
    // The most recently loaded scene is the last one; its roots are the builder's, in order.
    EXPECT_EQ(scenes.GetSceneAt(scenes.sceneCount() - 1), b->scene());
    EXPECT_EQ(RootNames(a->scene()), (Names{"A1", "A2"}));
    EXPECT_EQ(a->scene()->GetRootGameObjects()[0]->scene(), a->scene());
    // Loading leaves the active scene alone.
    EXPECT_EQ(scenes.GetActiveScene(), root);

    // Two loads started in one frame finish in the next, in the order they were started.
    auto c = scenes.LoadSceneAsync("ScB");
    auto d = scenes.LoadSceneAsync("ScA");
    e.Step(0.1f);
    EXPECT_TRUE(c->isDone() && d->isDone());
    EXPECT_EQ(SceneNames(e), (Names{"Root", "ScA", "ScB", "ScB", "ScA"}));
}

TEST(Scenes, ATaskAwaitingALoadResumesBeforeTheLoadedObjectsStart) {
    RegisterScene("ScLoaded", {"L"});
    Engine e;
    trace.clear();
    auto* host = GameObject::Create("Host")->AddComponent<Host>();
    long long resumedAt = -1;
    auto body = [&]() -> Task<> {
        auto op = Engine::Current().Get<SceneManager>().LoadSceneAsync("ScLoaded");
        co_await *op;
        resumedAt = Time::frameCount();
        trace.push_back("resumed");
        // What a scene stack does with a scene it has just loaded: deactivate it.
        for (auto* g : op->scene()->GetRootGameObjects()) g->SetActive(false);
    };
    host->StartCoroutine(body());
    e.Step(0.1f);
    EXPECT_EQ(resumedAt, 1);
    e.Step(0.1f);
    EXPECT_EQ(trace, (Names{"L.Awake", "resumed"}));

    // Activated later, the object starts before its first Update.
    e.GetSceneByName("ScLoaded")->GetRootGameObjects()[0]->SetActive(true);
    trace.clear();
    e.Step(0.1f);
    EXPECT_EQ(trace, (Names{"L.Start", "L.Update"}));
}

TEST(Scenes, UnknownSceneLoadFinishesWithoutASceneAndAwaitersGoOn) {
    Engine e;
    Log::Clear();
    bool resumed = false;
    auto* host = GameObject::Create("Host")->AddComponent<Host>();
    std::shared_ptr<SceneLoadOperation> op;
    auto body = [&]() -> Task<> {
        op = Engine::Current().Get<SceneManager>().LoadSceneAsync("NoSuchScene");
        co_await op;
        resumed = true;
    };
    host->StartCoroutine(body());
    size_t before = e.Scenes().size();
    e.Step(0.1f);
    EXPECT_TRUE(resumed);
    EXPECT_FALSE(op->succeeded());
    EXPECT_EQ(op->scene(), nullptr);
    EXPECT_EQ(e.Scenes().size(), before);
    EXPECT_TRUE(Log::Contains("NoSuchScene"));
}

TEST(Scenes, MergedSceneStopsBeingASceneAndItsObjectsBelongToTheOther) {
    RegisterScene("ScMain", {"M1"});
    RegisterScene("ScPart", {"P1", "P2"});
    Engine e;
    auto& scenes = e.Get<SceneManager>();
    Scene* main = scenes.LoadScene("ScMain");
    Scene* part = scenes.LoadScene("ScPart");
    int partHandle = part->handle();
    GameObject* p1 = part->GetRootGameObjects()[0];
    Ref<GameObject> p2(part->GetRootGameObjects()[1]);
    scenes.SetActiveScene(part);

    ASSERT_TRUE(scenes.MergeScenes(part, main));
    EXPECT_EQ(SceneNames(e), (Names{"ScMain"}));
    EXPECT_EQ(scenes.GetSceneByHandle(partHandle), nullptr);
    EXPECT_EQ(RootNames(main), (Names{"M1", "P1", "P2"}));
    EXPECT_EQ(p1->scene(), main);
    ASSERT_TRUE(p2);  // objects survive the merge
    EXPECT_TRUE(p2->activeInHierarchy());
    EXPECT_EQ(scenes.GetActiveScene(), main);  // the merged scene was active
    EXPECT_FALSE(scenes.MergeScenes(main, main));
}

TEST(Scenes, UnloadFinishesOnALaterFrameAndDestroysTheObjects) {
    RegisterScene("ScGone", {"G"});
    RegisterScene("ScStays", {"S"});
    Engine e;
    auto& scenes = e.Get<SceneManager>();
    Scene* stays = scenes.LoadScene("ScStays");
    scenes.SetActiveScene(stays);
    Scene* gone = scenes.LoadScene("ScGone");
    Ref<GameObject> g(gone->GetRootGameObjects()[0]);
    e.Step(0.1f);
    trace.clear();

    auto op = scenes.UnloadSceneAsync(gone);
    EXPECT_FALSE(op->isDone());
    EXPECT_TRUE(g);
    EXPECT_EQ(SceneNames(e), (Names{"ScStays", "ScGone"}));
    e.Step(0.1f);
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(op->succeeded());
    EXPECT_FALSE(g);
    EXPECT_EQ(SceneNames(e), (Names{"ScStays"}));
    // Destroyed in the frame's unload step, after its Update.
    EXPECT_EQ(trace, (Names{"S.Update", "G.Update", "G.OnDestroy"}));

    // Unloading it again, or a scene merged away, finishes without effect.
    auto again = scenes.UnloadSceneAsync(gone);
    e.Step(0.1f);
    EXPECT_TRUE(again->isDone());
    EXPECT_FALSE(again->succeeded());
}

TEST(Scenes, UnloadOfTheActiveSceneLeavesAnotherActive) {
    RegisterScene("ScOne", {"O"});
    RegisterScene("ScTwo", {"T"});
    Engine e;
    auto& scenes = e.Get<SceneManager>();
    Scene* one = scenes.LoadScene("ScOne");
    Scene* two = scenes.LoadScene("ScTwo");
    EXPECT_EQ(scenes.GetActiveScene(), one);  // the first scene of all becomes active
    scenes.SetActiveScene(two);
    scenes.UnloadSceneAsync(two);
    e.Step(0.1f);
    EXPECT_EQ(scenes.GetActiveScene(), one);
    // Objects made at run time go to the active scene.
    EXPECT_EQ(GameObject::Create("Late")->scene(), one);
}
