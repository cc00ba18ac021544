/*
 * Checks how settings are loaded from a JSON file and looked up by key. One test reads the file
 * named by an environment variable and checks only the line layout of two key values. The other
 * writes its own file, loads it through command line arguments, then shows that an environment
 * variable overrides a loaded value.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "engine/Configuration.h"

using engine::Configuration;

TEST(Configuration, DevelopmentFileHasKeysOfTheRealShape) {
    const char* path = std::getenv("CLIENT_CONFIG");
    ASSERT_NE(path, nullptr);
    Configuration c;
    std::string error;
    ASSERT_TRUE(c.LoadFile(path, &error)) << error;
    // Newlines plus one gives the number of lines when the last line has no newline after it.
    auto count = [](const std::string& s) { return std::count(s.begin(), s.end(), '\n') + 1; };
    std::string db = c.Require(Configuration::DatabaseKey);
    std::string sign = c.Require(Configuration::ApiHashKey);
    EXPECT_EQ(count(db), 24);
    EXPECT_EQ(count(sign), 49);
    EXPECT_EQ(sign.find('\n'), 64u);
}

TEST(Configuration, FlagFileAndEnvironmentOverride) {
    std::string path = testing::TempDir() + "/cfg.json";
    // The temporary stream closes at the end of this statement, so the text is on disk before Load
    // reads it.
    std::ofstream(path) << R"({"_comment": "x", "database_key": "from-file", "api_hash_key": "sig"})";
    const char* argv[] = {"client", "--config", path.c_str()};
    Configuration c;
    ASSERT_TRUE(c.Load(3, argv));
    EXPECT_EQ(c.Get("database_key"), "from-file");
    EXPECT_FALSE(c.Get("_comment"));
    // Set after Load, so this passes only if Get consults the environment at each call.
    setenv("CLIENT_DATABASE_KEY", "from-env", 1);
    EXPECT_EQ(c.Get("database_key"), "from-env");
    unsetenv("CLIENT_DATABASE_KEY");
    EXPECT_THROW(c.Require("missing"), std::runtime_error);

    std::ofstream(path) << R"({"database_key": 5})";
    Configuration bad;
    std::string error;
    EXPECT_FALSE(bad.LoadFile(path, &error));
    // The message must not repeat the rejected value, since values here can be keys.
    EXPECT_EQ(error.find("5"), std::string::npos);
}
