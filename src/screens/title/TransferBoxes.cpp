/*
 * Builds the three message boxes of the account transfer and runs what they do on their own.
 * Register pairs each box's template path with a build function; a build function makes an
 * inactive root through MakeFrame, hangs the parts under it and stores them in the box component's
 * references. The code and password box listens to its two fields from Created until Dismiss and
 * turns each change into two flags, which together decide whether its button can be pressed. The
 * setters check their reference before use, so a box without a given part simply ignores a value
 * for it.
 */
#include "screens/title/TransferBoxes.h"

#include <cstdlib>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "framework/ClickAudio.h"
#include "framework/SceneBuilder.h"
#include "ui/MessageBoxTemplate.h"

namespace game {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

namespace {

// Characters as the platform's strings count them: UTF-16 code units.
int Utf16Length(const std::string& text) {
    // The text is UTF-8, and the count comes from its lead bytes alone. A lead byte of 0xF0 or
    // more starts a four-byte sequence, a character that UTF-16 writes as a surrogate pair, so it
    // counts 2. One ASCII letter, one kana and one emoji are 1 + 3 + 4 = 8 bytes but 1 + 1 + 2 = 4
    // units.
    int units = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // Plain char may be signed; without the cast, bytes above 0x7F could be negative and the
        // 0xF0 comparison would fail for them.
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // Continuation bytes have the form 10xxxxxx and belong to a character already counted.
        if ((c & 0xC0) == 0x80) continue;
        units += (c >= 0xF0) ? 2 : 1;
    }
    return units;
}

// Switches the whole game object, so everything under it goes or comes along. A null component is
// accepted, which lets callers pass unset references.
void SetShown(engine::Component* component, bool shown) {
    if (component && component->gameObject()) component->gameObject()->SetActive(shown);
}

}  // namespace

// ---- the input field

void MessageBoxTransferInputField::SetTitle(const std::string& value) {
    if (title) title->SetText(value);
}

// A missing input reads as empty text, which fails both length rules of the transfer box.
std::string MessageBoxTransferInputField::InputValue() const { return input ? input->text() : std::string(); }

void MessageBoxTransferInputField::SetInputValue(const std::string& value) {
    if (input) input->SetText(value);
}

void MessageBoxTransferInputField::SetPlaceholder(const std::string& value) {
    if (placeholder) placeholder->SetText(value);
}

// The background and the icon are siblings of the input, not its parents, so hiding them leaves
// the text itself on screen.
void MessageBoxTransferInputField::SetIsReadOnly(bool readOnly) {
    SetShown(background.Get(), !readOnly);
    SetShown(icon.Get(), !readOnly);
    if (input) {
        input->SetInteractable(!readOnly);
        input->readOnly = readOnly;
    }
}

// Returns the listener's id for RemoveOnValueChange, or 0 when there is no input to listen to.
int MessageBoxTransferInputField::AddOnValueChange(std::function<void(std::string)> listener) {
    return input ? input->onValueChanged.Add(std::move(listener)) : 0;
}

// Id 0 stands for no listener, so a caller can pass on whatever AddOnValueChange gave it, or an id
// it has already reset.
void MessageBoxTransferInputField::RemoveOnValueChange(int id) {
    if (input && id) input->onValueChanged.Remove(id);
}

// ---- the code and password box

bool MessageBoxTransfer::IsCorrectCode(const std::string& text) { return Utf16Length(text) == CodeLength; }

// Sets the lower bound alone; the upper one is the input's characterLimit, given in AddInputField.
bool MessageBoxTransfer::IsCorrectPassword(const std::string& text) { return Utf16Length(text) >= MinPasswordLength; }

void MessageBoxTransfer::SetCaution(const std::string& value) {
    if (caution) caution->SetText(value);
}

void MessageBoxTransfer::SetDeadline(const std::string& value) {
    if (deadline) deadline->SetText(value);
}

void MessageBoxTransfer::Created() {
    MessageBoxOneButton::Created();
    // The listeners sit in the input fields, so they hold a checked handle to the box instead of a
    // bare pointer.
    engine::Ref<MessageBoxTransfer> self(this);
    if (codeInputField) codeListener = codeInputField->AddOnValueChange([self](std::string text) {
        if (self) self->OnCodeChanged(text);
    });
    if (passwordInputField) passwordListener = passwordInputField->AddOnValueChange([self](std::string text) {
        if (self) self->OnPasswordChanged(text);
    });
}

// Works out both flags afresh, because callers fill, hide or show the fields between creating the
// box and showing it. Whether the code field is hidden is looked at here and not again, so it has
// to be hidden before Show.
void MessageBoxTransfer::Show() {
    MessageBoxOneButton::Show();
    // activeSelf is the field's own switch, so the state of the objects above it does not matter
    // here.
    const bool codeShown = codeInputField && codeInputField->gameObject()->activeSelf();
    isCorrectCode = codeShown ? IsCorrectCode(codeInputField->InputValue()) : true;
    isCorrectPassword = passwordInputField && IsCorrectPassword(passwordInputField->InputValue());
    UpdateButton();
}

// The ids go back to 0 after removal, so a second Dismiss finds no listeners to remove.
void MessageBoxTransfer::Dismiss() {
    if (codeInputField) codeInputField->RemoveOnValueChange(codeListener);
    if (passwordInputField) passwordInputField->RemoveOnValueChange(passwordListener);
    codeListener = passwordListener = 0;
    MessageBoxOneButton::Dismiss();
}

void MessageBoxTransfer::OnCodeChanged(const std::string& text) {
    isCorrectCode = IsCorrectCode(text);
    UpdateButton();
}

void MessageBoxTransfer::OnPasswordChanged(const std::string& text) {
    isCorrectPassword = IsCorrectPassword(text);
    UpdateButton();
}

// With an 8-character code and a 7-character password the button is off; the eighth password
// character turns it on, and deleting it turns it off again.
void MessageBoxTransfer::UpdateButton() {
    if (button) button->SetInteractable(isCorrectCode && isCorrectPassword);
}

// ---- the confirmation box

namespace {
// Reads a count back from its label. The parse must use up the whole text: "120" gives 120, while
// "12a", an empty text or a missing label gives 0.
int ReadCount(const engine::Ref<engine::Text>& text) {
    if (!text) return 0;
    char* end = nullptr;
    const long value = std::strtol(text->text.c_str(), &end, 10);
    return (!text->text.empty() && *end == '\0') ? static_cast<int>(value) : 0;
}
}  // namespace

// The label's text is the one place the count is kept; SetPayGem writes plain digits, which
// ReadCount can read back. The free gems work the same way.
int MessageBoxTransferConfirm::PayGem() const { return ReadCount(payGem); }
void MessageBoxTransferConfirm::SetPayGem(int value) {
    if (payGem) payGem->SetText(std::to_string(value));
}
int MessageBoxTransferConfirm::FreeGem() const { return ReadCount(freeGem); }
void MessageBoxTransferConfirm::SetFreeGem(int value) {
    if (freeGem) freeGem->SetText(std::to_string(value));
}

// ---- the templates

namespace {

constexpr float kFrameWidth = 900;
using palette::kFrameColor;
using palette::kButtonColor;
const Color kFieldColor{1, 1, 1, 1};
using palette::kTextColor;
const TextStyle kTitleText{.fontSize = 44, .alignment = engine::TextAnchor::MiddleCenter, .color = kTextColor};
const TextStyle kMessageText{.fontSize = 30, .alignment = engine::TextAnchor::UpperCenter, .color = kTextColor};
const TextStyle kSmallText{.fontSize = 24, .alignment = engine::TextAnchor::UpperLeft, .color = kTextColor};
const TextStyle kButtonText{.fontSize = 34, .alignment = engine::TextAnchor::MiddleCenter};

// Anchors and pivot are at the top centre, so x counts from the parent's middle and y from its top
// edge, with negative values going down.
GameObject* Place(const char* name, GameObject* parent, Vector2 position, Vector2 size) {
    return GameObject::CreateUI(name, parent->transform(), {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, position, size);
}

// The image is made first because the button is built on it. An empty label leaves the text to be
// set later through the box.
engine::Button* AddButtonPart(GameObject* g, const std::string& label, bool clickSound = false) {
    engine::Image* image = SceneBuilder::AddImage(g, kButtonColor);
    if (clickSound) g->AddComponent<ClickAudio>();
    engine::Button* button = SceneBuilder::AddButton(g, image);
    SceneBuilder::AddLabel(g, label, kButtonText);
    return button;
}

// The frame of a box: the cancel button, the title and the message at the top.
template <class Box>
Box* MakeFrame(const char* name, float height, float messageHeight, GameObject*& root) {
    // Box has to provide titleRoot, titleText, messageText and frameCancelButton. The root is
    // switched off before parts are added, so a half-built box does not show.
    root = GameObject::CreateTemplate(name, true);
    root->SetActive(false);
    root->rectTransform()->sizeDelta = {kFrameWidth, height};
    SceneBuilder::AddImage(root, kFrameColor);
    auto* box = root->AddComponent<Box>();
    // The title is 900 - 240 = 660 wide and centred, which leaves 120 on each side; the cancel
    // button takes 20 + 90 = 110 of that on the right.
    GameObject* titleRoot = Place("TitleRoot", root, {0, -20}, {kFrameWidth - 240, 90});
    box->titleRoot = titleRoot->rectTransform();
    box->titleText = SceneBuilder::AddText(GameObject::CreateStretchedUI("Title", titleRoot->transform()), kTitleText);
    box->messageText = SceneBuilder::AddText(Place("Message", root, {0, -120}, {kFrameWidth - 100, messageHeight}),
                                             kMessageText);
    GameObject* cancel = GameObject::CreateUI("CancelButton", root->transform(), {1, 1}, {1, 1}, {1, 1}, {-20, -20},
                                              {90, 90});
    box->frameCancelButton = AddButtonPart(cancel, "×", true);
    return box;
}

// Anchored to the bottom edge, so the button fills the band from 40 to 150 above it whatever the
// frame's height.
engine::Button* AddBottomButton(GameObject* root) {
    GameObject* g = GameObject::CreateUI("Button", root->transform(), {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 40},
                                         {560, 110});
    return AddButtonPart(g, "");
}

// The password flag picks the label, content type, length limit and placeholder together.
MessageBoxTransferInputField* AddInputField(const char* name, GameObject* root, float y, bool password) {
    GameObject* g = Place(name, root, {0, y}, {kFrameWidth - 120, 150});
    auto* field = g->AddComponent<MessageBoxTransferInputField>();
    field->title = SceneBuilder::AddText(Place("Title", g, {0, 0}, {kFrameWidth - 120, 50}),
                                         {.fontSize = 28, .alignment = engine::TextAnchor::MiddleLeft, .color = kTextColor},
                                         password ? "パスワード" : "引き継ぎコード");
    GameObject* background = Place("Background", g, {0, -55}, {kFrameWidth - 120, 90});
    field->background = SceneBuilder::AddImage(background, kFieldColor);
    GameObject* icon = GameObject::CreateUI("Icon", g->transform(), {1, 1}, {1, 1}, {1, 1}, {-10, -65}, {70, 70});
    field->icon = SceneBuilder::AddImage(icon, kButtonColor, false);
    GameObject* inputObject = Place("Input", g, {0, -55}, {kFrameWidth - 220, 90});
    // The target graphic is a clear image of the input's own, so SetIsReadOnly can hide the
    // visible background without touching it.
    engine::Image* hit = SceneBuilder::AddImage(inputObject, Color::clear());
    auto* input = inputObject->AddComponent<engine::InputField>();
    input->targetGraphic = hit;
    input->contentType = password ? engine::InputField::ContentType::Password : engine::InputField::ContentType::Alphanumeric;
    // These limits are also spelled out in the placeholder texts below, so a change here or to the
    // length constants needs a change there.
    input->characterLimit = password ? 20 : MessageBoxTransfer::CodeLength;
    input->textComponent = SceneBuilder::AddText(GameObject::CreateStretchedUI("Text", inputObject->transform()),
                                                 {.fontSize = 36, .alignment = engine::TextAnchor::MiddleLeft, .color = kTextColor});
    field->placeholder = SceneBuilder::AddText(
        GameObject::CreateStretchedUI("Placeholder", inputObject->transform()),
        {.fontSize = 30, .alignment = engine::TextAnchor::MiddleLeft, .color = Color{0.5f, 0.5f, 0.5f, 1}},
        password ? "8文字以上20文字以内" : "8文字");
    input->placeholder = field->placeholder;
    field->input = input;
    return field;
}

// From the top, the message ends at 500, the code field runs from 520 to 670, the password from
// 690 to 840, the deadline from 860 to 910 and the caution from 920 to 1320. The button starts at
// 1500 - 150 = 1350, so a taller part means moving those below it.
GameObject* BuildTransfer() {
    GameObject* root = nullptr;
    auto* box = MakeFrame<MessageBoxTransfer>("MessageBoxTransfer", 1500, 380, root);
    box->codeInputField = AddInputField("CodeInputField", root, -520, false);
    box->passwordInputField = AddInputField("PasswordInputField", root, -690, true);
    box->deadline = SceneBuilder::AddText(Place("Deadline", root, {0, -860}, {kFrameWidth - 100, 50}),
                                          {.fontSize = 28, .alignment = engine::TextAnchor::MiddleCenter, .color = kTextColor});
    box->caution = SceneBuilder::AddText(Place("Caution", root, {0, -920}, {kFrameWidth - 100, 400}), kSmallText);
    box->button = AddBottomButton(root);
    return root;
}

GameObject* BuildConfirm() {
    GameObject* root = nullptr;
    auto* box = MakeFrame<MessageBoxTransferConfirm>("MessageBoxTransferConfirm", 1000, 440, root);
    GameObject* area = Place("GemArea", root, {0, -580}, {kFrameWidth - 120, 120});
    SceneBuilder::AddImage(area, Color{0.9f, 0.85f, 0.75f, 1});
    SceneBuilder::AddText(Place("PayGemLabel", area, {-200, -10}, {300, 50}), kSmallText, "購入分虹水晶");
    box->payGem = SceneBuilder::AddText(Place("PayGem", area, {-200, -60}, {300, 50}), kSmallText);
    SceneBuilder::AddText(Place("FreeGemLabel", area, {200, -10}, {300, 50}), kSmallText, "無償分虹水晶");
    box->freeGem = SceneBuilder::AddText(Place("FreeGem", area, {200, -60}, {300, 50}), kSmallText);
    // Holds both labels and both counts, so one switch on the area hides or shows them all.
    box->gemArea = area;
    box->button = AddBottomButton(root);
    return root;
}

GameObject* BuildTop() {
    GameObject* root = nullptr;
    auto* box = MakeFrame<MessageBoxTransferTop>("MessageBoxTransferTop", 900, 440, root);
    GameObject* row = GameObject::CreateUI("Buttons", root->transform(), {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 40},
                                           {kFrameWidth - 80, 110});
    // The row places its buttons itself, so their number can vary: two of 360 with a gap of 20
    // take 740 of the 820 available.
    SceneBuilder::AddRow(row, {.spacing = 20,
                               .childAlignment = engine::TextAnchor::MiddleCenter,
                               .childForceExpandWidth = true,
                               .childForceExpandHeight = true});
    GameObject* templ = GameObject::CreateUI("ButtonTemplate", row->transform());
    SceneBuilder::AddLayoutElement(templ, 360, 110);
    box->originalButton = AddButtonPart(templ, "");
    return root;
}

}  // namespace

// Each path belongs to the class whose component the build function puts on the root; the pairs
// have to stay matched.
void TransferBoxTemplates::Register() {
    MessageBoxTemplate::Register(MessageBoxTransfer::TemplatePath, BuildTransfer);
    MessageBoxTemplate::Register(MessageBoxTransferConfirm::TemplatePath, BuildConfirm);
    MessageBoxTemplate::Register(MessageBoxTransferTop::TemplatePath, BuildTop);
}

}  // namespace game
