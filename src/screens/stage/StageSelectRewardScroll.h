#pragma once
// The reward panel of the stage-select screen's information area: what the focused stage can pay.
// First the score rewards (a title with the player's high score, then at most five rows, best score
// first), then the drop rewards (a title, then every clear and enemy reward, by content priority and
// drop percent). A row names the content (with its quantity for items and experience), the score to
// reach or the word for the drop chance, and the acquired mark or how often the reward can drop.
#include <memory>
#include <string>
#include <vector>

#include "data/ContentType.h"
#include "data/Enumerations.h"
#include "data/MasterCharacters.h"
#include "data/MasterStages.h"
#include "engine/Graphic.h"
#include "engine/Object.h"
#include "engine/RecyclingScroller.h"
#include "engine/ScrollRect.h"
#include "framework/ComponentBase.h"

namespace game {

class StageSelectData;
class StageSelectSceneController;
class StageSelectScrollData;

struct RewardData {
    virtual ~RewardData() = default;
    bool IsScoreReward = false;
};

struct RewardTitleData : RewardData {
    int TopScore = 0;
};

struct RewardRowData : RewardData {
    bool IsAcquired = false;
    std::string ItemName;
    int Score = 0;
    int Percent = 0;
    int Quantity = 0;
    int Priority = 0;
    DropCountLimitType DropType = DropCountLimitType::OnceAtOpenPeriod;
    game::ContentType ContentType{};
    bool TreasureRadarEnabled = false;
};

class StageSelectRewardCellView : public engine::RecyclingScrollerCell {
    ENGINE_COMPONENT(StageSelectRewardCellView)

public:
    std::shared_ptr<const RewardData> NowData;
    const StageSelectData* RecordSelectData = nullptr;

    virtual void SetData(std::shared_ptr<const RewardData> data, const StageSelectData* selectData) {
        NowData = std::move(data);
        RecordSelectData = selectData;
    }
};

class RewardTitleCellView : public StageSelectRewardCellView {
    ENGINE_COMPONENT(RewardTitleCellView)

public:
    static constexpr const char* ScoreTitle = "採点報酬";
    static constexpr const char* DropTitle = "ドロップ報酬";
    static constexpr const char* ScoreCaption = "あなたの最高得点";

    engine::Ref<engine::Text> textTitle, textScoreTitle, textScore;
    engine::Ref<engine::Image> imgBase;
    engine::Color colorBaseScore{0.75f, 0.35f, 0.15f, 1};
    engine::Color colorBaseDrop{0.20f, 0.40f, 0.65f, 1};

    std::string RequireTextTitle() const;
    void SetData(std::shared_ptr<const RewardData> data, const StageSelectData* selectData) override;

private:
    std::shared_ptr<const RewardTitleData> titleData;
};

class RewardRowCellView : public StageSelectRewardCellView {
    ENGINE_COMPONENT(RewardRowCellView)

public:
    engine::Ref<engine::Text> textItem, textCondition, textStatus;
    engine::Color colorAcquired{0.85f, 0.15f, 0.1f, 1};
    engine::Color colorUnacquire = engine::Color::black();
    // The text sizes of the two states (the scene's fonts).
    float fontAcquired = 24;
    float fontUnacquire = 22;

    void SetData(std::shared_ptr<const RewardData> data, const StageSelectData* selectData) override;

private:
    std::shared_ptr<const RewardRowData> cellData;
};

class StageSelectRewardScroll : public ComponentBase, public engine::IRecyclingScrollerDelegate {
    ENGINE_COMPONENT(StageSelectRewardScroll)

public:
    static constexpr const char* ExperienceName = "経験値";
    static constexpr int MaxScoreRows = 5;

    engine::Ref<engine::RecyclingScroller> scroller;
    engine::Ref<RewardTitleCellView> titleCellTemplate;
    engine::Ref<RewardRowCellView> rowCellTemplate;
    float titleCellSize = 86;
    float rowCellSize = 50;

    void Awake() override;
    void OnDestroy() override;

    void Initialize();
    // Rebuilds the entries for the stage, shows them from the top and returns how many there are
    // (titles included).
    int Refresh(const StageSelectData& selectData, const StageSelectScrollData& cellData);
    // The content's display name; false skips the content.
    static bool GetItemName(const RewardContent& reward, std::string& itemName);

    int GetNumberOfCells(engine::RecyclingScroller& scroller) override;
    float GetCellViewSize(engine::RecyclingScroller& scroller, int dataIndex) override;
    engine::RecyclingScrollerCell* GetCellView(engine::RecyclingScroller& scroller, int dataIndex, int cellIndex) override;

    const std::vector<std::shared_ptr<const RewardData>>& GroupDataList() const { return groupDataList; }

private:
    engine::Ref<StageSelectSceneController> controller;
    std::vector<std::shared_ptr<const RewardData>> groupDataList;
};

}  // namespace game
