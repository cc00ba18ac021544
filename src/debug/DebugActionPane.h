#pragma once
#include <functional>
#include <map>
#include <string>

#include "debug/DebugActionValueField.h"
#include "debug/DebugPane.h"
#include "engine/Graphic.h"
#include "engine/Selectable.h"

namespace game::Debugging {

// The form of one action: its description, integer fields in the order they were added, the
// execute button and a one-line status under them. The button runs the action that ExecuteAction
// holds at the time of the tap, each tap again.
//
// Status: ShowInfo (white) and ShowError (red) replace the current message. A message with a
// duration stays fully visible for that long on scaled time and then fades over
// notificationFadeTime; one without (every error) stays until the next replaces it.
class DebugActionPane : public DebugPane {
    ENGINE_COMPONENT(DebugActionPane)

    DebugActionPane() = default;
    DebugActionPane(const DebugActionPane& other)
        : DebugPane(other), descriptionText(other.descriptionText), notificationText(other.notificationText),
          notificationFadeTime(other.notificationFadeTime), originalValueField(other.originalValueField),
          executeButton(other.executeButton) {}

    static constexpr float StandardNotificationDuration = 3;
    static constexpr engine::Color InfoColor = engine::Color::white();
    static constexpr engine::Color ErrorColor{1, 0, 0, 1};

    engine::Ref<engine::Text> descriptionText;
    engine::Ref<engine::Text> notificationText;
    bool isNotificationDisplaying = false;
    float elapsedNotificationTime = 0;
    float notificationDuration = 0;
    float notificationFadeTime = 0.5f;
    engine::Ref<DebugActionValueField> originalValueField;
    std::map<int, engine::Ref<DebugActionValueField>> valueFields;
    engine::Ref<engine::Button> executeButton;
    std::function<void()> ExecuteAction = [] {};

    std::string Description() const { return descriptionText ? descriptionText->text : std::string(); }
    void SetDescription(const std::string& text) {
        if (descriptionText) descriptionText->text = text;
    }

    void Initialize() override;
    DebugActionValueField* AddValueField(int id, const std::string& title, int defaultValue);
    // 0 when no field has that id.
    int GetValue(int id) const;

    void ShowInfo(const std::string& text) { ShowInfo(text, 0); }
    void ShowInfo(const std::string& text, float duration);
    void ShowError(const std::string& text);
    void HideNotification();
    // The status as shown: its text, and whether it is visible.
    std::string NotificationText() const { return notificationText ? notificationText->text : std::string(); }
    float NotificationAlpha() const { return notificationText ? notificationText->color.a : 0; }
    bool NotificationIsError() const;

protected:
    void Update() override;

private:
    void Show(const std::string& text, float duration, engine::Color color);
    void SetNotificationAlpha(float alpha);
};

}  // namespace game::Debugging
