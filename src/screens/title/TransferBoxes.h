#pragma once
#include <string>

#include "engine/Graphic.h"
#include "engine/InputField.h"
#include "engine/Object.h"
#include "framework/ComponentBase.h"
#include "ui/MessageBoxMultipleButton.h"
#include "ui/MessageBoxOneButton.h"

namespace game {

// One labelled input of the transfer boxes: its title, the text input, the placeholder and, shown only
// while it can be edited, its background and icon.
class MessageBoxTransferInputField : public ComponentBase {
    ENGINE_COMPONENT(MessageBoxTransferInputField)

    // Set in the template.
    engine::Ref<engine::Text> title;
    engine::Ref<engine::InputField> input;
    engine::Ref<engine::Text> placeholder;
    engine::Ref<engine::Image> background;
    engine::Ref<engine::Image> icon;

    void SetTitle(const std::string& value);
    std::string InputValue() const;
    void SetInputValue(const std::string& value);
    void SetPlaceholder(const std::string& value);
    // Read-only: the input takes no touches and no typing, its background and icon are hidden.
    void SetIsReadOnly(bool readOnly);
    int AddOnValueChange(std::function<void(std::string)> listener);
    void RemoveOnValueChange(int id);
};

// The transfer's box with a code field and a password field above its one button, a caution text and a
// deadline text. The button can be pressed only while the shown code has exactly 8 characters (a hidden
// code field counts as right) and the password 8 or more; the button follows every change of either field.
class MessageBoxTransfer : public MessageBoxOneButton {
    ENGINE_COMPONENT(MessageBoxTransfer)

    static constexpr const char* TemplatePath = "resources:///MessageBox/MessageBoxTransfer";
    static constexpr int CodeLength = 8;
    static constexpr int MinPasswordLength = 8;

    // Set in the template.
    engine::Ref<MessageBoxTransferInputField> codeInputField;
    engine::Ref<MessageBoxTransferInputField> passwordInputField;
    engine::Ref<engine::Text> caution;
    engine::Ref<engine::Text> deadline;

    MessageBoxTransferInputField* CodeInputField() const { return codeInputField.Get(); }
    MessageBoxTransferInputField* PasswordInputField() const { return passwordInputField.Get(); }
    std::string Caution() const { return caution ? caution->text : std::string(); }
    void SetCaution(const std::string& value);
    std::string Deadline() const { return deadline ? deadline->text : std::string(); }
    void SetDeadline(const std::string& value);

    void Created() override;
    void Show() override;
    void Dismiss() override;

    // The rules, on a field's text; characters are counted as UTF-16 code units.
    static bool IsCorrectCode(const std::string& text);
    static bool IsCorrectPassword(const std::string& text);

private:
    void OnCodeChanged(const std::string& text);
    void OnPasswordChanged(const std::string& text);
    void UpdateButton();

    bool isCorrectPassword = false;
    bool isCorrectCode = false;
    int codeListener = 0;
    int passwordListener = 0;
};

// The transfer's warning box with one button and, when shown, the area with the paid and free gems.
class MessageBoxTransferConfirm : public MessageBoxOneButton {
    ENGINE_COMPONENT(MessageBoxTransferConfirm)

    static constexpr const char* TemplatePath = "resources:///MessageBox/MessageBoxTransferConfirm";

    // Set in the template.
    engine::Ref<engine::GameObject> gemArea;
    engine::Ref<engine::Text> payGem;
    engine::Ref<engine::Text> freeGem;

    engine::GameObject* GemArea() const { return gemArea.Get(); }
    int PayGem() const;
    void SetPayGem(int value);
    int FreeGem() const;
    void SetFreeGem(int value);
};

// The transfer's first box: its buttons choose the direction.
class MessageBoxTransferTop : public MessageBoxMultipleButton {
    ENGINE_COMPONENT(MessageBoxTransferTop)

    static constexpr const char* TemplatePath = "resources:///MessageBox/MessageBoxTransferTop";
};

// The templates of the transfer boxes, handed to the message-box scene.
struct TransferBoxTemplates {
    static void Register();
};

}  // namespace game
