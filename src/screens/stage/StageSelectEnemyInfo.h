#pragma once
// The enemy panel of the stage-select screen's information area: for the focused stage, the dispatch
// limit and hint texts, the hint button (shown when the hint recommends followers) and a grid of the
// stage's distinct enemies, five portraits to a row, each with its attribute icon. An enemy the player
// has not met at this level under this schedule shows the unknown character's silhouette and takes no
// tap; a met one opens the enemy detail box scaled to the level's strength. The hint button opens the
// stage-hint box with the recommended followers.
//
// Everything the panel loads (portraits, attribute icons, the detail box's icons and thumbnails) is
// recorded once in loadedAssetURIs and given back by UnloadAssets when the screen unloads; the hint
// box's thumbnails are given back when that box goes away.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/MasterCharacters.h"
#include "engine/Graphic.h"
#include "engine/Object.h"
#include "engine/RecyclingScroller.h"
#include "engine/ScrollRect.h"
#include "engine/Selectable.h"
#include "engine/Task.h"
#include "framework/ComponentBase.h"
#include "screens/stage/StageSelectScrollData.h"

namespace engine {
class GameObject;
}

namespace game {

class StageSelectSceneController;
class StageSelectScrollSnap;

// One enemy of the grid.
struct EnemyCellData {
    int ID = 0;
    // The player has met this placement of the enemy in this stage at the selected level.
    bool CanDisplay = false;
    Enemy EnemyData;
    // The enemy's first attribute (EnemyAttributeType value) by priority; 0 without one.
    int AttributionID = 0;
    int StrengthPercent = 0;
};

// Two entries are the same enemy on the grid when they are the same entry, or both are there and
// have equal ID and StrengthPercent.
struct EnemyInfoComparer {
    static bool Equals(const EnemyCellData* x, const EnemyCellData* y);
    static std::size_t GetHashCode(const EnemyCellData* entry);
};

// One portrait of a grid row.
class EnemyRowCellView : public ComponentBase {
    ENGINE_COMPONENT(EnemyRowCellView)

public:
    using OnClickCellViewDelegate = std::function<void(const EnemyCellData&)>;

    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Image> thumbnail;
    engine::Ref<engine::Button> button;
    std::optional<EnemyCellData> cellData;
    OnClickCellViewDelegate OnClickEvent;

    void Awake() override;
    // Shows the entry (the portrait is hidden without one).
    void SetData(const EnemyCellData* data);
    void OnClick();

private:
    bool hooked = false;
};

// One grid row: numberOfCellsPerRow portraits.
class StageSelectEnemyCellView : public engine::RecyclingScrollerCell {
    ENGINE_COMPONENT(StageSelectEnemyCellView)

public:
    std::vector<engine::Ref<EnemyRowCellView>> RowCellViews;

    // Portrait i gets entry startingIndex + i, none past the end.
    void SetData(const std::vector<EnemyCellData>& list, int startingIndex);
};

class StageSelectEnemyInfo : public ComponentBase, public engine::IRecyclingScrollerDelegate {
    ENGINE_COMPONENT(StageSelectEnemyInfo)

public:
    static constexpr const char* PortraitURIFormat =
        "assetbundle:///Thumbnails/Normal/Character_{0:D5}_Thumbnail/Character_{1:D5}_Thumbnail";

    engine::Ref<engine::RecyclingScroller> scroller;
    engine::Ref<StageSelectEnemyCellView> cellTemplate;
    int numberOfCellsPerRow = 5;
    float cellHeight = 115;
    engine::Ref<engine::Button> buttonHint;
    // The hint button's area, shown or hidden as a whole.
    engine::Ref<engine::GameObject> buildButton;
    engine::Ref<StageSelectScrollSnap> stageScroller;
    engine::Ref<engine::Text> textHint, textConditionTitle, textConditionMessage;

    void Awake() override;
    void OnDestroy() override;

    void Initialize();
    // Shows the entry: the texts at once, the grid and the hint button once its pictures are loaded.
    void Refresh(const StageSelectScrollData* cellData);
    void RefreshLayout();
    engine::Task<> SyncData();
    engine::Task<> PreloadAssets();
    void UnloadAssets();

    int GetNumberOfCells(engine::RecyclingScroller& scroller) override;
    float GetCellViewSize(engine::RecyclingScroller& scroller, int dataIndex) override;
    engine::RecyclingScrollerCell* GetCellView(engine::RecyclingScroller& scroller, int dataIndex, int cellIndex) override;

    bool RequireIsScrolling() const;
    void OnClickCellView(const EnemyCellData& cellData);
    void OnClickHint();
    engine::Task<> ShowStageHintFollower();

    const std::vector<EnemyCellData>& GroupDataList() const { return groupDataList; }
    const std::vector<std::string>& LoadedAssetURIs() const { return loadedAssetURIs; }
    // The attribute icon of an attribute type.
    static std::string AttributeIconURI(int attributionID);
    // The recommended followers the hint box lists: the lowest form of each tribe, in the order the
    // tribes first appear.
    static std::vector<std::shared_ptr<const Follower>> KeptHintFollowers(
        const std::vector<std::shared_ptr<const Follower>>& recommended);

private:
    std::vector<EnemyCellData> BuildList() const;

    engine::Ref<StageSelectSceneController> controller;
    std::vector<EnemyCellData> groupDataList;
    // A copy of the focused entry: the carousel rebuilds its entries wholesale.
    std::optional<StageSelectScrollData> data;
    std::vector<std::string> loadedAssetURIs;
};

}  // namespace game
