/*
 * Turns touches into camera movement. A mainly sideways drag scrolls, and a two-finger pinch zooms
 * by the change in finger distance since the last recorded one. Nothing happens until the camera
 * has been set up.
 */
#include "battle/engine/BattleCameraInput.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"

namespace game {

void BattleCameraInput::Awake() { battleCamera = gameObject()->GetComponent<BattleCamera>(); }

void BattleCameraInput::Update() {
    BattleCamera* camera = battleCamera.Get();
    if (!camera || !camera->HasSetup()) return;
    const engine::Input& input = engine::Engine::Current().Get<engine::Input>();
    int count = input.touchCount();
    if (count == 0) return;
    if (count != 2) {
        const engine::Touch& touch = input.GetTouch(0);
        // The sign is reversed so that the field follows the finger: a drag to the right moves the
        // camera left.
        if (touch.phase == engine::TouchPhase::Moved &&
            std::fabs(touch.deltaPosition.y) < std::fabs(touch.deltaPosition.x))
            camera->ScrollBy(-(touch.deltaPosition.x * horizontalScrollScale));
        return;
    }
    const engine::Touch& first = input.GetTouch(0);
    const engine::Touch& second = input.GetTouch(1);
    float distance = engine::Vector2::Distance(first.position, second.position);
    switch (second.phase) {
        case engine::TouchPhase::Began:
        case engine::TouchPhase::Ended:
            // Records the starting distance, so the first move is not measured against an earlier
            // pinch.
            lastDistance = distance;
            break;
        case engine::TouchPhase::Moved:
            // Spreading from 100 to 120 adds -20 times the scale, which shrinks the view size and
            // zooms in.
            camera->AddOrhographicSize(-(distance - lastDistance) * pinchInOutScale);
            lastDistance = distance;
            break;
        default:
            break;
    }
}

}  // namespace game
