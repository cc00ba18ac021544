#pragma once
#include <map>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "framework/ComponentBase.h"

namespace game {

// One of five rarity labels, the one of the rarity shown; a rarity outside 1 to 5 shows none.
class RarityTexts : public ComponentBase {
    ENGINE_COMPONENT(RarityTexts)

    // The labels of the rarities 1 to 5, set in the layout.
    engine::Ref<engine::GameObject> rarity1;
    engine::Ref<engine::GameObject> rarity2;
    engine::Ref<engine::GameObject> rarity3;
    engine::Ref<engine::GameObject> rarity4;
    engine::Ref<engine::GameObject> rarity5;

    void Reload(int rarity);

private:
    // From rarity value to label, built on first use.
    std::map<int, engine::Ref<engine::GameObject>> rarityViews;
};

}  // namespace game
