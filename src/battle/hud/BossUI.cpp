/*
 * Drives the boss widget from one soldier's HP. Initialize comes first and hides everything; Show
 * then sizes the stocks, draws the gauge and subscribes to the boss's damage event, so each later
 * hit redraws through UpdateGauge. The size of one stock, the icon list and the followed boss with
 * its handler id are the state these steps share.
 */
#include "battle/hud/BossUI.h"

#include <algorithm>
#include <memory>

#include "battle/engine/Soldier.h"
#include "battle/rules/BattleSoldierSettings.h"
#include "battle/scene/BattleAssetPreloader.h"
#include "engine/Sprite.h"
#include "framework/LocalPosition.h"

namespace game {

void BossUI::Initialize() {
    if (cutinRoot) cutinRoot->SetActive(false);
    if (hpGaugeRoot) hpGaugeRoot->gameObject()->SetActive(false);
    if (originalHPStockIcon) originalHPStockIcon->SetActive(false);
    if (cutinAnimationEventReceiver)
        cutinAnimationEventReceiver->OnReceive.Add([this](const std::string& eventName) {
            // The cut-in closes when its own animation reports the end; other event names are
            // ignored, and the gauge stays up.
            if (eventName == CutinFinishEvent && cutinRoot) cutinRoot->SetActive(false);
        });
    hpStockIcons.clear();
}

void BossUI::Show(const BattleAssetPreloader* assetPreloader, Soldier* soldier,
                  const BattleEnemySoldierSettings* settings, DispatchButtonUIStyle style) {
    // Returning before any change leaves a boss already on display as it is, still followed.
    if (!soldier || !settings) return;
    for (auto& text : nameTexts)
        if (text) text->SetText(settings->name);
    if (cutinImage && assetPreloader)
        cutinImage->sprite =
            std::const_pointer_cast<engine::Sprite>(assetPreloader->Get<engine::Sprite>(settings->bossCutinAssetURI));

    int split = settings->bossHPBarSplitCount;
    int maxHP = soldier->MaxHP();
    if (split < 1 || maxHP < split) split = 1;
    // UpdateGauge divides by this quantity, so it must stay at least 1, even for a maximum HP of
    // 0.
    hpGaugeQuantity = std::max(1, maxHP / split);

    if (originalHPStockIcon) {
        engine::Transform* parent = originalHPStockIcon->transform()->parent();
        // Icons are only added, never removed, and serve later bosses too. After a boss with 3
        // stocks, one with 2 still has three icons, and the loop below leaves just the first
        // showing.
        while (static_cast<int>(hpStockIcons.size()) < split)
            hpStockIcons.emplace_back(engine::Instantiate(originalHPStockIcon.Get(), parent));
    }
    for (int i = 0; i < static_cast<int>(hpStockIcons.size()); ++i)
        if (hpStockIcons[static_cast<size_t>(i)]) hpStockIcons[static_cast<size_t>(i)]->SetActive(i < split - 1);

    SetHPGaugePositionForDispatchButtonUIStyle(style);
    // The gauge follows this boss alone: the previous boss (still on the field, or its pooled body
    // now another unit) no longer moves it.
    StopFollowing();
    shownSoldier = soldier;
    // Damage events only report later hits, so the first picture is drawn here.
    UpdateGauge(soldier);
    damageHandler = soldier->OnDamage.Add([this](Soldier* damaged, const AttackData&) { UpdateGauge(damaged); });
    if (cutinRoot) cutinRoot->SetActive(true);
    if (hpGaugeRoot) hpGaugeRoot->gameObject()->SetActive(true);
}

void BossUI::UpdateGauge(const Soldier* soldier) {
    if (!soldier) return;
    const int hp = std::max(0, soldier->HP());
    const int q = hpGaugeQuantity;
    const int r = hp % q;
    float value;
    // Zero HP has to be tested before the remainder, because 0 % q is also 0 and would show a full
    // slider.
    if (hp == 0) value = minGaugeValue;
    else if (r == 0) value = 1.0f;
    else value = static_cast<float>(r) / static_cast<float>(q);
    value = std::max(value, minGaugeValue);
    if (hpGauge) hpGauge->SetValue(value);
    // A stock that is exactly full is on the slider, so it is not counted as an icon. With q =
    // 300, 750 HP gives a half slider and 2 icons, 600 HP a full slider and 1 icon, and 0 HP gives
    // -1, which shows none.
    const int shown = hp / q - (r == 0 ? 1 : 0);
    for (int k = 0; k < static_cast<int>(hpStockIcons.size()); ++k) {
        engine::GameObject* icon = hpStockIcons[static_cast<size_t>(k)].Get();
        if (icon && icon->activeSelf() != (k < shown)) icon->SetActive(k < shown);
    }
}

int BossUI::ShownStockIconCount() const {
    int count = 0;
    for (const auto& icon : hpStockIcons)
        if (icon && icon->activeSelf()) ++count;
    return count;
}

void BossUI::SetHPGaugePositionForDispatchButtonUIStyle(DispatchButtonUIStyle style) {
    // Without the anchor for the style, the gauge keeps its place.
    if (!hpGaugeRoot) return;
    if (style == DispatchButtonUIStyle::SingleRow && anchorForSingleRowStyle)
        SetLocalPosition(*hpGaugeRoot, anchorForSingleRowStyle->EffectiveLocalPosition());
    else if (style == DispatchButtonUIStyle::TwoRows && anchorForTwoRowsStyle)
        SetLocalPosition(*hpGaugeRoot, anchorForTwoRowsStyle->EffectiveLocalPosition());
}

void BossUI::StopFollowing() {
    // The id is valid only on the event of the boss that issued it, so it is removed there before
    // both fields are cleared.
    if (Soldier* previous = shownSoldier.Get(); previous && damageHandler != 0) previous->OnDamage.Remove(damageHandler);
    shownSoldier = nullptr;
    damageHandler = 0;
}

void BossUI::Hide() {
    StopFollowing();
    if (cutinRoot) cutinRoot->SetActive(false);
    if (hpGaugeRoot) hpGaugeRoot->gameObject()->SetActive(false);
}

}  // namespace game
