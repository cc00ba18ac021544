/*
 * Builds the reward list of one stage and serves it to a recycling scroller as title and row
 * cells. Refresh writes score rewards and then drop rewards into groupDataList, each block under
 * its own title, and reloads the scroller. The scroller gets its cell count, sizes and views
 * through the delegate methods, which read that same list by index. Initialize must come first, as
 * it registers the delegate and measures the templates.
 */
#include "screens/stage/StageSelectRewardScroll.h"

#include <algorithm>

#include "data/DatabaseAccess.h"
#include "data/ItemType.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/TextFormat.h"
#include "engine/Transform.h"
#include "screens/stage/StageSelectData.h"
#include "screens/stage/StageSelectSceneController.h"
#include "screens/stage/StageSelectScrollData.h"
#include "ui/LocalizedText.h"
#include "ui/TextHelper.h"

namespace game {

// ---- Cells ----

std::string RewardTitleCellView::RequireTextTitle() const {
    return titleData && titleData->IsScoreReward ? ScoreTitle : DropTitle;
}

void RewardTitleCellView::SetData(std::shared_ptr<const RewardData> data, const StageSelectData* selectData) {
    StageSelectRewardCellView::SetData(data, selectData);
    // Data of another kind makes the cast give null, and the labels are left as they are.
    titleData = std::dynamic_pointer_cast<const RewardTitleData>(data);
    if (!titleData) return;
    const bool score = titleData->IsScoreReward;
    if (imgBase) imgBase->color = score ? colorBaseScore : colorBaseDrop;
    if (textTitle) textTitle->SetText(RequireTextTitle());
    // A drop title blanks both score labels, so a cell that showed a score title before keeps no
    // old number.
    if (textScore) textScore->SetText(score ? std::to_string(titleData->TopScore) : std::string());
    if (textScoreTitle) textScoreTitle->SetText(score ? ScoreCaption : "");
}

void RewardRowCellView::SetData(std::shared_ptr<const RewardData> data, const StageSelectData* selectData) {
    StageSelectRewardCellView::SetData(data, selectData);
    cellData = std::dynamic_pointer_cast<const RewardRowData>(data);
    if (!cellData) return;
    if (textItem) {
        // The radar tag goes in front of the name when the reward is marked for the treasure
        // radar.
        std::string text = cellData->TreasureRadarEnabled ? TextHelper::GetTagFromItemType(ItemType::TreasureRadar) : "";
        // Experience puts the quantity straight after the name, and an item puts the count word
        // between them, so 3 of an item reads as name, count word, 3. For other types, such as
        // followers, the quantity isn't shown.
        switch (cellData->ContentType) {
            case ContentType::Experience: text += engine::Format("{0}{1}", cellData->ItemName, cellData->Quantity); break;
            case ContentType::Item:
                text += engine::Format("{0}{1}{2}", cellData->ItemName, LocalizedText::GetText("CountNameOther"),
                                       cellData->Quantity);
                break;
            default: text += cellData->ItemName; break;
        }
        textItem->SetText(text);
    }
    // Score rows state the score to reach and drop rows the chance. Black is passed for both
    // colours, so the score gets no highlight here.
    if (textCondition)
        textCondition->SetText(cellData->IsScoreReward
                                   ? StageSelectData::GetTextScoreCondition(cellData->Score, engine::Color::black(),
                                                                            engine::Color::black())
                                   : StageSelectData::GetTextDropPercent(cellData->Percent));
    if (textStatus) {
        // An unlimited drop can always drop again: it never shows the acquired mark.
        const bool acquired = cellData->IsAcquired && cellData->DropType != DropCountLimitType::NoLimit;
        // Text, size and colour all follow the same flag, and both cases set all three, so nothing
        // of an earlier row's style remains.
        textStatus->SetText(acquired ? StageSelectData::GetTextAcquired() : StageSelectData::GetTextDropLimit(cellData->DropType));
        textStatus->fontSize = acquired ? fontAcquired : fontUnacquire;
        textStatus->color = acquired ? colorAcquired : colorUnacquire;
    }
}

// ---- The list ----

void StageSelectRewardScroll::Awake() {
    controller = GetComponentInParent<StageSelectSceneController>(true);
    if (!scroller) engine::Log::Error("scroller is null.");
    if (!titleCellTemplate) engine::Log::Error("titleCellTemplate is null.");
    if (!rowCellTemplate) engine::Log::Error("rowCellTemplate is null.");
    if (!controller) engine::Log::Error("controller is null.");
}

// Destroys the cell prototypes only if they are templates; an ordinary object used as a prototype
// is left alone.
void StageSelectRewardScroll::OnDestroy() {
    for (engine::GameObject* g : {titleCellTemplate ? titleCellTemplate->gameObject() : nullptr,
                                  rowCellTemplate ? rowCellTemplate->gameObject() : nullptr})
        if (g && g->IsTemplate()) engine::Destroy(g);
}

void StageSelectRewardScroll::Initialize() {
    if (scroller) scroller->SetDelegate(this);
    // The heights are read once from the templates, so a later change to a template's size has no
    // effect on the list until Initialize runs again.
    if (titleCellTemplate) titleCellSize = titleCellTemplate->gameObject()->rectTransform()->sizeDelta.y;
    if (rowCellTemplate) rowCellSize = rowCellTemplate->gameObject()->rectTransform()->sizeDelta.y;
}

// Returns false if the reward can't be named, either because its record is missing or because its
// type isn't handled. Refresh then leaves the row out instead of showing a nameless one.
bool StageSelectRewardScroll::GetItemName(const RewardContent& reward, std::string& itemName) {
    switch (reward.content_type) {
        case ContentType::Experience: itemName = ExperienceName; return true;
        case ContentType::Follower: {
            std::shared_ptr<const Follower> follower = Follower::GetFromID(reward.content_id);
            if (!follower) {
                engine::Log::Warning(engine::Format("Follower.id != RewardContent.content_id:{0}", reward.content_id));
                return false;
            }
            itemName = follower->name;
            return true;
        }
        case ContentType::Item: {
            std::shared_ptr<const Item> item = Item::GetFromID(reward.content_id);
            if (!item) {
                engine::Log::Warning(engine::Format("Item.id != RewardContent.content_id:{0}", reward.content_id));
                return false;
            }
            itemName = item->name;
            return true;
        }
        default: return false;
    }
}

// Rebuilds the whole list for one stage and returns the number of entries, titles included, so 0
// means that there is nothing to show.
int StageSelectRewardScroll::Refresh(const StageSelectData& selectData, const StageSelectScrollData& cellData) {
    groupDataList.clear();
    std::vector<RewardContent> contents = DatabaseAccess::SelectAllOrEmpty<RewardContent>("StageSelectRewardScroll");
    // Sorting all contents once by priority keeps the rows of every group in that order, since
    // group() picks them in sequence. Equal priorities keep their table order.
    std::stable_sort(contents.begin(), contents.end(),
                     [](const RewardContent& a, const RewardContent& b) { return a.priority < b.priority; });
    auto group = [&contents](int groupID) {
        // The rows are pointers into contents, which therefore must not be changed or re-sorted
        // while they are in use.
        std::vector<const RewardContent*> rows;
        for (const RewardContent& content : contents)
            if (content.group_id == groupID) rows.push_back(&content);
        return rows;
    };

    // Score rewards: the best scores first, five rows at most.
    std::vector<StageScoreReward> scores = cellData.recordStageScoreRewards;
    std::stable_sort(scores.begin(), scores.end(),
                     [](const StageScoreReward& a, const StageScoreReward& b) { return a.score > b.score; });
    if (!scores.empty()) {
        auto title = std::make_shared<RewardTitleData>();
        title->IsScoreReward = true;
        title->TopScore = cellData.HighScore();
        groupDataList.push_back(title);
    }
    int scoreRows = 0;
    for (const StageScoreReward& reward : scores) {
        if (scoreRows >= MaxScoreRows) break;
        // Acquisition is checked per score reward, so all rows of its group share the same status.
        const bool acquired = selectData.CheckScoreRewardAcquired(cellData, &reward);
        for (const RewardContent* content : group(reward.reward_content_group_id)) {
            // The limit counts rows, not rewards, so it is tested in both loops. With five rows
            // allowed and three contents per reward, the second reward adds two rows and the third
            // none.
            if (scoreRows >= MaxScoreRows) break;
            std::string name;
            // A skipped content doesn't use up one of the allowed rows.
            if (!GetItemName(*content, name)) continue;
            auto row = std::make_shared<RewardRowData>();
            row->IsScoreReward = true;
            row->ContentType = content->content_type;
            // Score rows get a fixed limit type, which supplies their status text until the reward
            // is acquired.
            row->DropType = DropCountLimitType::OnceAtOpenPeriod;
            row->Score = reward.score;
            row->Quantity = content->quantity;
            row->ItemName = std::move(name);
            row->IsAcquired = acquired;
            groupDataList.push_back(row);
            ++scoreRows;
        }
    }

    // Drop rewards: clear rewards, then enemy rewards, ordered by priority and percent.
    std::vector<std::shared_ptr<RewardRowData>> drops;
    // Turns one reward group into rows of drops; percent, radar mark, limit and acquired state
    // come from the reward and are the same for every content in its group.
    auto collect = [&](int groupID, bool acquired, int percent, bool radar, DropCountLimitType limit) {
        for (const RewardContent* content : group(groupID)) {
            std::string name;
            if (!GetItemName(*content, name)) continue;
            auto row = std::make_shared<RewardRowData>();
            row->IsScoreReward = false;
            row->ContentType = content->content_type;
            row->Percent = percent;
            row->TreasureRadarEnabled = radar;
            row->DropType = limit;
            row->Quantity = content->quantity;
            row->ItemName = std::move(name);
            row->IsAcquired = acquired;
            row->Priority = content->priority;
            drops.push_back(row);
        }
    };
    // Clear rewards are collected before enemy rewards, and the stable sort below keeps that order
    // when priority and percent are equal.
    for (const StageClearReward& reward : cellData.recordStageClearRewards)
        collect(reward.reward_content_group_id, selectData.CheckClearRewardAcquired(cellData, reward), reward.percent,
                reward.treasure_radar_enabled, reward.drop_count_limit_type);
    for (const StageEnemyReward& reward : cellData.recordStageEnemyRewards)
        collect(reward.reward_content_group_id, selectData.CheckEnemyRewardAcquired(cellData, reward), reward.percent,
                reward.treasure_radar_enabled, reward.drop_count_limit_type);
    // Lower priority values come first, then lower percents: rows with priority and percent 1/50,
    // 2/5 and 1/10 end up as 1/10, 1/50, 2/5.
    std::stable_sort(drops.begin(), drops.end(), [](const auto& a, const auto& b) {
        if (a->Priority != b->Priority) return a->Priority < b->Priority;
        return a->Percent < b->Percent;
    });
    // The title is added only when at least one drop row could be built.
    if (!drops.empty()) {
        auto title = std::make_shared<RewardTitleData>();
        title->IsScoreReward = false;
        groupDataList.push_back(title);
        groupDataList.insert(groupDataList.end(), drops.begin(), drops.end());
    }

    // The reload comes last, since it makes the scroller read groupDataList again through the
    // delegate methods.
    if (scroller) scroller->ReloadData(0);
    return static_cast<int>(groupDataList.size());
}

int StageSelectRewardScroll::GetNumberOfCells(engine::RecyclingScroller&) { return static_cast<int>(groupDataList.size()); }

float StageSelectRewardScroll::GetCellViewSize(engine::RecyclingScroller&, int dataIndex) {
    // An index outside the list gets the title height, so the scroller still receives a size.
    if (dataIndex < 0 || dataIndex >= static_cast<int>(groupDataList.size())) return titleCellSize;
    // The entry's actual type picks the height; it must agree with the choice of template in
    // GetCellView, or cells would overlap or leave gaps.
    return dynamic_cast<const RewardRowData*>(groupDataList[static_cast<size_t>(dataIndex)].get()) ? rowCellSize
                                                                                                  : titleCellSize;
}

engine::RecyclingScrollerCell* StageSelectRewardScroll::GetCellView(engine::RecyclingScroller& list, int dataIndex, int) {
    // An index outside the list gives no cell.
    if (dataIndex < 0 || dataIndex >= static_cast<int>(groupDataList.size())) return nullptr;
    const std::shared_ptr<const RewardData>& entry = groupDataList[static_cast<size_t>(dataIndex)];
    StageSelectRewardCellView* cell = nullptr;
    if (dynamic_cast<const RewardTitleData*>(entry.get()))
        cell = list.GetCellView(titleCellTemplate.Get());
    else
        cell = list.GetCellView(rowCellTemplate.Get());
    if (!cell) return nullptr;
    // The name carries the data index, so the first entry's object is called Cell0.
    cell->gameObject()->name = "Cell" + std::to_string(dataIndex);
    // The cell shares ownership of its entry, so the data stays alive if groupDataList is cleared
    // while the cell still shows it. Without a controller the stage data is null.
    cell->SetData(entry, controller ? &controller->RequireStageSelectData() : nullptr);
    return cell;
}

}  // namespace game
