#pragma once
// Builds the shop scene ("Shop") and the merchandise detail box's template by code and registers them.
namespace game {

struct ShopScene {
    static void Register();
};

}  // namespace game
