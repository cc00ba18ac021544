/*
 * Carries toggle changes through to the filtered library lists. A panel writes a toggle's new
 * state straight into the settings it shares with the controller, but the lists stay as they are
 * until OK raises OnChanged. The controller then runs the tab's origin list through the settings,
 * stores the result and hands it to the callback. Init makes the settings and wires both ends, so
 * ChangeAction does nothing before it.
 */
#include "screens/library/LibraryFilter.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Selectable.h"

namespace game {
namespace {

// Has to equal the number of values in NormalAddAbilityTargetType, because it is compared with the
// size of a set of them.
constexpr int kTargetFilterValueCount = 6;

// Target types without a filter value of their own, AttributedOnly among them, give nullopt.
// NormalOnly is 0, so callers must test whether the optional holds a value, not whether that value
// is nonzero.
std::optional<NormalAddAbilityTargetType> TargetFilterValue(AbilityTargetType type) {
    switch (type) {
        case AbilityTargetType::GorgeousOnly: return NormalAddAbilityTargetType::GorgeousOnly;
        case AbilityTargetType::HeraklesOnly: return NormalAddAbilityTargetType::HeraklesOnly;
        case AbilityTargetType::HeavenOnly: return NormalAddAbilityTargetType::HeavenOnly;
        case AbilityTargetType::AbyssOnly: return NormalAddAbilityTargetType::AbyssOnly;
        case AbilityTargetType::MetalsOnly: return NormalAddAbilityTargetType::MetalsOnly;
        case AbilityTargetType::UnattributedOnly: return NormalAddAbilityTargetType::NormalOnly;
        default: return std::nullopt;
    }
}

}  // namespace

bool FollowerFilterSettings::IsAbilityTargetSelectCheck(const std::vector<FollowerTargetAttribute>& targets) const {
    // This pass goes first and its answer is final: with five of the six values enabled, a
    // follower with an AttributedOnly target fails even if another of its targets would match.
    for (const FollowerTargetAttribute& target : targets)
        if (target.ability_target_type == AbilityTargetType::AttributedOnly)
            return static_cast<int>(targetTypes.size()) == kTargetFilterValueCount;
    // Targets that map to nullopt are skipped, so a follower with no other kind of target fails
    // here whatever is enabled.
    for (const FollowerTargetAttribute& target : targets)
        if (auto value = TargetFilterValue(target.ability_target_type); value && targetTypes.count(*value)) return true;
    return false;
}

bool EnemyFilterSettings::IsEnemyAttributeSelectCheck(const std::vector<EnemyAttribute>& attributes) const {
    if (attributes.empty()) return attributeTypes.count(NormalAddEnemyAttributeType::Normal) > 0;
    // The cast carries the number over unchanged, so the enemy attribute type must be numbered
    // like NormalAddEnemyAttributeType; an attribute stored as 2 matches only while Herakles is
    // enabled.
    for (const EnemyAttribute& attribute : attributes)
        if (attributeTypes.count(static_cast<NormalAddEnemyAttributeType>(attribute.enemy_attribute_type))) return true;
    return false;
}

// ---- the filter buttons

void LibraryFilterPanel::InitializeFollower(std::shared_ptr<FollowerFilterSettings> settings) {
    // A null argument gets a fresh settings object, so the toggles still have somewhere to write,
    // though no controller listens to it.
    follower_ = settings ? std::move(settings) : std::make_shared<FollowerFilterSettings>();
    Hook();
}

void LibraryFilterPanel::InitializeEnemy(std::shared_ptr<EnemyFilterSettings> settings) {
    enemy_ = settings ? std::move(settings) : std::make_shared<EnemyFilterSettings>();
    Hook();
}

// Adds the listeners once, however often the panel is initialized; a second set would raise
// OnChanged twice for one OK. The handlers look up follower_ and enemy_ when they run, so settings
// passed in later are picked up without hooking again.
void LibraryFilterPanel::Hook() {
    if (hooked_) return;
    hooked_ = true;
    engine::Ref<LibraryFilterPanel> self(this);
    if (panel) panel->SetActive(false);
    if (openButton) openButton->onClick.Add([self] {
        if (self) self->Open();
    });
    if (okButton) okButton->onClick.Add([self] {
        if (!self) return;
        if (self->panel) self->panel->SetActive(false);
        // Raises the change for whichever settings this panel was given. The controller gives each
        // panel one kind, so one tab's filter reruns.
        if (self->follower_) self->follower_->ActionChangedCallback();
        if (self->enemy_) self->enemy_->ActionChangedCallback();
    });
    // The handler captures the index rather than a reference to the item, which would dangle if
    // the vector reallocated; the bounds check covers a list that has since become shorter.
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].toggle) items[i].toggle->onValueChanged.Add([self, i](bool isOn) {
            if (self && i < self->items.size()) self->Apply(self->items[i], isOn);
        });
}

// The panel opens showing the settings as they stand.
void LibraryFilterPanel::Open() {
    for (const Item& item : items) {
        if (!item.toggle) continue;
        // Stays false when the settings for this criterion were never given to the panel, so such
        // a toggle shows as off.
        bool on = false;
        switch (item.criterion) {
            case Criterion::Rarity: on = follower_ && follower_->rarities.count(static_cast<Rarity>(item.value)); break;
            case Criterion::Ability: on = follower_ && follower_->abilities.count(static_cast<AbilityType>(item.value)); break;
            case Criterion::Target:
                on = follower_ && follower_->targetTypes.count(static_cast<NormalAddAbilityTargetType>(item.value));
                break;
            case Criterion::EnemyAttribute:
                on = enemy_ && enemy_->attributeTypes.count(static_cast<NormalAddEnemyAttributeType>(item.value));
                break;
        }
        // Setting the state without notifying keeps onValueChanged from calling Apply, so opening
        // the panel only reads the settings.
        item.toggle->SetIsOnWithoutNotify(on);
    }
    if (panel) panel->SetActive(true);
}

// Edits the set behind one toggle without raising OnChanged, so several toggles can be flipped for
// a single filter run on OK. Inserting a value already present or erasing an absent one changes
// nothing.
void LibraryFilterPanel::Apply(const Item& item, bool isOn) {
    // Generic, since each criterion keeps a set of a different enum type.
    auto flip = [isOn](auto& set, auto value) {
        if (isOn) set.insert(value);
        else set.erase(value);
    };
    switch (item.criterion) {
        case Criterion::Rarity: if (follower_) flip(follower_->rarities, static_cast<Rarity>(item.value)); break;
        case Criterion::Ability: if (follower_) flip(follower_->abilities, static_cast<AbilityType>(item.value)); break;
        case Criterion::Target:
            if (follower_) flip(follower_->targetTypes, static_cast<NormalAddAbilityTargetType>(item.value));
            break;
        case Criterion::EnemyAttribute:
            if (enemy_) flip(enemy_->attributeTypes, static_cast<NormalAddEnemyAttributeType>(item.value));
            break;
    }
}

// ---- the filter controller

void LibraryListFilterController::Init(std::function<void(bool, SharedLibraryDataList)> filterChangeCallback) {
    // Calling this again starts over with empty settings. The panels then switch to the new
    // objects and keep their existing listeners.
    OnFilterChangeCallback = std::move(filterChangeCallback);
    followerSettings_ = std::make_shared<FollowerFilterSettings>();
    enemySettings_ = std::make_shared<EnemyFilterSettings>();
    engine::Ref<LibraryListFilterController> self(this);
    followerSettings_->OnChanged.Add([self] {
        if (self) self->RunFollowerFilter();
    });
    enemySettings_->OnChanged.Add([self] {
        if (self) self->RunEnemyFilter();
    });
    if (followerFilterUI) followerFilterUI->InitializeFollower(followerSettings_);
    if (enemyFilterUI) enemyFilterUI->InitializeEnemy(enemySettings_);
}

// Reports through the callback twice, first for followers and then for enemies.
void LibraryListFilterController::ChangeAction() {
    if (followerSettings_) followerSettings_->ActionChangedCallback();
    if (enemySettings_) enemySettings_->ActionChangedCallback();
}

// Any index other than 0 or 1 hides both filter objects.
void LibraryListFilterController::ChangeFilter(int index) {
    if (followerFilterUI) followerFilterUI->gameObject()->SetActive(index == 0);
    if (enemyFilterUI) enemyFilterUI->gameObject()->SetActive(index == 1);
}

SharedLibraryDataList LibraryListFilterController::FilterFollowers(const SharedLibraryDataList& origin,
                                                                   const FollowerFilterSettings& settings) {
    const std::vector<Rarity> rarities = settings.GetEnabledRarities();
    const std::vector<AbilityType> abilities = settings.GetEnabledAbilities();
    const bool targets = !settings.GetEnabledFilterTargetTypes().empty();
    // This hands back the same list, not a copy, so entries without FollowerData remain in it;
    // once a criterion is active, the loop below drops them.
    if (rarities.empty() && abilities.empty() && !targets) return origin;
    auto result = std::make_shared<LibraryDataList>();
    for (const LibraryDataPtr& entry : *origin) {
        if (!entry->FollowerData) continue;
        if (!rarities.empty() && std::find(rarities.begin(), rarities.end(), entry->FollowerData->rarity) == rarities.end())
            continue;
        // One matching ability is enough. none_of is true for an empty range, so a follower
        // without abilities is dropped while this criterion is active.
        if (!abilities.empty() &&
            std::none_of(entry->FollowerAbilitys.begin(), entry->FollowerAbilitys.end(), [&](const FollowerAbility& a) {
                return std::find(abilities.begin(), abilities.end(), a.ability_type) != abilities.end();
            }))
            continue;
        if (targets && !settings.IsAbilityTargetSelectCheck(entry->FollowerTargetAttributes)) continue;
        // The pointer is copied, so the result shares its entries with the origin list.
        result->push_back(entry);
    }
    return result;
}

SharedLibraryDataList LibraryListFilterController::FilterEnemies(const SharedLibraryDataList& origin,
                                                                 const EnemyFilterSettings& settings) {
    // With nothing enabled the check would reject every enemy, so this return is what makes an
    // unused filter keep them all.
    if (settings.GetEnabledAttributeTypes().empty()) return origin;
    auto result = std::make_shared<LibraryDataList>();
    for (const LibraryDataPtr& entry : *origin)
        if (settings.IsEnemyAttributeSelectCheck(entry->EnemyAttributes)) result->push_back(entry);
    return result;
}

// Filters the origin list, not the previous result, so disabling a value brings its entries back.
// The callback must hold a callable: an empty std::function would throw here.
void LibraryListFilterController::RunFollowerFilter() {
    followerLibraryDataList = FilterFollowers(originFollowerLibraryDataList, *followerSettings_);
    OnFilterChangeCallback(true, followerLibraryDataList);
}

// Same path as the follower filter; the false tells the receiver that this is the enemy list.
void LibraryListFilterController::RunEnemyFilter() {
    enemyLibraryDataList = FilterEnemies(originEnemyLibraryDataList, *enemySettings_);
    OnFilterChangeCallback(false, enemyLibraryDataList);
}

}  // namespace game
