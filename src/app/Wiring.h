#pragma once

namespace engine {
class Boot;
}

namespace game::app {

// The build's own first scene (the command line or the configuration may name another).
inline constexpr const char* FirstScene = "Logo";

// Wires the libraries of the client into start-up, once per process, before the engine boots: registers
// the scenes, installs in each library what it calls of the others (hooks, loaders, connectors), hands
// the start-up collaborators to SystemManager, registers the system object's template with the
// singletons of the other libraries and makes SystemManager::OnLoad the boot's start-up hook.
// tests/app boots it and checks that no seam is left empty.
void Wire(engine::Boot& boot);

}  // namespace game::app
