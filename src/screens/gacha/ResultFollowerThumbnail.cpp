/*
 * Shows one drawn follower and lets the player choose whether the copy goes to the pool. SetData
 * loads the prize into viewData, and the plus, level and badges are then read from there, so it
 * has to come before UpdateView. A tap changes ToPool and raises onClick; UpdateView can then be
 * called with the new number of copies to count.
 */
#include "screens/gacha/ResultFollowerThumbnail.h"

#include <algorithm>
#include <string>

#include "assets/ThumbnailLoader.h"
#include "data/MasterCharacters.h"
#include "framework/OrderInLayerSetter.h"
#include "engine/GameObject.h"
#include "engine/Canvas.h"
#include "engine/Graphic.h"
#include "engine/Selectable.h"
#include "screens/roster/MessageBoxCharacterDetailHelper.h"
#include "ui/LongPressControl.h"
#include "ui/MessageBoxManager.h"

namespace game {

// Call once per thumbnail: each call adds another click handler and another long-press component,
// and two click handlers would flip ToPool back again.
void ResultFollowerThumbnail::Initialize() {
    if (!button) return;
    engine::Ref<ResultFollowerThumbnail> self(this);
    button->onClick += [self] {
        if (self) self->OnClick();
    };
    auto* longPress = button->gameObject()->AddComponent<LongPressControl>();
    longPress->OnLongPressEvent = [self] {
        if (self) self->OnLongPointerDown();
    };
}

void ResultFollowerThumbnail::OnEnable() {
    if (orderInLayerSetters.empty()) return;
    const engine::Canvas* canvas = GetComponentInParent<engine::Canvas>(true);
    // Without a parent canvas the effects get offset 0.
    const int order = canvas ? canvas->sortingOrder : 0;
    for (const auto& setter : orderInLayerSetters)
        if (setter) setter->SetOffset(order);
}

void ResultFollowerThumbnail::OnLongPointerDown() {
    if (std::shared_ptr<const Follower> follower = viewData.Follower()) StartCoroutine(ShowFollowerDetailMessageBox(follower));
}

// The follower and the helper are held by the coroutine itself, so both last through the wait. The
// box is shown only once its data has been filled in.
engine::Task<> ResultFollowerThumbnail::ShowFollowerDetailMessageBox(std::shared_ptr<const Follower> follower) {
    std::shared_ptr<MessageBoxCharacterDetailHelper> helper = MessageBoxCharacterDetailHelper::Create();
    helper->Initialize();
    engine::Task<> fill = helper->SetFollowerData(follower, false);
    co_await fill;
    if (MessageBoxManager* boxes = MessageBoxManager::Instance())
        if (helper->MessageBox()) boxes->Show(helper->MessageBox());
}

void ResultFollowerThumbnail::SetData(const GachaDrawAPI::Prize& prize, bool isNew) {
    Prize = prize;
    HasPrize = true;
    gameObject()->SetActive(true);
    viewData.Initialize(prize.content_id);
    if (icon) icon->sprite = ThumbnailLoader::GetFollowerThumbnail(prize.content_id);
    if (newText) newText->gameObject()->SetActive(isNew);
    UpdateView(0, true);
    // Applies the current choice to the badge; SetData does not reset ToPool for a new prize.
    SetToPool(ToPool);
    SetRarityBadgeActive();
}

// The correction is the number of copies counted on top of the present plus. A resulting plus of 2
// reads "+2" and 0 leaves the text empty; green marks a correction above 0.
void ResultFollowerThumbnail::UpdateView(int correction, bool interactable) {
    const int shown = viewData.GetCorrectedPlusValue(correction);
    if (plusText) {
        plusText->SetText(shown > 0 ? "+" + std::to_string(shown) : "");
        plusText->color = correction > 0 ? GreenTextColor : BlackTextColor;
    }
    const bool levelShown = correction > 0 || viewData.HasFollower();
    if (levelAndPlusViewObject) levelAndPlusViewObject->SetActive(levelShown);
    if (levelText) {
        levelText->gameObject()->SetActive(levelShown);
        // A level below 1 is shown as 1, for a follower who has no level yet but gains one through
        // a counted copy.
        levelText->SetText(std::to_string(std::max(1, viewData.Level())));
    }
    if (maxText) maxText->gameObject()->SetActive(IsMaxPlusValue(correction));
    if (button) button->SetInteractable(interactable);
}

void ResultFollowerThumbnail::SetToPool(bool toPool) {
    ToPool = toPool;
    if (badge) badge->SetActive(ToPool);
}

void ResultFollowerThumbnail::SetRarityBadgeActive() {
    // With no follower, or with another rarity, both badges are switched off.
    const auto& follower = viewData.Follower();
    if (srBadge) srBadge->SetActive(follower && follower->rarity == Rarity::SR);
    if (urBadge) urBadge->SetActive(follower && follower->rarity == Rarity::UR);
}

void ResultFollowerThumbnail::OnClick() {
    // Flipped before the event, so that handlers read the new choice.
    SetToPool(!ToPool);
    onClick();
}

}  // namespace game
