/*
 * Hands the first label to its handler each frame, skipping an empty std::function, whose call
 * would throw.
 */
#include "screens/presentchance/PresentChanceView.h"

namespace game {

void PresentChanceView::Update() {
    if (messageLbl1 && OnMessage1Update) OnMessage1Update(*messageLbl1);
}

}  // namespace game
