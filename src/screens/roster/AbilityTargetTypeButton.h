#pragma once
#include <string>
#include <vector>

#include "data/Enumerations.h"
#include "engine/Graphic.h"
#include "engine/Object.h"
#include "engine/Selectable.h"
#include "framework/ComponentBase.h"

namespace game {

// One target type to choose in the auto-edit box: a toggle with the type's localised name and its
// attribute icon (hidden when the picture is missing).
class AbilityTargetTypeButton : public ComponentBase {
    ENGINE_COMPONENT(AbilityTargetTypeButton)

    engine::Ref<engine::Toggle> toggle;
    engine::Ref<engine::Text> label;
    engine::Ref<engine::Image> icon;

    // The type's name as written in the enumeration ("GorgeousOnly"); empty for a value it does not list.
    static const char* EnumeratorName(AbilityTargetType type);

    AbilityTargetType Type() const { return abilityTargetType; }
    bool Selected() const { return toggle && toggle->isOn(); }
    void Initialize(AbilityTargetType type);
    // Switches the toggle off and writes the label.
    void Reset();

protected:
    void OnDestroy() override;

private:
    std::vector<std::string> loadedAssetURIs;
    AbilityTargetType abilityTargetType = AbilityTargetType::AttributedOnly;
};

}  // namespace game
