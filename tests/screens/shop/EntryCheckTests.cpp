// The shop's entry check as the player meets it: the link "scene-load:Shop" on a page of the web-view host,
// the request "/shop/maintenance" to the test server through the real API manager, and the version check,
// which together decide whether "Shop" comes up on stack 2 or a box keeps the player out.
#include <gtest/gtest.h>

#include "screens/shop/ShopSceneController.h"
#include "support/EntryCheckTestSupport.h"

namespace {

using entry_check_tests::Maintenance;

class ShopEntryCheck : public entry_check_tests::EntryCheckTest {
protected:
    entry_check_tests::CheckedScreen Screen() const override {
        return {"Shop", "ショップへ", "/shop/maintenance", &game::ShopSceneController::Install};
    }
};

TEST_F(ShopEntryCheck, TheLinkOpensTheShopOnceTheServerHasLetThePlayerIn) { ExpectTheLinkOpensTheScreen(); }

TEST_F(ShopEntryCheck, ANewerAppAsksFirstAndLaterLetsThePlayerIn) { ExpectANewerAppAsksFirst(); }

TEST_F(ShopEntryCheck, WithoutTheNetworkTheWarningBoxComesUpAndNothingIsSent) { ExpectNoNetworkWarning(); }

class ShopUnderMaintenance : public ShopEntryCheck, public ::testing::WithParamInterface<Maintenance> {};

TEST_P(ShopUnderMaintenance, TheServersBoxKeepsThePlayerOutUntilTheMaintenanceIsOver) {
    ExpectTheMaintenanceKeepsThePlayerOut(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Codes, ShopUnderMaintenance,
                         ::testing::Values(Maintenance{"Shop", 10, "ショップはメンテナンス中です。"},
                                           Maintenance{"GachaAndShop", 11, "ガチャとショップはメンテナンス中です。"}),
                         ::testing::PrintToStringParamName());

}  // namespace
