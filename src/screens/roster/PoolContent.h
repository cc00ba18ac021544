#pragma once
// One figure of the follower stock pool: a follower of a stock row that stands in the pool area,
// plays "wait", and (unless the follower stays still in the pool) now and then walks to a random
// spot of the area, playing "move". The player drags it about within the area and taps it to open
// the detail panel. Its touch area spans the skeleton's bones "_Touch_1" and "_Touch_3"; a skeleton
// without either has none.
//
// Guards: every position is kept inside the area; a follower without a walking speed never walks
// (it neither jumps to its target nor stands playing "move"); a drag ends a running walk where the figure
// stands and the wandering holds until the drop; a tap during a drag is no tap. The wandering is a
// task of the figure that runs while it is active with a follower and stops when it is deactivated.
#include <memory>
#include <string>

#include "engine/Event.h"
#include "engine/EventSystem.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Task.h"
#include "engine/Transform.h"
#include "framework/ComponentBase.h"
#include "framework/SkeletonPlayer.h"
#include "screens/roster/PoolContentData.h"

namespace game {

class PoolContent : public ComponentBase,
                    public engine::IPointerClickHandler,
                    public engine::IBeginDragHandler,
                    public engine::IDragHandler,
                    public engine::IEndDragHandler {
    ENGINE_COMPONENT(PoolContent)

    static constexpr const char* TouchBoneLeftBottom = "_Touch_1";
    static constexpr const char* TouchBoneRightTop = "_Touch_3";
    static constexpr const char* WaitAnimation = "wait";
    static constexpr const char* MoveAnimation = "move";

    PoolContent() = default;
    // A clone copies the template's parts only.
    PoolContent(const PoolContent& other)
        : ComponentBase(other), skeletonPlayer(other.skeletonPlayer), colliderRect(other.colliderRect) {}

    // Set in the template.
    engine::Ref<SkeletonPlayer> skeletonPlayer;
    engine::Ref<engine::RectTransform> colliderRect;

    // Raised by a tap.
    engine::Event<PoolContent*> OnClick;
    std::shared_ptr<PoolContentData> ContentData;

    // Keeps the area and puts the figure at a random place in it.
    void Initialize(engine::RectTransform* movableArea);
    // Shown exactly when data with a quantity above 0 is given; a hidden figure keeps its previous
    // data. A shown one takes the follower's skeleton (loaded already), plays "wait", is mirrored at
    // random unless the follower stays still, and gets its touch area.
    void SetData(std::shared_ptr<PoolContentData> data);
    // Forgets the data and hides the figure.
    void Clear();

    engine::Vector3 GetRandomPositionInMovableArea() const;
    static engine::Vector3 GetClampedPosition(const engine::RectTransform* movableArea, engine::Vector3 position);
    void SetLocalPosition(engine::Vector3 localPosition);
    void SetWorldPosition(engine::Vector3 worldPosition);
    void SetCollider(float skeletonScale);

    bool IsDragging() const { return isDragging; }
    bool IsMoving() const { return moving; }
    bool IsMirrored() const;
    bool HasTouchArea() const;
    engine::Vector3 LocalPosition() const;

    void OnPointerClick(engine::PointerEventData& e) override;
    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Task<> CharacterUpdate();
    engine::Task<> Wait(float min, float max);
    engine::Task<> Move();
    void StartWandering();
    void PlayLoop(const char* animation);
    void SetMirrored(bool mirrored);

    engine::Ref<engine::RectTransform> movableArea;
    bool isDragging = false;
    bool moving = false;
    engine::TaskHandle wandering;
};

}  // namespace game
