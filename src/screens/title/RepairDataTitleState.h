#pragma once
#include <memory>

#include "data/UserTables.h"
#include "engine/Object.h"
#include "net/Endpoints.h"
#include "screens/title/TitleState.h"
#include "ui/MessageBoxOneButton.h"

namespace game {

// The title's data repair: the local user data replaced by the server's copy. Local changes the server
// has not received (the change journal) may first be uploaded, batch after batch; then "/user_data" is
// downloaded and the database made anew from it (UserDataRebuild: an answer that names anything but the
// user tables and their columns is refused whole, and the old database stays as it was), the content
// versions are forgotten, the suspended battle dropped and the downloaded bundles cleared. The title
// then enters the game through Immigration, whose version check downloads the content again.
class RepairDataTitleState : public TitleState {
public:
    explicit RepairDataTitleState(TitleSceneController& controller) : TitleState(controller) {}

    static constexpr const char* Title = "データ修復";
    static constexpr const char* BackupAlertMessage =
        "<color=#ff0000>しばらくネットワークに接続されていない等の理由で\nバックアップされていないデータがあります。</color>\n\nデータのバックアップを行わず「データ修復」を行うと\n最後にネットワークに接続されていたときの\nプレイデータで上書きされる可能性があります。\n\nデータのバックアップを先に行いますか？";
    static constexpr const char* BackupButton = "バックアップする";
    static constexpr const char* NoBackupButton = "バックアップしない";
    static constexpr const char* NoBackupMessage =
        "<color=#ff0000>バックアップされていないデータがあります。</color>\nデータのバックアップを行わず「データ修復」を行うと\n最後にネットワークに接続されていたときの\nプレイデータで上書きされる可能性があります。\n\nゲームがうまく起動しない場合等にお試しください。\n※修復には長時間かかることがあります。\n※Wi-Fi環境で行うことをオススメします。";
    static constexpr const char* RepairButton = "修復する";
    static constexpr const char* BackupCompleteMessage = "データのバックアップが完了しました。";
    // A download that cannot be made into the local database: nothing has changed.
    static constexpr const char* RefusedMessage =
        "データを修復できませんでした。\n現在のゲームデータは変更されていません。\n時間をおいて再度お試しください。";
    static constexpr const char* RefusedButton = "閉じる";

    void Enter() override;
    void Exit() override {}

private:
    void ShowMessageBox();
    void ShowNoBackupBox();
    void BackupChanges();
    void ShowBackupCompleteMessageBox();
    void RepairDataCallback();
    void Rebuild(const GetUserDataAPI::Response& response);
    void OnEndAllAPICalling();

    std::shared_ptr<User> userData;
    engine::Ref<MessageBoxOneButton> messageBox;
    bool rebuilt = false;
};

}  // namespace game
