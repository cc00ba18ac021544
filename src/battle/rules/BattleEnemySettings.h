#pragma once
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/rules/BattleSoldierSettings.h"

namespace game {

// The enemy side of a battle: its base and its units, identified by their stage-enemy ids.
class BattleEnemySettings {
public:
    BattleSoldierBaseSettings soldierBase;
    std::vector<std::shared_ptr<BattleEnemySoldierSettings>> soldierList;

    // The first unit with that stageEnemyID, or null.
    std::shared_ptr<BattleEnemySoldierSettings> FindEnemySoldierSettings(int stageEnemyID) const;

    // The stage's enemy base and its stage enemies by priority, scaled by the stage level's strength
    // percent; a form that only appears by reincarnation is not dispatchable. Stage enemies whose
    // enemy has no row are left out.
    void LoadFromDatabase(int stageID, int stageLevel);
};

void to_json(nlohmann::ordered_json& j, const BattleEnemySettings& s);
void from_json(const nlohmann::ordered_json& j, BattleEnemySettings& s);

namespace detail {
// The JSON of a side's unit list, one object per unit in list order.
template <class T>
nlohmann::ordered_json SoldierListToJson(const std::vector<std::shared_ptr<T>>& list) {
    nlohmann::ordered_json array = nlohmann::ordered_json::array();
    for (const auto& item : list) {
        nlohmann::ordered_json entry = nlohmann::ordered_json::object();
        if (item) to_json(entry, *item);
        array.push_back(std::move(entry));
    }
    return array;
}
// Reads a side's base and unit list; missing keys leave them as they are.
template <class T>
void SideFromJson(const nlohmann::ordered_json& j, BattleSoldierBaseSettings& base,
                  std::vector<std::shared_ptr<T>>& list) {
    if (auto it = j.find("soldierBase"); it != j.end() && it->is_object()) from_json(*it, base);
    auto it = j.find("soldierList");
    if (it == j.end() || !it->is_array()) return;
    list.clear();
    for (const auto& entry : *it) {
        auto item = std::make_shared<T>();
        from_json(entry, *item);
        list.push_back(std::move(item));
    }
}
}  // namespace detail

}  // namespace game
