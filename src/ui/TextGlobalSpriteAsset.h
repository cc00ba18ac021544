#pragma once
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Graphic.h"
#include "engine/Object.h"
#include "engine/Sprite.h"

namespace game {

// Gives its label the one inline-sprite asset that every label shares for pictograph and item tags.
// The labels that carry it are kept in a set for the life of the process, so that an asset set later
// reaches them all; a label switched on gets the asset of that moment (none before one is set).
class TextGlobalSpriteAsset : public engine::Component {
    ENGINE_COMPONENT(TextGlobalSpriteAsset)

    TextGlobalSpriteAsset() = default;
    // A copy takes its own label when it is created.
    TextGlobalSpriteAsset(const TextGlobalSpriteAsset& other) : engine::Component(other) {}

    static std::shared_ptr<engine::SpriteAsset> spriteAsset;

    engine::Ref<engine::Text> text;

    // Stores the asset and gives it to every label of the set, in set order.
    static void SetSpriteAsset(std::shared_ptr<engine::SpriteAsset> asset);
    static void AddAwokeText(engine::Text* label);
    static void RemoveAwokeText(engine::Text* label);
    // The labels of the set that still exist, in set order.
    static std::vector<engine::Text*> AwokeTexts();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    static std::vector<engine::Ref<engine::Text>>& awokeTexts();
};

}  // namespace game
