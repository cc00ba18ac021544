/*
 * Copies a bone's position and scale to this object once per frame. Start settles whether the
 * player is a UI graphic, and FollowBone branches on that answer at every update. The bone comes
 * from Bone, which remembers its last match to avoid a search by name each frame.
 */
#include "framework/SkeletonPlayerBoneFollower.h"

#include "engine/Camera.h"
#include "engine/RectTransformUtility.h"
#include "engine/Skeleton.h"
#include "framework/LocalPosition.h"

namespace game {

void SkeletonPlayerBoneFollower::Start() {
    SkeletonPlayer* player = skeletonPlayer.Get();
    isGraphic = player && player->GetComponent<engine::SkeletonGraphic>() != nullptr;
    if (isGraphic) {
        rect = transform()->gameObject()->rectTransform();
        if (engine::Canvas* c = canvas.Get()) canvasRect = c->rectTransform();
    } else {
        followRenderer = GetComponent<engine::Renderer>();
    }
}

void SkeletonPlayerBoneFollower::Update() { FollowBone(); }

const engine::Bone* SkeletonPlayerBoneFollower::Bone(SkeletonPlayer& player) {
    engine::Skeleton* skeleton = player.Skeleton();
    if (!skeleton) return nullptr;
    // The same skeleton with the same bone record at the same place, of the name asked.
    const std::vector<engine::Bone>& bones = skeleton->bones();
    // The index is checked before it is used: with a remembered index of 5 and only 3 bones left,
    // the test fails and the name is searched again. Comparing the data pointer first also ensures
    // that the name is read from a record the skeleton still uses.
    if (skeleton == boneSkeleton && boneIndex < bones.size() && boneData && bones[boneIndex].data == boneData &&
        boneData->name == boneName)
        return &bones[boneIndex];
    const engine::Bone* bone = skeleton->FindBone(boneName);
    boneSkeleton = bone ? skeleton : nullptr;
    // An index is kept rather than a pointer, since a pointer would dangle if the vector
    // reallocated. A miss clears the cache, so the next call searches again.
    boneIndex = bone ? static_cast<size_t>(bone - bones.data()) : 0;
    boneData = bone ? bone->data : nullptr;
    return bone;
}

void SkeletonPlayerBoneFollower::FollowBone() {
    SkeletonPlayer* player = skeletonPlayer.Get();
    if (!player || !player->HasInitialized()) return;
    const engine::Bone* bone = Bone(*player);
    if (!bone) return;
    engine::Transform* t = transform();

    if (isGraphic) {
        engine::Canvas* c = canvas.Get();
        engine::RectTransform* area = canvasRect.Get();
        if (c && area) {
            const engine::Camera* camera = c->worldCamera.Get();
            engine::Vector2 screen =
                engine::RectTransformUtility::WorldToScreenPoint(camera, engine::Vector3(bone->worldX, bone->worldY, 0));
            engine::Vector2 local;
            // Both conversions use the same camera, so the screen point is read back through the
            // projection that produced it.
            engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(area, screen, camera, local);
            SetLocalPosition(*t, engine::Vector3(local.x, local.y, 0));
        }
    } else {
        // Starting from the current position preserves z and the unflagged axes: with only X
        // followed, (1, 2, 3) and a bone at x 7 give (7, 2, 3).
        engine::Vector3 position = t->IsRect() ? t->EffectiveLocalPosition() : t->localPosition;
        if (followPositionX) position.x = bone->worldX;
        if (followPositionY) position.y = bone->worldY;
        SetLocalPosition(*t, position);
        if (engine::Renderer* r = followRenderer.Get()) {
            if (followSortingLayer || followSortingOrder)
                if (engine::Renderer* source = player->FindRenderer()) {
                    if (followSortingLayer) r->sortingLayerID = source->sortingLayerID;
                    if (followSortingOrder) r->sortingOrder = source->sortingOrder;
                }
        }
    }

    // The scale is applied even when a graphic's canvas is missing and its position was left
    // alone.
    if (followScaleX) t->localScale.x = bone->scaleX();
    if (followScaleY) t->localScale.y = bone->scaleY();
}

}  // namespace game
