#include "screens/roster/AbilityTargetTypeButton.h"

#include <string>

#include "ui/LocalizedText.h"

namespace game {

namespace {

const char* EnumeratorName(AbilityTargetType type) {
    switch (type) {
        case AbilityTargetType::GorgeousOnly: return "GorgeousOnly";
        case AbilityTargetType::HeraklesOnly: return "HeraklesOnly";
        case AbilityTargetType::HeavenOnly: return "HeavenOnly";
        case AbilityTargetType::AbyssOnly: return "AbyssOnly";
        case AbilityTargetType::MetalsOnly: return "MetalsOnly";
        case AbilityTargetType::AttributedOnly: return "AttributedOnly";
        case AbilityTargetType::UnattributedOnly: return "UnattributedOnly";
    }
    return "";
}

}  // namespace

void AbilityTargetTypeButton::Initialize(AbilityTargetType type) {
    abilityTargetType = type;
    Reset();
}

void AbilityTargetTypeButton::Reset() {
    if (toggle) toggle->SetIsOnWithoutNotify(false);
    if (label) label->SetText(LocalizedText::GetText(std::string("AbilityTargetType") + EnumeratorName(abilityTargetType)));
}

}  // namespace game
