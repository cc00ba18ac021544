#pragma once

namespace game {

// The logo screen "Logo" (LogoSceneController), built by code and registered with the scene registry:
// the UI root "Logo" with its canvas, raycaster and layer wishes (none of the shared layers), and below
// it two full-screen buttons, "LogoScreen" (the maker's logo) and "CautionScreen" (the caution), each
// carrying its animations "open" and "close".
struct LogoScene {
    // Seconds of each screen's animations: the opening, and the hold before the closing and the closing.
    static constexpr float OpenSeconds = 1.0f;
    static constexpr float HoldSeconds = 1.5f;
    static constexpr float CloseSeconds = 0.5f;

    static void Register();
};

}  // namespace game
