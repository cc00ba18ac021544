/*
 * Puts ready-made text into the three gem labels; a label that is not set in the scene is skipped.
 */
#include "screens/home/MessageBoxGemCount.h"

namespace game {

void MessageBoxGemCount::SetCurrentGemCountLbl(const std::string& text) {
    if (currentGemCountLbl) currentGemCountLbl->SetText(text);
}
void MessageBoxGemCount::SetPayGemCountLbl(const std::string& text) {
    if (payGemCountLbl) payGemCountLbl->SetText(text);
}
void MessageBoxGemCount::SetFreeGemCountLbl(const std::string& text) {
    if (freeGemCountLbl) freeGemCountLbl->SetText(text);
}

}  // namespace game
