/*
 * Keeps one sprite asset in step across many labels. Awake enters the label in a shared list and
 * OnDestroy takes it out; SetSpriteAsset pushes a new asset to the labels listed at that moment,
 * and OnEnable pulls the current one for labels that joined later.
 */
#include "ui/TextGlobalSpriteAsset.h"

#include <algorithm>

#include "engine/GameObject.h"

namespace game {

std::shared_ptr<engine::SpriteAsset> TextGlobalSpriteAsset::spriteAsset;

// Created at the first call, so it is ready however early a label registers.
std::vector<engine::Ref<engine::Text>>& TextGlobalSpriteAsset::awokeTexts() {
    static std::vector<engine::Ref<engine::Text>> texts;
    return texts;
}

void TextGlobalSpriteAsset::SetSpriteAsset(std::shared_ptr<engine::SpriteAsset> asset) {
    spriteAsset = std::move(asset);
    for (engine::Text* label : AwokeTexts()) label->spriteAsset = spriteAsset;
}

void TextGlobalSpriteAsset::AddAwokeText(engine::Text* label) {
    if (!label) return;
    auto& texts = awokeTexts();
    // Dropping references to vanished labels here keeps the list from growing with dead entries;
    // the check below then keeps a label from being listed twice.
    std::erase_if(texts, [](const engine::Ref<engine::Text>& t) { return !t; });
    if (std::none_of(texts.begin(), texts.end(), [label](const engine::Ref<engine::Text>& t) { return t.Get() == label; }))
        texts.emplace_back(label);
}

void TextGlobalSpriteAsset::RemoveAwokeText(engine::Text* label) {
    std::erase_if(awokeTexts(), [label](const engine::Ref<engine::Text>& t) { return !t || t.Get() == label; });
}

std::vector<engine::Text*> TextGlobalSpriteAsset::AwokeTexts() {
    std::vector<engine::Text*> out;
    for (auto& t : awokeTexts())
        if (t) out.push_back(t.Get());
    return out;
}

void TextGlobalSpriteAsset::Awake() {
    text = GetComponent<engine::Text>();
    AddAwokeText(text.Get());
}

void TextGlobalSpriteAsset::OnEnable() {
    if (text) text->spriteAsset = spriteAsset;
}

void TextGlobalSpriteAsset::OnDestroy() {
    if (text) RemoveAwokeText(text.Get());
}

}  // namespace game
