#pragma once
// The map view of the stage-select screen, as far as the screen needs it: the number of pins of
// the map's template (its child "Pin" holds them in order; 1 without a template), the pin the
// walking character stands on, the route of pins it walks through (one pin a frame), and the pins of
// the unlocked stages. The map's drawing, its lines and the character's animation are the view's own
// later work.
#include <deque>
#include <string>
#include <vector>

#include "framework/ComponentBase.h"

namespace game {

class StageSelectData;
class StageSelectScrollData;

class StageSelectBackground : public ComponentBase {
    ENGINE_COMPONENT(StageSelectBackground)

public:
    // The map template's URI (as the screen preloaded it); returns the pin count.
    int Initialize(const StageSelectData& data, const std::string& mapURI);
    void AddRoute(int pinIndex);
    bool IsMoving() const { return !route.empty(); }
    void Reset();
    void SetCharacterPin(int pinIndex);
    void ShowUnlockedPins(const std::vector<StageSelectScrollData>& entries);

    int CharacterPin() const { return characterPin; }
    const std::vector<int>& WalkedPins() const { return walkedPins; }
    const std::vector<int>& ShownPins() const { return shownPins; }

    void Update() override;

private:
    std::deque<int> route;
    std::vector<int> walkedPins;
    std::vector<int> shownPins;
    int characterPin = 0;
    int pinCount = 1;
};

}  // namespace game
