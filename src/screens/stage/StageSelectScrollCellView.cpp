/*
 * Fills one recycled carousel cell from a copy of its stage entry and darkens it by its distance
 * from the centre. SetData stores the copy and RefreshLayout writes it to the widgets; afterwards
 * the carousel calls RefreshCondition and RefreshBlack as the list moves, and uses
 * RequireSignedDistance to place the cell. A click leaves through OnClickEvent with the cell's
 * current data index. Widgets may be unbound, so they are tested before use.
 */
#include "screens/stage/StageSelectScrollCellView.h"

#include <cmath>

#include "assets/Asset.h"
#include "assets/AssetURI.h"
#include "assets/SpriteResource.h"
#include "engine/GameObject.h"
#include "engine/Layout.h"
#include "engine/ScrollRect.h"
#include "engine/Transform.h"
#include "ui/TextPictograph.h"

namespace game {

const std::array<std::string, 8>& StageSelectScrollCellView::StageTextDifficulty() {
    static const std::array<std::string, 8> texts{"", "", "上級", "超上級", "激ムズ", "超激ムズ", "地獄級", "超地獄級"};
    return texts;
}

void StageSelectScrollCellView::Awake() {
    // clickBound keeps a second Awake from subscribing again, which would report one tap twice.
    if (button && !clickBound) {
        clickBound = true;
        engine::Ref<StageSelectScrollCellView> self(this);
        button->onClick += [self] {
            if (self) self->OnClick();
        };
    }
}

void StageSelectScrollCellView::SetData(const StageSelectScrollData& data) {
    CellData = data;
    // Icons k = 0 to 3 go to slots 1 to 4, because RefreshLayout indexes this array by the
    // treasure status itself. Where Get yields no sprite, the slot keeps what it had.
    for (int k = 0; k <= 3; ++k)
        if (auto* sprite = Asset::Get<SpriteResource>(AssetURI::Textures::TreasureIcon_Icon_Treasure_Arg0(k)))
            allIconTreasure[static_cast<size_t>(k + 1)] = sprite->GetSprite();
    RefreshLayout();
}

void StageSelectScrollCellView::RefreshCellView() { RefreshLayout(); }

void StageSelectScrollCellView::RefreshLayout() {
    const StageSelectScrollData& data = CellData;
    if (textPlace) textPlace->SetText(data.Title());
    if (textStamina) {
        // The halved cost is rounded down: a stage of stamina 5 shows 2 while the half-stamina
        // event applies.
        const int cost = data.IsValidHalfStamina ? static_cast<int>(std::floor(data.Stamina() * 0.5)) : data.Stamina();
        textStamina->SetText(TextPictographExtensions::ToPictographTag(TextPictograph::Stamina) + std::to_string(cost));
    }
    const int difficulty = static_cast<int>(data.GetDifficulty());
    // The label, colour and background arrays have 8 slots. A difficulty outside 0 to 7 gets an
    // empty label, which also hides the badge below, so a picture left from the cell's previous
    // stage does not show.
    const bool knownDifficulty = difficulty >= 0 && difficulty < 8;
    const std::string label = knownDifficulty ? StageTextDifficulty()[static_cast<size_t>(difficulty)] : std::string();
    if (textDifficulty) {
        textDifficulty->SetText(label);
        if (knownDifficulty) textDifficulty->color = colorTextAllDifficulty[static_cast<size_t>(difficulty)];
    }
    if (imgDifficulty) {
        if (knownDifficulty) imgDifficulty->sprite = imgAllBackground[static_cast<size_t>(difficulty)];
        imgDifficulty->gameObject()->SetActive(!label.empty());
    }
    if (iconTreasure) {
        const TreasureStatus treasure = data.Treasure();
        const bool shown = treasure == TreasureStatus::Bad || treasure == TreasureStatus::Normal ||
                           treasure == TreasureStatus::Great;
        if (shown) iconTreasure->sprite = allIconTreasure[static_cast<size_t>(treasure)];
        iconTreasure->gameObject()->SetActive(shown);
    }
    if (iconScoreAward) {
        const int index = data.ScoreRewardIndex();
        // An award slot without a sprite hides the icon, so a reused cell does not go on showing
        // the previous stage's award.
        const bool shown = index >= 0 && index < 3 && allScoreAward[static_cast<size_t>(index)];
        if (shown) iconScoreAward->sprite = allScoreAward[static_cast<size_t>(index)];
        iconScoreAward->gameObject()->SetActive(shown);
    }
    if (textClear) textClear->SetActive(data.IsClear());
    if (imgContinue) imgContinue->SetActive(!data.CanContinue());
    // A first shade from the focus flag alone; the carousel's layout pass replaces it through
    // RefreshBlack with one that follows the distance.
    SetBlackColor(data.IsFocus ? engine::Color::clear() : defaultBlackUnfocus);
    RefreshCondition(data.IsFocus);
    if (auto* rect = gameObject()->rectTransform()) engine::LayoutRebuilder::MarkLayoutForRebuild(rect);
}

void StageSelectScrollCellView::SetBlackColor(engine::Color colorValue) {
    for (engine::Image* image : {imgBlackBase.Get(), imgBlackCondition.Get()}) {
        if (!image) continue;
        image->gameObject()->SetActive(true);
        image->color = colorValue;
    }
}

// The rate runs from 0 at the centre to 1 one slot away and scales all four channels: with the
// default alpha of 0.6, a rate of 0.5 gives 0.3. The focused cell is fully clear below 0.05.
void StageSelectScrollCellView::RefreshBlack(float rate, bool isFocus) {
    if (rate < 0.05f && isFocus) {
        SetBlackColor(engine::Color::clear());
        return;
    }
    const engine::Color c = defaultBlackUnfocus;
    SetBlackColor(engine::Color{c.r * rate, c.g * rate, c.b * rate, c.a * rate});
}

// An id of 0 or less hides both widgets; the tutorial entry uses -1 for this. The focused cell
// names its condition, the others only say that one exists.
void StageSelectScrollCellView::RefreshCondition(bool isFocus) {
    const int id = CellData.ConditionID;
    if (imgCondition) imgCondition->gameObject()->SetActive(id > 0);
    if (textCondition) {
        textCondition->gameObject()->SetActive(id > 0);
        textCondition->SetText(isFocus ? CellData.ConditionMessage() : StageSelectScrollData::ExistConditionMessage);
    }
}

void StageSelectScrollCellView::OnClick() { OnClickEvent(dataIndex()); }

float StageSelectScrollCellView::RequireSignedDistance() const {
    // The cell's centre against the centre of the viewport it scrolls in, along the list.
    engine::RectTransform* rect = gameObject()->rectTransform();
    engine::Transform* content = transform()->parent();
    engine::RectTransform* contentRect = content ? content->gameObject()->rectTransform() : nullptr;
    if (!rect || !contentRect) return 0;
    engine::Transform* viewport = content->parent();
    engine::RectTransform* viewRect = viewport ? viewport->gameObject()->rectTransform() : nullptr;
    const float viewWidth = viewRect ? viewRect->rect().width : 0;
    // The cell's x is taken as its left edge, and the content's x moves against the scrolling.
    // With x 600, width 300, content at -450 and a viewport of 600, the centre is 300, so the
    // distance is 0.
    const float centre = rect->anchoredPosition.x + rect->rect().width * 0.5f + contentRect->anchoredPosition.x;
    return centre - viewWidth * 0.5f;
}

float StageSelectScrollCellView::RequireDistance() const { return std::fabs(RequireSignedDistance()); }

}  // namespace game
