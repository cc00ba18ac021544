#include "support/TestLog.h"

#include <gtest/gtest.h>

#include "engine/Log.h"

namespace testsupport {
namespace {

bool& OnAtStart() {
    static bool on = false;
    return on;
}

class LogOn : public ::testing::Environment {
public:
    void SetUp() override { engine::Log::SetEnabled(true); }
};

// Runs before main: records the state the process starts with, then registers the switch.
const bool registered = [] {
    OnAtStart() = engine::Log::Enabled();
    ::testing::AddGlobalTestEnvironment(new LogOn);
    return true;
}();

}  // namespace

bool LogWasOnAtStart() { return OnAtStart(); }

}  // namespace testsupport
