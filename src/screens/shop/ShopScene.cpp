/*
 * Creates the objects of the shop screen and of the detail box, and stores references to them in
 * the public fields that the controllers and views work with. Register only passes on the two
 * builder functions. BuildShop uses BuildTab and BuildCell for the prototypes of tabs and list
 * cells, and BuildCell in turn uses BuildView for each variant in each position. Texts that depend
 * on data are left without content here and filled by the components at run time.
 */
#include "screens/shop/ShopScene.h"

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Layout.h"
#include "engine/LayoutGroup.h"
#include "engine/RecyclingScroller.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Selectable.h"
#include "engine/Transform.h"
#include "framework/SceneBuilder.h"
#include "framework/SceneParts.h"
#include "screens/shop/CharacterMerchandiseView.h"
#include "screens/shop/ItemMerchandiseView.h"
#include "screens/shop/MerchandiseViewSwitcher.h"
#include "screens/shop/MessageBoxMerchandiseDetail.h"
#include "screens/shop/ShopMerchandisesCellView.h"
#include "screens/shop/ShopMerchandisesScrollerController.h"
#include "screens/shop/ShopSceneController.h"
#include "screens/shop/ShopTab.h"
#include "screens/shop/ShopTabController.h"
#include "screens/shop/ShopTabsArea.h"
#include "ui/MessageBoxFrame.h"
#include "ui/MessageBoxTemplate.h"
#include "ui/UITab.h"

namespace game {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using palette::kButtonColor;
using palette::kFrameColor;
using palette::kSwitchColor;
using palette::kTextColor;

namespace {

// Sets no colour and so keeps the default of TextStyle, unlike kDark below.
constexpr TextStyle kSmall{.fontSize = 22, .alignment = engine::TextAnchor::MiddleCenter};
constexpr TextStyle kDark{.fontSize = 26, .alignment = engine::TextAnchor::MiddleCenter, .color = kTextColor};

using scene_parts::kLabel;
using scene_parts::SoundingButton;
using scene_parts::TextAt;

// A function pointer carries no default arguments, so calls through this name have to give all
// five values.
constexpr auto Place = &SceneBuilder::Place;

engine::Image* ImageAt(const std::string& name, Transform* parent, Vector2 anchor, Vector2 position, Vector2 size,
                       Color color = Color::white()) {
    return SceneBuilder::AddImage(Place(name, parent, anchor, position, size), color, false);
}

// A tab template: the toggle, the name, the new badge and the remaining time; the detail template
// adds the owned count of the cost item.
ShopTab* BuildTab(const std::string& name, bool detail) {
    GameObject* root = GameObject::CreateTemplate(name, true);
    // The row that holds the tabs controls neither the width nor the height of its children, so a
    // tab keeps the size set here.
    root->rectTransform()->sizeDelta = {320, 140};
    SceneBuilder::AddLayoutElement(root, 320, 140);
    engine::Image* face = SceneBuilder::AddImage(root, Color{0.3f, 0.22f, 0.16f, 1});
    auto* toggle = root->AddComponent<engine::Toggle>();
    toggle->targetGraphic = face;
    // Switches the toggle off without calling listeners, so building a tab does not count as a
    // selection.
    toggle->SetIsOnWithoutNotify(false);
    auto* uiTab = root->AddComponent<UITab>();
    // The selection runs through three components on one object: ShopTab holds the UITab, which
    // holds the toggle.
    uiTab->toggle = toggle;
    auto* tab = root->AddComponent<ShopTab>();
    tab->button = uiTab;
    tab->tabName = TextAt("Name", root->transform(), {0.5f, 0.5f}, {0, 20}, {300, 50}, kLabel);
    tab->remainingDate = TextAt("RemainingDate", root->transform(), {0.5f, 0}, {0, 20}, {300, 36}, kSmall);
    tab->promotion = TextAt("New", root->transform(), {1, 1}, {-40, -15}, {80, 30}, kSmall, "NEW");
    // On a normal tab both property fields stay null, so code that uses them has to check first.
    if (detail) {
        tab->simplePropertylName = TextAt("PropertyName", root->transform(), {0, 0}, {70, 55}, {130, 30}, kSmall);
        tab->simplePropertyParam = TextAt("PropertyParam", root->transform(), {1, 0}, {-70, 55}, {130, 30}, kSmall);
    }
    return tab;
}

// One cell variant: its parts, named as the tests find them.
template <class View>
View* BuildView(const std::string& name, Transform* parent) {
    // Stretched over its slot, so the variants of one slot lie on top of each other and only one
    // should be active at a time.
    GameObject* object = GameObject::CreateStretchedUI(name, parent);
    auto* view = object->AddComponent<View>();
    // The button sits on the root of the view, so the whole cell face takes the tap.
    view->button = SoundingButton(object, kFrameColor);
    Transform* at = object->transform();
    view->merchandiseName = TextAt("Name", at, {0.5f, 1}, {0, -30}, {320, 50}, kDark);
    view->merchandiseImg = ImageAt("Image", at, {0.5f, 0.5f}, {0, 30}, {200, 200});
    view->merchandiseNumber = TextAt("Number", at, {1, 0.5f}, {-50, -40}, {100, 40}, kDark);
    view->merchandisePromotion = ImageAt("Badge", at, {0, 1}, {50, -80}, {80, 80});
    view->salesPromotion = TextAt("Sale", at, {0, 1}, {80, -70}, {150, 30}, kSmall);
    view->remaingingTime = TextAt("RemainingTime", at, {0.5f, 0}, {0, 110}, {320, 30}, kSmall);
    // Title and value are children of this bar, so switching the bar off hides all three.
    GameObject* detail = Place("SimpleDetail", at, {0.5f, 0}, {0, 80}, {320, 36});
    SceneBuilder::AddImage(detail, Color{0, 0, 0, 0.5f}, false);
    view->simpleDetailBg = detail;
    view->simpleDetailTitle = TextAt("Title", detail->transform(), {0, 0.5f}, {80, 0}, {160, 36}, kSmall);
    view->simpleDetailParam = TextAt("Param", detail->transform(), {1, 0.5f}, {-80, 0}, {160, 36}, kSmall);
    // The number below is a sibling of this image and not its child, so each has to be switched
    // separately, as SetCommon does. It is created later in order to be drawn on top.
    view->remainingImg = Place("RemainingImage", at, {1, 1}, {-50, -80}, {90, 70});
    SceneBuilder::AddImage(view->remainingImg.Get(), Color{0.9f, 0.5f, 0.1f, 1}, false);
    view->remainingNumber = TextAt("RemainingNumber", at, {1, 1}, {-50, -80}, {90, 70}, kSmall);
    // The price and the status share one place at the bottom edge, so a view must not show both at
    // once.
    view->cost = TextAt("Cost", at, {0.5f, 0}, {0, 35}, {320, 46}, kDark);
    view->merchandiseStatus = TextAt("Status", at, {0.5f, 0}, {0, 35}, {320, 46}, kDark);
    // Views start hidden; SetCommon activates the one that gets a row.
    object->SetActive(false);
    return view;
}

ShopMerchandisesCellView* BuildCell() {
    GameObject* root = GameObject::CreateTemplate("Cell", true);
    auto* cell = root->AddComponent<ShopMerchandisesCellView>();
    for (int i = 0; i < ShopMerchandisesCellView::SwitcherCount; ++i) {
        // The centre of each third of the cell's width: 0.5 / 3 = 0.167, then 0.5, then 0.833. The
        // positions therefore follow the cell's width while the slots keep their size.
        const float x = (static_cast<float>(i) + 0.5f) / ShopMerchandisesCellView::SwitcherCount;
        // At 370 high, a slot leaves 20 of the controller's CellHeight of 390 as the gap between
        // two rows.
        GameObject* slot = GameObject::CreateUI("Slot" + std::to_string(i), root->transform(), {x, 0.5f}, {x, 0.5f},
                                                {0.5f, 0.5f}, {0, 0}, {340, 370});
        auto* switcher = slot->AddComponent<MerchandiseViewSwitcher>();
        // Each slot has its own pair of views, so one cell holds six, and the three positions can
        // show different variants side by side.
        switcher->views = {BuildView<CharacterMerchandiseView>("Character", slot->transform()),
                           BuildView<ItemMerchandiseView>("Item", slot->transform())};
        cell->switchers[static_cast<size_t>(i)] = switcher;
    }
    return cell;
}

void BuildShop(engine::Scene&) {
    GameObject* root = SceneBuilder::CreateScreenRoot(ShopSceneController::SceneName,
                                                      SubScenes::All(), Color{0.16f, 0.12f, 0.1f, 1});
    auto* controller = root->AddComponent<ShopSceneController>();

    // Anchored across the top edge with a width of -40, which leaves 20 free on each side. With
    // the pivot at the top, the strip reaches from 200 to 350 below the edge.
    GameObject* tabs = GameObject::CreateUI("Tabs", root->transform(), {0, 1}, {1, 1}, {0.5f, 1}, {0, -200}, {-40, 150});
    SceneBuilder::AddRow(tabs, {.spacing = 10, .childControlWidth = false, .childControlHeight = false,
                                .childForceExpandWidth = false, .childForceExpandHeight = false});
    auto* group = tabs->AddComponent<engine::ToggleGroup>();
    auto* tabController = tabs->AddComponent<ShopTabController>();
    tabController->toggleGroup = group;
    // The shops reach the tabs only with SetModel in SceneDidAppear, so the tab controller must
    // not set itself up on start.
    tabController->SetInitializeOnStart(false);
    auto* area = tabs->AddComponent<ShopTabsArea>();
    area->tabController = tabController;
    area->tabsParent = tabs->transform();
    // Prototypes for the tabs, which go under tabsParent; they are not themselves the tabs of a
    // shop.
    area->normalTab = BuildTab("NormalTab", false);
    area->detailTab = BuildTab("DetailTab", true);
    controller->tabsArea = area;

    // Stretched over the screen, less 560 in height and moved down by 100. That leaves 280 + 100 =
    // 380 free at the top, 30 below the tab strip's end at 350, and 280 - 100 = 180 at the bottom.
    // A change to the strip's height or position has to be matched here.
    GameObject* list = GameObject::CreateUI("List", root->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -100},
                                            {-40, -560});
    auto* scroller = scene_parts::RecyclingList(list, engine::RecyclingScroller::Direction::Vertical, "Rows",
                                                    Color::clear(), false);
    auto* merchandises = list->AddComponent<ShopMerchandisesScrollerController>();
    // Scroller and prototype have to be in place before the scene controller's Init, which
    // registers the list controller as the scroller's delegate.
    merchandises->scroller = scroller;
    merchandises->merchandiseCellView = BuildCell();
    controller->scrollerController = merchandises;

    // Lies over the middle of the list. The scene controller hides it in Init and shows it when
    // the current shop has no rows or no shop is left open.
    GameObject* empty = Place("EmptyMessage", root->transform(), {0.5f, 0.5f}, {0, 0}, {900, 100});
    SceneBuilder::AddText(empty, kLabel, "現在販売中の商品はありません");
    controller->merchandiseEmptyMessageObject = empty;

    // Comes last, so that the components become active with their references already set.
    root->SetActive(true);
}

// ---- The detail box -------------------------------------------------------------------------------

GameObject* BuildDetailBox() {
    // The box is laid out from its 900 by 1300 frame: parts anchored at y = 1 are measured down
    // from the top edge, those at y = 0 up from the bottom.
    GameObject* root = MessageBoxFrame::Create("MessageBoxMerchandiseDetail", {900, 1300});
    auto* box = root->AddComponent<MessageBoxMerchandiseDetail>();
    Transform* at = root->transform();

    box->frameCancelButton = MessageBoxFrame::AddCancelButton(root, kLabel, 60, false);

    box->titleText = TextAt("Title", at, {0.5f, 1}, {0, -70}, {700, 70}, kDark);
    box->salesPromotion = TextAt("Sale", at, {0, 1}, {130, -150}, {200, 40}, kDark);
    box->remainingTime = TextAt("RemainingTime", at, {1, 1}, {-180, -150}, {300, 40}, kDark);
    // The three pictures share one centre, 380 below the top, so the box should show only one of
    // them at a time. The merchandise's own picture is the larger, 360 against 300.
    box->merchandiseImage = ImageAt("MerchandiseImage", at, {0.5f, 1}, {0, -380}, {360, 360});
    box->itemImage = ImageAt("ItemImage", at, {0.5f, 1}, {0, -380}, {300, 300});
    box->charaImage = ImageAt("CharaImage", at, {0.5f, 1}, {0, -380}, {300, 300});
    // The pictures of a content whose master row is missing: index 1 an item's, index 2 a follower's.
    box->dummySprites = {nullptr, engine::Sprite::Create(MessageBoxMerchandiseDetail::DummyItemSprite, 300, 300),
                         engine::Sprite::Create(MessageBoxMerchandiseDetail::DummyFollowerSprite, 300, 300)};
    box->merchandiseNumber = TextAt("Number", at, {0.5f, 1}, {220, -520}, {160, 50}, kDark);
    box->merchandiseBreakdown = TextAt("Breakdown", at, {0.5f, 1}, {0, -600}, {800, 50}, kDark);
    box->merchandisePromotion = ImageAt("Badge", at, {0, 1}, {100, -260}, {120, 120});
    // Built like the bar in the cells: its two texts are children and vanish with it.
    GameObject* detail = Place("SimpleDetail", at, {0.5f, 1}, {0, -660}, {600, 50});
    SceneBuilder::AddImage(detail, Color{0, 0, 0, 0.4f}, false);
    box->simpleDetailBg = detail;
    box->simpleDetailTitle = TextAt("Title", detail->transform(), {0, 0.5f}, {150, 0}, {280, 50}, kSmall);
    box->simpleDetailParam = TextAt("Param", detail->transform(), {1, 0.5f}, {-150, 0}, {280, 50}, kSmall);
    box->description = TextAt("Description", at, {0.5f, 0.5f}, {0, -180}, {800, 200}, kDark);
    // The number is again a sibling placed over its background, so both have to be switched
    // together.
    GameObject* remaining = Place("Remaining", at, {1, 1}, {-120, -280}, {140, 100});
    SceneBuilder::AddImage(remaining, Color{0.9f, 0.5f, 0.1f, 1}, false);
    box->remainingBg = remaining;
    box->remainingNumber = TextAt("RemainingNumber", at, {1, 1}, {-120, -280}, {140, 100}, kSmall);

    // The two buttons stand at the same height in opposite corners. This one covers 50 to 350 from
    // the left; the buy button covers 50 to 450 from the right, which leaves 100 between them in a
    // box 900 wide.
    GameObject* describe = Place("DescriptionButton", at, {0, 0}, {200, 120}, {300, 100});
    box->descriptionButton = SoundingButton(describe, kSwitchColor);
    SceneBuilder::AddLabel(describe, "詳細", kLabel);

    GameObject* buy = Place("BuyButton", at, {1, 0}, {-250, 120}, {400, 110});
    box->buyButton = SoundingButton(buy, kButtonColor);
    // This label is kept in a field because its text is not fixed at build time, unlike that of
    // the button before it.
    box->buyButtonText = SceneBuilder::AddLabel(buy, "", kLabel);
    return root;
}

}  // namespace

// Has to run before the scene is opened by its name or the box is created from its template path.
void ShopScene::Register() {
    engine::SceneRegistry::Instance().Register(ShopSceneController::SceneName, BuildShop);
    MessageBoxTemplate::Register(MessageBoxMerchandiseDetail::TemplatePath, BuildDetailBox);
}

}  // namespace game
