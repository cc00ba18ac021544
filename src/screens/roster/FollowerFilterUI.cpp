/*
 * Connects the filter buttons of the list screens with their dialogs. A click creates a dialog
 * whose show callback fills it with choices and marks the current settings. From then on a toggle
 * writes straight into the settings object shared with the screen, while OK refreshes the button's
 * label and raises the settings' change event. The choice lists are built on first use and cached
 * in the component. Initialize has to supply the settings first, because the handlers do nothing
 * while the pointer is null.
 */
#include "screens/roster/FollowerFilterUI.h"

#include <algorithm>
#include <set>

#include "data/DatabaseAccess.h"
#include "data/DatabaseException.h"
#include "data/MasterCharacters.h"
#include "data/UserTables.h"
#include "engine/Log.h"
#include "screens/roster/MessageBoxEnemyFilterDetail.h"
#include "screens/roster/MessageBoxFollowerFilterDetail.h"
#include "ui/MessageBoxManager.h"

namespace game {

namespace {

// The order here is the order in which the dialog receives its choices. GetAbilityType offers
// nothing that is absent from this list, so a new ability type has to be added here as well.
constexpr int kAllAbilityTypes[] = {1,   2,   3,   101, 102, 103, 104, 105, 106, 107, 108, 109,
                                    110, 111, 112, 113, 201, 202, 203, 204, 205, 301, 302, 303,
                                    304, 401, 402, 403, 404, 501, 502, 503, 504, 505};

// A number outside 0 to 31 is ignored, since shifting a 32-bit value by it would be undefined.
// With mask 5, switching bit 1 on gives 7, and switching bit 0 off gives 4.
void SetBit(std::int32_t& mask, int n, bool on) {
    if (n < 0 || n >= 32) return;
    if (on)
        mask |= (std::int32_t{1} << n);
    else
        mask &= ~(std::int32_t{1} << n);
}

}  // namespace

// The guard keeps a second call from adding a second click handler, which would open two dialogs
// for one click.
void BaseFilterUI::Awake() {
    if (bound) return;
    bound = true;
    if (filterBtn) {
        engine::Ref<BaseFilterUI> self(this);
        filterBtn->onClick += [self] {
            if (self) self->OnFilterBtnClick();
        };
    }
    if (stateLbl) stateLbl->SetText(filterDisableDisp);
}

std::vector<Rarity> BaseFilterUI::GetRarityTypes() {
    if (!rarityTypes) rarityTypes = std::vector<Rarity>{Rarity::N, Rarity::R, Rarity::SR, Rarity::UR, Rarity::EX};
    return *rarityTypes;
}

// Takes one value per enemy in the player's library: the attribute of its first row, or 0 when it
// has no row. The set drops duplicates and sorts ascending, so enemies with 3, none and 3 give the
// list 0, 3.
std::vector<EnemyFilterSettings::NormalAddEnemyAttributeType> BaseFilterUI::GetEnemyAttributeType() {
    if (enemyAttributeTypes) return *enemyAttributeTypes;
    std::set<int> values;
    try {
        const std::vector<EnemyAttribute> attributes = DatabaseAccess::SelectFrom<EnemyAttribute>().ToList();
        for (const UserEnemyLibrary& row : DatabaseAccess::SelectFrom<UserEnemyLibrary>()) {
            auto first = std::find_if(attributes.begin(), attributes.end(),
                                      [&](const EnemyAttribute& a) { return a.enemy_id == row.enemy_id; });
            values.insert(first == attributes.end() ? 0 : static_cast<int>(first->enemy_attribute_type));
        }
    } catch (const DatabaseException& e) {
        engine::Log::Error(std::string("the met enemies were not read: ") + e.what());
    }
    std::vector<EnemyFilterSettings::NormalAddEnemyAttributeType> list;
    for (int value : values) list.push_back(static_cast<EnemyFilterSettings::NormalAddEnemyAttributeType>(value));
    enemyAttributeTypes = list;
    return list;
}

std::vector<FollowerFilterSettings::NormalAddAbilityTargetType> BaseFilterUI::GetAbilityTargetType() {
    if (abilityTargetTypes) return *abilityTargetTypes;
    std::vector<FollowerFilterSettings::NormalAddAbilityTargetType> list;
    // The cast by number relies on both enums using the same values 0 to 5, as Heaven 3 becomes
    // HeavenOnly 3. Renumbering one enum alone would mislabel the choices.
    for (auto value : GetEnemyAttributeType())
        list.push_back(static_cast<FollowerFilterSettings::NormalAddAbilityTargetType>(static_cast<int>(value)));
    abilityTargetTypes = list;
    return list;
}

// One pass fills both lists, so asking for either caches the other too. Unreleased types and types
// of another display category end up in neither.
std::vector<AbilityType> BaseFilterUI::GetAbilityType(bool isSpecial) {
    if (!abilityTypes || !specialAbilityTypes) {
        std::vector<AbilityType> abilities, specials;
        for (int value : kAllAbilityTypes) {
            const auto type = static_cast<AbilityType>(value);
            if (!AbilityTypeSupplement::IsReleaseAbility(type)) continue;
            const auto category = AbilityTypeSupplement::GetDisplayCategory(type);
            if (category == AbilityTypeSupplement::AbilityDisplayCategory::Ability) abilities.push_back(type);
            if (category == AbilityTypeSupplement::AbilityDisplayCategory::SpecialEffect) specials.push_back(type);
        }
        abilityTypes = abilities;
        specialAbilityTypes = specials;
    }
    return isSpecial ? *specialAbilityTypes : *abilityTypes;
}

// The pointer is kept, not a copy, so choices made in the dialog appear in the caller's own
// object.
void FollowerFilterUI::Initialize(std::shared_ptr<FollowerFilterSettings> value) {
    settings = value ? std::move(value) : std::make_shared<FollowerFilterSettings>();
}

void FollowerFilterUI::OnFilterBtnClick() {
    MessageBoxManager* manager = MessageBoxManager::Instance();
    auto* box = manager ? manager->Create<MessageBoxFollowerFilterDetail>() : nullptr;
    if (!box) return;
    engine::Ref<FollowerFilterUI> self(this);
    engine::Ref<MessageBoxFollowerFilterDetail> dialog(box);
    // Attached before Show, so that the callback is in place when the box appears. The choices are
    // created first and marked from the settings afterwards.
    box->OnShowCallback += [self, dialog] {
        if (!self || !dialog) return;
        FollowerFilterUI* ui = self.Get();
        MessageBoxFollowerFilterDetail* d = dialog.Get();
        d->CreateRarityUI(ui->GetRarityTypes(), [self](bool on, int n) {
            if (self) self->OnRarityFilterItemChange(on, n);
        });
        d->CreateTargetAttributeUI(ui->GetAbilityTargetType(), [self](bool on, int n) {
            if (self) self->OnTargetAttributeFilterItemChange(on, n);
        });
        d->CreateAbilityUI(ui->GetAbilityType(false), [self](bool on, int n) {
            if (self) self->OnAbilityFilterItemChange(on, n);
        });
        d->CreateSpecialAbilityUI(ui->GetAbilityType(true), [self](bool on, int n) {
            if (self) self->OnSpecialAbilityFilterItemChange(on, n);
        });
        if (ui->settings) {
            d->UpdateRarityUI(ui->settings->GetEnabledRarities());
            d->UpdateTargetAttributeUI(ui->settings->GetEnabledFilterTargetTypes());
            // Both ability groups receive the same list, because the settings keep abilities and
            // special effects in one set.
            d->UpdateAbilityUI(ui->settings->GetEnabledAbilities());
            d->UpdateSpecialAbilityUI(ui->settings->GetEnabledAbilities());
        }
        d->OnOkBtnClickCallback += [self] {
            if (self) self->OnFollowerFilterChangedCallback();
        };
    };
    manager->Show(box);
}

// The label is updated before the event is raised, so listeners run with the button already
// showing the new state.
void FollowerFilterUI::OnFollowerFilterChangedCallback() {
    if (!settings) return;
    if (stateLbl) stateLbl->SetText(settings->IsFilterEnable() ? filterEnableDisp : filterDisableDisp);
    settings->ActionChangedCallback();
}

// The number of the choice serves directly as the bit index. No event is raised here; listeners
// hear of the change on OK.
void FollowerFilterUI::OnRarityFilterItemChange(bool isOn, int typeNum) {
    if (settings) SetBit(settings->enabledRarities, typeNum, isOn);
}

void FollowerFilterUI::OnTargetAttributeFilterItemChange(bool isOn, int typeNum) {
    if (settings) SetBit(settings->enabledTargetTypes, typeNum, isOn);
}

// Abilities go into a set and not a mask, as values such as 505 do not fit into 32 bits.
void FollowerFilterUI::OnAbilityFilterItemChange(bool isOn, int typeNum) {
    if (settings) settings->SetAbilityEnabled(static_cast<AbilityType>(typeNum), isOn);
}

void FollowerFilterUI::OnSpecialAbilityFilterItemChange(bool isOn, int typeNum) {
    if (settings) settings->SetAbilityEnabled(static_cast<AbilityType>(typeNum), isOn);
}

void EnemyFilterUI::Initialize(std::shared_ptr<EnemyFilterSettings> value) {
    settings = value ? std::move(value) : std::make_shared<EnemyFilterSettings>();
}

void EnemyFilterUI::OnFilterBtnClick() {
    MessageBoxManager* manager = MessageBoxManager::Instance();
    auto* box = manager ? manager->Create<MessageBoxEnemyFilterDetail>() : nullptr;
    if (!box) return;
    engine::Ref<EnemyFilterUI> self(this);
    engine::Ref<MessageBoxEnemyFilterDetail> dialog(box);
    box->OnShowCallback += [self, dialog] {
        if (!self || !dialog) return;
        // The same sequence as for followers, with a single group of choices: create, mark, then
        // listen for OK.
        dialog->CreateEnemyAttributeUI(self->GetEnemyAttributeType(), [self](bool on, int n) {
            if (self) self->OnEnemyAttributeFilterItemChange(on, n);
        });
        if (self->settings) dialog->UpdateEnemyAttributeUI(self->settings->GetEnabledAttributeTypes());
        dialog->OnOkBtnClickCallback += [self] {
            if (self) self->OnEnemyFilterChangedCallback();
        };
    };
    manager->Show(box);
}

void EnemyFilterUI::OnEnemyFilterChangedCallback() {
    if (!settings) return;
    if (stateLbl) stateLbl->SetText(settings->IsFilterEnable() ? filterEnableDisp : filterDisableDisp);
    settings->ActionChangedCallback();
}

void EnemyFilterUI::OnEnemyAttributeFilterItemChange(bool isOn, int typeNum) {
    if (settings) SetBit(settings->enabledAttributeTypes, typeNum, isOn);
}

}  // namespace game
