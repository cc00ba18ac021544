/*
 * An empty test that passes once the test program builds, links and starts.
 */
#include <gtest/gtest.h>
TEST(BattleEngineBuild, Links) {}
