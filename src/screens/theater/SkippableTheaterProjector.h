#pragma once
// A movie projector over the whole screen with a skip button ("スキップ") that finishes the content.
#include "screens/theater/TheaterProjector.h"

namespace engine {
class Transform;
}

namespace game {

class SkippableTheaterProjector : public TheaterProjector {
    ENGINE_COMPONENT(SkippableTheaterProjector)

public:
    static constexpr const char* SkipLabel = "スキップ";

    // A projector with its skip button, stretched over the parent.
    static SkippableTheaterProjector* Create(engine::Transform* parent);
};

}  // namespace game
