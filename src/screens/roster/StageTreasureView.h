#pragma once
#include <array>
#include <memory>
#include <string>

#include "data/Enumerations.h"
#include "engine/Graphic.h"
#include "engine/Object.h"
#include "engine/Sprite.h"
#include "framework/ComponentBase.h"

namespace game {

// One stage line of a treasure-room page: the stage's name, the treasure's name, and the treasure
// picture and background of its grade.
class StageTreasureView : public ComponentBase {
    ENGINE_COMPONENT(StageTreasureView)

    struct DataModel {
        int StageId = 0;
        std::string StageName;
        game::TreasureStatus TreasureStatus = game::TreasureStatus::Not;
        std::string TreasureName;
    };

    engine::Ref<engine::Text> stageName;
    engine::Ref<engine::Image> treasureImage;
    engine::Ref<engine::Text> treasureName;
    // Indexed by grade - 1 (Not, Bad, Normal, Great).
    std::array<std::shared_ptr<engine::Sprite>, 4> treasureSprites;
    engine::Ref<engine::Image> background;
    std::array<std::shared_ptr<engine::Sprite>, 4> backgroundSprites;

    void SetData(const DataModel& data);
};

}  // namespace game
