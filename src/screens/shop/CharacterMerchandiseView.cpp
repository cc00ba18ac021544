/*
 * Fills a shop cell for a follower row once the base class has taken the data. The picture comes
 * from the row itself or from the follower's master record. One status string then decides what
 * stands in the price's place: empty shows the cost, any other text hides the cost and is shown
 * instead. Each text and image reference is tested before use, so a cell may lack some of them.
 */
#include "screens/shop/CharacterMerchandiseView.h"

#include "assets/AssetURI.h"
#include "assets/CharacterAssetURI.h"
#include "data/MasterCharacters.h"
#include "data/UserTables.h"
#include "engine/GameObject.h"
#include "engine/TextFormat.h"
#include "ui/TextPictograph.h"

namespace game {

void CharacterMerchandiseView::SetData(std::shared_ptr<ShopMerchandisesScrollerData> data) {
    ShopMerchandiseViewBase::SetData(data);
    if (!data) return;
    if (merchandiseName) merchandiseName->text = data->MerchandiseName;
    if (merchandiseImg) {
        // The row's own picture id wins. Without one, ContentId is looked up as a follower id, and
        // when no follower has it nothing is loaded here.
        if (data->MerchandiseImageId > 0) {
            LoadPicture(AssetURI::Merchandises::Merchandises_Arg0_Merchandises_Arg1(data->MerchandiseImageId,
                                                                                  data->MerchandiseImageId),
                        merchandiseImg, false);
        } else if (std::shared_ptr<const Follower> follower = Follower::GetFromID(data->ContentId())) {
            LoadPicture(CharacterAssetURI::GetThumbnailURI(follower->spine_path), merchandiseImg, false);
        }
    }
    // Three pieces give "x3"; one piece gives an empty text.
    if (merchandiseNumber)
        merchandiseNumber->text = data->MerchandiseNumber > 1 ? engine::Format(QuantityText, data->MerchandiseNumber) : "";
    if (simpleDetailBg) simpleDetailBg->SetActive(!data->SimpleDetailParam.empty());
    if (!data->SimpleDetailParam.empty()) {
        if (simpleDetailTitle) simpleDetailTitle->text = data->SimpleDetailTitle;
        if (simpleDetailParam) simpleDetailParam->text = data->SimpleDetailParam;
    }
    std::optional<UserFollower> owned = UserFollower::GetFromFollowerId(data->ContentId());
    std::string status;
    // Maximum plus is tested first, so a follower that is both at maximum and locked shows
    // MaxPlusText.
    if (owned && owned->IsMaxPlus()) status = MaxPlusText;
    else if (!data->IsFulfilledUserRank() || !data->IsFulfilledStage())
        status = engine::Format(LockedText, TextPictographExtensions::ToPictographTag(TextPictograph::Lock));
    if (cost) {
        cost->gameObject()->SetActive(status.empty());
        cost->text = PriceText(*data);
    }
    if (merchandiseStatus) {
        merchandiseStatus->gameObject()->SetActive(!status.empty());
        merchandiseStatus->text = status;
    }
}

}  // namespace game
