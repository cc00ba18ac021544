#include "battle/rules/BattleSoldierSettings.h"

#include <algorithm>

#include "engine/TextFormat.h"

namespace game {
namespace {

using Json = nlohmann::ordered_json;

template <class T>
void Take(const Json& j, const char* key, T& field) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return;
    if constexpr (std::is_enum_v<T>)
        field = static_cast<T>(it->template get<int>());
    else
        field = it->template get<T>();
}

template <class T>
void Put(Json& j, const char* key, const T& field) {
    if constexpr (std::is_enum_v<T>)
        j[key] = static_cast<int>(field);
    else
        j[key] = field;
}

// The fields of the common part, in order; `Io` is Put or Take.
template <class J, class S, class Io>
void CommonFields(J& j, S& s, Io io) {
    io(j, "hp", s.hp);
    io(j, "lifeLimit", s.lifeLimit);
    io(j, "skeletonPath", s.skeletonPath);
    io(j, "skeletonDataAssetURI", s.skeletonDataAssetURI);
    io(j, "thumbnailAssetURI", s.thumbnailAssetURI);
    io(j, "detectableDistance", s.detectableDistance);
    io(j, "minAttackRange", s.minAttackRange);
    io(j, "maxAttackRange", s.maxAttackRange);
    io(j, "attackCooldownSeconds", s.attackCooldownSeconds);
    io(j, "attacks", s.attacks);
    io(j, "attackSERequestName", s.attackSERequestName);
    io(j, "abilities", s.abilities);
    io(j, "knockbackCount", s.knockbackCount);
    io(j, "knockbackID", s.knockbackID);
    io(j, "moveDistancePerSecond", s.moveDistancePerSecond);
    io(j, "movableOnAttackCooldown", s.movableOnAttackCooldown);
    io(j, "minDispatchLine", s.minDispatchLine);
    io(j, "maxDispatchLine", s.maxDispatchLine);
    io(j, "dispatchEffectID", s.dispatchEffectID);
    io(j, "deadEffectID", s.deadEffectID);
    io(j, "attributeFlags", s.attributeFlags);
    io(j, "attackTargetAttributeFlags", s.attackTargetAttributeFlags);
    io(j, "abilityTargetAttributeFlags", s.abilityTargetAttributeFlags);
}

template <class J, class S, class Io>
void FollowerFields(J& j, S& s, Io io) {
    io(j, "settingsID", s.settingsID);
    io(j, "dispatchCost", s.dispatchCost);
    io(j, "dispatchCooldownSeconds", s.dispatchCooldownSeconds);
    io(j, "canDisplayDispatchUI", s.canDisplayDispatchUI);
    io(j, "isDispatchConditionMatched", s.isDispatchConditionMatched);
    io(j, "rarity", s.rarity);
    io(j, "reincarnatedFollowerSoldierSettingsID", s.reincarnatedFollowerSoldierSettingsID);
}

template <class J, class S, class Io>
void EnemyFields(J& j, S& s, Io io) {
    io(j, "stageEnemyID", s.stageEnemyID);
    io(j, "name", s.name);
    io(j, "dispatchCondition", s.dispatchCondition);
    io(j, "dropMoney", s.dropMoney);
    io(j, "dispatchBlowEnabled", s.dispatchBlowEnabled);
    io(j, "isBoss", s.isBoss);
    io(j, "bossBGMRequestName", s.bossBGMRequestName);
    io(j, "bossHPBarSplitCount", s.bossHPBarSplitCount);
    io(j, "bossCutinAssetURI", s.bossCutinAssetURI);
    io(j, "dispatchable", s.dispatchable);
    io(j, "reincarnatedStageEnemyID", s.reincarnatedStageEnemyID);
}

constexpr auto kPut = [](Json& j, const char* key, const auto& field) { Put(j, key, field); };
constexpr auto kTake = [](const Json& j, const char* key, auto& field) { Take(j, key, field); };

}  // namespace

bool BattleSoldierSettings::HasAbility(AbilityType type) const { return FindAbility(type) != nullptr; }

const BattleSoldierSettings::AbilitySettings* BattleSoldierSettings::FindAbility(AbilityType type) const {
    for (const AbilitySettings& ability : abilities)
        if (ability.type == type) return &ability;
    return nullptr;
}

std::vector<int> BattleSoldierSettings::GetKnockbackHPList() const {
    std::vector<int> list;
    FillKnockbackHPList(list);
    return list;
}

void BattleSoldierSettings::FillKnockbackHPList(std::vector<int>& list) const {
    list.clear();
    if (knockbackCount <= 0) return;
    int step = hp / knockbackCount;
    list.reserve(static_cast<size_t>(knockbackCount));
    for (int i = knockbackCount - 1; i >= 0; --i) list.push_back(i * step);
}

const std::string& BattleSoldierSettings::SkeletonDataAssetURI() {
    if (skeletonDataAssetURI.empty()) skeletonDataAssetURI = CharacterAssetURI::GetSkeletonDataURI(skeletonPath);
    return skeletonDataAssetURI;
}

const std::string& BattleSoldierSettings::ThumbnailAssetURI() {
    if (thumbnailAssetURI.empty()) thumbnailAssetURI = CharacterAssetURI::GetThumbnailURI(skeletonPath);
    return thumbnailAssetURI;
}

const std::string& BattleEnemySoldierSettings::BossCutinAssetURI() {
    if (bossCutinAssetURI.empty()) bossCutinAssetURI = CharacterAssetURI::GetBossCutinURI(skeletonPath);
    return bossCutinAssetURI;
}

void to_json(Json& j, const BattleSoldierSettings::AttackSettings& s) {
    j = Json::object();
    Put(j, "power", s.power);
    Put(j, "abilityEnabled", s.abilityEnabled);
}
void from_json(const Json& j, BattleSoldierSettings::AttackSettings& s) {
    Take(j, "power", s.power);
    Take(j, "abilityEnabled", s.abilityEnabled);
}

void to_json(Json& j, const BattleSoldierSettings::AbilitySettings& s) {
    j = Json::object();
    Put(j, "type", s.type);
    Put(j, "args", s.args);
}
void from_json(const Json& j, BattleSoldierSettings::AbilitySettings& s) {
    Take(j, "type", s.type);
    Take(j, "args", s.args);
}

void to_json(Json& j, const BattleSoldierSettings& s) {
    j = Json::object();
    CommonFields(j, s, kPut);
}
void from_json(const Json& j, BattleSoldierSettings& s) { CommonFields(j, s, kTake); }

void to_json(Json& j, const BattleFollowerSoldierSettings& s) {
    to_json(j, static_cast<const BattleSoldierSettings&>(s));
    FollowerFields(j, s, kPut);
}
void from_json(const Json& j, BattleFollowerSoldierSettings& s) {
    from_json(j, static_cast<BattleSoldierSettings&>(s));
    FollowerFields(j, s, kTake);
}

void to_json(Json& j, const BattleEnemySoldierDispatchConditionSettings& s) {
    j = Json::object();
    Put(j, "limitDispatchCount", s.limitDispatchCount);
    Put(j, "seconds", s.seconds);
    Put(j, "baseHPPercent", s.baseHPPercent);
    Put(j, "minCooldownSeconds", s.minCooldownSeconds);
    Put(j, "maxCooldownSeconds", s.maxCooldownSeconds);
}
void from_json(const Json& j, BattleEnemySoldierDispatchConditionSettings& s) {
    Take(j, "limitDispatchCount", s.limitDispatchCount);
    Take(j, "seconds", s.seconds);
    Take(j, "baseHPPercent", s.baseHPPercent);
    Take(j, "minCooldownSeconds", s.minCooldownSeconds);
    Take(j, "maxCooldownSeconds", s.maxCooldownSeconds);
}

void to_json(Json& j, const BattleEnemySoldierSettings& s) {
    to_json(j, static_cast<const BattleSoldierSettings&>(s));
    EnemyFields(j, s, kPut);
}
void from_json(const Json& j, BattleEnemySoldierSettings& s) {
    from_json(j, static_cast<BattleSoldierSettings&>(s));
    EnemyFields(j, s, kTake);
}

void to_json(Json& j, const BattleSoldierBaseSettings& s) {
    j = Json::object();
    Put(j, "resourceID", s.resourceID);
    Put(j, "hp", s.hp);
    Put(j, "maxSoldierCount", s.maxSoldierCount);
}
void from_json(const Json& j, BattleSoldierBaseSettings& s) {
    Take(j, "resourceID", s.resourceID);
    Take(j, "hp", s.hp);
    Take(j, "maxSoldierCount", s.maxSoldierCount);
}

}  // namespace game
