/*
 * Fills the parts of a merchandise cell that its variants share, and turns a tap into a call of
 * the row's own handler. Init wires the button; SetData then stores the shared row and passes it
 * to SetCommon, or hides the view when it gets null. A tap reads the stored row at that moment, so
 * the row set last answers it. Pictures arrive later through LoadPicture, which holds a reference
 * to the image and not to the view.
 */
#include "screens/shop/ShopMerchandiseViewBase.h"

#include "assets/Asset.h"
#include "assets/AssetURI.h"
#include "assets/SpriteResource.h"
#include "engine/GameObject.h"
#include "engine/TextFormat.h"
#include "ui/TextHelper.h"
#include "ui/TextPictograph.h"
#include "ui/TextRemainTimeHelper.h"

namespace game {

void ShopMerchandiseViewBase::Init() {
    // A second subscription would report one tap twice, so repeated calls do nothing.
    if (isInitialized) return;
    isInitialized = true;
    if (button) {
        engine::Ref<ShopMerchandiseViewBase> self(this);
        button->onClick += [self] {
            if (self) self->OnSelected();
        };
    }
}

void ShopMerchandiseViewBase::SetData(std::shared_ptr<ShopMerchandisesScrollerData> data) {
    scrollerData = std::move(data);
    if (!scrollerData) {
        gameObject()->SetActive(false);
        return;
    }
    SetCommon(*scrollerData);
}

void ShopMerchandiseViewBase::OnSelected() {
    if (scrollerData && scrollerData->OnSelected) {
        // The handler may replace the row's callback; call a copy.
        std::function<void(int)> callback = scrollerData->OnSelected;
        callback(DataIndex);
    }
}

std::string ShopMerchandiseViewBase::PriceText(const ShopMerchandisesScrollerData& data) {
    switch (data.CostType) {
        case ShopCostType::Experience:
            return engine::Format("{0}{1}", TextPictographExtensions::ToPictographTag(TextPictograph::Exp), data.Cost);
        case ShopCostType::Gem:
            return engine::Format("{0}{1}", TextPictographExtensions::ToPictographTag(TextPictograph::Gem), data.Cost);
        case ShopCostType::Item: return engine::Format("{0}{1}", TextHelper::GetTagFromItemID(data.CostItemId), data.Cost);
        // A cost type without a case above gives an empty price.
        default: return {};
    }
}

void ShopMerchandiseViewBase::LoadPicture(const std::string& uri, engine::Ref<engine::Image> image, bool hideWhenMissing) {
    Asset::LoadAsync<SpriteResource>(
        uri,
        [image, hideWhenMissing](SpriteResource* picture) {
            // The image can be destroyed while its picture is loading.
            if (!image) return;
            if (picture) {
                image->sprite = picture->GetSprite();
                image->gameObject()->SetActive(true);
            } else if (hideWhenMissing) {
                image->gameObject()->SetActive(false);
            }
        },
        AssetTag);
}

void ShopMerchandiseViewBase::SetCommon(const ShopMerchandisesScrollerData& data) {
    if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
    if (salesPromotion) {
        salesPromotion->gameObject()->SetActive(data.IsSale);
        salesPromotion->text = data.IsSale ? SaleText : "";
    }
    if (remaingingTime) {
        // A negative remaining time hides the label; exactly zero is still shown. A row
        // purchasable for ever never shows it.
        const bool hidden = data.IsPurchasableForever || data.RemainingDate() < engine::TimeSpan();
        remaingingTime->gameObject()->SetActive(!hidden);
        if (!hidden) remaingingTime->text = TextRemainTimeHelper::GetRemainTime(data.RemainingDate(), true);
    }
    if (merchandisePromotion) {
        // The view may have shown another row before, so a row without a badge has to hide the
        // image explicitly.
        if (data.BadgeImageId <= 0) {
            merchandisePromotion->gameObject()->SetActive(false);
        } else {
            LoadPicture(AssetURI::ShopBadge::ShopBadge_Arg0_ShopBadge_Arg1(data.BadgeImageId, data.BadgeImageId),
                        merchandisePromotion, true);
        }
    }
    // With a limit of 5 and 2 bought, 3 is shown. A used-up limit (5 of 5) gives 0 and hides the
    // count, as does a limit of 0, which stands for no limit.
    const int left = data.LimitBuyCount - data.BuyCount;
    const bool showLeft = left > 0 && data.LimitBuyCount > 0;
    if (remainingNumber) {
        remainingNumber->gameObject()->SetActive(showLeft);
        if (showLeft) remainingNumber->text = engine::Format(RemainingText, left);
    }
    if (remainingImg) remainingImg->SetActive(showLeft);
}

}  // namespace game
