/*
 * Builds the player's side of a battle from master rows, the selected party and the treasure
 * effects. LoadFromDatabase refills the base and the unit list, calling LoadSoldier for the party
 * members and for the forms reached through their Reincarnation abilities. Units point to each
 * other by settingsID, which is numbered from 1 again on each load, so an id has meaning within
 * the current list alone. LoadSoldier does not set that id; whoever puts its unit into a list has
 * to number it.
 */
#include "battle/rules/BattleFollowerSettings.h"

#include <algorithm>

#include "battle/rules/AttributeData.h"
#include "battle/rules/RecordLookup.h"
#include "data/MasterStages.h"
#include "data/Prefs.h"
#include "data/TreasureEffectCalculator.h"
#include "data/UserTables.h"
#include "framework/AudioRequestNames.h"

namespace game {

// Scans the list in order and skips null entries. It resolves the ids LoadFromDatabase hands out,
// including the one a unit keeps in reincarnatedFollowerSoldierSettingsID.
std::shared_ptr<BattleFollowerSoldierSettings> BattleFollowerSettings::FindFollowerSoldierSettings(int settingsID) const {
    for (const auto& s : soldierList)
        if (s && s->settingsID == settingsID) return s;
    return nullptr;
}

}  // namespace game

// ---- Loading from master and user data ----

namespace game {
namespace {

// Keeps the row order and the order value_1 to value_4, because arguments are read by position:
// LoadFromDatabase takes the next form of a Reincarnation from Arg(0).
std::vector<BattleSoldierSettings::AbilitySettings> FollowerAbilities(const Follower& follower) {
    std::vector<BattleSoldierSettings::AbilitySettings> abilities;
    for (const FollowerAbility& row : follower.GetAbilitys()) {
        BattleSoldierSettings::AbilitySettings ability;
        ability.type = row.ability_type;
        ability.args = {row.value_1, row.value_2, row.value_3, row.value_4};
        abilities.push_back(std::move(ability));
    }
    return abilities;
}

}  // namespace

std::shared_ptr<BattleFollowerSoldierSettings> BattleFollowerSettings::LoadSoldier(int followerID, int level) {
    std::shared_ptr<const Follower> follower = Follower::GetFromID(followerID);
    if (!follower) return nullptr;
    auto unit = std::make_shared<BattleFollowerSoldierSettings>();
    // The level growth is applied first and the treasure effect works on its result; the three
    // attack powers below follow the same order.
    unit->hp = TreasureEffectCalculator::GetFollowerHP(follower->GetLevelUppedHP(level));
    unit->attacks = {
        {TreasureEffectCalculator::GetFollowerPower(follower->GetLevelUppedPowerOfAttack1(level)),
         follower->ability_enabled_in_attack_1},
        {TreasureEffectCalculator::GetFollowerPower(follower->GetLevelUppedPowerOfAttack2(level)),
         follower->ability_enabled_in_attack_2},
        {TreasureEffectCalculator::GetFollowerPower(follower->GetLevelUppedPowerOfAttack3(level)),
         follower->ability_enabled_in_attack_3},
    };
    unit->lifeLimit = follower->lifelimit;
    unit->skeletonPath = follower->spine_path;
    unit->skeletonDataAssetURI = CharacterAssetURI::GetSkeletonDataURI(follower->spine_path);
    unit->thumbnailAssetURI = CharacterAssetURI::GetThumbnailURI(follower->spine_path);
    unit->detectableDistance = follower->detectable_distance;
    unit->minAttackRange = follower->min_attack_range;
    unit->maxAttackRange = follower->max_attack_range;
    unit->attackCooldownSeconds = follower->attack_cooldown_seconds;
    unit->knockbackCount = follower->knockback_count;
    unit->knockbackID = follower->knockback_pattern_id;
    unit->moveDistancePerSecond = follower->move_distance_per_second;
    unit->movableOnAttackCooldown = follower->movable_on_attack_cooldown;
    unit->minDispatchLine = follower->min_line;
    unit->maxDispatchLine = follower->max_line;
    unit->dispatchEffectID = follower->dispatch_effect_pattern_id;
    unit->deadEffectID = follower->dead_effect_pattern_id;
    unit->rarity = follower->rarity;
    unit->dispatchCost = follower->dispatch_cost;
    unit->dispatchCooldownSeconds = TreasureEffectCalculator::GetDispatchCooldownSeconds(follower->dispatch_cooldown_seconds);
    // A request id of 0 means the follower has no attack sound, and the name keeps its default.
    if (follower->attack_se_request_id != 0) unit->attackSERequestName = AudioRequestNames::SE(follower->attack_se_request_id);
    unit->abilities = FollowerAbilities(*follower);
    unit->attributeFlags = ToInt(BattleSoldierAttribute::IsFollower);
    std::vector<AbilityTargetType> targets;
    for (const FollowerTargetAttribute& row : follower->GetTargetAttributes()) targets.push_back(row.ability_target_type);
    unit->abilityTargetAttributeFlags = AttributeData(targets).ToFlags();
    // Needs the abilities and the target flags set above. With Limitation the unit attacks just
    // its target attributes, plus IsBase so that a base stays attackable; without it, everything
    // can be attacked.
    unit->attackTargetAttributeFlags = unit->HasAbility(AbilityType::Limitation)
                                           ? (unit->abilityTargetAttributeFlags | ToInt(BattleSoldierAttribute::IsBase))
                                           : ToInt(BattleSoldierAttribute::All);
    // Both flags are defaults for a unit loaded on its own. LoadFromDatabase overwrites them for
    // party members, and clears canDisplayDispatchUI for reincarnated forms.
    unit->canDisplayDispatchUI = true;
    unit->isDispatchConditionMatched = true;
    return unit;
}

void BattleFollowerSettings::LoadFromDatabase(int stageID, int stageLevel) {
    // An unknown stage falls back to a default row instead of stopping the load, so the base is
    // filled in either way.
    Stage stage = records::ById<Stage>(stageID).value_or(Stage{});
    // Without a condition row the stage level has no limit.
    StageDispatchCondition condition =
        records::ById<StageDispatchCondition>(stage.GetStageDispatchConditionID(stageLevel)).value_or(StageDispatchCondition{});

    soldierBase = BattleSoldierBaseSettings{};
    soldierBase.hp = TreasureEffectCalculator::GetBaseHP();
    soldierBase.resourceID = 1;
    // The base counts as one of the side's units.
    soldierBase.maxSoldierCount = condition.max_follower_count == 0 ? 51 : condition.max_follower_count + 1;

    // Cleared before the party lookup, so that a missing party leaves an empty list and not the
    // units of an earlier load.
    soldierList.clear();
    std::optional<UserParty> party = UserParty::GetFromPartyNumber(Prefs::Get(PrefsKeys::SelectedPartyNumber));
    if (!party) return;
    // A user_follower_record_id of 0 marks a party place without a follower.
    std::vector<UserPartyFollower> members = records::Where<UserPartyFollower>([&](const UserPartyFollower& m) {
        return m.user_party_record_id == party->record_id && m.user_follower_record_id != 0;
    });
    // Sorting has to come before the cut to five, which keeps the front of the list and so the
    // five lowest places.
    std::stable_sort(members.begin(), members.end(),
                     [](const UserPartyFollower& a, const UserPartyFollower& b) { return a.place < b.place; });
    if (condition.first_5_followers_only && members.size() > 5) members.resize(5);

    // Read once here and searched for each member below.
    std::vector<UserFollower> owned = DatabaseAccess::SelectFrom<UserFollower>().ToList();
    int nextSettingsID = 1;
    for (const UserPartyFollower& member : members) {
        auto row = std::find_if(owned.begin(), owned.end(),
                                [&](const UserFollower& f) { return f.record_id == member.user_follower_record_id; });
        if (row == owned.end()) continue;
        // The forms a member reincarnates into are loaded at this level too: level 30 with plus 5
        // gives 35 for the whole chain.
        int level = row->level + row->plus;
        std::shared_ptr<BattleFollowerSoldierSettings> unit = LoadSoldier(member.display_follower_id, level);
        if (!unit) continue;
        // Numbered only after a successful load, so skipped members leave no gap and settingsID
        // equals the list index plus 1.
        unit->settingsID = nextSettingsID++;
        unit->canDisplayDispatchUI = true;
        // A unit that fails the rarity or cost condition stays in the list with this flag false;
        // it is not removed.
        unit->isDispatchConditionMatched = condition.CheckRarity(static_cast<int>(unit->rarity)) &&
                                           condition.CheckDispatchCost(unit->dispatchCost);
        soldierList.push_back(unit);

        // The forms it reincarnates into follow it, each without a dispatch button. A chain that comes
        // back to a form already in it ends there.
        std::vector<int> chain{member.display_follower_id};
        std::shared_ptr<BattleFollowerSoldierSettings> last = unit;
        // Follows the chain one form at a time. If 10 turns into 20 and 20 back into 10, then 20
        // is added, 10 is found in the chain and the loop ends; without that test it would never
        // stop. A form without a master row ends the chain as well.
        while (const BattleSoldierSettings::AbilitySettings* reincarnation = last->FindAbility(AbilityType::Reincarnation)) {
            int nextFollowerID = reincarnation->Arg(0);
            if (std::find(chain.begin(), chain.end(), nextFollowerID) != chain.end()) break;
            std::shared_ptr<BattleFollowerSoldierSettings> next = LoadSoldier(nextFollowerID, level);
            if (!next) break;
            chain.push_back(nextFollowerID);
            next->settingsID = nextSettingsID++;
            // The link is written on the previous form before last moves on. The final form of a
            // chain gets no link and keeps the field's default.
            last->reincarnatedFollowerSoldierSettingsID = next->settingsID;
            next->canDisplayDispatchUI = false;
            soldierList.push_back(next);
            last = next;
        }
    }
}

}  // namespace game
