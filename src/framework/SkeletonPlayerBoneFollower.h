#pragma once
#include <string>

#include "engine/Canvas.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Rendering.h"
#include "engine/Transform.h"
#include "framework/SkeletonPlayer.h"

namespace game {

// Keeps its object on a bone of a skeleton player, every frame once the player has initialised.
// With a player drawn as a UI graphic the bone's point is carried through the canvas's camera into
// the canvas's rectangle (the position and sorting flags do not apply); otherwise the flagged
// position axes take the bone's position and the follower's renderer the player's sorting. Both
// kinds take the bone's scale on the flagged axes.
class SkeletonPlayerBoneFollower : public engine::Component {
    ENGINE_COMPONENT(SkeletonPlayerBoneFollower)

    // From the template.
    engine::Ref<SkeletonPlayer> skeletonPlayer;
    std::string boneName;
    engine::Ref<engine::Renderer> followRenderer;
    bool followPositionX = true;
    bool followPositionY = true;
    bool followScaleX = true;
    bool followScaleY = true;
    bool followSortingLayer = true;
    bool followSortingOrder = true;
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::RectTransform> canvasRect;
    engine::Ref<engine::RectTransform> rect;
    bool isGraphic = false;

    bool FollowPositionX() const { return followPositionX; }
    void SetFollowPositionX(bool v) { followPositionX = v; }
    bool FollowPositionY() const { return followPositionY; }
    void SetFollowPositionY(bool v) { followPositionY = v; }
    bool FollowScaleX() const { return followScaleX; }
    void SetFollowScaleX(bool v) { followScaleX = v; }
    bool FollowScaleY() const { return followScaleY; }
    void SetFollowScaleY(bool v) { followScaleY = v; }
    bool FollowSortingLayer() const { return followSortingLayer; }
    void SetFollowSortingLayer(bool v) { followSortingLayer = v; }
    bool FollowSortingOrder() const { return followSortingOrder; }
    void SetFollowSortingOrder(bool v) { followSortingOrder = v; }

    // One follow step (also run every frame).
    void FollowBone();

protected:
    void Start() override;
    void Update() override;

private:
    // The bone found last, looked up by name again only when the skeleton, its bones or the name
    // changed (the first bone of the name, as Skeleton::FindBone gives it).
    const engine::Bone* Bone(SkeletonPlayer& player);
    engine::Skeleton* boneSkeleton = nullptr;
    size_t boneIndex = 0;
    const engine::BoneData* boneData = nullptr;
};

}  // namespace game
