#pragma once
// Frames stepped until a condition holds, under a cap on the frames: the one way a test waits.
#include <functional>

#include "engine/Engine.h"
#include "engine/WebRequest.h"

namespace test_support {

// A cap on the frames a wait may step. The default is generous: a wait that needs more is stuck.
struct Frames {
    int count = 20000;
};

// Steps frames of 1/30 s until the condition holds, at most `cap` of them; each frame first waits for
// the sockets of the transfers under way (up to 10 ms), so that an answer on its way over loopback
// arrives in few frames, and then runs `everyFrame` when given.
inline bool RunFramesUntil(engine::Engine& engine, const std::function<bool()>& condition, Frames cap = {},
                           const std::function<void()>& everyFrame = {}) {
    for (int frame = 0; !condition(); ++frame) {
        if (frame >= cap.count) return false;
        engine.Get<engine::Http>().WaitForTransfers(10);
        engine.Step(1.0f / 30.0f);
        if (everyFrame) everyFrame();
    }
    return true;
}

}  // namespace test_support
