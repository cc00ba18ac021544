#include "screens/title/RepairDataTitleState.h"

#include "assets/Asset.h"
#include "data/Change.h"
#include "data/DatabaseAccess.h"
#include "data/Prefs.h"
#include "engine/AssetBundleCache.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "net/API.h"
#include "net/ChangeUpload.h"
#include "screens/title/DamagedDatabase.h"
#include "screens/title/TitleSceneController.h"
#include "screens/title/UserDataRebuild.h"
#include "ui/LocalizedText.h"
#include "ui/MessageBoxManager.h"
#include "ui/MessageBoxMultipleButton.h"

namespace game {

using States = TitleSceneController::States;

namespace {

MessageBoxManager* Boxes() { return MessageBoxManager::Instance(); }

int JournalRowCount() { return DatabaseAccess::IsOpen() ? DatabaseAccess::SelectFrom<Change>().Count() : 0; }

}  // namespace

void RepairDataTitleState::Enter() {
    userData = User::Shared();
    rebuilt = false;
    ShowMessageBox();
}

void RepairDataTitleState::ShowMessageBox() {
    engine::Ref<TitleSceneController> title(controller);
    // A locked database uploads nothing, so its journal cannot be backed up first.
    if (JournalRowCount() > 0 && !DatabaseAccess::IsLocked()) {
        auto* alert = Boxes() ? Boxes()->Create<MessageBoxMultipleButton>() : nullptr;
        if (!alert) return;
        alert->SetTitle(Title);
        alert->SetMessage(BackupAlertMessage);
        // Not cancelable, so that the back key is "バックアップしない" (its label makes it the box's
        // back-key action) and a tap beside the alert does nothing; the cancel button stays shown and
        // closes the alert, which then leaves for Idle.
        alert->SetCancelable(false);
        if (engine::Button* cancel = alert->cancelButton.Get()) cancel->gameObject()->SetActive(true);
        // Set by either button before it closes the alert: only the cancel button leaves for Idle.
        auto chosen = std::make_shared<bool>(false);
        engine::Ref<MessageBoxMultipleButton> self(alert);
        alert->AddButton(MessageBoxButtonData(BackupButton, [this, self, chosen] {
            *chosen = true;
            if (self && Boxes()) Boxes()->Dismiss(self.Get());
            BackupChanges();
        }));
        alert->AddButton(MessageBoxButtonData(NoBackupButton, [this, self, chosen] {
            *chosen = true;
            if (self && Boxes()) Boxes()->Dismiss(self.Get());
            ShowNoBackupBox();
        }));
        alert->DidDismissCallback += [title, chosen] {
            if (title && !*chosen) title->ChangeState(States::Idle);
        };
        Boxes()->Show(alert);
        return;
    }
    TitleDataModel* model = controller->Model();
    MessageBoxTextModel text = model ? model->RepairDataMsg : MessageBoxTextModel();
    MessageBoxOneButton* box = controller->CreateMessageBoxOneButton(text, [this] { RepairDataCallback(); });
    messageBox = box;
    if (!box) return;
    box->SetCancelable(true);
    box->DidDismissCallback += [title] {
        if (title) title->ChangeState(States::Idle);
    };
    Boxes()->Show(box);
}

void RepairDataTitleState::ShowNoBackupBox() {
    auto* box = Boxes() ? Boxes()->Create<MessageBoxOneButton>() : nullptr;
    messageBox = box;
    if (!box) return;
    box->SetTitle(Title);
    box->SetMessage(NoBackupMessage);
    box->SetCancelable(true);
    box->SetButton(MessageBoxButtonData(RepairButton, [this] { RepairDataCallback(); }));
    engine::Ref<TitleSceneController> title(controller);
    box->DidDismissCallback += [title] {
        if (title) title->ChangeState(States::Idle);
    };
    Boxes()->Show(box);
}

void RepairDataTitleState::BackupChanges() {
    std::shared_ptr<UserDataUpdateAPI::Request> request = ChangeUpload::CreateUserDataUpdateAPIRequest();
    API* api = API::Instance();
    engine::Ref<TitleSceneController> title(controller);
    if (!request && api) {
        // The rows left are on their way with an earlier upload: once its queue has drained they
        // are gone, or free to go again.
        if (auto earlier = ChangeUpload::UploadInFlight()) {
            earlier->OnCompleteQueue += [this, title] {
                if (title) BackupChanges();
            };
            return;
        }
    }
    if (!request || !api) {
        ShowBackupCompleteMessageBox();
        return;
    }
    request->OnCompleteQueue += [this, title] {
        if (!title) return;
        if (JournalRowCount() == 0)
            ShowBackupCompleteMessageBox();
        else
            BackupChanges();
    };
    api->Call(request);
}

void RepairDataTitleState::ShowBackupCompleteMessageBox() {
    auto* box = Boxes() ? Boxes()->Create<MessageBoxOneButton>() : nullptr;
    if (!box) return;
    box->SetTitle(Title);
    box->SetMessage(BackupCompleteMessage);
    box->SetCancelable(true);
    engine::Ref<TitleSceneController> title(controller);
    engine::Ref<MessageBoxOneButton> self(box);
    box->SetButton(MessageBoxButtonData(LocalizedText::GetText("OK"), [this, title, self] {
        if (self && Boxes()) Boxes()->Dismiss(self.Get());
        // Idle now (the box's dismissal): the confirmation opens over it and its buttons act as here.
        if (title) ShowMessageBox();
    }));
    box->DidDismissCallback += [title] {
        if (title) title->ChangeState(States::Idle);
    };
    Boxes()->Show(box);
}

void RepairDataTitleState::RepairDataCallback() {
    API* api = API::Instance();
    if (!api) return;
    auto request = GetUserDataAPI::CreateRequest();
    engine::Ref<TitleSceneController> title(controller);
    rebuilt = false;
    request->OnComplete += [this, title](GetUserDataAPI::Request& done) {
        if (title) Rebuild(done.Result.ResponseData());
    };
    request->OnCompleteQueue += [this, title] {
        if (title) OnEndAllAPICalling();
    };
    api->Call(request);
}

void RepairDataTitleState::Rebuild(const GetUserDataAPI::Response& response) {
    std::string failure;
    std::optional<UserDataRebuild::Plan> plan = UserDataRebuild::Prepare(response.tables, &failure);
    if (!plan || !UserDataRebuild::Replace(*plan, &failure)) {
        engine::Log::Warning("the repair did not take the server's data: " + failure);
        return;
    }
    engine::Engine::Current().Get<engine::AssetBundleCache>().ClearCache();
    Prefs::Set(PrefsKeys::MasterDataBundleVersionCode, 0);
    Prefs::Set(PrefsKeys::AssetBundleVersionCode, 0);
    Asset::SetCurrentAssetBundleVersionCode(0);
    Prefs::DeleteKey(PrefsKeys::SuspendedBattleConsts.Name);
    Prefs::DeleteKey(PrefsKeys::SuspendedBattleLogRecordID.Name);
    Prefs::DeleteKey(PrefsKeys::SuspendedBattleSceneSettings.Name);
    Prefs::DeleteKey(DamagedDatabase::IsRepairRequired.Name);
    Prefs::Save();
    User::ReselectShared();
    UserPlayingStatus::ReselectShared();
    rebuilt = true;
}

void RepairDataTitleState::OnEndAllAPICalling() {
    // The box's dismissal puts the title in Idle.
    if (messageBox && Boxes()) Boxes()->Dismiss(messageBox.Get());
    messageBox = nullptr;
    if (rebuilt) {
        controller->ChangeState(States::Immigration);
        return;
    }
    MessageBoxOneButton* box = MessageBoxManager::CreateNotice<MessageBoxOneButton>(RefusedMessage);
    if (!box) return;
    engine::Ref<TitleSceneController> title(controller);
    box->SetButton(MessageBoxButtonData(RefusedButton, [title] {
        if (Boxes()) Boxes()->DismissAll();
        if (title) title->ChangeState(States::Idle);
    }));
    Boxes()->Show(box);
}

}  // namespace game
