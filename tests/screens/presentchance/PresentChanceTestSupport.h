#pragma once
// What the present chance's tests run on: the game's reference zone (UTC+9) and clock, and a run of
// the application with an account on the test server, the master tables of the sample content, the
// boxes, the overlays (the floating back button and the blurred capture among them) and the present
// chance's scene over a stand-in home screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ContentImport.h"
#include "data/DatabaseAccess.h"
#include "data/DatabaseDate.h"
#include "data/MasterGacha.h"
#include "data/Prefs.h"
#include "data/UserTables.h"
#include "engine/Audio.h"
#include "engine/DateTime.h"
#include "engine/Device.h"
#include "engine/Resources.h"
#include "framework/AudioRequest.h"
#include "framework/AfterTitleOverlayScenes.h"
#include "framework/FloatingSceneController.h"
#include "framework/OverlayScenes.h"
#include "framework/RealTime.h"
#include "framework/ReferenceTimeZone.h"
#include "screens/home/OfferWallConnector.h"
#include "screens/presentchance/PresentChanceController.h"
#include "screens/presentchance/PresentChanceLotteryCellView.h"
#include "screens/presentchance/PresentChanceLotteryListView.h"
#include "screens/presentchance/PresentChanceResult.h"
#include "screens/presentchance/PresentChanceScene.h"
#include "screens/presentchance/PresentChanceSceneController.h"
#include "screens/presentchance/PresentChanceView.h"
#include "support/AppServerTest.h"
#include "support/ScreenTest.h"
#include "ui/MessageBoxScene.h"

namespace presentchancetest {

using game::PresentChanceController;
using State = PresentChanceController::PresentChanceType;

// A moment of the UTC+9 zone.
inline engine::DateTime Jst(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    return engine::DateTime(year, month, day, hour, minute, second, 0, game::DatabaseDate::Offset());
}

// The game's reference zone, as start-up sets it.
inline void UseReferenceZone() {
    game::ReferenceTimeZone::SetTimeZone(game::TimeZoneInfo::CreateCustomTimeZone(
        "Vx Time", engine::TimeSpan(9, 0, 0), "(GMT+09:00) Vx Time", "Vx Time"));
}

inline const char* StateName(State state) {
    switch (state) {
        case State::PresentChance: return "PresentChance";
        case State::Advertisement: return "Advertisement";
        case State::AdvertisementWait: return "AdvertisementWait";
        case State::PresentChanceEnd: return "PresentChanceEnd";
    }
    return "?";
}

// The remaining-time text of the waiting views for a remaining time of that many hours and minutes.
inline std::string WaitText(int hours, int minutes) {
    return "次のプレゼントチャンスまで <size=48>" + std::to_string(hours) + "時間" + std::to_string(minutes) + "分</size>";
}

// The application with an account on the test server and the present chance's scene. The server's
// clock is fixed by the tests (every answer sets the game clock to it).
class PresentChanceRun : public test_support::AppServerTest {
public:
    static constexpr const char* ViewNames[] = {"PresentChanceView", "AdvertisementView", "AdvertisementWaitView",
                                                "PresentChanceEndView"};

    // The overlays the run starts with; the busy indicator stays over the API's error boxes, so tests
    // that answer one start without it.
    virtual std::vector<std::string> RequiredScenes() const {
        return {"MessageBox", "Transition", "Loading", "BluredScreenCapturer"};
    }

    void SetUp() override {
        AppServerTest::SetUp();
        UseReferenceZone();
        SetServerTime(Jst(2026, 12, 28, 10));
        StartApp();
        run->InitializeAPI(Base());
        ASSERT_TRUE(run->CreateAccount("present"));
        game::UserPlayingStatus::ReselectShared();
    }

    // A run on the test's data folder: the database with the sample's master tables, the stacker over
    // the stand-in home screen, the API pointed at the test server.
    void StartApp() {
        BeginRun();
        UseReferenceZone();
        game::DatabaseAccess::Open();
        ASSERT_TRUE(game::DatabaseAccess::IsOpen());
        // A second run on the same folder finds the tables filled.
        game::ContentImport::ImportMasterTables(std::string(CLIENT_SOURCE_DIR) + "/content");
        ASSERT_FALSE(game::DatabaseAccess::SelectFrom<game::DailyPresent>().ToList().empty());
        Engine().Get<engine::Device>().internetReachability = engine::NetworkReachability::ReachableViaLocalAreaNetwork;
        game::MessageBoxScene::Register();
        game::OverlayScenes::Register();
        game::AfterTitleOverlayScenes::Register();
        game::PresentChanceScene::Register();
        test_support::RegisterStandIn("Home");
        test_support::UseShippedStackSettings(Engine(), run->settings, RequiredScenes());
        ASSERT_TRUE(run->StartWithAPI("Home"));
        ASSERT_TRUE(run->RunUntil([this] { return run->Settled(); }));
        // The screen's music and the sound of its result.
        for (const char* key : {"BGM_003", "SE_030"}) {
            const std::string path = std::string("resources:///AudioRequests/") + key + "/" + key;
            const auto* request = Engine().Get<engine::Resources>().Load<game::AudioRequest>(path);
            ASSERT_NE(request, nullptr) << path;
            run->audio->AddRequest(*request);
        }
    }

    void SetServerTime(const engine::DateTime& time) {
        Admin("POST", "/settings", {{"server_time", time.ToString("yyyy-MM-ddTHH:mm:sszzz")}});
    }
    // The server's clock and the game clock at that moment.
    void SetClocks(const engine::DateTime& time) {
        SetServerTime(time);
        game::RealTime::SetReferenceDate(time);
    }

    // The offer wall connected and the advertisement of the present chance ready.
    void PrepareAdvertisement() {
        game::OfferWallConnector::Initialize();
        ASSERT_TRUE(run->RunUntil([] { return game::OfferWallConnector::IsConnected(); }, {600}));
        game::OfferWallConnector::PreparePlacements();
        ASSERT_TRUE(run->RunUntil(
            [] { return game::OfferWallConnector::CanPlacementShow(PresentChanceController::AdvertisementPlacement); },
            {600}));
    }

    // ---- the screen

    game::PresentChanceSceneController* Screen() {
        return run->stacker->FindSceneController<game::PresentChanceSceneController>();
    }
    // Pushes the screen, as the home screen's television does, and waits until it shows a view.
    [[nodiscard]] testing::AssertionResult Open() {
        run->stacker->Push(game::PresentChanceSceneController::SceneName);
        if (!run->RunUntil([this] { return OnScreen() && Screen()->IsInitDispChange(); }, {3000}))
            return testing::AssertionFailure() << "the present chance did not come up";
        run->Step(2);
        return testing::AssertionSuccess();
    }
    bool OnScreen() {
        auto screens = run->Screens();
        return Screen() && !screens.empty() && screens.back() == "PresentChance" && run->Settled();
    }
    // The views that are active, by index.
    std::vector<int> ActiveViews() {
        std::vector<int> active;
        for (int index = 0; index < 4; ++index)
            if (Shown(std::string("PresentChance/Television/") + ViewNames[index])) active.push_back(index);
        return active;
    }
    bool Showing(State state) { return ActiveViews() == std::vector<int>{static_cast<int>(state)}; }
    std::string ViewText(State state) {
        auto* view = Screen()->presentChanceViews[static_cast<size_t>(state)].Get();
        return view && view->MessageLbl1() ? view->MessageLbl1()->text : "";
    }
    bool Shown(const std::string& path) {
        auto* object = run->driver.Find(path);
        return object && object->activeInHierarchy();
    }
    // Taps the tap area of a view.
    [[nodiscard]] testing::AssertionResult TapView(State state) {
        return run->Press(std::string("PresentChance/Television/") + ViewNames[static_cast<int>(state)] + "/TapArea");
    }
    bool ResultShown() { return Shown("PresentChance/Result"); }
    bool BackButtonVisible() {
        auto* floating = run->stacker->FindSceneController<game::FloatingSceneController>();
        return floating && floating->GetBackButtonVisible();
    }
    // The counts of the list's rows, top first.
    std::vector<std::string> ListedCounts() {
        std::vector<std::string> counts;
        auto* list = Screen()->presentChanceLotteryListView.Get();
        if (!list || !list->scroller) return counts;
        for (auto* cell : list->scroller->ActiveCells())
            if (auto* row = dynamic_cast<game::PresentChanceLotteryCellView*>(cell)) counts.push_back(row->itemCountLbl->text);
        return counts;
    }

    // The icon of each row of the list, top first: "image", the pictograph label's text, or "none".
    std::vector<std::string> ListedIcons() {
        std::vector<std::string> icons;
        auto* list = Screen()->presentChanceLotteryListView.Get();
        if (!list || !list->scroller) return icons;
        for (auto* cell : list->scroller->ActiveCells()) {
            auto* row = dynamic_cast<game::PresentChanceLotteryCellView*>(cell);
            if (!row) continue;
            if (row->itemIconImg->gameObject()->activeSelf())
                icons.push_back("image");
            else if (row->itemIconPictograph->gameObject()->activeSelf())
                icons.push_back(row->itemIconPictograph->text);
            else
                icons.push_back("none");
        }
        return icons;
    }
    // How often a clip was started since the run began.
    size_t Plays(const std::string& clip) {
        size_t plays = 0;
        for (const auto& play : Engine().Get<engine::AudioSystem>().Played()) plays += play.clip == clip;
        return plays;
    }

    // ---- what the server and the player's data say

    // The forms of the receipts the server received, in order.
    std::vector<std::string> Receipts() {
        std::vector<std::string> bodies;
        const testserver_tests::ojson log = Admin("GET", "/requests?path=/api/user/daily_present/receive");
        for (const auto& request : log["requests"]) bodies.push_back(request["body"].get<std::string>());
        return bodies;
    }
    static game::UserPlayingStatus Status() {
        return game::DatabaseAccess::SelectFrom<game::UserPlayingStatus>().ToList().at(0);
    }
    static std::string StoredNextTime() {
        return game::Prefs::HasKey(game::PrefsKeys::PresentChanceNextTime.Name)
                   ? game::Prefs::GetString(game::PrefsKeys::PresentChanceNextTime.Name)
                   : "(missing)";
    }
};

}  // namespace presentchancetest
