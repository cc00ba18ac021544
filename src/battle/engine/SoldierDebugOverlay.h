#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace game {

class Soldier;

// The debug display of a unit (only while the soldier manager's DebugMode is on): the child "Debug"
// with the rulers "Collision" and "Range" in the unit's colour and the text "Info", which shows the
// unit's DebugInformationString every frame.
class SoldierDebugOverlay : public engine::Component {
    ENGINE_COMPONENT(SoldierDebugOverlay)

    static constexpr int SortingOrder = 32767;
    static constexpr float CanvasUnitsPerWorldUnit = 100;

    // Builds the overlay under the unit.
    static SoldierDebugOverlay* Create(Soldier* soldier);

    const std::string& Info() const { return info; }
    engine::Color RulerColor() const { return rulerColor; }

protected:
    void LateUpdate() override;

private:
    void Refresh();

    engine::Ref<Soldier> soldier;
    engine::Color rulerColor;
    std::string info;
};

}  // namespace game
