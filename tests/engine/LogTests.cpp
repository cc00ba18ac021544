#include <gtest/gtest.h>

#include <string>

#include "engine/Log.h"
#include "support/TestLog.h"

using engine::Log;

namespace {

// Leaves the log on and empty, as the other tests expect it.
struct LogTest : ::testing::Test {
    void SetUp() override {
        Log::SetEnabled(true);
        Log::Clear();
    }
    void TearDown() override {
        Log::SetEnabled(true);
        Log::Clear();
    }
};

TEST_F(LogTest, AProcessStartsWithTheLogOff) {
    // The test binary switches it on; a normal run never does.
    EXPECT_FALSE(testsupport::LogWasOnAtStart());
}

TEST_F(LogTest, KeepsLinesOnlyWhileEnabled) {
    Log::Info("kept");
    Log::SetEnabled(false);
    Log::Info("dropped");
    Log::SetEnabled(true);
    EXPECT_TRUE(Log::Contains("kept"));
    EXPECT_FALSE(Log::Contains("dropped"));
}

TEST_F(LogTest, KeepsAtMostMaxLinesDroppingTheOldest) {
    const std::size_t extra = 25;
    for (std::size_t i = 0; i < Log::MaxLines + extra; ++i) Log::Info("line " + std::to_string(i));
    ASSERT_EQ(Log::Lines().size(), Log::MaxLines);
    EXPECT_EQ(Log::Lines().front().text, "line " + std::to_string(extra));
    EXPECT_EQ(Log::Lines().back().text, "line " + std::to_string(Log::MaxLines + extra - 1));
}

TEST_F(LogTest, KeepsAtMostMaxBytesDroppingTheOldest) {
    // Lines of a quarter of the bound: the fifth pushes out the first.
    const std::size_t quarter = Log::MaxBytes / 4;
    for (char tag : {'a', 'b', 'c', 'd', 'e'}) Log::Warning(std::string(1, tag) + std::string(quarter - 1, '.'));
    ASSERT_EQ(Log::Lines().size(), 4u);
    EXPECT_EQ(Log::Lines().front().text[0], 'b');
    EXPECT_EQ(Log::Lines().back().text[0], 'e');
    EXPECT_LE(Log::KeptBytes(), Log::MaxBytes);

    // One line above the bound is cut to it and is then all that is kept.
    Log::Error(std::string(Log::MaxBytes + 100, 'x'));
    ASSERT_EQ(Log::Lines().size(), 1u);
    EXPECT_EQ(Log::Lines().front().text.size(), Log::MaxBytes);
    EXPECT_EQ(Log::KeptBytes(), Log::MaxBytes);
    Log::Info("after");
    ASSERT_EQ(Log::Lines().size(), 1u);
    EXPECT_EQ(Log::Lines().front().text, "after");

    Log::Clear();
    EXPECT_EQ(Log::KeptBytes(), 0u);
}

}  // namespace
