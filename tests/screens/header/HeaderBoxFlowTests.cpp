// The recovery boxes' ways out: the full-stamina notice at the maximum and when the stamina fills up
// under an open confirmation, a cancelled confirmation, the shop rows online and offline, the owned-items
// box, a header gone while its box is open, and the gem refill refused by the server, tapped twice and
// followed by the full-stamina notification.
#include "screens/header/HeaderTestSupport.h"

#include "screens/home/MessageBoxPossessionItems.h"
#include "ui/MessageBoxMultipleButton.h"

namespace header_tests {
namespace {

std::string Shown(test_support::AppRun& run, const char* path) {
    return run.driver.Find(path)->GetComponent<engine::Text>()->text;
}

// A player of `stamina` of `maximum` with `gems` free gems on the home screen, the gem refill's
// confirmation open.
class GemRefill : public HeaderTest {
protected:
    void OpenGemConfirmation(int stamina, int maximum, int gems) {
        StartWithAccount();
        ASSERT_FALSE(HasFatalFailure());
        SetStamina(stamina, maximum);
        SetStatus([&](game::UserPlayingStatus& s) {
            s.free_gem = gems;
            s.android_pay_gem = 0;
        });
        GoTo("Home");
        ASSERT_FALSE(HasFatalFailure());
        Tap(Header()->AddStaminaButton());
        ASSERT_TRUE(RunUntil([&] { return UseItemsBox() != nullptr; }));
        Tap(UseItemsBox()->Rows()[2]->Button());
        ASSERT_NE(dynamic_cast<game::MessageBoxOneButton*>(Forefront()), nullptr);
    }
    // The server answers the next charge with the result code.
    static void RefuseNextCharge(int code) {
        ojson fault = ojson::object();
        fault["path"] = "/api/user/stamina/charge";
        fault["response_code"] = code;
        fault["error_message"] = "";
        server->Admin("POST", "/faults", fault);
    }
};

TEST_F(HeaderTest, AtTheMaximumAndWhenItIsReachedUnderTheConfirmationOnlyTheFullNoticeAppears) {
    StartWithAccount();
    ASSERT_FALSE(HasFatalFailure());
    Own(21, 1);
    SetStamina(100, 100);
    GoTo("Home");
    ASSERT_FALSE(HasFatalFailure());
    TapStaminaAndCloseTheFullNotice();
    ASSERT_FALSE(HasFatalFailure());

    // One point short, the next one due in two seconds.
    SetStatus([](game::UserPlayingStatus& s) {
        s.updated_stamina = 99;
        s.stamina_updated_at = game::RealTime::Now().AddSeconds(-58);
    });
    Step();
    ASSERT_EQ(Shown(*run, "Header/Bar/StaminaGauge/Current"), "99");
    Tap(Header()->AddStaminaButton());
    ASSERT_TRUE(RunUntil([&] { return UseItemsBox() != nullptr; }));
    Tap(UseItemsBox()->Rows()[1]->Button());
    ASSERT_EQ(OpenBoxes().size(), 2u);

    // Cancelling the confirmation leaves the item-use box open, the header in its state.
    CloseForefront();
    Step(2);
    ASSERT_EQ(OpenBoxes().size(), 1u);
    ASSERT_NE(UseItemsBox(), nullptr);
    EXPECT_EQ(Header()->CurretnState(), States::RecoverStamina);

    // Confirmed after the point came in: no use, only the notice.
    Tap(UseItemsBox()->Rows()[1]->Button());
    EXPECT_EQ(OpenBoxes()[1].message, "統率力回復薬(大)を使って\n統率力を80回復しますか？\n\n"
                                      "統率力回復薬(大)  1 → 0\n統率力  99 → 179\n");
    ASSERT_TRUE(RunUntil([&] { return Shown(*run, "Header/Bar/StaminaGauge/Current") == "100"; }));
    PressForefrontButton();
    ASSERT_TRUE(RunUntil([] { return OpenBoxes().size() == 1; }));
    EXPECT_EQ(OpenBoxes(), (std::vector<BoxView>{BoxView("統率力は満タンです。", {}, "", true)}));
    EXPECT_EQ(Owned(21), 1);
    EXPECT_EQ(game::UserPlayingStatus::Shared()->updated_stamina, 99);
    CloseForefront();
    ASSERT_TRUE(RunUntil([&] { return Header()->CurretnState() == States::Idle; }));
}

TEST_F(HeaderTest, AShopRowClosesEveryBoxAndOpensTheShopOrOnlyWarnsOffline) {
    struct Case {
        const char* name;
        States state;
        int row;
        bool online;
    };
    for (const Case& c : {Case{"item 20, online", States::RecoverStamina, 0, true},
                          Case{"19 gems, offline", States::RecoverStamina, 2, false},
                          Case{"item 30, online", States::RecoverMoon, 0, true},
                          Case{"item 30, offline", States::RecoverMoon, 0, false}}) {
        SCOPED_TRACE(c.name);
        StartWithAccount();
        ASSERT_FALSE(HasFatalFailure());
        // The data versions the server announces are installed, so the shop's version check lets it open.
        game::Prefs::Set(game::PrefsKeys::MasterDataBundleVersionCode, 1);
        game::Prefs::Set(game::PrefsKeys::AssetBundleVersionCode, 1);
        SetStamina(10, 100);
        SetStatus([](game::UserPlayingStatus& s) {
            s.free_gem = 19;
            s.android_pay_gem = 0;
        });
        Own(20, 0);
        Own(30, 0);
        GoTo("Home");
        ASSERT_FALSE(HasFatalFailure());
        Tap(c.state == States::RecoverStamina ? Header()->AddStaminaButton() : Header()->AddMoonButton());
        ASSERT_TRUE(RunUntil([&] { return UseItemsBox() != nullptr; }));
        ASSERT_EQ(Rows(UseItemsBox())[c.row].button, "ショップへ");
        EXPECT_TRUE(Rows(UseItemsBox())[c.row].interactable);
        if (!c.online)
            run->engine.Get<engine::Device>().internetReachability = engine::NetworkReachability::NotReachable;
        Tap(UseItemsBox()->Rows()[c.row]->Button());
        if (c.online) {
            ASSERT_TRUE(RunUntil([&] {
                return run->Screens() == std::vector<std::string>{"Home", "Shop"} && run->Settled();
            }));
            EXPECT_TRUE(OpenBoxes().empty());
            EXPECT_EQ(Header()->SceneName(), "ショップ");
        } else {
            Step(3);
            EXPECT_EQ(OpenBoxes(), (std::vector<BoxView>{BoxView("ネットワークに接続されていません。", {"OK"})}));
            EXPECT_EQ(run->Screens(), std::vector<std::string>{"Home"});
        }
        EXPECT_EQ(Header()->CurretnState(), States::Idle);
        ASSERT_TRUE(run->RunUntilIdle());
        EndRun();
        NewFolder();
    }
}

TEST_F(GemRefill, AGemRefillTheServerRefusesGoesToTheErrorBoxAndChangesNothing) {
    OpenGemConfirmation(10, 100, 20);
    ASSERT_FALSE(HasFatalFailure());
    // The server counts fewer gems than the device shows.
    RefuseNextCharge(1004);

    PressForefrontButton();
    ASSERT_TRUE(RunUntil([] {
        for (const BoxView& box : OpenBoxes())
            if (box.message.rfind("虹水晶が不足しています。", 0) == 0) return true;
        return false;
    }));
    for (const BoxView& box : OpenBoxes()) EXPECT_NE(box.message, "統率力を回復しました！");
    EXPECT_EQ(game::UserPlayingStatus::Shared()->free_gem, 20);
    EXPECT_EQ(game::UserPlayingStatus::Shared()->updated_stamina, 10);
    EXPECT_EQ(Shown(*run, "Header/Bar/StaminaGauge/Current"), "10");
    EXPECT_EQ(Shown(*run, "Header/Bar/Gem"), "20");
}

TEST_F(GemRefill, AfterARefusedChargeIsAcknowledgedTheConfirmationChargesAgain) {
    OpenGemConfirmation(10, 100, 40);
    ASSERT_FALSE(HasFatalFailure());
    auto* confirmation = dynamic_cast<game::MessageBoxOneButton*>(Forefront());
    // The server counts the stamina as full already: a refusal acknowledged with OK, the request dropped.
    RefuseNextCharge(1006);

    PressForefrontButton();
    ASSERT_TRUE(RunUntil([] { return !OpenBoxes().empty() && OpenBoxes().back().message == "統率力は満タンです。\n"; }));
    EXPECT_EQ(OpenBoxes().back().buttons, std::vector<std::string>{"OK"});
    auto* refusal = dynamic_cast<game::MessageBoxMultipleButton*>(Forefront());
    ASSERT_NE(refusal, nullptr);
    engine::GameObject* ok = nullptr;
    for (const auto& child : refusal->originalButton->transform()->parent()->gameObject()->Children())
        if (child->activeSelf() && !child->IsDestroyed() && child.get() != refusal->originalButton->gameObject())
            ok = child.get();
    ASSERT_NE(ok, nullptr);
    ASSERT_TRUE(run->driver.Press(ok));
    ASSERT_TRUE(RunUntil([&] { return Forefront() == confirmation; }));
    EXPECT_EQ(game::UserPlayingStatus::Shared()->free_gem, 40);

    // The refused charge is over: the player's next "使う" sends a charge of its own.
    PressForefrontButton();
    ASSERT_TRUE(run->RunUntilIdle());
    ASSERT_TRUE(RunUntil([] { return OpenBoxes().size() == 1; }));
    EXPECT_EQ(OpenBoxes()[0].message, "統率力を回復しました！");
    EXPECT_EQ(server->Admin("GET", "/requests?path=/api/user/stamina/charge")["requests"].size(), 2u);
    EXPECT_EQ(game::UserPlayingStatus::Shared()->free_gem, 20);
    EXPECT_EQ(game::UserPlayingStatus::Shared()->updated_stamina, 110);
}

TEST_F(HeaderTest, TheOwnedItemsButtonOpensTheOwnedItemsBoxAndClosingItReturnsToIdle) {
    StartWithAccount();
    ASSERT_FALSE(HasFatalFailure());
    SetStamina(10, 100);
    GoTo("Home");
    ASSERT_FALSE(HasFatalFailure());
    Tap(Header()->PossessionItemListButton());
    ASSERT_TRUE(RunUntil([] { return dynamic_cast<game::MessageBoxPossessionItems*>(Forefront()) != nullptr; }));
    EXPECT_EQ(Header()->CurretnState(), States::PossessionItemList);
    EXPECT_EQ(game::MessageBoxManager::Instance()->ActiveMessageBoxCount(), 1);
    CloseForefront();
    ASSERT_TRUE(RunUntil([&] { return Header()->CurretnState() == States::Idle; }));
    // Idle again: the buttons act.
    Tap(Header()->AddStaminaButton());
    ASSERT_TRUE(RunUntil([&] { return UseItemsBox() != nullptr; }));
}


TEST_F(HeaderTest, AHeaderGoneWhileTheStaminaBoxIsOpenComesBackIdle) {
    StartWithAccount();
    ASSERT_FALSE(HasFatalFailure());
    SetStamina(10, 100);
    Own(21, 1);
    GoTo("Home");
    ASSERT_FALSE(HasFatalFailure());
    Tap(Header()->AddStaminaButton());
    ASSERT_TRUE(RunUntil([&] { return UseItemsBox() != nullptr; }));

    // A screen without the header: the header goes while its box is open.
    run->stacker->Push("Blank");
    ASSERT_TRUE(RunUntil([&] { return Header() == nullptr && run->Settled(); }));
    while (!OpenBoxes().empty()) CloseForefront();
    Step(3);

    // Back on a screen with the header: Idle, and the buttons act.
    run->stacker->Pop(2);
    ASSERT_TRUE(RunUntil([&] { return Header() && Header()->CurretnState() == States::Idle && run->Settled(); }));
    EXPECT_TRUE(OpenBoxes().empty());
    Tap(Header()->AddStaminaButton());
    ASSERT_TRUE(RunUntil([&] { return UseItemsBox() != nullptr; }));
    EXPECT_EQ(Header()->CurretnState(), States::RecoverStamina);
}


TEST_F(GemRefill, AfterTheGemRefillTheFullStaminaNotificationFollowsTheServersStamina) {
    OpenGemConfirmation(10, 200, 20);
    ASSERT_FALSE(HasFatalFailure());
    PressForefrontButton();
    ASSERT_TRUE(run->RunUntilIdle());
    ASSERT_TRUE(RunUntil([] { return OpenBoxes().size() == 1; }));
    ASSERT_EQ(game::UserPlayingStatus::Shared()->updated_stamina, 110);

    // 90 points missing: full in 90 minutes.
    std::optional<engine::DateTime> pushTime;
    for (const auto& pending : game::LocalNotificationController::PendingList())
        if (pending.TypeData == game::LocalNotificationType::StaminaFull) pushTime = pending.PushTime;
    ASSERT_TRUE(pushTime.has_value());
    EXPECT_NEAR((*pushTime - game::RealTime::Now()).TotalMinutes(), 90.0, 0.2);
}


TEST_F(GemRefill, ASecondTapOnTheGemConfirmationWhileTheRefillIsUnderWayChargesOnce) {
    OpenGemConfirmation(10, 200, 40);
    ASSERT_FALSE(HasFatalFailure());
    auto* confirmation = dynamic_cast<game::MessageBoxOneButton*>(Forefront());
    engine::GameObject* button = confirmation->button->gameObject();
    PressForefrontButton();
    // The answer has not come yet: the confirmation is still there, and the player taps again.
    ASSERT_EQ(Forefront(), confirmation);
    run->driver.Press(button);
    Step();
    ASSERT_TRUE(run->RunUntilIdle());
    ASSERT_TRUE(RunUntil([] { return OpenBoxes().size() == 1; }));
    EXPECT_EQ(OpenBoxes()[0].message, "統率力を回復しました！");
    EXPECT_EQ(server->Admin("GET", "/requests?path=/api/user/stamina/charge")["requests"].size(), 1u);
    const ojson tables = server->Admin("GET", "/user_data?user_id=" + std::to_string(server->Admin("GET", "/users")["users"][0]["user_id"].get<std::int64_t>()) +
                                                  "&class_name=UserPlayingStatus");
    // The server took 20 gems, once.
    const std::string row = tables["tables"][0]["records"][0].get<std::string>();
    EXPECT_NE(row.find(";free_gem=20;"), std::string::npos) << row;
    EXPECT_NE(row.find(";updated_stamina=110;"), std::string::npos) << row;
    EXPECT_EQ(game::UserPlayingStatus::Shared()->free_gem, 20);
    EXPECT_EQ(game::UserPlayingStatus::Shared()->updated_stamina, 110);
}

}  // namespace
}  // namespace header_tests
