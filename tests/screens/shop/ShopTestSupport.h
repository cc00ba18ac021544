#pragma once
// The shop over the sample content with an account on the test server: a data folder of the test's
// own with the master tables, the account made through the real API client (its first rows arrive as
// the answer's operation, so the local rows are the server's), the game clock at a fixed moment, the
// real stacker with the boxes, the overlays and the header, and the shop pushed over a stand-in home
// screen. Stand-ins note the screens the shop leads to ("Pool").
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "ContentImport.h"
#include "data/DatabaseAccess.h"
#include "data/DatabaseAccessBoxes.h"
#include "data/DatabaseDate.h"
#include "data/Prefs.h"
#include "data/UserDataServices.h"
#include "data/UserTables.h"
#include "engine/Configuration.h"
#include "engine/DataFolder.h"
#include "engine/Device.h"
#include "engine/Resources.h"
#include "framework/AudioRequest.h"
#include "framework/OverlayScenes.h"
#include "framework/RealTime.h"
#include "net/API.h"
#include "net/APIManager.h"
#include "net/APIManagerStartup.h"
#include "net/APIScreenHooks.h"
#include "net/ChangeUpload.h"
#include "net/Endpoints.h"
#include "net/ServerConfig.h"
#include "screens/header/HeaderScene.h"
#include "screens/header/HeaderSceneController.h"
#include "screens/home/HomeServices.h"
#include "screens/roster/RosterWidgets.h"
#include "screens/shop/MessageBoxMerchandiseDetail.h"
#include "screens/shop/ShopScene.h"
#include "screens/shop/ShopSceneController.h"
#include "support/ScreenTest.h"
#include "support/TempFolder.h"
#include "support/TestServer.h"
#include "ui/MessageBoxManager.h"
#include "ui/MessageBoxScene.h"

namespace game::shop_tests {

using testserver_tests::ojson;

inline const std::string& TestKey() {
    static const std::string key = [] {
        std::random_device device;
        std::string text;
        for (int i = 0; i < 48; ++i) text += "abcdefghijklmnopqrstuvwxyz0123456789"[device() % 36];
        return text;
    }();
    return key;
}

inline void Sql(const std::string& text) { ASSERT_TRUE(DatabaseAccess::ExecuteNonQuery(text)) << text; }

// A merchandise of the player's local master data with one content (its content group is its id), on
// sale for gems in shop 1 unless said otherwise. The test server does not know it: it is for what the
// shop shows and checks before a purchase goes out.
struct Merchandise {
    int id = 0;
    int contentType = 2;
    int contentId = 0;
    int quantity = 1;
    int limit = 0;
    int imageId = 0;
    int displayQuantity = 1;
    int stageId = 0;
    std::string stageName = "";
    int rank = 0;
    int sortOrder = 10;
    int costType = 3;
    int cost = 10;
    int shopId = 1;
};

inline void AddMerchandise(const Merchandise& m) {
    const std::string id = std::to_string(m.id);
    Sql("INSERT INTO ShopMerchandiseContent (id, group_id, priority, content_type, content_id, quantity) VALUES (" + id +
        ", " + id + ", 1, " + std::to_string(m.contentType) + ", " + std::to_string(m.contentId) + ", " +
        std::to_string(m.quantity) + ")");
    Sql("INSERT INTO ShopBasicMerchandise (id, shop_id, name, description, shop_merchandise_content_group_id, "
        "merchandise_resource_id, display_badge_resource_id, display_merchandise_quantity, limit_buy_count, cost_type, "
        "cost_item_id, cost_quantity, is_discount, buy_condition_stage_id, buy_condition_stage_name, "
        "buy_condition_user_rank, sort_order) VALUES (" +
        id + ", " + std::to_string(m.shopId) + ", '品" + id + "', '', " + id + ", " + std::to_string(m.imageId) + ", 0, " +
        std::to_string(m.displayQuantity) + ", " + std::to_string(m.limit) + ", " + std::to_string(m.costType) + ", 0, " +
        std::to_string(m.cost) + ", 0, " + std::to_string(m.stageId) + ", '" + m.stageName + "', " +
        std::to_string(m.rank) + ", " + std::to_string(m.sortOrder) + ")");
}

class ShopTest : public ::testing::Test {
public:
    static engine::DateTime Now() { return engine::DateTime(2026, 1, 7, 12, 0, 0, 0, DatabaseDate::Offset()); }

    test_support::TempFolder folder;
    std::unique_ptr<test_support::ScreenRun> run;
    API* api = nullptr;
    APIManager* manager = nullptr;
    std::string accessToken;

    void SetUp() override {
        std::string error;
        ASSERT_TRUE(engine::Configuration::Global().Load(0, nullptr, &error)) << error;
        test_support::ResetScreenServices();
        test_support::Arrivals().clear();
        engine::Configuration::Global().Set(engine::Configuration::DatabaseKey, TestKey());
        run = std::make_unique<test_support::ScreenRun>();
        run->engine.Get<engine::DataFolder>().SetPath(folder.Path());
        run->engine.Get<engine::Device>().internetReachability = engine::NetworkReachability::ReachableViaLocalAreaNetwork;
        RealTime::SetReferenceDate(Now());
        DatabaseAccess::Open();
        ContentImport::ImportMasterTables(CLIENT_SOURCE_DIR "/content");
        Server().Admin("POST", "/reset");
        APIScreenHooks::Install();
        ChangeUpload::Install();
        // The header's title, as the wiring installs it.
        HomeServices::Installed().SetHeaderSceneNameAtKey = [](const std::string& key) {
            if (HeaderSceneController* header = HeaderSceneController::Find()) header->SetSceneNameAtKey(key);
        };

        MessageBoxScene::Register();
        OverlayScenes::Register();
        HeaderScene::Register();
        RosterWidgets::Register();
        ShopScene::Register();
        for (const char* name : {"Home", "Pool"}) test_support::RegisterStandIn(name);
        test_support::UseShippedStackSettings(run->engine, run->settings, {"MessageBox", "Transition", "Loading"});
        test_support::ScreenRun::StartOptions options;
        options.addSingletons = [this](engine::GameObject& system) {
            APIManagerStartup::AddSingletons(system);
            api = system.GetComponent<API>();
            manager = system.GetComponent<APIManager>();
        };
        // The API client is set up before the overlays follow its queue.
        options.beforeStacker = [] {
            ServerConfig::Save(ServerConfig("Local", Server().Base() + "/api/", Server().Base() + "/assetbundle/",
                                            Server().Base() + "/webview/", Server().Base() + "/master_data/", false));
            APIManagerServices::Installed().LoadAPIHost = [] { return ServerConfig::Load().APIHost(); };
            APIManagerStartup().Initialize();
        };
        ASSERT_TRUE(run->Start("Home", options));
        auto& resources = run->engine.Get<engine::Resources>();
        if (auto* group = resources.Load<AudioRequestGroup>("AudioRequestGroups/BuiltinSE/CommonSE"))
            run->audio->AddRequestGroup(*group);
        ASSERT_TRUE(run->RunUntil([this] { return run->Settled(); }));
        auto create = UserCreateAPI::CreateRequest();
        create->Form.platform = Platform::Android;
        create->Form.device_name = "shop";
        create->OnComplete += [this](UserCreateAPI::Request& done) {
            accessToken = done.Result.ResponseData().access_token;
            manager->UpdateAccessToken(accessToken);
        };
        api->Call(create);
        ASSERT_TRUE(Idle());
        ASSERT_FALSE(accessToken.empty());
        UserPlayingStatus::ReselectShared();
        ASSERT_NE(UserPlayingStatus::Shared(), nullptr) << "the account's rows did not arrive";
    }

    void TearDown() override {
        run.reset();
        DatabaseAccess::Close();
        test_support::ResetScreenServices();
        APIManagerServices::Installed().LoadAPIHost = nullptr;
        DatabaseAccessServices::Installed() = {};
        UserDataServices::Installed() = {};
        HomeServices::Installed().SetHeaderSceneNameAtKey = nullptr;
    }

    static test_support::TestServer& Server() { return test_support::TestServer::Shared(); }

    bool Idle() {
        return run->RunUntil([this] { return !api->IsCalling() && api->RequestQueue().empty(); }, {3000});
    }

    // Changes a row of the account on both sides, as a server operation that the next answer brings.
    void ServerOperation(const std::string& className, const ojson& row) {
        ojson body = ojson::object();
        body["access_token"] = accessToken;
        ojson record = ojson::object();
        record["class_name"] = className;
        record["row"] = row;
        body["update_records"] = ojson::array({record});
        Server().Admin("POST", "/operations", body);
    }

    // The next request at that path is answered with that result code and error message, unprocessed.
    void FailNext(const std::string& path, int responseCode, const std::string& errorMessage) {
        ojson fault = ojson::object();
        fault["path"] = path;
        fault["response_code"] = responseCode;
        fault["error_message"] = errorMessage;
        Server().Admin("POST", "/faults", fault);
    }

    // The values texts of the server's rows of a table.
    std::vector<std::string> ServerRows(const std::string& className) {
        std::vector<std::string> rows;
        ojson data = Server().Admin("GET", "/user_data?access_token=" + accessToken + "&class_name=" + className);
        for (const auto& table : data["tables"])
            for (const auto& values : table["records"]) rows.push_back(values.get<std::string>());
        return rows;
    }

    // The shop pushed and up, its first state entered.
    void OpenShop() {
        run->stacker->Push(ShopSceneController::SceneName);
        ASSERT_TRUE(run->RunUntil([this] {
            return run->Settled() && Shop() && !run->Screens().empty() && run->Screens().back() == "Shop" &&
                   Shop()->CurrentState() != ShopSceneController::States::None;
        })) << "the shop did not come up";
        run->Step(2);
    }

    ShopSceneController* Shop() { return run->stacker->FindSceneController<ShopSceneController>(); }

    // The shop ids of the tabs shown, in order.
    std::vector<int> ShownTabs() {
        std::vector<int> ids;
        engine::GameObject* row = run->driver.Find("Shop/Tabs");
        if (!row) return ids;
        for (const auto& child : row->Children())
            if (child->activeSelf())
                if (auto* tab = child->GetComponent<ShopTab>()) ids.push_back(tab->GetShopId());
        return ids;
    }

    // The cell views shown, in list order (left to right, top to bottom; empty positions skipped).
    std::vector<ShopMerchandiseViewBase*> Cells() {
        std::vector<ShopMerchandiseViewBase*> views;
        ShopSceneController* shop = Shop();
        if (!shop || !shop->scrollerController || !shop->scrollerController->scroller) return views;
        for (engine::RecyclingScrollerCell* cell : shop->scrollerController->scroller->ActiveCells())
            if (auto* row = dynamic_cast<ShopMerchandisesCellView*>(cell))
                for (const auto& switcher : row->switchers)
                    if (switcher)
                        if (ShopMerchandiseViewBase* view = switcher->Shown()) views.push_back(view);
        return views;
    }
    ShopMerchandiseViewBase* Cell(int merchandiseId) {
        for (ShopMerchandiseViewBase* view : Cells())
            if (view->scrollerData && view->scrollerData->MerchandiseId == merchandiseId) return view;
        return nullptr;
    }
    [[nodiscard]] ::testing::AssertionResult TapCell(int merchandiseId) {
        return TapView(Cell(merchandiseId), "merchandise " + std::to_string(merchandiseId));
    }
    [[nodiscard]] ::testing::AssertionResult TapView(ShopMerchandiseViewBase* view, const std::string& what) {
        if (!view || !run->driver.Press(view->button->gameObject()))
            return ::testing::AssertionFailure() << "no cell of " << what << " to tap";
        run->Step(2);
        return ::testing::AssertionSuccess();
    }
    // Taps the button with that label of the front box, or else any button with it.
    [[nodiscard]] ::testing::AssertionResult Tap(const std::string& label) {
        if (MessageBoxManager* boxes = MessageBoxManager::Instance(); boxes && boxes->ActiveMessageBoxCount() > 0) {
            MessageBox* front = boxes->GetMessageBoxAtIndex(boxes->ActiveMessageBoxCount() - 1);
            for (engine::Button* button : front->GetComponentsInChildren<engine::Button>())
                for (engine::Text* text : button->GetComponentsInChildren<engine::Text>())
                    if (text->text == label && run->driver.Press(button->gameObject())) {
                        run->Step(2);
                        return ::testing::AssertionSuccess();
                    }
        }
        if (!run->driver.PressButton(label)) {
            auto failure = ::testing::AssertionFailure() << "no button \"" << label << "\"; open boxes:";
            for (const auto& box : test_support::OpenBoxes()) failure << " " << box;
            return failure;
        }
        run->Step(2);
        return ::testing::AssertionSuccess();
    }

    // The detail box open at the front; null when the front box is another one.
    MessageBoxMerchandiseDetail* DetailBox() {
        MessageBoxManager* boxes = MessageBoxManager::Instance();
        if (!boxes || boxes->ActiveMessageBoxCount() == 0) return nullptr;
        return dynamic_cast<MessageBoxMerchandiseDetail*>(boxes->GetMessageBoxAtIndex(boxes->ActiveMessageBoxCount() - 1));
    }
    [[nodiscard]] ::testing::AssertionResult TapBuy() {
        MessageBoxMerchandiseDetail* box = DetailBox();
        if (!box || !run->driver.Press(box->buyButton->gameObject()))
            return ::testing::AssertionFailure() << "no detail box with a buy button at the front";
        run->Step(2);
        return ::testing::AssertionSuccess();
    }
    // The front box's only button (the confirm box's "購入する\n..." button).
    [[nodiscard]] ::testing::AssertionResult TapFrontButton() {
        std::vector<test_support::BoxView> boxes = test_support::OpenBoxes();
        if (boxes.empty() || boxes.back().buttons.empty()) return ::testing::AssertionFailure() << "no box with a button";
        return Tap(boxes.back().buttons.front());
    }
    // Buys through the UI: the cell, the detail box's buy button and the confirm button; then waits
    // for the purchased box, alone, and for the queue to drain.
    [[nodiscard]] ::testing::AssertionResult Purchase(int merchandiseId, const std::string& name) {
        if (auto tapped = TapCell(merchandiseId); !tapped) return tapped;
        if (auto bought = TapBuy(); !bought) return bought;
        if (auto confirmed = TapFrontButton(); !confirmed) return confirmed;
        const std::vector<std::string> purchased{name + "を\n購入しました！"};
        if (!run->RunUntil([&] { return Messages() == purchased; }))
            return ::testing::AssertionFailure() << "the purchased box of " << name << " did not come up alone";
        if (!Idle()) return ::testing::AssertionFailure() << "the queue did not drain";
        run->Step(2);
        return ::testing::AssertionSuccess();
    }
    std::vector<std::string> Messages() {
        std::vector<std::string> messages;
        for (const auto& box : test_support::OpenBoxes()) messages.push_back(box.message);
        return messages;
    }
};

}  // namespace game::shop_tests
