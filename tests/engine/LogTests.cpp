#include <gtest/gtest.h>

#include "engine/Log.h"

TEST(Log, KeepsLinesOnlyWhileEnabled) {
    engine::Log::Clear();
    engine::Log::SetEnabled(true);
    engine::Log::Info("kept");
    engine::Log::SetEnabled(false);
    engine::Log::Info("dropped");
    engine::Log::SetEnabled(true);
    EXPECT_TRUE(engine::Log::Contains("kept"));
    EXPECT_FALSE(engine::Log::Contains("dropped"));
}
