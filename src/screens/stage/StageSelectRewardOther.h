#pragma once
// The two reward badges of the stage-select screen: the recommended reward of the focused stage (its
// icon, and the drop word or the score to reach; a follower's icon opens its catalogue detail box), and
// the final-stage reward of a Legend or Event map (the item rewards of the map's level-clear group),
// shown while the map's last stage is focused and not yet cleared.
#include <memory>
#include <optional>
#include <string>

#include "data/MasterCharacters.h"
#include "data/MasterStages.h"
#include "engine/Graphic.h"
#include "engine/Object.h"
#include "engine/Selectable.h"
#include "engine/Task.h"
#include "framework/ComponentBase.h"

namespace engine {
class GameObject;
}

namespace game {

class StageSelectData;
class StageSelectScrollData;

class StageSelectRewardOther : public ComponentBase {
    ENGINE_COMPONENT(StageSelectRewardOther)

public:
    engine::Ref<engine::GameObject> objRecommendedReward;
    engine::Ref<engine::Text> textMessage;
    engine::Ref<engine::Image> imgIcon;
    engine::Ref<engine::Button> iconButton;
    engine::Color colorScore{1, 0, 0, 1};
    engine::Ref<engine::GameObject> objFinalStageReward;
    engine::Ref<engine::Text> textTitle;
    engine::Ref<engine::Text> textReward;

    void Awake() override;

    void Initialize(int stageMapID, bool isTutorial);
    void Refresh(const StageSelectScrollData* cellData, const StageSelectData& data, bool canShowFinalReward);
    void HideFinalStageReward();
    void HideRecommendedReward();
    void ShowCharacterDetail();

    int FinalStageID() const { return finalStageID; }
    const std::shared_ptr<const Follower>& RecordFollower() const { return recordFollower; }

private:
    engine::Task<> ShowCharacterDetailHelperMessageBox();

    std::optional<StageMap> recordStageMap;
    int finalStageID = 0;
    std::shared_ptr<const Follower> recordFollower;
};

}  // namespace game
