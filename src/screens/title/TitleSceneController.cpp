#include "screens/title/TitleSceneController.h"

#include <string>

#include "data/Prefs.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/VideoPlayer.h"
#include "framework/AudioPlayer.h"
#include "framework/AudioRequestNames.h"
#include "screens/title/ContactUsTitleState.h"
#include "screens/title/DamagedDatabase.h"
#include "screens/title/IdleTitleState.h"
#include "screens/title/ImmigrationTitleState.h"
#include "screens/title/RepairDataTitleState.h"
#include "screens/title/TransferTitleState.h"
#include "screens/title/UserPolicyTitleState.h"
#include "ui/MessageBoxButtonData.h"
#include "ui/MessageBoxManager.h"

namespace game {

engine::Task<> TitleSceneController::SceneDidLoad() {
    model = std::make_unique<TitleDataModel>();
    states[States::Idle] = std::make_unique<IdleTitleState>(*this);
    states[States::Immigration] = std::make_unique<ImmigrationTitleState>(*this);
    states[States::ContactUs] = std::make_unique<ContactUsTitleState>(*this);
    states[States::UserPolicy] = std::make_unique<UserPolicyTitleState>(*this);
    states[States::RepairData] = std::make_unique<RepairDataTitleState>(*this);
    states[States::Transfer] = std::make_unique<TransferTitleState>(*this);
    co_await MainSceneController::SceneDidLoad();
}

engine::Task<> TitleSceneController::SceneWillAppear() {
    engine::Engine& engine = engine::Engine::Current();
    engine.Get<engine::Input>().SetMultiTouchEnabled(false);
    engine.Get<engine::Video>().PlayFullScreenMovie(MoviePath, engine::Color::black(),
                                                    engine::FullScreenMovieControlMode::CancelOnInput,
                                                    engine::FullScreenMovieScalingMode::None);
    SyncData();
    UpdateHUD();
    if (AudioPlayer* audio = AudioPlayer::Instance()) audio->Play(AudioRequestNames::BGM(BGMNumber), false);
    co_await MainSceneController::SceneWillAppear();
}

engine::Task<> TitleSceneController::SceneDidAppear() {
    ChangeState(States::Idle);
    // A database that had to be set aside at start-up: the damaged-data box, whose button leads back to
    // Idle and its repair button.
    if (DamagedDatabase::RepairRequired()) ChangeState(States::Immigration);
    co_await MainSceneController::SceneDidAppear();
}

engine::Task<> TitleSceneController::SceneWillDisappear() {
    messageBox = nullptr;
    if (auto it = states.find(currentState); it != states.end()) it->second->Exit();
    co_await MainSceneController::SceneWillDisappear();
}

engine::Task<> TitleSceneController::SceneDidDisappear() {
    engine::Engine::Current().Get<engine::Input>().SetMultiTouchEnabled(true);
    co_await MainSceneController::SceneDidDisappear();
}

bool TitleSceneController::InputAndroidBackKey() {
    QuitApplication();
    return true;
}

void TitleSceneController::ChangeState(States state) {
    if (!states.count(state)) {
        engine::Log::Warning("The title has no state " + std::to_string(static_cast<int>(state)) +
                             " yet; it returns to Idle");
        state = States::Idle;
    }
    if (auto it = states.find(currentState); it != states.end()) it->second->Exit();
    currentState = state;
    if (auto it = states.find(state); it != states.end()) it->second->Enter();
}

bool TitleSceneController::IsTransferProcessing() const { return Prefs::Get(PrefsKeys::IsTransferProcessing); }

MessageBoxOneButton* TitleSceneController::CreateMessageBoxOneButton(const MessageBoxTextModel& text,
                                                                     std::function<void()> onClick) {
    MessageBoxManager* manager = MessageBoxManager::Instance();
    MessageBoxOneButton* box = manager ? manager->Create<MessageBoxOneButton>() : nullptr;
    messageBox = box;
    if (!box) return nullptr;
    box->SetTitle(text.Title());
    box->SetMessage(text.Body());
    box->SetButton(MessageBoxButtonData(text.ButtonTxt(), std::move(onClick)));
    return box;
}

void TitleSceneController::SyncData() {
    if (model) model->Sync();
}

void TitleSceneController::UpdateHUD() {
    if (!model) return;
    if (versionNumberText) versionNumberText->SetText(model->Version);
    if (referenceCodeText) referenceCodeText->SetText(model->ReferenceCode());
}

}  // namespace game
