/*
 * Two flags time the return: isMove keeps Update working, and initializeFrame uses up the first
 * update.
 */
#include "framework/SkeletonPlayerInitializer.h"

#include "engine/Transform.h"
#include "framework/LocalPosition.h"

namespace game {

void SkeletonPlayerInitializer::Initialize(std::shared_ptr<const engine::SkeletonData> data) {
    if (SkeletonPlayer* p = player.Get()) p->Initialize(std::move(data));
    // The position is saved before the move, or Update would restore the parked one.
    playerDefaultPos = transform()->EffectiveLocalPosition();
    transform()->SetPosition(engine::Vector3(5000, 5000, 1));
    isMove = true;
    initializeFrame = true;
    isLoadComplete = false;
}

void SkeletonPlayerInitializer::Update() {
    if (!isMove) return;
    if (initializeFrame) {
        initializeFrame = false;
        return;
    }
    SetLocalPosition(*transform(), playerDefaultPos);
    // Later updates return early, leaving the object free to move.
    isMove = false;
    isLoadComplete = true;
}

}  // namespace game
