#pragma once

namespace game {

// Registers the scenes "Library" (the list) and "LibraryDetail" (the detail screen): their objects,
// wired to their controllers.
class LibraryScenes {
public:
    static void Register();
};

}  // namespace game
