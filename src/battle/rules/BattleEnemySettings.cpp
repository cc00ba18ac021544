/*
 * Builds the enemy side of a battle from the master tables and finds a unit in it by its stage
 * enemy ID. Loading fills the base from the stage row, then joins each stage enemy with its enemy,
 * abilities and attributes into one unit whose strength depends on the stage level. A last pass
 * over the finished list decides which units are dispatched on their own schedule.
 */
#include "battle/rules/BattleEnemySettings.h"

#include <algorithm>

#include "battle/rules/AttributeData.h"
#include "battle/rules/RecordLookup.h"
#include "data/MasterCharacters.h"
#include "data/MasterStages.h"
#include "data/TreasureEffectCalculator.h"
#include "engine/Log.h"
#include "engine/TextFormat.h"
#include "framework/AudioRequestNames.h"

namespace game {

std::shared_ptr<BattleEnemySoldierSettings> BattleEnemySettings::FindEnemySoldierSettings(int stageEnemyID) const {
    // The first match wins, and an unknown ID gives null, so callers have to test the result.
    for (const auto& s : soldierList)
        if (s && s->stageEnemyID == stageEnemyID) return s;
    return nullptr;
}

}  // namespace game

// ---- Loading from master data ----

namespace game {

void BattleEnemySettings::LoadFromDatabase(int stageID, int stageLevel) {
    // An unknown stage does not stop the load: the base then takes the default values of an empty
    // Stage.
    Stage stage = records::ById<Stage>(stageID).value_or(Stage{});
    soldierBase = BattleSoldierBaseSettings{};
    // One more than the table's count: a stage with 10 enemies gives 11.
    soldierBase.maxSoldierCount = stage.max_enemy_count + 1;
    soldierBase.hp = stage.enemy_base_hp;
    soldierBase.resourceID = stage.enemy_base_resource_id;

    std::vector<StageEnemy> stageEnemies = records::Where<StageEnemy>([&](const StageEnemy& e) { return e.stage_id == stageID; });
    // The sort is stable, so stage enemies of equal priority keep the order in which they were
    // selected.
    std::stable_sort(stageEnemies.begin(), stageEnemies.end(),
                     [](const StageEnemy& a, const StageEnemy& b) { return a.priority < b.priority; });
    // These three tables are read once and filtered for each enemy in the loop, which avoids three
    // queries per stage enemy.
    std::vector<EnemyAbility> abilityRows = DatabaseAccess::SelectFrom<EnemyAbility>().ToList();
    std::vector<EnemyAttribute> attributeRows = DatabaseAccess::SelectFrom<EnemyAttribute>().ToList();
    std::vector<EnemyTargetAttribute> targetRows = DatabaseAccess::SelectFrom<EnemyTargetAttribute>().ToList();

    soldierList.clear();
    for (const StageEnemy& stageEnemy : stageEnemies) {
        std::optional<Enemy> enemy = records::ById<Enemy>(stageEnemy.enemy_id);
        if (!enemy) {
            engine::Log::Warning(engine::Format("stage enemy {0} names no enemy {1}", stageEnemy.id, stageEnemy.enemy_id));
            // A stage enemy without a master row is left out, and the rest of the stage still
            // loads.
            continue;
        }
        // The stage level's strength, in single precision; 0 outside levels 1 to 4.
        float strength = static_cast<float>(stageEnemy.GetStrengthPercent(stageLevel)) / 100.0f;
        // The cast drops the fraction: at 150 percent, 101 becomes 151.5 and then 151.
        auto scaled = [strength](int value) { return static_cast<int>(strength * static_cast<float>(value)); };

        auto unit = std::make_shared<BattleEnemySoldierSettings>();
        unit->name = enemy->name;
        unit->hp = scaled(enemy->hp);
        // Attack power is scaled like the hit points, and each attack carries its own switch for
        // abilities.
        unit->attacks = {{scaled(enemy->power_of_attack_1), enemy->ability_enabled_in_attack_1},
                         {scaled(enemy->power_of_attack_2), enemy->ability_enabled_in_attack_2},
                         {scaled(enemy->power_of_attack_3), enemy->ability_enabled_in_attack_3}};
        unit->lifeLimit = enemy->lifelimit;
        unit->skeletonPath = enemy->spine_path;
        unit->skeletonDataAssetURI = CharacterAssetURI::GetSkeletonDataURI(enemy->spine_path);
        unit->thumbnailAssetURI = CharacterAssetURI::GetThumbnailURI(enemy->spine_path);
        unit->bossCutinAssetURI = CharacterAssetURI::GetBossCutinURI(enemy->spine_path);
        unit->detectableDistance = enemy->detectable_distance;
        unit->minAttackRange = enemy->min_attack_range;
        unit->maxAttackRange = enemy->max_attack_range;
        unit->attackCooldownSeconds = enemy->attack_cooldown_seconds;
        unit->knockbackCount = enemy->knockback_count;
        unit->knockbackID = enemy->knockback_pattern_id;
        unit->moveDistancePerSecond = enemy->move_distance_per_second;
        unit->movableOnAttackCooldown = enemy->movable_on_attack_cooldown;
        unit->minDispatchLine = enemy->min_line;
        unit->maxDispatchLine = enemy->max_line;
        unit->dispatchEffectID = enemy->dispatch_effect_pattern_id;
        unit->deadEffectID = enemy->dead_effect_pattern_id;
        unit->dropMoney = TreasureEffectCalculator::GetDropMoney(enemy->drop_money);
        // An ID of 0 means no attack sound, and the request name then keeps its default.
        if (enemy->attack_se_request_id != 0) unit->attackSERequestName = AudioRequestNames::SE(enemy->attack_se_request_id);
        for (const EnemyAbility& row : abilityRows) {
            if (row.enemy_id != enemy->id) continue;
            BattleSoldierSettings::AbilitySettings ability;
            ability.type = row.ability_type;
            ability.args = {row.value_1, row.value_2, row.value_3, row.value_4};
            unit->abilities.push_back(std::move(ability));
        }
        // Whom an enemy may attack is the same for every unit; only the targets of its abilities,
        // set below, come from the tables.
        unit->attackTargetAttributeFlags = kEnemyAttackTargets;
        std::vector<EnemyAttributeType> attributes;
        for (const EnemyAttribute& row : attributeRows)
            if (row.enemy_id == enemy->id) attributes.push_back(row.enemy_attribute_type);
        // An enemy without attribute rows gets the explicit unattributed flag instead of the flags
        // of an empty list.
        unit->attributeFlags =
            attributes.empty() ? ToInt(BattleSoldierAttribute::IsUnattributed) : AttributeData(attributes).ToFlags();
        std::vector<AbilityTargetType> targets;
        for (const EnemyTargetAttribute& row : targetRows)
            if (row.enemy_id == enemy->id) targets.push_back(row.ability_target_type);
        // Ability targets have no such fallback, so without rows the flags are those of an empty
        // list.
        unit->abilityTargetAttributeFlags = AttributeData(targets).ToFlags();

        unit->stageEnemyID = stageEnemy.id;
        unit->isBoss = stageEnemy.is_boss;
        // Request IDs start at 1; anything lower gives an empty name.
        unit->bossBGMRequestName =
            stageEnemy.boss_bgm_request_id >= 1 ? AudioRequestNames::BGM(stageEnemy.boss_bgm_request_id) : std::string();
        unit->bossHPBarSplitCount = stageEnemy.hp_bar_split_count;
        unit->dispatchBlowEnabled = stageEnemy.enable_blow_by_dispatch;
        unit->dispatchCondition = BattleEnemySoldierDispatchConditionSettings{};
        unit->dispatchCondition.limitDispatchCount = stageEnemy.limit_dispatch_count;
        unit->dispatchCondition.seconds = stageEnemy.dispatch_condition_seconds;
        unit->dispatchCondition.baseHPPercent = stageEnemy.dispatch_condition_base_hp_percent;
        unit->dispatchCondition.minCooldownSeconds = stageEnemy.min_dispatch_cooldown_seconds;
        unit->dispatchCondition.maxCooldownSeconds = stageEnemy.max_dispatch_cooldown_seconds;
        // HasAbility depends on the abilities filled in above, so this has to stay after that
        // loop. Without the ability, an ID in the table is ignored and 0 is stored.
        unit->reincarnatedStageEnemyID =
            unit->HasAbility(AbilityType::Reincarnation) ? stageEnemy.reincarnate_stage_enemy_id : 0;
        soldierList.push_back(unit);
    }

    // Forms that only come by reincarnation get no schedule of their own.
    for (const auto& unit : soldierList)
        unit->dispatchable = std::none_of(soldierList.begin(), soldierList.end(), [&](const auto& other) {
            // This needs the complete list, because a form can stand before or after the unit that
            // turns into it. If unit 5 names 9 as its next form, unit 9 becomes not dispatchable
            // while 5 is unaffected.
            return other->reincarnatedStageEnemyID == unit->stageEnemyID;
        });
}

}  // namespace game
