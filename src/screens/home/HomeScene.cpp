/*
 * Builds the object trees of the home screen and of the room behind it in code, and registers one
 * builder for each scene name. A builder creates the root, adds the scene's controller and hands
 * it references to the parts as they are made. The helpers return the component they have filled,
 * which the caller then stores. Nothing here reacts to a tap on the navigation buttons:
 * HomeSceneController::Init adds those handlers when the scene loads.
 */
#include "screens/home/HomeScene.h"

#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Rendering.h"
#include "engine/SceneManager.h"
#include "engine/Selectable.h"
#include "engine/Transform.h"
#include "framework/ClickAudio.h"
#include "framework/SceneBuilder.h"
#include "screens/home/HomeBackgroundDark.h"
#include "screens/home/HomeBackgroundLight.h"
#include "screens/home/HomeBackgroundLightSwitch.h"
#include "screens/home/HomeBackgroundSceneController.h"
#include "screens/home/HomeBannerController.h"
#include "screens/home/HomeBannerInput.h"
#include "screens/home/HomeBannerView.h"
#include "screens/home/HomeNoticeButton.h"
#include "screens/home/HomeSceneController.h"

namespace game {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;

namespace {

using palette::kButtonColor;
using palette::kFrameColor;
using palette::kTextColor;
const TextStyle kButtonText{.fontSize = 34, .alignment = engine::TextAnchor::MiddleCenter};
const TextStyle kBadgeText{.fontSize = 24, .alignment = engine::TextAnchor::MiddleCenter};
const TextStyle kCommentText{.fontSize = 30, .alignment = engine::TextAnchor::MiddleCenter, .color = kTextColor};

// The arguments run name, parent, anchor, offset from the anchor, size; an anchor of {1, 1} is the
// parent's top right corner.
constexpr auto Place = &SceneBuilder::Place;

// A navigation button with its hidden badge at its top right.
HomeNoticeButton* NoticeButton(GameObject* root, const std::string& name, Vector2 anchor, Vector2 position,
                               const std::string& label) {
    GameObject* g = Place(name, root->transform(), anchor, position, {220, 110});
    auto* notice = g->AddComponent<HomeNoticeButton>();
    g->AddComponent<ClickAudio>();
    notice->button = SceneBuilder::AddLabeledButton(g, kButtonColor, label, kButtonText);
    GameObject* badge = Place("Notice", g->transform(), {1, 1}, {-10, -10}, {50, 50});
    SceneBuilder::AddImage(badge, Color(0.9f, 0.1f, 0.1f, 1), false);
    notice->noticeTxt = SceneBuilder::AddLabel(badge, "", kBadgeText);
    // The component holds the badge object itself, so SetNotice switches the red image and its
    // label together.
    notice->notice = badge;
    // Hidden from the start because some buttons never hear from UpdateHUD: it sets no notice on
    // the menu, news and pool buttons, which would otherwise show an empty red badge.
    badge->SetActive(false);
    return notice;
}

void BuildHome(engine::Scene&) {
    GameObject* root = SceneBuilder::CreateScreenRoot(HomeSceneController::SceneName,
                                                      {.floating = false, .header = true, .deviceInformation = true});
    // Added before the parts exist, so that each one can be assigned to its field as it is built.
    auto* controller = root->AddComponent<HomeSceneController>();

    GameObject* rank = Place("Rank", root->transform(), {0, 1}, {120, -200}, {200, 60});
    SceneBuilder::AddImage(rank, Color(0, 0, 0, 0.5f), false);
    // The zero stands until UpdateHUD writes the player's rank.
    controller->rankTxt = SceneBuilder::AddLabel(rank, "0", kButtonText);

    controller->menuButton = NoticeButton(root, "MenuButton", {1, 1}, {-130, -200}, "メニュー");
    controller->newsButton = NoticeButton(root, "NewsButton", {1, 1}, {-130, -320}, "お知らせ");
    // A plain button with no badge: being visible is its message. UpdateHUD shows it while the
    // client, the master data or the asset bundles differ, and hides it otherwise.
    GameObject* update = Place("UpdateButton", root->transform(), {1, 1}, {-130, -440}, {220, 110});
    update->AddComponent<ClickAudio>();
    controller->updateButton = SceneBuilder::AddLabeledButton(update, kButtonColor, "更新", kButtonText);

    controller->stageGroupSelectButton = NoticeButton(root, "StageGroupSelectButton", {0.5f, 0}, {0, 330}, "出撃");
    // The lower row is spaced by 240: centres at -420, -180, 60 and 300 leave gaps of 20 between
    // buttons 220 wide. The library button stands 120 above the management button, a gap of 10 at
    // a height of 110. A button added here has to keep to this grid or it overlaps its neighbours.
    controller->managemntButton = NoticeButton(root, "ManagementButton", {0.5f, 0}, {-420, 90}, "編成");
    controller->poolButton = NoticeButton(root, "PoolButton", {0.5f, 0}, {-180, 90}, "ストック");
    controller->gachaButton = NoticeButton(root, "GachaButton", {0.5f, 0}, {60, 90}, "ガチャ");
    controller->shopButton = NoticeButton(root, "ShopButton", {0.5f, 0}, {300, 90}, "ショップ");
    controller->libraryButton = NoticeButton(root, "LibraryButton", {0.5f, 0}, {-420, 210}, "図鑑");
    // Kept last, so that whatever runs on activation finds the controller's references assigned.
    root->SetActive(true);
}

// One banner slot of the strip, drawn through the transition shader.
HomeBannerView* BannerSlot(GameObject* strip, const std::string& name, float x,
                           const std::shared_ptr<engine::Texture>& transparent) {
    GameObject* g = Place(name, strip->transform(), {0.5f, 0.5f}, {x, 0}, {480, 160});
    auto* image = g->AddComponent<engine::RawImage>();
    // The slot lies over the strip, which takes the touches; an image that caught them here would
    // keep them from the strip.
    image->raycastTarget = false;
    // Each slot gets a material of its own, so that a transition running in one slot does not
    // change how the other is drawn.
    image->material = std::make_shared<engine::Material>(engine::Shader::Find("UI/HomeBannerTransition"));
    auto* view = g->AddComponent<HomeBannerView>();
    view->bannerImage = image;
    view->transparencyTexture = transparent;
    return view;
}

// Builds the lit room: the banner strip, the character with its speech bubble, and the television.
// The returned component holds the references to the parts that change later.
HomeBackgroundLight* BuildLight(GameObject* root) {
    GameObject* light = GameObject::CreateStretchedUI("Light", root->transform());
    SceneBuilder::AddImage(light, Color(0.95f, 0.90f, 0.75f, 1), false);
    auto* bgLight = light->AddComponent<HomeBackgroundLight>();

    // The banner strip: its rectangle takes the touches, its pivot parts the two slots.
    GameObject* strip = Place("BannerStrip", light->transform(), {0.5f, 0.5f}, {0, 250}, {1000, 180});
    // True here and on the cord's handle, the images that are touched directly; the plain
    // decorations pass false.
    SceneBuilder::AddImage(strip, Color(0, 0, 0, 0.15f), true);
    auto* input = strip->AddComponent<HomeBannerInput>();
    auto* banners = strip->AddComponent<HomeBannerController>();
    banners->input = input;
    // One texture serves both slots; each view keeps a shared reference to it.
    auto transparent = std::make_shared<engine::Texture>();
    transparent->name = "Transparency";
    // Left comes before right in bannerViews. Slots 480 wide centred at -250 and 250 cover -490 to
    // -10 and 10 to 490, which fits the strip's width of 1000 with a gap of 20 between them.
    banners->bannerViews.emplace_back(BannerSlot(strip, "LeftBanner", -250, transparent));
    banners->bannerViews.emplace_back(BannerSlot(strip, "RightBanner", 250, transparent));
    bgLight->bannerController = banners;

    // The character and its speech bubble.
    GameObject* character = Place("Character", light->transform(), {0.5f, 0.5f}, {-200, -150}, {300, 400});
    SceneBuilder::AddImage(character, Color(0.6f, 0.4f, 0.3f, 1), false);
    GameObject* bubble = Place("Comment", light->transform(), {0.5f, 0.5f}, {-150, 100}, {600, 140});
    bubble->AddComponent<ClickAudio>();
    bgLight->commentButton = SceneBuilder::AddButton(bubble, kFrameColor);
    bgLight->commentTxt = SceneBuilder::AddText(GameObject::CreateStretchedUI("Text", bubble->transform()), kCommentText);
    // The reference is to the whole bubble, so switching it off takes the button and the text with
    // it.
    bgLight->comment = bubble;

    // The television to the daily present lottery.
    GameObject* tv = Place("TvButton", light->transform(), {0.5f, 0.5f}, {300, -150}, {260, 200});
    tv->AddComponent<ClickAudio>();
    bgLight->tvButton = SceneBuilder::AddButton(tv, Color(0.2f, 0.2f, 0.25f, 1));
    GameObject* badge = Place("TvBadge", tv->transform(), {1, 1}, {-20, -20}, {50, 50});
    SceneBuilder::AddImage(badge, Color(0.9f, 0.1f, 0.1f, 1), false);
    // The badge and the time text both start hidden, leaving the bare television until something
    // switches them on.
    badge->SetActive(false);
    bgLight->tvBadge = badge;
    GameObject* time = Place("TvTime", tv->transform(), {0.5f, 0.5f}, {0, 0}, {240, 120});
    bgLight->tvTimeText = SceneBuilder::AddText(time, kButtonText);
    time->SetActive(false);
    return bgLight;
}

// Builds the unlit room: weighted decorations and the gift button.
HomeBackgroundDark* BuildDark(GameObject* root) {
    GameObject* dark = GameObject::CreateStretchedUI("Dark", root->transform());
    SceneBuilder::AddImage(dark, Color(0.05f, 0.05f, 0.12f, 1), false);
    auto* bgDark = dark->AddComponent<HomeBackgroundDark>();
    const struct {
        const char* name;
        int weight;
        Vector2 position;
    } decorations[] = {{"Lanterns", 3, {-200, 100}}, {"Fireflies", 1, {200, 100}}};
    // Each row gives an object and a settings entry that points at it, so a further decoration
    // needs no more than another row. The entry is copied into the array, so it must be complete
    // before push_back.
    for (const auto& decoration : decorations) {
        GameObject* g = Place(decoration.name, dark->transform(), {0.5f, 0.5f}, decoration.position, {300, 300});
        SceneBuilder::AddImage(g, Color(0.9f, 0.8f, 0.3f, 0.6f), false);
        HomeBackgroundDark::ContentSettings settings;
        settings.SetWeight(decoration.weight);
        settings.SetTargetObject(g);
        bgDark->contentSetttingsArray.push_back(settings);
    }
    // The hidden gift button: drawn clear, it takes taps all the same.
    GameObject* gift = Place("GiftButton", dark->transform(), {0.5f, 0.5f}, {0, -300}, {160, 160});
    bgDark->giveFollowerButton = SceneBuilder::AddButton(gift, Color(0, 0, 0, 0));
    // The lit room is the one shown first. The whole dark tree is hidden by its root, while the
    // decorations inside stay active in themselves.
    dark->SetActive(false);
    return bgDark;
}

HomeBackgroundLightSwitch* BuildCord(GameObject* root) {
    GameObject* cord = Place("LightCord", root->transform(), {1, 1}, {-380, -520}, {12, 240});
    SceneBuilder::AddImage(cord, Color(0.3f, 0.25f, 0.2f, 1), false);
    // The handle rests at the origin of its holder at the cord's end; a pull moves it down from there.
    GameObject* holder = Place("LightSwitch", root->transform(), {1, 1}, {-380, -660}, {80, 80});
    GameObject* handle = Place("LightHandle", holder->transform(), {0.5f, 0.5f}, {0, 0}, {80, 80});
    SceneBuilder::AddImage(handle, Color(0.8f, 0.7f, 0.5f, 1), true);
    // The component sits on the handle, the part that is pulled, and is given the cord as well,
    // which is no child of the handle but hangs directly from the root.
    auto* lightSwitch = handle->AddComponent<HomeBackgroundLightSwitch>();
    lightSwitch->positionTarget = handle->rectTransform();
    lightSwitch->rotationTarget = cord->rectTransform();
    return lightSwitch;
}

void BuildHomeBackground(engine::Scene&) {
    GameObject* root = SceneBuilder::CreateSceneRoot(HomeBackgroundSceneController::SceneName);
    auto* controller = root->AddComponent<HomeBackgroundSceneController>();
    controller->bgLight = BuildLight(root);
    controller->bgDark = BuildDark(root);
    // The cord belongs to the root and not to either room, so it stays in view whichever of the
    // two is hidden.
    controller->lightSwitch = BuildCord(root);
    root->SetActive(true);
}

}  // namespace

// Has to run before either scene is asked for by name. It stores the builders and creates no
// objects itself.
void HomeScene::Register() {
    engine::SceneRegistry::Instance().Register(HomeSceneController::SceneName, BuildHome);
    engine::SceneRegistry::Instance().Register(HomeBackgroundSceneController::SceneName, BuildHomeBackground);
}

}  // namespace game
