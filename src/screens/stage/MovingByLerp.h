#pragma once
// Moves its object along a queue of points, one leg after another, in the late step of each frame.
// A leg takes its length divided by `speed` seconds, clamped to `minMaxCount`; once `limitRoutes`
// points have been added in one walk every later leg takes the minimum time, so a long jump does
// not keep the player waiting. Raises OnBegin when a walk starts, OnMoving on every moving frame
// (+1 towards the right, -1 towards the left) and OnComplete with the number of legs at its end.
#include <deque>
#include <functional>

#include "engine/AnimationCurve.h"
#include "engine/Math.h"
#include "framework/ComponentBase.h"

namespace game {

class MovingByLerp : public ComponentBase {
    ENGINE_COMPONENT(MovingByLerp)

public:
    std::deque<engine::Vector3> routes;
    engine::AnimationCurve movingAnimCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    float speed = 1;
    int limitRoutes = 5;
    float delayCount = 0;
    engine::Vector2 minMaxCount{0, 1};
    bool isSkipZAxis = true;

    std::function<void(int)> OnBegin = [](int) {};
    std::function<void(int)> OnMoving = [](int) {};
    std::function<void(int)> OnComplete = [](int) {};

    void Awake() override;
    void Initialize();
    // At least one point is queued (the leg in progress does not count).
    bool IsMoving() const { return !routes.empty(); }
    void AddRoute(engine::Vector3 point);
    // Puts the object on the point at once; the queued points stay.
    void SetRoute(engine::Vector3 point);
    // Starts a walk when idle and a point is queued.
    void StartMoving();
    float CheckTimeCount() const;

    int Index() const { return index; }
    float TimeCount() const { return timeCount; }
    bool IsIdle() const { return timer < 0; }
    engine::Vector3 EndPos() const { return endPos; }

protected:
    void LateUpdate() override;

private:
    engine::Vector3 WithDepth(engine::Vector3 point) const;

    int index = 0;
    float timer = -1;
    int totalRoutes = 0;
    float delayTime = 0;
    float timeCount = 1;
    std::deque<float> distances;
    engine::Vector3 originPosition;
    engine::Vector3 startPos, endPos;
};

}  // namespace game
