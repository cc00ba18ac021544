/*
 * Builds the evolution-material screen in code: a grid for the cells, the detail page, the back
 * button and the synthesis result, each wired into the controller through its fields. Register
 * hands the builder to the scene registry under the controller's scene name, and the builder
 * creates the objects and fills the references when it is called. No cells are made here; the
 * controller gets a template and a list of ids and clones one cell per id when the scene loads.
 * Siblings are created from back to front, so their order decides what covers what.
 */
#include "screens/roster/EvolutionMaterialPoolScene.h"

#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/LayoutGroup.h"
#include "engine/LegacyAnimation.h"
#include "engine/SceneManager.h"
#include "engine/Selectable.h"
#include "engine/Transform.h"
#include "framework/ClickAudio.h"
#include "framework/SceneBuilder.h"
#include "screens/roster/PoolBuilders.h"
#include "screens/roster/EvolutionMaterialDetailView.h"
#include "screens/roster/EvolutionMaterialDirection.h"
#include "screens/roster/EvolutionMaterialPoolSceneController.h"
#include "screens/roster/EvolutionMaterialView.h"

namespace game {

using engine::Color;
using engine::GameObject;
using engine::Transform;

namespace {

// A function pointer carries no default arguments, so each call spells out the full list: name,
// parent, anchor, offset and size.
constexpr auto Place = &SceneBuilder::Place;
using pool_builders::Button;
using pool_builders::kDark;
using pool_builders::kLabel;

// The picture, button and texts hang on a "Face" child and not on the root. EvolutionMaterialView
// hides a cell by switching off the object of its image, which is this face, so the name and
// quantity vanish with it while the root and its component stay active.
GameObject* CellTemplate() {
    GameObject* root = GameObject::CreateTemplate("Cell", true);
    root->rectTransform()->sizeDelta = {300, 300};
    auto* cell = root->AddComponent<EvolutionMaterialView>();
    GameObject* face = GameObject::CreateStretchedUI("Face", root->transform());
    cell->image = SceneBuilder::AddImage(face, Color::white(), true);
    cell->button = SceneBuilder::AddButton(face, cell->image.Get());
    cell->textName = SceneBuilder::AddText(Place("Name", face->transform(), {0.5f, 0}, {0, 60}, {290, 40}), kDark);
    cell->textQuantity = SceneBuilder::AddText(Place("Quantity", face->transform(), {0.5f, 0}, {0, 20}, {290, 40}), kDark);
    return root;
}

// The backdrop picture comes first, then the translucent black sheet, then the window, so the
// sheet darkens the backdrop but not the window. Only the window is handed over as objDetailView;
// the backdrop and the sheet are its siblings, so switching the window off does not switch them
// off.
EvolutionMaterialDetailView* DetailPage(Transform* parent) {
    GameObject* root = GameObject::CreateStretchedUI("Detail", parent);
    auto* page = root->AddComponent<EvolutionMaterialDetailView>();
    GameObject* background = GameObject::CreateStretchedUI("Background", root->transform());
    page->rawImageBackground = background->AddComponent<engine::RawImage>();
    page->blackScreen = SceneBuilder::AddImage(GameObject::CreateStretchedUI("BlackScreen", root->transform()),
                                               Color{0, 0, 0, 0.6f}, true);
    GameObject* window = Place("Page", root->transform(), {0.5f, 0.5f}, {0, 0}, {900, 1100});
    SceneBuilder::AddImage(window, palette::kFrameColor, true);
    page->objDetailView = window;
    Transform* w = window->transform();
    page->image = SceneBuilder::AddImage(Place("Icon", w, {0.5f, 1}, {0, -170}, {220, 220}), Color::white(), false);
    page->textName = SceneBuilder::AddText(Place("Name", w, {0.5f, 1}, {0, -320}, {800, 60}), kDark);
    page->textQuantity = SceneBuilder::AddText(Place("Quantity", w, {0.5f, 1}, {0, -390}, {800, 60}), kDark);
    page->textDescription = SceneBuilder::AddText(Place("Description", w, {0.5f, 1}, {0, -500}, {800, 140}), kDark);
    // Each button sits in an area object of its own, and the page receives both, so it can switch
    // a whole area without touching the button. The areas are 140 high and their offsets, 300 and
    // 140, differ by 160, which leaves a gap of 20 between them.
    GameObject* translate = Place("TranslateArea", w, {0.5f, 0}, {0, 300}, {800, 140});
    page->buildTranslate = translate;
    page->buttonTranslate =
        Button("Translate", translate->transform(), {0.5f, 0.5f}, {0, 0}, {500, 120}, EvolutionMaterialPoolScene::TranslateLabel);
    GameObject* synthesis = Place("SynthesisArea", w, {0.5f, 0}, {0, 140}, {800, 140});
    page->buildSynthesis = synthesis;
    page->buttonSynthesis =
        Button("Synthesis", synthesis->transform(), {0.5f, 0.5f}, {0, 0}, {500, 120}, EvolutionMaterialPoolScene::SynthesisLabel);

    // The picture row of the boxes: five materials, an arrow, and the result.
    GameObject* row = Place("PictureRow", root->transform(), {0.5f, 0.5f}, {0, 0}, {800, 200});
    // The offsets run 60, 170, 280, 390 and 500 from the left edge: a step of 110 for pictures 100
    // wide leaves 10 between neighbours. The arrow and the result are placed from the right edge
    // of the 800 wide row, at 600 and 720, so a sixth material at 610 would run into the arrow.
    for (int i = 0; i < 5; ++i)
        page->imageMaterials.emplace_back(SceneBuilder::AddImage(
            Place("Material" + std::to_string(i + 1), row->transform(), {0, 0.5f}, {60.0f + 110 * i, 0}, {100, 100}),
            Color::white(), false));
    SceneBuilder::AddText(Place("Arrow", row->transform(), {1, 0.5f}, {-200, 0}, {60, 60}), kDark, "→");
    page->imageNew = SceneBuilder::AddImage(Place("New", row->transform(), {1, 0.5f}, {-80, 0}, {140, 140}),
                                            Color::white(), false);
    // The row is handed over as a template, and imageMaterials and imageNew point into this same
    // row, so pictures set through them must be in place before a copy is taken if the copy is to
    // show them.
    page->pictureRowTemplate = row;
    return page;
}

// The component lives on the host and everything drawn lives under its "Result" child, which
// becomes objDirection. The child can thus be switched off without deactivating the object that
// carries the component.
EvolutionMaterialDirection* Direction(Transform* parent) {
    GameObject* host = GameObject::CreateStretchedUI("Direction", parent);
    auto* direction = host->AddComponent<EvolutionMaterialDirection>();
    GameObject* root = GameObject::CreateStretchedUI("Result", host->transform());
    SceneBuilder::AddImage(root, Color{0, 0, 0, 0.8f}, true);
    direction->objDirection = root;
    auto* animation = root->AddComponent<engine::Animation>();
    // The clip gets a name and a length but no curves here, so what it contributes is 1.5 seconds
    // of playing time. With playAutomatically off, activating the result does not start it; it has
    // to be played explicitly.
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = "Synthesis";
    clip->length = 1.5f;
    animation->SetClip(clip);
    animation->playAutomatically = false;
    direction->animationSynthesis = animation;
    Transform* r = root->transform();
    // The offsets -300, -150, 0, 150 and 300 keep the five pictures symmetric about the middle.
    // The number of entries in materialGroupImages comes from this loop.
    for (int i = 0; i < 5; ++i)
        direction->materialGroupImages.emplace_back(SceneBuilder::AddImage(
            Place("Material" + std::to_string(i + 1), r, {0.5f, 0.5f}, {-300.0f + 150 * i, 400}, {120, 120}),
            Color::white(), false));
    // Makes one result line, with the icon and its count on the left and the name on the right.
    // The references are taken by reference, so the call fills the fields of the direction itself.
    // Item and line text are separate objects, so both must be switched to show or hide a whole
    // line.
    auto line = [r](const std::string& name, float y, engine::Ref<GameObject>& item, engine::Ref<engine::Image>& icon,
                    engine::Ref<engine::Text>& quantity, engine::Ref<GameObject>& lineObject,
                    engine::Ref<engine::Text>& lineText) {
        GameObject* itemObject = Place(name + "Item", r, {0.5f, 0.5f}, {-200, y}, {200, 200});
        icon = SceneBuilder::AddImage(itemObject, Color::white(), false);
        quantity = SceneBuilder::AddText(Place("Quantity", itemObject->transform(), {0.5f, 0}, {0, -30}, {200, 50}), kLabel);
        item = itemObject;
        GameObject* lineGo = Place(name + "Line", r, {0.5f, 0.5f}, {150, y}, {450, 80});
        lineText = SceneBuilder::AddText(lineGo, kLabel);
        lineObject = lineGo;
    };
    // The rare line must go to the "One" fields and the normal line to the "Two" fields; swapping
    // them would show each kind of result at the other's height.
    line("Rare", 100, direction->objItemOne, direction->imgItemOne, direction->textQuantityOne, direction->objLineOne,
         direction->textLineOne);
    line("Normal", -200, direction->objItemTwo, direction->imgItemTwo, direction->textQuantityTwo,
         direction->objLineTwo, direction->textLineTwo);
    direction->buttonOK = Button("OK", r, {0.5f, 0}, {0, 200}, {300, 120}, EvolutionMaterialPoolScene::OkLabel);
    return direction;
}

void BuildEvolutionMaterialPool(engine::Scene&) {
    GameObject* root = SceneBuilder::CreateScreenRoot(EvolutionMaterialPoolSceneController::SceneName,
                                                      {.floating = false, .header = true, .deviceInformation = true},
                                                      Color{0.3f, 0.25f, 0.4f, 1});
    auto* controller = root->AddComponent<EvolutionMaterialPoolSceneController>();
    Transform* r = root->transform();

    GameObject* cells = Place("Cells", r, {0.5f, 0.5f}, {0, 100}, {960, 1200});
    // Three cells of 300 with two gaps of 20 need 940, which fits the 960 wide parent. Three rows
    // also need 940 of the 1200 height, while a fourth would bring it to 1260 and run past the
    // parent.
    auto* grid = cells->AddComponent<engine::GridLayoutGroup>();
    grid->cellSize = {300, 300};
    grid->spacing = {20, 20};
    grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 3;
    controller->cellParent = cells;
    controller->cellTemplate = CellTemplate();
    // The order of this list is the order of the cells in the grid, since the controller clones
    // them in one pass over it.
    for (int id : EvolutionMaterialPoolScene::DisplayOrder) controller->displayOrderItemIDs.push_back(id);
    controller->textTotalQuantity = SceneBuilder::AddText(Place("TotalQuantity", r, {0.5f, 1}, {0, -330}, {600, 50}), kLabel);
    GameObject* empty = Place("EmptyText", r, {0.5f, 0.5f}, {0, 0}, {800, 80});
    SceneBuilder::AddText(empty, kLabel, EvolutionMaterialPoolScene::EmptyText);
    controller->textEmptyMessage = empty;

    // Page, back button and result are created in this order on purpose: the button has to stay
    // reachable above an open page, while the result covers both.
    controller->detail = DetailPage(r);
    // Over the page, which it closes.
    controller->buttonBack = Button("Back", r, {0, 0}, {140, 100}, {220, 110}, EvolutionMaterialPoolScene::BackLabel);
    controller->direction = Direction(r);
    // Activation comes last, when all references are set, so code that runs on activation does not
    // meet a half-filled controller.
    root->SetActive(true);
}

}  // namespace

// Must run before the scene is first asked for by name. It passes the builder function, so no
// objects are created at this point.
void EvolutionMaterialPoolScene::Register() {
    engine::SceneRegistry::Instance().Register(EvolutionMaterialPoolSceneController::SceneName,
                                               BuildEvolutionMaterialPool);
}

}  // namespace game
