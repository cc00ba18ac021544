/*
 * Runs one figure in the pool: its data and skeleton, its place, its walks and its drags. SetData
 * or OnEnable starts the CharacterUpdate coroutine, which alternates Move and Wait until the
 * figure is disabled or destroyed. Drag handlers and the coroutine share isDragging: a drag makes
 * Move give up and holds the loop until the drop. Both change the position through
 * SetLocalPosition, which clamps it to the area, so Initialize should supply that area first.
 */
#include "screens/roster/PoolContent.h"

#include <algorithm>
#include <cmath>

#include "assets/Asset.h"
#include "assets/CharacterAssetURI.h"
#include "assets/SkeletonDataResource.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/RectTransformUtility.h"
#include "engine/Skeleton.h"
#include "framework/LocalPosition.h"
#include "screens/roster/PoolRandom.h"

namespace game {

namespace {

// Missing data counts as standing still, so the wandering loop merely waits.
bool StaysStill(const std::shared_ptr<PoolContentData>& data) {
    return !data || !data->Follower || data->Follower->is_still_in_pool;
}

}  // namespace

void PoolContent::Initialize(engine::RectTransform* area) {
    movableArea = area;
    // Needs movableArea, set just above; without an area the random position is the origin.
    SetLocalPosition(GetRandomPositionInMovableArea());
}

void PoolContent::SetData(std::shared_ptr<PoolContentData> data) {
    const bool shown = data && data->UserStockContent.quantity > 0;
    gameObject()->SetActive(shown);
    if (!shown) return;
    // Stored after the activation above, so an OnEnable raised by it still sees the previous data,
    // or none for a new figure.
    ContentData = std::move(data);
    if (SkeletonPlayer* player = skeletonPlayer.Get()) {
        std::shared_ptr<const engine::SkeletonData> skeleton;
        if (ContentData->Follower)
            if (auto* resource = Asset::Get<SkeletonDataResource>(
                    CharacterAssetURI::GetSkeletonDataURI(ContentData->Follower->spine_path)))
                skeleton = resource->GetSkeletonData();
        if (skeleton) {
            player->Initialize(skeleton);
            PlayLoop(WaitAnimation);
        }
    }
    if (ContentData->Follower && !ContentData->Follower->is_still_in_pool)
        SetMirrored(PoolRandom::Source().Range(0, 2) == 0);
    // Comes after the skeleton is set and mirrored, because the touch area is read from the bones'
    // current positions.
    SetCollider(1);
    // A figure that was shown before its data came (the first data of a new figure) starts now.
    if (isActiveAndEnabled() && wandering.IsDone()) StartWandering();
}

void PoolContent::Clear() {
    ContentData.reset();
    gameObject()->SetActive(false);
}

// ---- Placement ----

engine::Vector3 PoolContent::GetClampedPosition(const engine::RectTransform* area, engine::Vector3 position) {
    if (!area) return {position.x, position.y, 0};
    const engine::Rect r = area->rect();
    // With an area from -300 to 300 in x, a position of 420 becomes 300. The z is the area's world
    // z, which SetLocalPosition drops again.
    return {std::clamp(position.x, r.xMin(), r.xMax()), std::clamp(position.y, r.yMin(), r.yMax()), area->position().z};
}

engine::Vector3 PoolContent::GetRandomPositionInMovableArea() const {
    const engine::RectTransform* area = movableArea.Get();
    if (!area) return {};
    const engine::Rect r = area->rect();
    engine::Random& random = PoolRandom::Source();
    const float x = random.Range(r.xMin(), r.xMax());
    const float y = random.Range(r.yMin(), r.yMax());
    return GetClampedPosition(area, {x, y, 0});
}

void PoolContent::SetLocalPosition(engine::Vector3 localPosition) {
    engine::Vector3 clamped = GetClampedPosition(movableArea.Get(), localPosition);
    // The game:: prefix is needed: inside the class the plain name finds this member and not the
    // free function.
    game::SetLocalPosition(*transform(), {clamped.x, clamped.y, 0});
}

void PoolContent::SetWorldPosition(engine::Vector3 worldPosition) {
    transform()->SetPosition(worldPosition);
    // The transform turns the world position into a local one, which is then read back and
    // clamped.
    SetLocalPosition(LocalPosition());
}

engine::Vector3 PoolContent::LocalPosition() const { return transform()->EffectiveLocalPosition(); }

// ---- Skeleton ----

void PoolContent::PlayLoop(const char* animation) {
    if (SkeletonPlayer* player = skeletonPlayer.Get(); player && player->Skeleton()) player->SetAnimation(animation, true);
}

void PoolContent::SetMirrored(bool mirrored) {
    if (SkeletonPlayer* player = skeletonPlayer.Get()) player->SetFlipX(mirrored);
}

bool PoolContent::IsMirrored() const {
    const SkeletonPlayer* player = skeletonPlayer.Get();
    return player && player->GetFlipX();
}

void PoolContent::SetCollider(float skeletonScale) {
    engine::RectTransform* touch = colliderRect.Get();
    if (!touch) return;
    SkeletonPlayer* player = skeletonPlayer.Get();
    engine::Skeleton* skeleton = player ? player->Skeleton() : nullptr;
    // The bones' world values are read below and must match the current pose and flip.
    if (skeleton) skeleton->UpdateWorldTransform();
    engine::Bone* leftBottom = skeleton ? skeleton->FindBone(TouchBoneLeftBottom) : nullptr;
    engine::Bone* rightTop = skeleton ? skeleton->FindBone(TouchBoneRightTop) : nullptr;
    // A scale of 0 is turned away here because the corners are divided by it.
    if (!leftBottom || !rightTop || skeletonScale == 0) {
        touch->gameObject()->SetActive(false);
        return;
    }
    const engine::Vector2 p1{leftBottom->worldX / skeletonScale, leftBottom->worldY / skeletonScale};
    const engine::Vector2 p3{rightTop->worldX / skeletonScale, rightTop->worldY / skeletonScale};
    // A mirrored skeleton gives the corners the other way round; the area is the same rectangle.
    touch->sizeDelta = {std::fabs(p3.x - p1.x), std::fabs(p3.y - p1.y)};
    // The centre lies halfway between the corners. Corners (-40, 0) and (60, 150) give a size of
    // 100 by 150 and a centre of (10, 75).
    game::SetLocalPosition(*touch, {p1.x + (p3.x - p1.x) / 2, p1.y + (p3.y - p1.y) / 2, 0});
    touch->gameObject()->SetActive(true);
}

bool PoolContent::HasTouchArea() const {
    const engine::RectTransform* touch = colliderRect.Get();
    return touch && touch->gameObject()->activeSelf();
}

// ---- Wandering ----

void PoolContent::OnEnable() {
    if (ContentData && ContentData->Follower) StartWandering();
}

void PoolContent::OnDisable() {
    // A stopped walk cannot reset `moving` itself, and a drag cut off by hiding may get no end
    // event, so both flags are cleared here.
    StopCoroutine(wandering);
    moving = false;
    isDragging = false;
}

void PoolContent::StartWandering() {
    // Stopping the old task first keeps two loops from moving the same figure.
    StopCoroutine(wandering);
    moving = false;
    if (ContentData && ContentData->Follower) wandering = StartCoroutine(CharacterUpdate());
}

engine::Task<> PoolContent::CharacterUpdate() {
    // The figure can be destroyed during any wait, so the Ref is tested after each one before
    // members are used.
    engine::Ref<PoolContent> self(this);
    engine::Task<> first = Wait(0, 5);
    co_await first;
    while (self) {
        // Every walk waits for the drop, the first one too: a figure held while its first wait ran
        // out would otherwise take a step away from the finger.
        engine::WaitWhile dropped([self] { return self && self->isDragging; });
        co_await dropped;
        if (!self) co_return;
        if (!StaysStill(self->ContentData)) {
            engine::Task<> move = self->Move();
            co_await move;
            if (!self) co_return;
        }
        engine::Task<> pause = self->Wait(1.5f, 5);
        co_await pause;
        if (!self) co_return;
    }
}

engine::Task<> PoolContent::Wait(float min, float max) {
    const float seconds = PoolRandom::Source().Range(min, max);
    // This also ends the walking animation, since Move returns without changing it, whether it
    // arrived or was broken off.
    PlayLoop(WaitAnimation);
    engine::WaitForSeconds wait(seconds);
    co_await wait;
}

engine::Task<> PoolContent::Move() {
    engine::Ref<PoolContent> self(this);
    const engine::Vector3 start = LocalPosition();
    const engine::Vector3 target = GetRandomPositionInMovableArea();
    // The follower's value is scaled by 100 into area units: 1.5 gives 150 units a second, so a
    // walk of 300 units takes 2 seconds.
    const float speed = ContentData && ContentData->Follower ? ContentData->Follower->move_distance_per_second * 100 : 0;
    // A follower without a walking speed stays where it stands, waiting.
    if (!(speed > 0)) co_return;
    const float distance = std::hypot(target.x - start.x, target.y - start.y);
    const float duration = distance / speed;
    PlayLoop(MoveAnimation);
    // The figure is flipped for walks to the right: from x -100 to 50 gives true.
    SetMirrored(start.x < target.x);
    moving = true;
    float elapsed = 0;
    // If the target equals the start, the duration is 0 and the loop is skipped, so elapsed /
    // duration never divides by zero.
    while (elapsed < duration) {
        elapsed += engine::Engine::Current().deltaTime();
        // Capped at 1 so that a long last frame does not carry the figure past its target.
        const float t = std::min(elapsed / duration, 1.0f);
        SetLocalPosition({start.x + (target.x - start.x) * t, start.y + (target.y - start.y) * t, 0});
        engine::NextFrame frame;
        co_await frame;
        if (!self) co_return;
        // Tested before the next step is written; otherwise the walk would pull the figure back
        // from the finger.
        if (isDragging) {
            moving = false;
            co_return;
        }
    }
    SetLocalPosition(target);
    moving = false;
}

// ---- Touches ----

void PoolContent::OnPointerClick(engine::PointerEventData&) {
    // A click that ends a drag is ignored only if it arrives before OnEndDrag clears the flag.
    if (!isDragging) OnClick.Invoke(this);
}

void PoolContent::OnBeginDrag(engine::PointerEventData&) { isDragging = true; }

void PoolContent::OnDrag(engine::PointerEventData& e) {
    const engine::RectTransform* area = movableArea.Get();
    engine::Vector3 world;
    // If the screen point cannot be converted, the figure stays put. A finger outside the area
    // leaves it at the nearest edge.
    if (area && engine::RectTransformUtility::ScreenPointToWorldPointInRectangle(area, e.position, e.pressEventCamera(),
                                                                                 world))
        SetWorldPosition({world.x, world.y, 0});
}

// Clearing the flag also releases the wait at the top of the CharacterUpdate loop.
void PoolContent::OnEndDrag(engine::PointerEventData&) { isDragging = false; }

}  // namespace game
