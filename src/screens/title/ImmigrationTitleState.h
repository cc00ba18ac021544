#pragma once
#include "engine/Object.h"
#include "screens/title/TitleState.h"
#include "ui/MessageBoxOneButton.h"

namespace game {

// Entering the game after a tap on the title.
//
// In order:
//   1. a transfer in progress goes to Transfer; a user policy not accepted to UserPolicy.
//   2. first launch (no account row): both installed data versions set to 0, the tutorial's stage select
//      pushed above the title ("StageSelect" with "InTutorial" = true); the state stays.
//   3. with an account: offline with stored versions straight to the pass (no request); without stored
//      versions and offline the not-connected box and back to Idle; otherwise an empty synchronisation
//      ("/user_data/update"), and once the request queue has drained the missions are started and the
//      version check runs, which passes (or leads to the download scene with its own boxes).
//   4. the pass: the after-title preparation (once per process), then "Home" in the title's place, after
//      the suspended battle's question when one is stored (which needs a second synchronisation), and
//      after the journal's backup box when it holds too much while offline. While the version check
//      recovers expired bundles it does not go home.
//
// What it guards against:
//   - A locked database after the synchronisation, or at the pass, shows the box "データが破損した可能性が
//     あります\nデータ修復をお試しください" / "おっけ～", which closes every box and returns to Idle, so that
//     the repair button can be reached (offline with stored versions no request runs, so the pass is
//     where the lock is met).
//   - Server failures go to the API manager's error boxes; this state adds no handler of its own.
//   - Every callback checks that the screen still exists.
class ImmigrationTitleState : public TitleState {
public:
    static constexpr const char* StageSelectSceneName = "StageSelect";
    static constexpr const char* HomeSceneName = "Home";
    static constexpr const char* InTutorialArgument = "InTutorial";
    static constexpr const char* DamagedDataMessage = "データが破損した可能性があります\nデータ修復をお試しください";
    static constexpr const char* DamagedDataButton = "おっけ～";

    using TitleState::TitleState;

    void Enter() override;
    void Exit() override;

private:
    void StartTutorial();
    void PrepareValidation();
    void OnEndAllCalling();
    void Pass();
    void GoToHome();
    // The damaged-data box; its button closes every box and returns to Idle.
    void ShowDamagedData();

    engine::Ref<MessageBoxOneButton> messageBox;
};

}  // namespace game
