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

}  // namespace game
