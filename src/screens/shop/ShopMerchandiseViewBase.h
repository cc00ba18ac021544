#pragma once
// One cell variant of a merchandise row: name, picture, quantity, sale mark, badge, purchases left,
// the player's level or holding, and the price or why the row cannot be bought. A tap on its button
// reports the row's index in the shown list through the row's OnSelected, when it is set. Pictures
// load after SetData and are put in when they arrive non-null.
#include <memory>
#include <string>

#include "engine/Graphic.h"
#include "engine/Object.h"
#include "engine/Selectable.h"
#include "framework/ComponentBase.h"
#include "screens/shop/ShopMerchandisesScrollerData.h"

namespace game {

class ShopMerchandiseViewBase : public ComponentBase {
    ENGINE_COMPONENT(ShopMerchandiseViewBase)

public:
    static constexpr const char* AssetTag = "Shop";
    static constexpr const char* SaleText = "セール中!!";
    static constexpr const char* RemainingText = "<size=12>のこり</size>\n{0}個";

    ShopMerchandiseViewBase() = default;
    ShopMerchandiseViewBase(const ShopMerchandiseViewBase& other)
        : ComponentBase(other), salesPromotion(other.salesPromotion), remaingingTime(other.remaingingTime),
          merchandiseName(other.merchandiseName), merchandiseImg(other.merchandiseImg),
          merchandiseNumber(other.merchandiseNumber), merchandisePromotion(other.merchandisePromotion),
          simpleDetailBg(other.simpleDetailBg), simpleDetailTitle(other.simpleDetailTitle),
          simpleDetailParam(other.simpleDetailParam), remainingImg(other.remainingImg),
          remainingNumber(other.remainingNumber), cost(other.cost), merchandiseStatus(other.merchandiseStatus),
          button(other.button) {}

    engine::Ref<engine::Text> salesPromotion;
    engine::Ref<engine::Text> remaingingTime;
    engine::Ref<engine::Text> merchandiseName;
    engine::Ref<engine::Image> merchandiseImg;
    engine::Ref<engine::Text> merchandiseNumber;
    engine::Ref<engine::Image> merchandisePromotion;
    engine::Ref<engine::GameObject> simpleDetailBg;
    engine::Ref<engine::Text> simpleDetailTitle;
    engine::Ref<engine::Text> simpleDetailParam;
    engine::Ref<engine::GameObject> remainingImg;
    engine::Ref<engine::Text> remainingNumber;
    engine::Ref<engine::Text> cost;
    engine::Ref<engine::Text> merchandiseStatus;
    engine::Ref<engine::Button> button;

    int DataIndex = 0;
    std::shared_ptr<ShopMerchandisesScrollerData> scrollerData;

    void Init();
    virtual void SetData(std::shared_ptr<ShopMerchandisesScrollerData> data);
    void OnSelected();

    // The price of a row: the cost type's pictograph (or the cost item's sprite tag) and the cost.
    static std::string PriceText(const ShopMerchandisesScrollerData& data);
    // Loads a picture and puts it into the image when it arrives non-null (the image shown then).
    static void LoadPicture(const std::string& uri, engine::Ref<engine::Image> image, bool hideWhenMissing);

protected:
    // The part every variant shows.
    void SetCommon(const ShopMerchandisesScrollerData& data);

private:
    bool isInitialized = false;
};

}  // namespace game
