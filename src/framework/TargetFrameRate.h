#pragma once

namespace game {

// The application runs at 30 frames per second; 60 only while the download scene writes the
// database.
struct TargetFrameRate {
    static void Set30();
    static void Set60();
};

}  // namespace game
