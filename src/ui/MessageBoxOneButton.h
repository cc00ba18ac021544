#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/Selectable.h"
#include "ui/MessageBoxButtonData.h"
#include "ui/MessageBoxSimple.h"

namespace game {

// A box with a title, a message and one button.
class MessageBoxOneButton : public MessageBoxSimple {
    ENGINE_COMPONENT(MessageBoxOneButton)

    // The single button, set in the template.
    engine::Ref<engine::Button> button;
    // What a press of the button runs (whatever it holds at the time of the press).
    std::function<void()> ButtonClickCallback;

    // The labels that give the button the back key: the localised "OK" and "Yes", "閉じる",
    // "タイトルへ", "ショップへ" and "妖怪広場へ".
    static std::vector<std::string> BackKeyLabels();

    void Created() override;
    void Dismiss() override;

    // The label and the callback of the button; with one of the back-key labels the back key runs the
    // callback too (otherwise the back-key action is left as it was).
    void SetButton(const MessageBoxButtonData& data);

private:
    int clickListener = 0;
};

}  // namespace game
