#pragma once
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "battle/rules/BattleSoldierSettings.h"
#include "data/Enumerations.h"
#include "engine/Resources.h"
#include "framework/JsonFields.h"

namespace game {

// Cumulative thresholds on a draw from 0 to 99: below great a Great treasure, below normal a Normal
// one, below bad a Bad one, else none (a well-formed table has great <= normal <= bad <= 100).
class TreasureDropProbabilityTable {
public:
    int great = 0;
    int normal = 0;
    int bad = 0;

    // One draw of BattleRandom over [0, 100) against the thresholds.
    TreasureStatus Roll() const;

    API_FIELDS(TreasureDropProbabilityTable, API_FIELD(great), API_FIELD(normal), API_FIELD(bad))
};

// The one object of battle constants: the sniper item's timings, the number of factory levels, the
// two treasure tables and the unit settings of the Hyakki special's troop. It comes with the
// application's content (BattleConstsAsset) and is never written while a battle runs; a suspended
// battle stores a copy of it.
class BattleConsts {
public:
    struct FollowerConsts {
        float sniperAttackCooldownSeconds = 10.0f;      // seconds between the sniper's shots
        float sniperBulletMoveSpeedPerSeconds = 20.0f;  // world units per second

        API_FIELDS(FollowerConsts, API_FIELD(sniperAttackCooldownSeconds), API_FIELD(sniperBulletMoveSpeedPerSeconds))
    };
    struct BarrackConsts {
        int upgradableCount = 8;  // factory levels; upgradableCount - 1 upgrades

        API_FIELDS(BarrackConsts, API_FIELD(upgradableCount))
    };
    struct RewardConsts {
        struct TreasureDropSettings {
            TreasureDropProbabilityTable tableInRegular;
            TreasureDropProbabilityTable tableInTreasureFestival;

            API_FIELDS(TreasureDropSettings, API_FIELD(tableInRegular), API_FIELD(tableInTreasureFestival))
        };
        TreasureDropSettings treasureDrop;

        API_FIELDS(RewardConsts, API_FIELD(treasureDrop))
    };
    struct HyakkiConsts {
        // Every soldier of the special's troop; never null.
        std::shared_ptr<BattleSoldierSettings> soldier = std::make_shared<BattleSoldierSettings>();

        API_FIELDS(HyakkiConsts, API_FIELD(soldier))
    };

    FollowerConsts follower;
    BarrackConsts barrack;
    RewardConsts reward;
    HyakkiConsts hyakki;

    const FollowerConsts& Follower() const { return follower; }
    const BarrackConsts& Barrack() const { return barrack; }
    const RewardConsts& Reward() const { return reward; }
    const HyakkiConsts& Hyakki() const { return hyakki; }

    // JSON: {"follower": {...}, "barrack": {...}, "reward": {"treasureDrop": {"tableInRegular": {"great",
    // "normal", "bad"}, "tableInTreasureFestival": {...}}}, "hyakki": {"soldier": {...}}}.
    API_FIELDS(BattleConsts, API_FIELD(follower), API_FIELD(barrack), API_FIELD(reward), API_FIELD(hyakki))
};

// The constants as content: a data file "<path>.json" of the built-in resources in the JSON form
// of BattleConsts.
class BattleConstsAsset : public engine::DataAsset {
public:
    static constexpr const char* DefaultPath = "Battle/BattleConsts";

    std::shared_ptr<BattleConsts> consts;

    bool FromJson(const nlohmann::json& json, std::string& error) override;

    // The constants of the asset at that resource path (the same object on every call); null, with a
    // warning, when there is none.
    static std::shared_ptr<BattleConsts> Load(const std::string& path = DefaultPath);
};

}  // namespace game
