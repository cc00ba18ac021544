/*
 * Builds in code the objects of the management screen, its grid rows and party pages, and the
 * templates of its message boxes and menu balloon. Register hands the builder functions to the
 * scene, message box and resource registries. BuildManagement assembles the screen from the small
 * helpers before it and stores the parts in the fields of the controllers, which use them at run
 * time. The command window controller is shared between the screen's controller and the party
 * editor's, so it has to be built before it is passed on. Several parts find their text through a
 * child named "Label", a name the helpers must keep.
 */
#include "screens/roster/ManagementScene.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/LayoutGroup.h"
#include "engine/LegacyAnimation.h"
#include "engine/RecyclingScroller.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/ScrollRect.h"
#include "engine/Selectable.h"
#include "engine/Transform.h"
#include "framework/AfterTitleOverlayScenes.h"
#include "framework/ClickAudio.h"
#include "framework/SceneBuilder.h"
#include "framework/SceneParts.h"
#include "screens/roster/CommandWindowController.h"
#include "screens/roster/FilterUIItem.h"
#include "screens/roster/FollowerCellView.h"
#include "screens/roster/FollowerCommandWindow.h"
#include "screens/roster/FollowerFilterUI.h"
#include "screens/roster/ManagementSceneController.h"
#include "screens/roster/ManagementScrollerController.h"
#include "screens/roster/MenuBalloonUI.h"
#include "screens/roster/MessageBoxEnemyFilterDetail.h"
#include "screens/roster/MessageBoxFollowerFilterDetail.h"
#include "screens/roster/MessageBoxSort.h"
#include "screens/roster/OrderTypeItem.h"
#include "screens/roster/OrderTypeItemTabController.h"
#include "screens/roster/PartyEditButtonController.h"
#include "screens/roster/MessageBoxAutoEdit.h"
#include "screens/roster/MessageBoxPartySlotList.h"
#include "engine/InputField.h"
#include "screens/roster/DraggingPartyFollowerView.h"
#include "screens/roster/EditablePartyView.h"
#include "screens/roster/PartyDragHandler.h"
#include "screens/roster/PartyEditorController.h"
#include "screens/roster/PartyFollowerView.h"
#include "screens/roster/PartyView.h"
#include "screens/roster/PartyWindowLayoutSync.h"
#include "screens/roster/PartyEditorView.h"
#include "screens/roster/PartyMenuButtonController.h"
#include "screens/roster/RarityTexts.h"
#include "screens/roster/RosterWidgets.h"
#include "screens/roster/RowFacilityCellView.h"
#include "screens/roster/RowFollowerCellView.h"
#include "screens/roster/SmallFollowerStatusView.h"
#include "screens/roster/SmallStatusGauge.h"
#include "screens/roster/SortButtonController.h"
#include "screens/roster/SortTypeItem.h"
#include "screens/roster/SortTypeItemTabController.h"
#include "screens/roster/TextStatusView.h"
#include "ui/DisplayObjectTabController.h"
#include "ui/MessageBoxFrame.h"
#include "ui/MessageBoxTemplate.h"
#include "ui/PageNation.h"
#include "ui/UITab.h"

namespace game {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;

namespace {

using palette::kButtonColor;
using palette::kSwitchColor;
using palette::kTextColor;
const Color kCellColor{0.22f, 0.18f, 0.14f, 1};
const Color kWindowColor{0.10f, 0.08f, 0.06f, 0.92f};
const Color kGaugeBackColor{0.35f, 0.30f, 0.25f, 1};

// The first two styles keep the default colour of TextStyle and serve the dark screen parts and
// the buttons. kDark sets the palette's text colour for the message boxes and their light choice
// faces.
const TextStyle kSmall{.fontSize = 24, .alignment = engine::TextAnchor::MiddleCenter};
const TextStyle kButtonText{.fontSize = 30, .alignment = engine::TextAnchor::MiddleCenter};
const TextStyle kDark{.fontSize = 28, .alignment = engine::TextAnchor::MiddleCenter, .color = kTextColor};

// The grid's geometry: the scroll view takes the screen below the top bar; rows are 300 high.
constexpr float kGridTop = 420;
// Both row templates use this height. A cell of 290 plus the padding of 5 above and 5 below in
// RowLayout gives exactly 300, so a taller cell needs a taller row.
constexpr float kRowHeight = 300;
// Shared by the editor's panel and the page template, so that a page fills the panel from top to
// bottom. Changing one without the other would leave a gap or cut the page off.
constexpr float kPartyEditorHeight = 300;
constexpr float kPartyPageWidth = 1080;

// The arguments are name, parent, anchor, position and size. The anchor runs from {0, 0} at the
// lower left to {1, 1} at the upper right of the parent, which is why positions at upper anchors
// have a negative y.
constexpr auto Place = &SceneBuilder::Place;

// The text ends up on a child named "Label". Callers that change the text later pass an empty
// string here and fetch that child by name, so the two must stay in step.
engine::Button* LabeledButton(GameObject* g, const std::string& label, Color color = kButtonColor) {
    g->AddComponent<ClickAudio>();
    return SceneBuilder::AddLabeledButton(g, color, label, kButtonText);
}

// Builds a bar for display: the track image takes no pointer hits and the slider is not
// interactable, so the player cannot drag it. The optional out parameter hands back the fill image
// to callers that recolour it; left null, the image stays reachable through the slider's fillRect.
engine::Slider* Slider(const std::string& name, Transform* parent, Vector2 position, Vector2 size, Color fillColor,
                       engine::Image** fill = nullptr) {
    GameObject* g = Place(name, parent, {0.5f, 0.5f}, position, size);
    SceneBuilder::AddImage(g, kGaugeBackColor, false);
    GameObject* fillObject = GameObject::CreateStretchedUI("Fill", g->transform());
    engine::Image* image = SceneBuilder::AddImage(fillObject, fillColor, false);
    if (fill) *fill = image;
    auto* slider = g->AddComponent<engine::Slider>();
    slider->fillRect = fillObject->rectTransform();
    slider->SetInteractable(false);
    return slider;
}

// Places two sliders of equal size on the same spot, one for the corrected value and one for the
// base value. The single local pointer is overwritten by each Slider call, so the fill image has
// to be stored in the gauge before the next call.
SmallStatusGauge* Gauge(const std::string& name, Transform* parent, Vector2 position, Vector2 size) {
    GameObject* g = Place(name, parent, {0.5f, 0.5f}, position, size);
    auto* gauge = g->AddComponent<SmallStatusGauge>();
    engine::Image* fill = nullptr;
    gauge->correctedSlider = Slider("Corrected", g->transform(), {0, 0}, size, Color{0, 0.4f, 0, 1}, &fill);
    gauge->correctedFillImage = fill;
    gauge->baseSlider = Slider("Base", g->transform(), {0, 0}, size, Color{0.3f, 0.6f, 0, 1}, &fill);
    gauge->baseFillImage = fill;
    return gauge;
}

// The position is fixed, so the texts made for one status row lie on top of each other. They are
// legible only when one at a time is shown; the view receives a separate field for each to choose
// from.
TextStatusView* ValueText(const std::string& name, Transform* parent) {
    GameObject* g = Place(name, parent, {0.5f, 0.5f}, {50, -20}, {120, 30});
    auto* view = g->AddComponent<TextStatusView>();
    view->baseText = SceneBuilder::AddText(g, kSmall);
    return view;
}

// The status row under a follower cell.
SmallFollowerStatusView* BuildStatusRow(Transform* parent) {
    GameObject* root = Place("StatusRow", parent, {0.5f, 0}, {0, 40}, {240, 70});
    auto* view = root->AddComponent<SmallFollowerStatusView>();
    // The four bars stand 16 apart at 24, 8, -8 and -24. Each is 12 high, which leaves gaps of 4
    // and puts the outer edges at 30 and -30, inside the row's height of 70. The common parent
    // lets the view switch them together.
    GameObject* group = GameObject::CreateStretchedUI("Gauges", root->transform());
    view->gaugeGroup = group;
    view->hpSlider = Gauge("HpGauge", group->transform(), {0, 24}, {220, 12});
    view->attackSlider = Gauge("AttackGauge", group->transform(), {0, 8}, {220, 12});
    // Speed and recast are plain sliders without the base and corrected pair that health and
    // attack have, so no fill image is asked for.
    view->moveSpeedSlider = Slider("MoveSpeed", group->transform(), {0, -8}, {220, 12}, Color{0, 0.43f, 0.82f, 1});
    view->recastSlider = Slider("Recast", group->transform(), {0, -24}, {220, 12}, Color{0.35f, 0.35f, 0.35f, 1});

    // The name comes from the view's own constant and not from a literal here, so that both sides
    // keep using the same one.
    GameObject* rarityRoot = GameObject::CreateStretchedUI(SmallFollowerStatusView::RarityObjectName, root->transform());
    view->rarityLabel = RosterWidgets::AddRarityTexts(rarityRoot, kSmall);

    // The name and the values share the height -20, with the name to the left and the values to
    // the right, under the detail gauge at 16. Together they form the view of a single parameter,
    // as an alternative to the four bars.
    view->parameterNameText = SceneBuilder::AddText(Place("ParameterName", root->transform(), {0.5f, 0.5f}, {-60, -20}, {120, 30}), kSmall);
    view->detailStatusGauge = Gauge("DetailGauge", root->transform(), {0, 16}, {220, 16});
    view->hpText = ValueText("HpValue", root->transform());
    view->attackText = ValueText("AttackValue", root->transform());
    view->moveDistancePerSecondText = ValueText("MoveValue", root->transform());
    view->dispatchCooldownSecondsText = ValueText("RecastValue", root->transform());
    view->maxAttackRangeText = ValueText("RangeValue", root->transform());
    view->knockbackCountText = ValueText("KnockbackValue", root->transform());
    view->attackCooldownSecondsText = ValueText("AttackCooldownValue", root->transform());
    view->statusViewSettings.hp = {1, 10000};
    view->statusViewSettings.attack = {1, 3000};
    view->statusViewSettings.moveSpeed = {1, 150};
    view->statusViewSettings.recastTime = {1, 60};
    view->statusViewSettings.distance = {1, 1};
    return view;
}

// A follower cell: the whole cell is its button.
RowFollowerCellView* BuildFollowerCell(Transform* parent, const std::string& name, bool withButton) {
    // Without a button the cell is a mere picture, as in the command window: the face takes no
    // pointer hits and the cell's button field stays unset, so code that uses the field has to
    // check it.
    GameObject* root = GameObject::CreateUI(name, parent);
    // The size is given twice, once for the rectangle itself and once for the layout element.
    // RowLayout does not control child sizes, so the rectangle's own size is what shows; keep both
    // equal.
    root->rectTransform()->sizeDelta = {250, 290};
    SceneBuilder::AddLayoutElement(root, 250, 290);
    auto* cell = root->AddComponent<RowFollowerCellView>();
    engine::Image* face = SceneBuilder::AddImage(root, kCellColor, withButton);
    if (withButton) cell->button = SceneBuilder::AddButton(root, face);
    cell->nameText = SceneBuilder::AddText(Place("Name", root->transform(), {0.5f, 1}, {0, -20}, {240, 34}), kSmall);
    cell->thumbnailImage = SceneBuilder::AddImage(Place("Thumbnail", root->transform(), {0.5f, 1}, {0, -110}, {140, 140}),
                                                  Color::white(), false);
    cell->costText = SceneBuilder::AddText(Place("Cost", root->transform(), {0, 0}, {60, 95}, {110, 30}), kSmall);
    cell->levelText = SceneBuilder::AddText(Place("Level", root->transform(), {1, 0}, {-60, 95}, {110, 30}), kSmall);
    cell->statusView = BuildStatusRow(root->transform());
    // The badge starts active, unlike the ready icon below, which is hidden at once. Whoever fills
    // the cell therefore has to switch the badge off for a follower that is not new.
    GameObject* badge = Place("New", root->transform(), {0, 1}, {40, -40}, {70, 30});
    SceneBuilder::AddImage(badge, Color{0.9f, 0.2f, 0.2f, 1}, false);
    SceneBuilder::AddText(GameObject::CreateStretchedUI("Label", badge->transform()), kSmall, "NEW");
    cell->newBadge = badge;
    GameObject* ready = Place("Ready", root->transform(), {1, 1}, {-30, -40}, {44, 44});
    SceneBuilder::AddImage(ready, Color{0.2f, 0.7f, 0.3f, 1}, false);
    SceneBuilder::AddText(GameObject::CreateStretchedUI("Label", ready->transform()), kSmall, "出");
    ready->SetActive(false);
    cell->readyIcon = ready;
    return cell;
}

// The cell always comes with a button. The command window, which uses the same cell as a picture,
// turns that button off after building it.
RowFacilityCellView* BuildFacilityCell(Transform* parent, const std::string& name) {
    GameObject* root = GameObject::CreateUI(name, parent);
    root->rectTransform()->sizeDelta = {330, 290};
    SceneBuilder::AddLayoutElement(root, 330, 290);
    auto* cell = root->AddComponent<RowFacilityCellView>();
    engine::Image* face = SceneBuilder::AddImage(root, kCellColor, true);
    cell->button = SceneBuilder::AddButton(root, face);
    cell->iconImage = SceneBuilder::AddImage(Place("Icon", root->transform(), {0.5f, 1}, {0, -110}, {150, 150}),
                                             Color::white(), false);
    cell->nameText = SceneBuilder::AddText(Place("Name", root->transform(), {0.5f, 0}, {0, 80}, {320, 34}), kSmall);
    cell->levelText = SceneBuilder::AddText(Place("Level", root->transform(), {0.5f, 0}, {0, 35}, {320, 34}), kSmall);
    return cell;
}

// Cells keep their own size and line up from the left, so a row that is not full does not spread
// out. In a row 1080 wide four follower cells fit, 20 + 4 * 250 + 3 * 10 + 20 = 1070, or three
// facility cells, 20 + 3 * 330 + 2 * 10 + 20 = 1050. Wider cells or spacing would lower these
// counts.
LayoutSettings RowLayout() {
    return {.padding = {20, 20, 5, 5},
            .spacing = 10,
            .childAlignment = engine::TextAnchor::MiddleLeft,
            .childControlWidth = false,
            .childControlHeight = false,
            .childForceExpandWidth = false,
            .childForceExpandHeight = false};
}

FollowerCellView* BuildFollowerRow() {
    GameObject* root = GameObject::CreateTemplate("FollowerRow", true);
    root->rectTransform()->sizeDelta = {1080, kRowHeight};
    SceneBuilder::AddRow(root, RowLayout());
    auto* row = root->AddComponent<FollowerCellView>();
    // The template cell is itself a child of the row, named as its first slot, and so takes up a
    // place in the row's layout.
    row->cellTemplate = BuildFollowerCell(root->transform(), "Slot0", true);
    return row;
}

FacilityCellView* BuildFacilityRow() {
    GameObject* root = GameObject::CreateTemplate("FacilityRow", true);
    root->rectTransform()->sizeDelta = {1080, kRowHeight};
    SceneBuilder::AddRow(root, RowLayout());
    auto* row = root->AddComponent<FacilityCellView>();
    // Here the template cell lives in a holder of its own outside the row, unlike in the follower
    // row. The row starts empty and the template takes no room in its layout.
    GameObject* cellHolder = GameObject::CreateTemplate("FacilityCell", true);
    row->cellTemplate = BuildFacilityCell(cellHolder->transform(), "Slot");
    return row;
}

// A party slot: thumbnail, cost with its icon, and the highlight under a dragged member.
PartyFollowerView* BuildPartySlot(Transform* parent, const std::string& name) {
    GameObject* slot = GameObject::CreateUI(name, parent);
    slot->rectTransform()->sizeDelta = {80, 80};
    SceneBuilder::AddLayoutElement(slot, 80, 80);
    // The faint image is the slot's surface for the pointer, so an empty slot can be hit over its
    // whole area. The images laid over it are left out of hit testing.
    SceneBuilder::AddImage(slot, Color{1, 1, 1, 0.08f}, true);
    auto* member = slot->AddComponent<PartyFollowerView>();
    member->characterImage = SceneBuilder::AddImage(GameObject::CreateStretchedUI("Character", slot->transform()), Color::white(), false);
    member->costIconImage = SceneBuilder::AddImage(Place("CostIcon", slot->transform(), {0, 0}, {14, 14}, {24, 24}), kSwitchColor, false);
    member->costText = SceneBuilder::AddText(Place("Cost", slot->transform(), {0.5f, 0}, {10, 14}, {56, 28}), kSmall);
    // The text is taken out of hit testing as well, so that a press on the cost number lands on
    // the slot's own image.
    member->costText->raycastTarget = false;
    // Added last so that it lies over the character and the cost, and hidden until a dragged
    // member is above the slot.
    GameObject* effect = GameObject::CreateStretchedUI("Highlight", slot->transform());
    SceneBuilder::AddImage(effect, Color{1, 0.9f, 0.3f, 0.35f}, false);
    effect->SetActive(false);
    member->effectObject = effect;
    return member;
}

// Gives a command window an animation with one clip of 0.2 seconds. Automatic play is off, since
// the window decides when it opens; otherwise the clip would run as soon as the object became
// active.
engine::Animation* ScaleAnimation(GameObject* g) {
    auto* animation = g->AddComponent<engine::Animation>();
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = "Open";
    clip->length = 0.2f;
    animation->SetClip(clip);
    animation->playAutomatically = false;
    return animation;
}

// The two command windows, hanging below their target's origin.
void BuildCommandWindows(GameObject* root, ManagementSceneController* controller) {
    // The holder covers the whole screen, and the windows are anchored to its centre. The pivot in
    // each call decides which edge sits on the point where the window is placed: y 1 is the upper
    // edge, so the window extends downwards, and y 0 the lower edge.
    GameObject* holder = GameObject::CreateStretchedUI("CommandWindows", root->transform());
    auto* windows = holder->AddComponent<CommandWindowController>();
    controller->commandWindowController = windows;

    GameObject* follower = GameObject::CreateUI("FollowerCommandWindow", holder->transform(), {0.5f, 0.5f}, {0.5f, 0.5f},
                                                {0.5f, 1}, {0, 0}, {520, 420});
    // The background takes pointer hits, so a press between the buttons stays in the window and
    // does not reach the grid beneath.
    SceneBuilder::AddImage(follower, kWindowColor, true);
    auto* followerWindow = follower->AddComponent<FollowerCommandWindow>();
    followerWindow->scaleAnimation = ScaleAnimation(follower);
    followerWindow->followerView = BuildFollowerCell(Place("FollowerView", follower->transform(), {0, 1}, {140, -160}, {250, 290})->transform(),
                                                     "Cell", false);
    GameObject* main = Place("CommandButton", follower->transform(), {1, 1}, {-120, -80}, {220, 100});
    followerWindow->commandButton = LabeledButton(main, "");
    // The button is made with an empty text, and the window gets the Text itself so that it can
    // write the caption for the follower at hand.
    followerWindow->commandButtonLabel = main->transform()->Find("Label")->gameObject()->GetComponent<engine::Text>();
    GameObject* extension = Place("ExtensionButton", follower->transform(), {1, 1}, {-120, -200}, {220, 100});
    followerWindow->extensionButtonObject = extension;
    followerWindow->extensionCommandButton = LabeledButton(extension, "", kSwitchColor);
    followerWindow->extensionCommandButtonLabel = extension->transform()->Find("Label")->gameObject()->GetComponent<engine::Text>();
    // The three buttons stand 120 apart at -80, -200 and -320, which leaves 20 between buttons of
    // height 100. A fourth one at -440 would fall outside the window's height of 420.
    GameObject* form = Place("EvolutionStepChangeButton", follower->transform(), {1, 1}, {-120, -320}, {220, 100});
    followerWindow->evolutionStepChangeButton = LabeledButton(form, ManagementScene::EvolutionStepChangeLabel, kSwitchColor);
    windows->followerCommandWindow = followerWindow;

    GameObject* facility = GameObject::CreateUI("FacilityCommandWindow", holder->transform(), {0.5f, 0.5f}, {0.5f, 0.5f},
                                                {0.5f, 1}, {0, 0}, {520, 340});
    SceneBuilder::AddImage(facility, kWindowColor, true);
    auto* facilityWindow = facility->AddComponent<FacilityCommandWindow>();
    facilityWindow->scaleAnimation = ScaleAnimation(facility);
    GameObject* facilityViewHolder = Place("FacilityView", facility->transform(), {0, 1}, {180, -160}, {330, 290});
    facilityWindow->facilityView = BuildFacilityCell(facilityViewHolder->transform(), "Cell");
    // In this window the facility cell is only a picture, so its button must not react. The
    // follower window reaches the same result by building its cell without a button.
    if (engine::Button* b = facilityWindow->facilityView->button.Get()) b->SetInteractable(false);
    GameObject* powerUp = Place("CommandButton", facility->transform(), {1, 1}, {-100, -80}, {180, 100});
    facilityWindow->commandButton = LabeledButton(powerUp, "強化");
    windows->facilityCommandWindow = facilityWindow;

    // The party member's window stands above its slot, at the foot of the screen.
    GameObject* member = GameObject::CreateUI("PartyFollowerCommandWindow", holder->transform(), {0.5f, 0.5f}, {0.5f, 0.5f},
                                              {0.5f, 0}, {0, 0}, {560, 380});
    SceneBuilder::AddImage(member, kWindowColor, true);
    auto* memberWindow = member->AddComponent<PartyFollowerCommandWindow>();
    memberWindow->scaleAnimation = ScaleAnimation(member);
    PartyFollowerView* preview = BuildPartySlot(member->transform(), "PartyFollowerView");
    // BuildPartySlot sets a size but no position, as its slots normally stand in a layout row.
    // Here there is no layout, so the slot is fixed by hand to the window's upper left corner.
    preview->gameObject()->rectTransform()->anchorMin = preview->gameObject()->rectTransform()->anchorMax = {0, 1};
    preview->gameObject()->rectTransform()->anchoredPosition = {70, -70};
    // The slot's surface is switched off for the pointer, so the preview does not behave like a
    // party slot that can be pressed or dragged.
    if (auto* hit = preview->gameObject()->GetComponent<engine::Image>()) hit->raycastTarget = false;
    memberWindow->partyFollowerView = preview;
    memberWindow->characterNameText = SceneBuilder::AddText(Place("Name", member->transform(), {0.5f, 1}, {60, -45}, {400, 50}), kButtonText);
    memberWindow->levelText = SceneBuilder::AddText(Place("Level", member->transform(), {0.5f, 1}, {60, -100}, {400, 50}), kButtonText);
    GameObject* detail = Place("CommandButton", member->transform(), {0.5f, 0}, {-135, 190}, {250, 100});
    memberWindow->commandButton = LabeledButton(detail, "");
    memberWindow->commandButtonLabel = detail->transform()->Find("Label")->gameObject()->GetComponent<engine::Text>();
    // This button and the one before it stand side by side. At 135 to either side and 250 wide
    // they reach from 10 to 260 from the middle, which leaves 20 between them and 20 to the edges
    // of the 560 wide window.
    GameObject* memberForm = Place("EvolutionStepChangeButton", member->transform(), {0.5f, 0}, {135, 190}, {250, 100});
    memberWindow->evolutionStepChangeButton = LabeledButton(memberForm, ManagementScene::EvolutionStepChangeLabel, kSwitchColor);
    GameObject* removal = Place("ExtensionButton", member->transform(), {0.5f, 0}, {0, 70}, {250, 100});
    // Removing the member takes the place of the extension command. Its caption is fixed, so no
    // label is handed to the window, unlike for the command button.
    memberWindow->extensionButtonObject = removal;
    memberWindow->extensionCommandButton = LabeledButton(removal, ManagementScene::RemoveMemberLabel, kSwitchColor);
    windows->partyFollowerCommandWindow = memberWindow;
}

// The toggle is set to off without notifying, so that building a tab does not count as a
// selection. It joins no group here; the group goes to the tab controller.
UITab* Tab(const std::string& name, GameObject* parent, float x, const std::string& label) {
    GameObject* object = Place(name, parent->transform(), {0.5f, 0.5f}, {x, 0}, {240, 80});
    engine::Image* face = SceneBuilder::AddImage(object, Color{0.3f, 0.22f, 0.16f, 1});
    auto* toggle = object->AddComponent<engine::Toggle>();
    toggle->targetGraphic = face;
    toggle->SetIsOnWithoutNotify(false);
    SceneBuilder::AddText(GameObject::CreateStretchedUI("Label", object->transform()), kButtonText, label);
    auto* tab = object->AddComponent<UITab>();
    tab->toggle = toggle;
    return tab;
}

// The template of a party page: number, name field, ten slots, guard and floating image.
EditablePartyView* BuildPartyPage() {
    GameObject* page = GameObject::CreateTemplate("Page", true);
    page->rectTransform()->sizeDelta = {kPartyPageWidth, kPartyEditorHeight};
    auto* view = page->AddComponent<PartyView>();
    // The page lies under the editor's buttons and has to leave them room. With centred pivots on
    // a view 1080 wide, the two left buttons end at 430, the number takes 450 to 500, the name 510
    // to 810, and the add button begins at 910.
    view->numberText = SceneBuilder::AddText(Place("Number", page->transform(), {0, 1}, {475, -50}, {50, 60}), kButtonText);
    GameObject* name = Place("Name", page->transform(), {0, 1}, {660, -50}, {300, 70});
    engine::Image* nameHit = SceneBuilder::AddImage(name, Color{1, 1, 1, 0.15f});
    auto* field = name->AddComponent<engine::InputField>();
    field->targetGraphic = nameHit;
    field->textComponent = SceneBuilder::AddText(GameObject::CreateStretchedUI("Text", name->transform()), kButtonText);
    // The player types this name, so markup in it is shown as plain characters and not
    // interpreted. The other texts that show a party name switch rich text off as well.
    field->textComponent->richText = false;
    view->nameInputField = field;

    // Ten slots of 80 with nine gaps of 6 need 854 and fit into the width of 870. An eleventh
    // would bring it to 940 and overflow.
    GameObject* slots = Place("Slots", page->transform(), {0, 0}, {635, 140}, {870, 100});
    SceneBuilder::AddRow(slots, {.spacing = 6,
                                 .childAlignment = engine::TextAnchor::MiddleCenter,
                                 .childControlWidth = false,
                                 .childControlHeight = false,
                                 .childForceExpandWidth = false,
                                 .childForceExpandHeight = false});
    PartyFollowerView* member = BuildPartySlot(slots->transform(), "SlotTemplate");
    // The template stands inside the row that also receives the slots, so it takes part in the
    // layout for as long as it is active.
    view->slotTemplate = member;
    view->slotsParent = slots->transform();

    // Sits on the same object as the plain view and refers to it. The caller gets this component
    // and reaches the number, name and slots through it.
    auto* editable = page->AddComponent<EditablePartyView>();
    editable->partyView = view;
    // While active, the guard darkens the page and catches the pointer before it reaches the name
    // field or the slots. It is added after them, as it has to lie on top.
    GameObject* guard = GameObject::CreateStretchedUI("Guard", page->transform());
    SceneBuilder::AddImage(guard, Color{0, 0, 0, 0.5f}, true);
    guard->SetActive(false);
    editable->guardObject = guard;
    // The image that follows the pointer has the size of a slot. It is added after the guard to
    // stay visible above it, and remains hidden until a drag begins.
    GameObject* floating = Place("DraggingTemplate", page->transform(), {0.5f, 0.5f}, {0, 0}, {80, 80});
    auto* draggingView = floating->AddComponent<DraggingPartyFollowerView>();
    draggingView->characterImage = SceneBuilder::AddImage(GameObject::CreateStretchedUI("Character", floating->transform()), Color::white(), false);
    draggingView->costText = SceneBuilder::AddText(Place("Cost", floating->transform(), {0.5f, 0}, {10, 14}, {70, 28}), kSmall);
    floating->SetActive(false);
    editable->draggingTemplate = draggingView;
    return editable;
}

// Children created later are drawn over earlier ones, so the order of the sections below matters:
// background, grid, party editor, top bar, command windows.
void BuildManagement(engine::Scene&) {
    GameObject* root = SceneBuilder::CreateScreenRoot(ManagementSceneController::SceneName, SubScenes::All());
    auto* controller = root->AddComponent<ManagementSceneController>();

    GameObject* background = GameObject::CreateStretchedUI("Background", root->transform());
    controller->backgroundImage = background->AddComponent<engine::RawImage>();

    // The grid under the top bar.
    GameObject* grid = GameObject::CreateUI("Grid", root->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -kGridTop / 2},
                                            {0, -kGridTop});
    // The grid's rectangle is stretched over the screen, made 420 shorter and moved down by 210.
    // Its lower edge thus stays at the foot of the screen while its upper edge ends 420 below the
    // top. The scroll area is read from the same object further on, so the list has to be made
    // first.
    auto* list = scene_parts::RecyclingList(grid, engine::RecyclingScroller::Direction::Vertical, "Rows");
    auto* scroller = grid->AddComponent<ManagementScrollerController>();
    scroller->scroller = list;
    scroller->scrollArea = grid->GetComponent<engine::ScrollRect>();
    scroller->followerCellViewTemplate = BuildFollowerRow();
    scroller->facilityCellViewTemplate = BuildFacilityRow();
    controller->scrollerController = scroller;

    // The party editor over the foot of the grid.
    GameObject* editor = GameObject::CreateUI("PartyEditor", root->transform(), {0, 0}, {1, 0}, {0.5f, 0}, {0, 0},
                                              {0, kPartyEditorHeight});
    // The controller sits on the outer object, which stays active, and the visible part is a
    // child. So the editor can be hidden without switching its controller off.
    auto* editorController = editor->AddComponent<PartyEditorController>();
    GameObject* editorView = GameObject::CreateStretchedUI("View", editor->transform());
    // Takes pointer hits, so a press on the panel does not reach the grid rows behind it.
    SceneBuilder::AddImage(editorView, Color{0.12f, 0.10f, 0.08f, 0.95f}, true);
    editorController->selectedPartyText =
        SceneBuilder::AddText(Place("SelectedParty", editorView->transform(), {0.5f, 0}, {120, 40}, {700, 50}), kButtonText);
    editorController->selectedPartyText->richText = false;
    // The pages: a horizontal page scroller over the whole view, under the buttons.
    GameObject* pages = GameObject::CreateStretchedUI("Pages", editorView->transform());
    // Fully transparent, yet it gives the scroll area a surface, so that a swipe can start between
    // the parts of a page too.
    SceneBuilder::AddImage(pages, Color{0, 0, 0, 0});
    auto* pagesArea = pages->AddComponent<engine::ScrollRect>();
    pagesArea->horizontal = true;
    pagesArea->vertical = false;
    auto* pageList = pages->AddComponent<engine::RecyclingScroller>();
    pageList->scrollDirection = engine::RecyclingScroller::Direction::Horizontal;
    pages->AddComponent<PartyDragHandler>();
    editorController->scroller = pageList;
    editorController->pageTemplate = BuildPartyPage();
    // A dot takes 20 plus a gap of 8. The width of 660 holds 23 dots, 23 * 20 + 22 * 8 = 636; with
    // 24 it would be 664.
    GameObject* dots = Place("PageNation", editorView->transform(), {0.5f, 0}, {0, 22}, {660, 24});
    SceneBuilder::AddRow(dots, {.spacing = 8,
                                .childAlignment = engine::TextAnchor::MiddleCenter,
                                .childControlWidth = false,
                                .childControlHeight = false,
                                .childForceExpandWidth = false,
                                .childForceExpandHeight = false});
    auto* dotGroup = dots->AddComponent<engine::ToggleGroup>();
    GameObject* dot = GameObject::CreateUI("Dot", dots->transform());
    dot->rectTransform()->sizeDelta = {20, 20};
    SceneBuilder::AddLayoutElement(dot, 20, 20);
    auto* dotToggle = dot->AddComponent<engine::Toggle>();
    // The dot takes no pointer hits, so it shows the current page but cannot be pressed.
    dotToggle->targetGraphic = SceneBuilder::AddImage(dot, Color{1, 1, 1, 0.3f}, false);
    dotToggle->SetGroup(dotGroup);
    auto* pageDots = dots->AddComponent<PageNation>();
    pageDots->original = dotToggle;
    editorController->pageNation = pageDots;
    // The buttons are added after the pages and therefore lie above them and receive presses
    // first.
    auto* buttons = editorView->AddComponent<PartyEditorView>();
    buttons->addPartyButton = LabeledButton(Place("AddPartyButton", editorView->transform(), {1, 1}, {-90, -50}, {160, 80}),
                                            ManagementScene::AddPartyLabel);
    buttons->autoEditButton = LabeledButton(Place("AutoEditButton", editorView->transform(), {0, 1}, {110, -50}, {200, 80}),
                                            ManagementScene::AutoEditLabel, kSwitchColor);
    GameObject* menu = Place("PartyMenuButton", editorView->transform(), {0, 1}, {330, -50}, {200, 80});
    auto* menuButton = menu->AddComponent<PartyMenuButtonController>();
    menuButton->button = LabeledButton(menu, ManagementScene::PartyMenuLabel, kSwitchColor);
    // A small marker just above the button's upper edge, for the menu to open at. It suits the
    // balloon from BuildMenuBalloon, whose pivot is at the middle of its lower edge, so that it
    // grows upwards from such a point.
    menuButton->popUIPosition = Place("MenuAnchor", menu->transform(), {0.5f, 1}, {0, 10}, {1, 1});
    buttons->partyMenuButtonController = menuButton;
    editorController->partyEditorView = buttons;
    // The editor lies over the grid's foot, whose rows keep their own room for it: no spacer here.
    editorView->AddComponent<PartyWindowLayoutSync>();
    // The editor starts closed. It is hidden through the same object that the controller receives
    // as its view root.
    editorView->SetActive(false);
    editorController->viewRoot = editorView;
    controller->partyEditorController = editorController;

    // The top bar: tabs, party-edit button, filter and sort buttons.
    GameObject* tabs = GameObject::CreateUI("Tabs", root->transform(), {0, 1}, {1, 1}, {0.5f, 1}, {-180, -230}, {-360, 90});
    // The bar spans the screen's width less 360 and is moved left by half of that, so it begins at
    // the left edge and leaves 360 free on the right for the party edit buttons.
    auto* group = tabs->AddComponent<engine::ToggleGroup>();
    auto* tabController = tabs->AddComponent<DisplayObjectTabController>();
    tabController->toggleGroup = group;
    controller->displayObjectTabController = tabController;
    // The follower tab is entered first and the facility tab second, so code that goes by position
    // in this list depends on the order.
    controller->displayObjectTabs.emplace_back(Tab("FollowerTab", tabs, -130, ManagementScene::FollowerTabLabel));
    controller->displayObjectTabs.emplace_back(Tab("FacilityTab", tabs, 130, ManagementScene::FacilityTabLabel));

    GameObject* editButtons = Place("PartyEditButtons", root->transform(), {1, 1}, {-170, -230}, {300, 90});
    auto* editButtonController = editButtons->AddComponent<PartyEditButtonController>();
    // This button and the grid button are both stretched over the same holder, so one of them has
    // to be hidden at a time. The screen starts with the edit button showing.
    GameObject* editButton = GameObject::CreateStretchedUI("PartyEditButton", editButtons->transform());
    editButtonController->partyEditButton = LabeledButton(editButton, ManagementScene::PartyEditLabel);
    // The badge is a child of the edit button and so disappears together with it when the grid
    // button takes its place.
    GameObject* badge = Place("Badge", editButton->transform(), {0.5f, 0}, {0, -20}, {300, 36});
    editButtonController->badge = badge;
    editButtonController->partyNameBadgeText = SceneBuilder::AddText(badge, kSmall);
    editButtonController->partyNameBadgeText->richText = false;
    GameObject* gridButton = GameObject::CreateStretchedUI("GridButton", editButtons->transform());
    editButtonController->gridButton = LabeledButton(gridButton, ManagementScene::GridLabel);
    gridButton->SetActive(false);
    controller->partyEditButtonContller = editButtonController;

    // The component is placed on the button's own object. The caption is empty here because the
    // component's Awake writes the inactive text into the label. The settings are not set here
    // either; they come through Initialize.
    GameObject* filter = Place("FilterButton", root->transform(), {0, 1}, {150, -345}, {260, 80});
    auto* filterUI = filter->AddComponent<FollowerFilterUI>();
    filterUI->filterBtn = LabeledButton(filter, "", kSwitchColor);
    filterUI->stateLbl = filter->transform()->Find("Label")->gameObject()->GetComponent<engine::Text>();
    filterUI->filterEnableDisp = ManagementScene::FilterEnableDisp;
    filterUI->filterDisableDisp = ManagementScene::FilterDisableDisp;
    controller->filterUI = filterUI;

    GameObject* sort = Place("SortButton", root->transform(), {1, 1}, {-170, -345}, {300, 80});
    auto* sortButton = sort->AddComponent<SortButtonController>();
    sortButton->button = LabeledButton(sort, "", kSwitchColor);
    // The label goes to the controller, since the caption is made empty here and is to be written
    // at run time.
    sortButton->label = sort->transform()->Find("Label")->gameObject()->GetComponent<engine::Text>();
    controller->sortButtonController = sortButton;

    BuildCommandWindows(root, controller);
    // Has to follow BuildCommandWindows, which sets the field read here; earlier the editor would
    // receive an empty reference.
    editorController->commandWindowController = controller->commandWindowController;
    // Activation stays last, because components that wake before their fields are set miss them.
    // The filter button shows it: its Awake attaches the click handler only if the button is
    // present and does not try again later.
    root->SetActive(true);
}

// ---- Boxes ----

struct BoxFrame {
    GameObject* root;
    engine::Button* cancel;
};

// Common start of the box builders. They add their own component to the root, store the cancel
// button in it and finally return the root as the template.
BoxFrame Frame(const std::string& name, Vector2 size) {
    GameObject* root = MessageBoxFrame::Create(name, size);
    return {root, MessageBoxFrame::AddCancelButton(root, kButtonText, 60)};
}

// Works for an item type that has the fields tab and label. The item is returned so that the
// caller can set the value it stands for; the label's text is left empty here.
template <class Item>
Item* ChoiceTab(GameObject* parent, const std::string& name, engine::ToggleGroup* group) {
    GameObject* object = GameObject::CreateUI(name, parent->transform());
    SceneBuilder::AddLayoutElement(object, 260, 80);
    object->rectTransform()->sizeDelta = {260, 80};
    engine::Image* face = SceneBuilder::AddImage(object, Color{0.85f, 0.80f, 0.70f, 1});
    auto* toggle = object->AddComponent<engine::Toggle>();
    toggle->targetGraphic = face;
    toggle->SetIsOnWithoutNotify(false);
    (void)group;
    auto* tab = object->AddComponent<UITab>();
    tab->toggle = toggle;
    auto* item = object->AddComponent<Item>();
    item->tab = tab;
    item->label = SceneBuilder::AddText(GameObject::CreateStretchedUI("Label", object->transform()), kDark);
    return item;
}

// Children in equal cells, `columns` to a row, from the upper left.
void AddGrid(GameObject* g, Vector2 cellSize, int columns) {
    auto* grid = g->AddComponent<engine::GridLayoutGroup>();
    grid->cellSize = cellSize;
    grid->spacing = {10, 10};
    // The number of columns is fixed and the rows grow downwards as children are added, so the
    // caller has to allow enough height.
    grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = columns;
}

GameObject* BuildMessageBoxSort() {
    BoxFrame f = Frame("MessageBoxSort", {960, 1200});
    auto* box = f.root->AddComponent<MessageBoxSort>();
    box->frameCancelButton = f.cancel;
    SceneBuilder::AddText(Place("Title", f.root->transform(), {0.5f, 1}, {0, -60}, {600, 60}), kDark, "並び替え");

    GameObject* keys = Place("SortTypes", f.root->transform(), {0.5f, 1}, {0, -390}, {820, 500});
    auto* keyGroup = keys->AddComponent<engine::ToggleGroup>();
    // Two columns of 400 and a gap of 10 need 810 of the 820. The ten sort types fill five rows, 5
    // * 80 + 4 * 10 = 440, within the height of 500.
    AddGrid(keys, {400, 80}, 2);
    auto* keyTabs = keys->AddComponent<SortTypeItemTabController>();
    keyTabs->toggleGroup = keyGroup;
    // Counts through the numeric values of SortType, which must therefore run from 0 to 9 without
    // a gap. A further sort type needs a higher bound here, and a sixth row still fits with 530
    // only if the area grows.
    for (int value = 0; value <= 9; ++value) {
        auto type = static_cast<SortType>(value);
        ChoiceTab<SortTypeItem>(keys, "SortType" + SortTypeExtention::Name(type), keyGroup)->sortType = type;
    }
    box->sortTypeItemTabController = keyTabs;

    GameObject* orders = Place("OrderTypes", f.root->transform(), {0.5f, 1}, {0, -760}, {820, 90});
    auto* orderGroup = orders->AddComponent<engine::ToggleGroup>();
    AddGrid(orders, {400, 80}, 2);
    auto* orderTabs = orders->AddComponent<OrderTypeItemTabController>();
    orderTabs->toggleGroup = orderGroup;
    // The grid fills from the left, so ascending stands left of descending.
    for (OrderType type : {OrderType::Ascending, OrderType::Descending})
        ChoiceTab<OrderTypeItem>(orders, SortTypeExtention::Name(type), orderGroup)->orderType = type;
    box->orderTypeItemTabController = orderTabs;

    box->resetButton = LabeledButton(Place("ResetButton", f.root->transform(), {0.5f, 0}, {-200, 90}, {300, 110}),
                                     ManagementScene::ResetLabel, kSwitchColor);
    box->okButton = LabeledButton(Place("OkButton", f.root->transform(), {0.5f, 0}, {200, 90}, {300, 110}),
                                  ManagementScene::OkLabel);
    return f.root;
}

// The template belongs to the group and not to the grid of items, and it is inactive, so it takes
// up no cell. Its own size of 150 by 80 does not carry over to the grid, which gives its children
// the cell size.
FilterUIItem* FilterItemTemplate(GameObject* parent, const std::string& name) {
    GameObject* object = GameObject::CreateUI(name, parent->transform());
    object->rectTransform()->sizeDelta = {150, 80};
    SceneBuilder::AddLayoutElement(object, 150, 80);
    engine::Image* face = SceneBuilder::AddImage(object, Color{0.85f, 0.80f, 0.70f, 1});
    auto* toggle = object->AddComponent<engine::Toggle>();
    toggle->targetGraphic = face;
    toggle->SetIsOnWithoutNotify(false);
    auto* item = object->AddComponent<FilterUIItem>();
    item->toggleComponent = toggle;
    item->raycastTarget = face;
    item->itemIcon = SceneBuilder::AddImage(Place("Icon", object->transform(), {0, 0.5f}, {35, 0}, {56, 56}), Color::white(), false);
    item->itemNameLbl = SceneBuilder::AddText(Place("Name", object->transform(), {1, 0.5f}, {-50, 0}, {100, 60}), kDark);
    object->SetActive(false);
    return item;
}

// Returns its results in three ways: the group itself for callers that add more to it, the item
// template, and the parent under which the items are to be placed.
GameObject* FilterGroup(GameObject* root, const std::string& name, const std::string& caption, float y, float height,
                        FilterUIItem** itemTemplate, engine::Ref<Transform>* parent) {
    GameObject* group = Place(name, root->transform(), {0.5f, 1}, {0, y}, {900, height});
    SceneBuilder::AddText(Place("Caption", group->transform(), {0, 1}, {110, -20}, {200, 40}), kDark, caption);
    // Being 40 shorter than the group and 20 lower, the item area leaves the upper 40 free for the
    // caption and ends level with the group's lower edge.
    GameObject* items = Place("Items", group->transform(), {0.5f, 0.5f}, {0, -20}, {900, height - 40});
    // Six columns of 140 with five gaps of 10 need 890 of the 900.
    AddGrid(items, {140, 70}, 6);
    *itemTemplate = FilterItemTemplate(group, "ItemTemplate");
    *parent = items->transform();
    return group;
}

GameObject* BuildFollowerFilterDetail() {
    BoxFrame f = Frame("MessageBoxFollowerFilterDetail", {980, 1500});
    auto* box = f.root->AddComponent<MessageBoxFollowerFilterDetail>();
    box->frameCancelButton = f.cancel;
    SceneBuilder::AddText(Place("Title", f.root->transform(), {0.5f, 1}, {0, -60}, {600, 60}), kDark, "絞り込み");
    // One variable serves the four groups in turn. Each call overwrites it, so the template has to
    // be stored in the box before the next group is made.
    FilterUIItem* templ = nullptr;
    FilterGroup(f.root, "Rarity", "レア度", -180, 140, &templ, &box->rarityRoot);
    box->rarityItemTemplate = templ;
    FilterGroup(f.root, "TargetAttribute", "対象属性", -340, 140, &templ, &box->targetAttributeRoot);
    box->targetAttributeItemTemplate = templ;
    // With centred pivots the groups are 20 apart: the one above ends 410 below the top, this one
    // runs from 430 to 690 and the next starts at 710. Making a group taller means moving those
    // below it.
    FilterGroup(f.root, "SpecialAbility", "特殊効果", -560, 260, &templ, &box->specialAbilityRoot);
    box->specialAbilityItemTemplate = templ;
    FilterGroup(f.root, "Ability", "能力", -860, 300, &templ, &box->abilityRoot);
    box->abilityItemTemplate = templ;
    box->clearBtn = LabeledButton(Place("ClearButton", f.root->transform(), {0.5f, 0}, {-200, 90}, {300, 110}),
                                  ManagementScene::ClearLabel, kSwitchColor);
    box->okBtn = LabeledButton(Place("OkButton", f.root->transform(), {0.5f, 0}, {200, 90}, {300, 110}),
                               ManagementScene::OkLabel);
    return f.root;
}

GameObject* BuildEnemyFilterDetail() {
    BoxFrame f = Frame("MessageBoxEnemyFilterDetail", {980, 600});
    auto* box = f.root->AddComponent<MessageBoxEnemyFilterDetail>();
    box->frameCancelButton = f.cancel;
    SceneBuilder::AddText(Place("Title", f.root->transform(), {0.5f, 1}, {0, -60}, {600, 60}), kDark, "絞り込み");
    FilterUIItem* templ = nullptr;
    GameObject* group = FilterGroup(f.root, "Attribute", "属性", -200, 160, &templ, &box->attributeRoot);
    box->attributeItemTemplate = templ;
    auto* toggles = group->AddComponent<engine::ToggleGroup>();
    // Lets the player switch off the choice that is on, so the group may end up with nothing
    // chosen, which stands for no filter.
    toggles->allowSwitchOff = true;
    box->itemToggleGroup = toggles;
    box->clearBtn = LabeledButton(Place("ClearButton", f.root->transform(), {0.5f, 0}, {-200, 90}, {300, 110}),
                                  ManagementScene::ClearLabel, kSwitchColor);
    box->okBtn = LabeledButton(Place("OkButton", f.root->transform(), {0.5f, 0}, {200, 90}, {300, 110}),
                               ManagementScene::OkLabel);
    return f.root;
}

GameObject* BuildMessageBoxPartySlotList() {
    BoxFrame f = Frame("MessageBoxPartySlotList", {960, 1400});
    auto* box = f.root->AddComponent<MessageBoxPartySlotList>();
    box->frameCancelButton = f.cancel;
    box->messageText = SceneBuilder::AddText(Place("Message", f.root->transform(), {0.5f, 1}, {0, -80}, {760, 80}), kDark);
    GameObject* list = Place("Slots", f.root->transform(), {0.5f, 1}, {0, -730}, {880, 1160});
    // Two columns of 430 and a gap of 10 need 870 of the 880. Ten rows take 1090 of the height of
    // 1160, so twenty cells fit; an eleventh row would need 1200.
    AddGrid(list, {430, 100}, 2);
    GameObject* cell = GameObject::CreateUI("CellTemplate", list->transform());
    cell->rectTransform()->sizeDelta = {430, 100};
    auto* slot = cell->AddComponent<PartySlotCell>();
    slot->button = LabeledButton(cell, "", kSwitchColor);
    slot->numberText = SceneBuilder::AddText(Place("Number", cell->transform(), {0, 0.5f}, {40, 0}, {60, 60}), kDark);
    slot->nameText = SceneBuilder::AddText(Place("Name", cell->transform(), {0.5f, 0.5f}, {30, 0}, {320, 60}), kDark);
    // Party names come from the player, so markup in them is not interpreted.
    slot->nameText->richText = false;
    // Covers the cell after the button and its texts and takes the pointer hits, so a guarded slot
    // cannot be chosen. Its text is a child and vanishes with it. The guard starts active and has
    // to be switched off for slots that may be chosen.
    GameObject* guard = GameObject::CreateStretchedUI("Guard", cell->transform());
    SceneBuilder::AddImage(guard, Color{0, 0, 0, 0.6f}, true);
    slot->guardImage = guard;
    slot->guardText = SceneBuilder::AddText(GameObject::CreateStretchedUI("GuardText", guard->transform()), kButtonText);
    box->cellTemplate = slot;
    return f.root;
}

GameObject* BuildMessageBoxAutoEdit() {
    BoxFrame f = Frame("MessageBoxAutoEdit", {960, 900});
    auto* box = f.root->AddComponent<MessageBoxAutoEdit>();
    box->frameCancelButton = f.cancel;
    SceneBuilder::AddText(Place("Title", f.root->transform(), {0.5f, 1}, {0, -60}, {600, 60}), kDark, "おまかせ編成");
    GameObject* types = Place("Types", f.root->transform(), {0.5f, 1}, {0, -350}, {820, 380});
    // Two columns take 810 of the 820, and three rows with their gaps take 320 of the 380, which
    // gives room for six choices.
    AddGrid(types, {400, 100}, 2);
    GameObject* object = GameObject::CreateUI("TypeTemplate", types->transform());
    object->rectTransform()->sizeDelta = {400, 100};
    engine::Image* face = SceneBuilder::AddImage(object, Color{0.85f, 0.80f, 0.70f, 1});
    auto* toggle = object->AddComponent<engine::Toggle>();
    toggle->targetGraphic = face;
    toggle->SetIsOnWithoutNotify(false);
    auto* button = object->AddComponent<AbilityTargetTypeButton>();
    button->toggle = toggle;
    button->icon = SceneBuilder::AddImage(Place("Icon", object->transform(), {0, 0.5f}, {50, 0}, {64, 64}), Color::white(), false);
    button->label = SceneBuilder::AddText(Place("Label", object->transform(), {0.5f, 0.5f}, {40, 0}, {280, 60}), kDark);
    box->buttonTemplate = button;
    box->clearButton = LabeledButton(Place("ClearButton", f.root->transform(), {0.5f, 0}, {-200, 90}, {300, 110}),
                                     ManagementScene::ClearLabel, kSwitchColor);
    box->okButton = LabeledButton(Place("OkButton", f.root->transform(), {0.5f, 0}, {200, 90}, {300, 110}),
                                  ManagementScene::OkLabel);
    return f.root;
}

GameObject* BuildMenuBalloon() {
    GameObject* root = GameObject::CreateTemplate("MenuBalloonUI", true);
    root->SetActive(false);
    // One item of 300 with 10 of padding on each side gives the width of 320. Three items need 10
    // + 3 * 100 + 2 * 10 + 10 = 340 of the height of 360; a fourth would stick out.
    root->rectTransform()->sizeDelta = {320, 360};
    root->rectTransform()->pivot = {0.5f, 0};
    SceneBuilder::AddImage(root, kWindowColor, true);
    SceneBuilder::AddColumn(root, {.padding = {10, 10, 10, 10},
                                   .spacing = 10,
                                   .childAlignment = engine::TextAnchor::UpperCenter,
                                   .childControlWidth = false,
                                   .childControlHeight = false,
                                   .childForceExpandWidth = false,
                                   .childForceExpandHeight = false});
    auto* balloon = root->AddComponent<MenuBalloonUI>();
    // The template item is a child of the column itself and so takes up a place in it while it is
    // active.
    GameObject* item = GameObject::CreateUI("ItemTemplate", root->transform());
    item->rectTransform()->sizeDelta = {300, 100};
    SceneBuilder::AddLayoutElement(item, 300, 100);
    auto* menuItem = item->AddComponent<MenuBalloonItem>();
    menuItem->button = LabeledButton(item, "", kSwitchColor);
    menuItem->label = item->transform()->Find("Label")->gameObject()->GetComponent<engine::Text>();
    balloon->itemTemplate = menuItem;
    return root;
}

}  // namespace

// Makes the local builder available outside. The namespace qualifier is needed: a plain
// BuildStatusRow would name this member again, and it would call itself without end.
SmallFollowerStatusView* ManagementScene::BuildStatusRow(Transform* parent) { return game::BuildStatusRow(parent); }

// Passes on the builder functions without calling them itself. It has to run before the scene or
// one of the boxes is first requested, since they are looked up by the names and paths given here.
void ManagementScene::Register() {
    engine::SceneRegistry::Instance().Register(ManagementSceneController::SceneName, BuildManagement);
    MessageBoxTemplate::Register(MessageBoxSort::TemplatePath, BuildMessageBoxSort);
    MessageBoxTemplate::Register(MessageBoxFollowerFilterDetail::TemplatePath, BuildFollowerFilterDetail);
    MessageBoxTemplate::Register(MessageBoxEnemyFilterDetail::TemplatePath, BuildEnemyFilterDetail);
    MessageBoxTemplate::Register(MessageBoxPartySlotList::TemplatePath, BuildMessageBoxPartySlotList);
    MessageBoxTemplate::Register(MessageBoxAutoEdit::TemplatePath, BuildMessageBoxAutoEdit);
    // The resource registry is given the path without its scheme prefix, whereas the overlay
    // scenes below receive the full path. Both start from the same constant, so a change there
    // reaches both.
    engine::ResourceRegistry::Instance().RegisterTemplate(
        std::string(engine::Resources::StripScheme(MenuBalloonUI::TemplatePath)), BuildMenuBalloon);
    AfterTitleOverlayScenes::AddPopUITemplatePath(MenuBalloonUI::TemplatePath);
}

}  // namespace game
