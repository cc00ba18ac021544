#pragma once
// The merchandise detail box: the selected row at full size with its description and the price on
// the buy button. The buy button is disabled only when an item price is not covered (experience and
// gem shortages are reported by the buy step). Pictures load after the box is filled; a follower
// merchandise without picture shows the follower's thumbnail (or the follower fallback), an item one
// the item's icon (or the item fallback). The cancel button, the background and the back key close it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Graphic.h"
#include "engine/Object.h"
#include "engine/Selectable.h"
#include "engine/Sprite.h"
#include "screens/shop/ShopMerchandisesScrollerData.h"
#include "ui/MessageBoxHasCancelButton.h"

namespace game {

class MessageBoxMerchandiseDetail : public MessageBoxHasCancelButton {
    ENGINE_COMPONENT(MessageBoxMerchandiseDetail)

public:
    static constexpr const char* TemplatePath = "resources:///MessageBox/Shop/MessageBoxMerchandiseDetail";
    static constexpr const char* NumberText = "{0}";
    // The names of the template's fallback pictures.
    static constexpr const char* DummyItemSprite = "DummyItem";
    static constexpr const char* DummyFollowerSprite = "DummyFollower";

    struct DataModel {
        std::shared_ptr<ShopMerchandisesScrollerData> ScrollerData;
        std::function<void()> OnBuyButtonClicked;
        std::function<void()> OnDescriptionClicked;
    };

    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> salesPromotion;
    engine::Ref<engine::Text> remainingTime;
    engine::Ref<engine::Image> merchandiseImage;
    engine::Ref<engine::Image> itemImage;
    engine::Ref<engine::Image> charaImage;
    engine::Ref<engine::Text> merchandiseNumber;
    engine::Ref<engine::Text> merchandiseBreakdown;
    engine::Ref<engine::Image> merchandisePromotion;
    engine::Ref<engine::GameObject> simpleDetailBg;
    engine::Ref<engine::Text> simpleDetailTitle;
    engine::Ref<engine::Text> simpleDetailParam;
    engine::Ref<engine::Text> description;
    engine::Ref<engine::GameObject> remainingBg;
    engine::Ref<engine::Text> remainingNumber;
    engine::Ref<engine::Button> descriptionButton;
    engine::Ref<engine::Button> buyButton;
    engine::Ref<engine::Text> buyButtonText;
    // Fallback pictures: [1] an item, [2] a follower.
    std::vector<std::shared_ptr<engine::Sprite>> dummySprites;
    DataModel model;

    void Created() override;
    void Dismiss() override;
    void SetDataModel(DataModel value);
    void Reload();
    std::string Title() const;
    void SetTitle(const std::string& value);

private:
    int buyListener = 0;
    int descriptionListener = 0;
};

}  // namespace game
