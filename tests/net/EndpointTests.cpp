// The endpoint catalogue: the paths, the exact form JSON of each endpoint and the reading of sample
// responses.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "net/Endpoints.h"
#include "NetTestSupport.h"

namespace net_tests {
namespace {

using namespace game;

// Builds a new request of endpoint E, lets the optional callback set its form, and returns the
// body the request would send. The default argument is an empty std::function, which would throw
// if called, hence the test before the call. Without a callback the result shows what an untouched
// form looks like.
template <class E>
std::string FormText(const std::function<void(typename E::Form&)>& fill = {}) {
    auto request = E::CreateRequest();
    if (fill) fill(request->Form);
    return request->GetFormBytes();
}

// Feeds data to a new request as the response data of an envelope with code 1, the success code,
// and returns that request. The caller passes in the shared_ptr because the returned reference
// points into the object it owns: the holder must stay in scope as long as anything bound to the
// result is used.
template <class E>
typename E::Request& Parsed(std::shared_ptr<typename E::Request>& holder, const std::string& data) {
    holder = E::CreateRequest();
    holder->ApplyResult(Envelope(1, ojson::parse(data)));
    // This check doesn't stop the test, so a failed read still returns the request and the
    // caller's comparisons run too. The endpoint's path in the message tells which read failed.
    EXPECT_FALSE(holder->HasError()) << E::URL();
    return *holder;
}

// ElementsAre compares by position and by count, so an endpoint added to the first list needs its
// path at the same index in the second.
TEST(Endpoints, ThePathsOfTheCatalogue) {
    const std::vector<std::string_view> paths = {
        UserCreateAPI::URL(),
        UserAccessTokenUpdateAPI::URL(),
        GetUserDataAPI::URL(),
        UserDataUpdateAPI::URL(),
        OperationFinishAPI::URL(),
        MasterDataBundleDifferenceAPI::URL(),
        AssetBundleDifferenceAPI::URL(),
        GachaDrawAPI::URL(),
        GachaMaintenanceAPI::URL(),
        ShopMaintenanceAPI::URL(),
        ShopBasicMerchandiseBuyAPI::URL(),
        ShopLotteryMerchandiseBuyAPI::URL(),
        UserDailyPresentReceiveAPI::URL(),
        UserInboxPresentListAPI::URL(),
        UserInboxPresentReceiveAPI::URL(),
        LoginBonusReceiveAPI::URL(),
        UserStaminaChargeAPI::URL(),
        UserStageContinueAPI::URL(),
        MissionReceiveAPI::URL(),
        LibraryReadAPI::URL(),
        TransferEntryAPI::URL(),
        TransferFinishAPI::URL(),
        TransferCancelAPI::URL(),
    };
    EXPECT_THAT(paths, ::testing::ElementsAre(
                           "/user/create", "/user/access_token/update", "/user_data", "/user_data/update",
                           "/operation/finish", "/master_data_bundle/difference", "/asset_bundle/difference",
                           "/gacha/draw", "/gacha/maintenance", "/shop/maintenance", "/shop/basic/merchandise/buy",
                           "/shop/lottery/merchandise/buy", "/user/daily_present/receive", "/user/inbox_present/list",
                           "/user/inbox_present/receive", "/login_bonus/receive", "/user/stamina/charge",
                           "/user/stage/continue", "/mission/receive", "/library/read", "/transfer/entry",
                           "/transfer/finish", "/transfer/cancel"));
    // A created request must report the same path as the static function of its endpoint.
    EXPECT_EQ(GachaDrawAPI::CreateRequest()->URL(), "/gacha/draw");
}

// The bodies are compared as whole strings, so a reordered field, an added space or a different
// default breaks a case. The unset cases pin the values of an untouched form: numbers are 0,
// strings and lists are empty, and class_name is null rather than "".
TEST(Endpoints, FormsAreCompactJsonInDeclarationOrder) {
    struct Case {
        const char* endpoint;
        // Owns its text because FormText returns a temporary string; the other two members point
        // to literals, which outlive the table.
        std::string actual;
        const char* expected;
    };
    const Case cases[] = {
        {"/user/create", FormText<UserCreateAPI>([](auto& f) {
             f.platform = Platform::Android;
             f.device_name = "Pixel 7 \"ぽむた\"";
         }),
         R"({"platform":2,"device_name":"Pixel 7 \"ぽむた\""})"},
        {"/user/create unset", FormText<UserCreateAPI>(), R"({"platform":0,"device_name":""})"},
        {"/user/access_token/update", FormText<UserAccessTokenUpdateAPI>([](auto& f) { f.secret = "s3cr3t"; }),
         R"({"secret":"s3cr3t"})"},
        {"/user_data unset", FormText<GetUserDataAPI>(), R"({"class_name":null})"},
        {"/user_data", FormText<GetUserDataAPI>([](auto& f) { f.class_name = "UserItem"; }),
         R"({"class_name":"UserItem"})"},
        {"/user_data/update", FormText<UserDataUpdateAPI>([](auto& f) {
             // The braces nest as one operation, its list of update records, then each record as
             // class name and values. The values text is itself a JSON string, so the quotes
             // around the name come out escaped. An operation sent this way carries no
             // operation_id, unlike the operations that arrive in an envelope.
             f.user_data_update_operations.push_back(
                 {{{"UserItem", "record_id=5;item_id=3;count=2"}, {"User", "record_id=1;name=\"ぽむた\""}}});
         }),
         R"({"user_data_update_operations":[{"update_records":[{"class_name":"UserItem","values":"record_id=5;item_id=3;count=2"},)"
         R"({"class_name":"User","values":"record_id=1;name=\"ぽむた\""}]}]})"},
        {"/user_data/update synchronisation", FormText<UserDataUpdateAPI>(), R"({"user_data_update_operations":[]})"},
        {"/operation/finish", FormText<OperationFinishAPI>([](auto& f) { f.operation_id = 3000000000LL; }),
         R"({"operation_id":3000000000})"},
        {"/master_data_bundle/difference", FormText<MasterDataBundleDifferenceAPI>(), "{}"},
        {"/asset_bundle/difference unset", FormText<AssetBundleDifferenceAPI>(), R"({"start_index":0,"record_count":0})"},
        {"/asset_bundle/difference", FormText<AssetBundleDifferenceAPI>([](auto& f) {
             // Both numbers are 0 when left alone, as the case before shows, so the caller has to
             // choose the range it asks for.
             f.start_index = 100;
             f.record_count = 50;
         }),
         R"({"start_index":100,"record_count":50})"},
        {"/gacha/draw", FormText<GachaDrawAPI>([](auto& f) {
             f.gacha_id = 12;
             f.is_multiple = true;
         }),
         R"({"gacha_id":12,"is_multiple":true})"},
        {"/gacha/maintenance", FormText<GachaMaintenanceAPI>(), "{}"},
        {"/shop/maintenance", FormText<ShopMaintenanceAPI>(), "{}"},
        {"/shop/basic/merchandise/buy",
         FormText<ShopBasicMerchandiseBuyAPI>([](auto& f) { f.shop_basic_merchandise_id = 301; }),
         R"({"shop_basic_merchandise_id":301})"},
        {"/shop/lottery/merchandise/buy", FormText<ShopLotteryMerchandiseBuyAPI>([](auto& f) {
             f.shop_lottery_id = 2;
             f.shop_lottery_merchandise_id = 21;
         }),
         R"({"shop_lottery_id":2,"shop_lottery_merchandise_id":21})"},
        {"/user/daily_present/receive",
         FormText<UserDailyPresentReceiveAPI>([](auto& f) { f.daily_present_id = 4; }), R"({"daily_present_id":4})"},
        {"/user/inbox_present/list", FormText<UserInboxPresentListAPI>(), "{}"},
        {"/user/inbox_present/receive",
         FormText<UserInboxPresentReceiveAPI>([](auto& f) { f.present_codes = {10, 11, 2147483647}; }),
         R"({"present_codes":[10,11,2147483647]})"},
        {"/user/inbox_present/receive none", FormText<UserInboxPresentReceiveAPI>(), R"({"present_codes":[]})"},
        {"/login_bonus/receive", FormText<LoginBonusReceiveAPI>(), "{}"},
        {"/user/stamina/charge", FormText<UserStaminaChargeAPI>(), "{}"},
        {"/user/stage/continue", FormText<UserStageContinueAPI>(), "{}"},
        {"/mission/receive", FormText<MissionReceiveAPI>([](auto& f) { f.mission_id = 7001; }),
         R"({"mission_id":7001})"},
        {"/library/read", FormText<LibraryReadAPI>([](auto& f) { f.follower_id = -3; }), R"({"follower_id":-3})"},
        {"/transfer/entry", FormText<TransferEntryAPI>([](auto& f) { f.transfer_password = "pw"; }),
         R"({"transfer_password":"pw"})"},
        {"/transfer/finish", FormText<TransferFinishAPI>([](auto& f) {
             f.transfer_code = "ABCD1234";
             f.transfer_password = "pw";
             // Platform and device name are sent here just as in /user/create, but after the code
             // and the password, since the order follows this form's own fields.
             f.platform = Platform::Android;
             f.device_name = "SO-41B";
         }),
         R"({"transfer_code":"ABCD1234","transfer_password":"pw","platform":2,"device_name":"SO-41B"})"},
        {"/transfer/cancel", FormText<TransferCancelAPI>(), "{}"},
    };
    // All the bodies are already built when the loop starts. EXPECT lets the remaining cases run
    // after a mismatch, and the label tells the unset variants from the filled ones.
    for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected) << c.endpoint;
}

// Each endpoint has its own request type, so each read needs a holder of its own. The holders live
// until the end of the test, which keeps references such as issued and tables valid.
TEST(Endpoints, AccountResponsesAreRead) {
    std::shared_ptr<UserCreateAPI::Request> create;
    EXPECT_EQ(Parsed<UserCreateAPI>(create, R"({"access_token":"tok"})").Result.ResponseData().access_token, "tok");
    std::shared_ptr<UserAccessTokenUpdateAPI::Request> renew;
    EXPECT_EQ(Parsed<UserAccessTokenUpdateAPI>(renew, R"({"access_token":"t2"})").Result.ResponseData().access_token,
              "t2");
    std::shared_ptr<TransferFinishAPI::Request> finish;
    EXPECT_EQ(Parsed<TransferFinishAPI>(finish, R"({"access_token":"t3"})").Result.ResponseData().access_token, "t3");
    std::shared_ptr<TransferEntryAPI::Request> entry;
    const auto& issued = Parsed<TransferEntryAPI>(entry, R"({"transfer_code":"ABCD1234","expiration_at":"2024-05-08T12:00:00+09:00"})")
                             .Result.ResponseData();
    EXPECT_EQ(issued.transfer_code, "ABCD1234");
    // The expiry stays the text that was sent, offset included; it isn't turned into a time as the
    // envelope's server_time is.
    EXPECT_EQ(issued.expiration_at, "2024-05-08T12:00:00+09:00");

    std::shared_ptr<GetUserDataAPI::Request> data;
    // The second table has no records on purpose: it must still appear as an entry with an empty
    // list, not be dropped.
    const auto& tables = Parsed<GetUserDataAPI>(data, R"({"tables":[
        {"class_name":"User","records":["record_id=1;user_code=123456789"]},
        {"class_name":"UserItem","records":[]}]})")
                             .Result.ResponseData()
                             .tables;
    // ASSERT ends the test here if the size is wrong, because the lines below index into the
    // vector.
    ASSERT_EQ(tables.size(), 2u);
    EXPECT_EQ(tables[0].class_name, "User");
    // A record stays one string of key=value pairs; this read doesn't split it into columns.
    EXPECT_THAT(tables[0].records, ::testing::ElementsAre("record_id=1;user_code=123456789"));
    EXPECT_TRUE(tables[1].records.empty());

    // Endpoints without a response read an empty object, and no object at all.
    std::shared_ptr<UserStaminaChargeAPI::Request> charge;
    // The returned request is ignored, as the check that matters is the HasError test inside
    // Parsed.
    Parsed<UserStaminaChargeAPI>(charge, "{}");
    std::shared_ptr<OperationFinishAPI::Request> ack;
    Parsed<OperationFinishAPI>(ack, "null");
}

// The two difference endpoints look alike but differ in types: version_code of a bundle is text in
// the master data reply and a number in the asset reply.
TEST(Endpoints, DifferenceResponsesAreRead) {
    std::shared_ptr<MasterDataBundleDifferenceAPI::Request> master;
    const auto& m = Parsed<MasterDataBundleDifferenceAPI>(master, R"({
        "cloudfront_cookie":"CloudFront-Policy:p,CloudFront-Signature:s,CloudFront-Key-Pair-Id:k",
        "master_data_bundle_version_code":3,
        "master_data_bundles":[{"class_name":"Follower","path":"Follower.json","version_code":"3","size":2048,
                                "url":"3/Follower.json"}]})")
                        .Result.ResponseData();
    // The cookie arrives as one string with its three comma-separated parts still joined.
    EXPECT_EQ(m.cloudfront_cookie, "CloudFront-Policy:p,CloudFront-Signature:s,CloudFront-Key-Pair-Id:k");
    EXPECT_EQ(m.master_data_bundle_version_code, 3);
    ASSERT_EQ(m.master_data_bundles.size(), 1u);
    EXPECT_EQ(m.master_data_bundles[0].class_name, "Follower");
    EXPECT_EQ(m.master_data_bundles[0].path, "Follower.json");
    EXPECT_EQ(m.master_data_bundles[0].version_code, "3");
    EXPECT_EQ(m.master_data_bundles[0].size, 2048);
    EXPECT_EQ(m.master_data_bundles[0].url, "3/Follower.json");

    std::shared_ptr<AssetBundleDifferenceAPI::Request> assets;
    // One entry is live and one is deleted, so both values of is_deleted are read. The first also
    // has an empty path, which must not count as an error.
    const auto& a = Parsed<AssetBundleDifferenceAPI>(assets, R"({
        "cloudfront_cookie":"c","asset_bundle_version_code":9,"record_total_count":2,
        "asset_bundles":[{"id":1,"platform":2,"path":"","name":"Android","version_code":9,"size":512,
                          "crc":"-1234567","url":"Android/Android","is_deleted":false},
                         {"id":2,"platform":2,"path":"chara","name":"chara_001","version_code":8,"size":70000,
                          "crc":"99","url":"Android/chara_001","is_deleted":true}]})")
                        .Result.ResponseData();
    EXPECT_EQ(a.cloudfront_cookie, "c");
    EXPECT_EQ(a.asset_bundle_version_code, 9);
    EXPECT_EQ(a.record_total_count, 2);
    ASSERT_EQ(a.asset_bundles.size(), 2u);
    EXPECT_EQ(a.asset_bundles[0].name, "Android");
    // The number 2 maps to the same enum value that the forms write as 2.
    EXPECT_EQ(a.asset_bundles[0].platform, Platform::Android);
    // The checksum is text and may carry a minus sign, so it has to be compared as a string.
    EXPECT_EQ(a.asset_bundles[0].crc, "-1234567");
    EXPECT_FALSE(a.asset_bundles[0].is_deleted);
    EXPECT_EQ(a.asset_bundles[1].id, 2);
    EXPECT_EQ(a.asset_bundles[1].path, "chara");
    EXPECT_EQ(a.asset_bundles[1].version_code, 8);
    EXPECT_EQ(a.asset_bundles[1].size, 70000);
    EXPECT_EQ(a.asset_bundles[1].url, "Android/chara_001");
    EXPECT_TRUE(a.asset_bundles[1].is_deleted);
}

// Between them the samples pin these content type numbers: 1 Follower, 2 Item, 4 FreeGem, 5 PayGem
// and 6 Facility. Renumbering the enum would change how replies are understood.
TEST(Endpoints, GachaPresentAndBonusResponsesAreRead) {
    std::shared_ptr<GachaDrawAPI::Request> draw;
    const auto& d = Parsed<GachaDrawAPI>(draw, R"({
        "prizes":[{"content_type":1,"content_id":101,"user_stock_content_record_id":4294967296}],
        "reward_contents":[{"id":5,"group_id":6,"priority":1,"content_type":2,"content_id":30,"quantity":3}],
        "changed_items":[{"item_id":30,"quantity":13}]})")
                        .Result.ResponseData();
    ASSERT_EQ(d.prizes.size(), 1u);
    EXPECT_EQ(d.prizes[0].content_type, ContentType::Follower);
    EXPECT_EQ(d.prizes[0].content_id, 101);
    // 4294967296 is 2 to the power of 32, one more than an unsigned 32-bit number can hold; cut to
    // 32 bits it would read as 0.
    EXPECT_EQ(d.prizes[0].user_stock_content_record_id, 4294967296LL);
    ASSERT_EQ(d.reward_contents.size(), 1u);
    // The six numbers in the sample all differ except content_id and item_id of the changed item,
    // so two swapped reward fields would show up.
    const RewardContent& reward = d.reward_contents[0];
    EXPECT_EQ(reward.id, 5);
    EXPECT_EQ(reward.group_id, 6);
    EXPECT_EQ(reward.priority, 1);
    EXPECT_EQ(reward.content_type, ContentType::Item);
    EXPECT_EQ(reward.content_id, 30);
    EXPECT_EQ(reward.quantity, 3);
    ASSERT_EQ(d.changed_items.size(), 1u);
    EXPECT_EQ(d.changed_items[0].item_id, 30);
    EXPECT_EQ(d.changed_items[0].quantity, 13);

    std::shared_ptr<UserDailyPresentReceiveAPI::Request> daily;
    const auto& rewards = Parsed<UserDailyPresentReceiveAPI>(daily, R"({"reward_contents":[
        {"id":1,"group_id":2,"priority":3,"content_type":4,"content_id":0,"quantity":50}]})")
                              .Result.ResponseData()
                              .reward_contents;
    ASSERT_EQ(rewards.size(), 1u);
    // Gems come with content_id 0 in these samples; the type and the quantity carry the meaning.
    EXPECT_EQ(rewards[0].content_type, ContentType::FreeGem);
    EXPECT_EQ(rewards[0].quantity, 50);

    std::shared_ptr<UserInboxPresentListAPI::Request> list;
    const auto& inbox = Parsed<UserInboxPresentListAPI>(list, R"({"inbox_presents":[
        {"present_code":77,"message":"メンテナンスのお詫び","content_type":5,"content_id":0,"quantity":100,
         "presented_at":"2024-05-01T12:00:00+09:00"}]})")
                            .Result.ResponseData()
                            .inbox_presents;
    ASSERT_EQ(inbox.size(), 1u);
    // The present code is what the receive form later takes in its present_codes list.
    EXPECT_EQ(inbox[0].present_code, 77);
    EXPECT_EQ(inbox[0].message, "メンテナンスのお詫び");
    EXPECT_EQ(inbox[0].content_type, ContentType::PayGem);
    EXPECT_EQ(inbox[0].quantity, 100);
    // Kept as the text that was sent, offset included, like the transfer expiry.
    EXPECT_EQ(inbox[0].presented_at, "2024-05-01T12:00:00+09:00");

    std::shared_ptr<UserInboxPresentReceiveAPI::Request> receive;
    const auto& presents = Parsed<UserInboxPresentReceiveAPI>(receive, R"({"presents":[
        {"content_type":6,"content_id":3,"quantity":1}]})")
                               .Result.ResponseData()
                               .presents;
    ASSERT_EQ(presents.size(), 1u);
    EXPECT_EQ(presents[0].content_type, ContentType::Facility);
    EXPECT_EQ(presents[0].content_id, 3);

    std::shared_ptr<LoginBonusReceiveAPI::Request> bonus;
    // The entries are not sorted by id: bonus 2 comes before bonus 1, and the checks below expect
    // the order of the reply to be kept.
    const auto& bonuses = Parsed<LoginBonusReceiveAPI>(bonus, R"({"received_login_bonuses":[
        {"is_multiple":true,"login_bonus_id":2,"login_count":7},
        {"is_multiple":false,"login_bonus_id":1,"login_count":1}]})")
                              .Result.ResponseData()
                              .received_login_bonuses;
    ASSERT_EQ(bonuses.size(), 2u);
    EXPECT_TRUE(bonuses[0].is_multiple);
    EXPECT_EQ(bonuses[0].login_bonus_id, 2);
    EXPECT_EQ(bonuses[0].login_count, 7);
    EXPECT_FALSE(bonuses[1].is_multiple);
}

// Follows one id through both directions: read from an envelope, copied into the form of the
// acknowledgement and written out again. A narrower type at any of these steps would change it.
TEST(Endpoints, OperationIdAboveThe32BitRangeTravelsUnchangedToItsAcknowledgement) {
    APIBasicResult envelope;
    // The id is the largest signed 64-bit value. A detour through a double would round it up to
    // 9223372036854775808, which no longer fits.
    envelope.SetText(Envelope(1, {}, "",
                              ojson::parse(R"([{"update_records":[],"operation_id":9223372036854775807}])")));
    ASSERT_EQ(envelope.user_data_update_operations.size(), 1u);
    auto ack = OperationFinishAPI::CreateRequest();
    ack->Form.operation_id = envelope.user_data_update_operations[0].operation_id;
    EXPECT_EQ(ack->GetFormBytes(), R"({"operation_id":9223372036854775807})");
}

}  // namespace
}  // namespace net_tests
