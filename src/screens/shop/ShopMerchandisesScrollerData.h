#pragma once
// One merchandise row of the shop, shared by the list, its cells and the detail box: what the
// merchandise is, what it costs, how often it has been bought, its conditions and, while its shop is
// the shown one, the handler of a tap on its cell. Built from a ShopBasicMerchandise row, or for a
// slot of a lottery shop from the first ShopLotteryMerchandise of the slot's group; its counts and
// detail texts are filled by the scene's synchronisation.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "data/ContentType.h"
#include "data/Enumerations.h"
#include "data/MasterGacha.h"
#include "engine/DateTime.h"

namespace game {

class ShopMerchandisesScrollerData {
public:
    bool IsSale = false;
    int MerchandiseId = 0;
    int MerchandiseImageId = 0;
    std::string MerchandiseName;
    int MerchandiseNumber = 0;
    std::string MerchandiseBreakdown;
    std::string MerchandiseDescription;
    int BadgeImageId = 0;
    std::string SimpleDetailTitle;
    std::string SimpleDetailParam;
    int BuyCount = 0;
    int LimitBuyCount = 0;
    ShopCostType CostType{};
    int Cost = 0;
    int CostItemId = 0;
    std::vector<ShopMerchandiseContent> ContentList;
    bool IsPurchasableForever = true;
    engine::DateTime PurchasableStartAt;
    engine::DateTime PurchasableEndAt;
    int BuyConditionStageId = 0;
    std::string BuyConditionStageName;
    int BuyConditionUserRank = 0;
    game::ShopType ShopType = game::ShopType::Basic;
    std::function<void(int index)> OnSelected;
    // The lottery slot (ShopLottery id) a Lottery row was built for, which its purchase names; 0 for
    // a Basic row.
    int ShopLotteryId = 0;

    // The row of a basic merchandise with its contents (ascending by priority, ties in table order).
    static ShopMerchandisesScrollerData FromBasic(const ShopBasicMerchandise& merchandise,
                                                  const std::vector<ShopMerchandiseContent>& contents);
    // The row of a lottery slot, from the merchandise drawn into it: no cost item, limit or sale mark,
    // purchasable for ever.
    static ShopMerchandisesScrollerData FromLottery(const ShopLottery& lottery, const ShopLotteryMerchandise& merchandise,
                                                    const std::vector<ShopMerchandiseContent>& contents);

    // The first content; a row without contents reads as type 0, id 0.
    game::ContentType ContentType() const;
    int ContentId() const;
    int RemainingNumber() const { return LimitBuyCount - BuyCount; }
    engine::TimeSpan RemainingDate() const;
    bool IsDiaplay() const;
    bool IsAppear() const;
    bool IsFulfilledUserRank() const;
    // Met when any of the player's rows of that stage is cleared.
    bool IsFulfilledStage() const;
};

}  // namespace game
