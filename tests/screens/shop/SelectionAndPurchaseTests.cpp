// The shop's checks of a selected row and of its price, the detail box's pictures, the rows a shop lists
// by their purchase counts, and purchases over the wire that the player cannot make twice at once, that
// wait for the network, or that use up a merchandise. Driven through the UI test driver over the sample
// content with an account on the test server.
#include <gtest/gtest.h>

#include <algorithm>

#include "ShopTestSupport.h"
#include "data/FollowerRules.h"
#include "data/MasterCharacters.h"
#include "engine/Audio.h"
#include "engine/Device.h"
#include "framework/LoadingSceneController.h"
#include "screens/shop/CharacterMerchandiseView.h"
#include "screens/shop/ShopBoxes.h"
#include "screens/shop/ShopState.h"
#include "ui/TextHelper.h"
#include "ui/TextPictograph.h"

namespace game::shop_tests {
namespace {

// The expected texts take the pictograph tag from the same helper class the UI code offers, so the
// messages below hold whatever markup the tag is made of.
std::string ExpTag() { return TextPictographExtensions::ToPictographTag(TextPictograph::Exp); }
std::string GemTag() { return TextPictographExtensions::ToPictographTag(TextPictograph::Gem); }

// Used only to ask the server which purchases reached it. Counting requests on this path tells a
// press that sent nothing from one whose answer changed nothing.
constexpr const char* BuyPath = "/api/shop/basic/merchandise/buy";

// ---- The follower check ----------------------------------------------------------------------------

struct FollowerCase {
    // Ends up as the suffix of the generated test's name, so it has to be unique within its suite
    // and hold only letters, digits and underscores.
    const char* name;
    int followerId;  // 1 is the player's ちびおに; the player holds no follower of 10's kind
    // Applied to follower 1 in every case, even when the merchandise sells follower 10. That case
    // thus shows that another follower at its maximum does not stand in the way.
    int belowMax;    // the held follower's plus: the maximum plus of its rarity less this
    int quantity;    // copies the merchandise gives
    enum { Detail, AskFirst, Refused } outcome;
};

// GoogleTest finds this overload by argument-dependent lookup, and PrintToStringParamName builds
// the test name from what it writes. Without it the struct would be printed as raw bytes, which
// make no valid test name.
void PrintTo(const FollowerCase& c, std::ostream* out) { *out << c.name; }

class FollowerCheck : public ShopTest, public ::testing::WithParamInterface<FollowerCase> {};

TEST_P(FollowerCheck, CopiesThatWouldPassTheMaximumPlusAskOrAreRefused) {
    const FollowerCase& c = GetParam();
    // The maximum is read from the rules and not written down as a number, so the cases are
    // distances from it and do not depend on its value.
    FollowersMaxLevelAndPlus::Update();
    const int maxPlus = FollowersMaxLevelAndPlus::GetMaxPlusAt(Follower::GetFromID(1)->rarity);
    // The largest belowMax among the cases is 3. A smaller maximum would make the next statement
    // write a negative plus.
    ASSERT_GE(maxPlus, 3) << "the new player's plus limit items";
    // Written before the shop opens, because both the cell's status text and the check on the tap
    // are tested against this value.
    Sql("UPDATE UserFollower SET plus = " + std::to_string(maxPlus - c.belowMax) + " WHERE follower_id = 1");
    AddMerchandise({.id = 300, .contentType = 1, .contentId = c.followerId, .quantity = c.quantity});
    OpenShop();
    ShopMerchandiseViewBase* cell = Cell(300);
    // Later lines follow this pointer, and an EXPECT would carry on into a null dereference, hence
    // the ASSERT.
    ASSERT_NE(cell, nullptr);
    // A follower held at its maximum plus has no price in its cell.
    EXPECT_EQ(cell->merchandiseStatus->gameObject()->activeSelf(), c.followerId == 1 && c.belowMax == 0);
    if (c.followerId == 1 && c.belowMax == 0) {
        EXPECT_EQ(cell->merchandiseStatus->text, "これ以上強化できません");
    }

    ASSERT_TRUE(TapCell(300));
    switch (c.outcome) {
        case FollowerCase::Detail: EXPECT_NE(DetailBox(), nullptr); break;
        case FollowerCase::AskFirst:
            // Asserted before back() is called, since back() on an empty vector is undefined.
            ASSERT_EQ(test_support::OpenBoxes().size(), 1u);
            EXPECT_EQ(test_support::OpenBoxes().back().message,
                      "この商品を購入すると\nちびおに\n強化最大値をむかえます。\n強化できない分のキャラは広場に送られます。\nよろしいですか？");
            EXPECT_EQ(test_support::OpenBoxes().back().buttons, (std::vector<std::string>{"はい", "いいえ"}));
            ASSERT_TRUE(Tap("はい"));
            ASSERT_NE(DetailBox(), nullptr) << "yes opens the detail box";
            // One box and not two: the question has closed and the detail box has taken its place.
            EXPECT_EQ(test_support::OpenBoxes().size(), 1u);
            break;
        case FollowerCase::Refused:
            // Comparing the whole list, and not just the front box, also proves that no detail box
            // opened beneath the refusal.
            EXPECT_EQ(test_support::OpenBoxes(),
                      (std::vector<test_support::BoxView>{
                          {"現在このキャラは\nこれ以上強化できないので\n購入できません。", {"閉じる"}, "", true}}));
            break;
    }
}

// Plus and copies are added and set against the maximum. Three below with three copies lands
// exactly on it and opens the detail box; two below with three copies goes one past it and asks
// first. At the maximum, a single copy is refused outright. A follower not held goes to the detail
// box even with 20 copies.
INSTANTIATE_TEST_SUITE_P(Cases, FollowerCheck,
                         ::testing::Values(FollowerCase{"NotHeldWhateverTheQuantity", 10, 0, 20, FollowerCase::Detail},
                                           FollowerCase{"StaysBelowTheMaximum", 1, 3, 3, FollowerCase::Detail},
                                           FollowerCase{"ThreeCopiesReachTheMaximum", 1, 2, 3, FollowerCase::AskFirst},
                                           FollowerCase{"OneCopyOfAFollowerAtTheMaximum", 1, 0, 1, FollowerCase::Refused}),
                         ::testing::PrintToStringParamName());

// ---- Caps of the contents --------------------------------------------------------------------------

struct CapCase {
    const char* name;
    // Runs on the player's local database only. Nothing is bought in these cases, so the server's
    // rows need not match.
    std::string setup;  // SQL putting the player at the cap
    int contentType;
    int contentId;
    std::string message;
    // Empty for a box without buttons, which also ends the test early because there is nothing to
    // answer.
    std::vector<std::string> buttons;
};

void PrintTo(const CapCase& c, std::ostream* out) { *out << c.name; }

class ContentCap : public ShopTest, public ::testing::WithParamInterface<CapCase> {};

TEST_P(ContentCap, AContentOverItsCapShowsItsBoxInsteadOfTheDetail) {
    const CapCase& c = GetParam();
    Sql(c.setup);
    // The SQL changes the table behind the shared status object, so the object has to be read
    // again before the shop checks the gem balance against it.
    UserPlayingStatus::ReselectShared();
    // The 500 is what carries the player over: 999600 free gems become 1000100, and 9999999 VIP
    // points become 10000499.
    AddMerchandise({.id = 300, .contentType = c.contentType, .contentId = c.contentId, .quantity = 500});
    OpenShop();
    ASSERT_TRUE(TapCell(300));
    ASSERT_EQ(test_support::OpenBoxes().size(), 1u);
    EXPECT_EQ(test_support::OpenBoxes().back().message, c.message);
    EXPECT_EQ(test_support::OpenBoxes().back().buttons, c.buttons);
    EXPECT_EQ(DetailBox(), nullptr);
    if (c.buttons.empty()) return;
    // "いいえ" leaves the shop as it was; asked again, "はい" opens the detail box.
    ASSERT_TRUE(Tap("いいえ"));
    // Checked before the second tap, so the question answered below is a new one and not the first
    // left open.
    EXPECT_TRUE(test_support::OpenBoxes().empty());
    ASSERT_TRUE(TapCell(300));
    ASSERT_TRUE(Tap("はい"));
    EXPECT_NE(DetailBox(), nullptr);
}

// The two caps differ in kind: VIP points over theirs can still be bought after a yes, while gems
// over theirs get a box that offers no way on.
INSTANTIATE_TEST_SUITE_P(
    Cases, ContentCap,
    ::testing::Values(CapCase{"VipPointsAtTheirCapAskFirst",
                              "INSERT INTO UserItem (item_id, quantity) VALUES (24, 9999999)", 2, 24,
                              ShopState::VipPointOverMessage, {"はい", "いいえ"}},
                      CapCase{"GemsOverTheirCap", "UPDATE UserPlayingStatus SET free_gem = 999600", 4, 0,
                              ShopState::GemOverMessage, {}}),
    ::testing::PrintToStringParamName());

// The account has neither cleared stage 3 nor reached rank 10. Both conditions must appear in a
// single box, the stage by the name given on the merchandise row and the rank by its number.
TEST_F(ShopTest, ARowWithBothConditionsUnmetNamesTheStageAndTheRank) {
    AddMerchandise({.id = 300, .contentType = 2, .contentId = 7, .stageId = 3, .stageName = "古い神社", .rank = 10});
    OpenShop();
    ASSERT_TRUE(TapCell(300));
    EXPECT_EQ(test_support::OpenBoxes(),
              (std::vector<test_support::BoxView>{
                  {"このキャラを購入するには\n古い神社\nユーザーランク10\nをクリアする必要があります。", {"閉じる"}, "", true}}));
}

// ---- The experience balance ------------------------------------------------------------------------

struct ExperienceCase {
    const char* name;
    // Sixty-four bits wide because one case holds 3000000000, above the 2147483647 a 32-bit int
    // can hold.
    std::int64_t experience;  // the price of merchandise 2 is 3000
    bool confirms;
};

void PrintTo(const ExperienceCase& c, std::ostream* out) { *out << c.name; }

class ExperienceBalance : public ShopTest, public ::testing::WithParamInterface<ExperienceCase> {};

TEST_P(ExperienceBalance, CoversThePriceWhenNotLessThanIt) {
    // Only the local balance is set, which is enough because the test stops at the confirm or
    // shortage box and sends no purchase.
    Sql("UPDATE UserPlayingStatus SET exp = " + std::to_string(GetParam().experience));
    UserPlayingStatus::ReselectShared();
    OpenShop();
    ASSERT_TRUE(TapCell(2));
    ASSERT_TRUE(TapBuy());
    // The detail box stays open underneath, so the box under test is the second and last one,
    // whichever way the balance check went.
    ASSERT_EQ(test_support::OpenBoxes().size(), 2u);
    EXPECT_EQ(test_support::OpenBoxes().back().message,
              GetParam().confirms ? ExpTag() + "3000を消費してガチャチケットを入手します\n\nよろしいですか？"
                                  : ExpTag() + "3000が足りません\nショップで購入しますか？");
}

// 2999 and 3000 lie on either side of the price and pin the comparison as "not less than". The
// third balance would turn negative if it were narrowed to 32 bits, and the shop would then report
// a shortage.
INSTANTIATE_TEST_SUITE_P(Cases, ExperienceBalance,
                         ::testing::Values(ExperienceCase{"OneShort", 2999, false}, ExperienceCase{"ExactlyThePrice", 3000, true},
                                           ExperienceCase{"AboveTheIntRange", 3'000'000'000LL, true}),
                         ::testing::PrintToStringParamName());

// ---- Rows listed by their purchase counts ----------------------------------------------------------

struct CountCase {
    const char* name;
    int contentType;
    // Zero means no limit, as the last case shows: seven purchases made, and the row is still
    // listed with no remaining count.
    int limit;
    // Minus one is kept apart from zero because a player who has never bought the merchandise has
    // no row at all, which is not the same as a row counting zero.
    int bought;  // -1: no count row
    bool listed;
    std::string remaining;  // "" when no remaining purchases are shown
};

void PrintTo(const CountCase& c, std::ostream* out) { *out << c.name; }

class PurchaseCount : public ShopTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(PurchaseCount, ALimitedRowIsListedWhilePurchasesRemainWhateverItSells) {
    const CountCase& c = GetParam();
    // Clears any holding the sample account has of item 8, so that the "0個" expected below comes
    // from a missing row.
    Sql("DELETE FROM UserItem WHERE item_id = 8");
    // Only items need a content id here; experience and gems are amounts without one and pass 0.
    AddMerchandise({.id = 300, .contentType = c.contentType, .contentId = c.contentType == 2 ? 8 : 0, .quantity = 5,
                    .limit = c.limit});
    if (c.bought >= 0)
        Sql("INSERT INTO UserShopBasicMerchandiseCount (shop_basic_merchandise_id, buy_count) VALUES (300, " +
            std::to_string(c.bought) + ")");
    OpenShop();
    ShopMerchandiseViewBase* cell = Cell(300);
    // Settles both directions at once: a row that should be hidden must have no cell, and a listed
    // one must have one. The hidden cases have nothing more to check and return next.
    ASSERT_EQ(cell != nullptr, c.listed);
    if (!cell) return;
    // The text object is checked for being active and not for being empty, since an inactive one
    // may still hold an old text.
    EXPECT_EQ(cell->remainingNumber->gameObject()->activeSelf(), !c.remaining.empty());
    if (!c.remaining.empty()) {
        EXPECT_EQ(cell->remainingNumber->text, c.remaining);
    }
    if (c.contentType == 2) {
        // An item never held.
        EXPECT_EQ(cell->simpleDetailTitle->text, "所持数");
        EXPECT_EQ(cell->simpleDetailParam->text, "0個");
    } else {
        EXPECT_FALSE(cell->simpleDetailBg->activeSelf()) << "no detail texts";
    }
}

// What remains is the limit less the count: 3 with no row leaves 3, 3 less 2 leaves 1, and 3 less
// 3 leaves none, which takes the row off the list. The used-up case is repeated for items,
// experience and gems, as the rule must not depend on the content type.
INSTANTIATE_TEST_SUITE_P(
    Cases, PurchaseCount,
    ::testing::Values(CountCase{"ItemNoCountRow", 2, 3, -1, true, "<size=12>のこり</size>\n3個"},
                      CountCase{"ItemOneLeft", 2, 3, 2, true, "<size=12>のこり</size>\n1個"},
                      CountCase{"ItemUsedUp", 2, 3, 3, false, ""},
                      CountCase{"ExperienceUsedUp", 3, 3, 3, false, ""},
                      CountCase{"GemsOneLeft", 4, 3, 2, true, "<size=12>のこり</size>\n1個"},
                      CountCase{"GemsUsedUp", 4, 3, 3, false, ""},
                      CountCase{"UnlimitedBoughtOften", 3, 0, 7, true, ""}),
    ::testing::PrintToStringParamName());

// ---- The detail box's picture ----------------------------------------------------------------------

struct PictureCase {
    const char* name;
    int contentType;
    int contentId;
    // Zero means the merchandise names no picture of its own, and the content type then decides
    // which picture is shown.
    int imageId;
    enum { Merchandise, Character, Item } shown;
    bool description;         // the description button shows
    const char* fallback;     // the template's fallback picture put in, or null
};

void PrintTo(const PictureCase& c, std::ostream* out) { *out << c.name; }

class DetailPicture : public ShopTest, public ::testing::WithParamInterface<PictureCase> {};

TEST_P(DetailPicture, FollowsThePictureIdAndTheContent) {
    const PictureCase& c = GetParam();
    AddMerchandise({.id = 300, .contentType = c.contentType, .contentId = c.contentId, .imageId = c.imageId});
    OpenShop();
    ASSERT_TRUE(TapCell(300));
    MessageBoxMerchandiseDetail* box = DetailBox();
    ASSERT_NE(box, nullptr);
    // The pictures are read a few frames after the tap and not on the frame the box opens.
    run->Step(3);
    // Each of the three images is compared with the one expected value, so together the checks
    // prove that exactly one is visible.
    EXPECT_EQ(box->merchandiseImage->gameObject()->activeSelf(), c.shown == PictureCase::Merchandise);
    EXPECT_EQ(box->charaImage->gameObject()->activeSelf(), c.shown == PictureCase::Character);
    EXPECT_EQ(box->itemImage->gameObject()->activeSelf(), c.shown == PictureCase::Item);
    EXPECT_EQ(box->descriptionButton->gameObject()->activeSelf(), c.description);
    if (c.fallback) {
        // The follower does not exist, yet the character image is the active one, so it must hold
        // a sprite; the name then tells that it is the fallback.
        ASSERT_NE(box->charaImage->sprite, nullptr) << "no fallback picture";
        EXPECT_EQ(box->charaImage->sprite->name, c.fallback);
    }
}

// The first two cases sell the same follower and differ only in the picture id: 5 shows the
// merchandise picture, 0 the follower's own. Follower 9999 has no master row and gets the
// fallback. Experience has no picture of its own kind, so it keeps the merchandise image even with
// id 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, DetailPicture,
    ::testing::Values(PictureCase{"FollowerWithAPicture", 1, 1, 5, PictureCase::Merchandise, true, nullptr},
                      PictureCase{"FollowerThumbnail", 1, 1, 0, PictureCase::Character, true, nullptr},
                      PictureCase{"MissingFollower", 1, 9999, 0, PictureCase::Character, true,
                                  MessageBoxMerchandiseDetail::DummyFollowerSprite},
                      PictureCase{"ItemIcon", 2, 7, 0, PictureCase::Item, false, nullptr},
                      PictureCase{"ExperienceWithoutPictureId", 3, 0, 0, PictureCase::Merchandise, false, nullptr}),
    ::testing::PrintToStringParamName());

// ---- Purchases -------------------------------------------------------------------------------------

TEST_F(ShopTest, TwoFingersOnTheConfirmButtonBuyOnce) {
    OpenShop();
    // The loading overlay would take the second finger once the first has sent the purchase; kept off,
    // the second finger reaches the button and only the shop's own guard stands in the way.
    run->stacker->FindSceneController<LoadingSceneController>()->SetAutoShowDuringAPILoad(false);
    ASSERT_TRUE(TapCell(1));
    ASSERT_TRUE(TapBuy());
    ASSERT_EQ(test_support::OpenBoxes().size(), 2u);
    MessageBoxManager* boxes = MessageBoxManager::Instance();
    // Boxes are indexed from the bottom, so with two open the confirm box is at index 1.
    MessageBox* confirm = boxes->GetMessageBoxAtIndex(boxes->ActiveMessageBoxCount() - 1);
    std::vector<engine::Button*> buttons;
    // The button is looked up by its text because the test needs its position for two separate
    // touches, which a single press through the driver cannot give.
    for (engine::Button* button : confirm->GetComponentsInChildren<engine::Button>())
        for (engine::Text* text : button->GetComponentsInChildren<engine::Text>())
            if (text->text == "購入する\n" + GemTag() + "50") buttons.push_back(button);
    // Exactly one match is needed: none would mean a wrong price text, and two would leave open
    // which button is touched.
    ASSERT_EQ(buttons.size(), 1u);
    auto point = run->driver.ScreenPointOf(buttons.front()->gameObject());
    ASSERT_TRUE(point);
    // Both touches begin before the next step, so they reach the button in the same frame, before
    // an answer from the server could change anything. They are released together for the same
    // reason.
    run->driver.input().BeginTouch(0, *point);
    run->driver.input().BeginTouch(1, *point);
    run->Step();
    run->driver.input().EndTouch(0);
    run->driver.input().EndTouch(1);
    run->Step();
    ASSERT_TRUE(run->RunUntil([this] { return Messages() == std::vector<std::string>{"統率力回復薬を\n購入しました！"}; }));
    ASSERT_TRUE(Idle());
    run->Step(2);
    // The server's log is the real proof. The purchased box alone would look the same if a second
    // request had gone out.
    EXPECT_EQ(Server().Admin("GET", std::string("/requests?path=") + BuyPath)["requests"].size(), 1u);
    const std::vector<std::string> counts = ServerRows("UserShopBasicMerchandiseCount");
    ASSERT_EQ(counts.size(), 1u);
    EXPECT_NE(counts[0].find("buy_count=1"), std::string::npos) << counts[0];
    // One of the five purchases allowed is used, which leaves four.
    EXPECT_EQ(Cell(1)->remainingNumber->text, "<size=12>のこり</size>\n4個");
}

TEST_F(ShopTest, AnItemPurchaseTakesThePiecesOnBothSidesAndTheTabCountsWhatIsLeft) {
    // Rank 10 and 25 pieces of item 22, on both sides: merchandise 4 (進化の宝珠 for ten pieces) is
    // within reach.
    Sql("UPDATE UserPlayingStatus SET rank = 10");
    // The record id is repeated in the server's record below, so that both sides mean the same row
    // when the purchase changes it.
    Sql("INSERT INTO UserItem (record_id, item_id, quantity) VALUES (100, 22, 25)");
    UserPlayingStatus::ReselectShared();
    const std::vector<std::string> status = ServerRows("UserPlayingStatus");
    ASSERT_EQ(status.size(), 1u);
    std::string ranked = status[0];
    // The semicolons on both sides keep the search from matching another field whose name ends in
    // "rank" or a longer number that starts with 0.
    const size_t rank = ranked.find(";rank=0;");
    ASSERT_NE(rank, std::string::npos) << ranked;
    // Eight is the length of ";rank=0;". A wrong count would eat into the next field of the row.
    ranked.replace(rank, 8, ";rank=10;");
    // The status goes back as the server's own row text with one field changed, which leaves its
    // other fields as they were. The item is new and is given field by field.
    ojson records = ojson::array({ojson{{"class_name", "UserPlayingStatus"}, {"values", ranked}},
                                  ojson{{"class_name", "UserItem"},
                                        {"row", {{"record_id", 100}, {"item_id", 22}, {"quantity", 25}}}}});
    Server().Admin("POST", "/operations", ojson{{"access_token", accessToken}, {"update_records", records}});
    const int orbsBefore = ShopBoxes::HeldItem(9);

    OpenShop();
    // The pointer is kept across the purchase and read again at the end, so the count must be
    // refreshed on this same tab.
    ShopTab* tab = run->driver.Find("Shop/Tabs/Tab1")->GetComponent<ShopTab>();
    ASSERT_NE(tab->simplePropertyParam, nullptr);
    EXPECT_EQ(tab->simplePropertyParam->text, "25");
    const std::string tag = TextHelper::GetTagFromItemID(22);
    ASSERT_TRUE(TapCell(4));
    ASSERT_NE(DetailBox(), nullptr);
    EXPECT_EQ(DetailBox()->buyButtonText->text, tag + "10");
    EXPECT_TRUE(DetailBox()->buyButton->interactable());
    ASSERT_TRUE(TapBuy());
    ASSERT_EQ(test_support::OpenBoxes().size(), 2u);
    EXPECT_EQ(test_support::OpenBoxes().back(),
              test_support::BoxView(tag + "10を消費して進化の宝珠を入手します\n\nよろしいですか？", {"購入する\n" + tag + "10"}, "",
                                    true));
    // Emptied just before the confirm press, so a purchase sound found afterwards can only come
    // from this purchase.
    run->engine.Get<engine::AudioSystem>().ClearPlayed();
    ASSERT_TRUE(TapFrontButton());
    // Waits for the exact list of messages, so the detail and confirm boxes must have closed as
    // well.
    ASSERT_TRUE(run->RunUntil([this] { return Messages() == std::vector<std::string>{"進化の宝珠を\n購入しました！"}; }))
        << "the purchased box did not come up alone";
    std::vector<std::string> sounds;
    for (const auto& play : run->engine.Get<engine::AudioSystem>().Played()) sounds.push_back(play.clip);
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "025_purchase"), sounds.end()) << "no purchase sound";
    ASSERT_TRUE(Idle());
    run->Step(2);

    // 25 pieces less the price of ten.
    EXPECT_EQ(ShopBoxes::HeldItem(22), 15);
    EXPECT_EQ(ShopBoxes::HeldItem(9), orbsBefore + 1);
    EXPECT_EQ(tab->simplePropertyParam->text, "15") << "the tab still counts the pieces held before";
    ASSERT_NE(Cell(4), nullptr);
    EXPECT_EQ(Cell(4)->remainingNumber->text, "<size=12>のこり</size>\n98個");
    std::vector<std::string> pieces;
    // Server rows come as text. The closing semicolon keeps item 22 apart from ids that merely
    // begin with 22.
    for (const std::string& row : ServerRows("UserItem"))
        if (row.find("item_id=22;") != std::string::npos) pieces.push_back(row);
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_NE(pieces[0].find("quantity=15"), std::string::npos) << pieces[0];
}

TEST_F(ShopTest, WithoutTheNetworkTheConfirmButtonSendsNothingAndTheBoxesStay) {
    OpenShop();
    ASSERT_TRUE(TapCell(1));
    ASSERT_TRUE(TapBuy());
    auto& device = run->engine.Get<engine::Device>();
    // Switched off only once the confirm box is up, so the press on its button is the first step
    // to meet the missing network.
    device.internetReachability = engine::NetworkReachability::NotReachable;
    ASSERT_TRUE(TapFrontButton());
    // Detail, confirm and warning. Index 0 is the bottom of the stack, where the detail box must
    // still be.
    ASSERT_EQ(test_support::OpenBoxes().size(), 3u);
    EXPECT_EQ(test_support::OpenBoxes().back().message, APIManager::NotReachableMessage);
    EXPECT_NE(dynamic_cast<MessageBoxMerchandiseDetail*>(MessageBoxManager::Instance()->GetMessageBoxAtIndex(0)), nullptr);
    EXPECT_TRUE(Server().Admin("GET", std::string("/requests?path=") + BuyPath)["requests"].empty());
    // Back on the network, the same confirm button buys.
    ASSERT_TRUE(Tap("OK"));
    // "OK" closes the warning alone, which is what lets the purchase be tried again without
    // choosing the merchandise anew.
    ASSERT_EQ(test_support::OpenBoxes().size(), 2u);
    device.internetReachability = engine::NetworkReachability::ReachableViaLocalAreaNetwork;
    ASSERT_TRUE(TapFrontButton());
    ASSERT_TRUE(run->RunUntil([this] { return Messages() == std::vector<std::string>{"統率力回復薬を\n購入しました！"}; }));
    ASSERT_TRUE(Idle());
    EXPECT_EQ(ServerRows("UserShopBasicMerchandiseCount").size(), 1u);
}

TEST_F(ShopTest, TheLastPurchaseOfALimitedMerchandiseTakesItOffTheList) {
    // Four of the five purchases of merchandise 1 made, on both sides.
    Sql("INSERT INTO UserShopBasicMerchandiseCount (record_id, shop_basic_merchandise_id, buy_count) VALUES (1, 1, 4)");
    // The server counts from its own row. Without this one it would end at 1 and not at the 5
    // expected below.
    ServerOperation("UserShopBasicMerchandiseCount",
                    ojson{{"record_id", 1}, {"shop_basic_merchandise_id", 1}, {"buy_count", 4}});
    OpenShop();
    ASSERT_NE(Cell(1), nullptr);
    EXPECT_EQ(Cell(1)->remainingNumber->text, "<size=12>のこり</size>\n1個");
    ASSERT_TRUE(Purchase(1, "統率力回復薬"));
    std::vector<int> ids;
    for (ShopMerchandiseViewBase* view : Cells()) ids.push_back(view->scrollerData->MerchandiseId);
    // The other rows keep their order, and merchandise 1 is gone without the shop being opened
    // again.
    EXPECT_EQ(ids, (std::vector<int>{2, 3, 4}));
    const std::vector<std::string> counts = ServerRows("UserShopBasicMerchandiseCount");
    ASSERT_EQ(counts.size(), 1u);
    EXPECT_NE(counts[0].find("buy_count=5"), std::string::npos) << counts[0];
}

TEST_F(ShopTest, ContentsPastTheirHoldingCapArriveAtTheCap) {
    // 997 scrolls held and the shrine cleared, on both sides; the scroll set brings five more, which
    // the material checks let through.
    Sql("INSERT INTO UserItem (record_id, item_id, quantity) VALUES (100, 8, 997)");
    // 997 and five more would make 1002, so an uncapped sum on either side would show up in the
    // checks below.
    ServerOperation("UserItem", ojson{{"record_id", 100}, {"item_id", 8}, {"quantity", 997}});
    // Stage 3 is marked as cleared on both sides because the purchase is judged by the shop here
    // and again by the server.
    Sql("INSERT INTO UserStage (record_id, stage_map_schedule_id, stage_category, stage_id, stage_level, is_cleared, "
        "treasure_status, reset_at) VALUES (1, 1, 1, 3, 1, 1, 0, '2026-01-01T00:00:00.000+09:00')");
    ServerOperation("UserStage", ojson{{"record_id", 1},
                                       {"stage_map_schedule_id", 1},
                                       {"stage_category", 1},
                                       {"stage_id", 3},
                                       {"stage_level", 1},
                                       {"is_cleared", 1},
                                       {"treasure_status", 0},
                                       {"reset_at", "2026-01-01T00:00:00.000+09:00"}});
    OpenShop();
    ASSERT_NE(Cell(3), nullptr);
    EXPECT_EQ(Cell(3)->simpleDetailParam->text, "997個");
    ASSERT_TRUE(Purchase(3, "進化の巻物セット"));
    EXPECT_EQ(ShopBoxes::HeldItem(8), 999);
    // Holding the full 999 does not take the merchandise off the list, unlike using up its
    // purchases.
    ASSERT_NE(Cell(3), nullptr);
    EXPECT_EQ(Cell(3)->simpleDetailParam->text, "999個");
    std::vector<std::string> scrolls;
    for (const std::string& row : ServerRows("UserItem"))
        if (row.find("item_id=8;") != std::string::npos) scrolls.push_back(row);
    // A single row is expected, so the scrolls were added to the record already held and not
    // stored as a second one.
    ASSERT_EQ(scrolls.size(), 1u);
    EXPECT_NE(scrolls[0].find("quantity=999"), std::string::npos) << scrolls[0];
}

}  // namespace
}  // namespace game::shop_tests
