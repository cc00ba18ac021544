/*
 * Checks in which order components get their lifecycle callbacks, and how the object tree answers
 * lookups and works out positions. A Tracer adds a line to one shared list for each callback it
 * gets. The Lifecycle tests step the engine or change objects, compare the whole list and clear
 * it, so each comparison covers only what happened since the last clear. The Hierarchy tests leave
 * the list alone and check parents, siblings, searches and world coordinates directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Transform.h"

using namespace engine;

namespace {
// One list for all Tracers, so it shows the order between objects too. A new Engine does not reset
// it, so a test that reads it has to clear it first.
std::vector<std::string> trace;

class Tracer : public Component {
    ENGINE_COMPONENT(Tracer)
    std::string tagName = "?";
    std::function<void(Tracer&)> onUpdate;

protected:
    void Awake() override { trace.push_back(tagName + ".Awake"); }
    void OnEnable() override { trace.push_back(tagName + ".OnEnable"); }
    void Start() override { trace.push_back(tagName + ".Start"); }
    void Update() override {
        trace.push_back(tagName + ".Update");
        // Runs after the Update line is recorded, so callbacks it causes are listed behind that
        // line.
        if (onUpdate) onUpdate(*this);
    }
    void LateUpdate() override { trace.push_back(tagName + ".LateUpdate"); }
    void OnDisable() override { trace.push_back(tagName + ".OnDisable"); }
    void OnDestroy() override { trace.push_back(tagName + ".OnDestroy"); }
};

// Creates an object with a Tracer and puts the real name on lines recorded under "?": "?.Awake"
// becomes "B.Awake", as everything from the dot on is kept. All such lines in the list get this
// name, so a Tracer added by hand needs its tagName before the next call.
Tracer* Make(const std::string& name, Transform* parent = nullptr) {
    auto* g = GameObject::Create(name, parent);
    auto* t = g->AddComponent<Tracer>();
    t->tagName = name;
    // AddComponent runs Awake/OnEnable before the tag is set: record under the real name.
    for (auto& line : trace)
        if (line.rfind("?.", 0) == 0) line = name + line.substr(1);
    return t;
}

using Lines = std::vector<std::string>;
}  // namespace

TEST(Lifecycle, OrderAcrossFramesWithChangesInTheMiddleOfAFrame) {
    Engine e;
    trace.clear();
    Tracer* a = Make("A");
    EXPECT_EQ(trace, (Lines{"A.Awake", "A.OnEnable"}));
    trace.clear();

    // A Ref reads as empty once its object is destroyed. The plain pointer a would be left
    // dangling, so the last check goes through aRef.
    Ref<Tracer> b;
    Ref<Tracer> aRef(a);
    a->onUpdate = [&](Tracer& self) {
        if (Time::frameCount() == 2) {
            // Made during A's Update: awoken at once, started next frame.
            b = Make("B");
        }
        if (Time::frameCount() == 3) self.gameObject()->SetActive(false);
    };
    e.Step(0.1f);
    EXPECT_EQ(trace, (Lines{"A.Start", "A.Update", "A.LateUpdate"}));
    trace.clear();

    // B gets neither Start, Update nor LateUpdate in the frame that creates it, even though A's
    // LateUpdate is still to come.
    e.Step(0.1f);
    EXPECT_EQ(trace, (Lines{"A.Update", "B.Awake", "B.OnEnable", "A.LateUpdate"}));
    trace.clear();

    // Starts left over from the frame before run ahead of all updates, so B.Start precedes
    // A.Update although A is older.
    e.Step(0.1f);
    // A deactivates itself in its Update: no LateUpdate for it in this frame.
    EXPECT_EQ(trace, (Lines{"B.Start", "A.Update", "A.OnDisable", "B.Update", "B.LateUpdate"}));
    trace.clear();

    // Only OnEnable comes again. Awake and Start run once in a component's life, so the next frame
    // goes straight to A.Update.
    a->gameObject()->SetActive(true);
    EXPECT_EQ(trace, (Lines{"A.OnEnable"}));
    trace.clear();

    // B still gets its full Update and LateUpdate in the coming frame, then OnDisable and
    // OnDestroy in that order.
    Destroy(b->gameObject());
    e.Step(0.1f);
    // Destroy waits for the end of the frame.
    EXPECT_EQ(trace, (Lines{"A.Update", "B.Update", "A.LateUpdate", "B.LateUpdate", "B.OnDisable", "B.OnDestroy"}));
    EXPECT_FALSE(b);
    trace.clear();

    // Here the callbacks run inside the call itself, with no Step needed.
    DestroyImmediate(a->gameObject());
    EXPECT_EQ(trace, (Lines{"A.OnDisable", "A.OnDestroy"}));
    EXPECT_EQ(aRef, nullptr);
}

TEST(Lifecycle, InactiveObjectsAwakeOnFirstActivationAndChildrenFollowTheirParent) {
    Engine e;
    trace.clear();
    auto* parent = GameObject::Create("P");
    // The parent must be inactive before the child is made, or AddComponent would awake the Tracer
    // at once.
    parent->SetActive(false);
    Tracer* c = Make("C", parent->transform());
    EXPECT_TRUE(trace.empty());
    EXPECT_FALSE(c->gameObject()->activeInHierarchy());
    // activeSelf is the object's own flag and stays true; activeInHierarchy also needs each parent
    // to be active.
    EXPECT_TRUE(c->gameObject()->activeSelf());

    parent->SetActive(true);
    EXPECT_EQ(trace, (Lines{"C.Awake", "C.OnEnable"}));
    trace.clear();

    // Disabled after Awake but before its first frame, so Start is still owed and comes in the
    // first frame after it is enabled again.
    c->SetEnabled(false);
    e.Step(0.1f);
    // A disabled component is neither started nor updated.
    EXPECT_EQ(trace, (Lines{"C.OnDisable"}));
    trace.clear();
    c->SetEnabled(true);
    e.Step(0.1f);
    EXPECT_EQ(trace, (Lines{"C.OnEnable", "C.Start", "C.Update", "C.LateUpdate"}));
    trace.clear();

    // Destroying a parent destroys its children; only awoken components hear OnDestroy.
    auto* sleeping = GameObject::Create("S", parent->transform());
    sleeping->SetActive(false);
    // Never active, so never awoken: it is destroyed with its parent but adds no line to the list.
    auto* st = sleeping->AddComponent<Tracer>();
    st->tagName = "S";
    Ref<Tracer> sref(st);
    DestroyImmediate(parent);
    EXPECT_EQ(trace, (Lines{"C.OnDisable", "C.OnDestroy"}));
    EXPECT_FALSE(sref);
}

TEST(Lifecycle, ReparentingUnderAnInactiveObjectDisablesAndBack) {
    Engine e;
    trace.clear();
    auto* hidden = GameObject::Create("H");
    hidden->SetActive(false);
    Tracer* t = Make("T");
    trace.clear();
    // Moving the object changes whether it is active in the hierarchy, so OnDisable and OnEnable
    // follow from SetParent alone, without another Awake.
    t->transform()->SetParent(hidden->transform());
    EXPECT_EQ(trace, (Lines{"T.OnDisable"}));
    trace.clear();
    t->transform()->SetParent(nullptr);
    EXPECT_EQ(trace, (Lines{"T.OnEnable"}));
}

TEST(Hierarchy, SiblingIndexesFindAndComponentLookups) {
    Engine e;
    auto* root = GameObject::Create("Root");
    auto* a = GameObject::Create("A", root->transform());
    auto* b = GameObject::Create("B", root->transform());
    auto* c = GameObject::Create("C", b->transform());
    c->AddComponent<Tracer>();
    EXPECT_EQ(root->transform()->childCount(), 2);
    EXPECT_EQ(b->transform()->GetSiblingIndex(), 1);
    // B moves in front of A, which pushes A from index 0 to 1.
    b->transform()->SetAsFirstSibling();
    EXPECT_EQ(root->transform()->GetChild(0), b->transform());
    EXPECT_EQ(a->transform()->GetSiblingIndex(), 1);
    EXPECT_EQ(root->transform()->Find("B/C"), c->transform());
    EXPECT_EQ(root->transform()->Find("B/X"), nullptr);

    EXPECT_NE(root->GetComponentInChildren<Tracer>(), nullptr);
    EXPECT_EQ(c->GetComponentInParent<Transform>(), c->transform());
    // C's own flag stays on, but its parent B is now off. Lookups skip it unless the argument true
    // asks for inactive objects as well.
    b->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Tracer>(), nullptr);
    EXPECT_NE(root->GetComponentInChildren<Tracer>(true), nullptr);
    EXPECT_EQ(e.FindObjectOfType<Tracer>(), nullptr);
    EXPECT_NE(e.FindObjectOfType<Tracer>(true), nullptr);
    b->SetActive(true);
    EXPECT_EQ(e.FindObjectsOfType<Tracer>().size(), 1u);
    EXPECT_EQ(c->GetComponent("Tracer"), c->GetComponent<Tracer>());

    // A cycle is refused.
    root->transform()->SetParent(c->transform());
    // C lies below Root, so the move would have closed a loop. Root keeps having no parent.
    EXPECT_EQ(root->transform()->parent(), nullptr);
}

TEST(Hierarchy, WorldPositionsFollowParentsAndStayWhenReparented) {
    Engine e;
    auto* p = GameObject::Create("P");
    p->transform()->localPosition = {10, 0, 0};
    p->transform()->localScale = {2, 2, 1};
    auto* c = GameObject::Create("C", p->transform());
    c->transform()->localPosition = {1, 1, 0};
    // The parent's scale applies to the child's offset before the parent's position is added: 10 +
    // 2 * 1 = 12 and 0 + 2 * 1 = 2.
    EXPECT_EQ(c->transform()->position(), (Vector3{12, 2, 0}));
    // With true the world position is kept: the local position becomes (12, 2, 0), and the local
    // scale takes over the parent's factor of 2.
    c->transform()->SetParent(nullptr, true);
    EXPECT_EQ(c->transform()->position(), (Vector3{12, 2, 0}));
    EXPECT_EQ(c->transform()->localScale, (Vector3{2, 2, 1}));
}

// The world position of a plain chain (no turn, every scale one) is the sum of the local positions
// from the root down, in that order, however deep the chain is: the sums below round differently
// in any other order. An angle of -0 turns nothing.
TEST(Hierarchy, WorldPositionOfAPlainChainSumsFromTheRootDown) {
    for (int depth : {2, 3, 8, 9, 12}) {
        for (float angle : {0.0f, -0.0f}) {
            SCOPED_TRACE(testing::Message() << "depth " << depth << ", angle " << angle);
            Engine e;
            // Large values that cancel make the order visible. After four links the sum is 1.5;
            // adding 3e7, where floats are 2 apart, rounds to 30000002, so taking 3e7 away again
            // leaves 2, not 1.5.
            const float xs[] = {1e8f, -1e8f, 1, 0.5f, 3e7f, -3e7f, 1e-3f, 2e7f, -2e7f, 0.25f, 9, -1};
            Transform* t = nullptr;
            float expected = 0;
            for (int i = 0; i < depth; ++i) {
                auto* g = GameObject::Create("Link", t);
                t = g->transform();
                t->localPosition = {xs[i], -xs[i], 0};
                t->localEulerAngles.z = angle;
                expected = i == 0 ? xs[i] : expected + xs[i];
            }
            const Vector3 world = t->position();
            // Compared exactly on purpose: a tolerance would hide the rounding differences this
            // test is about.
            EXPECT_EQ(world.x, expected);
            EXPECT_EQ(world.y, -expected);
            // Placing a child at that world position puts it at its parent's origin.
            auto* child = GameObject::Create("Child", t);
            child->transform()->SetPosition(world);
            EXPECT_EQ(child->transform()->localPosition, (Vector3{0, 0, 0}));
        }
    }
}

TEST(Hierarchy, RectTransformLaysOutInsideItsParent) {
    Engine e;
    auto* canvas = GameObject::CreateUI("Canvas");
    auto* crt = canvas->rectTransform();
    crt->sizeDelta = {1000, 500};
    auto* panel = GameObject::CreateUI("Panel", crt);
    auto* prt = panel->rectTransform();
    // Stretched over the right half, with a 10-unit margin.
    prt->anchorMin = {0.5f, 0};
    prt->anchorMax = {1, 1};
    prt->sizeDelta = {-20, -20};
    prt->pivot = {0.5f, 0.5f};
    // The right half is 500 by 500, less 20 each way. rect() is measured from the panel's centred
    // pivot, hence -240. In world space the canvas spans x from -500 to 500, so the half is
    // centred on 250 and its left edge is 250 - 240 = 10.
    EXPECT_EQ(prt->rect(), (Rect{-240, -240, 480, 480}));
    EXPECT_EQ(prt->WorldRect(), (Rect{10, -240, 480, 480}));
}
