/*
 * Checks the device bar scene against a simulated device: its network marks, battery gauge,
 * charging mark and clock. The fixture starts the application at "Home" and pushes the bar onto
 * its own stack; tests then write readings into the engine's device, step frames and look at the
 * scene's objects. Readings set before the push test the bar's first refresh, while readings set
 * after it take effect only once a frame has been stepped.
 */
#include <gtest/gtest.h>

#include <string>

#include "OverlayTestSupport.h"
#include "engine/DateTime.h"
#include "engine/Device.h"
#include "framework/DeviceInformationSceneController.h"
#include "framework/RealTime.h"

using namespace overlaytest;
using engine::BatteryStatus;
using engine::NetworkReachability;
using game::DeviceInformationSceneController;

namespace {

class DeviceInformation : public OverlayTest {
protected:
    void SetUp() override {
        // Replaces the overlays the base constructor lists as required. It has to come before
        // StartUp, which hands the settings to the stacker's initialization.
        settings.requireSceneNames = {};
        StartUp("Home");
    }
    DeviceInformationSceneController* Bar() {
        Run(stacker->PushCoroutine("DeviceInformation"));
        auto* bar = stacker->FindSceneController<DeviceInformationSceneController>();
        EXPECT_NE(bar, nullptr);
        return bar;
    }
    // Which network marks are shown: carrier, Wi-Fi, not connected.
    static std::string Marks(DeviceInformationSceneController* bar) {
        // One letter per mark in a fixed place, a dash when hidden: "-WN" means Wi-Fi and not
        // connected are both showing. Comparing the whole string also catches a mark that should
        // have gone off.
        std::string marks;
        marks += bar->careerIcon->activeSelf() ? "C" : "-";
        marks += bar->wifiIcon->activeSelf() ? "W" : "-";
        marks += bar->notConnectionIcon->activeSelf() ? "N" : "-";
        return marks;
    }
    engine::Device& device() { return engine.Get<engine::Device>(); }
};

}  // namespace

TEST_F(DeviceInformation, TheFirstRefreshSetsTheNetworkMarksWhateverTheReading) {
    // The scene shows all three marks until the bar refreshes; offline is the reading it starts from.
    for (NetworkReachability reading : {NetworkReachability::NotReachable, NetworkReachability::ReachableViaCarrierDataNetwork,
                                        NetworkReachability::ReachableViaLocalAreaNetwork}) {
        SCOPED_TRACE(static_cast<int>(reading));
        // Empties the bar's stack so that each reading meets a newly loaded bar; one kept from the
        // previous pass would already have refreshed.
        Run(stacker->ClearCoroutine(7));
        device().internetReachability = reading;
        auto* bar = Bar();
        const char* expected = reading == NetworkReachability::NotReachable                     ? "--N"
                               : reading == NetworkReachability::ReachableViaCarrierDataNetwork ? "C--"
                                                                                                 : "-W-";
        EXPECT_EQ(Marks(bar), expected);
    }
}

TEST_F(DeviceInformation, TheMarksFollowTheNetworkAtTheNextFrameAndOnlyWhenItChanges) {
    device().internetReachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    auto* bar = Bar();
    EXPECT_EQ(Marks(bar), "-W-");
    device().internetReachability = NetworkReachability::NotReachable;
    Frames(1);
    EXPECT_EQ(Marks(bar), "--N");
    // Frames without a change set nothing: a mark changed by someone else stays as it is.
    bar->wifiIcon->SetActive(true);
    Frames(3);
    EXPECT_EQ(Marks(bar), "-WN");
    device().internetReachability = NetworkReachability::ReachableViaCarrierDataNetwork;
    Frames(1);
    // The change to carrier also clears the Wi-Fi mark set by hand, so a refresh writes all three
    // marks and not just the one that turns on.
    EXPECT_EQ(Marks(bar), "C--");
}

TEST_F(DeviceInformation, TheBatteryGaugeAndTheChargingMarkFollowTheDevice) {
    struct Case {
        float level;
        BatteryStatus status;
        float fill;
        bool charging;
    };
    const Case cases[] = {
        {0.42f, BatteryStatus::Charging, 0.42f, true},
        {1.0f, BatteryStatus::Full, 1.0f, false},
        {0.3f, BatteryStatus::Discharging, 0.3f, false},
        {0.3f, BatteryStatus::NotCharging, 0.3f, false},
        {-1.0f, BatteryStatus::Unknown, 0.0f, false},  // a level the device does not report
    };
    // One bar serves all rows, so each row also tests the step from the row before: going from
    // Charging to Full must switch the charging mark off.
    auto* bar = Bar();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        device().batteryLevel = c.level;
        device().batteryStatus = c.status;
        Frames(1);
        EXPECT_FLOAT_EQ(bar->batteryLevel->fillAmount(), c.fill);
        EXPECT_EQ(bar->chargingIcon->activeSelf(), c.charging);
    }
}

TEST_F(DeviceInformation, TheClockShowsTheGameClockInHoursAndMinutes) {
    game::RealTime::SetReferenceDate(*engine::DateTime::ParseIso("2026-03-04T07:05:50+09:00"));
    auto* bar = Bar();
    EXPECT_EQ(bar->timeLbl->text, "07:05");
    // Ten seconds later the minute has turned.
    Frames(310);
    EXPECT_EQ(bar->timeLbl->text, "07:06");
}
