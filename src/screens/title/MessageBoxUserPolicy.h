#pragma once
#include <functional>

#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/Selectable.h"
#include "ui/MessageBoxButtonData.h"
#include "ui/MessageBoxScroll.h"

namespace game {

// The terms of use in a scrolling box, titled "規約文". With the agree toggle required, the toggle's row
// is shown, the toggle starts off and the OK button can be pressed only while it is on; without it the
// row is hidden and the button can be pressed at once. A press runs the button's callback; the box
// stays open until that callback closes it.
class MessageBoxUserPolicy : public MessageBoxScroll {
    ENGINE_COMPONENT(MessageBoxUserPolicy)

    static constexpr const char* TitleText = "規約文";
    static constexpr const char* TemplatePath = "resources:///MessageBox/MessageBoxUserPolicy";

    // Set in the template.
    engine::Ref<engine::Toggle> checkToggle;
    engine::Ref<engine::Button> okButton;
    // The terms (content: "resources:///Policy/UserPolicy").
    engine::Ref<engine::TextAsset> userPolicyFile;

    bool IsNeededCheckToggle() const { return isNeededCheckToggle; }
    void SetIsNeededCheckToggle(bool value) { isNeededCheckToggle = value; }

    // The terms to read, as the home menu shows them: the box without the toggle, one button "OK" that
    // closes it, over the boxes open now.
    static void ShowTermsOfUse();

    void Created() override;
    // The button's label and what a press runs.
    void SetButton(const MessageBoxButtonData& data);
    void Show() override;
    void Dismiss() override;

private:
    void OnToggleChanged(bool value);
    void OnOk();

    std::function<void()> buttonClickCallback;
    bool isNeededCheckToggle = false;
    int toggleListener = 0;
    int okListener = 0;
};

}  // namespace game
