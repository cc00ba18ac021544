/*
 * Passes the frame's button on only after the base creation step.
 */
#include "ui/MessageBoxHasCancelButton.h"

namespace game {

void MessageBoxHasCancelButton::Created() {
    MessageBox::Created();
    SetCancelButton(frameCancelButton.Get());
}

}  // namespace game
