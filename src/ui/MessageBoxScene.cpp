/*
 * Builds the message-box templates and their overlay scene in code. Register hands the builder
 * functions to the registries and must run before the scene is loaded. BuildScene then creates the
 * object tree, loads each path of TemplatePaths and gives the boxes it finds to the manager. A
 * kind's builder starts from MakeFrame, adds its box component, points the component's fields at
 * the frame's parts and adds its own buttons, image or scroll view. The added paths and the
 * installed services are shared state, read whenever the scene is built.
 */
#include "ui/MessageBoxScene.h"

#include <functional>

#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/LayoutGroup.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/ScrollRect.h"
#include "engine/Selectable.h"
#include "engine/Transform.h"
#include "framework/ClickAudio.h"
#include "framework/SceneBuilder.h"
#include "ui/ImageWormhole.h"
#include "ui/MessageBoxManager.h"
#include "ui/MessageBoxMultipleButton.h"
#include "ui/MessageBoxMultipleButtonWithImage.h"
#include "ui/MessageBoxOneButton.h"
#include "ui/MessageBoxSceneController.h"
#include "ui/MessageBoxScroll.h"
#include "ui/MessageBoxSimple.h"
#include "ui/MessageBoxSimpleWithImage.h"
#include "ui/TutorialArrow.h"

namespace game {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Transform;
using engine::Vector2;

namespace {

// The width of each kind's frame. Other widths derive from it: 900 - 100 = 800 for the message and
// 900 - 80 = 820 for the button row.
constexpr float kFrameWidth = 900;
using palette::kFrameColor;
using palette::kButtonColor;
using palette::kTextColor;

const TextStyle kTitleText{.fontSize = 44, .alignment = engine::TextAnchor::MiddleCenter, .color = kTextColor};
const TextStyle kMessageText{.fontSize = 36, .alignment = engine::TextAnchor::MiddleCenter, .color = kTextColor};
const TextStyle kButtonText{.fontSize = 36, .alignment = engine::TextAnchor::MiddleCenter};

// A button part: the button with its image on the object, its label "Label" below it. With
// `clickSound` the click-sound component comes before the button, so that it still hears a click that
// closes the box.
engine::Button* AddButtonPart(GameObject* g, const std::string& label, bool clickSound = false) {
    engine::Image* image = SceneBuilder::AddImage(g, kButtonColor);
    if (clickSound) g->AddComponent<ClickAudio>();
    engine::Button* button = SceneBuilder::AddButton(g, image);
    SceneBuilder::AddLabel(g, label, kButtonText);
    return button;
}

struct Frame {
    GameObject* root = nullptr;
    engine::Button* cancelButton = nullptr;
    RectTransform* titleRoot = nullptr;
    engine::Text* title = nullptr;
    engine::Text* message = nullptr;
};

// The frame shared by the kinds: an inactive template root of the given height, the cancel button,
// the title area and the message label (at `messageY`, `messageHeight` high).
Frame MakeFrame(const char* name, float height, float messageY, float messageHeight) {
    Frame f;
    f.root = GameObject::CreateTemplate(name, true);
    f.root->SetActive(false);
    RectTransform* rect = f.root->rectTransform();
    rect->sizeDelta = {kFrameWidth, height};
    SceneBuilder::AddImage(f.root, kFrameColor);

    // Stretched across the top but 240 narrower than the frame: 120 stay free on each side, enough
    // for the cancel button's 20 + 90 = 110 at the right. Starting 20 down and 90 high, the title
    // ends 110 below the top, the limit for what the kinds place under it.
    GameObject* titleRoot = GameObject::CreateUI("TitleRoot", f.root->transform(), {0, 1}, {1, 1}, {0.5f, 1}, {0, -20},
                                                 {-240, 90});
    f.titleRoot = titleRoot->rectTransform();
    f.title = SceneBuilder::AddText(GameObject::CreateStretchedUI("Title", titleRoot->transform()), kTitleText);

    GameObject* message = GameObject::CreateUI("Message", f.root->transform(), {0.5f, 0.5f}, {0.5f, 0.5f},
                                               {0.5f, 0.5f}, {0, messageY}, {kFrameWidth - 100, messageHeight});
    f.message = SceneBuilder::AddText(message, kMessageText);

    GameObject* cancel = GameObject::CreateUI("CancelButton", f.root->transform(), {1, 1}, {1, 1}, {1, 1}, {-20, -20},
                                              {90, 90});
    // Its click sound is given its request (the closing click) when the box registers the button.
    f.cancelButton = AddButtonPart(cancel, "×", true);
    return f;
}

void FillSimple(MessageBoxSimple* box, const Frame& f) {
    box->frameCancelButton = f.cancelButton;
    box->titleText = f.title;
    box->titleRoot = f.titleRoot;
    box->messageText = f.message;
}

// The row of buttons at the bottom of a frame, with its hidden-to-be template button.
engine::Button* AddButtonRow(const Frame& f) {
    GameObject* row = GameObject::CreateUI("Buttons", f.root->transform(), {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 40},
                                           {kFrameWidth - 80, 110});
    SceneBuilder::AddRow(row, {.spacing = 20,
                               .childAlignment = engine::TextAnchor::MiddleCenter,
                               .childForceExpandWidth = true,
                               .childForceExpandHeight = true});
    GameObject* templ = GameObject::CreateUI("ButtonTemplate", row->transform());
    // Each button asks for 240 by 110: three need 3 * 240 + 2 * 20 = 760 of the row's 820, four
    // would need 1020.
    SceneBuilder::AddLayoutElement(templ, 240, 110);
    return AddButtonPart(templ, "");
}

// The image group in the middle of a frame, laid out around its one image.
void AddImageGroup(MessageBoxSimpleWithImage* box, const Frame& f, float y) {
    GameObject* group = GameObject::CreateUI("ImageGroup", f.root->transform(), {0.5f, 0.5f}, {0.5f, 0.5f},
                                             {0.5f, 0.5f}, {0, y}, {kFrameWidth - 100, 280});
    // The column only centres the image: it neither sets nor stretches its size, so the image
    // keeps the size it is given.
    SceneBuilder::AddColumn(group, {.childAlignment = engine::TextAnchor::MiddleCenter,
                                    .childControlWidth = false,
                                    .childControlHeight = false,
                                    .childForceExpandWidth = false,
                                    .childForceExpandHeight = false});
    GameObject* imageObject = GameObject::CreateUI("Image", group->transform());
    engine::Image* image = SceneBuilder::AddImage(imageObject);
    SceneBuilder::AddLayoutElement(imageObject);
    box->imageGroup = group;
    box->imageMain = image;
    box->layout = group->rectTransform();
}

GameObject* BuildSimple() {
    // The frame's middle is 300 up, so the message is centred at 280 and spans 90 to 470, ending
    // 20 below the title's lower edge at 600 - 110 = 490.
    Frame f = MakeFrame("MessageBoxSimple", 600, -20, 380);
    FillSimple(f.root->AddComponent<MessageBoxSimple>(), f);
    return f.root;
}

GameObject* BuildOneButton() {
    // Taller than the simple frame to make room for the button, which spans 40 to 150 from the
    // bottom; the message, centred at 350 + 40 = 390, spans 210 to 570.
    Frame f = MakeFrame("MessageBoxOneButton", 700, 40, 360);
    auto* box = f.root->AddComponent<MessageBoxOneButton>();
    FillSimple(box, f);
    GameObject* button = GameObject::CreateUI("Button", f.root->transform(), {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 40},
                                              {360, 110});
    // The label starts empty; SetButton writes it together with the callback.
    box->button = AddButtonPart(button, "");
    return f.root;
}

GameObject* BuildMultipleButton() {
    Frame f = MakeFrame("MessageBoxMultipleButton", 700, 40, 360);
    auto* box = f.root->AddComponent<MessageBoxMultipleButton>();
    FillSimple(box, f);
    box->originalButton = AddButtonRow(f);
    return f.root;
}

GameObject* BuildSimpleWithImage() {
    Frame f = MakeFrame("MessageBoxSimpleWithImage", 800, 170, 220);
    auto* box = f.root->AddComponent<MessageBoxSimpleWithImage>();
    FillSimple(box, f);
    // Centred at 400 - 130 = 270, the group spans 130 to 410, below the message at 460 to 680.
    AddImageGroup(box, f, -130);
    return f.root;
}

GameObject* BuildMultipleButtonWithImage() {
    Frame f = MakeFrame("MessageBoxMultipleButtonWithImage", 900, 220, 220);
    auto* box = f.root->AddComponent<MessageBoxMultipleButtonWithImage>();
    FillSimple(box, f);
    // Centred at 450 - 60 = 390, the group spans 250 to 530, between the button row (up to 150)
    // and the message (from 560).
    AddImageGroup(box, f, -60);
    box->originalButton = AddButtonRow(f);
    return f.root;
}

// The scroll box: the message label sizes the body (its layout height is set when the box is shown)
// and is not drawn; the scrolling label inside it shows the same text.
GameObject* BuildScroll() {
    // The height 1100 and the message's zero position and height are only starting values: the
    // column places the message and the fitter sets the frame's height from it.
    Frame f = MakeFrame("MessageBoxScroll", 1100, 0, 0);
    auto* box = f.root->AddComponent<MessageBoxScroll>();
    box->frameCancelButton = f.cancelButton;
    box->titleText = f.title;

    // The top padding of 130 keeps the body clear of the title, whose lower edge is 110 down.
    SceneBuilder::AddColumn(f.root, {.padding = engine::RectOffset(50, 50, 130, 50),
                                     .childControlWidth = true,
                                     .childControlHeight = true,
                                     .childForceExpandWidth = true,
                                     .childForceExpandHeight = false});
    auto* fitter = f.root->AddComponent<engine::ContentSizeFitter>();
    fitter->verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    // Left out of the column, the title and the cancel button keep the anchors MakeFrame gave
    // them; otherwise they would be stacked with the body and add to the fitted height.
    for (GameObject* fixed : {f.titleRoot->gameObject(), f.cancelButton->gameObject()})
        SceneBuilder::AddLayoutElement(fixed)->SetIgnoreLayout(true);

    GameObject* message = f.message->gameObject();
    SceneBuilder::AddLayoutElement(message);
    // Transparent rather than deactivated: the scroll view is its child and would disappear with
    // it.
    f.message->color = Color::clear();
    box->messageText = f.message;

    GameObject* view = GameObject::CreateStretchedUI("ScrollView", message->transform());
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    scroll->horizontal = false;
    SceneBuilder::AddImage(view, Color::clear());
    GameObject* scrollTextObject = GameObject::CreateUI("ScrollText", view->transform(), {0, 1}, {1, 1}, {0.5f, 0.5f},
                                                        {0, 0}, {0, 0});
    box->scrollText = SceneBuilder::AddText(
        scrollTextObject, {.fontSize = 36, .alignment = engine::TextAnchor::UpperLeft, .color = kTextColor});
    // The anchors give the text the view's width and the fitter gives its height, so long text
    // grows taller than the view and can be scrolled.
    scrollTextObject->AddComponent<engine::ContentSizeFitter>()->verticalFit =
        engine::ContentSizeFitter::FitMode::PreferredSize;
    scroll->content = scrollTextObject->rectTransform();
    scroll->viewport = view->rectTransform();
    return f.root;
}

struct KindTemplate {
    const char* name;
    GameObject* (*build)();
};

// Register and TemplatePaths both walk this table, so one entry serves both. The name ends the
// resource path; the manager looks a template up by its component's class name instead.
constexpr KindTemplate kKinds[] = {
    {"MessageBoxSimple", BuildSimple},
    {"MessageBoxOneButton", BuildOneButton},
    {"MessageBoxMultipleButton", BuildMultipleButton},
    {"MessageBoxSimpleWithImage", BuildSimpleWithImage},
    {"MessageBoxMultipleButtonWithImage", BuildMultipleButtonWithImage},
    {"MessageBoxScroll", BuildScroll},
};

// Created at first use, so a path can be added before anything else here has run.
std::vector<std::string>& AddedTemplatePaths() {
    static std::vector<std::string> paths;
    return paths;
}

void BuildScene(engine::Scene&) {
    auto& resources = engine::Engine::Current().Get<engine::Resources>();

    GameObject* root = SceneBuilder::CreateSceneRoot(MessageBoxScene::SceneName);
    auto* controller = root->AddComponent<MessageBoxSceneController>();
    auto* manager = root->AddComponent<MessageBoxManager>();

    GameObject* debugUI = GameObject::CreateStretchedUI("DebugUI", root->transform());
    GameObject* boxRoot = GameObject::CreateStretchedUI("BoxRoot", root->transform());
    // Placed under BoxRoot, because MessageBoxSceneController moves the background only while it
    // has the same parent as the forefront box.
    GameObject* background = GameObject::CreateStretchedUI("Background", boxRoot->transform());
    engine::Image* dim = SceneBuilder::AddImage(background, Color{0, 0, 0, 0.6f});
    engine::Button* backgroundButton = SceneBuilder::AddButton(background, dim);
    auto* wormhole = background->AddComponent<ImageWormhole>();
    wormhole->image = dim;
    GameObject* arrow = GameObject::CreateUI("TutorialArrow", root->transform(), {0.5f, 0.5f}, {0.5f, 0.5f},
                                             {0.5f, 0.5f}, {0, 0}, {120, 120});
    SceneBuilder::AddImage(arrow, Color::white(), false);
    auto* tutorialArrow = arrow->AddComponent<TutorialArrow>();
    tutorialArrow->ownRect = arrow->rectTransform();

    manager->root = boxRoot->transform();
    // A path that yields no MessageBox is skipped; unless another template has that class,
    // creating such a box logs the manager's error and returns null.
    for (const std::string& path : MessageBoxScene::TemplatePaths())
        if (auto* templ = resources.Load<MessageBox>(path)) manager->messageBoxTemplates.emplace_back(templ);

    controller->manager = manager;
    controller->background = background;
    controller->backgroundButton = backgroundButton;
    controller->backgroundWormhole = wormhole;
    controller->tutorialArrow = tutorialArrow;
    controller->debugUIRoot = debugUI->transform();
    // Without an installed builder debugTemplate stays empty, and the controller then shows no
    // gallery.
    if (MessageBoxSceneServices::Installed().BuildGalleryTemplate)
        controller->debugTemplate = resources.Load<GameObject>(MessageBoxScene::GalleryTemplatePath);
    root->SetActive(true);
}

std::string WithoutScheme(const std::string& path) { return std::string(engine::Resources::StripScheme(path)); }

// Reads the services when the template is requested, not when it is registered, so they may be
// installed after Register.
GameObject* BuildGalleryTemplate() {
    const auto& build = MessageBoxSceneServices::Installed().BuildGalleryTemplate;
    return build ? build() : nullptr;
}

}  // namespace

MessageBoxSceneServices& MessageBoxSceneServices::Installed() {
    static MessageBoxSceneServices services;
    return services;
}

std::vector<std::string> MessageBoxScene::TemplatePaths() {
    std::vector<std::string> paths;
    for (const KindTemplate& kind : kKinds) paths.push_back(std::string(TemplateFolder) + kind.name);
    // Added paths come last, and the manager lets a later template of the same class win: an added
    // template carrying MessageBoxOneButton would replace the general one.
    for (const std::string& path : AddedTemplatePaths()) paths.push_back(path);
    return paths;
}

void MessageBoxScene::AddTemplatePath(std::string resourcePath) { AddedTemplatePaths().push_back(std::move(resourcePath)); }

// Covers the table's kinds only; whoever calls AddTemplatePath has to make that path loadable.
void MessageBoxScene::Register() {
    auto& registry = engine::ResourceRegistry::Instance();
    for (const KindTemplate& kind : kKinds)
        registry.RegisterTemplate(WithoutScheme(std::string(TemplateFolder) + kind.name), kind.build);
    registry.RegisterTemplate(WithoutScheme(GalleryTemplatePath), BuildGalleryTemplate);
    engine::SceneRegistry::Instance().Register(SceneName, BuildScene);
}

}  // namespace game
