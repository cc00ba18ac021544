// The API client connected to the screens below it: the loading overlay follows the real request
// queue, and leaving a full screen reaches the journal's upload while the API sees the network.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "NetTestSupport.h"
#include "data/DatabaseAccess.h"
#include "engine/Device.h"
#include "framework/LoadingSceneController.h"
#include "net/APIScreenHooks.h"
#include "net/Endpoints.h"
#include "ui/FullScreenTestSupport.h"

namespace net_tests {
namespace {

using game::APIErrorHandler;
using game::IAPIRequest;

// Counts the showings and hidings of the object it sits on.
class ShowCounter : public engine::Component {
    ENGINE_COMPONENT(ShowCounter)
    int shown = 0, hidden = 0;

protected:
    void OnEnable() override { ++shown; }
    void OnDisable() override { ++hidden; }
};

// Puts a real API client with an in-process transport under the real loading screen. Tests answer
// requests by hand and step the driver to see how the overlay reacts.
class APIScreens : public screentest::FullScreenTest {
protected:
    void SetUp() override {
        LoadConfiguration();
        // Installed before StartUp, so the connections are in place when the first screen comes
        // up.
        game::APIScreenHooks::Install();
        StartUp("Home");
        loading = stacker->FindSceneController<game::LoadingSceneController>();
        ASSERT_NE(loading, nullptr);
        // Added after StartUp, so the counts leave out whatever the overlay did while the first
        // screen was loading.
        counter = loading->root->AddComponent<ShowCounter>();
    }
    // The API client lives on the system object, as in the application.
    void AddSingletons(engine::GameObject& system) override {
        api = system.AddComponent<game::API>();
        api->Initialize();
        transport = std::make_shared<InProcessTransport>();
        api->SetTransport(transport);
        api->HostURL = "https://api.example.test/api/";
    }
    void TearDown() override {
        // Installed services outlive a single test. Both are emptied here, so that neither leads
        // to a client or a local counter that no longer exists.
        game::LoadingSceneServices::Installed().APICallSource = nullptr;
        game::DatabaseAccessServices::Installed().UpdateUserData = nullptr;
    }

    std::shared_ptr<game::GachaDrawAPI::Request> Draw(int gachaId) {
        auto request = game::GachaDrawAPI::CreateRequest();
        request->Form.gacha_id = gachaId;
        return request;
    }
    bool Shown() const { return loading->root->activeSelf(); }

    game::API* api = nullptr;
    std::shared_ptr<InProcessTransport> transport;
    game::LoadingSceneController* loading = nullptr;
    ShowCounter* counter = nullptr;
};

}  // namespace

// The overlay follows the run and not the single request. It is shown as soon as Call returns,
// stays through the first two answers and goes after the third.
TEST_F(APIScreens, AQueueOfThreeRequestsShowsTheLoadingOverlayOnceAndHidesItOnceWhenItDrains) {
    for (int id = 1; id <= 3; ++id) api->Call(Draw(id));
    EXPECT_TRUE(Shown());
    for (int answered = 1; answered <= 3; ++answered) {
        SCOPED_TRACE(answered);
        driver.Step();
        transport->Answer(Envelope(1));
        driver.Step(2);
        EXPECT_EQ(Shown(), answered < 3);
    }
    EXPECT_EQ(transport->sent.size(), 3u);
    // The counts catch what Shown cannot: an overlay hidden and shown again between two requests,
    // within one step, would give 2 here.
    EXPECT_EQ(counter->shown, 1);
    EXPECT_EQ(counter->hidden, 1);
}

// A box opened by a handler must not be covered by the overlay, so the overlay has to be gone
// before the handler with priority 100 is asked.
TEST_F(APIScreens, AFailedRequestHidesTheOverlayBeforeAnyLaterHandlerShowsItsBox) {
    std::vector<std::string> seen;
    api->AddErrorHandler(std::make_shared<APIErrorHandler>(
        [&](IAPIRequest& request) {
            // Looks at the overlay from inside the handler. A check after the frames would not
            // show which of the two came first.
            seen.push_back(request.URL() + (Shown() ? " behind the overlay" : " in the open"));
            return true;
        },
        100));
    api->Call(Draw(1));
    ASSERT_TRUE(Shown());
    driver.Step();
    transport->FailNetwork();
    driver.Step(2);
    EXPECT_EQ(seen, (std::vector<std::string>{"/gacha/draw in the open"}));
    EXPECT_TRUE(api->IsWaitingErrorSolution());
}

TEST_F(APIScreens, LeavingAFullScreenUploadsThroughTheJournalOnlyWhileTheNetworkIsReachable) {
    int uploads = 0;
    // Replaces the upload with a counter, so leaving a screen sends no request in this test.
    game::DatabaseAccessServices::Installed().UpdateUserData = [&] { ++uploads; };
    auto& device = engine.Get<engine::Device>();
    struct Step {
        const char* next;
        engine::NetworkReachability network;
        int uploads;
    };
    // The upload counts are running totals: leaving for Shop makes 1, leaving for Gacha without a
    // network keeps 1, and leaving for Home over the carrier network makes 2.
    const Step steps[] = {
        {"Shop", engine::NetworkReachability::ReachableViaLocalAreaNetwork, 1},
        {"Gacha", engine::NetworkReachability::NotReachable, 1},
        {"Home", engine::NetworkReachability::ReachableViaCarrierDataNetwork, 2},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.next);
        device.internetReachability = step.network;
        stacker->PopAndPush(step.next);
        Settle();
        EXPECT_EQ(uploads, step.uploads);
    }
}

}  // namespace net_tests
