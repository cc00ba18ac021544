#pragma once
#include <functional>

namespace game {

// The gacha screen's controller. So far it holds the screen's entry check, which other screens and the
// in-application links run before they push "Gacha"; the screen itself is still to be built.
class GachaSceneController {
public:
    // The network check, the request "/gacha/maintenance" and, once its queue has drained, the version
    // check, which runs the action when nothing blocks the way (ScreenEntryCheck).
    static void CheckTransitionable(std::function<void()> action);

    // Makes this check the one that "scene-load:Gacha" links run; once at start-up.
    static void Install();
};

}  // namespace game
