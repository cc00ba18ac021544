// The configuration document, the difference lists, the downloads behind the signed cookie, and the sample
// content itself.

#include "ServerTest.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <zlib.h>

#include <cstring>
#include <memory>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace testserver_tests {
namespace {

namespace fs = std::filesystem;

// Parses straight from the source tree, so expectations follow the sample content itself. A
// missing or malformed file makes the parse throw, which fails the test instead of yielding an
// empty value.
ojson ReadContent(const std::string& relative) {
    std::ifstream in(std::string(CLIENT_SOURCE_DIR) + "/content/" + relative);
    return ojson::parse(in);
}

// The inner call with Z_NULL only yields zlib's starting value; the outer one runs over all the
// bytes. The result is unsigned, and callers cast it when they need the signed spelling.
uint32_t Crc(const std::string& bytes) {
    return static_cast<uint32_t>(crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(bytes.data()),
                                       static_cast<uInt>(bytes.size())));
}

struct Entry {
    std::string name, type, data;
};

// Reads the bundle container: "LBB1", the index length (32-bit little-endian), the JSON index, the data.
bool ReadBundle(const std::string& bytes, std::vector<Entry>& entries) {
    // Eight bytes are the 4-byte mark plus the 4-byte length, so the reads below never run past a
    // short input.
    if (bytes.size() < 8 || bytes.compare(0, 4, "LBB1") != 0) return false;
    uint32_t n = 0;
    // The uint8_t cast matters: a plain char of 0x80 or more may be negative and would set all the
    // higher bits. Bytes 2C 01 00 00 give 0x2C + 0x100 = 300.
    for (int i = 0; i < 4; ++i) n |= uint32_t(uint8_t(bytes[4 + i])) << (8 * i);
    if (8 + n > bytes.size()) return false;
    // With exceptions turned off, malformed JSON comes back as a discarded value, which is not an
    // array and so is refused by the next check.
    ojson index = ojson::parse(bytes.substr(8, n), nullptr, false);
    if (!index.is_array()) return false;
    // Offsets in the index count from the end of the index, not from the start of the file: with n
    // = 300 the data begins at byte 308.
    std::string data = bytes.substr(8 + n);
    for (const auto& item : index) {
        size_t offset = item["offset"], size = item["size"];
        if (offset + size > data.size()) return false;
        // Entries are appended as they are read, so after a false return the vector may hold the
        // ones before the bad item. Use it only when the result is true.
        entries.push_back({item["name"], item["type"], data.substr(offset, size)});
    }
    return true;
}

// One kept-alive connection spoken to by hand: each request's whole answer is read, and the
// connection stays open for the next.
class KeptAliveConnection {
public:
    // Connects to the loopback address at once. A constructor has no result to return, so failure
    // shows as fd_ being -1, and callers must ask IsOpen() before sending.
    explicit KeptAliveConnection(int port) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (fd_ >= 0 && ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            ::close(fd_);
            // Resetting to -1 makes IsOpen() report the failure and keeps the destructor from
            // closing the same descriptor a second time.
            fd_ = -1;
        }
    }
    ~KeptAliveConnection() {
        if (fd_ >= 0) ::close(fd_);
    }
    bool IsOpen() const { return fd_ >= 0; }

    // Only sends; the answer is left for Answer(), which lets a caller have requests outstanding
    // on many connections at once. A partial send counts as failure.
    bool Get(const std::string& path, const std::string& cookie) {
        std::string request = "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nCookie: " + cookie +
                              "\r\nConnection: keep-alive\r\n\r\n";
        // MSG_NOSIGNAL turns a write to a connection the server has closed into an ordinary error;
        // otherwise SIGPIPE could end the whole test process.
        return ::send(fd_, request.data(), request.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(request.size());
    }

    // The status of the next answer, its body read whole by its length; 0 when the connection ends
    // first (or nothing comes for a minute).
    int Answer() {
        std::size_t headerEnd;
        // The buffer is searched before anything is received, because an earlier read may already
        // have brought in part of this answer.
        while ((headerEnd = buffer_.find("\r\n\r\n")) == std::string::npos)
            if (!Receive()) return 0;
        std::string headers = buffer_.substr(0, headerEnd);
        // Stays 0 when no length header is found, so such an answer is taken to have no body.
        std::size_t length = 0;
        // The search is case-sensitive, so both spellings of the header name are tried.
        for (const char* name : {"Content-Length: ", "content-length: "}) {
            std::size_t at = headers.find(name);
            if (at != std::string::npos) length = std::stoul(headers.substr(at + std::strlen(name)));
        }
        // The 4 is the blank line's "\r\n\r\n". With the headers ending at byte 120 and a length
        // of 50, the answer is complete at 174 bytes.
        while (buffer_.size() < headerEnd + 4 + length)
            if (!Receive()) return 0;
        // Removes just this answer. Bytes beyond it belong to the next one and must stay, or the
        // connection would lose its place in the stream.
        buffer_.erase(0, headerEnd + 4 + length);
        // In "HTTP/1.1 200 OK" the status starts at index 9, after the protocol and a space.
        // Headers too short to hold one give 0, the same value as a lost connection.
        return headers.size() > 12 ? std::atoi(headers.substr(9, 3).c_str()) : 0;
    }

private:
    // Adds whatever one recv delivers, up to 64 KiB, so callers loop until they have enough. A
    // timeout, an error and an orderly close by the server (recv returning 0) all give false.
    bool Receive() {
        pollfd waiting{fd_, POLLIN, 0};
        if (::poll(&waiting, 1, 60000) <= 0) return false;
        char chunk[65536];
        ssize_t got = ::recv(fd_, chunk, sizeof chunk, 0);
        if (got <= 0) return false;
        buffer_.append(chunk, static_cast<std::size_t>(got));
        return true;
    }

    int fd_ = -1;
    std::string buffer_;
};

// GoogleTest builds a new fixture for each test, so each starts with an account of its own, whose
// access token Difference() sends.
class ContentTest : public ServerTest {
protected:
    void SetUp() override {
        ServerTest::SetUp();
        account = CreateAccount();
    }

    // Sends the same number as both installed versions, so one helper serves the master data and
    // the asset bundle endpoints; 0 asks for everything. It expects response code 1, so a test of
    // a refusal has to use Call() directly.
    ojson Difference(const std::string& endpoint, int installed, const ojson& form = ojson::object()) {
        ApiOptions options;
        options.accessToken = account.accessToken;
        options.masterDataVersion = installed;
        options.assetBundleVersion = installed;
        ojson envelope = Call(endpoint, form, options);
        // EXPECT rather than ASSERT, because GoogleTest's ASSERT macros return without a value and
        // cannot be used in a function that returns one.
        EXPECT_EQ(envelope["response_code"], 1) << envelope.dump();
        return envelope;
    }

    // Takes a full URL and passes the cookie text unchanged, which lets tests send altered cookies
    // or the cookie of another endpoint.
    HttpResult Download(const std::string& url, const std::string& cookie) {
        return Http("GET", url, "", {"Cookie: " + cookie});
    }

    Account account;
};

TEST_F(ContentTest, ConfigurationDocumentOfTheClientVersionPointsAtThisServer) {
    HttpResult result = Http("GET", base + "/config/1.0.0.json");
    ASSERT_EQ(result.status, 200);
    ojson config = result.Json();
    // ojson keeps keys in document order, so comparing this vector checks the order of the keys as
    // well as their names.
    std::vector<std::string> keys;
    for (auto it = config.begin(); it != config.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"name", "api_host", "assetbundle_host", "webview_host",
                                              "master_data_bundle_host", "isNeedDownloading"}));
    EXPECT_EQ(config["api_host"], base + "/api/");
    EXPECT_EQ(config["assetbundle_host"], base + "/assetbundle/");
    EXPECT_EQ(config["master_data_bundle_host"], base + "/master_data/");
    EXPECT_EQ(config["isNeedDownloading"], false);
    EXPECT_EQ(Http("GET", base + "/config/9.9.9.json").status, 404);
}

TEST_F(ContentTest, TheWebViewHostServesThePagesOfTheContentFolder) {
    // Reads the page as raw bytes for an exact comparison. A file that cannot be opened gives an
    // empty string, not an error.
    auto file = [](const std::string& relative) {
        std::ifstream in(std::string(CLIENT_SOURCE_DIR) + "/content/webview/" + relative, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    };
    struct Case {
        const char* page;
        const char* file;  // null: no such page
    };
    // The cases cover the folder itself giving its index, a name with or without ".html", a query
    // that is ignored, a subfolder without an index, and steps up to the parent folder written
    // both plainly and percent-encoded.
    const Case cases[] = {
        {"/webview/", "index.html"},
        {"/webview/index.html", "index.html"},
        {"/webview/topics?p=2", "topics.html"},
        {"/webview/topics.html", "topics.html"},
        {"/webview/gachas/1", "gachas/1.html"},
        {"/webview/gachas/3", "gachas/3.html"},
        {"/webview/gachas/99", nullptr},
        {"/webview/gachas/", nullptr},
        {"/webview/../server_config.json", nullptr},
        {"/webview/%2E%2E/versions.json", nullptr},
        {"/webview/missing", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        HttpResult result = Http("GET", base + c.page);
        if (!c.file) {
            EXPECT_EQ(result.status, 404);
            EXPECT_TRUE(result.body.empty());
            continue;
        }
        EXPECT_EQ(result.status, 200);
        // Without this, a missing content file would read as empty and match an empty answer.
        EXPECT_FALSE(file(c.file).empty());
        EXPECT_EQ(result.body, file(c.file));
    }
    // The pages' links use the scene-load scheme, so the names after it must stay in the topics
    // page as written here.
    EXPECT_NE(file("topics.html").find(R"(href="scene-load:Gacha")"), std::string::npos);
    EXPECT_NE(file("topics.html").find(R"(href="scene-load:Shop")"), std::string::npos);
}

TEST_F(ContentTest, MasterDataDifferenceListsTheTablesNewerThanTheInstalledVersion) {
    ojson all = Difference("/master_data_bundle/difference", 0)["response_data"];
    EXPECT_EQ(all["master_data_bundle_version_code"], 1);
    ojson bundles = all["master_data_bundles"];
    // An ASSERT, since front(), back() and the indexing below need a list that is not empty.
    ASSERT_EQ(bundles.size(), 49u);
    EXPECT_EQ(bundles.front()["class_name"], "DailyPresentLottery");
    EXPECT_EQ(bundles.back()["class_name"], "Stage");
    // Compares the serialized text because the key order and the quoted "1" of version_code are
    // part of what is checked; a find result of 0 means the row starts with this text.
    EXPECT_EQ(bundles[0].dump().find(R"({"class_name":"DailyPresentLottery","path":"DailyPresentLottery.json","version_code":"1","size":)"), 0u)
        << bundles[0].dump();
    // The URL is relative to the master data host and begins with the version that the table was
    // published in.
    EXPECT_EQ(bundles[0]["url"], "1/DailyPresentLottery.json");

    // A client that already has the latest version gets an empty list, not an error.
    EXPECT_TRUE(Difference("/master_data_bundle/difference", 1)["response_data"]["master_data_bundles"].empty());

    // Publishes version 2 with two changed tables. They are named Item first on purpose, so the
    // Follower-first answer below shows that the order of the request is not used.
    Admin(base, "POST", "/versions",
          ojson::parse(R"({"latest_master_data_bundle_version_code": 2, "master_data_tables": ["Item", "Follower"]})"));
    ojson envelope = Difference("/master_data_bundle/difference", 1);
    EXPECT_EQ(envelope["latest_master_data_bundle_version_code"], 2);
    ojson changed = envelope["response_data"]["master_data_bundles"];
    ASSERT_EQ(changed.size(), 2u);
    EXPECT_EQ(changed[0]["class_name"], "Follower") << "listed in the order of the client's table registry";
    EXPECT_EQ(changed[1]["class_name"], "Item");
    EXPECT_EQ(changed[0]["version_code"], "2");
    EXPECT_EQ(changed[0]["url"], "2/Follower.json");
}

// Downloads each listed table and compares its byte size and record count with the listing and the
// source content, then looks closely at single rows and at the cookie check.
TEST_F(ContentTest, MasterDataFilesHoldOneEscapedValuesTextPerRowBehindTheCookie) {
    ojson data = Difference("/master_data_bundle/difference", 0)["response_data"];
    std::string cookie = FormatCookie(data["cloudfront_cookie"]);
    for (const auto& bundle : data["master_data_bundles"]) {
        HttpResult file = Download(base + "/master_data/" + bundle["url"].get<std::string>(), cookie);
        ASSERT_EQ(file.status, 200) << bundle["class_name"];
        EXPECT_EQ(file.body.size(), bundle["size"].get<size_t>()) << bundle["class_name"];
        ojson records = file.Json()["records"];
        ojson rows = ReadContent("master/" + bundle["class_name"].get<std::string>() + ".json");
        EXPECT_EQ(records.size(), rows.size()) << bundle["class_name"];
    }

    ojson follower = Download(base + "/master_data/1/Follower.json", cookie).Json()["records"];
    // Each record is a string, not an object: the row's name=value pairs, escaped. RegexUnescape()
    // gives the plain text that most of the checks below search.
    std::string escaped = follower[0];
    std::string row = RegexUnescape(escaped);
    EXPECT_EQ(row.rfind("id=1;name=\"ちびおに\";", 0), 0u) << row;
    EXPECT_NE(row.find(";is_still_in_pool=0;"), std::string::npos) << "a bool is 0 or 1";
    EXPECT_NE(row.find(";dispatch_cooldown_seconds=2;"), std::string::npos) << "a whole float reads as an integer";
    EXPECT_NE(row.find(";attack_cooldown_seconds=\"1.5\";"), std::string::npos) << "other floats are quoted";
    EXPECT_NE(row.find(";power_of_attack_3=\"\";"), std::string::npos) << "an empty optional value";
    EXPECT_NE(row.find("妖怪。\n進化"), std::string::npos) << "a line break survives the escapes";
    // The same place in the escaped text holds a backslash followed by the letter n, where the
    // unescaped row has a real line break.
    EXPECT_NE(escaped.find("妖怪。\\n進化"), std::string::npos);
    ojson schedule = Download(base + "/master_data/1/StageMapSchedule.json", cookie).Json()["records"];
    EXPECT_NE(schedule[0].get<std::string>().find("\"2024-01-01T00:00:00\\+09:00\""), std::string::npos)
        << "special characters are escaped: " << schedule[0];

    // The cookie is checked on every download.
    std::string url = base + "/master_data/1/Follower.json";
    EXPECT_EQ(Http("GET", url).status, 403) << "no cookie";
    std::string tampered = cookie;
    // 21 is the length of "CloudFront-Signature=", so this is the index of the signature's first
    // character.
    size_t at = tampered.find("CloudFront-Signature=") + 21;
    // Picks a letter that differs from the present one; always writing 'a' would leave a signature
    // that starts with 'a' unchanged.
    tampered[at] = tampered[at] == 'a' ? 'b' : 'a';
    EXPECT_EQ(Download(url, tampered).status, 403) << "a changed signature";
    // This cookie is genuine and just issued, so the 403 shows that a cookie is tied to one kind
    // of download.
    std::string bundleCookie =
        FormatCookie(Difference("/asset_bundle/difference", 0)["response_data"]["cloudfront_cookie"]);
    EXPECT_EQ(Download(url, bundleCookie).status, 403) << "the cookie of the asset bundles";
    std::string spaced = cookie;
    // Turns "a;b;c" into "a; b; c". The next search starts at p + 2, past the separator and the
    // inserted space.
    for (size_t p = spaced.find(';'); p != std::string::npos; p = spaced.find(';', p + 2)) spaced.insert(p + 1, " ");
    EXPECT_EQ(Download(url, spaced).status, 200) << "spaces after the separators are allowed";
    // The cookie was accepted just above, so the 404 is about version 2, which this test never
    // published.
    EXPECT_EQ(Download(base + "/master_data/2/Follower.json", cookie).status, 404) << "not a published version";
}

TEST_F(ContentTest, DownloadsOnManyKeptAliveConnectionsAreAnsweredWhileAllStayOpen) {
    // As the download scene fetches the master data: every table at once, each on a connection of its
    // own that the client keeps for later downloads.
    ojson data = Difference("/master_data_bundle/difference", 0)["response_data"];
    std::string cookie = FormatCookie(data["cloudfront_cookie"]);
    std::vector<std::string> paths;
    for (const auto& bundle : data["master_data_bundles"]) paths.push_back("/master_data/" + bundle["url"].get<std::string>());
    // Guards the point of the test: with only a few tables there would be too few simultaneous
    // connections to show anything.
    ASSERT_GE(paths.size(), 40u);

    std::vector<std::unique_ptr<KeptAliveConnection>> connections;
    // All connections are opened before the first request and are held until the test ends.
    for (std::size_t i = 0; i < paths.size(); ++i) {
        connections.push_back(std::make_unique<KeptAliveConnection>(Process().Port()));
        ASSERT_TRUE(connections.back()->IsOpen());
    }
    for (int round = 0; round < 2; ++round) {
        // Every request goes out before any answer is read, so all of them are pending together.
        // The second round also shows that the server kept each connection open after its first
        // answer.
        for (std::size_t i = 0; i < paths.size(); ++i) ASSERT_TRUE(connections[i]->Get(paths[i], cookie));
        // An answer that waited for another connection to be let go of would find that one closed in
        // the second round.
        for (std::size_t i = 0; i < paths.size(); ++i)
            EXPECT_EQ(connections[i]->Answer(), 200) << "round " << round << ", connection " << i;
    }
}

TEST_F(ContentTest, AssetBundleDifferenceListsPagesAndServesTheBundles) {
    ojson listing = ReadContent("asset_bundles.json");
    ojson data = Difference("/asset_bundle/difference", 0)["response_data"];
    EXPECT_EQ(data["asset_bundle_version_code"], 1);
    // The expected rows come from the content folder's own listing, so adding a bundle there needs
    // no change here.
    EXPECT_EQ(data["record_total_count"], listing.size());
    ojson rows = data["asset_bundles"];
    ASSERT_EQ(rows.size(), listing.size());
    std::vector<std::string> keys;
    for (auto it = rows[0].begin(); it != rows[0].end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"id", "platform", "path", "name", "version_code", "size", "crc", "url",
                                              "is_deleted"}));
    // The manifest bundle carries the platform's own name, so it is recognised by "Android" among
    // the ordinary rows.
    bool manifest = false;
    for (const auto& row : rows) {
        manifest = manifest || row["name"] == "Android";
        EXPECT_EQ(row["platform"], 2);
        EXPECT_EQ(row["url"], "Android/" + row["name"].get<std::string>());
    }
    EXPECT_TRUE(manifest) << "the platform's manifest bundle is listed as a real server lists it";

    // start_index counts from 0: start 2 with count 3 gives rows 2, 3 and 4. The total remains
    // that of the whole listing, not of the page.
    ojson page = Difference("/asset_bundle/difference", 0, ojson::parse(R"({"start_index": 2, "record_count": 3})"))
                     ["response_data"];
    EXPECT_EQ(page["record_total_count"], listing.size());
    ASSERT_EQ(page["asset_bundles"].size(), 3u);
    EXPECT_EQ(page["asset_bundles"][0], rows[2]);
    EXPECT_EQ(page["asset_bundles"][2], rows[4]);
    ApiOptions options;
    options.accessToken = account.accessToken;
    // A negative start or a count of zero is refused with code 8; Call() is used because
    // Difference() would report that code as a failure.
    EXPECT_EQ(Call("/asset_bundle/difference", ojson::parse(R"({"start_index": -1, "record_count": 0})"), options)
                  ["response_code"], 8);

    std::string cookie = FormatCookie(data["cloudfront_cookie"]);
    // Points into rows, which therefore must not be changed while the pointer is in use.
    const ojson* character = nullptr;
    for (const auto& row : rows) {
        if (row["name"] == "character_00001") character = &row;
    }
    ASSERT_NE(character, nullptr);
    HttpResult bundle = Download(base + "/assetbundle/" + (*character)["url"].get<std::string>(), cookie);
    ASSERT_EQ(bundle.status, 200);
    EXPECT_EQ(bundle.body.size(), (*character)["size"].get<size_t>());
    // Above 2147483647 the signed spelling turns negative: a CRC of 3000000000 is written as
    // -1294967296.
    EXPECT_EQ(std::to_string(static_cast<int32_t>(Crc(bundle.body))), (*character)["crc"])
        << "the CRC-32 of the whole file, written as a signed 32-bit number";
    // Unsigned when asked: the same bits, so a CRC above 2147483647 is written without a sign.
    EXPECT_EQ(Admin(base, "POST", "/settings", ojson::parse(R"({"crc_spelling": "unsigned"})"))["crc_spelling"],
              "unsigned");
    ojson unsignedRows = Difference("/asset_bundle/difference", 0)["response_data"]["asset_bundles"];
    ASSERT_EQ(unsignedRows.size(), rows.size());
    int high = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        const std::string written = rows[i]["crc"], plain = unsignedRows[i]["crc"];
        // Converting to uint32_t wraps modulo 2^32, so "-1294967296" becomes 3000000000 again and
        // must equal the unsigned spelling.
        EXPECT_EQ(std::to_string(static_cast<uint32_t>(std::stoll(written))), plain) << rows[i]["name"];
        // Counts the negative values. If there were none, both spellings would look alike and the
        // comparison above would prove nothing.
        high += written.starts_with("-");
    }
    EXPECT_GT(high, 0) << "some bundle has a CRC above 2147483647";
    EXPECT_EQ(Http("POST", base + "/__admin/settings", R"({"crc_spelling": "hex"})").status, 400);
    Admin(base, "POST", "/settings", ojson::parse(R"({"crc_spelling": "signed"})"));
    std::vector<Entry> entries;
    // An ASSERT, because entries is complete only when ReadBundle() succeeds; the size check after
    // it protects the indexing up to entries[4].
    ASSERT_TRUE(ReadBundle(bundle.body, entries));
    ASSERT_EQ(entries.size(), 5u);
    EXPECT_EQ(entries[0].name, "Character_00001.atlas");
    EXPECT_EQ(entries[0].type, "text");
    EXPECT_EQ(entries[0].data.rfind("Character_00001.png\n", 0), 0u) << "a text entry is stored as its bytes";
    EXPECT_EQ(entries[4].name, "Character_00001_SkeletonData");
    ojson skeleton = ojson::parse(entries[4].data);
    bool hitEvent = false;
    for (const auto& animation : skeleton["animations"]) {
        // Both names must match within one animation: a "Hit_1" event in an animation other than
        // "attack" does not count.
        for (const auto& event : animation["events"]) hitEvent = hitEvent || (animation["name"] == "attack" && event["name"] == "Hit_1");
    }
    EXPECT_TRUE(hitEvent);

    // Unlike the master data URLs, this path has the platform but no version number.
    std::string url = base + "/assetbundle/Android/character_00001";
    EXPECT_EQ(Http("GET", url).status, 403);
    std::string masterCookie =
        FormatCookie(Difference("/master_data_bundle/difference", 0)["response_data"]["cloudfront_cookie"]);
    EXPECT_EQ(Download(url, masterCookie).status, 403);
    EXPECT_EQ(Download(base + "/assetbundle/Android/no_such_bundle", cookie).status, 404);

    EXPECT_EQ(Difference("/asset_bundle/difference", 1)["response_data"]["record_total_count"], 0);
    // One release changes a bundle and withdraws another. The withdrawn one still appears in the
    // difference, marked is_deleted, so a client can learn of it.
    Admin(base, "POST", "/versions", ojson::parse(R"({"latest_asset_bundle_version_code": 2,
        "asset_bundles": ["item_001"], "deleted_asset_bundles": ["item_002"]})"));
    ojson changed = Difference("/asset_bundle/difference", 1)["response_data"]["asset_bundles"];
    ASSERT_EQ(changed.size(), 2u);
    EXPECT_EQ(changed[0]["name"], "item_001");
    // A number here, while the master data rows give version_code as a string.
    EXPECT_EQ(changed[0]["version_code"], 2);
    EXPECT_EQ(changed[0]["is_deleted"], false);
    EXPECT_EQ(changed[1]["name"], "item_002");
    EXPECT_EQ(changed[1]["is_deleted"], true);
    EXPECT_EQ(Download(base + "/assetbundle/Android/item_002", cookie).status, 404) << "a withdrawn bundle";
    // The cookie dates from before the release and still opens item_001, so the 404 for item_002
    // comes from its withdrawal and not from the cookie.
    EXPECT_EQ(Download(base + "/assetbundle/Android/item_001", cookie).status, 200);
}

// The sample content is read by the client's rules; every reference in it must name something that exists.
TEST(SampleContent, EveryReferenceNamesExistingRowsAndBundles) {
    auto table = [](const std::string& name) { return ReadContent("master/" + name + ".json"); };
    // Collects the distinct values of one column, so rows that share a value count once. Every row
    // of the table must have that column.
    auto ids = [&](const std::string& name, const char* column = "id") {
        std::set<int64_t> out;
        for (const auto& row : table(name)) out.insert(row[column].get<int64_t>());
        return out;
    };
    // Reward contents are collected by group_id, since other tables refer to a whole group and not
    // to a single row.
    std::set<int64_t> groups = ids("RewardContent", "group_id"), followers = ids("Follower"), items = ids("Item"),
                      stages = ids("Stage"), enemies = ids("Enemy"), maps = ids("StageMap");
    EXPECT_GE(followers.size(), 12u);

    size_t tables = 0;
    // Walks the folder instead of a list of names, so a newly added table has its references
    // checked too.
    for (const auto& file : fs::directory_iterator(std::string(CLIENT_SOURCE_DIR) + "/content/master")) {
        ++tables;
        for (const auto& row : ReadContent("master/" + file.path().filename().string())) {
            for (auto it = row.begin(); it != row.end(); ++it) {
                const std::string& column = it.key();
                // Null and 0 both mean "no reference", and values that are not integers cannot be
                // ids, so none of these are looked up.
                if (it.value().is_null() || !it.value().is_number_integer() || it.value().get<int64_t>() == 0) continue;
                int64_t value = it.value().get<int64_t>();
                // Compares the last 23 characters, the length of the ending. The size test has to
                // come first, as it keeps size() - 23 from wrapping around.
                if (column.size() > 23 && column.compare(column.size() - 23, 23, "reward_content_group_id") == 0) {
                    EXPECT_TRUE(groups.count(value)) << file.path().filename() << " " << column << " " << value;
                }
                if (column == "follower_id" || column == "master_data_id") {
                    EXPECT_TRUE(followers.count(value)) << file.path().filename() << " " << column << " " << value;
                }
                if (column == "enemy_id") {
                    EXPECT_TRUE(enemies.count(value)) << file.path().filename();
                }
                if (column == "stage_map_id") {
                    EXPECT_TRUE(maps.count(value)) << file.path().filename();
                }
                // Stage references come under several names, including numbered columns that start
                // with "stage_id_"; all must name a row of Stage.
                if (column == "stage_id" || column == "prev_stage_id" || column == "last_stage_id" ||
                    column.rfind("stage_id_", 0) == 0 || column == "evolution_condition_stage_id") {
                    EXPECT_TRUE(stages.count(value)) << file.path().filename() << " " << column << " " << value;
                }
                if (column == "require_item_id" || column == "cost_item_id") {
                    EXPECT_TRUE(items.count(value)) << file.path().filename() << " " << column;
                }
            }
        }
    }
    // Matches the 49 tables that the master data difference lists, and keeps an empty folder from
    // passing without a single check.
    EXPECT_EQ(tables, 49u);

    // Contents that name a follower or an item.
    for (const char* name : {"RewardContent", "ShopMerchandiseContent", "GachaLotteryContent"}) {
        for (const auto& row : table(name)) {
            // content_type decides which table content_id refers to: 1 is a follower and 2 an
            // item. Other types are not looked up here.
            if (row["content_type"] == 1) {
                EXPECT_TRUE(followers.count(row["content_id"].get<int64_t>())) << name;
            }
            if (row["content_type"] == 2) {
                EXPECT_TRUE(items.count(row["content_id"].get<int64_t>())) << name;
            }
        }
    }

    // Every evolution chain starts at step 1 and holds each of its followers.
    std::map<int64_t, std::set<int64_t>> chains;
    for (const auto& row : table("FollowerTribe")) chains[row["group_id"].get<int64_t>()].insert(row["step"].get<int64_t>());
    for (const auto& row : table("Follower")) {
        // Looking up an unknown group creates an empty set, whose count(1) is 0, so a follower
        // without a chain fails just like a chain without step 1.
        EXPECT_TRUE(chains[row["follower_tribe_group_id"].get<int64_t>()].count(1)) << row["id"];
    }

    // Characters have their skeleton and thumbnail bundles, items their icons.
    std::set<std::string> bundlePaths;
    for (const auto& row : ReadContent("asset_bundles.json")) bundlePaths.insert(row["path"].get<std::string>());
    for (const char* name : {"Follower", "Enemy"}) {
        for (const auto& row : table(name)) {
            std::string spine = row["spine_path"];
            std::string file = spine.substr(spine.find('/') + 1);
            EXPECT_TRUE(bundlePaths.count("Characters/" + spine)) << spine;
            EXPECT_TRUE(bundlePaths.count("Thumbnails/" + spine + "_Thumbnail")) << spine;
        }
    }
    for (const auto& row : table("Item")) {
        char path[32];
        // Pads the id to three digits: 7 becomes "Items/item_007". The 11 fixed characters, up to
        // 20 for a 64-bit number and the terminator fit the 32 bytes exactly.
        std::snprintf(path, sizeof path, "Items/item_%03lld", static_cast<long long>(row["item_resource_id"].get<int64_t>()));
        EXPECT_TRUE(bundlePaths.count(path)) << path;
    }
}

}  // namespace
}  // namespace testserver_tests
