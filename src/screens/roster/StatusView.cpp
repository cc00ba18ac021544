/*
 * Turns one ViewData into the panel's gauges, rows, attribute line and ability icons. Reload
 * scales the distances on its own copy, fills each part and shows or hides its root, then leaves
 * the abilities to ReloadAbilities. Icons are pooled: IconAt reuses or copies a template, the
 * caller fills and shows the icon, and HideFrom switches off those left from a longer earlier
 * list. Sprites come through LoadSprite, which holds one asset reference per URI however often the
 * panel is redrawn, until OnDestroy gives them back.
 */
#include "screens/roster/StatusView.h"

#include <algorithm>

#include "assets/Asset.h"
#include "assets/AssetURI.h"
#include "assets/SpriteResource.h"
#include "engine/TextFormat.h"
#include "engine/Transform.h"
#include "framework/TooltipTrigger.h"

namespace game {

// Values holds the row's four columns in order, zeros included, so an entry built from a row is
// never without values.
StatusView::AbilityData::AbilityData(const FollowerAbility& row)
    : AbilityType(row.ability_type), Values(std::vector<int>{row.value_1, row.value_2, row.value_3, row.value_4}) {}

StatusView::AbilityData::AbilityData(const EnemyAbility& row)
    : AbilityType(row.ability_type), Values(std::vector<int>{row.value_1, row.value_2, row.value_3, row.value_4}) {}

// Reload runs this only while hasInitialized is false. Emptying the lists later would lose track
// of icons already made, and HideFrom could no longer switch them off.
void StatusView::Initialize() {
    for (engine::Image* original : {originalSpecialEffectTargetIconImage.Get(), originalSpecialEffectIconImage.Get(),
                                    originalAbilityIconImage.Get()})
        if (original) original->gameObject()->SetActive(false);
    specialEffectTargetIconImageList.clear();
    specialEffectIconImageList.clear();
    abilityIconImageList.clear();
    hasInitialized = true;
}

void StatusView::SetTooltip(engine::Image* image, const std::string& title, const std::string& message,
                            std::shared_ptr<engine::Sprite> iconSprite) {
    if (!image) return;
    image->raycastTarget = true;
    // Pooled icons come through here on each reload, so an existing trigger is reused instead of
    // adding another to the same object.
    auto* trigger = image->GetComponent<TooltipTrigger>();
    if (!trigger) trigger = image->gameObject()->AddComponent<TooltipTrigger>();
    trigger->SetTitle(title);
    trigger->SetMessage(message);
    trigger->SetIconSprite(std::move(iconSprite));
}

// A hidden row keeps its old text; a visible one gets its new text before its root is switched on.
void StatusView::SetRow(engine::GameObject* root, engine::Text* text, bool visible, const std::string& value) {
    if (visible && text) text->SetText(value);
    if (root) root->SetActive(visible);
}

std::shared_ptr<engine::Sprite> StatusView::LoadSprite(const std::string& uri) {
    // The reference into the map creates an empty entry on first use, and the assignment below
    // fills it in place.
    std::shared_ptr<Asset::AssetLoader>& held = heldIconLoaders[uri];
    SpriteResource* resource = nullptr;
    // The held loader counts only while it is loaded and still the one registered for the URI.
    // Otherwise the panel's reference went with the old loader, and a plain Get would use the new
    // one without owning a share of it.
    if (held && !held->IsUnloaded() && Asset::FindLoader(uri) == held) {
        resource = Asset::Get<SpriteResource>(uri);
    } else {
        // First use, or the panel's loader was released from outside (all assets unloaded): one new reference.
        resource = Asset::LoadSync<SpriteResource>(uri);
        held = Asset::FindLoader(uri);
    }
    return resource ? resource->GetSprite() : nullptr;
}

void StatusView::OnDestroy() {
    // Unload goes by URI, not by loader, so the same test as in LoadSprite is needed: if another
    // loader has taken over the URI, the panel has no reference on it to give back.
    for (const auto& [uri, loader] : heldIconLoaders)
        if (loader && !loader->IsUnloaded() && Asset::FindLoader(uri) == loader) Asset::Unload(uri);
    heldIconLoaders.clear();
}

// Callers must ask for indices in rising order from 0, because a new icon is appended at the end
// whatever the index. An entry whose image is gone is refilled in its own slot. Returns null when
// a new icon is needed and there is no template.
engine::Image* StatusView::IconAt(std::vector<engine::Ref<engine::Image>>& list, size_t index,
                                  engine::Image* original) {
    if (index < list.size() && list[index]) return list[index].Get();
    if (!original) return nullptr;
    engine::Image* icon = engine::Instantiate(original, original->transform()->parent());
    if (index < list.size())
        list[index] = icon;
    else
        list.emplace_back(icon);
    return icon;
}

// After a reload with five icons, one with two hides entries 2, 3 and 4 and keeps them for later
// use.
void StatusView::HideFrom(std::vector<engine::Ref<engine::Image>>& list, size_t count) {
    for (size_t i = count; i < list.size(); ++i)
        if (list[i]) list[i]->gameObject()->SetActive(false);
}

void StatusView::Reload(const ViewData& viewData) {
    if (!hasInitialized) Initialize();
    ViewData data = viewData.Clone();

    if (hpGaugeView) hpGaugeView->Reload(data.HP);
    if (maxPowerGaugeView) maxPowerGaugeView->Reload(data.MaxPower);
    // The gauge divides the scaled number by its maxValue, so that maximum has to be set in shown
    // units: a raw 0.9 becomes 45, which fills 45 % of a gauge of 100.
    data.MoveDistancePerSecond.Value *= MoveDistanceMagnification;
    if (moveDistancePerSecondGaugeView) moveDistancePerSecondGaugeView->Reload(data.MoveDistancePerSecond);
    if (dispatchCooldownSecondsGaugeView) dispatchCooldownSecondsGaugeView->Reload(data.DispatchCooldownSeconds);

    SetRow(knockbackCountViewRoot.Get(), knockbackCountValueText.Get(), data.KnockbackCountVisible,
           std::to_string(data.KnockbackCount));
    SetRow(attackCooldownSecondsViewRoot.Get(), attackCooldownSecondsValueText.Get(),
           data.AttackCooldownSecondsVisible, StatusGaugeView::FormatNumber(data.AttackCooldownSeconds));
    SetRow(dispatchCostViewRoot.Get(), dispatchCostValueText.Get(), data.DispatchCostVisible,
           std::to_string(data.DispatchCost));

    // Every entry counts here, whatever its display category or release state.
    const auto hasType = [&data](AbilityType type) {
        return std::any_of(data.Abilities.begin(), data.Abilities.end(),
                           [type](const AbilityData& a) { return a.AbilityType == type; });
    };
    const bool isRangeAttack = hasType(AbilityType::RangeAttack);
    const bool isDistantAttack = hasType(AbilityType::DistantAttack);

    // With a distant attack the range follows in brackets: a detectable distance of 0.4 and attack
    // ranges of 0.3 and 0.7 read "200(150~350)". Without one the two attack ranges are not shown.
    if (data.DetectableDistanceVisible) {
        data.DetectableDistance *= DistanceMagnification;
        data.MinAttackRange *= DistanceMagnification;
        data.MaxAttackRange *= DistanceMagnification;
        const std::string detectable = StatusGaugeView::FormatNumber(data.DetectableDistance);
        const std::string text =
            isDistantAttack ? engine::Format("{0}({1}~{2})", detectable, StatusGaugeView::FormatNumber(data.MinAttackRange),
                                             StatusGaugeView::FormatNumber(data.MaxAttackRange))
                            : detectable;
        if (detectableDistanceValueText) detectableDistanceValueText->SetText(text);
        if (detectableDistanceSingleTitle) detectableDistanceSingleTitle->SetActive(!isDistantAttack);
        if (detectableDistanceDistanceTitle) detectableDistanceDistanceTitle->SetActive(isDistantAttack);
    }
    if (detectableDistanceViewRoot) detectableDistanceViewRoot->SetActive(data.DetectableDistanceVisible);

    // The two flags are independent and a unit can have both, hence four texts; with neither it is
    // a single-target attack.
    const char* attackType = isRangeAttack ? (isDistantAttack ? DistantRangeAttackText : RangeAttackText)
                                           : (isDistantAttack ? DistantSingleAttackText : SingleAttackText);
    SetRow(attackTypeViewRoot.Get(), attackTypeText.Get(), data.AttackTypeVisible, attackType);

    if (data.AttributesVisible) {
        if (data.AttributeTypes.empty()) {
            if (attributeText) attributeText->SetText(NoAttributeText);
            if (attributeIconImage) attributeIconImage->gameObject()->SetActive(false);
        } else {
            // The row has room for one attribute, so further entries of AttributeTypes are not
            // shown.
            const EnemyAttributeType first = data.AttributeTypes.front();
            if (attributeText) attributeText->SetText(EnemyAttributeTypeSupplement::ToLocalizedString(first));
            if (attributeIconImage) {
                attributeIconImage->sprite =
                    LoadSprite(AssetURI::Textures::AttributeIcon_Icon_Attribute_Arg0(static_cast<int>(first)));
                // Needed because an earlier reload without attributes may have switched the icon
                // off.
                attributeIconImage->gameObject()->SetActive(true);
            }
        }
    }
    if (attributeViewRoot) attributeViewRoot->SetActive(data.AttributesVisible);
    if (attributeSpace) attributeSpace->SetActive(data.AttributesVisible);

    ReloadAbilities(data);
}

// Splits the released abilities by display category into two lists, keeping their order, and fills
// one window from each. A window with an empty list is hidden and its icons stay as they are,
// since the next reload that shows it fills them again.
void StatusView::ReloadAbilities(const ViewData& data) {
    if (!data.AbilityVisible) {
        if (abilityViewRoot) abilityViewRoot->SetActive(false);
        return;
    }
    if (abilityViewRoot) abilityViewRoot->SetActive(true);

    using Category = AbilityTypeSupplement::AbilityDisplayCategory;
    std::vector<AbilityData> specialEffects;
    std::vector<AbilityData> abilities;
    for (const AbilityData& entry : data.Abilities) {
        if (!AbilityTypeSupplement::IsReleaseAbility(entry.AbilityType)) continue;
        switch (AbilityTypeSupplement::GetDisplayCategory(entry.AbilityType)) {
            case Category::SpecialEffect: specialEffects.push_back(entry); break;
            case Category::Ability: abilities.push_back(entry); break;
            // Types of other categories get no icon here; they can still affect the attack type
            // and range rows, which Reload works out from the full list.
            default: break;
        }
    }

    if (specialEffects.empty()) {
        if (specialEffectWindow) specialEffectWindow->SetActive(false);
    } else {
        if (specialEffectWindow) specialEffectWindow->SetActive(true);
        const std::vector<AbilityTargetType>& targets = data.AbilityTargetTypes;
        // Stays empty unless one of the cases below applies, and an empty caption means that the
        // targets are shown as icons. AttributedOnly and UnattributedOnly become a caption only as
        // the sole target; beside a second target they are drawn as icons like the rest.
        std::string caption;
        if (targets.empty()) {
            // One AttackAllUpgrade among the effects is enough to word the caption for allies,
            // even when other effects stand beside it.
            const bool toAllies = std::any_of(specialEffects.begin(), specialEffects.end(), [](const AbilityData& a) {
                return a.AbilityType == AbilityType::AttackAllUpgrade;
            });
            caption = toAllies ? AllAlliesText : AllOpponentsText;
        } else if (targets.size() == 1 && targets.front() == AbilityTargetType::AttributedOnly) {
            caption = AllAttributedEnemiesText;
        } else if (targets.size() == 1 && targets.front() == AbilityTargetType::UnattributedOnly) {
            caption = UnattributedText;
        }
        const bool byCaption = !caption.empty();
        if (specialEffectTargetAttributeNameText) {
            specialEffectTargetAttributeNameText->gameObject()->SetActive(byCaption);
            if (byCaption) specialEffectTargetAttributeNameText->SetText(caption);
        }
        if (byCaption) {
            // The target icons are left untouched under the hidden root; the next reload that
            // shows them refills the list and hides the surplus.
            if (specialEffectTargetIconRoot) specialEffectTargetIconRoot->SetActive(false);
        } else {
            for (size_t i = 0; i < targets.size(); ++i) {
                engine::Image* icon =
                    IconAt(specialEffectTargetIconImageList, i, originalSpecialEffectTargetIconImage.Get());
                // A null icon means the template is missing, so later indices that need a new copy
                // would fail as well.
                if (!icon) break;
                // The picture is numbered by the target type itself, while the tooltip's name and
                // description go through the matching enemy attribute.
                auto sprite =
                    LoadSprite(AssetURI::Textures::AttributeIcon_Icon_Attribute_Arg0(static_cast<int>(targets[i])));
                icon->sprite = sprite;
                const EnemyAttributeType attribute = AbilityTargetTypeSupplement::GetEnemyAttributeType(targets[i]);
                SetTooltip(icon, EnemyAttributeTypeSupplement::ToLocalizedString(attribute),
                           EnemyAttributeTypeSupplement::GetDescription(attribute), sprite);
                icon->gameObject()->SetActive(true);
            }
            HideFrom(specialEffectTargetIconImageList, targets.size());
            if (specialEffectTargetIconRoot) specialEffectTargetIconRoot->SetActive(true);
        }
        for (size_t i = 0; i < specialEffects.size(); ++i) {
            engine::Image* icon = IconAt(specialEffectIconImageList, i, originalSpecialEffectIconImage.Get());
            if (!icon) break;
            const AbilityData& effect = specialEffects[i];
            auto sprite = LoadSprite(AssetURI::Textures::AbilityIcon_Icon_Ability_Arg0(static_cast<int>(effect.AbilityType)));
            icon->sprite = sprite;
            // The description depends on the row's values, on the side the unit is on and on its
            // targets, so the tooltip is set anew on each reload even for a reused icon.
            SetTooltip(icon, AbilityTypeSupplement::GetName(effect.AbilityType),
                       AbilityTypeSupplement::GetDescription(effect.AbilityType, effect.Values, data.IsFollower, targets),
                       sprite);
            icon->gameObject()->SetActive(true);
        }
        HideFrom(specialEffectIconImageList, specialEffects.size());
    }

    if (abilities.empty()) {
        if (abilityWindow) abilityWindow->SetActive(false);
        return;
    }
    if (abilityWindow) abilityWindow->SetActive(true);
    for (size_t i = 0; i < abilities.size(); ++i) {
        engine::Image* icon = IconAt(abilityIconImageList, i, originalAbilityIconImage.Get());
        if (!icon) break;
        const AbilityData& ability = abilities[i];
        auto sprite = LoadSprite(AssetURI::Textures::AbilityIcon_Icon_Ability_Arg0(static_cast<int>(ability.AbilityType)));
        icon->sprite = sprite;
        // Unlike the special effects above, these descriptions get a fixed true and no targets,
        // whichever side the unit is on. Merging the two loops would have to keep that difference.
        SetTooltip(icon, AbilityTypeSupplement::GetName(ability.AbilityType),
                   AbilityTypeSupplement::GetDescription(ability.AbilityType, ability.Values, true, std::nullopt), sprite);
        icon->gameObject()->SetActive(true);
    }
    HideFrom(abilityIconImageList, abilities.size());
}

}  // namespace game
