/*
 * Connects the copy button, if there is one, to CopyMessage, which reads the text at the tap, so
 * later changes are included.
 */
#include "debug/DebugMessagePane.h"

#include "engine/Device.h"
#include "engine/Engine.h"

namespace game::Debugging {

void DebugMessagePane::Initialize() {
    if (!copyButton) return;
    engine::Ref<DebugMessagePane> self(this);
    copyButton->onClick += [self] {
        if (self) self->CopyMessage();
    };
}

void DebugMessagePane::CopyMessage() { engine::Engine::Current().Get<engine::Device>().clipboardText = Message(); }

}  // namespace game::Debugging
