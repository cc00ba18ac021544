/*
 * Builds the object trees of the win and lose screens in code and registers the two builders as
 * resource templates. Each builder makes a canvas, adds the screen component to it and hangs the
 * visible parts under a child named Root. It then stores the parts in the component's fields,
 * which is how ResultWinUI and ResultLoseUI reach them: they look up nothing by name, so a new
 * part has no effect on their logic until a field refers to it. The texts that change are left
 * blank here and filled when the screen is shown.
 */
#include "battle/director/ResultUITemplates.h"

#include "battle/director/ResultLoseUI.h"
#include "battle/director/ResultWinUI.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Resources.h"
#include "engine/Selectable.h"
#include "engine/Transform.h"
#include "framework/SceneBuilder.h"

namespace game {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;

namespace {

const Color kPanelColor{0.05f, 0.05f, 0.10f, 0.85f};
using palette::kButtonColor;
const TextStyle kText{.fontSize = 36, .alignment = engine::TextAnchor::MiddleCenter};
const TextStyle kLargeText{.fontSize = 56, .alignment = engine::TextAnchor::MiddleCenter};

// All three anchor points are the centre, so a position is the offset from the middle of the
// parent. A part at {0, 0} is centred whatever the size of its parent.
GameObject* Place(const std::string& name, Transform* parent, Vector2 position, Vector2 size) {
    return GameObject::CreateUI(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
}

// Each screen has its own canvas, drawn over canvases with a sorting order below 10. The raycaster
// is what lets the buttons under it receive presses.
GameObject* CanvasRoot(const std::string& name) {
    GameObject* root = GameObject::CreateTemplate(name, true);
    root->AddComponent<engine::Canvas>()->sortingOrder = 10;
    root->AddComponent<engine::GraphicRaycaster>();
    return root;
}

GameObject* BuildWin() {
    GameObject* canvas = CanvasRoot("ResultWinUI");
    auto* win = canvas->AddComponent<ResultWinUI>();
    // The screen component sits on the canvas and Root is a child, so hiding Root hides the
    // picture while the component's own object stays active. The notification panel below is split
    // in the same way.
    GameObject* root = GameObject::CreateStretchedUI("Root", canvas->transform());
    SceneBuilder::AddImage(root, kPanelColor);
    win->root = root;
    Transform* r = root->transform();
    win->experienceText = SceneBuilder::AddText(Place("Experience", r, {0, 400}, {600, 80}), kLargeText);
    GameObject* badge = Place("ExperienceBonusBadge", r, {320, 400}, {200, 80});
    win->experienceBonusBadge = badge;
    // The text sits on the badge object itself, so switching the badge off hides both. The score
    // text and scoreRoot work alike.
    win->experienceBonusBadgeText = SceneBuilder::AddText(badge, kText);
    GameObject* score = Place("Score", r, {0, 280}, {600, 100});
    win->scoreRoot = score;
    win->scoreText = SceneBuilder::AddText(score, kLargeText);
    // As a child of the score, this badge can be seen only while the score is shown, whatever its
    // own state.
    GameObject* hiScore = Place("HiScoreBadge", score->transform(), {320, 0}, {200, 80});
    SceneBuilder::AddLabel(hiScore, "HI SCORE", kText);
    win->hiScoreBadge = hiScore;

    GameObject* panel = Place("RewardNotification", r, {0, 0}, {900, 400});
    auto* notification = panel->AddComponent<ResultWinRewardNotification>();
    win->rewardNotification = notification;
    GameObject* panelRoot = GameObject::CreateStretchedUI("Root", panel->transform());
    SceneBuilder::AddImage(panelRoot, Color{0.96f, 0.93f, 0.86f, 1});
    notification->root = panelRoot;
    Transform* p = panelRoot->transform();
    // The notice panel is light, so its texts need a dark colour of their own; kText leaves the
    // colour at its default.
    const TextStyle dark{.fontSize = 36, .alignment = engine::TextAnchor::MiddleCenter, .color = Color{0.15f, 0.1f, 0.05f, 1}};
    notification->titleText = SceneBuilder::AddText(Place("Title", p, {0, 140}, {800, 60}), dark);
    notification->messageText = SceneBuilder::AddText(Place("Message", p, {0, 40}, {800, 80}), dark);
    notification->subMessageText = SceneBuilder::AddText(Place("SubMessage", p, {0, -50}, {800, 60}), dark);
    notification->closeButton = SceneBuilder::AddLabeledButton(Place("CloseButton", p, {0, -150}, {300, 80}),
                                                               kButtonColor, "閉じる", kText);

    // ResultWinUI toggles this menu object rather than the button, so anything added under it also
    // waits until the last notice is closed.
    GameObject* menu = Place("Menu", r, {0, -400}, {400, 120});
    win->menuRoot = menu;
    win->oKButton = SceneBuilder::AddLabeledButton(Place("OKButton", menu->transform(), {0, 0}, {300, 100}),
                                                   kButtonColor, "OK", kText);
    return canvas;
}

GameObject* BuildLose() {
    GameObject* canvas = CanvasRoot("ResultLoseUI");
    auto* lose = canvas->AddComponent<ResultLoseUI>();
    GameObject* root = GameObject::CreateStretchedUI("Root", canvas->transform());
    SceneBuilder::AddImage(root, kPanelColor);
    lose->root = root;
    Transform* r = root->transform();
    lose->hintMessageText = SceneBuilder::AddText(Place("Hint", r, {0, 450}, {900, 120}), kText);
    lose->gemText = SceneBuilder::AddText(Place("Gem", r, {300, 330}, {300, 60}), kText);
    lose->bossHPText = SceneBuilder::AddText(Place("BossHP", r, {0, 250}, {900, 60}), kText);
    // The three messages share one place, which works because ResultLoseUI::Show turns on just one
    // of them. The object is returned rather than its text, since the wording is fixed and the
    // screen only switches it on or off.
    auto message = [r](const char* name, const char* text) {
        GameObject* g = Place(name, r, {0, 120}, {900, 120});
        SceneBuilder::AddText(g, kText, text);
        return g;
    };
    lose->continueConfirmationMessageText = message("ContinueConfirmationMessage", ResultUITemplates::ContinueConfirmationMessage);
    lose->cannotContinueMessageText = message("CannotContinueMessage", ResultUITemplates::CannotContinueMessage);
    lose->gemShortageMessageText = message("GemShortageMessage", ResultUITemplates::GemShortageMessage);

    GameObject* drops = Place("DropRewards", r, {0, -80}, {900, 160});
    SceneBuilder::AddRow(drops);
    lose->dropRewardRoot = drops;
    // This icon is the pattern for the drops. ResultLoseUI::Show puts its copies under the same
    // parent, so they end up in this row.
    GameObject* icon = Place("DropRewardIcon", drops->transform(), {0, 0}, {120, 120});
    auto* dropIcon = icon->AddComponent<DropRewardIcon>();
    dropIcon->iconImage = SceneBuilder::AddImage(icon, Color::white(), false);
    dropIcon->countText = SceneBuilder::AddText(Place("Count", icon->transform(), {30, -40}, {80, 40}), kText);
    // The order matters: DropRewardIcon::SetTreasureIconSprite uses the status minus one as the
    // index, so TreasureNot at index 0 belongs to status 1 and TreasureGreat at index 3 to status
    // 4.
    for (const char* grade : {"TreasureNot", "TreasureBad", "TreasureNormal", "TreasureGreat"})
        dropIcon->treasureIconSprites.push_back(engine::Sprite::Create(grade, 120, 120));
    lose->originalDropRewardIcon = dropIcon;

    // OK covers x from -150 to 150 and overlaps Yes (-350 to -50) and No (50 to 350). They never
    // clash, because ResultLoseUI::Show displays either OK or the pair.
    lose->oKButton = SceneBuilder::AddLabeledButton(Place("OKButton", r, {0, -350}, {300, 100}), kButtonColor, "OK", kText);
    lose->yesButton = SceneBuilder::AddLabeledButton(Place("YesButton", r, {-200, -350}, {300, 100}), kButtonColor, "はい", kText);
    lose->noButton = SceneBuilder::AddLabeledButton(Place("NoButton", r, {200, -350}, {300, 100}), kButtonColor, "いいえ", kText);
    return canvas;
}

}  // namespace

// The registry is given the builder functions, not finished objects, under the path without its
// scheme.
void ResultUITemplates::Register() {
    auto& registry = engine::ResourceRegistry::Instance();
    registry.RegisterTemplate(std::string(engine::Resources::StripScheme(ResultWinUIPath)), BuildWin);
    registry.RegisterTemplate(std::string(engine::Resources::StripScheme(ResultLoseUIPath)), BuildLose);
}

}  // namespace game
