/*
 * Runs a form that takes integers, executes an action and shows a status message. Initialize hooks
 * up the button and hides the template field, which AddValueField then clones for each input;
 * GetValue reads an input back by id. Messages go through Show, which restarts the timer that
 * Update uses to fade them out.
 */
#include "debug/DebugActionPane.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace game::Debugging {

void DebugActionPane::Initialize() {
    if (executeButton) {
        engine::Ref<DebugActionPane> self(this);
        executeButton->onClick += [self] {
            if (!self) return;
            // A copy: the action may replace itself or close the pane.
            std::function<void()> action = self->ExecuteAction;
            if (action) action();
        };
    }
    isNotificationDisplaying = false;
    SetNotificationAlpha(0);
    // The template stays inactive, so AddValueField has to switch each clone on itself.
    if (originalValueField) originalValueField->gameObject()->SetActive(false);
    valueFields.clear();
}

DebugActionValueField* DebugActionPane::AddValueField(int id, const std::string& title, int defaultValue) {
    if (!originalValueField) return nullptr;
    engine::GameObject* clone =
        engine::Instantiate(originalValueField->gameObject(), originalValueField->transform()->parent());
    clone->name = title;
    clone->transform()->localPosition = {};
    clone->transform()->localScale = {1, 1, 1};
    auto* field = clone->GetComponent<DebugActionValueField>();
    field->SetTitle(title);
    field->SetValue(defaultValue);
    // A repeated id replaces the entry, so GetValue then reads the newer field.
    valueFields[id] = engine::Ref<DebugActionValueField>(field);
    clone->SetActive(true);
    return field;
}

int DebugActionPane::GetValue(int id) const {
    auto found = valueFields.find(id);
    if (found == valueFields.end() || !found->second) return 0;
    return found->second->GetValue();
}

void DebugActionPane::ShowInfo(const std::string& text, float duration) { Show(text, duration, InfoColor); }

void DebugActionPane::ShowError(const std::string& text) { Show(text, 0, ErrorColor); }

void DebugActionPane::Show(const std::string& text, float duration, engine::Color color) {
    if (!notificationText) return;
    notificationText->text = text;
    isNotificationDisplaying = true;
    elapsedNotificationTime = 0;
    notificationDuration = duration;
    // Full alpha undoes an earlier fade, which leaves the text at alpha 0.
    color.a = 1;
    notificationText->color = color;
}

void DebugActionPane::HideNotification() {
    isNotificationDisplaying = false;
    SetNotificationAlpha(0);
}

// Alpha is left out because fading changes it; the result follows the last colour set, even once
// the message is hidden.
bool DebugActionPane::NotificationIsError() const {
    return notificationText && notificationText->color.r == ErrorColor.r && notificationText->color.g == ErrorColor.g &&
           notificationText->color.b == ErrorColor.b;
}

void DebugActionPane::Update() {
    if (!isNotificationDisplaying || notificationDuration <= 0) return;
    elapsedNotificationTime += engine::Engine::Current().deltaTime();
    // With a duration of 3 and a fade time of 0.5, 3.25 elapsed seconds give t = 0.5 and half
    // alpha; at 3.5 the message is gone. Without a fade time it vanishes as soon as the duration
    // ends.
    float t = notificationFadeTime > 0
                  ? std::clamp((elapsedNotificationTime - notificationDuration) / notificationFadeTime, 0.0f, 1.0f)
                  : (elapsedNotificationTime >= notificationDuration ? 1.0f : 0.0f);
    float alpha = 1 - t;
    SetNotificationAlpha(alpha);
    if (alpha <= 0) isNotificationDisplaying = false;
}

void DebugActionPane::SetNotificationAlpha(float alpha) {
    if (notificationText) notificationText->color.a = alpha;
}

}  // namespace game::Debugging
