#pragma once
#include "battle/scene/BattleAssetPreloader.h"

namespace game {

// The preloading of the tutorial battle, fought before the player has an account: only the
// built-in sound groups, and the bases and the background loaded from their built-in copies under
// the keys of a stage battle, so that no asset bundle is needed. No atlas handler, background
// sprite, weather, boss cut-in, item or other reward icon.
class TutorialBattleAssetPreloader : public BattleAssetPreloader {
public:
    using BattleAssetPreloader::BattleAssetPreloader;

    engine::Task<> PreloadAssets() override;
};

}  // namespace game
