#include "battle/rules/BattleConsts.h"

#include "battle/engine/BattleRandom.h"
#include "battle/rules/SettingsJson.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace game {

using settings_json::Json;
using settings_json::Put;
using settings_json::Take;

TreasureStatus TreasureDropProbabilityTable::Roll() const {
    int r = BattleRandom::Range(0, 100);
    if (r < great) return TreasureStatus::Great;
    if (r < normal) return TreasureStatus::Normal;
    if (r < bad) return TreasureStatus::Bad;
    return TreasureStatus::Not;
}

void to_json(Json& j, const TreasureDropProbabilityTable& t) {
    j = Json::object();
    Put(j, "great", t.great);
    Put(j, "normal", t.normal);
    Put(j, "bad", t.bad);
}

void from_json(const Json& j, TreasureDropProbabilityTable& t) {
    Take(j, "great", t.great);
    Take(j, "normal", t.normal);
    Take(j, "bad", t.bad);
}

// The groups' own readers and writers, found by Put and Take through the groups' namespace.
static void to_json(Json& j, const BattleConsts::FollowerConsts& c) {
    j = Json::object();
    Put(j, "sniperAttackCooldownSeconds", c.sniperAttackCooldownSeconds);
    Put(j, "sniperBulletMoveSpeedPerSeconds", c.sniperBulletMoveSpeedPerSeconds);
}
static void from_json(const Json& j, BattleConsts::FollowerConsts& c) {
    Take(j, "sniperAttackCooldownSeconds", c.sniperAttackCooldownSeconds);
    Take(j, "sniperBulletMoveSpeedPerSeconds", c.sniperBulletMoveSpeedPerSeconds);
}

static void to_json(Json& j, const BattleConsts::BarrackConsts& c) {
    j = Json::object();
    Put(j, "upgradableCount", c.upgradableCount);
}
static void from_json(const Json& j, BattleConsts::BarrackConsts& c) { Take(j, "upgradableCount", c.upgradableCount); }

static void to_json(Json& j, const BattleConsts::RewardConsts::TreasureDropSettings& s) {
    j = Json::object();
    Put(j, "tableInRegular", s.tableInRegular);
    Put(j, "tableInTreasureFestival", s.tableInTreasureFestival);
}
static void from_json(const Json& j, BattleConsts::RewardConsts::TreasureDropSettings& s) {
    Take(j, "tableInRegular", s.tableInRegular);
    Take(j, "tableInTreasureFestival", s.tableInTreasureFestival);
}

static void to_json(Json& j, const BattleConsts::RewardConsts& c) {
    j = Json::object();
    Put(j, "treasureDrop", c.treasureDrop);
}
static void from_json(const Json& j, BattleConsts::RewardConsts& c) { Take(j, "treasureDrop", c.treasureDrop); }

static void to_json(Json& j, const BattleConsts::HyakkiConsts& c) {
    j = Json::object();
    Put(j, "soldier", c.soldier ? *c.soldier : BattleSoldierSettings{});
}
static void from_json(const Json& j, BattleConsts::HyakkiConsts& c) {
    auto soldier = std::make_shared<BattleSoldierSettings>();
    Take(j, "soldier", *soldier);
    c.soldier = std::move(soldier);
}

void to_json(Json& j, const BattleConsts& c) {
    j = Json::object();
    Put(j, "follower", c.follower);
    Put(j, "barrack", c.barrack);
    Put(j, "reward", c.reward);
    Put(j, "hyakki", c.hyakki);
}

void from_json(const Json& j, BattleConsts& c) {
    Take(j, "follower", c.follower);
    Take(j, "barrack", c.barrack);
    Take(j, "reward", c.reward);
    Take(j, "hyakki", c.hyakki);
}

bool BattleConstsAsset::FromJson(const nlohmann::json& json, std::string& error) {
    if (!json.is_object()) {
        error = "the battle constants are a JSON object";
        return false;
    }
    try {
        auto read = std::make_shared<BattleConsts>();
        from_json(Json::parse(json.dump()), *read);
        consts = std::move(read);
        return true;
    } catch (const nlohmann::json::exception& ex) {
        error = ex.what();
        return false;
    }
}

std::shared_ptr<BattleConsts> BattleConstsAsset::Load(const std::string& path) {
    auto* asset = engine::Engine::Current().Get<engine::Resources>().Load<BattleConstsAsset>(path);
    if (!asset || !asset->consts) {
        engine::Log::Warning("no battle constants at \"" + path + "\"");
        return nullptr;
    }
    return asset->consts;
}

}  // namespace game
