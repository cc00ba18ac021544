// The debugger's object template, built by code.
#include "debug/DebugActionPane.h"
#include "debug/DebugActionValueField.h"
#include "debug/DebugListCell.h"
#include "debug/DebugListPane.h"
#include "debug/DebugMenu.h"
#include "debug/DebugMessagePane.h"
#include "debug/DebugPaneHolder.h"
#include "debug/DebugTrigger.h"
#include "debug/Debugger.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/InputField.h"
#include "engine/LayoutGroup.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "framework/SceneBuilder.h"

namespace game::Debugging {

namespace {

using engine::Color;
using engine::GameObject;

// Canvases are drawn in ascending sorting order, so this high value puts the debugger over every
// canvas with a lower one.
constexpr int kSortingOrder = 30000;
// List cells, value fields and the panes' buttons share this height, and the offsets of the action
// and message panes are worked out from it, so changing it moves those bands too.
constexpr float kRowHeight = 80;
constexpr float kTitleHeight = 70;
constexpr Color kMenuColor{0, 0, 0, 0.85f};
constexpr Color kCellColor{0.25f, 0.25f, 0.3f, 1};
constexpr Color kFieldColor{1, 1, 1, 0.2f};
const TextStyle kTextStyle{.fontSize = 24, .alignment = engine::TextAnchor::UpperLeft};
const TextStyle kLabelStyle{.fontSize = 24, .alignment = engine::TextAnchor::MiddleCenter};

// An object stretched over its parent between two heights measured from its top (a bottom of 0
// reaches the parent's bottom).
GameObject* Band(const std::string& name, engine::Transform* parent, float top, float height) {
    GameObject* g = GameObject::CreateStretchedUI(name, parent);
    engine::RectTransform* rect = g->rectTransform();
    // A positive height pins the band to the parent's top edge: anchors and pivot sit at the top,
    // so a y of -top moves the upper edge down by top, and a width delta of 0 keeps the parent's
    // width. Top 330 with height 504 covers 330 to 834.
    if (height > 0) {
        rect->anchorMin = {0, 1};
        rect->anchorMax = {1, 1};
        rect->pivot = {0.5f, 1};
        rect->anchoredPosition = {0, -top};
        rect->sizeDelta = {0, height};
    } else {
        // Only the upper edge moves here; the other sides stay where the stretched object has
        // them, so the band follows the parent's height.
        rect->SetOffsetMax({0, -top});
    }
    return g;
}

DebugListPane* BuildListPane(engine::Transform* parent) {
    GameObject* g = GameObject::CreateStretchedUI("DebugListPane", parent);
    // Without forced expansion the rows keep their own height instead of sharing out the spare
    // space of the column.
    SceneBuilder::AddColumn(g, {.spacing = 4, .childForceExpandHeight = false});
    auto* pane = g->AddComponent<DebugListPane>();
    GameObject* cellObject = GameObject::CreateUI("Cell", g->transform());
    SceneBuilder::AddLayoutElement(cellObject, -1, kRowHeight);
    auto* button = SceneBuilder::AddButton(cellObject, kCellColor);
    auto* cell = cellObject->AddComponent<DebugListCell>();
    cell->button = button;
    cell->labelText = SceneBuilder::AddLabel(cellObject, "", kLabelStyle);
    // The finished cell, its button and label already wired, becomes the pane's original.
    pane->originalCell = cell;
    return pane;
}

// Stacks four bands from the top: description 0 to 320, value fields 330 to 834, the execute
// button 844 to 924, and the notification from 934 down to the bottom.
DebugActionPane* BuildActionPane(engine::Transform* parent) {
    GameObject* g = GameObject::CreateStretchedUI("DebugActionPane", parent);
    auto* pane = g->AddComponent<DebugActionPane>();
    pane->descriptionText = SceneBuilder::AddText(Band("Description", g->transform(), 0, 320), kTextStyle);

    // Room for six rows of 80 with a gap of 4 after each: 6 * 84 = 504.
    GameObject* fields = Band("Fields", g->transform(), 330, 6 * (kRowHeight + 4));
    SceneBuilder::AddColumn(fields, {.spacing = 4, .childForceExpandHeight = false});
    GameObject* fieldObject = GameObject::CreateUI("Field", fields->transform());
    SceneBuilder::AddLayoutElement(fieldObject, -1, kRowHeight);
    auto* field = fieldObject->AddComponent<DebugActionValueField>();
    // Title and input split the row at its middle: the title is anchored from 0 to 0.5 of the
    // width, the input from 0.5 to 1.
    GameObject* title = GameObject::CreateUI("Title", fieldObject->transform(), {0, 0}, {0.5f, 1}, {0.5f, 0.5f}, {}, {});
    field->titleText = SceneBuilder::AddText(title, {.fontSize = 22, .alignment = engine::TextAnchor::MiddleLeft});
    GameObject* input = GameObject::CreateUI("Input", fieldObject->transform(), {0.5f, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    engine::Image* hit = SceneBuilder::AddImage(input, kFieldColor);
    auto* inputField = input->AddComponent<engine::InputField>();
    // The image sits on the input object itself and the text on a child stretched over it, so the
    // text is drawn above its background.
    inputField->targetGraphic = hit;
    inputField->textComponent = SceneBuilder::AddText(GameObject::CreateStretchedUI("Text", input->transform()),
                                                      {.fontSize = 24, .alignment = engine::TextAnchor::MiddleLeft});
    field->inputField = inputField;
    pane->originalValueField = field;

    // Repeats the fields band's top and height and adds a gap of 10, giving 844. A change to that
    // band has to be made here as well, or the button overlaps the fields.
    float below = 330 + 6 * (kRowHeight + 4) + 10;
    pane->executeButton = SceneBuilder::AddLabeledButton(Band("Execute", g->transform(), below, kRowHeight), kCellColor,
                                                         "実行", kLabelStyle);
    pane->notificationText =
        SceneBuilder::AddText(Band("Notification", g->transform(), below + kRowHeight + 10, 0), kTextStyle);
    pane->notificationFadeTime = 0.5f;
    return pane;
}

// The copy button takes the top 80 units; the message begins at 90 and fills the rest.
DebugMessagePane* BuildMessagePane(engine::Transform* parent) {
    GameObject* g = GameObject::CreateStretchedUI("DebugMessagePane", parent);
    auto* pane = g->AddComponent<DebugMessagePane>();
    pane->copyButton = SceneBuilder::AddLabeledButton(Band("Copy", g->transform(), 0, kRowHeight), kCellColor,
                                                      "コピー", kLabelStyle);
    pane->messageText = SceneBuilder::AddText(Band("Message", g->transform(), kRowHeight + 10, 0),
                                              {.fontSize = 18, .alignment = engine::TextAnchor::UpperLeft});
    return pane;
}

}  // namespace

// Builds the whole tree and stores the built parts in the fields of the components that use them:
// the debugger gets its menu and trigger, the menu its pane root, column original and pane
// originals.
engine::GameObject* Debugger::BuildTemplate() {
    GameObject* root = GameObject::CreateTemplate(ObjectName, true);
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->sortingOrder = kSortingOrder;
    // The canvas needs a raycaster for pointer input to reach its graphics; without one neither
    // the menu nor the trigger could be clicked.
    root->AddComponent<engine::GraphicRaycaster>();
    auto* debugger = root->AddComponent<Debugger>();

    GameObject* menuObject = GameObject::CreateStretchedUI("DebugMenu", root->transform());
    SceneBuilder::AddImage(menuObject, kMenuColor);
    auto* menu = menuObject->AddComponent<DebugMenu>();
    GameObject* panes = GameObject::CreateStretchedUI("Panes", menuObject->transform());
    // The padding of 140 at the top keeps the columns clear of the trigger strip, which is 40
    // high.
    SceneBuilder::AddRow(panes, {.padding = engine::RectOffset(10, 10, 140, 10), .spacing = 10});
    menu->paneRoot = panes->transform();

    GameObject* column = GameObject::CreateUI("ColumnTemplate", panes->transform());
    auto* holder = column->AddComponent<DebugPaneHolder>();
    holder->titleText = SceneBuilder::AddText(Band("Title", column->transform(), 0, kTitleHeight),
                                              {.fontSize = 26, .alignment = engine::TextAnchor::MiddleLeft});
    holder->paneParent = Band("Area", column->transform(), kTitleHeight, 0)->rectTransform();
    menu->originalPaneHolder = holder;

    // The pane templates sit under the menu, outside the columns' row.
    GameObject* templates = GameObject::CreateStretchedUI("PaneTemplates", menuObject->transform());
    // A braced list is evaluated from left to right, so the templates are also created under their
    // parent in the order list, action, message.
    menu->originalPanes = {BuildListPane(templates->transform()), BuildActionPane(templates->transform()),
                           BuildMessagePane(templates->transform())};
    debugger->menu = menu;

    // Drawn last, so that it stays reachable over the open menu; a strip at the top edge's middle, above
    // where the screens put their controls.
    GameObject* triggerObject = GameObject::CreateUI("DebugTrigger", root->transform(), {0.5f, 1}, {0.5f, 1},
                                                     {0.5f, 1}, {0, 0}, {160, 40});
    // An alpha of 0 makes the strip invisible, yet the image has to be there as the graphic that
    // clicks land on.
    SceneBuilder::AddImage(triggerObject, Color{1, 1, 1, 0});
    auto* trigger = triggerObject->AddComponent<DebugTrigger>();
    trigger->necessaryClickCount = TriggerClickCount;
    debugger->trigger = trigger;
    return root;
}

void Debugger::Register() {
    // The registry receives the builder function rather than a built object, under the template
    // path without its scheme.
    engine::ResourceRegistry::Instance().RegisterTemplate(std::string(engine::Resources::StripScheme(TemplatePath)),
                                                          &Debugger::BuildTemplate);
}

}  // namespace game::Debugging
