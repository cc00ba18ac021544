/*
 * Sets a fixed frame rate on the current engine, zeroing the vertical-sync count before giving the
 * target.
 */
#include "framework/TargetFrameRate.h"

#include "engine/Engine.h"

namespace game {

namespace {
void Set(int fps) {
    engine::Engine& e = engine::Engine::Current();
    e.SetVSyncCount(0);
    e.SetTargetFrameRate(fps);
}
}  // namespace

void TargetFrameRate::Set30() { Set(30); }
void TargetFrameRate::Set60() { Set(60); }

}  // namespace game
