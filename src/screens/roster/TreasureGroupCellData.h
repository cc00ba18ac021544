#pragma once
#include <cmath>
#include <string>
#include <vector>

#include "screens/roster/StageTreasureView.h"

namespace game {

// One treasure effect of a map as the treasure room shows it: its stages with the grade found on
// each, and how much of the effect is active.
struct TreasureGroupCellData {
    std::string EffectTitle;
    // The grade points of the stages (Great 3, Normal 2, Bad 1) over 3 per listed stage.
    float EffectNumer = 0;
    float EffectDenom = 0;
    // False once a listed stage has no treasure.
    bool IsEffectTriggered = true;
    std::string EffectDescription;
    int EffectImageId = 0;
    std::vector<StageTreasureView::DataModel> ViewDataList;

    // EffectNumer / EffectDenom in percent, rounded up; 0 for a group without stages.
    int Percentage() const {
        if (EffectDenom <= 0) return 0;
        return static_cast<int>(std::ceil(static_cast<double>(EffectNumer) / EffectDenom * 100 - 1e-9));
    }
};

}  // namespace game
