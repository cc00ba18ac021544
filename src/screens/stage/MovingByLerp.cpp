/*
 * Plays queued legs with one timer that is also the state: negative is idle, 0 means the next leg
 * has to be fetched, above 0 a leg is running. AddRoute keeps routes and distances in step,
 * StartMoving sets the timer to 0, and LateUpdate does the rest until Initialize makes it idle
 * again.
 */
#include "screens/stage/MovingByLerp.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace game {

void MovingByLerp::Awake() {
    originPosition = transform()->position();
    startPos = endPos = originPosition;
    Initialize();
}

void MovingByLerp::Initialize() {
    routes.clear();
    distances.clear();
    totalRoutes = 0;
    timer = -1;
    delayTime = delayCount;
}

engine::Vector3 MovingByLerp::WithDepth(engine::Vector3 point) const {
    if (isSkipZAxis) point.z = originPosition.z;
    return point;
}

void MovingByLerp::AddRoute(engine::Vector3 point) {
    point = WithDepth(point);
    // With nothing queued, the new leg starts where the current or last one ends, not at the
    // object's present position.
    const engine::Vector3 from = routes.empty() ? endPos : routes.back();
    ++totalRoutes;
    routes.push_back(point);
    distances.push_back(engine::Vector3::Distance(from, point));
}

void MovingByLerp::SetRoute(engine::Vector3 point) {
    point = WithDepth(point);
    transform()->SetPosition(point);
    startPos = endPos = point;
}

void MovingByLerp::StartMoving() {
    if (timer >= 0 || routes.empty()) return;
    delayTime = 0;
    index = 0;
    timer = 0;
    OnBegin(0);
}

float MovingByLerp::CheckTimeCount() const {
    if (totalRoutes >= limitRoutes) return minMaxCount.x;
    const float length = distances.empty() ? 0 : distances.front();
    const float time = speed <= 0 ? 0 : length / speed;
    return std::clamp(time, minMaxCount.x, minMaxCount.y);
}

void MovingByLerp::LateUpdate() {
    const float dt = engine::Time::deltaTime();
    // Equality counts as waiting, so even with a delayCount of 0 the first frame after StartMoving
    // does not move.
    if (delayTime <= delayCount) {
        delayTime += dt;
        return;
    }
    if (timer < 0 || timer > timeCount) return;
    if (timer <= 0 && !routes.empty()) {
        ++index;
        startPos = endPos;
        endPos = routes.front();
        timer = 0;
        // Has to come before the pop, as it reads the front distance. With the default limits of 0
        // and 1, a length of 3 at speed 10 takes 0.3 seconds and a length of 30 takes 1, not 3.
        timeCount = CheckTimeCount();
        routes.pop_front();
        distances.pop_front();
    }
    if (timeCount > 0) {
        const float t = movingAnimCurve.length() > 0 ? movingAnimCurve.Evaluate(timer / timeCount) : timer / timeCount;
        transform()->SetPosition(startPos + (endPos - startPos) * t);
        OnMoving(startPos.x <= endPos.x ? 1 : -1);
    }
    timer += dt;
    if (timer >= timeCount) {
        // The last interpolated step can fall short of the end, so the object is put exactly on
        // it.
        transform()->SetPosition(endPos);
        if (routes.empty()) {
            OnComplete(index);
            Initialize();
        } else {
            timer = 0;
        }
    }
}

}  // namespace game
