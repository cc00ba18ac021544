/*
 * Takes a tap on the title through the checks that lead into the game, or back to another title
 * state. Enter picks the branch; with an account, control runs through PrepareValidation,
 * OnEndAllCalling, Pass and GoToHome, each reached from a callback of the step before, except that
 * Pass is called directly when offline with stored versions. Callbacks that use the state hold a
 * Ref to the title controller beside `this` and test it first, because the state lives no longer
 * than that controller.
 */
#include "screens/title/ImmigrationTitleState.h"

#include <memory>

#include "assets/Asset.h"
#include "battle/rules/SuspendedBattle.h"
#include "data/DatabaseAccess.h"
#include "data/Prefs.h"
#include "engine/Log.h"
#include "framework/SceneArguments.h"
#include "framework/SceneStacker.h"
#include "net/API.h"
#include "net/APIManager.h"
#include "net/DataUpdateValidator.h"
#include "net/Endpoints.h"
#include "screens/title/DamagedDatabase.h"
#include "screens/title/TitleSceneController.h"
#include "screens/title/TransferTitleState.h"
#include "ui/MainSceneController.h"
#include "ui/MessageBoxManager.h"

namespace game {

using States = TitleSceneController::States;

// The order of the tests decides the outcome: a transfer wins over the repair mark, the repair
// mark over the policy, and the policy over the account row. Each branch returns, so no later test
// runs once the state has been changed.
void ImmigrationTitleState::Enter() {
    // A transfer in progress, or a take-over whose download is still to be committed.
    if (controller->IsTransferProcessing() || TransferTitleState::IsFinishing()) {
        controller->ChangeState(States::Transfer);
        return;
    }
    // No account row to enter with until the repair has rebuilt the database.
    if (DamagedDatabase::RepairRequired()) {
        ShowDamagedData();
        return;
    }
    controller->SyncData();
    TitleDataModel* model = controller->Model();
    // A missing model counts as a policy not accepted, which also makes the use of the model below
    // valid.
    if (!model || !model->IsAccept()) {
        controller->ChangeState(States::UserPolicy);
        return;
    }
    if (model->HasUserData()) {
        PrepareValidation();
        return;
    }
    Prefs::Set(PrefsKeys::MasterDataBundleVersionCode, 0);
    Prefs::Set(PrefsKeys::AssetBundleVersionCode, 0);
    Asset::SetCurrentAssetBundleVersionCode(0);
    StartTutorial();
}

void ImmigrationTitleState::Exit() { messageBox = nullptr; }

void ImmigrationTitleState::StartTutorial() {
    auto arguments = std::make_shared<SceneArguments>();
    arguments->SetBool(InTutorialArgument, true);
    if (SceneStacker* stacker = SceneStacker::Instance()) stacker->Push(StageSelectSceneName, arguments);
}

void ImmigrationTitleState::PrepareValidation() {
    API* api = API::Instance();
    const bool reachable = api && api->IsReachable();
    if (DataUpdateValidator::CheckVersionCodeExist() && !reachable) {
        Pass();
        return;
    }
    // With stored versions this point is reached only when online, so the network needs testing
    // again only when they are missing.
    if (!DataUpdateValidator::CheckVersionCodeExist()) {
        APIManager* manager = APIManager::Instance();
        if (!manager || !manager->CheckReachableAndShowWarningMessage()) {
            controller->ChangeState(States::Idle);
            return;
        }
    }
    // A null client counts as unreachable, so with stored versions it has already passed above;
    // only the case without them gets here.
    if (!api) {
        engine::Log::Error("The title has no API client to synchronise with");
        controller->ChangeState(States::Idle);
        return;
    }
    engine::Ref<TitleSceneController> title(controller);
    auto request = UserDataUpdateAPI::CreateRequest();
    // Waits for the whole queue, not just this request, and is attached before the call so that
    // the completion cannot be missed.
    request->OnCompleteQueue += [this, title] {
        if (title) OnEndAllCalling();
    };
    api->Call(request);
}

void ImmigrationTitleState::OnEndAllCalling() {
    if (const auto& initialize = MainSceneServices::Installed().MissionInitialize) initialize();
    if (DatabaseAccess::IsLocked()) {
        ShowDamagedData();
        return;
    }
    engine::Ref<TitleSceneController> title(controller);
    DataUpdateValidator::ValidateAll([this, title] {
        if (title) Pass();
    });
}

void ImmigrationTitleState::Pass() {
    if (DatabaseAccess::IsLocked()) {
        ShowDamagedData();
        return;
    }
    engine::Ref<TitleSceneController> title(controller);
    controller->StartCoroutine(controller->PrepareForAfterTitle([this, title] {
        if (!title) return;
        if (!SuspendedBattle::Exists()) {
            GoToHome();
            return;
        }
        API* api = API::Instance();
        if (!api) return;
        auto request = UserDataUpdateAPI::CreateRequest();
        // Here the request's own completion is enough, unlike in PrepareValidation; the question
        // about the battle follows it, and going home follows the answer.
        request->OnComplete += [this, title](UserDataUpdateAPI::Request&) {
            if (!title) return;
            SuspendedBattle::InquireResuming([this, title] {
                if (title) GoToHome();
            });
        };
        api->Call(request);
    }));
}

void ImmigrationTitleState::GoToHome() {
    DatabaseAccess::CheckMaxChangeCountAndShowWarningMessage([] {
        // Tested inside the callback, so the recovery is judged at the moment of leaving and not
        // when the pass began. PopAndPush then replaces the title, whereas the tutorial is pushed
        // above it.
        if (DataUpdateValidator::IsExpiredAssetRecovering()) return;
        if (SceneStacker* stacker = SceneStacker::Instance()) stacker->PopAndPush(HomeSceneName, nullptr);
    });
}

void ImmigrationTitleState::ShowDamagedData() {
    MessageBoxTextModel text;
    text.SetBody(DamagedDataMessage);
    text.SetButtonTxt(DamagedDataButton);
    engine::Ref<TitleSceneController> title(controller);
    MessageBoxOneButton* box = controller->CreateMessageBoxOneButton(text, [title] {
        if (MessageBoxManager* manager = MessageBoxManager::Instance()) manager->DismissAll();
        if (title) title->ChangeState(States::Idle);
    });
    messageBox = box;
    if (!box) return;
    // The button has to be the only way out: its callback returns the title to Idle, and a box
    // closed otherwise would leave this state active with nothing to tap.
    box->SetCancelable(false);
    MessageBoxManager::Instance()->Show(box);
}

}  // namespace game
