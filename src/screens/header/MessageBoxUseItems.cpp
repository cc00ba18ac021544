/*
 * Builds the rows of the item-use box by cloning two hidden templates. AddItem places a clone
 * under its template's own parent, fills the texts and hooks the button. The row getters find the
 * clones again by walking that parent's children, so no list is kept and a clone must stay beside
 * its template to be found.
 */
#include "screens/header/MessageBoxUseItems.h"

#include "engine/Engine.h"
#include "engine/Transform.h"

namespace game {

namespace {

// Collects the T components among the template's siblings, in child order. With children template,
// A, B (destroyed) and C, the result is A and C. A null template or one without a parent gives an
// empty vector.
template <class T>
std::vector<T*> ClonesOf(const T* templ) {
    std::vector<T*> clones;
    if (!templ) return clones;
    engine::Transform* parent = templ->gameObject()->transform()->parent();
    if (!parent) return clones;
    for (const auto& child : parent->gameObject()->Children()) {
        // The template carries a T as well, so without this test it would be returned as a row.
        if (child.get() == templ->gameObject() || child->IsDestroyed()) continue;
        if (auto* row = child->template GetComponent<T>()) clones.push_back(row);
    }
    return clones;
}

}  // namespace

void MessageBoxUseItems::Created() {
    MessageBoxSimple::Created();
    if (originalUseItem) originalUseItem->gameObject()->SetActive(false);
    if (advertiseMentItem) advertiseMentItem->gameObject()->SetActive(false);
}

MessageBoxContentUseItem* MessageBoxUseItems::AddItem(const MessageBoxUseItemData& data) {
    if (!originalUseItem) return nullptr;
    auto* row = engine::Instantiate(originalUseItem.Get(), originalUseItem->gameObject()->transform()->parent());
    // Created hid the template, so the clone is switched on explicitly.
    row->gameObject()->SetActive(true);
    if (row->ItemName()) row->ItemName()->SetText(data.ItemName);
    if (row->Description()) row->Description()->SetText(data.Description);
    if (row->ItemNumber()) row->ItemNumber()->SetText(data.ItemNumber);
    if (row->ButtonText()) row->ButtonText()->SetText(data.ButtonData.Text);
    if (engine::Button* button = row->Button()) {
        // Copied so that the lambda owns the callback; data may be a temporary that ends with this
        // call.
        std::function<void()> callback = data.ButtonData.OnClickCallback;
        button->onClick += [callback] {
            if (callback) callback();
        };
        button->SetInteractable(data.IsInteractable);
    }
    return row;
}

MessageBoxContentAdvertisementItem* MessageBoxUseItems::AddItem(const MessageBoxUseItemAdvertisementData& data) {
    if (!advertiseMentItem) return nullptr;
    auto* row =
        engine::Instantiate(advertiseMentItem.Get(), advertiseMentItem->gameObject()->transform()->parent());
    row->gameObject()->SetActive(true);
    if (row->Message()) row->Message()->SetText(data.Message);
    if (engine::Button* button = row->Button()) {
        std::function<void()> callback = data.ButtonData.OnClickCallback;
        button->onClick += [callback] {
            if (callback) callback();
        };
    }
    return row;
}

std::vector<MessageBoxContentUseItem*> MessageBoxUseItems::Rows() const { return ClonesOf(originalUseItem.Get()); }

std::vector<MessageBoxContentAdvertisementItem*> MessageBoxUseItems::AdvertisementRows() const {
    return ClonesOf(advertiseMentItem.Get());
}

}  // namespace game
