#pragma once
#include <string>

#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Object.h"
#include "engine/Selectable.h"
#include "framework/ComponentBase.h"

namespace game {

// A navigation button of the home screen with its badge: the badge object is shown exactly while it
// has something to say.
class HomeNoticeButton : public ComponentBase {
    ENGINE_COMPONENT(HomeNoticeButton)

    engine::Ref<engine::Button> button;
    engine::Ref<engine::Text> noticeTxt;
    engine::Ref<engine::GameObject> notice;

    // The button's click event.
    engine::Event<>& OnClick();

    // Badge shown exactly when the text is not empty; its text is the value.
    void SetNotice(const std::string& value);
    // Badge shown exactly when the value is above 0; its text is the value in decimal.
    void SetNotice(int value);
    // The badge text takes the colour of an HTML colour text ("#RRGGBB", "#RRGGBBAA", "#RGB"); any
    // other text changes nothing.
    void SetNoticeColor(const std::string& txtColorStr);

    static bool TryParseHtmlColor(const std::string& text, engine::Color& color);

private:
    engine::Event<> unbound;
};

}  // namespace game
