#pragma once

namespace game {

// The kind of a granted thing (a reward, a prize, a purchase, a sale's yield).
enum class ContentType : int {
    Follower = 1,  // content id: a Follower; quantity: copies
    Item = 2,      // content id: an Item; quantity: items
    Experience = 3,
    FreeGem = 4,
    PayGem = 5,
    Facility = 6,  // content id: a Facility; quantity: copies
};

}  // namespace game
