/*
 * Drives the attribution and offer-wall services of a real Engine and checks their state, their
 * callbacks and the call log they share. Connecting, delivering content and ending a showing wait
 * for an engine step, so the tests alternate calls with Step and look at the state on both sides
 * of it. The log is checked twice, as records in memory and as JSON lines in a file under a
 * temporary data folder, which is set before a service is fetched.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "engine/Analytics.h"
#include "engine/DataFolder.h"
#include "engine/Device.h"
#include "engine/Engine.h"

using namespace engine;

namespace {

// Parses one JSON value per line. A missing file gives an empty vector, while a blank or broken
// line makes parse throw and so fails the test. The newline at the end of the file adds no extra
// entry.
std::vector<nlohmann::json> LogLines(const std::string& path, std::string* raw = nullptr) {
    std::ifstream in(path);
    std::stringstream all;
    all << in.rdbuf();
    if (raw) *raw = all.str();
    std::vector<nlohmann::json> out;
    std::istringstream lines(all.str());
    for (std::string line; std::getline(lines, line);) out.push_back(nlohmann::json::parse(line));
    return out;
}

struct AnalyticsRun {
    explicit AnalyticsRun(const TempFolder& folder) { e.Get<DataFolder>().SetPath(folder.Path()); }
    Engine e;
};

}  // namespace

TEST(Analytics, EveryCallIsRecordedInOrderAndWrittenWithoutTheKeys) {
    TempFolder folder;
    AnalyticsRun run(folder);
    auto& attribution = run.e.Get<AttributionService>();
    auto& offerWall = run.e.Get<OfferWallService>();
    attribution.Start("abcdef123456", "production", "info");
    offerWall.SetDebugMode(false);
    offerWall.Connect("SDKKEY0123456789SDKKEY0123456789SDKKEY0123456789SDKKEY012345");
    attribution.TrackEvent("a1b2c3");
    offerWall.TrackEvent("チュートリアル「初回ダウンロード開始」", std::nullopt, std::nullopt, std::nullopt, 0);
    offerWall.TrackEvent("メイン1ステージクリア回数", "最終", "10+", std::nullopt, 0);
    // The connection comes up inside this step, which puts offer_wall.Connected after the three
    // TrackEvent calls and before SetUserId, although Connect was called third.
    run.e.Step(0.016f);
    offerWall.SetUserId("123456789");

    EXPECT_TRUE(attribution.isStarted());
    EXPECT_EQ(attribution.appToken(), "abcdef123456");
    EXPECT_EQ(attribution.trackedEvents(), (std::vector<std::string>{"a1b2c3"}));
    EXPECT_EQ(offerWall.userId(), "123456789");

    auto& log = run.e.Get<AnalyticsLog>();
    std::vector<std::string> calls;
    for (auto& r : log.records()) calls.push_back(r.service + "." + r.call);
    EXPECT_EQ(calls, (std::vector<std::string>{"attribution.Start", "offer_wall.SetDebugMode", "offer_wall.Connect",
                                               "attribution.TrackEvent", "offer_wall.TrackEvent", "offer_wall.TrackEvent",
                                               "offer_wall.Connected", "offer_wall.SetUserId"}));

    std::string raw;
    auto lines = LogLines(log.FilePath(), &raw);
    // Fatal on purpose: the checks below index up to lines[6], which a shorter file would not
    // have.
    ASSERT_EQ(lines.size(), log.records().size());
    EXPECT_EQ(lines[3]["args"], nlohmann::json::array({"a1b2c3"}));
    // Arguments left out as nullopt keep their place as null, so the position of a value in the
    // array still tells which argument it is.
    EXPECT_EQ(lines[4]["args"],
              nlohmann::json::parse(R"(["チュートリアル「初回ダウンロード開始」", null, null, null, 0])"));
    EXPECT_EQ(lines[5]["args"], nlohmann::json::parse(R"(["メイン1ステージクリア回数", "最終", "10+", null, 0])"));
    EXPECT_EQ(lines[6]["frame"], 1);
    // Sequence numbers start at 1, so lines[0] holds 1 and the last of the eight lines holds 8.
    for (size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i]["seq"], i + 1);
    // Searching the raw text rather than the parsed fields finds a key wherever in a line it was
    // written.
    EXPECT_EQ(raw.find("abcdef123456"), std::string::npos);
    EXPECT_EQ(raw.find("SDKKEY"), std::string::npos);
}

TEST(OfferWall, PlacementsGetContentOnlyWhileConnectedAndTheirShowingEnds) {
    TempFolder folder;
    AnalyticsRun run(folder);
    auto& offerWall = run.e.Get<OfferWallService>();
    std::vector<std::string> dismissed;
    offerWall.OnContentDismissed += [&](OfferWallPlacement& p) { dismissed.push_back(p.name()); };

    auto early = offerWall.CreatePlacement("FinishNews");
    early->RequestContent();  // no connection yet: nothing comes
    offerWall.Connect("key");
    EXPECT_FALSE(offerWall.IsConnected());
    run.e.Step(0.016f);
    EXPECT_TRUE(offerWall.IsConnected());
    run.e.Step(0.016f);
    // The request made before connecting was dropped, not queued: two steps after Connect it still
    // has no content.
    EXPECT_FALSE(early->IsContentAvailable());

    auto stamina = offerWall.CreatePlacement("RecoverStamina");
    stamina->ShowContent();  // nothing to show yet
    EXPECT_FALSE(stamina->isShowing());
    stamina->RequestContent();
    EXPECT_FALSE(stamina->IsContentReady());
    run.e.Step(0.016f);
    EXPECT_TRUE(stamina->IsContentAvailable());
    EXPECT_TRUE(stamina->IsContentReady());

    stamina->ShowContent();
    EXPECT_TRUE(stamina->isShowing());
    EXPECT_FALSE(stamina->IsContentReady());
    EXPECT_TRUE(dismissed.empty());
    run.e.Step(0.016f);
    EXPECT_FALSE(stamina->isShowing());
    EXPECT_EQ(dismissed, (std::vector<std::string>{"RecoverStamina"}));
    run.e.Step(0.016f);
    EXPECT_FALSE(stamina->IsContentReady());  // used up until requested again

    // Without the automatic end, the showing lasts until the player closes it.
    offerWall.autoDismiss = false;
    stamina->RequestContent();
    run.e.Step(0.016f);
    stamina->ShowContent();
    // An automatic end took a single step above, so ten steps show that nothing but Dismiss ends
    // the showing now.
    run.e.Run(10, 0.016f);
    EXPECT_TRUE(stamina->isShowing());
    stamina->Dismiss();
    EXPECT_EQ(dismissed, (std::vector<std::string>{"RecoverStamina", "RecoverStamina"}));
    // Three ShowContent calls were made, but the first had nothing to show and is not counted.
    EXPECT_EQ(stamina->showCount(), 2);
}

TEST(OfferWall, TheConnectionComesUpOnlyWhileTheDeviceHasANetwork) {
    TempFolder folder;
    AnalyticsRun run(folder);
    auto& offerWall = run.e.Get<OfferWallService>();
    auto& device = run.e.Get<Device>();
    device.internetReachability = NetworkReachability::NotReachable;
    offerWall.Connect("key");
    // Connect is called once and stays pending through these 30 steps; the first step with a
    // network completes it. The log then holds one Connect and one Connected, so waiting records
    // nothing.
    run.e.Run(30, 0.016f);
    EXPECT_FALSE(offerWall.IsConnected());
    device.internetReachability = NetworkReachability::ReachableViaCarrierDataNetwork;
    run.e.Step(0.016f);
    EXPECT_TRUE(offerWall.IsConnected());
    std::vector<std::string> calls;
    for (auto& r : run.e.Get<AnalyticsLog>().records()) calls.push_back(r.call);
    EXPECT_EQ(calls, (std::vector<std::string>{"Connect", "Connected"}));

    // A refused connection never comes up, network or not.
    TempFolder other;
    AnalyticsRun refused(other);
    auto& service = refused.e.Get<OfferWallService>();
    // Set before Connect, with the device left at its default reachability, under which the
    // placement test above connects in one step.
    service.refuseConnection = true;
    service.Connect("key");
    refused.e.Run(30, 0.016f);
    EXPECT_FALSE(service.IsConnected());
}
