/*
 * Builds the home drawer's scene: a tap guard, a drawer that starts outside the left edge, a
 * column of tabs on the drawer's right side and the windows inside it. The small helpers make one
 * kind of part each, and BuildDrawer puts them together and wires them into the scene controller
 * and the tab controller. Windows, badges and the guard start inactive, and the tab controller is
 * told not to initialise itself, because the scene controller does that once its inbox request is
 * over.
 */
#include "screens/home/HomeDrawerScene.h"

#include <string>

#include "assets/Asset.h"
#include "assets/SpriteAtlasResource.h"

#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/SceneManager.h"
#include "engine/SpriteAtlas.h"
#include "engine/Selectable.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "framework/ClickAudio.h"
#include "framework/SceneBuilder.h"
#include "framework/SceneParts.h"
#include "screens/home/CalendarWindow.h"
#include "screens/home/HomeDrawerSceneController.h"
#include "screens/home/HomeDrawerTab.h"
#include "screens/home/HomeDrawerTabController.h"
#include "screens/home/InboxCellView.h"
#include "screens/home/HomeServices.h"
#include "screens/home/InboxWindow.h"
#include "screens/home/MessageBoxContentMultipleLoginBonus.h"
#include "screens/home/SocialPageWindow.h"
#include "ui/UITab.h"
#include "web/WebViewController.h"
#include "web/WebViewScene.h"

namespace game {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

namespace {

const TextStyle kTabText{.fontSize = 28, .alignment = engine::TextAnchor::MiddleCenter};
const TextStyle kBadgeText{.fontSize = 20, .alignment = engine::TextAnchor::MiddleCenter};

// Opening and closing are two tweens on the same object, told apart by animationName alone, so the
// names must be the constants that the tab controller uses. The target is an anchored position,
// and just its x differs between the two.
void AddSlide(GameObject* drawer, const char* name, float toX) {
    auto* tween = drawer->AddComponent<engine::NamedTweenAnimation>();
    tween->animationName = name;
    tween->tweenType = engine::NamedTweenType::AnchorPos;
    tween->to = {toX, 0, 0};
    tween->duration = HomeDrawerScene::SlideSeconds;
}

// Both the general tab component and the drawer's own one refer to the same toggle, so they share
// one on/off state.
void AddTab(GameObject* tabs, const char* name, const char* label) {
    GameObject* g = GameObject::CreateUI(name, tabs->transform());
    SceneBuilder::AddLayoutElement(g, 110, 150);
    engine::Image* face = SceneBuilder::AddImage(g, Color{0.30f, 0.22f, 0.16f, 1});
    auto* toggle = g->AddComponent<engine::Toggle>();
    toggle->targetGraphic = face;
    // Sets the starting state without raising the change event, so building a tab cannot be taken
    // for the user switching it.
    toggle->SetIsOnWithoutNotify(false);
    g->AddComponent<ClickAudio>();
    g->AddComponent<UITab>()->toggle = toggle;
    auto* tab = g->AddComponent<HomeDrawerTab>();
    tab->toggleComponent = toggle;
    SceneBuilder::AddLabel(g, label, kTabText);
    // Sits at the tab's top right corner, its centre 10 units in from both edges, so part of it
    // sticks out over the corner.
    GameObject* badge = GameObject::CreateUI("Badge", g->transform(), {1, 1}, {1, 1}, {0.5f, 0.5f}, {-10, -10}, {64, 36});
    SceneBuilder::AddImage(badge, Color{0.9f, 0.1f, 0.1f, 1}, false);
    tab->badge = badge;
    tab->badgeLbl = SceneBuilder::AddLabel(badge, "", kBadgeText);
    // Hidden until BadgeActiveChange reports something new for this tab.
    badge->SetActive(false);
}

// The anchors span the whole drawer and the size is relative to it: -40 leaves a margin of 20 on
// each side, so a drawer 760 wide gives a window 720 wide. The window starts inactive, and
// children added to it stay hidden along with it.
GameObject* Window(const char* name, GameObject* drawer) {
    GameObject* g = GameObject::CreateUI(name, drawer->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40});
    g->SetActive(false);
    return g;
}

// Both anchors are the same point, so the size is absolute and does not follow the parent, in
// contrast to Window.
GameObject* Place(const char* name, GameObject* parent, Vector2 anchor, Vector2 position, Vector2 size) {
    return GameObject::CreateUI(name, parent->transform(), anchor, anchor, {0.5f, 0.5f}, position, size);
}

// The row template: the present's icon, name, message and age, its receive button, and the notice
// that the notice row shows instead.
InboxCellView* BuildInboxCell() {
    GameObject* root = GameObject::CreateTemplate("InboxCell", true);
    // Just the height is fixed here; the width of 0 leaves the row's real width to whatever lays
    // it out.
    root->rectTransform()->sizeDelta = {0, HomeDrawerScene::InboxRowHeight};
    auto* cell = root->AddComponent<InboxCellView>();
    GameObject* content = GameObject::CreateStretchedUI("Content", root->transform());
    SceneBuilder::AddImage(content, Color{1, 1, 1, 0.9f}, false);
    cell->dispRoot = content;
    GameObject* icon = Place("Icon", content, {0, 0.5f}, {70, 0}, {110, 110});
    cell->presentIcon = SceneBuilder::AddImage(icon, Color::white(), false);
    // Hidden while it has no sprite, as an image without one would show as a plain white square.
    icon->SetActive(false);
    cell->presentNameLbl = SceneBuilder::AddText(Place("Name", content, {0, 1}, {330, -30}, {380, 44}), {.fontSize = 28});
    cell->presentDetailLbl = SceneBuilder::AddText(Place("Detail", content, {0, 0.5f}, {330, -10}, {380, 40}), {.fontSize = 22});
    cell->receivedTimeLbl = SceneBuilder::AddText(Place("Age", content, {0, 0}, {330, 24}, {380, 30}), {.fontSize = 20});
    GameObject* receive = Place("ReceiveButton", content, {1, 0.5f}, {-90, 0}, {150, 80});
    receive->AddComponent<ClickAudio>();
    cell->receiveBtn = SceneBuilder::AddLabeledButton(receive, Color{0.85f, 0.45f, 0.2f, 1}, "受け取る", kTabText);
    // A sibling of the content rather than a child, so the notice can be shown while the content
    // is hidden.
    GameObject* notice = GameObject::CreateStretchedUI("Notice", root->transform());
    SceneBuilder::AddText(notice, {.fontSize = 22, .alignment = engine::TextAnchor::MiddleCenter}, HomeDrawerScene::InboxNoticeText);
    notice->SetActive(false);
    cell->announceTextObj = notice;
    // Gems and experience have no icon of their own: the rows show the common atlas's pictures.
    auto* atlas = Asset::LoadSync<SpriteAtlasResource>(MessageBoxContentMultipleLoginBonus::CommonAtlasPath);
    // If the atlas is missing, the two sprites stay unset and the row is still built.
    if (atlas && atlas->GetAtlas()) {
        cell->gemSprite = atlas->GetAtlas()->GetSprite(MessageBoxContentMultipleLoginBonus::FreeGemSpriteName);
        cell->experienceSprite = atlas->GetAtlas()->GetSprite(MessageBoxContentMultipleLoginBonus::ExperienceSpriteName);
    }
    return cell;
}

// The row pattern is kept apart from the window's tree and reached through cellViewTemplate; the
// list creates its visible rows from it.
InboxWindow* BuildInboxWindow(GameObject* drawer) {
    GameObject* g = Window("InboxWindow", drawer);
    auto* window = g->AddComponent<InboxWindow>();
    // The list is 200 shorter than the window and shifted up by 40, which leaves 100 + 40 = 140
    // free at the bottom, where the receive-all button sits, and 100 - 40 = 60 at the top.
    GameObject* listObject = GameObject::CreateUI("List", g->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 40}, {0, -200});
    auto* list = scene_parts::RecyclingList(listObject);
    list->spacing = 10;
    window->scroller = list;
    window->cellViewTemplate = BuildInboxCell();

    GameObject* notice = Place("Notice", g, {0.5f, 0}, {0, 130}, {640, 40});
    SceneBuilder::AddText(notice, {.fontSize = 22, .alignment = engine::TextAnchor::MiddleCenter}, HomeDrawerScene::InboxNoticeText);
    window->announceTextObj = notice;
    GameObject* none = Place("NoPresent", g, {0.5f, 0.5f}, {0, 0}, {640, 60});
    SceneBuilder::AddText(none, {.fontSize = 28, .alignment = engine::TextAnchor::MiddleCenter}, HomeDrawerScene::NoPresentText);
    // Starts hidden, so the window does not claim to be empty before the list of presents is
    // known.
    none->SetActive(false);
    window->notReceivedPresentLbl = none;
    GameObject* all = Place("AllReceiveButton", g, {0.5f, 0}, {0, 50}, {320, 80});
    all->AddComponent<ClickAudio>();
    window->allReceiveButton = SceneBuilder::AddLabeledButton(all, Color{0.85f, 0.45f, 0.2f, 1}, "一括受け取り", kTabText);
    return window;
}

// The web view gets a stretched object of its own, so it follows the window's size.
SocialPageWindow* BuildSocialPageWindow(GameObject* drawer) {
    GameObject* g = Window("SocialPageWindow", drawer);
    auto* window = g->AddComponent<SocialPageWindow>();
    GameObject* area = GameObject::CreateStretchedUI("WebView", g->transform());
    window->socialPageWebView = WebViewScene::AddWebView(area);
    return window;
}

void BuildDrawer(engine::Scene&) {
    GameObject* root = SceneBuilder::CreateSceneRoot(HomeDrawerSceneController::SceneName);
    auto* controller = root->AddComponent<HomeDrawerSceneController>();

    // Behind the drawer: a tap anywhere else closes it.
    GameObject* guard = GameObject::CreateStretchedUI("TapGuard", root->transform());
    auto* guardButton = SceneBuilder::AddButton(guard, Color{0, 0, 0, 0.35f});
    // The guard covers the full screen, so leaving it active would block the home screen while the
    // drawer is closed.
    guard->SetActive(false);

    // The drawer waits left of the screen; its tabs stick out at its right edge.
    GameObject* drawer = GameObject::CreateUI("Drawer", root->transform(), {0, 0}, {0, 1}, {1, 0.5f}, {0, 0},
                                              {HomeDrawerScene::DrawerWidth, -400});
    SceneBuilder::AddImage(drawer, Color{0.96f, 0.92f, 0.84f, 1});
    // The drawer's pivot is its right edge. At x = 0 that edge lies on the screen's left border
    // and the drawer is out of view; at x = 760, its own width, the left edge reaches the border
    // and the whole drawer shows.
    AddSlide(drawer, HomeDrawerTabController::OPEN_TWEEN_EVENT_NAME, HomeDrawerScene::DrawerWidth);
    AddSlide(drawer, HomeDrawerTabController::CLOSE_TWEEN_EVENT_NAME, 0);

    // Anchored to the drawer's right edge with the pivot on its own left side, so the column lies
    // outside the drawer and stays visible when it is closed. Three tabs of 150 with two gaps of
    // 10 take 470 of the 480.
    GameObject* tabs = GameObject::CreateUI("Tabs", drawer->transform(), {1, 0.5f}, {1, 0.5f}, {0, 0.5f}, {0, 0},
                                            {110, 480});
    SceneBuilder::AddColumn(tabs, {.spacing = 10, .childForceExpandHeight = false});
    auto* group = tabs->AddComponent<engine::ToggleGroup>();
    // Lets the selected tab be switched off with no other taking its place, which is the state of
    // a closed drawer.
    group->allowSwitchOff = true;
    auto* tabController = tabs->AddComponent<HomeDrawerTabController>();
    tabController->toggleGroup = group;
    // HomeDrawerSceneController::SceneDidLoad calls Init itself after waiting for the inbox; an
    // automatic start would come before that.
    tabController->SetInitializeOnStart(false);
    tabController->tapGuardBtn = guardButton;
    // Must be the object that carries the two slide tweens.
    tabController->tweenAnimRoot = drawer;
    AddTab(tabs, "InboxTab", "プレゼント");
    AddTab(tabs, "MissionTab", "ミッション");
    AddTab(tabs, "SocialPageTab", "SNS");
    controller->tabController = tabController;

    controller->inboxWindow = BuildInboxWindow(drawer);
    controller->socialPageWindow = BuildSocialPageWindow(drawer);
    // The mission window comes from an installed function. Without one, missionWindow stays empty,
    // and the controller's calls for that tab pass over the missing window.
    if (const auto& buildMissionWindow = HomeServices::Installed().BuildMissionWindow)
        controller->missionWindow = buildMissionWindow(drawer);
    // Has no tab of its own, and GetDrawerView does not return it; it is reached through the
    // controller's field.
    controller->calendarWindow = Window("CalendarWindow", drawer)->AddComponent<CalendarWindow>();

    // Comes last, after the fields above have been wired.
    root->SetActive(true);
}

}  // namespace

// Enters the build function under the scene's name; nothing is created at this point.
void HomeDrawerScene::Register() {
    engine::SceneRegistry::Instance().Register(HomeDrawerSceneController::SceneName, BuildDrawer);
}

}  // namespace game
