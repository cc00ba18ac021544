// The gacha's entry check as the player meets it: the link "scene-load:Gacha" on a page of the web-view
// host, the request "/gacha/maintenance" to the test server through the real API manager, and the version
// check, which together decide whether "Gacha" comes up on stack 2 or a box keeps the player out.
#include <gtest/gtest.h>

#include "screens/gacha/GachaSceneController.h"
#include "support/EntryCheckTestSupport.h"

namespace {

using entry_check_tests::Maintenance;

class GachaEntryCheck : public entry_check_tests::EntryCheckTest {
protected:
    entry_check_tests::CheckedScreen Screen() const override {
        return {"Gacha", "ガチャへ", "/gacha/maintenance", &game::GachaSceneController::Install};
    }
};

TEST_F(GachaEntryCheck, TheLinkOpensTheGachaOnceTheServerHasLetThePlayerIn) { ExpectTheLinkOpensTheScreen(); }

TEST_F(GachaEntryCheck, ANewerAppAsksFirstAndLaterLetsThePlayerIn) { ExpectANewerAppAsksFirst(); }

TEST_F(GachaEntryCheck, WithoutTheNetworkTheWarningBoxComesUpAndNothingIsSent) { ExpectNoNetworkWarning(); }

class GachaUnderMaintenance : public GachaEntryCheck, public ::testing::WithParamInterface<Maintenance> {};

TEST_P(GachaUnderMaintenance, TheServersBoxKeepsThePlayerOutUntilTheMaintenanceIsOver) {
    ExpectTheMaintenanceKeepsThePlayerOut(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Codes, GachaUnderMaintenance,
                         ::testing::Values(Maintenance{"Gacha", 9, "ガチャはメンテナンス中です。"},
                                           Maintenance{"GachaAndShop", 11, "ガチャとショップはメンテナンス中です。"}),
                         ::testing::PrintToStringParamName());

}  // namespace
