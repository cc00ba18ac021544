#pragma once
// The header as the application runs it: the test server on loopback (one process per test binary), a
// run of the application in a data folder of the test's own with the encrypted database, the API
// client and manager, the message-box, transition and loading overlays, the real "Header" on stack 6
// and stand-in full screens that want the header and set their title in it as every screen does.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/DatabaseAccess.h"
#include "data/DatabaseAccessBoxes.h"
#include "data/Prefs.h"
#include "data/UserTables.h"
#include "engine/Analytics.h"
#include "engine/Device.h"
#include "framework/OverlayScenes.h"
#include "framework/RealTime.h"
#include "framework/SubSceneRequirement.h"
#include "net/ChangeUpload.h"
#include "screens/header/HeaderScene.h"
#include "screens/header/HeaderSceneController.h"
#include "screens/header/MessageBoxUseItems.h"
#include "screens/header/RecoverMoonHeaderState.h"
#include "screens/header/RecoverStaminaHeaderState.h"
#include "screens/home/HomeBoxTemplates.h"
#include "screens/home/LocalNotificationController.h"
#include "screens/home/OfferWallConnector.h"
#include "support/AppTest.h"
#include "support/TestServer.h"
#include "support/TempFolder.h"
#include "ui/MessageBoxScene.h"

namespace header_tests {

using testserver_tests::ojson;
using test_support::BoxView;
using States = game::HeaderSceneController::States;

// A full screen that wants the header (and no other layer) and sets its title once it has appeared.
class TitledScreen : public game::MainSceneController {
    ENGINE_COMPONENT(TitledScreen)

    std::string key;
    bool SceneDidAppearEnabled() const override { return true; }
    engine::Task<> SceneDidAppear() override {
        if (auto* header = game::HeaderSceneController::Find()) header->SetSceneNameAtKey(key);
        co_return;
    }
};

inline void RegisterTitledScreen(const std::string& name, bool wantsHeader = true) {
    engine::SceneRegistry::Instance().Register(name, [name, wantsHeader](engine::Scene&) {
        engine::GameObject* root = test_support::SceneRootWithCanvas(name);
        auto* requirement = root->AddComponent<game::SubSceneRequirement>();
        requirement->SetFloating(false);
        requirement->SetDeviceInformation(false);
        requirement->SetHeader(wantsHeader);
        root->AddComponent<TitledScreen>()->key = name;
        root->SetActive(true);
    });
}

// The screens of the title table, a screen outside it and the blank one that starts a run.
inline const std::vector<std::string>& ScreenKeys() {
    static const std::vector<std::string> keys = {"Home", "Gacha", "Pool", "Management", "Library",
                                                  "StageGroupSelect", "StageSelect", "TreasureRoom", "Shop",
                                                  "LibraryDetail", "EvolutionMaterialPool"};
    return keys;
}

// What a row of the item-use box reads: name, description, count and button label.
struct RowView {
    std::string name, description, count, button;
    bool interactable = true;
    bool operator==(const RowView&) const = default;
};

class HeaderTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        test_support::LoadConfiguration();
        server = &test_support::TestServer::Shared();
    }
    static void TearDownTestSuite() { server = nullptr; }

    void SetUp() override {
        ASSERT_NE(server->Port(), 0);
        server->Admin("POST", "/reset");
    }
    void TearDown() override { EndRun(); }

    static void ResetServices() {
        test_support::ResetAppServices();
        game::OfferWallConnector::Reset();
        game::LocalNotificationController::ResetPendingList();
    }

    // A run of the application on the blank screen (no header), the API pointed at the test server.
    void StartRun() {
        run = std::make_unique<test_support::AppRun>(folder->Path());
        ResetServices();
        game::DatabaseAccessBoxes::Install();
        game::ChangeUpload::Install();
        game::OfferWallConnector::Install();
        game::LocalNotificationController::Install();
        game::HeaderScene::Install();
        game::DatabaseAccess::Open();
        game::MessageBoxScene::Register();
        game::OverlayScenes::Register();
        game::HomeBoxTemplates::Register();
        game::HeaderScene::Register();
        for (const std::string& key : ScreenKeys()) RegisterTitledScreen(key);
        RegisterTitledScreen("Elsewhere");
        RegisterTitledScreen("Blank", false);
        test_support::UseShippedStackSettings(run->engine, run->settings, {"MessageBox", "Transition", "Loading"},
                                              {"Blank", "Elsewhere"});
        test_support::ScreenRun::StartOptions options;
        options.click = false;
        options.beforeStacker = [this] { run->InitializeAPI(server->Base()); };
        ASSERT_TRUE(run->StartWithAPI("Blank", options));
        ASSERT_TRUE(run->RunUntil([this] { return run->Settled(); }));
    }

    void EndRun() {
        if (!run) return;
        game::DatabaseAccess::Close();
        ResetServices();
        run.reset();
    }

    // The master rows of the recovery items, as the recovery boxes expect them.
    static void InsertRecoveryItems() {
        for (auto [id, name, value] : {std::tuple{20, "統率力回復薬(小)", 30}, std::tuple{21, "統率力回復薬(大)", 80},
                                       std::tuple{30, "月のしずく", 100}}) {
            game::Item item;
            item.id = id;
            item.name = name;
            item.description = std::string(name) + "の説明";
            item.item_resource_id = id;
            item.item_type = game::ItemType{};
            item.value_1 = value;
            ASSERT_TRUE(game::DatabaseAccess::Insert(item));
        }
    }
    // Sets the owned count of the item (the new player's row, or a new one).
    static void Own(int itemId, int quantity) {
        for (game::UserItem row : game::DatabaseAccess::SelectFrom<game::UserItem>()) {
            if (row.item_id != itemId) continue;
            row.quantity = quantity;
            ASSERT_TRUE(game::DatabaseAccess::Update(row));
            return;
        }
        game::UserItem row;
        row.item_id = itemId;
        row.quantity = quantity;
        ASSERT_TRUE(game::DatabaseAccess::Insert(row));
    }
    static int Owned(int itemId) {
        for (const game::UserItem& row : game::DatabaseAccess::SelectFrom<game::UserItem>())
            if (row.item_id == itemId) return row.quantity;
        return 0;
    }

    // A run with an account made through the client: the server's status row is in the database, the
    // clock follows the server, and the recovery items are there.
    void StartWithAccount() {
        StartRun();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(run->CreateAccount("header tests"));
        ASSERT_TRUE(run->RunUntil([] { return game::UserPlayingStatus::Shared() != nullptr; }));
        ASSERT_TRUE(run->manager->IsSyncServerTime());
        InsertRecoveryItems();
    }

    // Writes the status row (a journaled local write, uploaded ahead of the next request).
    static void SetStatus(const std::function<void(game::UserPlayingStatus&)>& change) {
        game::UserPlayingStatus status = *game::UserPlayingStatus::Shared();
        change(status);
        ASSERT_TRUE(game::DatabaseAccess::Update(status));
        game::UserPlayingStatus::ReselectShared();
    }
    // Stamina `stamina` of `maximum`, its recovery clock started now.
    static void SetStamina(int stamina, int maximum) {
        SetStatus([&](game::UserPlayingStatus& s) {
            s.updated_stamina = stamina;
            s.max_stamina = maximum;
            s.stamina_updated_at = game::RealTime::Now();
        });
    }
    static void SetMoon(int moon) {
        SetStatus([&](game::UserPlayingStatus& s) {
            s.updated_moon_stamina = moon;
            s.moon_stamina_updated_at = game::RealTime::Now();
        });
    }

    // Pushes the screen and waits until it is the only one, settled.
    void GoTo(const std::string& screen) {
        run->stacker->ClearAndPush(screen);
        ASSERT_TRUE(run->RunUntilScreen(screen)) << screen << " did not come up";
        ASSERT_TRUE(run->RunUntil([this] { return Header() && Header()->CurretnState() == States::Idle; }));
    }

    game::HeaderSceneController* Header() { return game::HeaderSceneController::Find(); }
    void Step(int frames = 1) { run->Step(frames); }
    bool RunUntil(const std::function<bool()>& condition) { return run->RunUntil(condition); }

    // Taps the object (as a finger would) and lets the tap's frames run.
    void Tap(const engine::Component* target) {
        ASSERT_NE(target, nullptr);
        std::string hits;
        if (auto point = run->driver.ScreenPointOf(target->gameObject()))
            for (engine::GameObject* hit : run->driver.HitsAt(*point))
                hits += " " + hit->name + (hit->Parent() ? "<" + hit->Parent()->name : std::string());
        hits += " boxes " + std::to_string(game::MessageBoxManager::Instance()->ActiveMessageBoxCount());
        if (Forefront()) hits += std::string(" ") + Forefront()->GetTypeName() + " " + ::testing::PrintToString(OpenBoxes());
        if (!run->driver.Press(target->gameObject())) {
            FAIL() << "the tap did not reach " << target->gameObject()->name << "; hits:" << hits;
        }
        Step();
    }
    // Taps the single button of the forefront box.
    void PressForefrontButton() {
        auto* box = dynamic_cast<game::MessageBoxOneButton*>(Forefront());
        ASSERT_NE(box, nullptr) << "the forefront box has no single button";
        Tap(box->button.Get());
    }

    static std::vector<BoxView> OpenBoxes() { return test_support::OpenBoxes(); }
    static game::MessageBox* Forefront() {
        auto* manager = game::MessageBoxManager::Instance();
        int count = manager ? manager->ActiveMessageBoxCount() : 0;
        return count ? manager->GetMessageBoxAtIndex(count - 1) : nullptr;
    }
    static game::MessageBoxUseItems* UseItemsBox() {
        auto* manager = game::MessageBoxManager::Instance();
        for (int i = 0; manager && i < manager->ActiveMessageBoxCount(); ++i)
            if (auto* box = dynamic_cast<game::MessageBoxUseItems*>(manager->GetMessageBoxAtIndex(i))) return box;
        return nullptr;
    }
    static std::vector<RowView> Rows(const game::MessageBoxUseItems* box) {
        std::vector<RowView> rows;
        for (auto* row : box->Rows())
            rows.push_back({row->ItemName()->text, row->Description()->text, row->ItemNumber()->text,
                            row->ButtonText()->text, row->Button()->interactable()});
        return rows;
    }
    // Closes the forefront box with its cancel button.
    void CloseForefront() {
        auto* box = dynamic_cast<game::MessageBoxHasCancelButton*>(Forefront());
        ASSERT_NE(box, nullptr);
        Tap(box->frameCancelButton.Get());
        ASSERT_TRUE(RunUntil([&] { return Forefront() != box; }));
    }

    // At full stamina the stamina button shows only the full-stamina notice; closing it returns to Idle.
    void TapStaminaAndCloseTheFullNotice() {
        Tap(Header()->AddStaminaButton());
        ASSERT_TRUE(RunUntil([] { return !OpenBoxes().empty(); }));
        EXPECT_EQ(UseItemsBox(), nullptr);
        EXPECT_EQ(OpenBoxes(), (std::vector<BoxView>{BoxView("統率力は満タンです。", {}, "", true)}));
        CloseForefront();
        ASSERT_TRUE(RunUntil([&] { return Header()->CurretnState() == States::Idle; }));
    }

    static inline test_support::TestServer* server = nullptr;
    // A fresh data folder: a new player on the next run.
    void NewFolder() { folder = std::make_unique<test_support::TempFolder>(); }

    std::unique_ptr<test_support::TempFolder> folder = std::make_unique<test_support::TempFolder>();
    std::unique_ptr<test_support::AppRun> run;
};

inline std::ostream& operator<<(std::ostream& out, const RowView& row) {
    return out << "{\"" << row.name << "\", \"" << row.description << "\", \"" << row.count << "\", \"" << row.button
               << "\"" << (row.interactable ? "" : ", disabled") << "}";
}

}  // namespace header_tests
