#include "data/MasterStages.h"

namespace game {

const std::vector<RecordType>& MasterStageTableTypes() {
    static const std::vector<RecordType> types{
        RecordType::Of<StageMap>(),
        RecordType::Of<StageMapSchedule>(),
        RecordType::Of<StageMapEventSchedule>(),
        RecordType::Of<StageMapTreasureEffect>(),
        RecordType::Of<Stage>(),
        RecordType::Of<StageDispatchCondition>(),
        RecordType::Of<StageEnemy>(),
        RecordType::Of<StageEnemyReward>(),
        RecordType::Of<StageClearReward>(),
        RecordType::Of<StageScoreReward>(),
        RecordType::Of<StageHint>(),
        RecordType::Of<StageHintRecommendationFollower>(),
        RecordType::Of<StageCategoryNotice>(),
    };
    return types;
}

}  // namespace game
