// The API manager with an in-process transport: which paths the journal goes ahead of, what a bare
// envelope leaves in the version values, and the contact mail.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "APIManagerTestSupport.h"
#include "data/Prefs.h"
#include "engine/Configuration.h"
#include "engine/Uri.h"
#include "net/DataUpdateValidator.h"
#include "net/Mailer.h"

namespace net_tests {
namespace {

using game::DatabaseAccess;
using game::DatabaseAccessServices;

// Runs the manager with a transport that lives in the test. Requests pile up in `sent` and stay
// open until the test calls Answer, and Frames then gives the manager its turn to take the answer
// in. A test that forgets either step sees a queue that stands still.
class APIManagerInProcessTest : public APIManagerTest {
protected:
    void SetUp() override {
        APIManagerTest::SetUp();
        // A failed ASSERT in the base SetUp leaves that function alone, not this one, so without
        // the check the manager would be set up on a half-built base.
        if (HasFatalFailure()) return;
        InitializeManager("https://api.example.test/api/");
        transport = std::make_shared<InProcessTransport>();
        api->SetTransport(transport);
    }

    // Cuts the base address without its final slash, so the result keeps its leading one:
    // ".../api/user_data" gives "/user_data". The prefix is taken for granted, not compared, and
    // an index past the last request throws.
    std::string SentPath(std::size_t index) const {
        const std::string& url = transport->sent.at(index).url;
        return url.substr(std::string("https://api.example.test/api").size());
    }

    std::shared_ptr<InProcessTransport> transport;
};

using AnyRequest = game::APIRequest<game::OperationFinishAPI::Form, game::APIResult<game::OperationFinishAPI::Response>>;

TEST_F(APIManagerInProcessTest, TheJournalGoesAheadOfEveryPathButTheSixExemptOnes) {
    struct Case {
        std::string path;
        bool uploadFirst;
    };
    // The last two rows show that the whole path is compared. "/user_data/list" begins with an
    // exempt path and "/user/create/" differs from one by a slash, yet the upload goes ahead of
    // both.
    const std::vector<Case> cases = {
        {"/operation/finish", false}, {"/transfer/finish", false}, {"/user/access_token/update", false},
        {"/user/create", false},      {"/user_data/update", false}, {"/user_data", false},
        {"/gacha/draw", true},        {"/user_data/list", true},    {"/user/create/", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Each pass journals a row of its own, because an upload in an earlier pass empties the
        // journal and an empty one would send nothing ahead.
        game::UserItem item;
        item.item_id = 3;
        DatabaseAccess::Insert(item);
        transport->sent.clear();
        api->Call(std::make_shared<AnyRequest>(c.path));
        // One request is out at a time: when the upload goes first, the caller's own request is
        // still waiting in the queue here.
        ASSERT_EQ(transport->sent.size(), 1u);
        EXPECT_EQ(SentPath(0), c.uploadFirst ? "/user_data/update" : c.path);
        // Answer everything.
        for (int i = 0; i < 20 && !Idle(); ++i) {
            while (transport->OpenCount() > 0) transport->Answer(Envelope(1));
            // Answering can bring up a follow-up request, so answers and frames alternate. The
            // limit of 20 rounds turns a stuck queue into a failed assertion below instead of an
            // endless loop.
            Frames(1);
        }
        ASSERT_TRUE(Idle());
        // The upload goes ahead of the request but does not replace it: the last thing sent is
        // still the path asked for.
        EXPECT_EQ(SentPath(transport->sent.size() - 1), c.path);
        if (c.uploadFirst) {
            EXPECT_EQ(DatabaseAccess::SelectFrom<game::Change>().Count(), 0);
        }
    }
}

TEST_F(APIManagerInProcessTest, ASuccessWithoutVersionKeysStillOverwritesTheVersionValues) {
    api->Call(std::make_shared<AnyRequest>("/user_data"));
    transport->Answer(Envelope(1));
    Frames(2);
    // The values are static and outlive a test. They are first shown to be filled, since otherwise
    // the empty strings and zeros below could simply be what was there from the start.
    ASSERT_EQ(game::DataUpdateValidator::LatestClientVersion, "1.2.3");
    ASSERT_EQ(game::DataUpdateValidator::ForceLatestAssetBundleVersionCode, 6);

    api->Call(std::make_shared<AnyRequest>("/user_data"));
    transport->Answer(R"({"response_code":1,"server_time":"2024-05-01T12:00:00+09:00"})");
    Frames(2);
    ASSERT_TRUE(Idle());
    EXPECT_EQ(game::DataUpdateValidator::LatestClientVersion, "");
    EXPECT_EQ(game::DataUpdateValidator::ForceUpdateClientVersion, "");
    EXPECT_EQ(game::DataUpdateValidator::LatestMasterDataBundleVersionCode, 0);
    EXPECT_EQ(game::DataUpdateValidator::ForceUpdateMasterDataBundleVersionCode, 0);
    EXPECT_EQ(game::DataUpdateValidator::LatestAssetBundleVersionCode, 0);
    EXPECT_EQ(game::DataUpdateValidator::ForceLatestAssetBundleVersionCode, 0);
}

TEST_F(APIManagerInProcessTest, TheStoredTokenIsSentFromStartUpOn) {
    // The token is stored before the second InitializeManager, which has to pick it up. That call
    // is followed by SetTransport again, as in SetUp, so the request lands in the same `sent`
    // list.
    Credentials().Set(game::CredentialNames::AccessToken, "stored-token");
    InitializeManager("https://api.example.test/api/");
    api->SetTransport(transport);
    EXPECT_EQ(manager->AccessToken(), "stored-token");
    api->Call(std::make_shared<AnyRequest>("/user_data"));
    ASSERT_EQ(transport->sent.size(), 1u);
    EXPECT_EQ(transport->sent[0].headers["Access-Token"], "stored-token");
    EXPECT_EQ(transport->sent[0].url, "https://api.example.test/api/user_data");
}

TEST_F(APIManagerInProcessTest, ThePlayerRecordsAndTheDatabaseAskTheManagerAboutClockAndNetwork) {
    // Both functions are fetched once and called again after the state changes, so the differing
    // answers show that they ask for the present state and do not hold a value from installation.
    const auto& isSync = game::UserDataServices::Installed().IsSyncServerTime;
    const auto& reachable = DatabaseAccessServices::Installed().IsReachable;
    ASSERT_TRUE(isSync);
    ASSERT_TRUE(reachable);
    EXPECT_FALSE(isSync()) << "not before the first success";
    EXPECT_TRUE(reachable());
    Device().internetReachability = engine::NetworkReachability::NotReachable;
    EXPECT_FALSE(reachable());

    api->Call(std::make_shared<AnyRequest>("/user_data"));
    transport->Answer(Envelope(8));
    Frames(2);
    EXPECT_FALSE(isSync()) << "a failure does not set the clock";
    // The failed request keeps its place in the queue. Closing the box is not enough to move it:
    // ResolveError sends it out again, which is why a second Answer has a request to go to.
    boxes->DismissAll();
    api->ResolveError();
    transport->Answer(Envelope(1));
    Frames(2);
    EXPECT_TRUE(isSync());
}

// The contact mail: the link's parts, and the body decoded from it.
struct Mail {
    std::string address;
    std::string subject;
    std::string body;
};

Mail ReadMail(const std::string& link) {
    Mail mail;
    EXPECT_EQ(link.rfind("mailto:", 0), 0u) << link;
    std::size_t subject = link.find("?subject=");
    std::size_t body = link.find("&body=");
    EXPECT_NE(subject, std::string::npos);
    EXPECT_NE(body, std::string::npos);
    // The offsets are the lengths of "mailto:" (7), "?subject=" (9) and "&body=" (6). In
    // "mailto:a@b?subject=S&body=T" subject is 10 and body is 20, so the address has 10 - 7 = 3
    // characters, the subject 20 - 10 - 9 = 1, and the body starts at 26.
    mail.address = link.substr(7, subject - 7);
    mail.subject = engine::UriUnescapeDataString(link.substr(subject + 9, body - subject - 9));
    mail.body = engine::UriUnescapeDataString(link.substr(body + 6));
    // Nothing of the texts is left unencoded.
    for (char c : link.substr(subject + 9)) EXPECT_TRUE(c != '\n' && c != '?' && c != ' ') << link;
    // A raw '&' in the text would end the body field there and cut the mail short.
    EXPECT_EQ(link.find('&', body + 1), std::string::npos);
    return mail;
}

TEST_F(APIManagerInProcessTest, TheContactMailCarriesTheDeviceAndTheCodeExactly) {
    Device().operatingSystem = "Android OS 13 / API-33";
    Device().deviceModel = "Google Pixel 7";

    // No user row and no data installed.
    game::Mailer::ContactUs();
    ASSERT_EQ(Device().openedUrls.size(), 1u);
    Mail mail = ReadMail(Device().openedUrls[0]);
    EXPECT_EQ(mail.address, "support@example.test");
    EXPECT_EQ(mail.subject, "ポルカノお問い合わせ");
    EXPECT_EQ(mail.body,
              "お問い合わせ内容を記載してください。：\n"
              "\n\n\n\n"
              "※以下は端末情報となります。消さずに送信してください。\n"
              "OS: Android OS 13 / API-33\n"
              "DeviceModel: Google Pixel 7\n"
              "ClientVersion: 1.0.0\n"
              "Code: User data is not created.-0-0\n"
              "\n");

    // The code line is built from reference_code, not user_code, followed by the master data and
    // asset bundle versions. Before the row and the versions exist it reads as the placeholder
    // text with "-0-0".
    game::User user;
    user.secret = "s";
    user.reference_code = "AB12CD34EF";
    user.user_code = "123456789";
    DatabaseAccess::Insert(user);
    game::Prefs::Set(game::PrefsKeys::MasterDataBundleVersionCode, 12);
    game::Prefs::Set(game::PrefsKeys::AssetBundleVersionCode, 34);
    // The message holds the characters that have a meaning of their own in a link ('&', '?', '=',
    // '%') besides a space and a line break, so a missed escape changes the decoded body.
    game::Mailer::ContactUs("ErrorMessage: a & b?\nc=d 100%");
    ASSERT_EQ(Device().openedUrls.size(), 2u);
    mail = ReadMail(Device().openedUrls[1]);
    EXPECT_TRUE(mail.body.ends_with("ClientVersion: 1.0.0\nCode: AB12CD34EF-12-34\nErrorMessage: a & b?\nc=d 100%\n"))
        << mail.body;
}

TEST_F(APIManagerInProcessTest, WithoutASupportAddressNoMailIsOpened) {
    auto& configuration = engine::Configuration::Global();
    std::string address = configuration.Get(game::Mailer::ConfigurationKey).value_or("");
    configuration.Set(game::Mailer::ConfigurationKey, "");
    game::Mailer::ContactUs();
    // The configuration is global, so the address is put back before the checks and later tests
    // find it again.
    configuration.Set(game::Mailer::ConfigurationKey, address);
    EXPECT_TRUE(Device().openedUrls.empty());
    EXPECT_TRUE(engine::Log::Contains("support_mail_address"));
}

}  // namespace
}  // namespace net_tests
