#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "data/UserTables.h"
#include "engine/Object.h"
#include "engine/Task.h"
#include "net/APIErrorHandler.h"
#include "net/Endpoints.h"
#include "screens/title/TitleState.h"
#include "screens/title/TransferBoxes.h"

namespace game {

// The title's account transfer, in both directions, through boxes stacked over the title.
//
// On the old device the player sets a password and has a code issued ("/transfer/entry", after the
// journal has gone up); from then on "IsTransferProcessing" holds the device in the pending box until the
// code is withdrawn ("/transfer/cancel") or the server answers that the account has been taken over
// elsewhere (code 10007: the local data is wiped and the flow restarts at "Logo").
//
// On the new device the player enters the code and the password ("/transfer/finish"). The switch to the
// account handed over is one step: the new access token is kept pending (the credential
// "TransferAccessToken", which makes the title resume the finishing after a restart) and only the
// download of the account's data ("/user_data", sent with the pending token) rebuilds the database;
// once the new database is in place the settings, the secret and the token follow, and the pending token
// goes last. A failed or refused download leaves the old account's token, secret, database and journal as
// they were, and no request but that download ever carries the pending token, so no journal row of the
// old account can go up under the new one. The server operations that come with the finish's and the
// download's answers are the new account's: the API manager keeps them aside until the new database is
// in place, then applies them to it and acknowledges them under the new token; when no new database is
// put in place they are neither applied nor acknowledged, and the server delivers them again.
//
// The password of an issue lives in this state until the entry has succeeded and only then reaches the
// credential store; a failed or abandoned issue removes it from the store.
class TransferTitleState : public TitleState {
public:
    explicit TransferTitleState(TitleSceneController& controller) : TitleState(controller) {}
    ~TransferTitleState() override;

    // The pending token of a take-over whose download has not been committed yet.
    static constexpr std::string_view PendingAccessTokenName = "TransferAccessToken";
    // Whether a take-over waits for its download.
    static bool IsFinishing();

    static constexpr const char* TopTitle = "機種変更";
    static constexpr const char* TopMessage =
        "機種変更手続きを行えば、他の端末で\n「ポルカノ」の\n続きがプレイできます。\n\nAndroid→iPhoneや、iPhone→Androidの引き継ぎも可能です。";
    static constexpr const char* IssueButton = "コードを発行する";
    static constexpr const char* InputButton = "コードを入力する";
    static constexpr const char* IssueMessage =
        "■引き継ぎ手順■\n\n8文字以上20文字以内のパスワードを入力し「引き継ぎコードを発行する」ボタンを押してください。<color=red>引き継ぎコードの有効期限は３時間です</color>。";
    static constexpr const char* IssueCaution =
        "<align=center>※※注意※※</align>\n引き継ぎコードを発行した時点でのゲームデータがサーバーへ保存されます。引き継ぎ処理中はゲームをプレイすることは出来ません。サーバーでのデータ保持期間は3時間です。それを過ぎると、発行された引き継ぎコードと設定したパスワードは無効になりますので、再度設定と発行が必要となります。移動中など、電波状況の悪い環境での機種変更手続きは絶対に行わないでください。データを移したい方の端末で、発行された「引き継ぎコード」と、設定した「パスワード」が必要となりますので、この2つをお忘れになられますとデータを復帰させることが出来ませんのでご注意ください。何らかのトラブルによりセーブデータが正しく引き継ぎ出来ない場合でも、当社は一切の責任を負いかねます。また、いかなる保証もするものではありません。";
    static constexpr const char* IssueCodeButton = "引き継ぎコードを発行する";
    static constexpr const char* PayGemMessage =
        "<color=red>未使用の購入分虹水晶があります。</color>\n\n購入分の虹水晶はプラットフォームごとに保持されます。\n\niOS=>Android等の異なるプラットフォーム間での引き継ぎを行う場合、購入した分の虹水晶は引き継がれません。";
    static constexpr const char* PayGemButton = "同意して引き継ぎコードを発行する";
    static constexpr const char* ProcessingTitle = "機種変更手続き中です";
    static constexpr const char* ProcessingMessage =
        "サーバーにデータが保存され、機種変更の準備が整いました。このままアプリを終了し、続いて新しい端末へ「ポルカノ」をダウンロードしてください。ダウンロードが終わりましたら新しい端末のタイトル画面下部の「機種変更」ボタンから「引き継ぎを開始する」ボタンを選択して、メモした「引き継ぎコード」と、「パスワード」を入力してください。";
    static constexpr const char* DeadlineFormat = "引き継ぎコードの有効期限 {0}";
    static constexpr const char* ReleaseButton = "機種変更手続き中の状態を解除する";
    static constexpr const char* AbortMessage = "引き継ぎを中止しました。";
    static constexpr const char* AbortButton = "ゲームを再開する";
    static constexpr const char* CompletedElsewhereMessage =
        "別の端末への引き継ぎを完了しているため\nこの端末の以前のゲームデータは\nリセットされています。";
    static constexpr const char* CompletedElsewhereButton = "ゲームを最初から始める";
    static constexpr const char* InputMessage =
        "引き継ぎコードとパスワードを入力してください\n<color=red>現在保存されているゲームデータは上書きされます</color>";
    static constexpr const char* StartButton = "引き継ぎ開始";
    static constexpr const char* ExistUserDataMessage =
        "この端末にゲームデータが存在します。\n<color=red>引き継ぎを行うと現在この端末に保存されている\nゲームデータは上書きされ消えてしまいます。</color>";
    static constexpr const char* OverwriteButton = "ゲームデータを上書きして引き継ぎする";
    static constexpr const char* DoneMessage = "引き継ぎが完了しました。";
    static constexpr const char* DoneButton = "閉じる";
    // A download that cannot be made into the local database: nothing has changed, the next tap tries again.
    static constexpr const char* RefusedMessage =
        "引き継ぎデータを反映できませんでした。\n現在のゲームデータは変更されていません。\n時間をおいて再度お試しください。";
    static constexpr const char* RefusedButton = "閉じる";

    void Enter() override;
    void Exit() override;

private:
    void ShowTop();
    void ShowIssue();
    void ShowConfirmPayGem();
    void SendEntryAPI();
    void ShowProcessing();
    void SendCancelAPI();
    void ShowAbort();
    void ShowCompleted();
    void ShowInputCode();
    void ShowExistUserData();
    engine::Task<> SendFinishAPI();
    engine::Task<> ResumeFinishing();
    // The download of the handed-over account, sent with the pending token.
    void SendUserDataAPI();
    void Rebuild(const GetUserDataAPI::Response& response);
    // The settings, the secret and the token of the rebuilt account, the pending token last.
    void CommitAccount();
    void ShowOnCompleted();
    void ShowRefused();
    void ShowOneButton(const std::string& message, const std::string& button, std::function<void()> onClick);
    // The password of an issue that did not succeed: forgotten, and removed from the credential store.
    void ForgetUnissuedPassword();
    void RemoveHandlers();

    std::string inputPassword;
    std::string inputCode;
    // The password typed for an issue, until the entry succeeds.
    std::string issuePassword;
    std::shared_ptr<UserPlayingStatus> userPlayingStatus;
    std::shared_ptr<APIErrorHandler> entryHandler;
    std::shared_ptr<APIErrorHandler> cancelHandler;
    // The listener that gives the download the pending token and every other request the current one.
    int preparingListener = 0;
    std::weak_ptr<IAPIRequest> userDataRequest;
    bool rebuilt = false;
};

}  // namespace game
