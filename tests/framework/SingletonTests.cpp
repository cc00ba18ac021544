#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "framework/SingletonComponent.h"

namespace fwtest {
class Solo : public game::SingletonComponent<Solo> {
    ENGINE_COMPONENT(Solo)
    int tag = 0;
};
// Never registers itself, so Instance has to look it up.
class Quiet : public game::SingletonComponent<Quiet> {
    ENGINE_COMPONENT(Quiet)

protected:
    void OnCreated() override {}
};
}  // namespace fwtest

using fwtest::Quiet;
using fwtest::Solo;

namespace {
class Singletons : public testing::Test {
protected:
    Singletons() {
        engine::Log::SetEnabled(true);
        engine::Log::Clear();
    }
    engine::Engine engine;
};
}  // namespace

TEST_F(Singletons, ASecondInstanceDestroysItselfAndLeavesItsObject) {
    auto* first = engine::GameObject::Create("First")->AddComponent<Solo>();
    first->tag = 1;
    engine::GameObject* other = engine::GameObject::Create("Second");
    engine::Ref<Solo> second = other->AddComponent<Solo>();
    EXPECT_EQ(Solo::Instance(), first);
    engine.Step(1.0f / 30);
    EXPECT_EQ(second.Get(), nullptr);
    EXPECT_FALSE(other->IsDestroyed());
    EXPECT_EQ(Solo::Instance(), first);
}

TEST_F(Singletons, InstanceLooksAgainOnceTheHeldOneIsDestroyed) {
    // Instances that never registered themselves are found by the lookup, the first active one.
    auto* first = engine::GameObject::Create("First")->AddComponent<Quiet>();
    engine::GameObject* hidden = engine::GameObject::Create("Hidden");
    hidden->SetActive(false);
    hidden->AddComponent<Quiet>();
    auto* second = engine::GameObject::Create("Second")->AddComponent<Quiet>();
    EXPECT_EQ(Quiet::Instance(), first);
    engine::DestroyImmediate(first->gameObject());
    EXPECT_EQ(Quiet::Instance(), second);
    engine::DestroyImmediate(second->gameObject());
    EXPECT_EQ(Quiet::Instance(), nullptr);
    EXPECT_TRUE(engine::Log::Contains("\"fwtest::Quiet\"インスタンスが存在しません。"));
}

TEST_F(Singletons, TheNextCreatedComponentBecomesTheInstanceOnceTheHeldOneIsGone) {
    engine::DestroyImmediate(engine::GameObject::Create("First")->AddComponent<Solo>()->gameObject());
    auto* next = engine::GameObject::Create("Next")->AddComponent<Solo>();
    engine.Step(1.0f / 30);
    EXPECT_FALSE(next->IsDestroyed());
    EXPECT_EQ(Solo::Instance(), next);
}

// Two engines at once (a second battle made while the first stands): the instance of the first
// engine neither serves the second nor keeps the second from having its own; once the second is
// gone, the first's serves again.
TEST(SingletonsOfTwoEngines, EachEngineHasItsOwnInstance) {
    engine::Engine first;
    auto* a = engine::GameObject::Create("A")->AddComponent<Solo>();
    EXPECT_EQ(Solo::Instance(), a);
    {
        engine::Engine second;
        engine::Ref<Solo> b = engine::GameObject::Create("B")->AddComponent<Solo>();
        second.Step(1.0f / 30);
        ASSERT_TRUE(b) << "it did not give way to the first engine's instance";
        EXPECT_EQ(Solo::Instance(), b.Get());
    }
    EXPECT_EQ(Solo::Instance(), a);
}
