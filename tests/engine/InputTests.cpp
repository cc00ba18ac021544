/*
 * Drives Input with scripted touches, keys and mouse actions and checks what game code would see
 * in each frame. A test queues actions on the Input of its own Engine, calls Step or Run, and then
 * reads the result, because queued actions take effect at the next frame. State carries over
 * between frames, so the number and order of the steps are part of what is expected.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/Input.h"

using namespace engine;

namespace {
std::vector<TouchPhase> Phases(const Input& in) {
    std::vector<TouchPhase> out;
    for (auto& t : in.touches()) out.push_back(t.phase);
    return out;
}

struct Reader : Component {
    ENGINE_COMPONENT(Reader)
    int seen = -1;
    // Reads Input through Engine::Current(), the way a game component would. A seen of -1 means
    // Update never ran, which differs from 0, no touches.
    void Update() override { seen = Engine::Current().Get<Input>().touchCount(); }
};
}  // namespace

TEST(Input, ATouchGoesThroughItsPhasesOneFrameAtATime) {
    Engine e;
    Input& in = e.Get<Input>();
    in.BeginTouch(2, {10, 20});
    EXPECT_EQ(in.touchCount(), 0);  // applied at the next frame
    e.Step(0.1f);
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.GetTouch(0).fingerId, 2);
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(in.GetTouch(0).position, (Vector2{10, 20}));
    e.Step(0.1f);
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_NEAR(in.GetTouch(0).deltaTime, 0.1f, 1e-6f);
    // The delta is taken from the position in the frame before: (15, 18) minus (10, 20) gives (5,
    // -2).
    in.MoveTouch(2, {15, 18});
    e.Step(0.1f);
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(in.GetTouch(0).deltaPosition, (Vector2{5, -2}));
    // The release carries its own last movement, (16, 18) minus (15, 18), so no separate Moved
    // frame comes before Ended.
    in.EndTouch(2, {16, 18});
    e.Step(0.1f);
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(in.GetTouch(0).deltaPosition, (Vector2{1, 0}));
    e.Step(0.1f);
    EXPECT_EQ(in.touchCount(), 0);
}

TEST(Input, AFingerChangesAtMostOnceAFrameAndMovesGivenTogetherMerge) {
    Engine e;
    Input& in = e.Get<Input>();
    // A press, three moves and a release given at once take four frames.
    in.BeginTouch(0, {0, 0});
    in.MoveTouch(0, {5, 0});
    in.MoveTouch(0, {5, 7});
    in.EndTouch(0);
    in.BeginTouch(1, {100, 100});  // another finger is not held back
    e.Step(0.1f);
    EXPECT_EQ(Phases(in), (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Began}));
    EXPECT_EQ(in.GetTouch(0).position, (Vector2{0, 0}));
    e.Step(0.1f);
    EXPECT_EQ(Phases(in), (std::vector<TouchPhase>{TouchPhase::Moved, TouchPhase::Stationary}));
    EXPECT_EQ(in.GetTouch(0).deltaPosition, (Vector2{5, 7}));
    // The queue is empty now, yet finger 0 is still listed as Ended. The next frame drops it, and
    // finger 1 moves to index 0.
    e.Step(0.1f);
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_FALSE(in.HasPending());
    e.Step(0.1f);
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.GetTouch(0).fingerId, 1);
}

TEST(Input, KeysAreDownForOneFrameHeldUntilReleasedAndUpForOneFrame) {
    Engine e;
    Input& in = e.Get<Input>();
    in.TapKey(KeyCode::Escape);
    e.Step(0.1f);
    EXPECT_TRUE(in.GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(in.GetKey(KeyCode::Escape));
    EXPECT_FALSE(in.GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(in.GetKeyDown(KeyCode::Return));
    // The tap's release waited for this frame. GetKey is already false in the frame where GetKeyUp
    // is true.
    e.Step(0.1f);
    EXPECT_FALSE(in.GetKeyDown(KeyCode::Escape));
    EXPECT_FALSE(in.GetKey(KeyCode::Escape));
    EXPECT_TRUE(in.GetKeyUp(KeyCode::Escape));
    e.Step(0.1f);
    EXPECT_FALSE(in.GetKeyUp(KeyCode::Escape));

    in.PressKey(KeyCode::A);
    // The press lands in the first of the three frames, so by the third the key is held but no
    // longer newly down.
    e.Run(3, 0.1f);
    EXPECT_TRUE(in.GetKey(KeyCode::A));
    EXPECT_FALSE(in.GetKeyDown(KeyCode::A));
    EXPECT_TRUE(in.anyKey());
}

TEST(Input, TheMouseIsTouchZero) {
    Engine e;
    Input& in = e.Get<Input>();
    in.MouseDown({40, 50});
    e.Step(0.1f);
    EXPECT_TRUE(in.GetMouseButtonDown(0));
    EXPECT_TRUE(in.GetMouseButton(0));
    EXPECT_FALSE(in.GetMouseButton(1));
    EXPECT_EQ(in.mousePosition(), (Vector3{40, 50, 0}));
    in.MouseDrag({60, 50});
    e.Step(0.1f);
    EXPECT_FALSE(in.GetMouseButtonDown(0));
    EXPECT_EQ(in.GetTouch(0).deltaPosition, (Vector2{20, 0}));
    in.MouseUp({60, 50});
    e.Step(0.1f);
    EXPECT_TRUE(in.GetMouseButtonUp(0));
    EXPECT_FALSE(in.GetMouseButton(0));
    // The touch is gone after this frame, but the mouse position keeps its last value.
    e.Step(0.1f);
    EXPECT_FALSE(in.GetMouseButtonUp(0));
    EXPECT_EQ(in.mousePosition(), (Vector3{60, 50, 0}));
}

TEST(Input, TouchesAreReadyBeforeUpdateInTheSameFrame) {
    Engine e;
    Input& in = e.Get<Input>();
    auto* reader = GameObject::Create("Reader")->AddComponent<Reader>();
    in.BeginTouch(0, {1, 1});
    e.Step(0.1f);
    EXPECT_EQ(reader->seen, 1);
}
