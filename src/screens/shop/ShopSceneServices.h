#pragma once
// What the shop needs of the screens above it: the character detail box of a follower (the roster's
// MessageBoxCharacterDetailHelper, filled without level-up and shown once its assets are in). Left
// empty, the description button opens nothing.
#include <functional>

#include "engine/Task.h"

namespace game {

struct ShopSceneServices {
    std::function<engine::Task<>(int followerId)> ShowCharacterDetail;

    static ShopSceneServices& Installed() {
        static ShopSceneServices services;
        return services;
    }
};

}  // namespace game
