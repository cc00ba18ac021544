#pragma once
// The draw scene ("GachaDirection"): one gacha draw from start to end. It sends "/gacha/draw" and
// waits until the queue has drained (the server's operations have put the copies into the follower
// pool and taken the cost), loads what the prizes show, plays the rock and the one-by-one reveal
// (the skip button cuts either short) and shows the result list. It ends with the use step: the
// follower copies kept for use are used, each stock row in one transaction of its own, and the scene
// pops stack 2, back to the lobby. Nothing is written locally before the server has answered. A
// draw request that the error chain drops (the maintenance boxes' OK) leaves the scene the same
// way, without a use step.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/UserTables.h"
#include "engine/Object.h"
#include "engine/Task.h"
#include "net/Endpoints.h"
#include "ui/MainSceneController.h"

namespace engine {
class Button;
}

namespace game {

class GachaDirectionSetting;
class GachaResultListViewPhase;
class GachaResultPhase;
class IAPIRequest;
class RockDirectionPhase;

class GachaDirectionSceneController : public MainSceneController {
    ENGINE_COMPONENT(GachaDirectionSceneController)

public:
    using Prize = GachaDrawAPI::Prize;

    static constexpr const char* SceneName = "GachaDirection";
    static constexpr const char* AssetTag = "GachaDirection";
    static constexpr const char* ArgumentGachaId = "gacha_id";
    static constexpr const char* ArgumentIsMultiple = "is_multiple";
    // Written into the scene's arguments when the draw was let go of without completing, so that the
    // screen that pushed the draw knows nothing was drawn.
    static constexpr const char* ResultDrawDropped = "draw_dropped";

    std::shared_ptr<const GachaDirectionSetting> directionSetting;
    engine::Ref<RockDirectionPhase> rockDirectionPhase;
    engine::Ref<GachaResultPhase> gachaResultPhase;
    engine::Ref<GachaResultListViewPhase> gachaResultListViewPhase;
    engine::Ref<engine::Button> skipButton;

    // The answer of the draw; absent until the draw has completed.
    std::optional<GachaDrawAPI::Response> response;
    // The largest record_id of the pool before the draw; 0 for an empty pool.
    int lastUserStockContentRecordIdBeforeDrawGacha = 0;
    std::vector<UserFacility> beforeUserFacilitys;
    std::vector<UserItem> beforeUserItems;
    bool beganDirection = false;

    bool SceneDidLoadEnabled() const override { return true; }
    bool SceneDidAppearEnabled() const override { return true; }
    bool SceneWillUnloadEnabled() const override { return true; }
    engine::Task<> SceneDidLoad() override;
    engine::Task<> SceneDidAppear() override;
    engine::Task<> SceneWillUnload() override;
    void SceneUpdate(float deltaTime) override;

    // Takes the before-draw snapshots, sends the draw and ends when the request queue has drained,
    // or when the request was let go of without completing (IsDrawDropped).
    engine::Task<> GachaDraw();
    // Loads the skeleton data of the follower prizes under AssetTag, their thumbnails and the icons of
    // the item prizes; ends when nothing loads any more.
    engine::Task<> LoadAssets();
    // The rock's scale: 1 for no answer or one prize, else 1 + 0.1 per further prize.
    float GetRockObjectScale() const;

    // Handler of the skip button: the running phase is interrupted (without its end) and the list
    // begins at once.
    void Skip();
    // Hides the skip button and begins the result list.
    void BeginResultList();

    // Whether the draw request ended without completing (dropped by the error chain).
    bool IsDrawDropped() const { return drawDropped_; }
    // Whether the draw completed and the scene is ready for the use step.
    bool IsReady() const { return ready_; }

    // The end of the draw: the pop of stack 2 starts and, in the same step, the follower copies
    // kept for use are used (UseCopies).
    void EndDirection(const std::vector<Prize>& keptForUse);
    // Uses the follower copies, grouped by their stock row in the order of first appearance: each
    // group is one UserStockContent.Use in a transaction of its own, so the follower's creation or
    // plus and the lowered stock quantity stand or fall together; a group whose row is missing, or
    // whose writes fail, changes nothing. Returns the groups used.
    static int UseCopies(const std::vector<Prize>& keptForUse);

private:
    // Initialises the rock, the one-by-one reveal and the list, each hidden, and chains them by their ends.
    void SetUpPhases();
    void Leave();

    std::weak_ptr<IAPIRequest> drawRequest_;
    bool drawCompleted_ = false;
    bool drawDropped_ = false;
    bool ready_ = false;
    bool ended_ = false;
};

}  // namespace game
