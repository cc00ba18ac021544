/*
 * Wires the OK button at creation, so that a click has the MessageBoxManager, when there is one,
 * dismiss this box.
 */
#include "screens/home/MessageBoxRegisterForNotification.h"

#include "ui/MessageBoxManager.h"

namespace game {

void MessageBoxRegisterForNotification::Created() {
    MessageBox::Created();
    if (okButton)
        okButton->onClick.Add([this] {
            if (MessageBoxManager* manager = MessageBoxManager::Instance()) manager->Dismiss(this);
        });
}

}  // namespace game
