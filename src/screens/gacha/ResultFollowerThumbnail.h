#pragma once
// A drawn follower copy in the result list: a tap toggles whether the copy is left in the pool
// (ToPool) and raises onClick, on which the list recomputes every follower thumbnail's plus. The
// plus shown is the one the follower will have once all its copies marked for use are used. A long
// press opens the follower's detail box, without a level-up.
#include "data/FollowerRules.h"
#include <memory>
#include <vector>

#include "engine/Event.h"
#include "engine/Task.h"
#include "screens/gacha/ResultThumbnail.h"

namespace engine {
class Button;
}

namespace game {

class OrderInLayerSetter;

class ResultFollowerThumbnail : public ResultThumbnail {
    ENGINE_COMPONENT(ResultFollowerThumbnail)

public:
    engine::Event<> onClick;
    bool ToPool = false;
    FollowerThumbnailViewData viewData;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::GameObject> srBadge, urBadge;
    // The thumbnail's particle effects, sorted with the canvas it sits in each time it becomes active.
    std::vector<engine::Ref<OrderInLayerSetter>> orderInLayerSetters;

    void Initialize() override;
    void OnEnable() override;
    void SetData(const GachaDrawAPI::Prize& prize, bool isNew);
    // Shows the plus after c copies are used, with the button interactable or not.
    void UpdateView(int correction, bool interactable);
    void SetToPool(bool toPool);
    void SetRarityBadgeActive();
    bool IsMaxPlusValue(int correction) const { return viewData.IsMaxPlusValue(correction); }
    int GetPlusValueExceededMax(int correction) const { return viewData.GetPlusValueExceededMax(correction); }
    void OnClick();
    void OnLongPointerDown();
    static engine::Task<> ShowFollowerDetailMessageBox(std::shared_ptr<const Follower> follower);
};

}  // namespace game
