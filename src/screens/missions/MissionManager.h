#pragma once

namespace game {

// The missions' progress, kept for the whole process. Only its start is here so far: the badge flag
// and the initialised mark; the mission rules fill in the rest.
class MissionManager {
public:
    // True once Initialize has run in this process (the name is spelled so).
    static bool Hasnitialized() { return hasInitialized; }
    // Reads the badge flag ("ExistsMissionNotification", non-zero true) and marks the manager initialised.
    static void Initialize();
    // The badge flag of the mission window.
    static bool ExistsNotification() { return existsNotification; }

    // Makes the manager the full screens' mission service (MainSceneController::Services()).
    static void Install();
    // Back to the state of a fresh process.
    static void Reset();

private:
    static inline bool hasInitialized = false;
    static inline bool existsNotification = false;
};

}  // namespace game
