#pragma once
#include <functional>

namespace game {

// The roster screens' shared helpers.
struct Management {
    // What the management grid shows: the owned followers (first tab) or the facilities (second tab).
    enum class DisplayObject : int { Follower = 0, Facility = 1 };

    // The two boxes of a power-up that cannot be made.
    struct Utility {
        static constexpr const char* ExpMissingTextKey = "ExpMissing";
        static constexpr const char* TransitionToShopTextKey = "TransitionToShop";
        static constexpr const char* LevelIsLimitTextKey = "LevelIsLimit";
        static constexpr const char* ShopSceneName = "Shop";

        // Too little experience: a one-button box without title; its button ("TransitionToShop")
        // closes it, starts the shop's entry check, whose success pushes "Shop", and then runs
        // onTryTransitionToShop. The box's cancel button only closes it.
        static void ShowMissingExpMessageBox(std::function<void()> onTryTransitionToShop);
        // The level cannot rise any more: a simple box without title.
        static void ShowLevelUpNotPossibleMessageBox();
    };
};

}  // namespace game
