// The special's header, first and alone: it compiles without the definitions of the types it only
// names, its accessors included.
#include "battle/rules/Hyakki.h"

#include <gtest/gtest.h>

namespace game::testing {
namespace {

TEST(Hyakki, ItsHeaderCompilesOnItsOwn) {
    Hyakki hyakki;
    hyakki.Initialize(10, 100, nullptr, nullptr);
    EXPECT_EQ(hyakki.Background(), nullptr);
    EXPECT_EQ(hyakki.HyakkiSoldierManager(), nullptr);
    EXPECT_FALSE(hyakki.IsDoing());
}

}  // namespace
}  // namespace game::testing
