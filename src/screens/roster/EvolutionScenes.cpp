/*
 * Builds the user interface of a follower's evolution in code: a message-box template and a
 * separate scene that plays the change. Register hands over two builder functions, one per piece,
 * and each builder creates a root, adds the controlling component and then hangs child objects
 * below it. The helpers write straight into that component's fields through reference parameters,
 * so a widget that is built but not assigned stays unknown to its controller. Positions are plain
 * numbers that depend on one another, so resizing one element means checking its neighbours.
 */
#include "screens/roster/EvolutionScenes.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/scene/AnimationEventReceiver.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/LayoutGroup.h"
#include "engine/LegacyAnimation.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Skeleton.h"
#include "engine/Transform.h"
#include "framework/ClickAudio.h"
#include "framework/SceneBuilder.h"
#include "framework/SkeletonPlayer.h"
#include "screens/roster/EvolutionConditionView.h"
#include "screens/roster/EvolutionDirectionSceneController.h"
#include "screens/roster/EvolutionRecipeItemListView.h"
#include "screens/roster/EvolutionRecipeItemView.h"
#include "screens/roster/ManagementScene.h"
#include "screens/roster/MessageBoxEvolution.h"
#include "ui/MessageBoxFrame.h"
#include "ui/MessageBoxTemplate.h"

namespace game {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;

namespace {

using palette::kButtonColor;
using palette::kTextColor;
const Color kLineColor{0.90f, 0.86f, 0.78f, 1};
const Color kMetColor{1.0f, 0.93f, 0.55f, 1};
const Color kCheckColor{0.2f, 0.7f, 0.2f, 1};

const TextStyle kDark{.fontSize = 28, .alignment = engine::TextAnchor::MiddleLeft, .color = kTextColor};
const TextStyle kDarkCentered{.fontSize = 28, .alignment = engine::TextAnchor::MiddleCenter, .color = kTextColor};
// This style and kLight name no colour, so their text takes the default of TextStyle, unlike the
// two dark styles above.
const TextStyle kButtonText{.fontSize = 32, .alignment = engine::TextAnchor::MiddleCenter};
const TextStyle kLight{.fontSize = 40, .alignment = engine::TextAnchor::MiddleCenter};

// A function pointer carries no default arguments, so calls through this alias must pass all five
// values: name, parent, anchor, offset and size.
constexpr auto Place = &SceneBuilder::Place;

// Highlight and check mark of a condition line or of the material list, hidden until met.
void MetMarks(GameObject* root, engine::Ref<engine::Image>& innerBackground, engine::Ref<engine::Image>& check) {
    // The highlight is created before the texts that callers add afterwards, which makes it the
    // earlier sibling and keeps it beneath them where siblings are drawn in order.
    GameObject* highlight = GameObject::CreateStretchedUI("InnerBackground", root->transform());
    innerBackground = SceneBuilder::AddImage(highlight, kMetColor, false);
    // The whole object is switched off, not the image component, so showing the mark later means
    // activating the object that the returned image sits on.
    highlight->SetActive(false);
    GameObject* mark = Place("Check", root->transform(), {1, 0.5f}, {-40, 0}, {44, 44});
    check = SceneBuilder::AddImage(mark, kCheckColor, false);
    mark->SetActive(false);
}

// One side of the box: icon, name, cost and status row.
void Side(GameObject* root, const std::string& name, float x, engine::Ref<engine::Image>& icon, engine::Ref<engine::Text>& label,
          engine::Ref<engine::Text>& cost, engine::Ref<SmallFollowerStatusView>& status) {
    // The box calls this with x = -240 and x = 240. At a width of 400 the sides cover -440 to -40
    // and 40 to 440, which leaves exactly the 80 units that the arrow between them takes.
    GameObject* side = Place(name, root->transform(), {0.5f, 1}, {x, -330}, {400, 420});
    icon = SceneBuilder::AddImage(Place("Icon", side->transform(), {0.5f, 1}, {0, -110}, {200, 200}), Color::white(), false);
    // Name and cost are measured from the bottom edge: 170 ± 22 gives 148 to 192 and 120 ± 22
    // gives 98 to 142, so the two lines stay 6 units apart.
    label = SceneBuilder::AddText(Place("Name", side->transform(), {0.5f, 0}, {0, 170}, {400, 44}), kDarkCentered);
    cost = SceneBuilder::AddText(Place("Cost", side->transform(), {0.5f, 0}, {0, 120}, {400, 44}), kDarkCentered);
    status = ManagementScene::BuildStatusRow(side->transform());
}

GameObject* BuildMessageBoxEvolution() {
    GameObject* root = MessageBoxFrame::Create("MessageBoxEvolution", {1000, 1600});
    auto* box = root->AddComponent<MessageBoxEvolution>();
    box->frameCancelButton = MessageBoxFrame::AddCancelButton(root, kButtonText);

    Side(root, "Before", -240, box->beforeIcon, box->beforeName, box->beforeCost, box->beforeStatusView);
    Side(root, "After", 240, box->afterIcon, box->afterName, box->afterCost, box->afterStatusView);
    SceneBuilder::AddText(Place("Arrow", root->transform(), {0.5f, 1}, {0, -330}, {80, 80}), kDarkCentered, "▶");
    // This button sits above the right-hand side, the one that shows the evolved follower.
    GameObject* detail = Place("AfterEvolutionFollowerDetailButton", root->transform(), {0.5f, 1}, {400, -160}, {140, 70});
    detail->AddComponent<ClickAudio>();
    box->afterEvolutionFollowerDetailButton =
        SceneBuilder::AddLabeledButton(detail, kButtonColor, EvolutionScenes::DetailLabel, kButtonText);
    box->evolutionDescription =
        SceneBuilder::AddText(Place("EvolutionDescription", root->transform(), {0.5f, 1}, {0, -590}, {900, 60}), kDarkCentered);

    // The conditions, one line each, then the materials, in a column.
    GameObject* conditions = Place("Conditions", root->transform(), {0.5f, 1}, {0, -1000}, {900, 700});
    // With both childControl flags off, the column positions its children but leaves their sizes
    // alone. At 700 units high it holds the materials and four condition lines, 4 * (90 + 16) +
    // 200 = 624; a fifth line would need 730.
    SceneBuilder::AddColumn(conditions, {.spacing = 16,
                                         .childAlignment = engine::TextAnchor::UpperCenter,
                                         .childControlWidth = false,
                                         .childControlHeight = false,
                                         .childForceExpandWidth = false,
                                         .childForceExpandHeight = false});
    GameObject* line = GameObject::CreateUI("ConditionLine", conditions->transform());
    // The column does not size the line, so sizeDelta decides how large it is. The layout element
    // repeats the same numbers, and both have to change together.
    line->rectTransform()->sizeDelta = {900, 90};
    SceneBuilder::AddLayoutElement(line, 900, 90);
    SceneBuilder::AddImage(line, kLineColor, false);
    auto* condition = line->AddComponent<EvolutionConditionView>();
    MetMarks(line, condition->innerBackground, condition->check);
    // Within the 900 units of the line the title covers 20 to 280, the text 300 to 820 and the
    // check mark 838 to 882, so widening one of them soon runs into the next.
    condition->title = SceneBuilder::AddText(Place("Title", line->transform(), {0, 0.5f}, {150, 0}, {260, 44}), kDark);
    condition->text = SceneBuilder::AddText(Place("Text", line->transform(), {0, 0.5f}, {560, 0}, {520, 44}), kDark);
    // The box receives the line built here itself, with its highlight, check mark and both texts
    // already wired.
    box->originalConditionView = condition;

    GameObject* materials = GameObject::CreateUI("Materials", conditions->transform());
    materials->rectTransform()->sizeDelta = {900, 200};
    SceneBuilder::AddLayoutElement(materials, 900, 200);
    SceneBuilder::AddImage(materials, kLineColor, false);
    auto* list = materials->AddComponent<EvolutionRecipeItemListView>();
    MetMarks(materials, list->innerBackground, list->check);
    // Shifted 40 to the left, the row covers 20 to 800 and stays clear of the check mark, which
    // starts at 838. Four materials fit, 4 * 180 + 3 * 12 = 756 of 780; five would need 948.
    GameObject* items = Place("Items", materials->transform(), {0.5f, 0.5f}, {-40, 0}, {780, 180});
    SceneBuilder::AddRow(items, {.spacing = 12,
                                 .childAlignment = engine::TextAnchor::MiddleLeft,
                                 .childControlWidth = false,
                                 .childControlHeight = false,
                                 .childForceExpandWidth = false,
                                 .childForceExpandHeight = false});
    GameObject* item = GameObject::CreateUI("Material", items->transform());
    item->rectTransform()->sizeDelta = {180, 180};
    SceneBuilder::AddLayoutElement(item, 180, 180);
    auto* itemView = item->AddComponent<EvolutionRecipeItemView>();
    itemView->icon = SceneBuilder::AddImage(Place("Icon", item->transform(), {0.5f, 1}, {0, -55}, {100, 100}), Color::white(), false);
    itemView->requiredCount = SceneBuilder::AddText(Place("RequiredCount", item->transform(), {0.5f, 0}, {0, 50}, {180, 36}), kDarkCentered);
    itemView->possessionCount =
        SceneBuilder::AddText(Place("PossessionCount", item->transform(), {0.5f, 0}, {0, 15}, {180, 36}), kDarkCentered);
    // The list keeps this one item as its original, so the item's three references must be set by
    // the time the list uses it.
    list->originalRecipeItemView = itemView;
    box->evolutionRecipeItemListView = list;

    GameObject* evolution = Place("EvolutionButton", root->transform(), {0.5f, 0}, {0, 110}, {400, 130});
    evolution->AddComponent<ClickAudio>();
    box->evolutionButton = SceneBuilder::AddLabeledButton(evolution, kButtonColor, EvolutionScenes::EvolutionLabel, kButtonText);
    return root;
}

// A one-shot clip whose events send their names at the given times.
std::shared_ptr<const engine::AnimationClip> DirectionClip() {
    // The clip is filled in while still mutable and then returned as a pointer to const, so
    // whoever holds the result cannot alter its events.
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = "Evolution";
    clip->length = EvolutionScenes::DirectionLength;
    clip->wrapMode = engine::AnimationWrapMode::Once;
    // The times have to lie inside DirectionLength. The last one, 2.6 s, leaves 0.4 s of the 3.0 s
    // clip after "Appear".
    for (auto [time, event] : {std::pair{0.6f, "Flash"}, std::pair{1.5f, "Change"}, std::pair{2.6f, "Appear"}})
        clip->events.push_back({time, "SendEvent", event});
    return clip;
}

// The graphic is added before the player, so it is already on the object when the player component
// arrives.
SkeletonPlayer* Character(GameObject* parent, const std::string& name, Vector2 position) {
    GameObject* g = Place(name, parent->transform(), {0.5f, 0.5f}, position, {500, 500});
    g->AddComponent<engine::SkeletonGraphic>();
    return g->AddComponent<SkeletonPlayer>();
}

void BuildEvolutionDirection(engine::Scene&) {
    // The scene argument goes unused; the objects hang below the screen root created here, which
    // carries the same name the scene is registered under.
    GameObject* root = SceneBuilder::CreateScreenRoot(EvolutionDirectionSceneController::SceneName, SubScenes::None());
    auto* controller = root->AddComponent<EvolutionDirectionSceneController>();
    GameObject* background = GameObject::CreateStretchedUI("Background", root->transform());
    controller->background = background->AddComponent<engine::RawImage>();

    GameObject* direction = GameObject::CreateStretchedUI("Direction", root->transform());
    auto* animation = direction->AddComponent<engine::Animation>();
    animation->SetClip(DirectionClip());
    // The receiver shares its object with the animation, because clip events are delivered to
    // components on the animated object. Moved elsewhere, it would miss the "SendEvent" calls.
    controller->animationEventReceiver = direction->AddComponent<AnimationEventReceiver>();
    // Off until the scene has appeared: the direction starts when its object is switched on.
    direction->SetActive(false);
    // Both characters are children of the direction object, so they stay hidden until it is
    // switched on. At 500 units high they cover 130 to 630 and -470 to 30 around the screen's
    // centre.
    controller->beforeEvolutionFollowerSkeletonPlayer = Character(direction, "BeforeEvolutionFollower", {0, 380});
    controller->afterEvolutionFollowerSkeletonPlayer = Character(direction, "AfterEvolutionFollower", {0, -220});
    // The names hang below the root, not the direction object, so switching the direction on or
    // off does not affect them. Each sits just under its character: 60 to 120 below the first,
    // -550 to -490 below the second.
    controller->beforeEvolutionFollowerName =
        SceneBuilder::AddText(Place("BeforeEvolutionFollowerName", root->transform(), {0.5f, 0.5f}, {0, 90}, {800, 60}), kLight);
    controller->afterEvolutionFollowerName =
        SceneBuilder::AddText(Place("AfterEvolutionFollowerName", root->transform(), {0.5f, 0.5f}, {0, -520}, {800, 60}), kLight);
    GameObject* ok = Place("OkButton", root->transform(), {0.5f, 0}, {0, 160}, {300, 110});
    ok->AddComponent<ClickAudio>();
    controller->okButton = SceneBuilder::AddLabeledButton(ok, kButtonColor, EvolutionScenes::OkLabel, kButtonText);
    // Activation is the last step, once the references above are filled in. Done earlier, code
    // that runs on activation could meet a controller whose fields are still empty.
    root->SetActive(true);
}

}  // namespace

void EvolutionScenes::Register() {
    // The key is the controller's own SceneName constant, so code that loads the scene by that
    // constant keeps working if the text changes.
    engine::SceneRegistry::Instance().Register(EvolutionDirectionSceneController::SceneName, BuildEvolutionDirection);
    MessageBoxTemplate::Register(MessageBoxEvolution::TemplatePath, BuildMessageBoxEvolution);
}

}  // namespace game
