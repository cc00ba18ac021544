/*
 * Passes the clock's scale to the skeleton player unchanged, and skips a missing or uninitialised
 * player without logging.
 */
#include "battle/engine/SkeletonPlayerTimeline.h"

namespace game {

void SkeletonPlayerTimeline::Initialize() {
    Timeline::Initialize();
    target = gameObject() ? gameObject()->GetComponent<SkeletonPlayer>() : nullptr;
}

void SkeletonPlayerTimeline::ApplyScale(float scale) {
    SkeletonPlayer* player = target.Get();
    if (player && player->HasInitialized()) player->SetTimeScale(scale);
}

}  // namespace game
