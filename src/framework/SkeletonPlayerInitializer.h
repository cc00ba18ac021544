#pragma once
#include <memory>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Skeleton.h"
#include "framework/ComponentBase.h"
#include "framework/SkeletonPlayer.h"

namespace game {

// Initialises a skeleton player while its object is parked off-screen: Initialize moves the object
// to the world position (5000, 5000, 1); the first frame update after it only lets a frame pass, the
// second puts the object back where it was and IsLoadComplete becomes true. Owners show the
// character once IsLoadComplete reads true.
class SkeletonPlayerInitializer : public ComponentBase {
    ENGINE_COMPONENT(SkeletonPlayerInitializer)

    // From the template.
    engine::Ref<SkeletonPlayer> player;

    void Initialize(std::shared_ptr<const engine::SkeletonData> data);
    bool IsLoadComplete() const { return isLoadComplete; }

protected:
    void Update() override;

private:
    engine::Vector3 playerDefaultPos;
    bool isMove = false;
    bool initializeFrame = false;
    bool isLoadComplete = false;
};

}  // namespace game
