/*
 * Folds lists of attribute or target types into one integer of bits, so that a later test is a
 * single AND. Both list constructors start from 0 and OR in one entry after another, so order and
 * duplicates make no difference. They differ on an empty list: no attributes for a unit, but a
 * wide target mask for an ability.
 */
#include "battle/rules/AttributeData.h"

namespace game {

AttributeData::AttributeData(const std::vector<EnemyAttributeType>& types) {
    for (EnemyAttributeType type : types) {
        switch (type) {
            case EnemyAttributeType::Gorgeous: attributes |= ToInt(BattleSoldierAttribute::IsGorgeous); break;
            case EnemyAttributeType::Herakles: attributes |= ToInt(BattleSoldierAttribute::IsHerakles); break;
            case EnemyAttributeType::Heaven: attributes |= ToInt(BattleSoldierAttribute::IsHeaven); break;
            case EnemyAttributeType::Abyss: attributes |= ToInt(BattleSoldierAttribute::IsAbyss); break;
            case EnemyAttributeType::Metals: attributes |= ToInt(BattleSoldierAttribute::IsMetals); break;
            default: break;
        }
    }
}

AttributeData::AttributeData(const std::vector<AbilityTargetType>& types) {
    if (types.empty()) {
        // -2 has every bit set except bit 0, so Get(IsBase) is false and Get is true for each
        // other single bit.
        attributes = kAllButBases;
        return;
    }
    for (AbilityTargetType type : types) {
        switch (type) {
            case AbilityTargetType::GorgeousOnly: attributes |= 4; break;
            case AbilityTargetType::HeraklesOnly: attributes |= 8; break;
            case AbilityTargetType::HeavenOnly: attributes |= 16; break;
            case AbilityTargetType::AbyssOnly: attributes |= 32; break;
            case AbilityTargetType::MetalsOnly: attributes |= 64; break;
            // 124 is 4 + 8 + 16 + 32 + 64; bit 2, the unattributed one, stays out.
            case AbilityTargetType::AttributedOnly: attributes |= 124; break;
            case AbilityTargetType::UnattributedOnly: attributes |= 2; break;
            default: break;
        }
    }
}

void AttributeData::Set(int attribute, bool value) {
    if (value)
        attributes |= attribute;
    else
        attributes &= ~attribute;
}

}  // namespace game
