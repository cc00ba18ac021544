#include "screens/stage/StageSelectBackground.h"

#include "assets/Asset.h"
#include "engine/GameObject.h"
#include "screens/stage/StageSelectData.h"
#include "screens/stage/StageSelectScrollData.h"

namespace game {

int StageSelectBackground::Initialize(const StageSelectData&, const std::string& mapURI) {
    pinCount = 1;
    if (auto* map = Asset::Get<engine::GameObject>(mapURI))
        for (const auto& child : map->Children())
            if (child->name == "Pin" && !child->Children().empty()) pinCount = static_cast<int>(child->Children().size());
    return pinCount;
}

void StageSelectBackground::AddRoute(int pinIndex) { route.push_back(pinIndex); }

void StageSelectBackground::Reset() {
    route.clear();
    shownPins.clear();
}

void StageSelectBackground::SetCharacterPin(int pinIndex) {
    route.clear();
    characterPin = pinIndex;
}

void StageSelectBackground::ShowUnlockedPins(const std::vector<StageSelectScrollData>& entries) {
    shownPins.clear();
    for (const StageSelectScrollData& entry : entries) shownPins.push_back(entry.PinIndex);
}

void StageSelectBackground::Update() {
    if (route.empty()) return;
    characterPin = route.front();
    walkedPins.push_back(characterPin);
    route.pop_front();
}

}  // namespace game
