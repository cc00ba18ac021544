// The response envelope, the signature, the path joining and the masked request trace.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/DataFolder.h"
#include "engine/Engine.h"

#include "net/APIBasicResult.h"
#include "net/APIHash.h"
#include "net/APIRequestTrace.h"
#include "net/APIResult.h"
#include "net/PathUtility.h"
#include "NetTestSupport.h"

namespace net_tests {
namespace {

using engine::DateTime;
using game::APIBasicResult;

// The offset in the text has no effect on the result. The second and third cases are the same
// instant, 23:59:59 at +00:00 and 08:59:59 at +09:00, yet they must give two different clock
// readings. The last case covers a trailing Z and a fraction, where .250 becomes 250 milliseconds.
TEST(Envelope, ServerTimeKeepsTheClockReadingAndDropsTheOffset) {
    const std::pair<const char*, DateTime> cases[] = {
        {"2018-06-01T12:00:00+09:00", DateTime(2018, 6, 1, 12, 0, 0)},
        {"2019-03-31T23:59:59+00:00", DateTime(2019, 3, 31, 23, 59, 59)},
        {"2019-04-01T08:59:59+09:00", DateTime(2019, 4, 1, 8, 59, 59)},
        {"2020-01-01T00:00:00-05:00", DateTime(2020, 1, 1, 0, 0, 0)},
        {"2024-05-01T12:00:00.250Z", DateTime(2024, 5, 1, 12, 0, 0, 250)},
    };
    for (const auto& [text, clock] : cases) {
        // Adds the input text to any failure below, including the ASSERT, which would end the
        // whole test and not just this round.
        SCOPED_TRACE(text);
        APIBasicResult result;
        result.SetText(Envelope(1, {}, "", ojson::array(), text));
        ASSERT_FALSE(result.HasError());
        EXPECT_EQ(result.ServerTime().Ticks(), clock.Ticks()) << "the clock reading is kept";
        // The reference offset is expected even for the -05:00 and Z inputs.
        EXPECT_EQ(result.ServerTime().Offset(), APIBasicResult::ReferenceOffset())
            << "read as a time of the reference zone";
    }
}

TEST(Envelope, FieldsAreReadAndMissingKeysKeepTheirValueFromConstruction) {
    APIBasicResult full;
    ojson operations = ojson::parse(R"([
        {"update_records": [{"class_name": "UserItem", "values": "record_id=5;item_id=3;count=2"},
                            {"class_name": "UserPlayingStatus", "values": "record_id=1;rank=105"}],
         "operation_id": 3000000000},
        {"update_records": [], "operation_id": 7}])");
    // Only the operations are passed in, so the version values checked below come from the
    // Envelope helper. Changing its defaults means changing these lines as well.
    full.SetText(Envelope(1, {}, "", operations));
    EXPECT_EQ(full.ResponseCode(), game::ResponseCode::Ok);
    EXPECT_EQ(full.latest_client_version, "1.2.3");
    EXPECT_EQ(full.force_update_client_version, "1.0.0");
    EXPECT_EQ(full.latest_master_data_bundle_version_code, 5);
    EXPECT_EQ(full.force_update_master_data_bundle_version_code, 4);
    EXPECT_EQ(full.latest_asset_bundle_version_code, 7);
    EXPECT_EQ(full.force_update_asset_bundle_version_code, 6);
    ASSERT_EQ(full.user_data_update_operations.size(), 2u);
    // 3000000000 is above the 32-bit limit of 2147483647, so the id needs a 64-bit field.
    EXPECT_EQ(full.user_data_update_operations[0].operation_id, 3000000000LL);
    ASSERT_EQ(full.user_data_update_operations[0].update_records.size(), 2u);
    EXPECT_EQ(full.user_data_update_operations[0].update_records[1].class_name, "UserPlayingStatus");
    EXPECT_EQ(full.user_data_update_operations[0].update_records[1].values, "record_id=1;rank=105");
    EXPECT_EQ(full.user_data_update_operations[1].operation_id, 7);

    APIBasicResult sparse;
    // Holds only a code, a time and a null message. The null must read as an empty string, not as
    // malformed data, and the missing keys leave "", 0 and an empty list.
    const std::string body = R"({"response_code":1,"server_time":"2024-05-01T12:00:00+09:00","error_message":null})";
    sparse.SetText(body);
    EXPECT_FALSE(sparse.HasError());
    EXPECT_EQ(sparse.Text(), body);
    EXPECT_EQ(sparse.latest_client_version, "");
    EXPECT_EQ(sparse.latest_asset_bundle_version_code, 0);
    EXPECT_TRUE(sparse.user_data_update_operations.empty());
    EXPECT_EQ(sparse.ErrorMessage(), "");

    // Read again: the fields of the first text do not linger.
    full.SetText(body);
    // The same object held two operations and the version "1.2.3" before this read, so anything
    // left over would be caught here.
    EXPECT_TRUE(full.user_data_update_operations.empty());
    EXPECT_EQ(full.latest_client_version, "");
}

// The last code has no enum name; it must come through as its own number and not be folded into
// Unknown.
TEST(Envelope, CodesOtherThanOneAreErrorsAndUnnamedValuesAreKept) {
    const std::pair<int, game::ResponseCode> cases[] = {
        {2, game::ResponseCode::ServerMaintenance},   {3, game::ResponseCode::InvalidAccessToken},
        {1011, game::ResponseCode::AlreadyReceived},  {10015, game::ResponseCode::Collision},
        {424242, static_cast<game::ResponseCode>(424242)},
    };
    for (const auto& [code, expected] : cases) {
        APIBasicResult result;
        result.SetText(Envelope(code, {}, "the server's text"));
        EXPECT_TRUE(result.HasError()) << code;
        EXPECT_EQ(result.ResponseCode(), expected);
        EXPECT_EQ(result.ErrorMessage(), "the server's text");
    }
    // A failure reply without server_time still reports its own code and message. The missing time
    // must not hide the server's reason.
    APIBasicResult failureWithoutTime;
    failureWithoutTime.SetText(R"({"response_code":8,"error_message":"bad form"})");
    EXPECT_EQ(failureWithoutTime.ResponseCode(), game::ResponseCode::InvalidParams);
    EXPECT_EQ(failureWithoutTime.ErrorMessage(), "bad form");
}

// One result object is read four times, so each malformed text also has to clear what the earlier
// read stored.
TEST(Envelope, TypedResponseDataIsReadAndMalformedDataIsNoEnvelope) {
    // A local response type: the macro lists the fields to be read, and a key outside that list,
    // such as "unknown" below, is ignored.
    struct Data {
        std::string access_token;
        std::int64_t big = 0;
        API_FIELDS(Data, API_FIELD(access_token), API_FIELD(big))
    };
    game::APIResult<Data> result;
    // 9007199254740993 is 2 to the power of 53 plus 1, the first whole number a double cannot
    // hold; read through a double it would end in 992.
    result.SetText(Envelope(1, {{"access_token", "abc"}, {"big", 9007199254740993LL}, {"unknown", true}}));
    EXPECT_FALSE(result.HasError());
    EXPECT_EQ(result.ResponseData().access_token, "abc");
    EXPECT_EQ(result.ResponseData().big, 9007199254740993LL);

    // A number where a string is expected makes the whole text malformed: the code becomes Unknown
    // although the envelope said 1, and the "abc" of the read before is gone.
    result.SetText(Envelope(1, {{"access_token", 12}}));
    EXPECT_EQ(result.ResponseCode(), game::ResponseCode::Unknown);
    EXPECT_EQ(result.ResponseData().access_token, "") << "nothing of a malformed text stays";
    EXPECT_TRUE(result.user_data_update_operations.empty());

    // 1e3 equals 1000 but is a floating-point number in JSON, and an integer field refuses it
    // instead of converting.
    result.SetText(R"({"response_code":1,"server_time":"2024-05-01T12:00:00+09:00","response_data":{"big":1e3}})");
    EXPECT_EQ(result.ResponseCode(), game::ResponseCode::Unknown);
    result.SetText(
        R"({"response_code":1,"server_time":"2024-05-01T12:00:00+09:00","latest_asset_bundle_version_code":3000000000})");
    EXPECT_EQ(result.ResponseCode(), game::ResponseCode::Unknown) << "a number that does not fit an int";
}

// One leading slash of the path is dropped before joining. "//rooted" therefore still starts with
// a slash, counts as rooted and replaces the base, giving "/rooted". An empty base adds no slash,
// an empty path leaves the base unchanged, and backslashes on either side turn into forward
// slashes.
TEST(PathUtility, CombineWithSlashJoinsLikeFilePathsWithForwardSlashes) {
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"api/", "/user/create", "api/user/create"},
        {"api", "/user/create", "api/user/create"},
        {"api/", "/user_data", "api/user_data"},
        {"api", "user_data", "api/user_data"},
        {"http://127.0.0.1:8080/api/", "/gacha/draw", "http://127.0.0.1:8080/api/gacha/draw"},
        {"", "/user_data", "user_data"},
        {"api", "//rooted", "/rooted"},
        {"api\\v1", "user\\data", "api/v1/user/data"},
        {"api/", "", "api/"},
    };
    for (const auto& [base, path, joined] : cases) {
        EXPECT_EQ(game::PathUtility::CombineWithSlash(base, path), joined) << base << " + " << path;
    }
}

TEST(PathUtility, FileDirectoryIsTheCanonicalPathOfTheDataFolder) {
    engine::Engine engine;
    // The process id keeps test processes running at the same time out of each other's folder.
    auto root = std::filesystem::path(testing::TempDir()) / ("net-files-" + std::to_string(getpid()));
    // Clears leftovers first, since creating the symlink throws if the link already exists.
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "real");
    std::filesystem::create_directory_symlink(root / "real", root / "link");
    // The path has both a symlink and a "..", so returning it as it was set would fail the
    // comparison.
    engine.Get<engine::DataFolder>().SetPath((root / "link" / ".." / "link").string());
    // The expected side is made canonical too, because the temporary folder may itself lie behind
    // a symlink.
    EXPECT_EQ(game::PathUtility::GetFileDirectoryPath(), std::filesystem::canonical(root / "real").string());
    std::filesystem::remove_all(root);
}

// The digests are lower-case hex. The keys of 131 bytes are longer than the 128-byte block of
// SHA-512, so HMAC hashes them first; the shorter keys take the other way.
TEST(APIHash, Rfc4231VectorsOfHmacSha512) {
    const std::tuple<std::string, std::string, const char*> cases[] = {
        {std::string(20, '\x0b'), "Hi There",
         "87aa7cdea5ef619d4ff0b4241a1d6cb02379f4e2ce4ec2787ad0b30545e17cdedaa833b7d6b8a702038b274eaea3f4e4be9d914eeb61f1"
         "702e696c203a126854"},
        {"Jefe", "what do ya want for nothing?",
         "164b7a7bfcf819e2e395fbe73b56e0a387bd64222e831fd610270cd7ea2505549758bf75c05a994a6d034f65f8f0e6fdcaeab1a34d4a6b"
         "4b636e070a38bce737"},
        {std::string(20, '\xaa'), std::string(50, '\xdd'),
         "fa73b0089d56a284efb0f0756c890be9b1b5dbdd8ee81a3655f83e33b2279d39bf3e848279a722c806b485a47e67c807b946a337bee894"
         "2674278859e13292fb"},
        {"\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a\x0b\x0c\x0d\x0e\x0f\x10\x11\x12\x13\x14\x15\x16\x17\x18\x19",
         std::string(50, '\xcd'),
         "b0ba465637458c6990e5a8c5f61d4af7e576d97ff94b872de76f8050361ee3dba91ca5c11aa25eb4d679275cc5788063a5f19741120c4f"
         "2de2adebeb10a298dd"},
        {std::string(131, '\xaa'), "Test Using Larger Than Block-Size Key - Hash Key First",
         "80b24263c7c1a3ebb71493c1dd7be8b49b46d1f41b4aeec1121b013783f8f3526b56d037e05f2598bd0fd2215d6a1e5295e64f73f63f0a"
         "ec8b915a985d786598"},
        {std::string(131, '\xaa'),
         "This is a test using a larger than block-size key and a larger than block-size data. The key needs to be "
         "hashed before being used by the HMAC algorithm.",
         "e37b6a775dc87dbaa4dfa9f96e5e3ffddebd71f8867289865df5a32d20cdc944b6022cac3c4982b10d5eeb55c3e4de15134676fb6de044"
         "6065c97440fa8c6a58"},
    };
    for (const auto& [key, data, digest] : cases) EXPECT_EQ(game::APIHash::HmacSha512Hex(key, data), digest);
}

TEST(APIHash, SignsWithTheConfiguredKeyOverBodyAndPath) {
    // A key of the real key's shape (several lines) given through the environment, as a build may.
    ASSERT_EQ(setenv("CLIENT_API_HASH_KEY", "lane-battle signing key\nsecond line of the key", 1), 0);
    // The signed text is the body followed directly by the path, with no separator; the two
    // literals join into one string.
    std::string signature = game::APIHash::Get(R"({"platform":2,"device_name":"Pixel 7"})"
                                               "/user/create");
    // The environment belongs to the whole process, so the key is removed before the checks to
    // keep it from later tests.
    unsetenv("CLIENT_API_HASH_KEY");
    EXPECT_EQ(signature,
              "2cdf68a6b94c62115a8afc87488eb27fe1f863fed2ba591932f5ebbf9a763cb55719aa57f3e69333b87d12162d5abcaaa75da4"
              "8ac48a273c13a8c5c3c6319f83");
    // SHA-512 gives 64 bytes, written as two hex digits each.
    EXPECT_EQ(signature.size(), 128u);
}

TEST(APIRequestTrace, MasksSecretHeadersFieldsAndUserRows) {
    std::map<std::string, std::string> headers = {
        {"Access-Token", "tok-1"}, {"Api-Hash", "hash-2"}, {"Client-Version", "1.0.0"}};
    // Places secrets at different depths: inside the values text of a User row, in a nested object
    // and at the top level. The UserItem row is there to show that ordinary rows stay readable.
    const std::string form = R"({"user_data_update_operations":[{"update_records":[)"
                             R"({"class_name":"User","values":"record_id=1;secret=\"sec-3\";user_code=123"},)"
                             R"({"class_name":"UserItem","values":"record_id=4;item_id=5"}]}],)"
                             R"("nested":{"access_token":"tok-4","transfer_code":"code-5","transfer_password":"pw-6"},)"
                             R"("secret":"sec-7"})";
    std::string trace = game::APIRequestTrace::Describe("https://h/api/user_data/update", form, headers);
    // user_code isn't masked by its field name elsewhere; it must vanish because the values of a
    // User row are hidden.
    for (const char* secret : {"tok-1", "hash-2", "sec-3", "tok-4", "code-5", "pw-6", "sec-7", "user_code=123"})
        EXPECT_EQ(trace.find(secret), std::string::npos) << secret << " in " << trace;
    // Guards against masking too much: the address, harmless headers and the names of masked
    // fields must remain, with **** in place of the value.
    for (const char* shown : {"https://h/api/user_data/update", "Client-Version: 1.0.0", "record_id=4;item_id=5",
                              "Access-Token: ****", "Api-Hash: ****", "\"secret\":\"****\""})
        EXPECT_NE(trace.find(shown), std::string::npos) << shown << " missing from " << trace;

    // Text that can't be parsed has no fields to mask, so it is replaced as a whole and none of it
    // reaches the trace.
    EXPECT_EQ(game::APIRequestTrace::MaskForm("not json secret"), "(not JSON)");
}

}  // namespace
}  // namespace net_tests
