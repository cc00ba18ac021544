#pragma once
#include "engine/Engine.h"
#include "engine/Math.h"

namespace engine {

// Facts about the device the game runs on. Every value is settable (tests and the executable set
// them); what the game sets is recorded so that tests can read it back.
class Device : public Service {
public:
    explicit Device(Engine&) {}

    // Screen in pixels and the safe area (the part not covered by notches and bars), in pixels
    // from the bottom-left corner.
    int screenWidth = 1080;
    int screenHeight = 1920;
    float dpi = 420;
    Rect safeArea{0, 0, 1080, 1920};

    void SetScreen(int width, int height) {
        screenWidth = width;
        screenHeight = height;
        safeArea = Rect(0, 0, static_cast<float>(width), static_cast<float>(height));
    }
};

}  // namespace engine
