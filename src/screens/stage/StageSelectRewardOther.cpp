/*
 * Fills and hides the two reward badges beside the stage list. Initialize hooks up the icon
 * button, looks up the map's record and prepares the final reward's text once; Refresh then
 * decides for the focused stage which badges show. The two methods share finalStageID, where 0
 * means that the map has no final reward. Refresh also sets recordFollower, which a tap on the
 * icon passes to the detail box.
 */
#include "screens/stage/StageSelectRewardOther.h"

#include <vector>

#include "assets/Asset.h"
#include "assets/AssetURI.h"
#include "assets/SpriteResource.h"
#include "data/ContentType.h"
#include "data/DatabaseAccess.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/TextFormat.h"
#include "screens/roster/MessageBoxCharacterDetailHelper.h"
#include "screens/stage/StageSelectData.h"
#include "screens/stage/StageSelectScrollData.h"
#include "ui/MessageBoxManager.h"
#include "ui/TextHelper.h"

namespace game {

void StageSelectRewardOther::Awake() {
    if (!objRecommendedReward) engine::Log::Error("objRecommendedReward is null.");
    if (!textMessage) engine::Log::Error("textMessage is null.");
    if (!imgIcon) engine::Log::Error("imgIcon is null.");
    if (!objFinalStageReward) engine::Log::Error("objFinalStageReward is null.");
    if (!textReward) engine::Log::Error("textReward is null.");
}

void StageSelectRewardOther::Initialize(int stageMapID, bool isTutorial) {
    // A button that isn't assigned is looked up on the icon's own object.
    if (!iconButton && imgIcon) iconButton = imgIcon->gameObject()->GetComponent<engine::Button>();
    if (iconButton) {
        engine::Ref<StageSelectRewardOther> self(this);
        iconButton->onClick += [self] {
            if (self) self->ShowCharacterDetail();
        };
    }
    // Both badges are hidden before the tutorial return, so they start hidden in that mode as
    // well.
    HideFinalStageReward();
    HideRecommendedReward();
    if (isTutorial) return;
    recordStageMap.reset();
    for (StageMap& map : DatabaseAccess::SelectAllOrEmpty<StageMap>("StageSelectRewardOther"))
        if (map.id == stageMapID) {
            recordStageMap = std::move(map);
            break;
        }
    finalStageID = 0;
    std::string text;
    if (recordStageMap && recordStageMap->stage_level_clear_reward_content_group_id != 0) {
        // Set only for a map with a level-clear reward group; otherwise it stays 0 and Refresh
        // never shows the final badge.
        finalStageID = recordStageMap->last_stage_id;
        const int group = recordStageMap->stage_level_clear_reward_content_group_id;
        for (const RewardContent& content : DatabaseAccess::SelectAllOrEmpty<RewardContent>("StageSelectRewardOther")) {
            // Only the item rewards of the group are listed; its other content types are left out
            // of the text.
            if (content.group_id != group || content.content_type != ContentType::Item) continue;
            if (!text.empty()) text += "\n";
            // One line per reward: an item with quantity 3 gives its tag followed by ×3.
            text += engine::Format("{0} ×{1}", TextHelper::GetTagFromItemID(content.content_id), content.quantity);
        }
    }
    if (textReward) textReward->SetText(text);
}

void StageSelectRewardOther::Refresh(const StageSelectScrollData* cellData, const StageSelectData& data,
                                     bool canShowFinalReward) {
    // Both badge objects are needed; if either is missing, nothing is refreshed, the icon and
    // follower included.
    if (!objRecommendedReward || !objFinalStageReward) return;
    // All conditions must hold. With finalStageID 40 outside the Main category, the badge shows
    // while stage 40 is focused and uncleared, and goes away on stage 39 or once stage 40 is
    // cleared.
    const bool finalShown = canShowFinalReward && cellData &&
                            data.StageCategory != static_cast<int>(StageCategory::Main) && finalStageID != 0 &&
                            cellData->StageID() == finalStageID && !cellData->IsClear();
    objFinalStageReward->SetActive(finalShown);

    // The follower and the button are reset before the early return, so the icon can't open the
    // detail of the previously focused stage's follower.
    recordFollower = nullptr;
    if (iconButton) iconButton->SetInteractable(false);
    const bool recommended = cellData && cellData->recommendedRewardContent.has_value();
    objRecommendedReward->SetActive(recommended);
    if (!recommended) return;
    if (textMessage) {
        // A value of -1 means not set. The drop percent wins over the score if both are set, and
        // with neither the message is blank.
        if (cellData->recommendedRewardPrecent != -1)
            textMessage->SetText(StageSelectData::GetTextDropPercent(cellData->recommendedRewardPrecent));
        else if (cellData->recommendedRewardScore != -1)
            textMessage->SetText(
                StageSelectData::GetTextScoreCondition(cellData->recommendedRewardScore, textMessage->color, colorScore));
        else
            textMessage->SetText("");
    }
    const RewardContent& content = *cellData->recommendedRewardContent;
    std::string uri;
    if (content.content_type == ContentType::Follower) {
        uri = AssetURI::Thumbnails::Normal_Character_Arg0_Thumbnail_Character_Arg1_Thumbnail(content.content_id,
                                                                                             content.content_id);
        recordFollower = Follower::GetFromID(content.content_id);
        // Only a follower has a detail box to open, so for an item the button stays off.
        if (iconButton) iconButton->SetInteractable(true);
    } else if (content.content_type == ContentType::Item) {
        const int resource = Item::GetResourceID(content.content_id);
        uri = AssetURI::Items::item_Arg0_item_Arg1(resource, resource);
    }
    if (!uri.empty() && imgIcon) {
        auto* sprite = Asset::Get<SpriteResource>(uri);
        // If the resource can't be loaded, the icon loses its sprite rather than keep that of
        // another reward.
        imgIcon->sprite = sprite ? sprite->GetSprite() : nullptr;
    }
}

void StageSelectRewardOther::HideFinalStageReward() {
    if (objFinalStageReward) objFinalStageReward->SetActive(false);
}

void StageSelectRewardOther::HideRecommendedReward() {
    if (objRecommendedReward) objRecommendedReward->SetActive(false);
}

// The detail box is awaited in a coroutine, so the click handler returns without waiting for it.
void StageSelectRewardOther::ShowCharacterDetail() { StartCoroutine(ShowCharacterDetailHelperMessageBox()); }

engine::Task<> StageSelectRewardOther::ShowCharacterDetailHelperMessageBox() {
    engine::Task<> show = MessageBoxCharacterDetailHelper::ShowFixedLevelFollowerDetail(recordFollower);
    co_await show;
}

}  // namespace game
