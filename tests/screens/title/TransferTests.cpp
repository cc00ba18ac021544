// The account transfer between two devices: the code issued on one, the account taken over on the other,
// the withdrawal of a code and the wipe of a device whose account has moved away; the take-over's switch
// to the new account as one step, with the new account's server operations reaching only its database.
#include "TransferTestSupport.h"

#include <cstdlib>
#include <ctime>
#include <optional>

#include "assets/Asset.h"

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

    // Device A issues a code over an account with these free gems, and the run ends; the code and the
    // account's reference code are kept.
    void IssueOnDeviceA(int freeGems) {
        PrepareDeviceA(freeGems);
        if (HasFatalFailure()) return;
        IssueCode(kPassword);
        if (HasFatalFailure()) return;
        issuedCode = Credentials().Get(game::CredentialNames::TransferCode);
        referenceA = ReferenceCode();
        EndRun();
    }
    std::string issuedCode;
    std::string referenceA;
    // Device B with an account of its own, on the title.
    void StartDeviceBWithAccount() {
        OnDevice(deviceB);
        PrepareAccount();
        if (HasFatalFailure()) return;
        StartOnTitle();
    }
    // A download answer that names a master table beside a user table: refused whole.
    static ojson MasterTableTables() {
        return ojson::array(
            {ojson{{"class_name", "UserItem"}, {"records", ojson::array({"record_id=1;item_id=1;quantity=5"})}},
             ojson{{"class_name", "Follower"}, {"records", ojson::array({"id=1"})}}});
    }

    // The server's id of the account with this reference code.
    static int64_t UserIdOf(const std::string& referenceCode) {
        const ojson users = Admin("GET", "/users")["users"];
        for (const auto& user : users)
            if (user["reference_code"] == referenceCode) return user["user_id"].get<int64_t>();
        return 0;
    }
    // The server's state of one operation of the account ("pending", "delivered", "acknowledged").
    static std::string OperationState(int64_t userId, int64_t operationId) {
        const ojson operations = Admin("GET", "/operations?user_id=" + std::to_string(userId))["operations"];
        for (const auto& operation : operations)
            if (operation["operation_id"] == operationId) return operation["state"].get<std::string>();
        return "none";
    }
    // Taps the field, deletes what it holds and types the text, as the keyboard does.
    void Retype(game::MessageBoxTransferInputField* field, const std::string& text) {
        ASSERT_NE(field, nullptr);
        ASSERT_TRUE(run->driver.Press(field->input->gameObject())) << "the field took no tap";
        Step();
        while (!field->InputValue().empty()) field->input->Backspace();
        field->input->TypeText(text);
        Step();
    }
    // The last of the open boxes.
    static BoxView LastBox() { return OpenBoxes().empty() ? BoxView() : OpenBoxes().back(); }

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
    game::Asset::SetCurrentAssetBundleVersionCode(4);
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
    EXPECT_EQ(game::Asset::CurrentAssetBundleVersionCode(), 0);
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
    IssueOnDeviceA(55);
    if (HasFatalFailure()) return;
    const std::string code = issuedCode;

    // B has an account of its own with a change not yet sent.
    StartDeviceBWithAccount();
    if (HasFatalFailure()) return;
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
    IssueOnDeviceA(66);
    if (HasFatalFailure()) return;
    StartDeviceBWithAccount();
    if (HasFatalFailure()) return;
    const std::string tokenB = AccessToken();
    const std::string databaseB = FileBytes(game::DatabaseAccess::DatabasePath());
    Admin("POST", "/faults", {{"path", "/api/user_data"}, {"body", UserDataEnvelope(MasterTableTables())}});
    TakeOver(issuedCode, kPassword, true);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(RunUntilLastBox(TransferTitleState::RefusedMessage)) << ::testing::PrintToString(OpenBoxes());
    EXPECT_EQ(AccessToken(), tokenB);
    EXPECT_EQ(FileBytes(game::DatabaseAccess::DatabasePath()), databaseB);
    EXPECT_TRUE(TransferTitleState::IsFinishing());
    Press(TransferTitleState::RefusedButton);
    ASSERT_TRUE(RunUntilBoxes({}));
    EXPECT_EQ(Title()->CurrentState(), States::Idle);
}

TEST_F(Transfer, ServerOperationsOfTheHandedOverAccountReachOnlyItsRebuiltDatabase) {
    IssueOnDeviceA(41);
    if (HasFatalFailure()) return;
    const int64_t userA = UserIdOf(referenceA);
    ASSERT_NE(userA, 0);
    StartDeviceBWithAccount();
    if (HasFatalFailure()) return;
    const std::string tokenB = AccessToken();
    const std::string databaseB = FileBytes(game::DatabaseAccess::DatabasePath());
    // The game server pushes a row to the handed-over account while its data is being downloaded; the
    // download's answer carries the operation, and names a master table, so the rebuild is refused.
    constexpr int64_t kOperation = 880001;
    const ojson records = ojson::array({ojson{{"class_name", "UserItem"}, {"values", "record_id=4242;item_id=77;quantity=9"}}});
    const ojson operations = ojson::array({ojson{{"update_records", records}, {"operation_id", kOperation}}});
    Admin("POST", "/faults",
          {{"path", "/api/user_data"}, {"hold", true}, {"body", UserDataEnvelope(MasterTableTables(), operations)}});
    Admin("POST", "/requests/clear");
    TakeOver(issuedCode, kPassword, true);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(RunUntil([] { return Admin("GET", "/faults")["held"] == 1; }));
    Admin("POST", "/operations", {{"user_id", userA}, {"operation_id", kOperation}, {"update_records", records}});
    Admin("POST", "/faults/release");
    ASSERT_TRUE(RunUntilLastBox(TransferTitleState::RefusedMessage)) << ::testing::PrintToString(OpenBoxes());

    // B's old database, token and queue are as they were: the operation was neither applied nor
    // acknowledged, and stays with the server.
    EXPECT_EQ(FileBytes(game::DatabaseAccess::DatabasePath()), databaseB);
    EXPECT_EQ(AccessToken(), tokenB);
    EXPECT_TRUE(run->manager->OperationQueue().empty());
    EXPECT_TRUE(run->manager->OperationsAside().empty());
    EXPECT_EQ(RequestPaths(), (std::vector<std::string>{"/api/transfer/finish", "/api/user_data"}));
    EXPECT_EQ(OperationState(userA, kOperation), "pending");
    Press(TransferTitleState::RefusedButton);
    ASSERT_TRUE(RunUntilBoxes({}));
    EndRun();

    // Restarted, the take-over finishes: the server delivers the operation with the download, and it is
    // applied to the new database and acknowledged under the new token.
    StartOnTitle();
    Admin("POST", "/requests/clear");
    TapBackground();
    ASSERT_TRUE(RunUntilLastBox(TransferTitleState::DoneMessage)) << ::testing::PrintToString(OpenBoxes());
    ASSERT_TRUE(RunUntilIdle());
    const std::string tokenA = AccessToken();
    EXPECT_NE(tokenA, tokenB);
    const ojson log = Admin("GET", "/requests")["requests"];
    ASSERT_EQ(log.size(), 2u) << log.dump();
    EXPECT_EQ(log[0]["path"], "/api/user_data");
    EXPECT_EQ(log[1]["path"], "/api/operation/finish");
    EXPECT_EQ(ojson::parse(log[1]["body"].get<std::string>())["operation_id"], kOperation);
    EXPECT_EQ(log[1]["headers"]["Access-Token"], tokenA);
    EXPECT_EQ(OperationState(userA, kOperation), "acknowledged");
    const auto items = game::DatabaseAccess::SelectFrom<game::UserItem>().ToList();
    EXPECT_TRUE(std::any_of(items.begin(), items.end(),
                            [](const game::UserItem& i) { return i.record_id == 4242 && i.quantity == 9; }));
    EXPECT_EQ(FreeGems(), 41);
    EXPECT_EQ(JournalRows(), 0) << "server rows are not journaled";
}

// How many paid gems ask for the player's consent before the code is issued.
struct PaidGemCase {
    int payGem;
    bool asksConsent;
};

TEST_F(Transfer, PaidGemsFromTwoOnAskForConsentWithTheGemCountsBeforeTheCodeIsIssued) {
    for (const PaidGemCase& c : {PaidGemCase{1, false}, PaidGemCase{2, true}}) {
        SCOPED_TRACE(c.payGem);
        TempFolder device;
        OnDevice(device);
        PrepareAccount();
        if (HasFatalFailure()) return;
        StartOnTitle();
        auto status = game::DatabaseAccess::SelectFrom<game::UserPlayingStatus>().ToList().front();
        status.android_pay_gem = c.payGem;
        status.ios_pay_gem = 50;
        status.free_gem = 321;
        ASSERT_TRUE(game::DatabaseAccess::Update(status));
        Admin("POST", "/requests/clear");

        Press(kTransferButton);
        ASSERT_TRUE(RunUntil([] { return TopBox<game::MessageBoxTransferTop>() != nullptr; }));
        Press(TransferTitleState::IssueButton);
        TypeInto(TopBox<game::MessageBoxTransfer>()->PasswordInputField(), kPassword);
        Press(TransferTitleState::IssueCodeButton);
        if (c.asksConsent) {
            ASSERT_TRUE(RunUntil([this] { return TopBox<game::MessageBoxTransferConfirm>() != nullptr && run->Settled(); }));
            auto* confirm = TopBox<game::MessageBoxTransferConfirm>();
            EXPECT_EQ(LastBox(), BoxView(TransferTitleState::PayGemMessage, {TransferTitleState::PayGemButton}, "", true));
            ASSERT_NE(confirm->GemArea(), nullptr);
            EXPECT_TRUE(confirm->GemArea()->activeSelf());
            EXPECT_EQ(confirm->payGem->text, "2");
            EXPECT_EQ(confirm->freeGem->text, "321");
            EXPECT_EQ(confirm->PayGem(), 2);
            EXPECT_EQ(confirm->FreeGem(), 321);
            EXPECT_TRUE(RequestPaths().empty()) << "nothing is sent before the consent";
            Press(TransferTitleState::PayGemButton);
        }
        ASSERT_TRUE(RunUntil([this] { return LastBox().title == TransferTitleState::ProcessingTitle && RunUntilIdle(); }))
            << ::testing::PrintToString(OpenBoxes());
        EXPECT_EQ(TopBox<game::MessageBoxTransferConfirm>(), nullptr) << "the consent box closed itself";
        EXPECT_EQ(RequestPaths(), (std::vector<std::string>{"/api/user_data/update", "/api/transfer/entry"}));
        EXPECT_TRUE(game::Prefs::Get(game::PrefsKeys::IsTransferProcessing));
        EndRun();
        dataPath.clear();
    }
}

TEST_F(Transfer, TheStartButtonTakesACodeOfExactlyEightCharacters) {
    StartOnTitle();
    Press(kTransferButton);
    ASSERT_TRUE(RunUntil([] { return TopBox<game::MessageBoxTransferTop>() != nullptr; }));
    Press(TransferTitleState::InputButton);
    auto* input = TopBox<game::MessageBoxTransfer>();
    ASSERT_NE(input, nullptr);
    game::MessageBoxTransferInputField* codeField = input->CodeInputField();
    TypeInto(input->PasswordInputField(), kPassword);
    EXPECT_FALSE(input->button->interactable()) << "no code yet";
    TypeInto(codeField, "ABCD234");
    EXPECT_FALSE(input->button->interactable()) << "7 characters";
    TypeInto(codeField, "5");
    EXPECT_TRUE(input->button->interactable()) << "8 characters";
    // A ninth character is not taken: the field holds 8.
    TypeInto(codeField, "6");
    EXPECT_EQ(codeField->InputValue(), "ABCD2345");
    EXPECT_TRUE(input->button->interactable());
    codeField->input->Backspace();
    Step();
    EXPECT_FALSE(input->button->interactable()) << "7 characters again";
    // Pressed while disabled: nothing happens and nothing is sent.
    Admin("POST", "/requests/clear");
    Press(TransferTitleState::StartButton);
    EXPECT_EQ(TopBox<game::MessageBoxTransfer>(), input);
    EXPECT_EQ(OpenBoxes().size(), 2u);
    EXPECT_FALSE(run->api->IsCalling());
    EXPECT_TRUE(run->api->RequestQueue().empty());
    EXPECT_TRUE(RequestPaths().empty());
}

// Refusals of "/transfer/finish", each as the server gives it for an expired code.
struct FinishRefusal {
    const char* name;
    std::string code;
    std::string password;
    BoxView box;
};

TEST_F(Transfer, ARefusedFinishShowsItsStandardBoxAndTheInputBoxStaysForAnotherTry) {
    OnDevice(deviceA);
    PrepareAccount();
    if (HasFatalFailure()) return;
    StartOnTitle();
    // A code that is out of date as soon as it is issued.
    Admin("POST", "/settings", {{"transfer_lifetime_seconds", 0}});
    IssueCode(kPassword);
    if (HasFatalFailure()) return;
    const std::string code = Credentials().Get(game::CredentialNames::TransferCode);
    EndRun();
    const std::vector<FinishRefusal> refusals = {
        {"no such code", code == "ZZZZZZZZ" ? "YYYYYYYY" : "ZZZZZZZZ", kPassword,
         BoxView("引き継ぎコードが存在しません。\nno such transfer code", {"OK"})},
        {"wrong password", code, "wrong-password",
         BoxView("引き継ぎコードまたは\nパスワードが正しくありません。\nwrong code or password", {"OK"})},
        {"expired", code, kPassword,
         BoxView("引き継ぎコードの有効期限が\n切れています。\n再度発行し直してください。\nthe transfer code has expired", {"OK"})},
    };

    StartDeviceBWithAccount();
    if (HasFatalFailure()) return;
    const std::string tokenB = AccessToken();
    const std::string databaseB = FileBytes(game::DatabaseAccess::DatabasePath());
    Press(kTransferButton);
    ASSERT_TRUE(RunUntil([] { return TopBox<game::MessageBoxTransferTop>() != nullptr; }));
    Press(TransferTitleState::InputButton);
    auto* input = TopBox<game::MessageBoxTransfer>();
    ASSERT_NE(input, nullptr);
    for (const FinishRefusal& refusal : refusals) {
        SCOPED_TRACE(refusal.name);
        Retype(input->CodeInputField(), refusal.code);
        Retype(input->PasswordInputField(), refusal.password);
        Press(TransferTitleState::StartButton);
        ASSERT_TRUE(RunUntil([this] { return TopBox<game::MessageBoxTransferConfirm>() != nullptr && run->Settled(); }));
        Press(TransferTitleState::OverwriteButton);
        ASSERT_TRUE(RunUntil([this] { return run->api->IsWaitingErrorSolution() && run->Settled(); }));
        EXPECT_EQ(LastBox(), refusal.box);
        Press("OK");
        ASSERT_TRUE(RunUntil([this] { return !run->api->IsWaitingErrorSolution() && run->Settled(); }));
        // The input box is on top again, with what was typed; nothing has changed.
        EXPECT_EQ(TopBox<game::MessageBoxTransfer>(), input);
        EXPECT_EQ(LastBox().message, TransferTitleState::InputMessage);
        EXPECT_EQ(input->CodeInputField()->InputValue(), refusal.code);
        EXPECT_EQ(Title()->CurrentState(), States::Transfer);
        EXPECT_FALSE(TransferTitleState::IsFinishing());
        EXPECT_EQ(AccessToken(), tokenB);
        EXPECT_EQ(Credentials().Get(game::CredentialNames::AccessToken), tokenB);
        EXPECT_FALSE(game::Prefs::Get(game::PrefsKeys::IsTransferProcessing));
        EXPECT_EQ(game::Prefs::Get(game::PrefsKeys::MasterDataBundleVersionCode), 1);
        EXPECT_EQ(FileBytes(game::DatabaseAccess::DatabasePath()), databaseB);
    }
}

TEST_F(Transfer, WithdrawingOfflineOrRefusedKeepsTheTransferInProgress) {
    PrepareDeviceA(250);
    if (HasFatalFailure()) return;
    const size_t handlers = run->api->ErrorHandlers().size();
    IssueCode(kPassword);
    if (HasFatalFailure()) return;
    const std::string code = Credentials().Get(game::CredentialNames::TransferCode);
    const std::string expiry = game::Prefs::Get(game::PrefsKeys::TransferExpirationAt);
    auto expectStillInProgress = [&] {
        EXPECT_TRUE(game::Prefs::Get(game::PrefsKeys::IsTransferProcessing));
        EXPECT_EQ(game::Prefs::Get(game::PrefsKeys::TransferExpirationAt), expiry);
        EXPECT_EQ(Credentials().Get(game::CredentialNames::TransferCode), code);
        EXPECT_EQ(Credentials().Get(game::CredentialNames::TransferPassword), kPassword);
        EXPECT_EQ(FreeGems(), 250);
    };
    Admin("POST", "/requests/clear");

    // Offline: the not-connected box over the pending box, which stays.
    SetOffline(Engine());
    Press(TransferTitleState::ReleaseButton);
    ASSERT_TRUE(RunUntil([this] { return LastBox() == kNotConnectedBox && run->Settled(); }))
        << ::testing::PrintToString(OpenBoxes());
    Press("OK");
    ASSERT_TRUE(RunUntil([this] { return LastBox().title == TransferTitleState::ProcessingTitle && run->Settled(); }));
    EXPECT_EQ(Title()->CurrentState(), States::Transfer);
    EXPECT_TRUE(RequestPaths().empty());
    expectStillInProgress();

    // Online, a failure other than 10007: the standard box; back at the title the transfer is still on.
    Engine().Get<engine::Device>().internetReachability = engine::NetworkReachability::ReachableViaLocalAreaNetwork;
    Admin("POST", "/faults", {{"path", "/api/transfer/cancel"}, {"http_status", 500}});
    Press(TransferTitleState::ReleaseButton);
    ASSERT_TRUE(RunUntil([this] { return run->api->IsWaitingErrorSolution() && run->Settled(); }));
    EXPECT_TRUE(LastBox().message.starts_with("通信時にエラーが発生しました。")) << LastBox();
    expectStillInProgress();
    Press(game::APIManager::TitleLabel);
    ASSERT_TRUE(RunUntilTitleIdleAgain());
    RunUntilTitleIdle();
    expectStillInProgress();
    EXPECT_EQ(run->api->ErrorHandlers().size(), handlers) << "the cancel's own handler is gone";
    EXPECT_FALSE(Title()->RepairDataButton()->gameObject()->activeSelf());
    TapBackground();
    ASSERT_TRUE(RunUntil([this] { return LastBox().title == TransferTitleState::ProcessingTitle && run->Settled(); }));
}

// The deadline of the pending box, read on the device's clock.
struct DeadlineCase {
    const char* stored;
    const char* zone;  // the device's zone (TZ)
    std::string shown;
};

TEST_F(Transfer, ThePendingBoxShowsTheDeadlineOnTheDevicesClock) {
    const std::vector<DeadlineCase> cases = {
        {"2026-05-01T12:34:56+09:00", "UTC0", "引き継ぎコードの有効期限 05/01/2026 03:34"},
        {"2026-05-01T01:05:00+09:00", "EST5", "引き継ぎコードの有効期限 04/30/2026 11:05"},
        {"2026-05-01T12:34:56+09:00", "JST-9", "引き継ぎコードの有効期限 05/01/2026 12:34"},
        {"not a date", "UTC0", ""},
    };
    // The device's zone is the process's; put back whatever happens.
    struct ZoneGuard {
        std::optional<std::string> saved;
        ZoneGuard() {
            if (const char* zone = std::getenv("TZ")) saved = zone;
        }
        ~ZoneGuard() {
            if (saved)
                setenv("TZ", saved->c_str(), 1);
            else
                unsetenv("TZ");
            tzset();
        }
    } zoneGuard;
    PrepareDeviceA(10);
    if (HasFatalFailure()) return;
    IssueCode(kPassword);
    if (HasFatalFailure()) return;
    const std::string code = Credentials().Get(game::CredentialNames::TransferCode);
    EndRun();
    for (const DeadlineCase& c : cases) {
        SCOPED_TRACE(std::string(c.stored) + " " + c.zone);
        setenv("TZ", c.zone, 1);
        tzset();
        // A restart with the expiry as stored: a tap leads to the pending box.
        StartOnTitle([&] { game::Prefs::Set(game::PrefsKeys::TransferExpirationAt, c.stored); });
        if (HasFatalFailure()) break;
        TapBackground();
        ASSERT_TRUE(RunUntil([this] { return TopBox<game::MessageBoxTransfer>() != nullptr && run->Settled(); }));
        auto* pending = TopBox<game::MessageBoxTransfer>();
        EXPECT_EQ(pending->Deadline(), c.shown);
        EXPECT_EQ(pending->CodeInputField()->InputValue(), code);
        EXPECT_EQ(pending->PasswordInputField()->input->textComponent->text, std::string(kPassword.size(), '*'));
        EndRun();
    }
}

}  // namespace
}  // namespace title_tests
