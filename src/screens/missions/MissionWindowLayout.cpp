/*
 * Builds the mission window in code: an inset panel with a recycling list, and a separate cell
 * template from which the list makes its rows. Build joins the two through scroller and
 * cellViewTemplate, the fields MissionWindow works with. BuildCell places the parts at fixed
 * offsets and hands them to the fields of MissionCellView.
 */
#include "engine/Transform.h"
#include "framework/SceneBuilder.h"
#include "framework/SceneParts.h"
#include "screens/missions/MissionWindow.h"

namespace game {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

namespace {

// MissionWindow::GetCellViewSize reads this height back from the template, so changing it here
// also changes the row pitch: 190 plus the spacing of 10 gives 200.
constexpr float RowHeight = 190;

// Both anchors are the same point and the pivot is the centre, so position is the offset of the
// part's centre from that point. Anchor {0, 1} with {60, -26} and size {100, 36} covers 10 to 110
// from the left edge and 8 to 44 below the top.
GameObject* Place(const char* name, GameObject* parent, Vector2 anchor, Vector2 position, Vector2 size) {
    return GameObject::CreateUI(name, parent->transform(), anchor, anchor, {0.5f, 0.5f}, position, size);
}

// The row template: name, tags, remaining time, progress bar and label, reward, and the receive
// button with the cleared highlight.
MissionCellView* BuildCell() {
    GameObject* root = GameObject::CreateTemplate("MissionCell", true);
    root->rectTransform()->sizeDelta = {0, RowHeight};
    auto* cell = root->AddComponent<MissionCellView>();
    GameObject* content = GameObject::CreateStretchedUI("Content", root->transform());
    SceneBuilder::AddImage(content, Color{1, 1, 1, 0.9f}, false);
    GameObject* select = GameObject::CreateStretchedUI("Complete", content->transform());
    SceneBuilder::AddImage(select, Color{1.0f, 0.85f, 0.3f, 0.35f}, false);
    cell->completeCellSelect = select;
    GameObject* daily = Place("Daily", content, {0, 1}, {60, -26}, {100, 36});
    SceneBuilder::AddLabel(daily, "デイリー", {.fontSize = 20, .alignment = engine::TextAnchor::MiddleCenter});
    cell->dailyLblObject = daily;
    // Shares its place with the daily tag, so only one of the two should be active in a row.
    GameObject* weekly = Place("Weekly", content, {0, 1}, {60, -26}, {100, 36});
    SceneBuilder::AddLabel(weekly, "ウィークリー", {.fontSize = 20, .alignment = engine::TextAnchor::MiddleCenter});
    cell->weeklyLblObject = weekly;
    cell->missionNameLbl = SceneBuilder::AddText(Place("Name", content, {0, 1}, {330, -30}, {420, 40}), {.fontSize = 26});
    cell->remainPeriodLbl = SceneBuilder::AddText(Place("Remain", content, {1, 1}, {-120, -30}, {220, 36}), {.fontSize = 20});
    // The bar ends at 260 + 220 = 480, exactly where the progress text begins (540 - 60); widening
    // one means moving the other.
    GameObject* sliderObject = Place("Progress", content, {0, 0.5f}, {260, -5}, {440, 20});
    SceneBuilder::AddImage(sliderObject, Color{0.4f, 0.4f, 0.4f, 1}, false);
    GameObject* fill = GameObject::CreateStretchedUI("Fill", sliderObject->transform());
    SceneBuilder::AddImage(fill, Color{0.3f, 0.8f, 0.4f, 1}, false);
    auto* slider = sliderObject->AddComponent<engine::Slider>();
    slider->fillRect = fill->rectTransform();
    // The slider only displays progress; the player must not be able to drag it.
    slider->SetInteractable(false);
    cell->progressSlider = slider;
    cell->progressLbl = SceneBuilder::AddText(Place("ProgressText", content, {0, 0.5f}, {540, -5}, {120, 32}), {.fontSize = 20});
    GameObject* icon = Place("RewardIcon", content, {0, 0}, {60, 45}, {70, 70});
    cell->rewardIcon = SceneBuilder::AddImage(icon, Color::white(), false);
    // Lies on the same centre as the icon, as the other way to picture a reward.
    cell->pictographImg = SceneBuilder::AddText(Place("RewardPictograph", content, {0, 0}, {60, 45}, {70, 50}), {.fontSize = 28});
    cell->rewardNameLbl = SceneBuilder::AddText(Place("RewardName", content, {0, 0}, {290, 45}, {380, 40}), {.fontSize = 22});
    GameObject* receive = Place("ReceiveButton", content, {1, 0.5f}, {-100, -30}, {170, 70});
    cell->completeButton = SceneBuilder::AddLabeledButton(receive, Color{0.85f, 0.45f, 0.2f, 1}, "受け取る",
                                                          {.fontSize = 26, .alignment = engine::TextAnchor::MiddleCenter});
    return cell;
}

}  // namespace

MissionWindow* MissionWindow::Build(GameObject* drawer) {
    // Stretched over the drawer; the size of -40 around a centred pivot leaves a margin of 20 on
    // each side.
    GameObject* g = GameObject::CreateUI("MissionWindow", drawer->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0},
                                         {-40, -40});
    g->SetActive(false);
    auto* window = g->AddComponent<MissionWindow>();
    GameObject* listObject = GameObject::CreateStretchedUI("List", g->transform());
    auto* list = scene_parts::RecyclingList(listObject);
    list->spacing = 10;
    // Init and ReloadData skip the list while this is unset, and without the template
    // GetCellViewSize gives 0, so both links are needed for rows to appear.
    window->scroller = list;
    window->cellViewTemplate = BuildCell();
    return window;
}

}  // namespace game
