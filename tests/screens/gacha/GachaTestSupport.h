#pragma once
// The gacha lobby over the sample content: a data folder of the test's own with the master tables and
// a new player's rows, the game clock at a fixed moment, the real stacker with the boxes, the overlays
// and the header, the lobby pushed over a stand-in home screen, and stand-ins of the screens it leads
// to ("GachaDirection", "Pool", "Shop"), which note the arguments they were pushed with. Sounds are
// recorded by the engine.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "ContentImport.h"
#include "data/DatabaseAccess.h"
#include "data/DatabaseDate.h"
#include "data/Prefs.h"
#include "data/UserTables.h"
#include "engine/Audio.h"
#include "engine/Configuration.h"
#include "engine/DataFolder.h"
#include "engine/Device.h"
#include "engine/Resources.h"
#include "framework/AudioRequest.h"
#include "framework/OverlayScenes.h"
#include "framework/RealTime.h"
#include "screens/gacha/GachaBannerCellView.h"
#include "screens/gacha/GachaScene.h"
#include "screens/gacha/GachaSceneController.h"
#include "screens/gacha/GachaViews.h"
#include "screens/header/HeaderScene.h"
#include "screens/roster/RosterWidgets.h"
#include "support/ScreenTest.h"
#include "support/TempFolder.h"
#include "ui/MessageBoxScene.h"

namespace game::gacha_tests {

// A key made up for the run.
inline const std::string& TestKey() {
    static const std::string key = [] {
        std::random_device device;
        std::string text;
        for (int i = 0; i < 48; ++i) text += "abcdefghijklmnopqrstuvwxyz0123456789"[device() % 36];
        return text;
    }();
    return key;
}

// A moment of the UTC+9 zone.
inline engine::DateTime Jst(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    return engine::DateTime(year, month, day, hour, minute, second, 0, DatabaseDate::Offset());
}

// A raw statement on the open database.
inline void Sql(const std::string& text) { ASSERT_TRUE(DatabaseAccess::ExecuteNonQuery(text)) << text; }

// The player's pieces of an item: the row written, or removed for 0 pieces (-1: a row of 0 pieces).
inline void SetItem(int itemID, int quantity) {
    Sql("DELETE FROM UserItem WHERE item_id = " + std::to_string(itemID));
    if (quantity == 0) return;
    Sql("INSERT INTO UserItem (item_id, quantity) VALUES (" + std::to_string(itemID) + ", " +
        std::to_string(quantity < 0 ? 0 : quantity) + ")");
}

inline void SetGems(int freeGems) {
    Sql("UPDATE UserPlayingStatus SET free_gem = " + std::to_string(freeGems) + ", android_pay_gem = 0");
    UserPlayingStatus::ReselectShared();
}

// The player's rows and the master tables of the sample content, the clock at Now() and the player
// registered an hour earlier.
class GachaDataTest : public ::testing::Test {
public:
    static engine::DateTime Now() { return Jst(2026, 1, 7, 12); }
    static engine::DateTime Registered() { return Jst(2026, 1, 7, 11); }

    test_support::TempFolder folder;
    std::unique_ptr<test_support::ScreenRun> run;

    // A run whose account comes from the test server gets its player rows from there.
    virtual bool OverTheWire() const { return false; }

    void SetUp() override {
        test_support::ResetScreenServices();
        test_support::Arrivals().clear();
        engine::Configuration::Global().Set(engine::Configuration::DatabaseKey, TestKey());
        run = std::make_unique<test_support::ScreenRun>();
        run->engine.Get<engine::DataFolder>().SetPath(folder.Path());
        run->engine.Get<engine::Device>().internetReachability =
            OverTheWire() ? engine::NetworkReachability::ReachableViaLocalAreaNetwork : engine::NetworkReachability::NotReachable;
        RealTime::SetReferenceDate(Now());
        DatabaseAccess::Open();
        ContentImport::ImportMasterTables(CLIENT_SOURCE_DIR "/content");
        Prefs::Set(PrefsKeys::GachaTutorialAlreadyRead, true);
        if (OverTheWire()) return;
        ContentImport::ImportNewUserRows(CLIENT_SOURCE_DIR "/content", DatabaseDate::ToText(Registered()));
        // The account's row comes from the server in play; here it is written as the server sends it.
        User user;
        user.platform = Platform::Android;
        user.device_name = "gacha";
        user.registered_at = Registered();
        DatabaseAccess::Insert(user);
        UserPlayingStatus::ReselectShared();
        User::ReselectShared();
        // No gacha ticket unless a test gives some; the detail box's first-visit opening only where a
        // test asks for it.
        SetItem(21, 0);
        Prefs::Set(PrefsKeys::GachaTutorialAlreadyRead, true);
    }

    void TearDown() override {
        run.reset();
        DatabaseAccess::Close();
        test_support::ResetScreenServices();
    }
};

class GachaLobbyTest : public GachaDataTest {
public:
    // The screens the lobby leads to that stand in for the real ones.
    virtual std::vector<const char*> StandIns() const { return {"Home", "GachaDirection", "Pool", "Shop"}; }

    // The stacker over the stand-in home screen, then (after beforeLobby) the lobby pushed and up.
    void Start(const test_support::ScreenRun::StartOptions& options = {}, const std::function<void()>& beforeLobby = {}) {
        StartHome(options);
        if (HasFatalFailure()) return;
        if (beforeLobby) beforeLobby();
        if (HasFatalFailure()) return;
        run->stacker->Push(GachaSceneController::SceneName);
        ASSERT_TRUE(WaitForLobby());
    }

    // The stacker over the stand-in home screen, settled.
    void StartHome(const test_support::ScreenRun::StartOptions& options = {}) {
        MessageBoxScene::Register();
        OverlayScenes::Register();
        HeaderScene::Register();
        RosterWidgets::Register();
        GachaScene::Register();
        for (const char* name : StandIns()) test_support::RegisterStandIn(name);
        test_support::UseShippedStackSettings(run->engine, run->settings, {"MessageBox", "Transition", "Loading"});
        ASSERT_TRUE(run->Start("Home", options));
        auto& resources = run->engine.Get<engine::Resources>();
        if (auto* group = resources.Load<AudioRequestGroup>("AudioRequestGroups/BuiltinSE/CommonSE"))
            run->audio->AddRequestGroup(*group);
        ASSERT_TRUE(run->RunUntil([this] { return run->Settled(); }));
    }

    bool WaitForLobby() {
        return run->RunUntil([this] {
            return run->Settled() && Lobby() && !run->Screens().empty() && run->Screens().back() == "Gacha" &&
                   !Lobby()->IsSubLoading();
        });
    }

    GachaSceneController* Lobby() { return run->stacker->FindSceneController<GachaSceneController>(); }
    GachaBannerCellView* Banner() { return Lobby() ? Lobby()->bannerCellView.Get() : nullptr; }
    GachaTypeTabController* Tabs() { return Lobby() ? Lobby()->gachaTypeTabController.Get() : nullptr; }

    // The gacha ids of the tabs shown, top first.
    std::vector<int> ShownTabs() {
        std::vector<int> ids;
        engine::GameObject* column = run->driver.Find("Gacha/Tabs");
        if (!column) return ids;
        for (const auto& child : column->Children())
            if (child->activeSelf())
                if (auto* tab = child->GetComponent<GachaTabView>(); tab && tab->Data) ids.push_back(tab->Data->Gacha.id);
        return ids;
    }
    // The gacha the banner shows; 0 when it is hidden.
    int BannerGacha() {
        GachaBannerCellView* banner = Banner();
        return banner && banner->Data && run->driver.Find("Gacha/Banner/Content") ? banner->Data->Gacha.id : 0;
    }
    [[nodiscard]] ::testing::AssertionResult TapTab(int gachaID) {
        if (!run->driver.Press(run->driver.Find("Gacha/Tabs/Tab" + std::to_string(gachaID))))
            return ::testing::AssertionFailure() << "no tab of gacha " << gachaID;
        run->Step(2);
        return ::testing::AssertionSuccess();
    }
    // The path of a draw button: the plain or the discount look.
    std::string DrawButton(bool isMultiple) {
        const bool discount = Banner() && Banner()->objDiscountButtons && Banner()->objDiscountButtons->activeSelf();
        return std::string("Gacha/Banner/Content/") + (discount ? "DiscountButtons/" : "DefaultButtons/") +
               (isMultiple ? "Multiple" : "Single");
    }

    // Effects started since `from`, by request number ("032" for SE_032), in order.
    std::vector<std::string> SoundsSince(size_t from) {
        std::vector<std::string> sounds;
        const auto& played = run->engine.Get<engine::AudioSystem>().Played();
        for (size_t i = from; i < played.size(); ++i) sounds.push_back(played[i].clip.substr(0, 3));
        return sounds;
    }
    size_t SoundCount() { return run->engine.Get<engine::AudioSystem>().Played().size(); }

    std::vector<test_support::Arrival> ArrivalsAt(const std::string& scene) {
        std::vector<test_support::Arrival> found;
        for (const auto& arrival : test_support::Arrivals())
            if (arrival.scene == scene) found.push_back(arrival);
        return found;
    }
};

}  // namespace game::gacha_tests
