#pragma once

namespace game {

// The database access's boxes and its way back to the title, through the box system and the scene
// stacker: the lock box and the offline warning are not-cancelable one-button boxes with an empty
// title, shown at once; the button runs the box's action and leaves closing to it (the lock box's
// action dismisses every box, the warning is closed by the database access once the upload has
// gone). The way back to the title dismisses every box and clears the stacks to "Title".
struct DatabaseAccessBoxes {
    static constexpr const char* TitleSceneName = "Title";
    // Fills both services of DatabaseAccessServices::Installed(), keeping the others.
    static void Install();
};

}  // namespace game
