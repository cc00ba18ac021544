#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace test_support {

// A fresh folder for one test (an application's data folder, files a test writes), removed afterwards.
class TempFolder {
public:
    TempFolder() {
        static int counter = 0;
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        // One folder level: a parameterised test's name holds a "/".
        std::string name = info ? std::string(info->name()) : std::string("test");
        std::replace(name.begin(), name.end(), '/', '_');
        path_ = std::filesystem::path(testing::TempDir()) /
                ("client-" + std::to_string(::getpid()) + "-" + std::to_string(++counter) + "-" + name);
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string Path() const { return path_.string(); }
    std::string operator/(const std::string& name) const { return (path_ / name).string(); }
    std::string File(const std::string& name) const { return *this / name; }
    // Writes a file under the folder, making its parent folders.
    void Write(const std::string& name, const std::string& content) const {
        auto file = path_ / name;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << content;
    }

private:
    std::filesystem::path path_;
};

}  // namespace test_support

using test_support::TempFolder;
