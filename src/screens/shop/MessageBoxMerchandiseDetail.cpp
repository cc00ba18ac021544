/*
 * Fills the merchandise detail box from its data model and forwards its two buttons to the model's
 * callbacks. Created attaches the button listeners and Dismiss takes them off again, while
 * SetDataModel swaps the model and runs Reload, which writes every part of the box from the row.
 * The listeners look the callbacks up at the time of the click, so a new model needs no new
 * wiring.
 */
#include "screens/shop/MessageBoxMerchandiseDetail.h"

#include "assets/AssetURI.h"
#include "assets/CharacterAssetURI.h"
#include "data/MasterCharacters.h"
#include "engine/GameObject.h"
#include "engine/TextFormat.h"
#include "screens/shop/ShopMerchandiseViewBase.h"
#include "screens/shop/ShopSceneController.h"
#include "ui/TextRemainTimeHelper.h"

namespace game {
namespace {

void ShowImage(const engine::Ref<engine::Image>& image, bool shown) {
    if (image) image->gameObject()->SetActive(shown);
}

// An index past the end gives null, so a template with fewer fallback pictures than expected leads
// to an empty sprite and not to a read out of bounds.
std::shared_ptr<engine::Sprite> Fallback(const std::vector<std::shared_ptr<engine::Sprite>>& sprites, size_t index) {
    return index < sprites.size() ? sprites[index] : nullptr;
}

}  // namespace

void MessageBoxMerchandiseDetail::Created() {
    MessageBoxHasCancelButton::Created();
    engine::Ref<MessageBoxMerchandiseDetail> self(this);
    if (buyButton)
        buyListener = buyButton->onClick += [self] {
            if (self && self->model.OnBuyButtonClicked) {
                // Called through a copy: the callback may set a new model or close the box, and
                // the function being run must not be destroyed in the middle of its own call.
                std::function<void()> callback = self->model.OnBuyButtonClicked;
                callback();
            }
        };
    if (descriptionButton)
        descriptionListener = descriptionButton->onClick += [self] {
            if (self && self->model.OnDescriptionClicked) {
                std::function<void()> callback = self->model.OnDescriptionClicked;
                callback();
            }
        };
}

void MessageBoxMerchandiseDetail::Dismiss() {
    // A listener id of 0 means not attached. Clearing both ids below makes a second Dismiss skip
    // the removal.
    if (buyButton && buyListener) buyButton->onClick -= buyListener;
    if (descriptionButton && descriptionListener) descriptionButton->onClick -= descriptionListener;
    buyListener = descriptionListener = 0;
    MessageBoxHasCancelButton::Dismiss();
}

std::string MessageBoxMerchandiseDetail::Title() const { return titleText ? titleText->text : std::string(); }

void MessageBoxMerchandiseDetail::SetTitle(const std::string& value) {
    if (titleText) titleText->text = value;
}

void MessageBoxMerchandiseDetail::SetDataModel(DataModel value) {
    model = std::move(value);
    Reload();
}

// Can be called again whenever the row's values have changed, as it reads them from the model each
// time. Without a row it returns at once and the box keeps what it showed.
void MessageBoxMerchandiseDetail::Reload() {
    if (!model.ScrollerData) return;
    const ShopMerchandisesScrollerData& data = *model.ScrollerData;
    SetTitle(data.MerchandiseName);
    if (salesPromotion) {
        salesPromotion->gameObject()->SetActive(data.IsSale);
        salesPromotion->text = data.IsSale ? ShopMerchandiseViewBase::SaleText : "";
    }
    if (remainingTime) {
        // The time is hidden for rows without an end and once the remaining time is negative;
        // exactly zero is still shown.
        const bool hidden = data.IsPurchasableForever || data.RemainingDate() < engine::TimeSpan();
        remainingTime->gameObject()->SetActive(!hidden);
        if (!hidden) remainingTime->text = TextRemainTimeHelper::GetRemainTime(data.RemainingDate(), true);
    }
    // All three pictures go off first because an earlier row may have used another one. The
    // branches below then turn on the one that fits; a content type they don't name, on a row
    // without its own picture, leaves all three off.
    ShowImage(merchandiseImage, false);
    ShowImage(charaImage, false);
    ShowImage(itemImage, false);
    if (merchandiseNumber) merchandiseNumber->text = engine::Format(NumberText, data.MerchandiseNumber);

    // The picture and the description button.
    auto merchandisePicture = [&] {
        ShowImage(merchandiseImage, true);
        ShopMerchandiseViewBase::LoadPicture(
            AssetURI::Merchandises::Merchandises_Arg0_Merchandises_Arg1(data.MerchandiseImageId, data.MerchandiseImageId),
            merchandiseImage, false);
    };
    auto showDescription = [&](bool shown) {
        if (descriptionButton) descriptionButton->gameObject()->SetActive(shown);
    };
    const ContentType type = data.ContentType();
    // The row's own picture comes before any picture derived from the content. The description
    // button depends on the type alone: a follower row has it with or without its own picture.
    if (data.MerchandiseImageId > 0) {
        showDescription(type == ContentType::Follower);
        merchandisePicture();
    } else if (type == ContentType::Follower) {
        showDescription(true);
        ShowImage(charaImage, true);
        if (std::shared_ptr<const Follower> follower = Follower::GetFromID(data.ContentId())) {
            ShopMerchandiseViewBase::LoadPicture(CharacterAssetURI::GetThumbnailURI(follower->spine_path), charaImage, false);
        } else if (charaImage) {
            // No follower has this content id, so the fallback sprite is set directly and nothing
            // is loaded.
            charaImage->sprite = Fallback(dummySprites, 2);
        }
    } else if (type == ContentType::Item) {
        showDescription(false);
        ShowImage(itemImage, true);
        if (std::shared_ptr<const Item> item = Item::GetFromID(data.ContentId())) {
            ShopMerchandiseViewBase::LoadPicture(
                AssetURI::Items::item_Arg0_item_Arg1(item->item_resource_id, item->item_resource_id), itemImage, false);
        } else if (itemImage) {
            itemImage->sprite = Fallback(dummySprites, 1);
        }
    } else if (type == ContentType::Experience || type == ContentType::PayGem) {
        showDescription(false);
        merchandisePicture();
    }

    if (buyButtonText) buyButtonText->text = ShopMerchandiseViewBase::PriceText(data);
    // The text was already written above; for a single piece only its object is hidden.
    if (merchandiseNumber) merchandiseNumber->gameObject()->SetActive(data.MerchandiseNumber > 1);
    if (merchandiseBreakdown) {
        merchandiseBreakdown->gameObject()->SetActive(!data.MerchandiseBreakdown.empty());
        merchandiseBreakdown->text = data.MerchandiseBreakdown;
    }
    if (merchandisePromotion) {
        if (data.BadgeImageId < 1) merchandisePromotion->gameObject()->SetActive(false);
        else
            ShopMerchandiseViewBase::LoadPicture(
                AssetURI::ShopBadge::ShopBadge_Arg0_ShopBadge_Arg1(data.BadgeImageId, data.BadgeImageId),
                merchandisePromotion, true);
    }
    // The title decides here, so a row with a title and an empty param still shows the strip, with
    // an empty value.
    if (simpleDetailBg) simpleDetailBg->SetActive(!data.SimpleDetailTitle.empty());
    if (!data.SimpleDetailTitle.empty()) {
        if (simpleDetailTitle) simpleDetailTitle->text = data.SimpleDetailTitle;
        if (simpleDetailParam) simpleDetailParam->text = data.SimpleDetailParam;
    }
    if (description) description->text = data.MerchandiseDescription;
    // Zero or a negative count hides both the background and the text; a count of 1 is the lowest
    // one shown.
    const bool showLeft = data.RemainingNumber() >= 1;
    if (remainingBg) remainingBg->SetActive(showLeft);
    if (remainingNumber) {
        remainingNumber->gameObject()->SetActive(showLeft);
        if (showLeft) remainingNumber->text = engine::Format(ShopMerchandiseViewBase::RemainingText, data.RemainingNumber());
    }
    if (buyButton) {
        buyButton->SetInteractable(!(data.CostType == ShopCostType::Item &&
                                     ShopSceneController::IsCostShortage(data.Cost, data.CostType, data.CostItemId)));
        // This only ever turns the button on. Without a callback its active state stays as it was.
        if (model.OnBuyButtonClicked) buyButton->gameObject()->SetActive(true);
    }
}

}  // namespace game
