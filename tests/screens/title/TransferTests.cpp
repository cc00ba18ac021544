// The account transfer between two devices: the code issued on one, the account taken over on the other,
// the withdrawal of a code and the wipe of a device whose account has moved away; the take-over's switch
// to the new account as one step.
#include "TransferTestSupport.h"

namespace title_tests {
namespace {

using game::TransferTitleState;

const std::string kPassword = "pass-word8";

class Transfer : public TransferTest {
protected:
    // On the title in Idle: the transfer button, the issue box, the password and the issue.
    void IssueCode(const std::string& password) {
        Press(kTransferButton);
        ASSERT_TRUE(RunUntil([] { return TopBox<game::MessageBoxTransferTop>() != nullptr; }));
        Press(TransferTitleState::IssueButton);
        auto* issue = TopBox<game::MessageBoxTransfer>();
        ASSERT_NE(issue, nullptr);
        EXPECT_FALSE(issue->CodeInputField()->gameObject()->activeSelf());
        TypeInto(issue->PasswordInputField(), password);
        Press(TransferTitleState::IssueCodeButton);
        ASSERT_TRUE(RunUntil([this] {
            return !OpenBoxes().empty() && OpenBoxes().back().title == TransferTitleState::ProcessingTitle &&
                   RunUntilIdle();
        })) << ::testing::PrintToString(OpenBoxes());
    }

    // On the title in Idle: the input box, the code and the password, the take-over until its done box.
    void TakeOver(const std::string& code, const std::string& password, bool overwrite) {
        Press(kTransferButton);
        ASSERT_TRUE(RunUntil([] { return TopBox<game::MessageBoxTransferTop>() != nullptr; }));
        Press(TransferTitleState::InputButton);
        auto* input = TopBox<game::MessageBoxTransfer>();
        ASSERT_NE(input, nullptr);
        TypeInto(input->CodeInputField(), code);
        TypeInto(input->PasswordInputField(), password);
        Press(TransferTitleState::StartButton);
        if (overwrite) {
            ASSERT_TRUE(RunUntil([] { return TopBox<game::MessageBoxTransferConfirm>() != nullptr; }));
            Press(TransferTitleState::OverwriteButton);
        }
    }
    bool RunUntilLastBox(const std::string& message) {
        return RunUntil([&] { return !OpenBoxes().empty() && OpenBoxes().back().message == message && run->Settled(); });
    }

    // Device A with an account whose status row was changed locally (a journal row not yet sent).
    void PrepareDeviceA(int freeGems) {
        OnDevice(deviceA);
        PrepareAccount();
        if (HasFatalFailure()) return;
        StartOnTitle();
        SpendFreeGems(freeGems);
        ASSERT_EQ(JournalRows(), 1);
    }
};

TEST_F(Transfer, AnAccountIssuedOnOneDeviceIsTakenOverOnAnotherAndTheOldOneIsWipedWhenItCancels) {
    PrepareDeviceA(123);
    if (HasFatalFailure()) return;
    const std::string referenceCode = ReferenceCode();
    Admin("POST", "/requests/clear");
    IssueCode(kPassword);
    if (HasFatalFailure()) return;
    // The local change went up ahead of the entry, so the server keeps the data as it was left.
    std::vector<std::string> paths = RequestPaths();
    ASSERT_EQ(paths, (std::vector<std::string>{"/api/user_data/update", "/api/transfer/entry"}));
    EXPECT_EQ(JournalRows(), 0);
    EXPECT_TRUE(game::Prefs::Get(game::PrefsKeys::IsTransferProcessing));
    const std::string code = Credentials().Get(game::CredentialNames::TransferCode);
    ASSERT_EQ(code.size(), 8u);
    EXPECT_EQ(Credentials().Get(game::CredentialNames::TransferPassword), kPassword);
    // The pending box shows the code, the masked password and the deadline; it cannot be closed.
    auto* pending = TopBox<game::MessageBoxTransfer>();
    ASSERT_NE(pending, nullptr);
    EXPECT_FALSE(pending->Cancelable());
    EXPECT_EQ(pending->CodeInputField()->InputValue(), code);
    EXPECT_EQ(pending->PasswordInputField()->input->textComponent->text, std::string(kPassword.size(), '*'));
    EXPECT_TRUE(pending->Deadline().starts_with("引き継ぎコードの有効期限 ")) << pending->Deadline();
    const std::string tokenA = AccessToken();
    EndRun();

    // Device B, a fresh install: only the input on the top box.
    OnDevice(deviceB);
    StartOnTitle();
    Press(kTransferButton);
    ASSERT_TRUE(RunUntil([] { return TopBox<game::MessageBoxTransferTop>() != nullptr; }));
    EXPECT_EQ(OpenBoxes().back().buttons, std::vector<std::string>{TransferTitleState::InputButton});
    Press("×");
    ASSERT_TRUE(RunUntilBoxes({}));
    EXPECT_EQ(Title()->CurrentState(), States::Idle);
    TakeOver(code, kPassword, false);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(RunUntilLastBox(TransferTitleState::DoneMessage)) << ::testing::PrintToString(OpenBoxes());
    Press(TransferTitleState::DoneButton);
    ASSERT_TRUE(RunUntilBoxes({}));
    EXPECT_EQ(Title()->CurrentState(), States::Idle);

    // B holds A's rows under a token and secret of its own; nothing is pending.
    EXPECT_EQ(ReferenceCode(), referenceCode);
    EXPECT_EQ(FreeGems(), 123);
    const std::string tokenB = AccessToken();
    EXPECT_FALSE(tokenB.empty());
    EXPECT_NE(tokenB, tokenA);
    EXPECT_EQ(Credentials().Get(game::CredentialNames::AccessToken), tokenB);
    EXPECT_EQ(Credentials().Get(game::CredentialNames::Secret),
              game::DatabaseAccess::SelectFrom<game::User>().ToList().front().secret);
    EXPECT_FALSE(Credentials().Has(TransferTitleState::PendingAccessTokenName));
    EXPECT_EQ(game::Prefs::Get(game::PrefsKeys::MasterDataBundleVersionCode), 0);
    EXPECT_EQ(game::Prefs::Get(game::PrefsKeys::AssetBundleVersionCode), 0);
    EXPECT_FALSE(game::Prefs::Get(game::PrefsKeys::GachaTutorialAlreadyRead));
    EXPECT_TRUE(game::Prefs::Get(game::PrefsKeys::StageSelectTutorialAlreadyRead));
    EXPECT_TRUE(game::Prefs::Get(game::PrefsKeys::MissionTutorialAlreadyRead));

    // B plays on: its change goes up into A's account, and entering the game downloads the content.
    SpendFreeGems(77);
    game::DatabaseAccess::UpdateUserData();
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(JournalRows(), 0);
    EXPECT_EQ(Admin("GET", "/users")["users"].size(), 1u);
    const ojson serverStatus = Admin("GET", "/user_data?access_token=" + tokenB + "&class_name=UserPlayingStatus");
    EXPECT_NE(serverStatus["tables"][0]["records"][0].get<std::string>().find("free_gem=77"), std::string::npos);
    game::Prefs::Set(game::PrefsKeys::DidAcceptUserPolicy, true);
    TapBackground();
    ASSERT_TRUE(RunUntilDownloadScreen()) << ::testing::PrintToString(OpenBoxes());
    EndRun();

    // A again: a tap leads to the pending box; withdrawing finds the account gone and wipes A.
    OnDevice(deviceA);
    StartOnTitle();
    const size_t handlers = run->api->ErrorHandlers().size();
    EXPECT_FALSE(Title()->RepairDataButton()->gameObject()->activeSelf());
    TapBackground();
    ASSERT_TRUE(RunUntil([this] { return TopBox<game::MessageBoxTransfer>() != nullptr && run->Settled(); }));
    EXPECT_EQ(Title()->CurrentState(), States::Transfer);
    Press(TransferTitleState::ReleaseButton);
    ASSERT_TRUE(RunUntilLastBox(TransferTitleState::CompletedElsewhereMessage)) << ::testing::PrintToString(OpenBoxes());
    EXPECT_EQ(run->api->ErrorHandlers().size(), handlers) << "the cancel's own handler is gone";
    Press(TransferTitleState::CompletedElsewhereButton);
    ASSERT_TRUE(RunUntilScreen("Logo"));
    EXPECT_TRUE(OpenBoxes().empty());
    EXPECT_EQ(game::DatabaseAccess::SelectFrom<game::User>().Count(), 0);
    EXPECT_EQ(game::DatabaseAccess::SelectFrom<game::UserPlayingStatus>().Count(), 0);
    EXPECT_FALSE(game::Prefs::HasKey(game::PrefsKeys::IsTransferProcessing.Name));
    EXPECT_FALSE(game::Prefs::HasKey(game::PrefsKeys::DidAcceptUserPolicy.Name));
    for (std::string_view name : {game::CredentialNames::AccessToken, game::CredentialNames::Secret,
                                  game::CredentialNames::TransferCode, game::CredentialNames::TransferPassword})
        EXPECT_FALSE(Credentials().Has(name)) << name;
}

TEST_F(Transfer, WithdrawingAnIssuedCodeClearsItAndTheGameGoesOn) {
    PrepareDeviceA(200);
    if (HasFatalFailure()) return;
    const size_t handlers = run->api->ErrorHandlers().size();
    IssueCode(kPassword);
    if (HasFatalFailure()) return;
    Press(TransferTitleState::ReleaseButton);
    ASSERT_TRUE(RunUntilLastBox(TransferTitleState::AbortMessage));
    Press(TransferTitleState::AbortButton);
    ASSERT_TRUE(RunUntilBoxes({}));
    EXPECT_EQ(Title()->CurrentState(), States::Idle);
    EXPECT_FALSE(game::Prefs::Get(game::PrefsKeys::IsTransferProcessing));
    EXPECT_EQ(game::Prefs::Get(game::PrefsKeys::TransferExpirationAt), "");
    EXPECT_FALSE(Credentials().Has(game::CredentialNames::TransferCode));
    EXPECT_FALSE(Credentials().Has(game::CredentialNames::TransferPassword));
    // The account and its data stay; the repair button is back and a tap enters the game.
    EXPECT_EQ(FreeGems(), 200);
    EXPECT_TRUE(Title()->RepairDataButton()->gameObject()->activeSelf());
    EXPECT_EQ(run->api->ErrorHandlers().size(), handlers);
}

TEST_F(Transfer, ThePasswordReachesTheCredentialStoreOnlyWithAnIssuedCode) {
    PrepareDeviceA(300);
    if (HasFatalFailure()) return;
    // A stale password of an earlier try is in the store; the entry is refused by the server.
    Credentials().Set(game::CredentialNames::TransferPassword, "stale-password");
    Press(kTransferButton);
    ASSERT_TRUE(RunUntil([] { return TopBox<game::MessageBoxTransferTop>() != nullptr; }));
    Press(TransferTitleState::IssueButton);
    auto* issue = TopBox<game::MessageBoxTransfer>();
    ASSERT_NE(issue, nullptr);
    // 7 characters keep the button off, 8 switch it on.
    TypeInto(issue->PasswordInputField(), "1234567");
    EXPECT_FALSE(issue->button->interactable());
    TypeInto(issue->PasswordInputField(), "8");
    EXPECT_TRUE(issue->button->interactable());
    TypeInto(issue->PasswordInputField(), "901234567890123");  // 23 characters: cut to the field's 20
    Admin("POST", "/faults", {{"path", "/api/transfer/entry"}, {"response_code", 1007}, {"error_message", "x"}});
    Press(TransferTitleState::IssueCodeButton);
    ASSERT_TRUE(RunUntil([this] { return run->api->IsWaitingErrorSolution(); }));
    EXPECT_FALSE(Credentials().Has(game::CredentialNames::TransferPassword));
    EXPECT_FALSE(game::Prefs::Get(game::PrefsKeys::IsTransferProcessing));
    // The standard box's OK drops the entry; the issue box stays for another try.
    Press("OK");
    ASSERT_TRUE(RunUntil([this] { return !run->api->IsWaitingErrorSolution() && run->Settled(); }));
    ASSERT_EQ(TopBox<game::MessageBoxTransfer>(), issue);
    Press(TransferTitleState::IssueCodeButton);
    ASSERT_TRUE(RunUntil([this] {
        return !OpenBoxes().empty() && OpenBoxes().back().title == TransferTitleState::ProcessingTitle;
    }));
    EXPECT_EQ(Credentials().Get(game::CredentialNames::TransferPassword), "12345678901234567890");
}

TEST_F(Transfer, AFailedDownloadLeavesTheNewDeviceAsItWasAndTheNextTapFinishesTheTakeOver) {
    PrepareDeviceA(55);
    if (HasFatalFailure()) return;
    IssueCode(kPassword);
    if (HasFatalFailure()) return;
    const std::string code = Credentials().Get(game::CredentialNames::TransferCode);
    const std::string referenceA = ReferenceCode();
    EndRun();

    // B has an account of its own with a change not yet sent.
    OnDevice(deviceB);
    PrepareAccount();
    if (HasFatalFailure()) return;
    StartOnTitle();
    SpendFreeGems(9);
    const std::string referenceB = ReferenceCode();
    const std::string tokenB = AccessToken();
    const std::string secretB = Credentials().Get(game::CredentialNames::Secret);
    const std::string databaseB = FileBytes(game::DatabaseAccess::DatabasePath());
    Admin("POST", "/faults", {{"path", "/api/user_data"}, {"http_status", 500}});
    Admin("POST", "/requests/clear");
    TakeOver(code, kPassword, true);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(RunUntil([this] { return run->api->IsWaitingErrorSolution() && run->Settled(); }));
    Press(game::APIManager::TitleLabel);
    ASSERT_TRUE(RunUntilTitleIdleAgain());

    // Exactly as it was: token, secret, rows, journal and the file itself; no journal row went anywhere.
    EXPECT_EQ(AccessToken(), tokenB);
    EXPECT_EQ(Credentials().Get(game::CredentialNames::AccessToken), tokenB);
    EXPECT_EQ(Credentials().Get(game::CredentialNames::Secret), secretB);
    EXPECT_EQ(ReferenceCode(), referenceB);
    EXPECT_EQ(FreeGems(), 9);
    EXPECT_EQ(JournalRows(), 1);
    EXPECT_EQ(FileBytes(game::DatabaseAccess::DatabasePath()), databaseB);
    EXPECT_EQ(RequestPaths(), (std::vector<std::string>{"/api/transfer/finish", "/api/user_data"}));
    EXPECT_TRUE(TransferTitleState::IsFinishing());
    EXPECT_FALSE(Title()->RepairDataButton()->gameObject()->activeSelf());
    EndRun();

    // Restarted, a tap resumes the take-over with the pending token and commits it.
    StartOnTitle();
    Admin("POST", "/requests/clear");
    TapBackground();
    ASSERT_TRUE(RunUntilLastBox(TransferTitleState::DoneMessage)) << ::testing::PrintToString(OpenBoxes());
    EXPECT_EQ(RequestPaths(), std::vector<std::string>{"/api/user_data"});
    EXPECT_EQ(ReferenceCode(), referenceA);
    EXPECT_EQ(FreeGems(), 55);
    EXPECT_EQ(JournalRows(), 0);
    EXPECT_NE(AccessToken(), tokenB);
    EXPECT_NE(Credentials().Get(game::CredentialNames::Secret), secretB);
    EXPECT_FALSE(TransferTitleState::IsFinishing());
    // The old account of B kept its own data on the server: its journal row never went up under A's.
    const ojson serverB = Admin("GET", "/user_data?access_token=" + tokenB + "&class_name=UserPlayingStatus");
    EXPECT_EQ(serverB["tables"][0]["records"][0].get<std::string>().find("free_gem=9"), std::string::npos);
}

TEST_F(Transfer, ARebuildAnswerNamingAMasterTableIsRefusedAndTheNewDeviceKeepsItsAccount) {
    PrepareDeviceA(66);
    if (HasFatalFailure()) return;
    IssueCode(kPassword);
    if (HasFatalFailure()) return;
    const std::string code = Credentials().Get(game::CredentialNames::TransferCode);
    EndRun();

    OnDevice(deviceB);
    PrepareAccount();
    if (HasFatalFailure()) return;
    StartOnTitle();
    const std::string tokenB = AccessToken();
    const std::string databaseB = FileBytes(game::DatabaseAccess::DatabasePath());
    const ojson tables = ojson::array(
        {ojson{{"class_name", "UserItem"}, {"records", ojson::array({"record_id=1;item_id=1;quantity=5"})}},
         ojson{{"class_name", "Follower"}, {"records", ojson::array({"id=1"})}}});
    Admin("POST", "/faults", {{"path", "/api/user_data"}, {"body", UserDataEnvelope(tables)}});
    TakeOver(code, kPassword, true);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(RunUntilLastBox(TransferTitleState::RefusedMessage)) << ::testing::PrintToString(OpenBoxes());
    EXPECT_EQ(AccessToken(), tokenB);
    EXPECT_EQ(FileBytes(game::DatabaseAccess::DatabasePath()), databaseB);
    EXPECT_TRUE(TransferTitleState::IsFinishing());
    Press(TransferTitleState::RefusedButton);
    ASSERT_TRUE(RunUntilBoxes({}));
    EXPECT_EQ(Title()->CurrentState(), States::Idle);
}

}  // namespace
}  // namespace title_tests
