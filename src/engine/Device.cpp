/*
 * Fills in the device's identity from the host at construction, then keeps the latest value and a
 * history of what the game asks for; no request here reaches a real device.
 */
#include "engine/Device.h"

#include <sys/utsname.h>

namespace engine {

Device::Device(Engine&) {
    struct utsname u;
    // If uname fails, all three strings stay empty.
    if (::uname(&u) == 0) {
        deviceName = u.nodename;
        deviceModel = u.machine;
        operatingSystem = std::string(u.sysname) + " " + u.release;
    }
}

void Device::SetStatusBarColor(uint32_t argb) {
    statusBarColor = argb;
    barColorChanges.push_back({SystemBar::Status, argb});
}

void Device::SetNavigationBarColor(uint32_t argb) {
    navigationBarColor = argb;
    barColorChanges.push_back({SystemBar::Navigation, argb});
}

void Device::SetSleepTimeout(int value) {
    sleepTimeout = value;
    sleepTimeoutChanges.push_back(value);
}

void Device::OpenURL(const std::string& url) { openedUrls.push_back(url); }

}  // namespace engine
