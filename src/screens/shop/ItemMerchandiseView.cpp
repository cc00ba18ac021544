/*
 * Fills a shop cell with a row's name, picture, quantity, detail strip and either the price or the
 * lock line. The base class gets the row first, and a null row ends the work right after that. One
 * flag drives the cost and status texts in opposite directions, so the two are not shown together.
 */
#include "screens/shop/ItemMerchandiseView.h"

#include "assets/AssetURI.h"
#include "data/MasterCharacters.h"
#include "engine/GameObject.h"
#include "engine/TextFormat.h"
#include "ui/TextPictograph.h"
#include "screens/shop/CharacterMerchandiseView.h"

namespace game {

void ItemMerchandiseView::SetData(std::shared_ptr<ShopMerchandisesScrollerData> data) {
    ShopMerchandiseViewBase::SetData(data);
    if (!data) return;
    if (merchandiseName) merchandiseName->text = data->MerchandiseName;
    if (merchandiseImg) {
        // An image id above 0 skips the item lookup: id 7 goes straight to the Merchandises
        // picture 7. Otherwise the item's icon is used, and the Merchandises path is left for
        // content ids that match no item.
        std::shared_ptr<const Item> item = data->MerchandiseImageId <= 0 ? Item::GetFromID(data->ContentId()) : nullptr;
        if (item) {
            LoadPicture(AssetURI::Items::item_Arg0_item_Arg1(item->item_resource_id, item->item_resource_id),
                        merchandiseImg, false);
        } else {
            LoadPicture(AssetURI::Merchandises::Merchandises_Arg0_Merchandises_Arg1(data->MerchandiseImageId,
                                                                                  data->MerchandiseImageId),
                        merchandiseImg, false);
        }
    }
    if (merchandiseNumber) {
        // Set both ways because the same cell can be filled again: a row of 5 must bring back the
        // text that a row of 1 has hidden.
        merchandiseNumber->gameObject()->SetActive(data->MerchandiseNumber > 1);
        merchandiseNumber->text = data->MerchandiseNumber > 1 ? engine::Format(QuantityText, data->MerchandiseNumber) : "";
    }
    if (simpleDetailBg) simpleDetailBg->SetActive(!data->SimpleDetailParam.empty());
    if (!data->SimpleDetailParam.empty()) {
        if (simpleDetailTitle) simpleDetailTitle->text = data->SimpleDetailTitle;
        if (simpleDetailParam) simpleDetailParam->text = data->SimpleDetailParam;
    }
    // One unmet condition, rank or stage, is enough to lock the row.
    const bool locked = !data->IsFulfilledUserRank() || !data->IsFulfilledStage();
    if (cost) {
        cost->gameObject()->SetActive(!locked);
        cost->text = PriceText(*data);
    }
    if (merchandiseStatus) {
        merchandiseStatus->gameObject()->SetActive(locked);
        merchandiseStatus->text =
            locked ? engine::Format(CharacterMerchandiseView::LockedText,
                                    TextPictographExtensions::ToPictographTag(TextPictograph::Lock))
                   : "";
    }
}

}  // namespace game
