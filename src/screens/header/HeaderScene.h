#pragma once

namespace game {

// Registers the scene "Header": the bar's root with its controller and title label.
class HeaderScene {
public:
    static void Register();
};

}  // namespace game
