#pragma once

namespace game::app {

// Registers a scene with an empty controller under every name that the start-up and the stack
// settings need and that no library has registered yet (the screens still to be built), so the
// scene stacks run their whole flow.
void RegisterPlaceholderScenes();

}  // namespace game::app
