#include "screens/title/TitleScene.h"

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/ScrollRect.h"
#include "engine/Selectable.h"
#include "engine/Transform.h"
#include "framework/ClickAudio.h"
#include "framework/SceneBuilder.h"
#include "screens/title/MessageBoxContactUs.h"
#include "screens/title/MessageBoxUserPolicy.h"
#include "screens/title/TitleSceneController.h"
#include "screens/title/TransferBoxes.h"
#include "ui/MessageBoxTemplate.h"

namespace game {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

namespace {

using palette::kFrameColor;
using palette::kButtonColor;
using palette::kTextColor;
const TextStyle kBoxText{.fontSize = 36, .alignment = engine::TextAnchor::MiddleCenter, .color = kTextColor};
const TextStyle kButtonText{.fontSize = 36, .alignment = engine::TextAnchor::MiddleCenter};

GameObject* Place(const char* name, engine::Transform* parent, Vector2 anchor, Vector2 position, Vector2 size) {
    return GameObject::CreateUI(name, parent, anchor, anchor, {0.5f, 0.5f}, position, size);
}

engine::Button* AddTitleButton(GameObject* root, const char* name, Vector2 anchor, Vector2 position,
                               const std::string& label) {
    GameObject* g = Place(name, root->transform(), anchor, position, {360, 100});
    return SceneBuilder::AddLabeledButton(g, Color{0.20f, 0.20f, 0.30f, 0.8f}, label,
                                          {.fontSize = 32, .alignment = engine::TextAnchor::MiddleCenter});
}

void BuildTitle(engine::Scene&) {
    GameObject* root = SceneBuilder::CreateScreenRoot(TitleSceneController::SceneName, SubScenes::None());
    auto* controller = root->AddComponent<TitleSceneController>();

    GameObject* background = GameObject::CreateStretchedUI("Background", root->transform());
    controller->background = SceneBuilder::AddButton(background, Color{0.10f, 0.12f, 0.20f, 1});
    GameObject* logo = Place("TitleLogo", root->transform(), {0.5f, 0.65f}, {0, 0}, {900, 360});
    SceneBuilder::AddImage(logo, Color{0.95f, 0.75f, 0.30f, 1}, false);

    GameObject* version = Place("VersionNumber", root->transform(), {1, 0}, {-160, 40}, {300, 50});
    controller->versionNumberText =
        SceneBuilder::AddText(version, {.fontSize = 28, .alignment = engine::TextAnchor::MiddleRight});
    GameObject* code = Place("ReferenceCode", root->transform(), {0, 0}, {220, 40}, {420, 50});
    controller->referenceCodeText =
        SceneBuilder::AddText(code, {.fontSize = 28, .alignment = engine::TextAnchor::MiddleLeft});

    controller->repairDataButton = AddTitleButton(root, "RepairDataButton", {1, 1}, {-200, -70}, "データ修復");
    controller->contactUsButton = AddTitleButton(root, "ContactUsButton", {1, 1}, {-200, -190}, "お問い合わせ");
    controller->transferButton = AddTitleButton(root, "TransferButton", {1, 1}, {-200, -310}, "データ引き継ぎ");
    controller->privacyPolicyButton =
        AddTitleButton(root, "PrivacyPolicyButton", {0, 1}, {200, -70}, "プライバシーポリシー");
    root->SetActive(true);
}

// ---- the boxes

struct Frame {
    GameObject* root = nullptr;
    engine::Button* cancelButton = nullptr;
};

// A box frame with its cancel button "×" at the top right, whose click sound comes before the button
// so that it still hears a click that closes the box.
Frame MakeFrame(const char* name, Vector2 size) {
    Frame f;
    f.root = GameObject::CreateTemplate(name, true);
    f.root->SetActive(false);
    f.root->rectTransform()->sizeDelta = size;
    SceneBuilder::AddImage(f.root, kFrameColor);
    GameObject* cancel = GameObject::CreateUI("CancelButton", f.root->transform(), {1, 1}, {1, 1}, {1, 1},
                                              {-20, -20}, {90, 90});
    engine::Image* image = SceneBuilder::AddImage(cancel, kButtonColor);
    cancel->AddComponent<ClickAudio>();
    f.cancelButton = SceneBuilder::AddButton(cancel, image);
    SceneBuilder::AddLabel(cancel, "×", kButtonText);
    return f;
}

engine::Button* AddBoxButton(GameObject* root, const char* name, Vector2 position, const std::string& label) {
    GameObject* g = GameObject::CreateUI(name, root->transform(), {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, position,
                                         {360, 110});
    return SceneBuilder::AddLabeledButton(g, kButtonColor, label, kButtonText);
}

GameObject* BuildUserPolicyBox() {
    Frame f = MakeFrame("MessageBoxUserPolicy", {900, 1300});
    auto* box = f.root->AddComponent<MessageBoxUserPolicy>();
    box->frameCancelButton = f.cancelButton;

    GameObject* titleRoot = GameObject::CreateUI("TitleRoot", f.root->transform(), {0, 1}, {1, 1}, {0.5f, 1},
                                                 {0, -20}, {-240, 90});
    box->titleText = SceneBuilder::AddText(GameObject::CreateStretchedUI("Title", titleRoot->transform()),
                                           {.fontSize = 44, .alignment = engine::TextAnchor::MiddleCenter,
                                            .color = kTextColor});

    // The message label sizes the body and is not drawn; the scrolling label inside it shows the terms.
    GameObject* message = GameObject::CreateUI("Message", f.root->transform(), {0.5f, 0.5f}, {0.5f, 0.5f},
                                               {0.5f, 0.5f}, {0, 80}, {800, 860});
    box->messageText = SceneBuilder::AddText(message, kBoxText);
    box->messageText->color = Color::clear();
    GameObject* view = GameObject::CreateStretchedUI("ScrollView", message->transform());
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    scroll->horizontal = false;
    SceneBuilder::AddImage(view, Color::clear());
    GameObject* scrollTextObject = GameObject::CreateUI("ScrollText", view->transform(), {0, 1}, {1, 1},
                                                        {0.5f, 0.5f}, {0, 0}, {0, 0});
    box->scrollText = SceneBuilder::AddText(
        scrollTextObject, {.fontSize = 30, .alignment = engine::TextAnchor::UpperLeft, .color = kTextColor});
    scroll->content = scrollTextObject->rectTransform();
    scroll->viewport = view->rectTransform();

    GameObject* row = GameObject::CreateUI("CheckRow", f.root->transform(), {0.5f, 0}, {0.5f, 0}, {0.5f, 0},
                                           {0, 190}, {600, 90});
    GameObject* toggleObject = GameObject::CreateUI("CheckToggle", row->transform(), {0, 0.5f}, {0, 0.5f},
                                                    {0, 0.5f}, {0, 0}, {80, 80});
    engine::Image* check = SceneBuilder::AddImage(toggleObject, kButtonColor);
    auto* toggle = toggleObject->AddComponent<engine::Toggle>();
    toggle->targetGraphic = check;
    GameObject* agree = GameObject::CreateUI("AgreeLabel", row->transform(), {0, 0.5f}, {1, 0.5f}, {0, 0.5f},
                                             {100, 0}, {-100, 80});
    SceneBuilder::AddText(agree, {.fontSize = 36, .alignment = engine::TextAnchor::MiddleLeft, .color = kTextColor},
                          TitleScene::AgreeLabel);
    box->checkToggle = toggle;
    box->okButton = AddBoxButton(f.root, "OkButton", {0, 40}, "");
    box->userPolicyFile =
        engine::Engine::Current().Get<engine::Resources>().Load<engine::TextAsset>(TitleScene::UserPolicyTextPath);
    return f.root;
}

GameObject* BuildContactUsBox() {
    Frame f = MakeFrame("MessageBoxContactUs", {900, 800});
    auto* box = f.root->AddComponent<MessageBoxContactUs>();
    box->frameCancelButton = f.cancelButton;
    auto text = [&](const char* name, float y, float height, float fontSize) {
        GameObject* g = GameObject::CreateUI(name, f.root->transform(), {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f},
                                             {0, y}, {800, height});
        return SceneBuilder::AddText(g, {.fontSize = fontSize, .alignment = engine::TextAnchor::MiddleCenter,
                                         .color = kTextColor});
    };
    text("Header", -70, 90, 44)->SetText(TitleScene::ContactHeader);
    box->referenseCodeTitle = text("CodeTitle", -180, 60, 32);
    box->referenseCode = text("Code", -260, 80, 44);
    box->referenceCodeMemo = text("CodeMemo", -420, 200, 30);
    box->sendMailButton = AddBoxButton(f.root, "SendMailButton", {0, 50}, TitleScene::SendMailLabel);
    return f.root;
}

}  // namespace

void TitleScene::Register() {
    engine::SceneRegistry::Instance().Register(TitleSceneController::SceneName, BuildTitle);
    MessageBoxTemplate::Register(MessageBoxUserPolicy::TemplatePath, BuildUserPolicyBox);
    MessageBoxTemplate::Register(MessageBoxContactUs::TemplatePath, BuildContactUsBox);
    TransferBoxTemplates::Register();
}

}  // namespace game
