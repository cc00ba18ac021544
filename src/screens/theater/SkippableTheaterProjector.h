#pragma once
// A movie projector over the whole screen with a skip button ("スキップ") that finishes the movie, as
// the stage-map opening and the battle's ending use it. Its template is the built-in resource
// "resources:///Theater/SkippableProjector".
#include <string>

#include "engine/Object.h"
#include "engine/Selectable.h"
#include "engine/Task.h"
#include "screens/theater/TheaterProjector.h"

namespace engine {
class Transform;
}

namespace game {

class SkippableTheaterProjector : public TheaterProjector {
    ENGINE_COMPONENT(SkippableTheaterProjector)

public:
    static constexpr const char* SkipLabel = "スキップ";
    static constexpr const char* TemplateURI = "resources:///Theater/SkippableProjector";
    // The slot that a single movie is played from.
    static constexpr int MovieSlot = 1;

    SkippableTheaterProjector() = default;
    SkippableTheaterProjector(const SkippableTheaterProjector& other)
        : TheaterProjector(other), skipButton(other.skipButton) {}

    engine::Ref<engine::Button> skipButton;

    // The projector of the template, shown under the parent at local position 0 and scale 1.
    static SkippableTheaterProjector* Create(engine::Transform* parent);
    // Registers the built-in template (done by Create when nobody did it before).
    static void RegisterTemplate();

    // The base step, then the skip button finishes the movie.
    void Initialize() override;
    // Finishes the movie; nothing when none plays.
    void OnClickSkip();

    // A whole showing of one movie under the parent: the projector is made, the movie loaded into
    // MovieSlot and played, and the projector destroyed once the movie has ended or was skipped.
    static engine::Task<> PlayMovie(engine::Transform* parent, std::string contentAssetURI);
};

}  // namespace game
