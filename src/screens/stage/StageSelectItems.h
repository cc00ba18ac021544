#pragma once
// The pre-battle items of the stage-select screen: the four consumables (treasure radar, money
// maximum, experience bonus, sniper) and the two free switches (speed-up, auto-play), with the
// settings that keep a locked switch on for later visits. The screen reads the switches when it
// pushes the battle; the items are spent by the battle's settlement.
#include "data/ItemType.h"
#include "engine/Object.h"
#include "framework/ComponentBase.h"

namespace game {

class StageSelectData;
class StageSelectItemView;
class StageSelectScrollData;

class StageSelectItems : public ComponentBase {
    ENGINE_COMPONENT(StageSelectItems)

public:
    static constexpr const char* AutoPlayEnabledKey = "AutoPlayEnabled";
    static constexpr const char* SpeedUpEnabledKey = "SpeedUpEnabled";
    static constexpr const char* ItemSniperKey = "ItemSniper";
    static constexpr const char* ItemExpBonusKey = "ItemExpBonus";
    static constexpr const char* ItemMoneyMaxKey = "ItemMoneyMax";
    static constexpr const char* ItemTreasureRadarKey = "ItemTreasureRadar";
    static constexpr const char* SpeedUpTitle = "スピードアップ";
    static constexpr const char* SpeedUpMessage =
        "戦闘スピードが２倍になります\n戦闘中でもアイコンをタッチすれば\nオン・オフが可能\nスコアには影響しません";
    static constexpr const char* AutoPlayTitle = "オートバトル";
    static constexpr const char* AutoPlayMessage =
        "妖怪の出撃と大妖術を自動で行います\n戦闘中でもアイコンをタッチすれば\nオン・オフが可能";

    engine::Ref<StageSelectItemView> itemTreasureRadar;
    engine::Ref<StageSelectItemView> itemMoneyMax;
    engine::Ref<StageSelectItemView> itemExpBonus;
    engine::Ref<StageSelectItemView> itemSniper;
    engine::Ref<StageSelectItemView> itemSpeedUp;
    engine::Ref<StageSelectItemView> itemAutoPlay;

    void Initialize(bool tutorial);
    // Possessions from the player's items (0 without a model), then the availability refresh.
    void Refresh(const StageSelectScrollData* scrollData, const StageSelectData* data);
    // What the stage allows; every view refreshed.
    void Refresh(const StageSelectScrollData* scrollData);
    void ExportItemStatus();
    void ImportItemStatus();
    // Types 1 to 4: that item is on and usable; false for any other type.
    bool GetItemUsing(ItemType itemType) const;
    bool GetSpeedUpEnabled() const;
    bool GetAutoPlayEnabled() const;

private:
    StageSelectItemView* ViewOf(ItemType itemType) const;
    bool Shown() const;
};

}  // namespace game
