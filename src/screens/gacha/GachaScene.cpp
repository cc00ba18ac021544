/*
 * Builds the gacha screen and its detail box in code, and hands the builders to the scene and
 * message box registries. Each builder creates the objects, adds the view components and stores
 * the parts in the components' fields, which is how the controllers reach them. Smaller builders
 * for buttons, tabs and the banner return the finished component to the larger ones. Parts meant
 * for repeated use are built once as templates, and optional parts are built along with the rest
 * but start hidden.
 */
#include "screens/gacha/GachaScene.h"

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Layout.h"
#include "engine/LayoutGroup.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Selectable.h"
#include "engine/Transform.h"
#include "framework/SceneBuilder.h"
#include "framework/SceneParts.h"
#include "screens/gacha/GachaBannerCellView.h"
#include "screens/gacha/GachaSceneController.h"
#include "screens/gacha/GachaViews.h"
#include "screens/gacha/MessageBoxGachaDetail.h"
#include "ui/MessageBoxFrame.h"
#include "ui/MessageBoxTemplate.h"
#include "web/WebViewController.h"
#include "web/WebViewScene.h"

namespace game {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using palette::kButtonColor;
using palette::kSwitchColor;
using palette::kTextColor;

namespace {

using scene_parts::kDark;
using scene_parts::kLabel;
using scene_parts::SoundingButton;
using scene_parts::TextAt;

// The arguments are name, parent, one anchor point, offset from it and size. Rectangles that
// stretch with their parent go through GameObject::CreateUI instead, which takes a minimum and a
// maximum anchor; there the size is added to the anchored span, so negative values are margins.
constexpr auto Place = &SceneBuilder::Place;

// A draw button: the face with its label on top and the cost below.
template <class Button>
Button* BuildDrawButton(const std::string& name, Transform* parent, float x) {
    // Works for any component with button, buttonText and buttonValue members. Callers place the
    // pair at -230 and 230, which is 460 apart for a width of 420 and so leaves a gap of 40.
    GameObject* object = Place(name, parent, {0.5f, 0.5f}, {x, 0}, {420, 160});
    auto* view = object->AddComponent<Button>();
    view->button = SoundingButton(object, kButtonColor);
    view->buttonText = TextAt("Label", object->transform(), {0.5f, 1}, {0, -45}, {400, 70});
    view->buttonValue = TextAt("Cost", object->transform(), {0.5f, 0}, {0, 40}, {400, 60});
    return view;
}

GachaButtonDiscount* BuildDiscountButton(const std::string& name, Transform* parent, float x) {
    auto* view = BuildDrawButton<GachaButtonDiscount>(name, parent, x);
    Transform* at = view->gameObject()->transform();
    view->gemText = TextAt("Price", at, {0.5f, 0}, {-90, 40}, {200, 60});
    view->discountGemText = TextAt("DiscountPrice", at, {0.5f, 0}, {110, 40}, {180, 60});
    // Has the same anchor and offset as the price text and is created after it, so the thin bar is
    // drawn across the old price.
    view->imgCross = Place("Cross", at, {0.5f, 0}, {-90, 40}, {180, 6});
    SceneBuilder::AddImage(view->imgCross.Get(), Color{0.9f, 0.1f, 0.1f, 1}, false);
    view->imgArrow = Place("Arrow", at, {0.5f, 0}, {10, 40}, {30, 30});
    SceneBuilder::AddImage(view->imgArrow.Get(), Color{0.9f, 0.8f, 0.1f, 1}, false);
    view->ballon = Place("Ballon", at, {0.5f, 1}, {0, 70}, {360, 110});
    SceneBuilder::AddImage(view->ballon.Get(), Color::white(), false);
    view->ballonText = SceneBuilder::AddText(GameObject::CreateStretchedUI("Text", view->ballon->transform()), kDark);
    view->rareBadgeObj = Place("RareBadge", at, {0, 1}, {60, 10}, {200, 50});
    SceneBuilder::AddImage(view->rareBadgeObj.Get(), Color{0.9f, 0.6f, 0.1f, 1}, false);
    view->rareBadgeText = SceneBuilder::AddText(GameObject::CreateStretchedUI("Text", view->rareBadgeObj->transform()),
                                                {.fontSize = 22, .alignment = engine::TextAnchor::MiddleCenter});
    view->limitBadgeObj = Place("LimitBadge", at, {1, 1}, {-60, 10}, {220, 90});
    SceneBuilder::AddImage(view->limitBadgeObj.Get(), Color{0.2f, 0.5f, 0.2f, 1}, false);
    // Three lines, each 30 high, fill the badge's 90: they are placed 15, 45 and 75 below its top.
    // The title is fixed here; the other two are left for the view to fill.
    Transform* limit = view->limitBadgeObj->transform();
    view->limitBadgeTitle = TextAt("Title", limit, {0.5f, 1}, {0, -15}, {210, 30},
                                   {.fontSize = 20, .alignment = engine::TextAnchor::MiddleCenter}, "時間限定");
    view->limitBadgeText = TextAt("Text", limit, {0.5f, 0.5f}, {0, 0}, {210, 30},
                                  {.fontSize = 20, .alignment = engine::TextAnchor::MiddleCenter});
    view->limitBadgeTimeRemain = TextAt("TimeRemain", limit, {0.5f, 0}, {0, 15}, {210, 30},
                                        {.fontSize = 20, .alignment = engine::TextAnchor::MiddleCenter});
    // These parts depend on the offer, so a fresh button shows none of them. Their texts are
    // children and disappear with them, except the discounted price, which is an object of its own
    // and therefore listed separately.
    for (GameObject* part : {view->imgCross.Get(), view->imgArrow.Get(), view->ballon.Get(),
                             view->discountGemText->gameObject(), view->rareBadgeObj.Get(), view->limitBadgeObj.Get()})
        part->SetActive(false);
    return view;
}

GachaTabView* BuildTabTemplate() {
    GameObject* root = GameObject::CreateTemplate("Tab", true);
    // The column that receives the tabs does not control child sizes, so the tab's own rectangle
    // has to carry the size. The layout element repeats the same numbers; change both together.
    root->rectTransform()->sizeDelta = {300, 150};
    SceneBuilder::AddLayoutElement(root, 300, 150);
    engine::Image* face = SceneBuilder::AddImage(root, Color{0.3f, 0.22f, 0.16f, 1});
    auto* toggle = root->AddComponent<engine::Toggle>();
    toggle->targetGraphic = face;
    // Switched off without raising the change event, so that building a tab is not taken for a
    // selection.
    toggle->SetIsOnWithoutNotify(false);
    auto* tab = root->AddComponent<GachaTabView>();
    tab->toggle = toggle;
    GameObject* image = GameObject::CreateStretchedUI("Image", root->transform());
    tab->image = SceneBuilder::AddImage(image, Color::white(), false);
    tab->title = SceneBuilder::AddText(GameObject::CreateStretchedUI("Title", root->transform()), kLabel);
    // Created after picture and title, so it is drawn over them in the top right corner.
    GameObject* badge = Place("Badge", root->transform(), {1, 1}, {-70, -20}, {140, 36});
    SceneBuilder::AddImage(badge, Color{0.9f, 0.1f, 0.1f, 1}, false);
    tab->badge = badge;
    tab->textBadge = SceneBuilder::AddText(GameObject::CreateStretchedUI("Text", badge->transform()),
                                           {.fontSize = 18, .alignment = engine::TextAnchor::MiddleCenter});
    badge->SetActive(false);
    return tab;
}

// Both anchors span the root, so the size is a margin: 360 off the width and, with the shift of
// 160, 340 free on the left and 20 on the right. The tab column ends at 20 + 300 = 320, which
// leaves 20 between the two. Changing the column's width means changing these numbers as well.
GachaBannerCellView* BuildBanner(GameObject* root) {
    GameObject* object = GameObject::CreateUI("Banner", root->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {160, -40},
                                              {-360, -420});
    auto* banner = object->AddComponent<GachaBannerCellView>();
    // The parts hang below a separate object, so they can be hidden while the object carrying the
    // banner component stays active.
    GameObject* content = GameObject::CreateStretchedUI("Content", object->transform());
    banner->content = content;
    Transform* at = content->transform();
    // The picture takes the upper 65 percent. Hint and detail button are anchored to the same 0.35
    // line and lie 60 above it, over the picture's lower edge, at whatever height the banner has.
    GameObject* picture = GameObject::CreateUI("BannerImage", at, {0, 0.35f}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    banner->bannerImage = SceneBuilder::AddImage(picture, Color::white(), false);
    GameObject* footer = GameObject::CreateUI("Footer", at, {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 30});
    banner->footerImage = SceneBuilder::AddImage(footer, Color{0.3f, 0.2f, 0.1f, 1}, false);
    banner->hintText = TextAt("Hint", at, {0.5f, 0.35f}, {0, 60}, {900, 100});
    banner->timeRemainingText = TextAt("TimeRemaining", at, {1, 1}, {-200, -30}, {380, 50});
    GameObject* info = Place("Info", at, {0, 1}, {200, -30}, {380, 50});
    SceneBuilder::AddImage(info, Color{0.8f, 0.5f, 0.1f, 1}, false);
    banner->objInfo = info;
    banner->infoText = SceneBuilder::AddText(GameObject::CreateStretchedUI("Text", info->transform()), kLabel, "おまけ付き！");
    GameObject* detail = Place("DetailButton", at, {1, 0.35f}, {-110, 60}, {200, 70});
    banner->detailButton = SoundingButton(detail, kSwitchColor);
    banner->detailButtonText = SceneBuilder::AddLabel(detail, "詳細", kLabel);

    // Plain and discount buttons use the same rectangle, starting 60 above the bottom and so clear
    // of the 30-high footer. They stand in for each other: the discount set starts hidden, and a
    // switch has to turn one off and the other on.
    GameObject* plain = GameObject::CreateUI("DefaultButtons", at, {0, 0}, {1, 0}, {0.5f, 0}, {0, 60}, {0, 200});
    banner->objDefaultButtons = plain;
    banner->singleButton = BuildDrawButton<GachaButtonController>("Single", plain->transform(), -230);
    banner->multipleButton = BuildDrawButton<GachaButtonController>("Multiple", plain->transform(), 230);
    GameObject* discount = GameObject::CreateUI("DiscountButtons", at, {0, 0}, {1, 0}, {0.5f, 0}, {0, 60}, {0, 200});
    banner->objDiscountButtons = discount;
    banner->singleButtonDiscount = BuildDiscountButton("Single", discount->transform(), -230);
    banner->multipleButtonDiscount = BuildDiscountButton("Multiple", discount->transform(), 230);
    discount->SetActive(false);
    return banner;
}

// Creates the root first and then attaches tabs, banner, tickets and pool button, storing each in
// the controller as it goes.
void BuildGacha(engine::Scene&) {
    GameObject* root = SceneBuilder::CreateScreenRoot(GachaSceneController::SceneName,
                                                      SubScenes::All(), Color{0.12f, 0.1f, 0.16f, 1});
    auto* controller = root->AddComponent<GachaSceneController>();

    GameObject* tabs = GameObject::CreateUI("Tabs", root->transform(), {0, 0}, {0, 1}, {0, 0.5f}, {20, -40}, {300, -420});
    // Child control and forced expansion are off, so tabs keep their 300 by 150 and stack with a
    // spacing of 12 instead of being stretched over the column.
    SceneBuilder::AddColumn(tabs, {.spacing = 12, .childControlWidth = false, .childControlHeight = false,
                                   .childForceExpandWidth = false, .childForceExpandHeight = false});
    auto* group = tabs->AddComponent<engine::ToggleGroup>();
    auto* tabController = tabs->AddComponent<GachaTypeTabController>();
    tabController->toggleGroup = group;
    tabController->parentTabs = tabs->rectTransform();
    tabController->tabTemplate = BuildTabTemplate();
    controller->gachaTypeTabController = tabController;

    controller->bannerCellView = BuildBanner(root);

    GameObject* tickets = GameObject::CreateUI("Tickets", root->transform(), {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {160, -170},
                                               {900, 50});
    auto* ticketView = tickets->AddComponent<NumberOfTicketViewController>();
    // Slots are placed at 150, 450 and 750 from the left edge of the 900-wide row; at 280 wide
    // they leave 20 between neighbours. A fourth slot would need a wider row.
    for (int i = 0; i < 3; ++i)
        ticketView->textGachaTickets.emplace_back(
            TextAt("Slot" + std::to_string(i), tickets->transform(), {0, 0.5f}, {150.0f + 300 * i, 0}, {280, 50}));
    controller->numberOfTicketViewController = ticketView;

    GameObject* pool = Place("PoolButton", root->transform(), {1, 0}, {-170, 90}, {300, 100});
    controller->poolButton = SoundingButton(pool, kSwitchColor);
    SceneBuilder::AddLabel(pool, "妖怪広場", kLabel);

    // Comes last, when the controller's references are set, so code that runs on activation finds
    // its views in place.
    root->SetActive(true);
}

// ---- The detail box -------------------------------------------------------------------------------

UITab* PageTab(const std::string& name, Transform* parent, float x, const std::string& label) {
    // The two tabs sit at -195 and 195, 390 apart for a width of 380, which leaves a gap of 10.
    GameObject* object = Place(name, parent, {0.5f, 0.5f}, {x, 0}, {380, 80});
    engine::Image* face = SceneBuilder::AddImage(object, kSwitchColor);
    auto* toggle = object->AddComponent<engine::Toggle>();
    toggle->targetGraphic = face;
    toggle->SetIsOnWithoutNotify(false);
    SceneBuilder::AddText(GameObject::CreateStretchedUI("Label", object->transform()), kLabel, label);
    auto* tab = object->AddComponent<UITab>();
    tab->toggle = toggle;
    return tab;
}

// Returns the root with both components on it: the box holds the tabs and the cancel button, the
// view holds the content parts and templates.
GameObject* BuildDetailBox() {
    GameObject* root = MessageBoxFrame::Create("MessageBoxGachaDetail", {1000, 1700});
    auto* box = root->AddComponent<MessageBoxGachaDetail>();
    auto* view = root->AddComponent<GachaDetailView>();
    box->detailView = view;

    box->frameCancelButton = MessageBoxFrame::AddCancelButton(root, kLabel, 65, false);

    GameObject* tabs = Place("Tabs", root->transform(), {0.5f, 1}, {0, -170}, {800, 80});
    auto* group = tabs->AddComponent<engine::ToggleGroup>();
    auto* tabController = tabs->AddComponent<UITabController>();
    tabController->toggleGroup = group;
    box->tabController = tabController;
    // The list order matches the order on screen, left to right, so a position in it identifies
    // the page.
    box->tabPages = {PageTab("TabGacha", tabs->transform(), -195, "ガチャ詳細"),
                     PageTab("TabCharacter", tabs->transform(), 195, "キャラクター")};

    // In the box of 1000 by 1700 the margins give an area of 920 by 1360. The native page below
    // uses the same numbers, so either can fill the same space.
    GameObject* area = GameObject::CreateUI("WebView", root->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -60},
                                            {-80, -340});
    WebViewScene::AddWebView(area);
    view->objWebView = area;

    GameObject* page = GameObject::CreateUI("Page", root->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -60},
                                            {-80, -340});
    SceneBuilder::AddImage(page, Color::white(), false);
    view->objPage = page;
    // Occupies 20 to 320 below the top of the page. The tables further down start at 360 and end
    // 120 above the bottom, where the notice has its place; a taller rate table needs those
    // numbers moved too.
    GameObject* rates = GameObject::CreateUI("RateTable", page->transform(), {0, 1}, {1, 1}, {0.5f, 1}, {0, -20},
                                             {-40, 300});
    SceneBuilder::AddColumn(rates, {.spacing = 4, .childForceExpandHeight = false});
    view->rectRateTable = rates->rectTransform();
    // One row serves as the pattern for the rate table. The width of -1 asks for nothing and
    // leaves it to the column, while the height is fixed at 50.
    GameObject* row = GameObject::CreateUI("Row", rates->transform());
    SceneBuilder::AddLayoutElement(row, -1, 50);
    view->rowTemplate = row;
    view->textRateTableColItem = TextAt("Item", row->transform(), {0, 0.5f}, {220, 0}, {400, 50}, kDark);
    view->textRateTableColPercent = TextAt("Percent", row->transform(), {1, 0.5f}, {-120, 0}, {200, 50}, kDark);

    GameObject* tables = GameObject::CreateUI("Tables", page->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -120},
                                              {-40, -480});
    SceneBuilder::AddColumn(tables, {.spacing = 12, .childForceExpandHeight = false});
    view->rectLayout = tables->rectTransform();
    GameObject* table = GameObject::CreateUI("Table", tables->transform());
    SceneBuilder::AddLayoutElement(table, -1, 260);
    view->tableTemplate = table;
    GameObject* titleImage = GameObject::CreateUI("TitleImage", table->transform(), {0, 1}, {1, 1}, {0.5f, 1}, {0, 0},
                                                  {0, 50});
    view->imageRareTableTitle = SceneBuilder::AddImage(titleImage, Color::white(), false);
    view->textRareTableTitle = SceneBuilder::AddText(GameObject::CreateStretchedUI("Title", titleImage->transform()), kDark);
    // Fills what the title strip leaves: 50 less than the table's height, shifted down by 25, so
    // it starts right below the strip. Of 260 that leaves 210, enough for thumbnails of 160.
    GameObject* cells = GameObject::CreateUI("Group", table->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -25},
                                             {0, -50});
    SceneBuilder::AddRow(cells, {.spacing = 8, .childControlWidth = false, .childControlHeight = false,
                                 .childForceExpandWidth = false, .childForceExpandHeight = false});
    // Placed beside the group and not inside it, so the pattern itself takes no slot in the row.
    GameObject* thumbnail = GameObject::CreateUI("Thumbnail", table->transform(), {0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f},
                                                 {0, 0}, {160, 160});
    SoundingButton(thumbnail, Color::white());
    view->thumbnailTemplate = thumbnail;

    // Five texts without content, named "1" to "5", that carry one colour per rarity: rarity 3
    // takes colours[2]. The parent is inactive, so they are never drawn from here. A sixth rarity
    // needs another colour, or the index runs past the array.
    GameObject* rarities = GameObject::CreateUI("RarityTexts", root->transform());
    const Color colours[] = {{0.6f, 0.6f, 0.6f, 1}, {0.3f, 0.6f, 0.9f, 1}, {0.9f, 0.7f, 0.1f, 1},
                             {0.9f, 0.2f, 0.3f, 1}, {0.6f, 0.2f, 0.9f, 1}};
    for (int rarity = 1; rarity <= 5; ++rarity)
        SceneBuilder::AddText(GameObject::CreateUI(std::to_string(rarity), rarities->transform()),
                              {.color = colours[rarity - 1]});
    rarities->SetActive(false);
    view->rarityTexts = rarities;
    view->textNotice = TextAt("Notice", page->transform(), {0.5f, 0}, {0, 40}, {880, 60}, {.fontSize = 22, .color = kTextColor});
    return root;
}

}  // namespace

// Hands over the builder functions without running them; the objects come into being when the
// scene or the box is asked for. It therefore has to run before the first request for either name.
void GachaScene::Register() {
    engine::SceneRegistry::Instance().Register(GachaSceneController::SceneName, BuildGacha);
    MessageBoxTemplate::Register(MessageBoxGachaDetail::TemplatePath, BuildDetailBox);
}

}  // namespace game
