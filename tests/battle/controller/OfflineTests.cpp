// The battle's offline handler: while "Battle" is shown, a request that failed without an answer while the
// device reports no network gets the box "ネットワークに接続されていません。" with "リトライ" and
// "コンティニューしない"; every other failure, and any failure of the account creation, goes on down the
// error chain to the API manager's boxes.
#include "BattleSceneTest.h"

#include "net/Endpoints.h"
#include "ui/TextPictograph.h"

namespace battle_scene_tests {
namespace {

using game::BattleSceneController;

const BoxView kOfflineBox(BattleSceneController::OfflineMessage,
                          {BattleSceneController::RetryButton, BattleSceneController::GiveUpButton});

class OfflineBattle : public BattleSceneTest {
protected:
    void SetUp() override {
        BattleSceneTest::SetUp();
        StartRun(false);
        InstallContent();
    }
    void SetOnline(bool online) {
        Engine().Get<engine::Device>().internetReachability =
            online ? engine::NetworkReachability::ReachableViaLocalAreaNetwork : engine::NetworkReachability::NotReachable;
    }
    // The next request of that path fails as described (`fault`: the admin's fault fields).
    static void Fail(const std::string& path, ojson fault) {
        fault["path"] = "/api" + path;
        Admin("POST", "/faults", fault);
    }
    int Requests(const std::string& path) {
        return static_cast<int>(Admin("GET", "/requests?path=/api" + path)["requests"].size());
    }
};

struct FailureCase {
    const char* name;
    std::string path;   // the request sent while the battle is shown
    ojson fault;        // how it fails
    bool online;        // what the device reports meanwhile
    bool handledHere;   // the battle's box, rather than one further down the chain
};

void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }

class OfflineFailures : public OfflineBattle, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(OfflineFailures, GetTheBattlesBoxOnlyWithoutAnAnswerAndWithoutNetwork) {
    const FailureCase& c = GetParam();
    EnterFromStageSelect(StageArguments(1));
    Admin("POST", "/requests/clear");
    Fail(c.path, c.fault);
    SetOnline(c.online);
    if (c.path == std::string(game::UserCreateAPI::URL())) {
        auto create = game::UserCreateAPI::CreateRequest();
        create->Form.platform = game::Platform::Android;
        create->Form.device_name = "battle scene tests";
        run->api->Call(create);
    } else {
        run->api->Call(game::UserDataUpdateAPI::CreateRequest());
    }
    ASSERT_TRUE(RunUntil([] { return !Boxes().empty(); }));
    if (c.handledHere) {
        EXPECT_EQ(Boxes().back(), kOfflineBox);
    } else {
        EXPECT_NE(Boxes().back(), kOfflineBox);
        EXPECT_EQ(run->driver.FindButton(BattleSceneController::GiveUpButton), nullptr);
    }
    EXPECT_EQ(Boxes().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    BattleScene, OfflineFailures,
    ::testing::Values(
        FailureCase{"DroppedWhileOffline", "/user_data/update", ojson{{"drop", true}}, false, true},
        FailureCase{"HttpErrorWhileOffline", "/user_data/update", ojson{{"http_status", 500}}, false, true},
        FailureCase{"DroppedWhileOnline", "/user_data/update", ojson{{"drop", true}}, true, false},
        FailureCase{"ResultCodeWhileOffline", "/user_data/update", ojson{{"response_code", 8}}, false, false},
        FailureCase{"AccountCreationDroppedWhileOffline", "/user/create", ojson{{"drop", true}}, false, false}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

// The continue after a loss, sent without network: "リトライ" sends it again and the battle goes on;
// "コンティニューしない" drops it and the lose screen stays.
class OfflineContinue : public OfflineBattle {
protected:
    void LoseAndAskForTheContinueOffline() {
        WriteParty({1}, 1);
        EnterFromStageSelect(StageArguments(1));
        ASSERT_TRUE(WaitForTheLoseScreen());
        Admin("POST", "/requests/clear");
        Fail("/user/stage/continue", ojson{{"drop", true}});
        SetOnline(false);
        ASSERT_TRUE(Tap(Director()->resultLoseUI->yesButton));
        const std::string gem = game::TextPictographExtensions::ToPictographTag(game::TextPictograph::Gem);
        ASSERT_TRUE(run->driver.PressButton(engine::Format(game::ResultLoseUI::ContinueButton, gem)));
        ASSERT_TRUE(RunUntil([] { return !Boxes().empty() && Boxes().back() == kOfflineBox; }));
        EXPECT_EQ(Boxes().size(), 1u);
        EXPECT_EQ(Requests("/user/stage/continue"), 1);
    }
};

TEST_F(OfflineContinue, RetrySendsTheContinueAgainAndTheBattleGoesOn) {
    LoseAndAskForTheContinueOffline();
    SetOnline(true);
    ASSERT_TRUE(Press(BattleSceneController::RetryButton));
    ASSERT_TRUE(RunUntil([this] { return !Director()->IsContinueConfirming(); }));
    EXPECT_EQ(Requests("/user/stage/continue"), 2);
    EXPECT_FALSE(Director()->BattleFinished());
    EXPECT_FALSE(Shown(Director()->resultLoseUI->root));
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(OfflineContinue, GivingUpDropsTheContinueAndTheLoseScreenStays) {
    LoseAndAskForTheContinueOffline();
    ASSERT_TRUE(Press(BattleSceneController::GiveUpButton));
    run->Step(60);
    EXPECT_TRUE(Boxes().empty());
    EXPECT_TRUE(Director()->IsContinueConfirming());
    EXPECT_TRUE(Shown(Director()->resultLoseUI->root));
    EXPECT_EQ(Requests("/user/stage/continue"), 1);
    EXPECT_TRUE(run->api->RequestQueue().empty());
    EXPECT_FALSE(run->api->IsCalling());
}

}  // namespace
}  // namespace battle_scene_tests
