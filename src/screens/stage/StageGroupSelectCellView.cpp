/*
 * Draws the cells of the map list from shared cell data and passes their taps to the scroll.
 * SetData stores the data and redraws the whole cell, while RefreshCellView updates the parts that
 * change with time, the badge and the remaining time. The big cell adds a background, an all-clear
 * reward and treasure progress; the small one adds its lock look on top of the base drawing. Click
 * handlers read the cell's data when tapped, so a cell given new data acts on the new map.
 */
#include "screens/stage/StageGroupSelectCellView.h"

#include <cctype>

#include "assets/Asset.h"
#include "assets/AssetURI.h"
#include "assets/SpriteResource.h"
#include "data/MasterCharacters.h"
#include "engine/GameObject.h"
#include "engine/Layout.h"
#include "engine/Log.h"
#include "engine/TextFormat.h"
#include "framework/RealTime.h"
#include "screens/roster/MessageBoxCharacterDetail.h"
#include "screens/roster/MessageBoxCharacterDetailHelper.h"
#include "screens/stage/StageGroupSelectScroll.h"
#include "screens/stage/StageSelectData.h"
#include "ui/LocalizedText.h"
#include "ui/MessageBoxManager.h"
#include "ui/TextRemainTimeHelper.h"

namespace game {

// Reads a colour of 3, 6 or 8 hex digits after a hash sign. The colour is written only on success,
// so a caller can keep its old one when this returns false.
bool StageGroupSelectCellView::ParseHtmlColor(const std::string& text, engine::Color& color) {
    if (text.size() < 2 || text[0] != '#') return false;
    std::string hex = text.substr(1);
    // Checked up front because std::stoi throws on a pair without a leading hex digit and would
    // quietly accept one such as "1g".
    for (char c : hex)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    // Each short digit is doubled: "#f80" becomes ff8800, which gives red 1, green 136/255 (about
    // 0.53), blue 0 and, without a fourth pair, alpha 1.
    if (hex.size() == 3) hex = {hex[0], hex[0], hex[1], hex[1], hex[2], hex[2]};
    if (hex.size() != 6 && hex.size() != 8) return false;
    auto channel = [&](size_t at) { return static_cast<float>(std::stoi(hex.substr(at, 2), nullptr, 16)) / 255.0f; };
    color = {channel(0), channel(2), channel(4), hex.size() == 8 ? channel(6) : 1.0f};
    return true;
}

void StageGroupSelectCellView::Awake() { ButtonInit(); }

void StageGroupSelectCellView::ButtonInit() {
    // Binding happens once; a call made before mainButton is there leaves the flag unset, so a
    // later call can still bind.
    if (buttonsBound || !mainButton) return;
    buttonsBound = true;
    engine::Ref<StageGroupSelectCellView> self(this);
    mainButton->onClick += [self] {
        if (!self || !self->CellData || !self->scroll) return;
        if (self->CellData->IsPlayable)
            self->scroll->OnEnterStageSelect(*self->CellData);
        else
            self->scroll->OnLockButton(*self->CellData);
    };
}

void StageGroupSelectCellView::SetData(std::shared_ptr<StageGroupSelectCellData> data) {
    CellData = std::move(data);
    RefreshLayout();
}

void StageGroupSelectCellView::RefreshCellView() {
    RefreshBadge();
    RefreshTimeCount();
}

void StageGroupSelectCellView::ApplyDisplayColor() {
    if (!CellData || !ImgWindowHeader) return;
    engine::Color color;
    // An empty colour is a normal case and leaves the header as it is without a word; a text that
    // cannot be read does the same but is logged.
    if (ParseHtmlColor(CellData->DisplayColor, color))
        ImgWindowHeader->color = color;
    else if (!CellData->DisplayColor.empty())
        engine::Log::Warning(engine::Format("StageMapID:{0}, display_color fail:{1}", CellData->StageMapID, CellData->DisplayColor));
}

void StageGroupSelectCellView::RefreshLayout() {
    if (!CellData) return;
    ApplyDisplayColor();
    if (TextWindow) TextWindow->SetText(CellData->Title);
    const bool onceOnly = CellData->RecordStageMap && CellData->RecordStageMap->hide_when_cleared;
    if (TextOnceOnly) {
        TextOnceOnly->gameObject()->SetActive(onceOnly);
        if (onceOnly) TextOnceOnly->SetText(LocalizedText::GetText("CategoryOnceOnly"));
    }
    // A map that hides when cleared carries the once-only label instead, so the clear mark stays
    // off even if IsClear is set.
    if (TextWindowClear) TextWindowClear->SetActive(!onceOnly && CellData->IsClear);
    RefreshLevel();
    RefreshBadge();
    RefreshTimeCount();
}

void StageGroupSelectCellView::RefreshLevel() {
    if (!TextLevel || !CellData) return;
    // Maps of the main category show no level, locked or not; the others lose theirs while locked.
    const bool main = CellData->RecordStageMap && CellData->RecordStageMap->stage_category == StageCategory::Main;
    TextLevel->SetText(CellData->IsLock || main ? std::string() : CellData->DisplayLevel);
}

void StageGroupSelectCellView::RefreshBadge() {
    if (!CellData || !ObjBadge) return;
    ObjBadge->SetActive(CellData->IsBadge);
    if (!CellData->IsBadge) return;
    // The event's text replaces BadgeMessage in the shared data itself, so other holders of that
    // data see the new message too.
    if (CellData->EventSchedule) CellData->BadgeMessage = StageSelectData::GetTextStageMapEventType(*CellData->EventSchedule);
    if (TextBadge) TextBadge->SetText(CellData->BadgeMessage);
    // The badge's text may have changed its size, so its layout is marked for rebuilding.
    if (auto* rect = ObjBadge->rectTransform()) engine::LayoutRebuilder::MarkLayoutForRebuild(rect);
}

void StageGroupSelectCellView::RefreshTimeCount() {
    if (!CellData || !TextWindowTimeCount) return;
    TextWindowTimeCount->gameObject()->SetActive(CellData->IsDisplayRemainTime);
    if (CellData->IsDisplayRemainTime)
        TextWindowTimeCount->SetText(
            TextRemainTimeHelper::GetRemainTime(RealTime::GetRemainingTimeUntil(CellData->DisplayDateTime), true));
}

// ---- The big cell ----

void BigCellView::ButtonInit() {
    StageGroupSelectCellView::ButtonInit();
    engine::Ref<BigCellView> self(this);
    if (buttonTreasure)
        buttonTreasure->onClick += [self] {
            if (self && self->scroll && self->CellData) self->scroll->OnEnterTreasureRoom(self->CellData->StageMapID);
        };
    if (buttonAllClearReward)
        buttonAllClearReward->onClick += [self] {
            if (self) self->ShowCharacterDetail();
        };
}

void BigCellView::SetData(std::shared_ptr<StageGroupSelectCellData> data) {
    // The base call stores the data and draws the common parts; what follows draws the big cell's
    // own.
    StageGroupSelectCellView::SetData(std::move(data));
    const BigCellData* big = cellData();
    if (!big) return;
    // The picture is replaced only when its sprite resource is found; otherwise the image keeps
    // the one it has.
    if (imgBackground)
        if (auto* sprite = Asset::Get<SpriteResource>(
                AssetURI::Categories::Category_Arg0_Category_Arg1(big->ResourceID, big->ResourceID)))
            imgBackground->sprite = sprite->GetSprite();
    if (objAllClearReward) {
        objAllClearReward->SetActive(big->IsShowAllClearReward);
        if (textAllClearReward) textAllClearReward->SetText(LocalizedText::GetText("AllClearReward"));
        if (imgAllClearRewardCharacter)
            if (auto* sprite = Asset::Get<SpriteResource>(AssetURI::Thumbnails::Normal_Character_Arg0_Thumbnail_Character_Arg1_Thumbnail(
                    big->AllClearRewardFollowerID, big->AllClearRewardFollowerID)))
                imgAllClearRewardCharacter->sprite = sprite->GetSprite();
    }
    // Treasure progress belongs to main maps: in other categories the object is hidden and its
    // text is left alone.
    const bool main = big->RecordStageMap && big->RecordStageMap->stage_category == StageCategory::Main;
    if (objTreasure) objTreasure->SetActive(main);
    if (main && textTreasure) textTreasure->SetText(RequireTextTreasure());
}

std::string BigCellView::RequireTextTreasure() const {
    const BigCellData* big = cellData();
    if (!big) return std::string();
    // With 3 of 10 treasures found, the localized title is followed by "3/10".
    return engine::Format("{0} {1}/{2}", LocalizedText::GetText("TreasureProgressTitle"), big->TreasureGetted,
                          big->TreasureTotal);
}

void BigCellView::ShowCharacterDetail() {
    const BigCellData* big = cellData();
    if (!big) return;
    // On the list, which outlives a cell put aside while the box is being filled.
    engine::Task<> show = ShowCharacterDetailHelperMessageBox(big->AllClearRewardFollowerID);
    if (scroll)
        scroll->StartCoroutine(std::move(show));
    else
        StartCoroutine(std::move(show));
}

engine::Task<> BigCellView::ShowCharacterDetailHelperMessageBox(int followerID) {
    std::shared_ptr<const Follower> follower = Follower::GetFromID(followerID);
    // An id without a follower, such as one left at its default of -1, ends here with a warning
    // and no box.
    if (!follower) {
        engine::Log::Warning(engine::Format("StageAllClearReward.FollowerID not found > {0}", followerID));
        co_return;
    }
    engine::Task<> show = MessageBoxCharacterDetailHelper::ShowFixedLevelFollowerDetail(follower);
    co_await show;
}

// ---- The small cell ----

void SmallCellView::SetData(std::shared_ptr<StageGroupSelectCellData> data) {
    StageGroupSelectCellView::SetData(std::move(data));
    RefreshSmallLayout();
}

// The base refresh leaves header and title alone, so the small layout is applied again for a lock
// that has changed since SetData.
void SmallCellView::RefreshCellView() {
    StageGroupSelectCellView::RefreshCellView();
    RefreshSmallLayout();
}

void SmallCellView::RefreshSmallLayout() {
    if (!CellData) return;
    if (CellData->IsLock && ImgWindowHeader) ImgWindowHeader->color = colorLock;
    // Comes after the lock colour and wins over it: a locked cell with a readable display colour
    // shows that colour, and colorLock remains when the display colour is empty or unreadable.
    ApplyDisplayColor();
    // Built from the data's title each time, not from the text on show, so repeated refreshes do
    // not pile up lock icons and an unlocked cell loses its icon.
    if (TextWindow) TextWindow->SetText(CellData->IsLock ? "<sprite name=Lock>" + CellData->Title : CellData->Title);
}

}  // namespace game
