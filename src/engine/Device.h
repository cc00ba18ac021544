#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Math.h"

namespace engine {

enum class BatteryStatus { Unknown, Charging, Discharging, NotCharging, Full };

// How the device reaches the internet, as the platform reports it.
enum class NetworkReachability {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2,
};

// Values of Device::sleepTimeout besides a number of seconds.
struct SleepTimeout {
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;
};

enum class SystemBar { Status, Navigation };

// Facts about the device the game runs on. Every value is settable (tests and the executable set
// the public fields); what the game asks of the device (bar colours, the sleep time-out, opening
// an address, quitting) goes through the methods and is recorded so that tests can read it back.
class Device : public Service {
public:
    explicit Device(Engine&);

    // Screen in pixels and the safe area (the part not covered by notches and bars), in pixels
    // from the bottom-left corner.
    int screenWidth = 1080;
    int screenHeight = 1920;
    float dpi = 420;
    Rect safeArea{0, 0, 1080, 1920};

    void SetScreen(int width, int height) {
        screenWidth = width;
        screenHeight = height;
        safeArea = Rect(0, 0, static_cast<float>(width), static_cast<float>(height));
    }

    // The platform's SDK level (Android's Build.VERSION.SDK_INT).
    int sdkInt = 33;
    // Battery level from 0 to 1; -1 when the device does not report one.
    float batteryLevel = 1.0f;
    BatteryStatus batteryStatus = BatteryStatus::Discharging;
    NetworkReachability internetReachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    // As the platform reports them; by default read from the host (host name, machine, system).
    std::string deviceName;
    std::string deviceModel;
    std::string operatingSystem;

    // Colours of the system bars (ARGB) as last set; none until the game sets one.
    std::optional<uint32_t> statusBarColor;
    std::optional<uint32_t> navigationBarColor;
    struct BarColorChange {
        SystemBar bar;
        uint32_t argb;
    };
    std::vector<BarColorChange> barColorChanges;
    void SetStatusBarColor(uint32_t argb);
    void SetNavigationBarColor(uint32_t argb);

    // Seconds of no touch before the screen sleeps, or a SleepTimeout value.
    int sleepTimeout = SleepTimeout::SystemSetting;
    std::vector<int> sleepTimeoutChanges;
    void SetSleepTimeout(int value);

    // The text on the system clipboard, as last copied.
    std::string clipboardText;

    // Hands an address (web page, store page, mail) to the platform; recorded, never opened here.
    std::vector<std::string> openedUrls;
    void OpenURL(const std::string& url);

    // Asks the application to quit: recorded; the executable's frame loop ends (Boot::Run).
    int quitCount = 0;
    void Quit() { ++quitCount; }
    bool QuitRequested() const { return quitCount > 0; }
};

}  // namespace engine
