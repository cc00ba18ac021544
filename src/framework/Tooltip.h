#pragma once
#include <memory>
#include <string>

#include "engine/Graphic.h"
#include "engine/Object.h"
#include "engine/Sprite.h"
#include "framework/ComponentBase.h"

namespace game {

// Where a tooltip is shown: one of the nine anchors of the tooltip scene.
enum class TooltipPosition {
    Center = 0,
    TopLeft = 1,
    TopCenter = 2,
    TopRight = 3,
    CenterLeft = 4,
    CenterRight = 5,
    BottomLeft = 6,
    BottomCenter = 7,
    BottomRight = 8,
};

// The one tooltip of the tooltip scene: a title, a message and an icon.
class Tooltip : public ComponentBase {
    ENGINE_COMPONENT(Tooltip)

    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> messageText;
    engine::Ref<engine::Image> iconImage;

    std::string Title() const;
    // Sets the title label and shows it exactly when the text is not empty.
    void SetTitle(const std::string& value);
    std::string Message() const;
    void SetMessage(const std::string& value);
    std::shared_ptr<engine::Sprite> IconSprite() const;
    // Sets the icon's sprite and shows the icon exactly when it has one.
    void SetIconSprite(std::shared_ptr<engine::Sprite> value);
};

}  // namespace game
