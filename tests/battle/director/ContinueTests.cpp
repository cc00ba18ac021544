// A lost battle of stage 1 continued over the wire: the gems are taken on the test server, the change
// arrives as an operation, and the battle goes on from the continue state to its end.
#include "DirectorFixture.h"

#include "net/API.h"
#include "net/APIManager.h"
#include "net/APIManagerStartup.h"
#include "net/Endpoints.h"
#include "net/ServerConfig.h"
#include "support/TestServer.h"
#include "battle/rules/Cannon.h"

namespace game::testing {
namespace {

using ojson = nlohmann::ordered_json;

// Adds a live API and one account to the director's battle. The API objects belong to the engine's
// system object, so the pointers stay null until StartWithServer has run and are usable only while
// that engine lives. The access token serves both the client's own requests and the test's queries
// about the account.
class Continue : public DirectorBattle {
protected:
    API* api = nullptr;
    APIManager* manager = nullptr;
    std::string accessToken;

    // The host hook sits in a services object shared beyond this fixture, so it is cleared here.
    // Otherwise a later test would still resolve its API host through this one's lambda.
    void TearDown() override {
        DirectorBattle::TearDown();
        APIManagerServices::Installed().LoadAPIHost = nullptr;
    }

    // The engine with the API on the system object, pointed at the test server, and an account made
    // through the client (its first rows arrive as the server's operation).
    void StartWithServer() {
        std::string error;
        ASSERT_TRUE(engine::Configuration::Global().Load(0, nullptr, &error)) << error;
        test_support::TestServer& server = test_support::TestServer::Shared();
        // The server is shared between tests. The reset drops what an earlier test left there, so
        // the gem counts below start from a new account.
        server.Admin("POST", "/reset");
        // The singletons have to exist while the engine starts, so they are added in this
        // callback, and the pointers are picked up there as well.
        StartEngine([this](engine::GameObject& object) {
            APIManagerStartup::AddSingletons(object);
            api = object.GetComponent<API>();
            manager = object.GetComponent<APIManager>();
        });
        ASSERT_NE(api, nullptr);
        // The config is saved before the hook and Initialize, because the hook loads it again on
        // each call to find the API host.
        ServerConfig::Save(ServerConfig("Local", server.Base() + "/api/", server.Base() + "/assetbundle/",
                                        server.Base() + "/webview/", server.Base() + "/master_data/", false));
        APIManagerServices::Installed().LoadAPIHost = [] { return ServerConfig::Load().APIHost(); };
        APIManagerStartup().Initialize();
        auto create = UserCreateAPI::CreateRequest();
        create->Form.platform = Platform::Android;
        create->Form.device_name = "director";
        // The token exists only once the response is in. It is handed to the manager, so that
        // later calls such as the continue act for this account.
        create->OnComplete += [this](UserCreateAPI::Request& done) {
            accessToken = done.Result.ResponseData().access_token;
            manager->UpdateAccessToken(accessToken);
        };
        api->Call(create);
        // Waits until no call is running and none is queued, at most 3000 frames. On failure the
        // lambda joins the engine's log lines into the message.
        ASSERT_TRUE(RunUntil([this] { return !api->IsCalling() && api->RequestQueue().empty(); }, 3000))
            << [] { std::string all; for (const auto& line : engine::Log::Lines()) all += line.text + "\n"; return all; }();
        ASSERT_FALSE(accessToken.empty());
    }

    // Asks the server itself, so a test can tell a real deduction from a merely local one. Records
    // come as text: in one holding "free_gem=270" the number starts 9 characters after the match,
    // and stoi stops at the first character that is no digit. Returns -1 if no record has the
    // field.
    int ServerGems() {
        ojson data = test_support::TestServer::Shared().Admin(
            "GET", "/user_data?access_token=" + accessToken + "&class_name=UserPlayingStatus");
        for (const auto& table : data["tables"])
            for (const auto& values : table["records"]) {
                std::string text = values.get<std::string>();
                size_t at = text.find("free_gem=");
                if (at != std::string::npos) return std::stoi(text.substr(at + 9));
            }
        return -1;
    }
};

TEST_F(Continue, AWeakPartyLosesBuysTheContinueOverTheWireAndTheBattleGoesOnToItsEnd) {
    StartWithServer();
    // One follower at level 1 is the weak party that is expected to lose by itself.
    ReadSettings({1}, 1);
    ASSERT_TRUE(settings->stage.canContinue);
    BattleDataUpdater updater(settings, 0);
    // Stores the battle before the scene is built. Its log id is kept, to show later that the
    // continue reuses the same record.
    updater.UpdateForBattleBegin();
    const int logID = SuspendedBattle::GetLogRecordID();
    ASSERT_NE(logID, 0);
    BuildScene();
    ASSERT_EQ(UserPlayingStatus::Shared()->TotalGem(), 300);
    ASSERT_EQ(ServerGems(), 300);

    ASSERT_TRUE(RunUntil([&] { return director->IsContinueConfirming(); })) << "the weak party did not lose";
    EXPECT_TRUE(ends.empty()) << "a loss reports nothing while the player chooses";
    ResultLoseUI* lose = director->resultLoseUI.Get();
    ASSERT_TRUE(Shown(lose->root));
    EXPECT_EQ(lose->gemText->text, "300");
    EXPECT_TRUE(Shown(lose->continueConfirmationMessageText));
    EXPECT_FALSE(Shown(lose->oKButton));
    const float timeBefore = director->Battle()->TimeKeeper()->ScaledTime();
    driver->Step(10);
    EXPECT_EQ(director->Battle()->TimeKeeper()->ScaledTime(), timeBefore) << "the engine stands still behind the lose screen";

    // Yes only opens a question box. The gems are spent after its own button is pressed, and both
    // texts carry the gem pictograph's tag.
    ASSERT_TRUE(Tap(lose->yesButton));
    const std::string gem = TextPictographExtensions::ToPictographTag(TextPictograph::Gem);
    std::vector<test_support::BoxView> boxes = Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].message, engine::Format(ResultLoseUI::ContinueQuestion, gem));
    ASSERT_TRUE(driver->PressButton(engine::Format(ResultLoseUI::ContinueButton, gem)));
    ASSERT_TRUE(RunUntil([&] { return !director->IsContinueConfirming(); }, 3000)) << "the continue did not come back";

    // The gems were taken on the server and the change applied here by its operation.
    EXPECT_EQ(ServerGems(), 270);
    // The continue costs 30: 300 - 30 = 270, the same on both sides.
    EXPECT_EQ(UserPlayingStatus::Shared()->TotalGem(), 270);
    // The continue state.
    EXPECT_FALSE(Shown(lose->root));
    EXPECT_TRUE(Shown(director->ui->interactiveUIRoot));
    EXPECT_FALSE(director->BattleFinished());
    EXPECT_EQ(SuspendedBattle::GetLogRecordID(), logID) << "stored again under its first log id";
    // The base is itself a soldier in the follower list, so a cleared lane leaves one entry and
    // not none.
    SoldiersBase* base = director->battleSoldierManager->FollowerSoldiersBase();
    const std::vector<Soldier*>& followers = director->Battle()->GetModule<SoldierManager>()->FollowerSoldierList();
    EXPECT_EQ(followers, std::vector<Soldier*>{base}) << "only the base is left on the player's side";
    EXPECT_EQ(director->Barrack()->Money(), 0.0f);
    BarrackUpgradeOrder* upgrade = director->Barrack()->GetOrder<BarrackUpgradeOrder>(0);
    EXPECT_EQ(upgrade->SettingsIndex(), upgrade->SettingsLength()) << "the factory at its top level";
    EXPECT_GE(director->Cannon()->CooldownElapsedSeconds(), director->Cannon()->CooldownSeconds()) << "the cannon charged";
    for (const auto& order : director->DispatchOrders()) EXPECT_TRUE(order->Cooldown().IsFinished());
    EXPECT_EQ(base->HP(), base->MaxHP());

    // The battle goes on: time runs again, until it ends once more.
    driver->Step(5);
    EXPECT_GT(director->Battle()->TimeKeeper()->ScaledTime(), timeBefore);
    ASSERT_TRUE(RunUntil([&] { return director->BattleFinished(); })) << "the continued battle did not end";
    // The continued battle may be won or lost, so both endings are accepted and each is checked
    // for exactly one report.
    if (director->IsContinueConfirming()) {
        // Lost again: this time the player gives up.
        ASSERT_TRUE(Shown(lose->root));
        // The lose screen offers either No, which may ask once more in a box, or a plain OK, so
        // the way out follows what is shown.
        if (Shown(lose->noButton)) {
            ASSERT_TRUE(Tap(lose->noButton));
            if (!Boxes().empty()) {
                ASSERT_TRUE(driver->PressButton(ResultLoseUI::DeclineButton));
            }
        } else {
            ASSERT_TRUE(Tap(lose->oKButton));
        }
        ASSERT_TRUE(RunUntil([&] { return !directionEnds.empty(); }, 30));
        ASSERT_EQ(ends.size(), 1u);
        EXPECT_EQ(ends[0].status, StageEndStatus::Failed);
        EXPECT_GT(ends[0].time, timeBefore) << "the battle clock carried on over the continue";
        EXPECT_EQ(directionEnds, std::vector<StageEndStatus>{StageEndStatus::Failed});
    } else {
        ASSERT_EQ(ends.size(), 1u);
        EXPECT_EQ(ends[0].status, StageEndStatus::Cleared);
    }
    // Settling the end removes the stored battle.
    const BattleEndRecord& record = *director->EndRecord();
    updater.UpdateForBattleEnd(record.status, record.time, record.score, record.didExecuteHyakki,
                               record.encounteredStageEnemyIDs);
    EXPECT_FALSE(SuspendedBattle::Exists());
}

// With too few gems on the server the continue fails there: nothing changes and the lose screen stays.
TEST_F(Continue, AContinueRefusedByTheServerLeavesTheLoseScreen) {
    StartWithServer();
    ReadSettings({1}, 1);
    BattleDataUpdater updater(settings, 0);
    updater.UpdateForBattleBegin();
    BuildScene();
    // Killing the player's base forces the loss within a few frames, so 60 are enough here instead
    // of a whole battle.
    director->battleSoldierManager->KillSoldierBase(true);
    ASSERT_TRUE(RunUntil([&] { return director->IsContinueConfirming(); }, 60));
    // The server's copy has fewer gems than the local one shows.
    ojson push = ojson::parse(R"({"update_records": [{"class_name": "UserPlayingStatus", "row": {"record_id": 1, "free_gem": 10}}]})");
    // The change goes to the server alone, under this account's token. The local row keeps its
    // gems, so the lose screen still offers a continue that 10 gems cannot pay.
    push["access_token"] = accessToken;
    push["operation_id"] = 900000;
    test_support::TestServer::Shared().Admin("POST", "/operations", push);
    ASSERT_TRUE(Tap(director->resultLoseUI->yesButton));
    const std::string gem = TextPictographExtensions::ToPictographTag(TextPictograph::Gem);
    ASSERT_TRUE(driver->PressButton(engine::Format(ResultLoseUI::ContinueButton, gem)));
    // Success here means that nothing changes, which leaves no condition to wait for, so a fixed
    // number of frames is run.
    driver->Step(60);
    // The refusal (code 1004) goes to the API's error chain.
    EXPECT_TRUE(director->IsContinueConfirming());
    EXPECT_TRUE(Shown(director->resultLoseUI->root));
    EXPECT_TRUE(ends.empty());
}

}  // namespace
}  // namespace game::testing
