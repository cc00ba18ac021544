/*
 * Shows one follower's stats in the form that suits the sort key. The overload taking an entry
 * resolves the displayed form and the effective level, then hands over to the other overload. That
 * one hides every widget first and switches on just those its case needs, so a reused cell keeps
 * nothing from its previous key. Bars are scaled by the magnification and corrected maximum in
 * statusViewSettings.
 */
#include "screens/roster/SmallFollowerStatusView.h"

#include "screens/roster/ScrollerFollowerData.h"
#include "screens/roster/StatusGaugeView.h"
#include "ui/LocalizedText.h"

namespace game {

// Built on the first call and shared by all views. Rarity, DispatchCost and Level have no entry,
// as their cases show no stat name.
const std::map<SortType, std::string>& SmallFollowerStatusView::ParameterNameKeys() {
    static const std::map<SortType, std::string> keys = {
        {SortType::Hp, "Hp"},
        {SortType::Attack, "Attack"},
        {SortType::MoveDistancePerSecond, "Move"},
        {SortType::DispatchCooldownSeconds, "Recast"},
        {SortType::MaxAttackRange, "AttackRange"},
        {SortType::KnockbackCount, "Knockback"},
        {SortType::AttackCoolDownSecond, "AttackCoolDownSecond"},
    };
    return keys;
}

// Accepts null and skips the SetActive call when the object is already in the wanted state.
void SmallFollowerStatusView::Show(engine::GameObject* g, bool shown) {
    if (g && g->activeSelf() != shown) g->SetActive(shown);
}

// A widget added to this view must be hidden here as well, or it stays visible after the sort key
// changes.
void SmallFollowerStatusView::HideAll() {
    Show(gaugeGroup.Get(), false);
    if (rarityLabel) Show(rarityLabel->gameObject(), false);
    if (parameterNameText) Show(parameterNameText->gameObject(), false);
    if (detailStatusGauge) Show(detailStatusGauge->gameObject(), false);
    for (TextStatusView* text : {hpText.Get(), attackText.Get(), moveDistancePerSecondText.Get(),
                                 dispatchCooldownSecondsText.Get(), maxAttackRangeText.Get(), knockbackCountText.Get(),
                                 attackCooldownSecondsText.Get()})
        if (text) Show(text->gameObject(), false);
}

void SmallFollowerStatusView::SetData(ScrollerFollowerData& data, SortType sortType) {
    // Without a displayed form there are no stats to compute, so the whole row goes blank.
    std::shared_ptr<const Follower> follower = data.DisplayFollower();
    if (!follower) {
        HideAll();
        return;
    }
    // Plus counts as further levels: level 20 with plus 5 is computed as level 25.
    SetData(*follower, data.UserFollower().level + data.UserFollower().plus, sortType);
}

void SmallFollowerStatusView::SetData(const Follower& follower, int level, SortType sortType) {
    initialized = true;
    HideAll();
    const StatusViewSettings& s = statusViewSettings;
    // The second text is left empty, as this view has just a base value to show.
    auto value = [](TextStatusView* text, const std::string& baseValue) {
        if (!text) return;
        Show(text->gameObject(), true);
        text->SetTexts(baseValue, "");
    };
    auto name = [this](SortType key) {
        if (!parameterNameText) return;
        Show(parameterNameText->gameObject(), true);
        auto it = ParameterNameKeys().find(key);
        // A key missing from the map clears the text, so no earlier stat name remains.
        parameterNameText->SetText(it == ParameterNameKeys().end() ? "" : LocalizedText::GetText(it->second));
    };
    // Stat and maximum both come from the same setting, which keeps the bar's fill in proportion.
    auto detail = [this](int color, const StatusViewSettings::Setting& setting, float stat) {
        if (!detailStatusGauge) return;
        Show(detailStatusGauge->gameObject(), true);
        detailStatusGauge->SetColor(color);
        detailStatusGauge->SetMaxValue(setting.CorrectedMax());
        // The explicit 0.0f keeps the corrected bar active at zero length; leaving the argument
        // out would deactivate that bar.
        detailStatusGauge->SetValue(stat * setting.Magnification(), 0.0f);
    };
    // These floats feed the bars; the texts below call the getters again, since std::to_string
    // prints a float with six decimals.
    const float hp = static_cast<float>(follower.GetLevelUppedHP(level));
    const float attack = static_cast<float>(follower.GetMaxPower(level));
    switch (sortType) {
        case SortType::Rarity:
            if (rarityLabel) {
                Show(rarityLabel->gameObject(), true);
                rarityLabel->Reload(static_cast<int>(follower.rarity));
            }
            break;
        // Cost and level share the four-bar summary, since neither has a stat gauge of its own.
        case SortType::DispatchCost:
        case SortType::Level:
            Show(gaugeGroup.Get(), true);
            if (hpSlider) {
                hpSlider->SetMaxValue(s.Hp().CorrectedMax());
                hpSlider->SetValue(hp * s.Hp().Magnification(), 0.0f);
            }
            if (attackSlider) {
                attackSlider->SetMaxValue(s.Attack().CorrectedMax());
                attackSlider->SetValue(attack * s.Attack().Magnification(), 0.0f);
            }
            if (moveSpeedSlider) {
                // The move speed and recast bars are plain sliders, so their minimum is set here;
                // SmallStatusGauge sets its own in SetMaxValue.
                moveSpeedSlider->SetMinValue(0);
                moveSpeedSlider->SetMaxValue(s.MoveSpeed().CorrectedMax());
                moveSpeedSlider->SetValue(follower.move_distance_per_second * s.MoveSpeed().Magnification());
            }
            if (recastSlider) {
                recastSlider->SetMinValue(0);
                recastSlider->SetMaxValue(s.RecastTime().CorrectedMax());
                recastSlider->SetValue(follower.dispatch_cooldown_seconds * s.RecastTime().Magnification());
            }
            break;
        case SortType::Hp:
            name(sortType);
            // The first argument is the colour index of SmallStatusGauge::SetColor, 0 to 3 across
            // the four gauge cases.
            detail(0, s.Hp(), hp);
            value(hpText.Get(), std::to_string(follower.GetLevelUppedHP(level)));
            break;
        case SortType::Attack:
            name(sortType);
            detail(1, s.Attack(), attack);
            value(attackText.Get(), std::to_string(follower.GetMaxPower(level)));
            break;
        case SortType::MoveDistancePerSecond:
            name(sortType);
            detail(2, s.MoveSpeed(), follower.move_distance_per_second);
            // The text is magnified like the bar, so both show the same number.
            value(moveDistancePerSecondText.Get(),
                  StatusGaugeView::FormatNumber(follower.move_distance_per_second * s.MoveSpeed().Magnification()));
            break;
        case SortType::DispatchCooldownSeconds:
            name(sortType);
            detail(3, s.RecastTime(), follower.dispatch_cooldown_seconds);
            // Here just the bar is magnified; the text gives the stat as stored.
            value(dispatchCooldownSecondsText.Get(), StatusGaugeView::FormatNumber(follower.dispatch_cooldown_seconds));
            break;
        // From here on no case calls detail, so the gauge stays hidden as HideAll left it.
        case SortType::MaxAttackRange:
            name(sortType);
            value(maxAttackRangeText.Get(),
                  StatusGaugeView::FormatNumber(follower.max_attack_range * s.Distance().Magnification()));
            break;
        case SortType::AttackCoolDownSecond:
            name(sortType);
            value(attackCooldownSecondsText.Get(), StatusGaugeView::FormatNumber(follower.attack_cooldown_seconds));
            break;
        case SortType::KnockbackCount:
            name(sortType);
            value(knockbackCountText.Get(), std::to_string(follower.knockback_count));
            break;
    }
}

}  // namespace game
