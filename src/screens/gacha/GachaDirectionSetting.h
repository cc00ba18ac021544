#pragma once
// The settings of the draw's presentation: the rock pictures per gacha direction id and the sound
// effects of the rock and of the reveals. A sound effect id is played as the request "SE_{0:D3}".
#include <memory>
#include <optional>
#include <vector>

#include "data/Enumerations.h"

namespace engine {
class Sprite;
}

namespace game {

class GachaDirectionSetting {
public:
    struct RockSpriteSetting {
        int directionId = 0;
        std::shared_ptr<engine::Sprite> rockSprite;
        std::shared_ptr<engine::Sprite> clashedRockSprite;

        int DirectionId() const { return directionId; }
        const std::shared_ptr<engine::Sprite>& RockSprite() const { return rockSprite; }
        const std::shared_ptr<engine::Sprite>& ClashedRockSprite() const { return clashedRockSprite; }
    };

    struct FollowerResultSetting {
        game::Rarity rarity = game::Rarity::N;
        int soundEffectId = 0;

        game::Rarity Rarity() const { return rarity; }
        int SoundEffectId() const { return soundEffectId; }
    };

    int directionSoundEffectId = 0;
    int urSoundEffectId = 0;
    std::vector<RockSpriteSetting> rockSpriteSettings;
    int itemSoundEffectId = 0;
    std::vector<FollowerResultSetting> followerResultSettings;

    int DirectionSoundEffectId() const { return directionSoundEffectId; }
    int URSoundEffectId() const { return urSoundEffectId; }
    int ItemSoundEffectId() const { return itemSoundEffectId; }

    // The first rock setting of that direction id, or none.
    std::optional<RockSpriteSetting> GetRockSpriteSettingFromDirectionId(int directionId) const {
        for (const RockSpriteSetting& setting : rockSpriteSettings)
            if (setting.directionId == directionId) return setting;
        return std::nullopt;
    }
    // The first follower setting of that rarity, or none.
    std::optional<FollowerResultSetting> GetFollowerResultSettingFromRarity(game::Rarity rarity) const {
        for (const FollowerResultSetting& setting : followerResultSettings)
            if (setting.rarity == rarity) return setting;
        return std::nullopt;
    }
};

}  // namespace game
