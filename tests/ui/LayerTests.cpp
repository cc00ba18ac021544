// The widget kit sits on the engine and the framework only: none of its files reaches the data layer
// or any other library built above it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

TEST(UILayer, EveryFileIncludesOnlyTheEngineTheFrameworkAndTheWidgetKit) {
    const std::filesystem::path folder = std::filesystem::path(CLIENT_SOURCE_DIR) / "src" / "ui";
    const std::regex include(R"re(^\s*#\s*include\s*"([^"/]+)/[^"]*")re");
    const std::vector<std::string> allowed = {"engine", "framework", "ui"};
    int files = 0;
    std::vector<std::string> reaching;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string extension = entry.path().extension().string();
        if (extension != ".h" && extension != ".cpp") continue;
        ++files;
        std::ifstream in(entry.path());
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            std::smatch match;
            if (!std::regex_search(line, match, include)) continue;
            if (std::find(allowed.begin(), allowed.end(), match[1].str()) == allowed.end())
                reaching.push_back(entry.path().filename().string() + ":" + std::to_string(number) + " " + line);
        }
    }
    EXPECT_GT(files, 50) << "the widget kit's folder was not found at " << folder;
    EXPECT_TRUE(reaching.empty()) << ::testing::PrintToString(reaching);
}

}  // namespace
