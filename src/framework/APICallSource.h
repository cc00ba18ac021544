#pragma once
#include <functional>

namespace game {

// The API client's request queue as the loading overlay follows it. The client lives above the
// framework; it installs its own implementation at start-up (LoadingSceneServices::APICallSource),
// before the loading overlay first appears.
class APICallSource {
public:
    virtual ~APICallSource() = default;
    // Runs the action whenever sending starts while the queue was idle.
    virtual void AddBeginCallingHandler(std::function<void()> action) = 0;
    // Runs the action whenever the queue has drained.
    virtual void AddEndAllCallingHandler(std::function<void()> action) = 0;
    // Adds an error handler of that priority to the client's chain: it runs the action and leaves the
    // failure unhandled, so that the later handlers still see it.
    virtual void AddErrorObserver(int priority, std::function<void()> action) = 0;
    // Whether a failed request waits for the player's decision: the client's error or maintenance box
    // is up until then. A queue that never waits reads false.
    virtual bool IsWaitingDecision() const { return false; }
};

}  // namespace game
