#pragma once
// Plays story movies: movie templates (a TheaterContent on the root) are loaded into numbered slots
// under the projector and played one at a time. Only the playing content is shown. A finished content
// starts again when Loop is on; otherwise it is hidden and the projector raises OnFinish. A template
// that does not load, or has no TheaterContent, leaves its slot empty, and playing an empty slot does
// nothing. A content finished because another one is played is only hidden. The loaded templates stay
// loaded for the process.
#include <map>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Task.h"
#include "framework/ComponentBase.h"
#include "screens/theater/TheaterContent.h"

namespace game {

class TheaterProjector : public ComponentBase {
    ENGINE_COMPONENT(TheaterProjector)

    TheaterProjector() = default;
    // A copy takes the template values, not the slots.
    TheaterProjector(const TheaterProjector& other)
        : ComponentBase(other), Loop(other.Loop), projectorCamera(other.projectorCamera) {}

    // Raised when a content finishes while Loop is off.
    engine::Event<> OnFinish;
    // A finished content starts again.
    bool Loop = false;
    engine::Ref<engine::Camera> projectorCamera;

    virtual void Initialize();
    bool HasInitialized() const { return hasInitialized; }

    // Loads the movie template at the URI into the slot (replacing what the slot held, which is left
    // hidden); ends once the slot is filled, after every load of the asset library has ended.
    engine::Task<> LoadContent(std::string contentAssetURI, int id);
    // Plays the slot's content, finishing the one playing; nothing for an empty slot.
    void Play(int id);
    // Stops and hides the playing content (it stays the current one).
    void Stop();
    // Finishes the playing content.
    void Finish();
    // A current content exists and plays.
    bool IsPlaying() const;

    TheaterContent* PlayingContent() const { return playingContent.Get(); }
    TheaterContent* Content(int id) const;

private:
    void OnContentFinished(TheaterContent* content);

    engine::Ref<TheaterContent> playingContent;
    bool hasInitialized = false;
    std::map<int, engine::Ref<TheaterContent>> contents;
};

}  // namespace game
