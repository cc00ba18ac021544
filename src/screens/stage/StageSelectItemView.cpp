/*
 * Runs an item switch that is off, in use or locked in use. A tap toggles use, a long press
 * toggles the lock, and both end in Refresh, which brings the display in line with the flags.
 * Awake must run before Refresh, since it remembers the image's own colour for the in-use look.
 */
#include "screens/stage/StageSelectItemView.h"

#include "assets/Asset.h"
#include "assets/AssetURI.h"
#include "assets/SpriteResource.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Log.h"
#include "engine/Selectable.h"
#include "framework/TooltipTrigger.h"
#include "ui/LongPressControl.h"

namespace game {

void StageSelectItemView::Awake() {
    if (image) color = image->color;
    if (!button) {
        engine::Log::Error("button is null.");
        return;
    }
    auto* press = button->gameObject()->GetComponent<LongPressControl>();
    if (!press) press = button->gameObject()->AddComponent<LongPressControl>();
    engine::Ref<StageSelectItemView> self(this);
    press->OnLongPressEvent = [self] {
        if (self) self->OnLongPress();
    };
    press->OnClickEvent = [self] {
        if (self) self->OnClick();
    };
}

void StageSelectItemView::Initialize(bool isCommon, int recource_id, const std::string& tooltipTitle,
                                     const std::string& tooltipMessage) {
    isCommonItem = isCommon;
    // A zero id or a sprite that is not loaded leaves the present icon in place.
    if (recource_id != 0 && iconItem)
        if (auto* sprite = Asset::Get<SpriteResource>(AssetURI::Items::item_Arg0_item_Arg1(recource_id, recource_id)))
            iconItem->sprite = sprite->GetSprite();
    if (!tooltipMessage.empty() && raycastTarget) {
        auto* tooltip = raycastTarget->gameObject()->GetComponent<TooltipTrigger>();
        if (!tooltip) tooltip = raycastTarget->gameObject()->AddComponent<TooltipTrigger>();
        tooltip->SetTitle(tooltipTitle);
        tooltip->SetMessage(tooltipMessage);
    }
}

void StageSelectItemView::Refresh() {
    // Refresh also changes state: an item that has run out loses use and lock, unless it is a
    // common one.
    if (Quantity <= 0 && !isCommonItem) IsLock = IsUsing = false;
    if (body) body->SetActive(Usable);
    if (button) button->SetInteractable(CheckControl());
    if (iconLock) iconLock->SetActive(IsLock);
    if (image) image->color = IsUsing ? color : colorLock;
    if (textItem) textItem->SetText("×" + std::to_string(Quantity));
}

void StageSelectItemView::OnClick() {
    // A locked item ignores taps; a long press releases it.
    if (IsLock) return;
    if (CheckControl()) IsUsing = !IsUsing;
    Refresh();
}

void StageSelectItemView::OnLongPress() {
    if (CheckControl()) {
        IsLock = !IsLock;
        // Locking also switches the item on and unlocking switches it off.
        IsUsing = IsLock;
    }
    Refresh();
}

int StageSelectItemView::ExportKeyStatus() const {
    // Gives 0 for off or unusable, 1 for in use and 2 for locked.
    if (!Usable || !IsUsing) return 0;
    return IsLock ? 2 : 1;
}

// Only 2 is restored; 1 comes back as off. The display follows at the next Refresh.
void StageSelectItemView::ImportKeyStatus(int status) { IsLock = IsUsing = status == 2; }

}  // namespace game
