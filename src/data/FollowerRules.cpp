/*
 * Answers questions about followers, their evolution chains, abilities and experience rows,
 * enemies and the roster limits from master tables and the player's own rows. The follower, chain,
 * ability and experience tables are turned into indexes held in function-local caches, and lookups
 * go through those; the stage, recipe, item and player tables are read and scanned on the call.
 * Chains are keyed by their group id, so a follower reaches its steps through its group and then
 * finds its own row in it. The thumbnail data joins these parts: it takes the follower from the
 * index, the player's row from its chain, and the plus limit from the totals that Update builds.
 * Lookups that find nothing give null, nullopt, an empty list or 0.
 */
#include "data/FollowerRules.h"

#include <algorithm>
#include <unordered_map>

#include "data/MasterStages.h"
#include "data/RuleArithmetic.h"
#include "data/TableCache.h"
#include "engine/TextFormat.h"

namespace game {

namespace {

// The thumbnail of a character in the asset bundles, from its skeleton path "folder/name":
// "assetbundle:///Thumbnails/{folder}/{name}_Thumbnail/{name}_Thumbnail". A path that does not name
// a folder and a name gives the thumbnail of the unknown character ("Normal/Character_00000"), as
// the asset library's character URIs do.
std::string CharacterThumbnailUri(std::string skeletonPath) {
    // The last slash splits the path, so "A/B/C" has the folder "A/B" and the name "C". A leading
    // slash as the only one leaves no folder, and a trailing one leaves no name; both count as
    // malformed.
    std::size_t slash = skeletonPath.rfind('/');
    if (slash == std::string::npos || slash == 0 || slash + 1 == skeletonPath.size()) {
        skeletonPath = "Normal/Character_00000";
        // The position must be found again, because the substr calls below cut the replaced path,
        // not the one passed in.
        slash = skeletonPath.rfind('/');
    }
    std::string name = skeletonPath.substr(slash + 1) + "_Thumbnail";
    return "assetbundle:///Thumbnails/" + skeletonPath.substr(0, slash) + "/" + name + "/" + name;
}

using FollowerIndex = std::unordered_map<int, std::shared_ptr<const Follower>>;
using TribeIndex = std::unordered_map<int, std::vector<FollowerTribe>>;
using AbilityIndex = std::unordered_map<int, std::vector<FollowerAbility>>;
using ExperienceIndex = std::unordered_map<int, std::vector<FollowerExperience>>;

const FollowerIndex& Followers() {
    static TableCache<Follower, FollowerIndex> cache([](std::vector<Follower> rows) {
        FollowerIndex index;
        // With a duplicate id the first row stays and later ones are dropped. Rows are held by
        // shared_ptr, so a caller's follower stays alive independently of the index.
        for (Follower& row : rows) index.try_emplace(row.id, std::make_shared<const Follower>(std::move(row)));
        return index;
    });
    return cache.Get();
}

const TribeIndex& Tribes() {
    static TableCache<FollowerTribe, TribeIndex> cache([](std::vector<FollowerTribe> rows) {
        TribeIndex index;
        for (FollowerTribe& row : rows) index[row.group_id].push_back(std::move(row));
        // The sort is stable, so rows of equal step keep their table order and the first-match
        // searches below pick the earlier one.
        for (auto& [group, chain] : index)
            std::stable_sort(chain.begin(), chain.end(),
                             [](const FollowerTribe& a, const FollowerTribe& b) { return a.step < b.step; });
        return index;
    });
    return cache.Get();
}

const AbilityIndex& Abilities() {
    static TableCache<FollowerAbility, AbilityIndex> cache([](std::vector<FollowerAbility> rows) {
        AbilityIndex index;
        // Abilities are not sorted: callers get them in the order of the table rows.
        for (FollowerAbility& row : rows) index[row.follower_id].push_back(std::move(row));
        return index;
    });
    return cache.Get();
}

const ExperienceIndex& Experiences() {
    static TableCache<FollowerExperience, ExperienceIndex> cache([](std::vector<FollowerExperience> rows) {
        ExperienceIndex index;
        for (FollowerExperience& row : rows) index[row.group_id].push_back(std::move(row));
        for (auto& [group, levels] : index)
            std::stable_sort(levels.begin(), levels.end(),
                             [](const FollowerExperience& a, const FollowerExperience& b) { return a.level < b.level; });
        return index;
    });
    return cache.Get();
}

// The first row of the chain that is this follower's.
const FollowerTribe* OwnTribe(const std::vector<FollowerTribe>& chain, int followerId) {
    // The result points into the given chain, so it must not outlive that vector.
    for (const FollowerTribe& row : chain)
        if (row.follower_id == followerId) return &row;
    return nullptr;
}

const FollowerTribe* TribeAtStep(const std::vector<FollowerTribe>& chain, int step) {
    for (const FollowerTribe& row : chain)
        if (row.step == step) return &row;
    return nullptr;
}

// The player's row of the follower's evolution chain.
std::optional<UserFollower> OwnedRowOf(const Follower& follower) {
    // The match is on the chain, not on the follower id: any step of a chain finds the same row.
    // The loop variable is a reference, so without the move the row would be copied into the
    // result.
    for (UserFollower& row : DatabaseAccess::SelectFrom<UserFollower>().ToList())
        if (row.follower_tribe_group_id == follower.follower_tribe_group_id) return std::move(row);
    return std::nullopt;
}

}  // namespace

// ---- Follower ----

std::shared_ptr<const Follower> Follower::GetFromID(int id) {
    const FollowerIndex& index = Followers();
    auto it = index.find(id);
    return it == index.end() ? nullptr : it->second;
}

// Adds a fifth of the base value for each level above 1, so level 1 gives the base itself. The
// fraction is dropped once, after the multiplication: base 7 at level 4 gives 1.4 * 3 = 4.2, so 7
// + 4 = 11, where truncating per level would give 10. The steps are in float; another type or
// order may change results that lie close to a whole number.
int Follower::CalculateLevelUppedParameter(int defaultValue, int level) {
    float perLevel = static_cast<float>(defaultValue) * 0.2f;
    float grown = perLevel * static_cast<float>(level - 1);
    return defaultValue + rules::TruncateToInt(grown);
}

int Follower::GetLevelUppedHP(int level) const { return CalculateLevelUppedParameter(hp, level); }
int Follower::GetLevelUppedPowerOfAttack1(int level) const { return CalculateLevelUppedParameter(power_of_attack_1, level); }
int Follower::GetLevelUppedPowerOfAttack2(int level) const { return CalculateLevelUppedParameter(power_of_attack_2, level); }
int Follower::GetLevelUppedPowerOfAttack3(int level) const { return CalculateLevelUppedParameter(power_of_attack_3, level); }

int Follower::GetMaxPower(int level) const {
    return std::max({GetLevelUppedPowerOfAttack1(level), GetLevelUppedPowerOfAttack2(level),
                     GetLevelUppedPowerOfAttack3(level)});
}

std::string Follower::GetThumbnailUri() const { return CharacterThumbnailUri(spine_path); }

std::string Follower::GetUnknownFollowerThumbnailUri() {
    // Gives ".../Character_00000_Thumbnail" under resources, a different address from the asset
    // bundle one that a malformed skeleton path falls back to.
    return engine::Format("resources:///Textures/Thumbnails/Character_{0:D5}_Thumbnail", 0);
}

std::vector<FollowerTribe> Follower::GetTribes() const { return FollowerTribe::GetGroup(follower_tribe_group_id); }

// Searches the cached chain in place, without the copy that GetTribes makes. A result of 0 means
// that the chain or the follower's row in it was not found.
int Follower::GetStep() const {
    const TribeIndex& index = Tribes();
    auto it = index.find(follower_tribe_group_id);
    if (it == index.end()) return 0;
    const FollowerTribe* own = OwnTribe(it->second, id);
    return own ? own->step : 0;
}

// Looks for exactly the following step, so a gap in the numbering ends the chain. maxStep is
// inclusive and does not limit the loop: in a chain of 1, 2, 3, a follower at step 2 with maxStep
// 2 gets step 1 when looping and nothing otherwise. A chain with the single step 1 loops to the
// follower's own row.
std::optional<FollowerTribe> Follower::GetNextStepTribe(int maxStep, bool loop) const {
    std::vector<FollowerTribe> chain = GetTribes();
    const FollowerTribe* own = OwnTribe(chain, id);
    if (!own) return std::nullopt;
    const FollowerTribe* next = TribeAtStep(chain, own->step + 1);
    // Returned as a copy, since the pointer refers to the local chain.
    if (next && next->step <= maxStep) return *next;
    if (loop) {
        if (const FollowerTribe* first = TribeAtStep(chain, 1)) return *first;
    }
    return std::nullopt;
}

std::vector<FollowerAbility> Follower::GetAbilitys() const { return FollowerAbility::GetAbilitysFromFollowerId(id); }

std::vector<FollowerTargetAttribute> Follower::GetTargetAttributes() const {
    // Reads the whole table on each call. A caller that handles many followers can read it once
    // and pass the rows to the overload below.
    std::vector<FollowerTargetAttribute> rows = DatabaseAccess::SelectFrom<FollowerTargetAttribute>().ToList();
    return GetTargetAttributes(rows);
}

std::vector<FollowerTargetAttribute> Follower::GetTargetAttributes(
    std::span<const FollowerTargetAttribute> followerTargetAttributes) const {
    std::vector<FollowerTargetAttribute> own;
    for (const FollowerTargetAttribute& row : followerTargetAttributes)
        if (row.follower_id == id) own.push_back(row);
    return own;
}

// ---- FollowerTribe ----

std::vector<FollowerTribe> FollowerTribe::GetGroup(int group_id) {
    // The caller gets its own copy, ordered by step, and can change it without touching the index.
    const TribeIndex& index = Tribes();
    auto it = index.find(group_id);
    return it == index.end() ? std::vector<FollowerTribe>{} : it->second;
}

std::shared_ptr<const Follower> FollowerTribe::GetFollower() const { return Follower::GetFromID(follower_id); }

std::optional<Stage> FollowerTribe::GetConditionStage() const {
    for (Stage& stage : DatabaseAccess::SelectFrom<Stage>().ToList())
        if (stage.id == evolution_condition_stage_id) return std::move(stage);
    return std::nullopt;
}

std::optional<UserStage> FollowerTribe::GetConditionUserStage() const {
    for (UserStage& row : DatabaseAccess::SelectFrom<UserStage>().ToList())
        if (row.stage_id == evolution_condition_stage_id) return std::move(row);
    // No row here means the player has no record for the condition stage, whereas
    // GetConditionStage looks at the master stage itself.
    return std::nullopt;
}

std::optional<FollowerEvolutionRecipe> FollowerTribe::GetEvolutionRecipe() const {
    for (FollowerEvolutionRecipe& recipe : DatabaseAccess::SelectFrom<FollowerEvolutionRecipe>().ToList())
        if (recipe.id == follower_evolution_recipe_id) return std::move(recipe);
    return std::nullopt;
}

// ---- FollowerAbility, FollowerExperience ----

std::vector<FollowerAbility> FollowerAbility::GetAbilitysFromFollowerId(int followerId) {
    const AbilityIndex& index = Abilities();
    auto it = index.find(followerId);
    return it == index.end() ? std::vector<FollowerAbility>{} : it->second;
}

std::optional<FollowerExperience> FollowerExperience::GetExperience(int groupId, int level) {
    const ExperienceIndex& index = Experiences();
    auto it = index.find(groupId);
    if (it == index.end()) return std::nullopt;
    for (const FollowerExperience& row : it->second)
        if (row.level == level) return row;
    return std::nullopt;
}

// ---- Enemy ----

int Enemy::GetMaxPower() const {
    // Starts empty instead of at 0, so that "no attack enabled" can be told from an enabled attack
    // of power 0. With powers 50, 30, 90 and only the second enabled the result is 30; with none
    // enabled it is the first power, 50.
    std::optional<int> strongest;
    auto collect = [&](bool enabled, int power) {
        if (enabled && (!strongest || power > *strongest)) strongest = power;
    };
    collect(ability_enabled_in_attack_1, power_of_attack_1);
    collect(ability_enabled_in_attack_2, power_of_attack_2);
    collect(ability_enabled_in_attack_3, power_of_attack_3);
    return strongest.value_or(power_of_attack_1);
}

std::string Enemy::GetThumbnailURL(bool hasEncountered) const {
    if (hasEncountered && !spine_path.empty()) return CharacterThumbnailUri(spine_path);
    // Both numbers format as 00000, which gives the same address as CharacterThumbnailUri does for
    // a malformed path.
    return engine::Format("assetbundle:///Thumbnails/Normal/Character_{0:D5}_Thumbnail/Character_{1:D5}_Thumbnail", 0, 0);
}

// ---- FollowersMaxLevelAndPlus ----

int FollowersMaxLevelAndPlus::GetMaxLevelAt(Rarity rarity) {
    // Update fills both maps, so the optional has a value at the lookup below, and a first call to
    // either getter also prepares the other. Using find keeps a query from adding an entry.
    if (!maxLevels) Update();
    auto it = maxLevels->find(rarity);
    return it == maxLevels->end() ? 0 : it->second;
}

int FollowersMaxLevelAndPlus::GetMaxPlusAt(Rarity rarity) {
    if (!maxPluses) Update();
    auto it = maxPluses->find(rarity);
    return it == maxPluses->end() ? 0 : it->second;
}

// Sums into local maps and replaces the shared ones at the end, so an exception during the reads
// leaves the earlier totals in place. For example, an item with value_1 3, value_2 5 and value_3
// 1, held 4 times, adds 20 to the SR level limit; further items of that rarity and kind add to it.
void FollowersMaxLevelAndPlus::Update() {
    std::map<Rarity, int> levels;
    std::map<Rarity, int> pluses;
    std::vector<UserItem> held = DatabaseAccess::SelectFrom<UserItem>().ToList();
    for (const Item& item : DatabaseAccess::SelectFrom<Item>().ToList()) {
        if (item.item_type != ItemType::LevelLimitAllRaiser) continue;
        auto row = std::find_if(held.begin(), held.end(), [&](const UserItem& u) { return u.item_id == item.id; });
        // An item the player has no row for adds nothing.
        if (row == held.end()) continue;
        int amount = item.value_2 * row->quantity;
        Rarity rarity = static_cast<Rarity>(item.value_1);
        // Items with any other value_3 count towards neither limit.
        if (item.value_3 == 1)
            levels[rarity] += amount;
        else if (item.value_3 == 2)
            pluses[rarity] += amount;
    }
    maxLevels = std::move(levels);
    maxPluses = std::move(pluses);
}

// ---- FollowerThumbnailViewData ----

void FollowerThumbnailViewData::Initialize(int contentId) {
    // The type needs its namespace here, because the class has a member function of the same name
    // that hides it.
    follower = game::Follower::GetFromID(contentId);
    // Assigned in both cases, so reusing the object for an unknown id also clears the earlier row.
    // The row may stem from another step of the chain, so the follower shown can count as owned in
    // a form the player does not have now.
    userFollower = follower ? OwnedRowOf(*follower) : std::nullopt;
}

std::string FollowerThumbnailViewData::ResourceUri() const { return follower ? follower->GetThumbnailUri() : std::string(); }

int FollowerThumbnailViewData::GetCorrectedPlusValue(int correctionValue) const {
    // An unowned follower has plus 0 and uses up one copy: 3 copies give 3 + 0 - 1 = 2, while an
    // owned one at plus 4 reaches 7. Without the clamp, 0 copies of an unowned follower would give
    // -1.
    int unowned = HasFollower() ? 0 : 1;
    return std::max(correctionValue + Plus() - unowned, 0);
}

bool FollowerThumbnailViewData::IsMaxPlusValue(int correctionPlusValue) const {
    // The corrected plus is never below 0, so a maximum of 0 makes this true for any correction,
    // including when there is no follower.
    return GetCorrectedPlusValue(correctionPlusValue) >= GetMaxPlusValue();
}

int FollowerThumbnailViewData::GetMaxPlusValue() const {
    return follower ? FollowersMaxLevelAndPlus::GetMaxPlusAt(follower->rarity) : 0;
}

int FollowerThumbnailViewData::GetPlusValueExceededMax(int correctionPlusValue) const {
    // With a maximum of 10, an owned follower at plus 9 that receives 3 copies reaches 12, so 2
    // are in excess.
    return std::max(0, GetCorrectedPlusValue(correctionPlusValue) - GetMaxPlusValue());
}

}  // namespace game
