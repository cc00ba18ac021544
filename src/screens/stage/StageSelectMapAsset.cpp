/*
 * Collects the pins of a stage map into an indexed list and switches their sprites on one by one,
 * and also builds map templates from bundle entries. Initialize must run before the pin getters
 * return anything; it hides the pins, and SetPinRenderEnable shows one again. On the bundle side,
 * RegisterTemplateReader puts ReadTemplate in front of the reader already registered, and the
 * object tree it builds has the layout that Initialize looks for.
 */
#include "screens/stage/StageSelectMapAsset.h"

#include <nlohmann/json.hpp>

#include "engine/AssetBundle.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Log.h"
#include "engine/Rendering.h"
#include "engine/Transform.h"

namespace game {

void StageSelectMapAsset::Initialize() {
    // Cleared first, so a repeated call rebuilds the list, and a missing pin parent leaves it
    // empty and every index out of range.
    pins.clear();
    engine::GameObject* parent = nullptr;
    for (const auto& child : gameObject()->Children())
        if (child->name == pinParentName) {
            parent = child.get();
            break;
        }
    if (!parent) {
        engine::Log::Error(pinParentName + " is null.");
        return;
    }
    for (const auto& pin : parent->Children()) {
        pins.emplace_back(pin.get());
        SetSpritesShown(pin.get(), false);
    }
}

engine::GameObject* StageSelectMapAsset::GetPinAtIndex(int index) const {
    if (index < 0 || index >= PinCount()) return nullptr;
    return pins[static_cast<size_t>(index)].Get();
}

engine::Vector3 StageSelectMapAsset::GetPinPosAtIndex(int index) const {
    engine::GameObject* pin = GetPinAtIndex(index);
    // A bad index gives the zero vector, which looks the same as a pin at the origin; use
    // GetPinAtIndex to tell them apart.
    return pin ? pin->transform()->position() : engine::Vector3{};
}

void StageSelectMapAsset::SetPinRenderEnable(int index) {
    if (engine::GameObject* pin = GetPinAtIndex(index)) ShowFirstSprite(pin);
}

void StageSelectMapAsset::SetSpritesShown(engine::GameObject* object, bool shown) {
    if (!object) return;
    for (engine::SpriteRenderer* sprite : object->GetComponents<engine::SpriteRenderer>()) sprite->SetEnabled(shown);
    for (engine::Image* image : object->GetComponents<engine::Image>()) image->SetEnabled(shown);
}

// Depth-first search: the object's own sprite renderer comes first, then its image, then its
// children in order. The result tells the caller's loop to stop at the first hit.
bool StageSelectMapAsset::ShowFirstSprite(engine::GameObject* object) {
    if (!object) return false;
    if (auto* sprite = object->GetComponent<engine::SpriteRenderer>()) {
        sprite->SetEnabled(true);
        return true;
    }
    if (auto* image = object->GetComponent<engine::Image>()) {
        image->SetEnabled(true);
        return true;
    }
    for (const auto& child : object->Children())
        if (ShowFirstSprite(child.get())) return true;
    return false;
}

engine::GameObject* StageSelectMapAsset::ReadTemplate(const engine::AssetBundleEntry& entry, std::string& error) {
    // Parsing runs with exceptions off, so malformed data comes back as a discarded value and is
    // rejected below like any other foreign entry.
    nlohmann::json json = nlohmann::json::parse(entry.data, nullptr, false);
    if (json.is_discarded() || !json.is_object() || json.value("kind", std::string()) != "StageMap") {
        error = "not a stage map";
        return nullptr;
    }
    engine::GameObject* root = engine::GameObject::CreateTemplate(entry.name);
    // This name must match the default of pinParentName, or Initialize won't find the pins.
    engine::GameObject* parent = engine::GameObject::Create("Pin", root->transform());
    int i = 0;
    for (const auto& pin : json.value("pins", nlohmann::json::array())) {
        // The order in the array becomes the pin index: the first entry turns into Pin0, the
        // second into Pin1. A missing x or y counts as 0.
        engine::GameObject* object = engine::GameObject::Create("Pin" + std::to_string(i++), parent->transform());
        object->transform()->localPosition = {pin.value("x", 0.0f), pin.value("y", 0.0f), 0};
        object->AddComponent<engine::SpriteRenderer>();
    }
    return root;
}

void StageSelectMapAsset::RegisterTemplateReader() {
    auto& readers = engine::BundleAssetReaders::Instance();
    const engine::BundleAssetReaders::TemplateReader* current = readers.FindTemplates();
    // The current reader is copied, so the new one can still call it after taking its place; it is
    // empty if none was registered.
    engine::BundleAssetReaders::TemplateReader next = current ? *current : nullptr;
    readers.RegisterTemplates([next](const engine::AssetBundleEntry& entry, std::string& error) -> engine::GameObject* {
        // An entry that isn't a stage map falls through to the earlier reader, so other kinds of
        // template still load.
        if (engine::GameObject* map = ReadTemplate(entry, error)) return map;
        if (next) return next(entry, error);
        return nullptr;
    });
}

}  // namespace game
