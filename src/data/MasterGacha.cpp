/*
 * Supplies the shared list of record types for the gacha, shop, present, login bonus, home and
 * mission tables.
 */
#include "data/MasterGacha.h"

namespace game {

const std::vector<RecordType>& MasterGachaTableTypes() {
    // Initialised once, on the first call; later calls return the same vector. The entries stand
    // in the order in which the header declares the structs.
    static const std::vector<RecordType> types{
        RecordType::Of<Gacha>(),
        RecordType::Of<GachaSchedule>(),
        RecordType::Of<GachaLottery>(),
        RecordType::Of<GachaLotteryContent>(),
        RecordType::Of<Shop>(),
        RecordType::Of<ShopBasicMerchandise>(),
        RecordType::Of<ShopLottery>(),
        RecordType::Of<ShopLotteryMerchandise>(),
        RecordType::Of<ShopMerchandiseContent>(),
        RecordType::Of<DailyPresent>(),
        RecordType::Of<DailyPresentLottery>(),
        RecordType::Of<SingleLoginBonus>(),
        RecordType::Of<MultipleLoginBonus>(),
        RecordType::Of<MultipleLoginBonusReward>(),
        RecordType::Of<HomeBanner>(),
        RecordType::Of<HomeCharacterMessage>(),
        RecordType::Of<Mission>(),
    };
    return types;
}

}  // namespace game
