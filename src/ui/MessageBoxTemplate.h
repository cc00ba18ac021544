#pragma once
#include <string>

#include "engine/Resources.h"

namespace game {

// A box template built by code, handed to the message-box scene.
struct MessageBoxTemplate {
    // Registers the builder with the resource registry under the resource path ("resources:///...")
    // and gives the path to the manager of every later load of the message-box scene; the path is
    // given once, however often the box is registered.
    static void Register(const std::string& resourcePath, engine::ResourceRegistry::TemplateBuilder builder);
};

}  // namespace game
