#pragma once
// One cell of the stage carousel: the stage's name, difficulty, stamina cost, dispatch limit, clear
// mark, treasure and score-award icons, and the dark overlays that the carousel deepens with the
// cell's distance from the centre. The carousel scales and moves the cell's button.
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "engine/Graphic.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/RecyclingScroller.h"
#include "engine/ScrollRect.h"
#include "engine/Selectable.h"
#include "engine/Sprite.h"
#include "screens/stage/StageSelectScrollData.h"

namespace game {

class StageSelectScrollCellView : public engine::RecyclingScrollerCell {
    ENGINE_COMPONENT(StageSelectScrollCellView)

public:
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Text> textPlace;
    engine::Ref<engine::Text> textDifficulty;
    engine::Ref<engine::Text> textStamina;
    engine::Ref<engine::Text> textCondition;
    engine::Ref<engine::GameObject> textClear;
    engine::Ref<engine::Image> imgDifficulty;
    engine::Ref<engine::Image> imgCondition;
    engine::Ref<engine::GameObject> imgContinue;
    engine::Color defaultBlackUnfocus{0, 0, 0, 0.6f};
    engine::Ref<engine::Image> imgBlackBase;
    engine::Ref<engine::Image> imgBlackCondition;
    engine::Ref<engine::Image> iconTreasure;
    engine::Ref<engine::Image> iconScoreAward;
    std::array<engine::Color, 8> colorTextAllDifficulty{};
    std::array<std::shared_ptr<engine::Sprite>, 8> imgAllBackground{};
    std::array<std::shared_ptr<engine::Sprite>, 5> allIconTreasure{};
    std::array<std::shared_ptr<engine::Sprite>, 3> allScoreAward{};

    StageSelectScrollData CellData;
    std::function<void(int)> OnClickEvent = [](int) {};

    // Labels by difficulty: none for Normal.
    static const std::array<std::string, 8>& StageTextDifficulty();

    void SetData(const StageSelectScrollData& data);
    void RefreshCellView() override;
    void RefreshLayout();
    void SetBlackColor(engine::Color colorValue);
    void RefreshBlack(float rate, bool isFocus);
    void RefreshCondition(bool isFocus);
    engine::Button* GetButton() const { return button.Get(); }
    void OnClick();

    int RequireDataIndex() const { return dataIndex(); }
    // Signed distance of the cell's centre from the centre of the carousel's viewport (positive to the right).
    float RequireSignedDistance() const;
    float RequireDistance() const;

    void Awake() override;

private:
    bool clickBound = false;
};

}  // namespace game
