#include "data/DefinitionTypeInfo.h"

#include "data/AssetBundle.h"
#include "data/MasterDataRecordReference.h"
#include "data/UserTables.h"

namespace game {

const std::vector<RecordType>& DefinitionTypeInfo::AllTableType() {
    static const std::vector<RecordType> types = {
        RecordType::Of<AssetBundle>(),
        // Master tables.
        // PENDING (master record classes): DailyPresentLottery, DailyPresent, Enemy, EnemyAbility,
        // EnemyAttribute, EnemyLibrary, EnemyTargetAttribute, Facility, FacilityExperience,
        // FollowerAbility, FollowerEvolutionRecipeItem, FollowerEvolutionRecipe, FollowerExperience,
        // FollowerLibrary, FollowerSaleContent, FollowerTargetAttribute, FollowerTribe, Follower,
        // GachaLottery, GachaLotteryContent, GachaSchedule, Gacha, HomeBanner, HomeCharacterMessage,
        // Item,
        RecordType::Of<MasterDataRecordReference>(),
        // PENDING (master record classes): Mission, MultipleLoginBonusReward, MultipleLoginBonus,
        // RewardContent, ShopBasicMerchandise, ShopLottery, ShopLotteryMerchandise,
        // ShopMerchandiseContent, Shop, SingleLoginBonus, StageCategoryNotice, StageClearReward,
        // StageDispatchCondition, StageEnemy, StageEnemyReward, StageHintRecommendationFollower,
        // StageHint, StageMapEventSchedule, StageMapSchedule, StageMapTreasureEffect, StageMap,
        // StageScoreReward, Stage,
        // User tables.
        RecordType::Of<UserEnemyLibrary>(),
        RecordType::Of<UserExperienceLog>(),
        RecordType::Of<UserFacility>(),
        RecordType::Of<UserFollowerLibrary>(),
        RecordType::Of<UserFollowerLog>(),
        RecordType::Of<UserFollower>(),
        RecordType::Of<UserGachaCount>(),
        RecordType::Of<UserItemLog>(),
        RecordType::Of<UserItem>(),
        RecordType::Of<UserLoginLog>(),
        RecordType::Of<UserMission>(),
        RecordType::Of<UserMultipleLoginBonus>(),
        RecordType::Of<UserParty>(),
        RecordType::Of<UserPartyFollower>(),
        RecordType::Of<UserPlayingStatus>(),
        RecordType::Of<UserShopBasicMerchandiseCount>(),
        RecordType::Of<UserShopLotteryMerchandise>(),
        RecordType::Of<UserSingleLoginBonus>(),
        RecordType::Of<UserStageClearReward>(),
        RecordType::Of<UserStageEndLog>(),
        RecordType::Of<UserStageEnemyEncounter>(),
        RecordType::Of<UserStageEnemyReward>(),
        RecordType::Of<UserStageMapMovie>(),
        RecordType::Of<UserStageScoreReward>(),
        RecordType::Of<UserStageStartLog>(),
        RecordType::Of<UserStage>(),
        RecordType::Of<UserStockContent>(),
        RecordType::Of<User>(),
    };
    return types;
}

const RecordType* DefinitionTypeInfo::Find(std::string_view tableName) {
    for (const RecordType& type : AllTableType())
        if (type.Name() == tableName) return &type;
    return nullptr;
}

}  // namespace game
