/*
 * The flag is stored before the stacker is called, so its update can read the new value.
 */
#include "framework/SceneUISettings.h"

#include "framework/SceneStacker.h"

namespace game {

void SceneUISettings::SetBlockRaycast(bool value) {
    if (blockRaycast == value) return;
    blockRaycast = value;
    if (SceneStacker* stacker = SceneStacker::Instance()) stacker->UpdateCanvases();
}

}  // namespace game
