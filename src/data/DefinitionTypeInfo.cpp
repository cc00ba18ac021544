/*
 * Keeps one fixed list of record types and answers lookups by table name against it. Find scans
 * the list, and FindMasterTable narrows what Find returns by leaving out the asset-bundle table
 * and the user tables. A record class has to be in the list to be found by either of them, and its
 * kind is judged by its table name alone, not by its place in the list.
 */
#include "data/DefinitionTypeInfo.h"

#include "data/AssetBundle.h"
#include "data/MasterCharacters.h"
#include "data/MasterDataRecordReference.h"
#include "data/MasterGacha.h"
#include "data/MasterStages.h"
#include "data/UserTables.h"

namespace game {

const std::vector<RecordType>& DefinitionTypeInfo::AllTableType() {
    // Built on the first call and kept until the program ends, so the pointers that Find hands out
    // stay valid and two lookups of one name give the same pointer. The list is const: nothing is
    // registered at run time.
    static const std::vector<RecordType> types = {
        RecordType::Of<AssetBundle>(),
        // Master tables.
        RecordType::Of<DailyPresentLottery>(),
        RecordType::Of<DailyPresent>(),
        RecordType::Of<Enemy>(),
        RecordType::Of<EnemyAbility>(),
        RecordType::Of<EnemyAttribute>(),
        RecordType::Of<EnemyLibrary>(),
        RecordType::Of<EnemyTargetAttribute>(),
        RecordType::Of<Facility>(),
        RecordType::Of<FacilityExperience>(),
        RecordType::Of<FollowerAbility>(),
        RecordType::Of<FollowerEvolutionRecipeItem>(),
        RecordType::Of<FollowerEvolutionRecipe>(),
        RecordType::Of<FollowerExperience>(),
        RecordType::Of<FollowerLibrary>(),
        RecordType::Of<FollowerSaleContent>(),
        RecordType::Of<FollowerTargetAttribute>(),
        RecordType::Of<FollowerTribe>(),
        RecordType::Of<Follower>(),
        RecordType::Of<GachaLottery>(),
        RecordType::Of<GachaLotteryContent>(),
        RecordType::Of<GachaSchedule>(),
        RecordType::Of<Gacha>(),
        RecordType::Of<HomeBanner>(),
        RecordType::Of<HomeCharacterMessage>(),
        RecordType::Of<Item>(),
        RecordType::Of<MasterDataRecordReference>(),
        RecordType::Of<Mission>(),
        RecordType::Of<MultipleLoginBonusReward>(),
        RecordType::Of<MultipleLoginBonus>(),
        RecordType::Of<RewardContent>(),
        RecordType::Of<ShopBasicMerchandise>(),
        RecordType::Of<ShopLottery>(),
        RecordType::Of<ShopLotteryMerchandise>(),
        RecordType::Of<ShopMerchandiseContent>(),
        RecordType::Of<Shop>(),
        RecordType::Of<SingleLoginBonus>(),
        RecordType::Of<StageCategoryNotice>(),
        RecordType::Of<StageClearReward>(),
        RecordType::Of<StageDispatchCondition>(),
        RecordType::Of<StageEnemy>(),
        RecordType::Of<StageEnemyReward>(),
        RecordType::Of<StageHintRecommendationFollower>(),
        RecordType::Of<StageHint>(),
        RecordType::Of<StageMapEventSchedule>(),
        RecordType::Of<StageMapSchedule>(),
        RecordType::Of<StageMapTreasureEffect>(),
        RecordType::Of<StageMap>(),
        RecordType::Of<StageScoreReward>(),
        RecordType::Of<Stage>(),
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

// A linear scan in list order with an exact, case-sensitive comparison; if two types shared a
// name, the earlier one would win. An empty or unknown name gives null unless a type is registered
// under it.
const RecordType* DefinitionTypeInfo::Find(std::string_view tableName) {
    for (const RecordType& type : AllTableType())
        if (type.Name() == tableName) return &type;
    return nullptr;
}

const RecordType* DefinitionTypeInfo::FindMasterTable(std::string_view tableName) {
    const RecordType* type = Find(tableName);
    // The prefix test refuses each registered name that begins with "User", the bare name "User"
    // included. A new master table must therefore not have a name starting that way, and a new
    // user table must, or it would pass here as a master table. The null check comes first because
    // the other tests read the type.
    if (!type || type->Name() == AssetBundle::DbTableName() || type->Name().starts_with("User")) return nullptr;
    return type;
}

}  // namespace game
