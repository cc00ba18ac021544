/*
 * Fills, places and hides the single tooltip object. Loading leaves it empty and inactive; each
 * later show refills it and moves it to an anchor, and hiding only deactivates it, so the last
 * contents stay until the next show.
 */
#include "framework/TooltipSceneController.h"

#include "engine/GameObject.h"

namespace game {

engine::Task<> TooltipSceneController::SceneDidLoad() {
    if (Tooltip* t = tooltip.Get()) {
        t->gameObject()->SetActive(false);
        t->SetMessage("");
        t->SetTitle("");
        t->SetIconSprite(nullptr);
    }
    co_return;
}

engine::Transform* TooltipSceneController::AnchorOf(TooltipPosition position) const {
    switch (position) {
        case TooltipPosition::Center: return centerAnchor.Get();
        case TooltipPosition::TopLeft: return topLeftAnchor.Get();
        case TooltipPosition::TopCenter: return topCenterAnchor.Get();
        case TooltipPosition::TopRight: return topRightAnchor.Get();
        case TooltipPosition::CenterLeft: return centerLeftAnchor.Get();
        case TooltipPosition::CenterRight: return centerRightAnchor.Get();
        case TooltipPosition::BottomLeft: return bottomLeftAnchor.Get();
        case TooltipPosition::BottomCenter: return bottomCenterAnchor.Get();
        case TooltipPosition::BottomRight: return bottomRightAnchor.Get();
    }
    // Reached only by a value cast from outside the enum, such as 9; a listed position can give
    // null too, when its anchor is not set.
    return nullptr;
}

void TooltipSceneController::Show(TooltipPosition tooltipPosition, const std::string& title,
                                  const std::string& message, std::shared_ptr<engine::Sprite> iconSprite) {
    Tooltip* t = tooltip.Get();
    if (!t) return;
    t->SetTitle(title);
    t->SetMessage(message);
    t->SetIconSprite(std::move(iconSprite));
    engine::Transform* anchor = AnchorOf(tooltipPosition);
    // The contents are already replaced here, so a tooltip that is on screen stays at its old
    // anchor with the new texts.
    if (!anchor) return;
    t->transform()->SetPosition(anchor->position());
    // Activated after the move, so it does not appear at the previous anchor first.
    if (!t->gameObject()->activeSelf()) t->gameObject()->SetActive(true);
}

void TooltipSceneController::Hide() {
    if (Tooltip* t = tooltip.Get()) t->gameObject()->SetActive(false);
}

}  // namespace game
