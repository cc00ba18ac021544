#pragma once

namespace game {

// The input flags every view of the library detail consults: a finger drags the pages, or an arrow's
// page change is under way. Arrows, thumbnails, preview and window buttons act only while neither is
// set. Static: one detail screen at a time.
struct LibraryDetailInputStatus {
    static inline bool IsScrollerDragging = false;
    static inline bool IsScrollerChanging = false;
    static bool IsOperation() { return !IsScrollerDragging && !IsScrollerChanging; }
};

}  // namespace game
