#pragma once

namespace game {

// The header's scene "Header" and its item-use box template.
struct HeaderScene {
    // Registers the scene with the scene registry and the item-use box with the message-box scene;
    // call it before that scene loads.
    static void Register();
    // Makes the header the one whose refill icon the player records refresh after a stamina change
    // (UserDataServices::UpdateDispAdvertisementIcon).
    static void Install();
};

}  // namespace game
