#pragma once
// Plays story movies: each content is a movie template (an object with a video player) loaded by URI,
// prepared under the projector as a numbered content and played by its number. A content without a
// video player, or whose template does not load, ends as soon as it is played. The projector gives
// back every template it loaded when it is destroyed.
#include <map>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/Task.h"
#include "framework/ComponentBase.h"

namespace engine {
class GameObject;
class VideoPlayer;
}  // namespace engine

namespace game {

class TheaterProjector : public ComponentBase {
    ENGINE_COMPONENT(TheaterProjector)

public:
    // Loads the movie template of the URI and prepares it as contentID; ends when it is loaded.
    engine::Task<> LoadContent(std::string uri, int contentID);
    // Plays that content, finishing any other.
    void Play(int contentID);
    // Finishes the current content.
    void Finish();
    // A content is current and playing.
    bool IsPlaying() const { return isPlaying; }

    void OnDestroy() override;

private:
    struct Content {
        engine::Ref<engine::GameObject> object;
        engine::Ref<engine::VideoPlayer> player;
    };
    std::map<int, Content> contents;
    std::vector<std::string> loadedAssetURIs;
    int currentContentID = 0;
    bool isPlaying = false;
};

}  // namespace game
