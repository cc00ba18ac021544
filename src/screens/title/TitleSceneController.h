#pragma once
#include <functional>
#include <map>
#include <memory>

#include "engine/Graphic.h"
#include "engine/Object.h"
#include "engine/Selectable.h"
#include "engine/Task.h"
#include "screens/title/TitleDataModel.h"
#include "screens/title/TitleState.h"
#include "ui/MainSceneController.h"
#include "ui/MessageBoxOneButton.h"
#include "ui/MessageBoxTextModel.h"

namespace game {

// The full screen "Title", the door to the game: it plays the opening movie, shows the app's version and
// the player's reference code, and runs a small state machine whose states decide what the buttons and
// a tap anywhere do.
//
// In order:
//   1. load: the data model, then the states (Idle, Immigration, ContactUs, UserPolicy, RepairData,
//      Transfer).
//   2. will appear: multi-touch off; the full-screen movie "Movie/Prologue.mp4" on black, which a tap
//      cancels; the account row read again; the version and the reference code shown; the title music
//      (BGM 2, with its intro); then the shared layers.
//   3. did appear: the state Idle; with a database that was set aside at start-up, the damaged-data box.
//   4. will disappear: the last box forgotten, the state in force left. did disappear: multi-touch on.
//   The back key, when no box takes it first, brings up the quit box in every state.
//
// The states (TitleState): Idle waits for a tap on the background (Immigration), the contact button
// (ContactUs), the transfer button (Transfer, when the network is reachable), the repair button
// (RepairData, shown only with an account and no transfer in progress) and the privacy policy (the
// local page in the web-view overlay). Immigration enters the game: the user policy first (UserPolicy),
// then the tutorial's stage select on a first launch, or the synchronisation, the version check, the
// after-title preparation, the suspended battle's question and "Home". Transfer moves the account to or
// from another device; RepairData replaces the local data with the server's copy.
//
// What it guards against:
//   - A change to a state that has no object (None) enters Idle instead, with a warning in the log, so
//     the screen never stops in a state that nothing leaves.
//   - Leaving a state removes every listener it added; entering a state again makes its boxes afresh.
//   - Callbacks that may outlive the screen (requests, boxes, the preparation) hold a handle to the
//     controller and do nothing once it is gone.
class TitleSceneController : public MainSceneController {
    ENGINE_COMPONENT(TitleSceneController)

    enum class States : int {
        None = 0,
        Idle = 1,
        Immigration = 2,
        ContactUs = 3,
        Transfer = 4,
        UserPolicy = 5,
        RepairData = 6,
    };

    static constexpr const char* SceneName = "Title";
    static constexpr const char* MoviePath = "Movie/Prologue.mp4";
    static constexpr int BGMNumber = 2;

    TitleSceneController() = default;
    // A copy takes the scene's objects only: the model and the states are made when the copy loads.
    TitleSceneController(const TitleSceneController& other)
        : MainSceneController(other), repairDataButton(other.repairDataButton), contactUsButton(other.contactUsButton),
          transferButton(other.transferButton), privacyPolicyButton(other.privacyPolicyButton),
          background(other.background), versionNumberText(other.versionNumberText),
          referenceCodeText(other.referenceCodeText) {}

    // Set in the scene.
    engine::Ref<engine::Button> repairDataButton;
    engine::Ref<engine::Button> contactUsButton;
    engine::Ref<engine::Button> transferButton;
    engine::Ref<engine::Button> privacyPolicyButton;
    engine::Ref<engine::Button> background;
    engine::Ref<engine::Text> versionNumberText;
    engine::Ref<engine::Text> referenceCodeText;

    bool CanUpdateUserData() const override { return false; }
    bool SceneDidLoadEnabled() const override { return true; }
    bool SceneWillAppearEnabled() const override { return true; }
    bool SceneDidAppearEnabled() const override { return true; }
    bool SceneWillDisappearEnabled() const override { return true; }
    bool SceneDidDisappearEnabled() const override { return true; }
    engine::Task<> SceneDidLoad() override;
    engine::Task<> SceneWillAppear() override;
    engine::Task<> SceneDidAppear() override;
    engine::Task<> SceneWillDisappear() override;
    engine::Task<> SceneDidDisappear() override;
    bool InputAndroidBackKey() override;

    // Leaves the state in force (its Exit), makes `state` the state in force and enters it (its Enter).
    // Synchronous and unguarded: changing to the state in force leaves and enters it again, and a state
    // may change the state from its own Enter.
    void ChangeState(States state);
    States CurrentState() const { return currentState; }
    // The setting "IsTransferProcessing".
    bool IsTransferProcessing() const;
    // A one-button box with the model's title, body and button text, whose button runs onClick; kept as
    // the screen's last box and not shown.
    MessageBoxOneButton* CreateMessageBoxOneButton(const MessageBoxTextModel& model, std::function<void()> onClick);
    void SyncData();
    void UpdateHUD();

    engine::Button* RepairDataButton() const { return repairDataButton.Get(); }
    engine::Button* ContactUsButton() const { return contactUsButton.Get(); }
    engine::Button* TransferButton() const { return transferButton.Get(); }
    engine::Button* PrivacyPolicyButton() const { return privacyPolicyButton.Get(); }
    engine::Button* Background() const { return background.Get(); }
    engine::Text* ReferenceCodeText() const { return referenceCodeText.Get(); }
    TitleDataModel* Model() const { return model.get(); }
    void SetModel(std::unique_ptr<TitleDataModel> value) { model = std::move(value); }

private:
    engine::Ref<MessageBoxOneButton> messageBox;
    std::unique_ptr<TitleDataModel> model;
    std::map<States, std::unique_ptr<TitleState>> states;
    States currentState = States::None;
};

}  // namespace game
