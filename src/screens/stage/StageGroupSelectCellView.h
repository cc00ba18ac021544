#pragma once
// The cell views of the map list: the coloured header with the map's title, the clear or once-only
// mark, the remaining open time, the level stars and the event badge; the big cell adds its picture,
// the treasure progress and the all-clear reward, the small cell is drawn locked while it may not be
// played.
#include <memory>
#include <string>

#include "engine/Graphic.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/RecyclingScroller.h"
#include "engine/ScrollRect.h"
#include "engine/Selectable.h"
#include "engine/Task.h"
#include "screens/stage/StageGroupSelectCellData.h"

namespace game {

class StageGroupSelectScroll;

class StageGroupSelectCellView : public engine::RecyclingScrollerCell {
    ENGINE_COMPONENT(StageGroupSelectCellView)

public:
    engine::Ref<engine::Image> ImgWindowHeader;
    engine::Ref<engine::GameObject> TextWindowClear;
    engine::Ref<engine::Text> TextWindowTimeCount;
    engine::Ref<engine::Text> TextWindow;
    engine::Ref<engine::GameObject> ObjBadge;
    engine::Ref<engine::Image> ImgBadge;
    engine::Ref<engine::Text> TextBadge;
    engine::Ref<engine::Text> TextLevel;
    engine::Ref<engine::Text> TextOnceOnly;
    engine::Ref<engine::Button> mainButton;
    std::shared_ptr<StageGroupSelectCellData> CellData;
    engine::Ref<StageGroupSelectScroll> scroll;

    void Awake() override;
    void RefreshCellView() override;
    virtual void ButtonInit();
    virtual void SetData(std::shared_ptr<StageGroupSelectCellData> data);
    int RequireStageMapID() const { return CellData ? CellData->StageMapID : 0; }

    void RefreshLayout();
    void RefreshLevel();
    void RefreshBadge();
    void RefreshTimeCount();
    // Gives the header the map's colour when it parses; warns for a text that does not.
    void ApplyDisplayColor();

    // "#RGB", "#RRGGBB" or "#RRGGBBAA".
    static bool ParseHtmlColor(const std::string& text, engine::Color& color);

protected:
    bool buttonsBound = false;
};

class BigCellView : public StageGroupSelectCellView {
    ENGINE_COMPONENT(BigCellView)

public:
    engine::Ref<engine::Image> imgBackground;
    engine::Ref<engine::GameObject> objTreasure;
    engine::Ref<engine::Image> imgTreasure;
    engine::Ref<engine::Text> textTreasure;
    engine::Ref<engine::Button> buttonTreasure;
    engine::Ref<engine::GameObject> objAllClearReward;
    engine::Ref<engine::Image> imgAllClearRewardCharacter;
    engine::Ref<engine::Text> textAllClearReward;
    engine::Ref<engine::Button> buttonAllClearReward;

    void ButtonInit() override;
    void SetData(std::shared_ptr<StageGroupSelectCellData> data) override;
    std::string RequireTextTreasure() const;
    // Opens the catalogue view of the all-clear reward's follower over the list.
    void ShowCharacterDetail();
    static engine::Task<> ShowCharacterDetailHelperMessageBox(int followerID);
    const BigCellData* cellData() const { return dynamic_cast<const BigCellData*>(CellData.get()); }
};

class SmallCellView : public StageGroupSelectCellView {
    ENGINE_COMPONENT(SmallCellView)

public:
    engine::Color colorLock{0.35f, 0.35f, 0.35f, 1};

    void RefreshCellView() override;
    void SetData(std::shared_ptr<StageGroupSelectCellData> data) override;
    void RefreshSmallLayout();
};

}  // namespace game
