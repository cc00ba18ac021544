/*
 * Switches rarity labels through a map filled once, so the labels must be set before the first
 * Reload.
 */
#include "screens/roster/RarityTexts.h"

namespace game {

void RarityTexts::Reload(int rarity) {
    if (rarityViews.empty())
        rarityViews = {{1, rarity1}, {2, rarity2}, {3, rarity3}, {4, rarity4}, {5, rarity5}};
    for (auto& [key, label] : rarityViews)
        if (label) label->SetActive(key == rarity);
}

}  // namespace game
