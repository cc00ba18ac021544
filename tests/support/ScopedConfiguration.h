#pragma once
// The process-wide configuration of the tests: the development configuration loaded once, and values set
// for one test and put back at its end.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Configuration.h"

namespace test_support {

// The development configuration, loaded once per test binary from CLIENT_CONFIG; false (with a failure
// of the test) when it does not load.
inline bool LoadConfiguration() {
    static bool loaded = [] {
        std::string error;
        bool ok = engine::Configuration::Global().Load(0, nullptr, &error);
        EXPECT_TRUE(ok) << error;
        return ok;
    }();
    return loaded;
}

// Sets values of the process-wide configuration for one test and puts the earlier ones back at its end.
class ScopedConfiguration {
public:
    ScopedConfiguration() = default;
    ScopedConfiguration(const ScopedConfiguration&) = delete;
    ScopedConfiguration& operator=(const ScopedConfiguration&) = delete;
    ~ScopedConfiguration() {
        // A key that had no value gets the empty text, which every reader of these keys takes as absent.
        for (auto it = earlier_.rbegin(); it != earlier_.rend(); ++it)
            engine::Configuration::Global().Set(it->first, it->second.value_or(""));
    }

    ScopedConfiguration& Set(const std::string& key, const std::string& value) {
        earlier_.emplace_back(key, engine::Configuration::Global().Get(key));
        engine::Configuration::Global().Set(key, value);
        return *this;
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> earlier_;
};

}  // namespace test_support
