/*
 * Checks object handles, cloning, fields reached by name, events, random numbers and scenes, one
 * area per test. The tests that deal in game objects declare an Engine first, and the static calls
 * that create or clone objects are then made without naming it. Holder is the component they hang
 * their data on, with handles that point into and out of its own tree and a count of its Awake
 * calls. Handles are asked after a destruction, not the raw pointers they were made from.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/Event.h"
#include "engine/Random.h"
#include "engine/Transform.h"

using namespace engine;

namespace {
class Holder : public Component {
    ENGINE_COMPONENT(Holder)
    int count = 0;
    std::string label;
    Ref<GameObject> target;        // inside the tree
    Ref<GameObject> outside;       // outside it
    std::vector<Ref<Holder>> peers;
    // Tells a live object (1) from a template (0).
    int awakes = 0;

protected:
    void Awake() override { ++awakes; }
};
}  // namespace

TEST(Objects, RefReadsNullOnceItsObjectIsDestroyed) {
    Engine e;
    auto* g = GameObject::Create("G");
    auto* h = g->AddComponent<Holder>();
    Ref<GameObject> rg(g);
    Ref<Holder> rh(h);
    // Converted from the derived handle; destroying h once must empty both.
    Ref<Component> rc = rh;
    EXPECT_TRUE(rg && rh && rc);
    DestroyImmediate(h);
    EXPECT_FALSE(rh);
    EXPECT_FALSE(rc);
    EXPECT_TRUE(rg);
    EXPECT_EQ(g->GetComponent<Holder>(), nullptr);
    DestroyImmediate(g);
    EXPECT_EQ(rg, nullptr);
    EXPECT_EQ(rg.Get(), nullptr);
}

TEST(Objects, InstantiateClonesFieldsAndTurnsInnerHandlesToTheClone) {
    Engine e;
    auto* other = GameObject::Create("Other");
    auto* tmpl = GameObject::CreateTemplate("Box");
    // Created under the template's transform, so a handle to it counts as inner.
    auto* child = GameObject::Create("Child", tmpl->transform());
    auto* h = tmpl->AddComponent<Holder>();
    auto* ch = child->AddComponent<Holder>();
    h->count = 7;
    h->label = "seven";
    h->target = child;
    h->outside = other;
    h->peers = {ch, h};
    tmpl->transform()->localPosition = {3, 4, 0};
    EXPECT_EQ(h->awakes, 0);  // templates are never awoken

    // Handles are mapped by where they point: target and both peers lie inside Box and move to the
    // clone's own objects, while outside points at Other and stays.
    GameObject* clone = Instantiate(tmpl);
    auto* hc = clone->GetComponent<Holder>();
    ASSERT_NE(hc, nullptr);
    EXPECT_EQ(clone->name, "Box(Clone)");
    EXPECT_EQ(hc->count, 7);
    EXPECT_EQ(hc->label, "seven");
    // The template's count was 0, so 1 means that the clone was awoken once.
    EXPECT_EQ(hc->awakes, 1);
    EXPECT_EQ(hc->target.Get(), clone->transform()->Find("Child")->gameObject());
    EXPECT_EQ(hc->outside.Get(), other);
    ASSERT_EQ(hc->peers.size(), 2u);
    EXPECT_EQ(hc->peers[0].Get(), clone->transform()->Find("Child")->gameObject()->GetComponent<Holder>());
    EXPECT_EQ(hc->peers[1].Get(), hc);
    EXPECT_EQ(clone->transform()->localPosition, (Vector3{3, 4, 0}));
    // The template is untouched.
    EXPECT_EQ(h->target.Get(), child);

    // Instantiating a component gives the matching component of the clone.
    Holder* fromComponent = Instantiate(h);
    EXPECT_NE(fromComponent, h);
    EXPECT_EQ(fromComponent->count, 7);
}

TEST(Objects, NamedFieldsAndTypeNames) {
    Engine e;
    TypeRegistry::Instance().RegisterField("count", &Holder::count);
    auto* g = GameObject::Create("G");
    // A static_cast keeps null as null, so the ASSERT below still catches a name that gives no
    // component.
    auto* h = static_cast<Holder*>(g->AddComponent("Holder"));
    ASSERT_NE(h, nullptr);
    EXPECT_STREQ(h->GetTypeName(), "Holder");
    EXPECT_TRUE(h->SetField("count", std::any(5)));
    EXPECT_EQ(h->count, 5);
    EXPECT_EQ(std::any_cast<int>(h->GetField("count")), 5);
    EXPECT_FALSE(h->SetField("count", std::any(std::string("x"))));
    EXPECT_FALSE(h->GetField("missing").has_value());
    EXPECT_EQ(g->AddComponent("NoSuchType"), nullptr);
}

TEST(Objects, EventsStartEmptyAndToleratePeopleLeavingDuringARaise) {
    Event<int> ev;
    ev.Invoke(1);  // no subscribers, no check needed
    int sum = 0;
    // Captured by reference, since the id is known only after the first handler has been added.
    int second = 0;
    int first = ev.Add([&](int v) {
        sum += v;
        ev.Remove(second);
    });
    second = ev.Add([&](int v) { sum += 100 * v; });
    ev.Invoke(2);
    // The first handler adds 2 and removes the second before its turn; had that one still run, the
    // sum would be 2 + 200 = 202.
    EXPECT_EQ(sum, 2);
    ev.Remove(first);
    EXPECT_TRUE(ev.Empty());
}

TEST(Objects, RandomIsSeededAndInRange) {
    Random a(42), b(42);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(a.Range(0, 10), b.Range(0, 10));
    Random r(1);
    bool sawLow = false, sawHigh = false;
    for (int i = 0; i < 2000; ++i) {
        // The upper bound is left out for integers: the results are 3, 4 and 5, and both ends must
        // turn up.
        int v = r.Range(3, 6);
        EXPECT_GE(v, 3);
        EXPECT_LT(v, 6);
        sawLow |= v == 3;
        sawHigh |= v == 5;
        float f = r.Range(-1.0f, 1.0f);
        EXPECT_GE(f, -1.0f);
        EXPECT_LE(f, 1.0f);
    }
    EXPECT_TRUE(sawLow && sawHigh);
    // An empty range gives its lower bound.
    EXPECT_EQ(r.Range(5, 5), 5);
}

TEST(Objects, ScenesMergeAndSurvivorsStay) {
    Engine e;
    Scene* a = e.CreateScene("A");
    Scene* b = e.CreateScene("B");
    e.SetActiveScene(a);
    auto* g1 = GameObject::Create("G1");
    e.SetActiveScene(b);
    auto* g2 = GameObject::Create("G2");
    auto* keep = GameObject::Create("Keep");
    e.DontDestroyOnLoad(keep);
    e.MergeScenes(b, a);
    EXPECT_EQ(e.Scenes().size(), 1u);
    EXPECT_EQ(g2->scene(), a);
    // G1 and G2. Keep was made in b too, but it left the scene's roots before the merge, or this
    // would be 3.
    EXPECT_EQ(a->rootCount(), 2);
    Ref<GameObject> r1(g1), rk(keep);
    e.DestroyScene(a);
    EXPECT_FALSE(r1);
    EXPECT_TRUE(rk);
    EXPECT_EQ(e.Find("Keep"), keep);
}
