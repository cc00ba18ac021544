#pragma once

namespace game {

// Item.item_type
enum class ItemType : int {
    TreasureRadar = 1,
    MoneyMax = 2,
    ExperienceBonus = 3,
    Sniper = 4,
    ExplorationShortcuter = 5,
    MoonStaminaCharger = 6,
    StaminaCharger = 7,
    EvolutionMaterial = 8,
    LevelLimitRaiser = 9,
    LevelLimitAllRaiser = 10,
    GachaTicket = 11,
    GachaTicketPiece = 12,
    KamisamaCaller = 13,
    VipPoint = 14,
    FacilityLevelLimitAllRaiser = 15,
    Experience = 16,
};

class ItemTypeSupplement {
public:
    ItemTypeSupplement() = delete;
    // The holding cap applied when items are added: 9,999,999 for VipPoint, 999 for the other types
    // up to FacilityLevelLimitAllRaiser, 0 for Experience and unlisted values.
    static int MaxQuantity(ItemType target) {
        if (target == ItemType::VipPoint) return 9'999'999;
        int value = static_cast<int>(target);
        return value >= 1 && value <= 15 ? 999 : 0;
    }
};

}  // namespace game
