#pragma once
#include "engine/Device.h"
#include "engine/Engine.h"

namespace engine {

// The screen of the current engine's device, for code that reads it like a global.
struct Screen {
    static int width() { return Engine::Current().Get<Device>().screenWidth; }
    static int height() { return Engine::Current().Get<Device>().screenHeight; }
    static float dpi() { return Engine::Current().Get<Device>().dpi; }
    static Rect safeArea() { return Engine::Current().Get<Device>().safeArea; }
};

}  // namespace engine
