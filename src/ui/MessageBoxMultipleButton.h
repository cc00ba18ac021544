#pragma once
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/Selectable.h"
#include "ui/MessageBoxButtonData.h"
#include "ui/MessageBoxSimple.h"

namespace game {

// A box with a title, a message and any number of buttons, made from a hidden template button.
class MessageBoxMultipleButton : public MessageBoxSimple {
    ENGINE_COMPONENT(MessageBoxMultipleButton)

    // The template button, set in the template; hidden once the box is created.
    engine::Ref<engine::Button> originalButton;

    // The labels that give a button the back key: the localised "OK" and "No", "リトライ",
    // "コンティニューしない", "あとで", "バックアップしない" and "復帰しない".
    static std::vector<std::string> BackKeyLabels();

    void Created() override;
    void Dismiss() override { MessageBoxSimple::Dismiss(); }

    // One more button after the others. With one of the back-key labels the back key runs its
    // callback; a later such button replaces the action of an earlier one.
    void AddButton(const MessageBoxButtonData& data);
};

}  // namespace game
