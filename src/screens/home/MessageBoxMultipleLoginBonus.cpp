/*
 * Fills the multi-day calendar from its data: the background is requested by id, each entry
 * becomes a clone of the cell template, and the received entries are counted for the completion
 * mark. The cells are kept only as children of the template's parent, so Cells finds them again by
 * walking that parent.
 */
#include "screens/home/MessageBoxMultipleLoginBonus.h"

#include <functional>

#include "assets/AssetURI.h"
#include "data/UserDataServices.h"
#include "engine/Engine.h"
#include "engine/Transform.h"

namespace game {

namespace {

void LoadSprite(const std::string& uri, std::function<void(std::shared_ptr<engine::Sprite>)> callback) {
    if (const auto& load = UserDataServices::Installed().LoadSprite) load(uri, std::move(callback));
}

}  // namespace

void MessageBoxMultipleLoginBonus::SetData(const MessageBoxMultipleLoginBonusData& data) {
    // The callback holds the image by Ref, so a sprite arriving after the box is gone is dropped.
    engine::Ref<engine::Image> image = background;
    LoadSprite(AssetURI::LoginBonus::LoginBonus_Arg0_LoginBonus_Arg1(data.BackgroundId, data.BackgroundId),
               [image](std::shared_ptr<engine::Sprite> sprite) {
                   if (image && sprite) image->sprite = std::move(sprite);
               });
    size_t received = 0;
    for (const auto& icon : data.IconDataList) {
        AddIcon(icon);
        if (icon.IsReceived) ++received;
    }
    // Hidden after the loop; the clones stay visible because AddIcon activates each.
    if (contentTemplate) contentTemplate->gameObject()->SetActive(false);
    // Needs a looping bonus with every entry received: 6 of 7 keeps the mark hidden.
    if (completeObject) completeObject->SetActive(data.IsLoop && received == data.IconDataList.size());
}

void MessageBoxMultipleLoginBonus::AddIcon(const MessageBoxMultipleLoginBonusData::IconData& data) {
    if (!contentTemplate) return;
    auto* cell = engine::Instantiate(contentTemplate.Get(), contentTemplate->gameObject()->transform()->parent());
    cell->gameObject()->SetActive(true);
    cell->SetData(data);
}

std::vector<MessageBoxContentMultipleLoginBonus*> MessageBoxMultipleLoginBonus::Cells() const {
    std::vector<MessageBoxContentMultipleLoginBonus*> cells;
    if (!contentTemplate) return cells;
    for (const auto& child : contentTemplate->gameObject()->transform()->parent()->gameObject()->Children()) {
        // The template shares the parent with its clones and is no day of its own.
        if (child.get() == contentTemplate->gameObject() || child->IsDestroyed()) continue;
        if (auto* cell = child->GetComponent<MessageBoxContentMultipleLoginBonus>()) cells.push_back(cell);
    }
    return cells;
}

}  // namespace game
