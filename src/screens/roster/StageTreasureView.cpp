#include "screens/roster/StageTreasureView.h"

namespace game {

void StageTreasureView::SetData(const DataModel& data) {
    if (stageName) stageName->text = data.StageName;
    if (treasureName) treasureName->text = data.TreasureName;
    const int grade = static_cast<int>(data.TreasureStatus);
    // Grades outside the four known ones keep the pictures as they are.
    if (grade < 1 || grade > 4) return;
    const auto index = static_cast<size_t>(grade - 1);
    if (treasureImage) treasureImage->sprite = treasureSprites[index];
    if (background) background->sprite = backgroundSprites[index];
}

}  // namespace game
