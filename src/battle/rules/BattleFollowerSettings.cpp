#include "battle/rules/BattleFollowerSettings.h"

namespace game {
namespace {

using Json = nlohmann::ordered_json;

template <class T>
Json ListToJson(const std::vector<std::shared_ptr<T>>& list) {
    Json array = Json::array();
    for (const auto& item : list) {
        Json entry;
        if (item) to_json(entry, *item);
        array.push_back(std::move(entry));
    }
    return array;
}

template <class T>
void ListFromJson(const Json& j, const char* key, std::vector<std::shared_ptr<T>>& list) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_array()) return;
    list.clear();
    for (const Json& entry : *it) {
        auto item = std::make_shared<T>();
        from_json(entry, *item);
        list.push_back(std::move(item));
    }
}

void BaseFromJson(const Json& j, BattleSoldierBaseSettings& base) {
    if (auto it = j.find("soldierBase"); it != j.end() && it->is_object()) from_json(*it, base);
}

}  // namespace

std::shared_ptr<BattleFollowerSoldierSettings> BattleFollowerSettings::FindFollowerSoldierSettings(int settingsID) const {
    for (const auto& s : soldierList)
        if (s && s->settingsID == settingsID) return s;
    return nullptr;
}

std::shared_ptr<BattleEnemySoldierSettings> BattleEnemySettings::FindEnemySoldierSettings(int stageEnemyID) const {
    for (const auto& s : soldierList)
        if (s && s->stageEnemyID == stageEnemyID) return s;
    return nullptr;
}

void to_json(Json& j, const BattleFollowerSettings& s) {
    j = Json::object();
    to_json(j["soldierBase"], s.soldierBase);
    j["soldierList"] = ListToJson(s.soldierList);
}
void from_json(const Json& j, BattleFollowerSettings& s) {
    BaseFromJson(j, s.soldierBase);
    ListFromJson(j, "soldierList", s.soldierList);
}

void to_json(Json& j, const BattleEnemySettings& s) {
    j = Json::object();
    to_json(j["soldierBase"], s.soldierBase);
    j["soldierList"] = ListToJson(s.soldierList);
}
void from_json(const Json& j, BattleEnemySettings& s) {
    BaseFromJson(j, s.soldierBase);
    ListFromJson(j, "soldierList", s.soldierList);
}

}  // namespace game
