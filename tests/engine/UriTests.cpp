/*
 * Checks the percent-encoding helpers, the form encoder and the Uri parser against tables of input
 * text and expected output. TryParse returns an optional, which holds no value when the text is
 * refused. Escaping works on the UTF-8 bytes of a text, while QueryParameters decodes by form
 * rules, where a plus sign means a space. The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Uri.h"

using engine::QueryPairs;
using engine::Uri;

TEST(UriEscape, KeepsUnreservedAndEncodesUtf8BytesUpperCase) {
    // Each row is checked in both directions, so the escaped form must be the exact output, with
    // upper-case hex, and must decode back to the text. For example パ is the three bytes E3 83 91
    // and becomes %E3%83%91, while the ASCII 1 at the end of that row stays as it is.
    struct Case {
        const char* text;
        const char* escaped;
    };
    const Case cases[] = {
        {"AZaz09-._~", "AZaz09-._~"},
        {"a b", "a%20b"},
        {"パーティ1", "%E3%83%91%E3%83%BC%E3%83%86%E3%82%A31"},
        {"!*'();:@&=+$,/?#[]%", "%21%2A%27%28%29%3B%3A%40%26%3D%2B%24%2C%2F%3F%23%5B%5D%25"},
        {"\xF0\x9F\x98\x80", "%F0%9F%98%80"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(engine::UriEscapeDataString(c.text), c.escaped);
        EXPECT_EQ(engine::UriUnescapeDataString(c.escaped), c.text);
    }
}

TEST(UriEscape, UnescapeLeavesWhatIsNotValidUtf8) {
    EXPECT_EQ(engine::UriUnescapeDataString("%e3%83%91"), "パ");  // lower-case hex decodes too
    EXPECT_EQ(engine::UriUnescapeDataString("100%"), "100%");
    EXPECT_EQ(engine::UriUnescapeDataString("%zz%4"), "%zz%4");
    // A plus sign is plain text to this function; turning it into a space is left to
    // QueryParameters.
    EXPECT_EQ(engine::UriUnescapeDataString("a+b"), "a+b");
    EXPECT_EQ(engine::UriUnescapeDataString("%FF%41"), "%FFA");        // a stray byte stays escaped
    EXPECT_EQ(engine::UriUnescapeDataString("%E3%83"), "%E3%83");      // a cut sequence stays escaped
    EXPECT_EQ(engine::UriUnescapeDataString("%C0%AF"), "%C0%AF");      // overlong form
    EXPECT_EQ(engine::UriUnescapeDataString("%ED%A0%80"), "%ED%A0%80");  // surrogate
    EXPECT_EQ(engine::UriUnescapeDataString("%2541"), "%41");          // decoded once only
}

TEST(UriEscape, FormEncoding) {
    // Pairs keep their order. The & and = inside a value have to be escaped, since a reader would
    // otherwise split a b&c=d into two parameters.
    QueryPairs pairs{{"follower_id", "12"}, {"name", "a b&c=d"}, {"text", "日本"}};
    EXPECT_EQ(engine::FormUrlEncode(pairs), "follower_id=12&name=a+b%26c%3Dd&text=%E6%97%A5%E6%9C%AC");
    EXPECT_EQ(engine::FormUrlEncode({}), "");
}

TEST(Uri, ParsesAbsoluteUris) {
    // Scheme and host are lowered but the user info keeps its case. In the path, .. removes the
    // segment b before it and . is dropped, so /a/b/../c/./d.html becomes /a/c/d.html.
    auto uri = Uri::TryParse("HTTPS://User:Pw@Example.COM:8443/a/b/../c/./d.html?x=1&y=two%20words&flag#top");
    ASSERT_TRUE(uri.has_value());
    EXPECT_TRUE(uri->IsAbsoluteUri());
    EXPECT_EQ(uri->Scheme(), "https");
    EXPECT_TRUE(uri->HasAuthority());
    EXPECT_EQ(uri->UserInfo(), "User:Pw");
    EXPECT_EQ(uri->Host(), "example.com");
    EXPECT_EQ(uri->Port(), 8443);
    EXPECT_FALSE(uri->IsDefaultPort());
    EXPECT_EQ(uri->AbsolutePath(), "/a/c/d.html");
    EXPECT_EQ(uri->Query(), "?x=1&y=two%20words&flag");
    EXPECT_EQ(uri->Fragment(), "#top");
    EXPECT_EQ(uri->PathAndQuery(), "/a/c/d.html?x=1&y=two%20words&flag");
    EXPECT_EQ(uri->AbsoluteUri(), "https://User:Pw@example.com:8443/a/c/d.html?x=1&y=two%20words&flag#top");
    QueryPairs expected{{"x", "1"}, {"y", "two words"}, {"flag", ""}};
    EXPECT_EQ(uri->QueryParameters(), expected);

    struct Case {
        const char* text;
        const char* scheme;
        const char* host;
        // Holds -1 where no port is written and the scheme has no known default, as with myapp or
        // file. An empty port, as in the row with host:/p, falls back to the default 80.
        int port;
        const char* path;
        const char* query;
        // True for a text with // after the scheme, even if the host is empty as in the file row.
        bool authority;
    };
    const Case cases[] = {
        {"http://example.com", "http", "example.com", 80, "/", "", true},
        {"https://example.com?q=1", "https", "example.com", 443, "/", "?q=1", true},
        {"http://example.com:80/x", "http", "example.com", 80, "/x", "", true},
        {"http://127.0.0.1:8080/api/v1", "http", "127.0.0.1", 8080, "/api/v1", "", true},
        {"http://[::1]:9000/", "http", "[::1]", 9000, "/", "", true},
        {"http://host:/p", "http", "host", 80, "/p", "", true},
        {"ftp://files.example.com/a/../../b", "ftp", "files.example.com", 21, "/b", "", true},
        {"file:///tmp/x.txt", "file", "", -1, "/tmp/x.txt", "", true},
        {"scene-load:Home", "scene-load", "", -1, "Home", "", false},
        {"webview:help/index.html", "webview", "", -1, "help/index.html", "", false},
        {"Browser:https://example.com/page?id=3", "browser", "", -1, "https://example.com/page", "?id=3", false},
        {"myapp://open/screen?id=5", "myapp", "open", -1, "/screen", "?id=5", true},
        {"close:", "close", "", -1, "", "", false},
        {"http://example.com/日本 語", "http", "example.com", 80, "/%E6%97%A5%E6%9C%AC%20%E8%AA%9E", "", true},
        {"  http://example.com/  ", "http", "example.com", 80, "/", "", true},
    };
    for (const auto& c : cases) {
        auto parsed = Uri::TryParse(c.text);
        ASSERT_TRUE(parsed.has_value()) << c.text;
        EXPECT_EQ(parsed->Scheme(), c.scheme) << c.text;
        EXPECT_EQ(parsed->Host(), c.host) << c.text;
        EXPECT_EQ(parsed->Port(), c.port) << c.text;
        EXPECT_EQ(parsed->AbsolutePath(), c.path) << c.text;
        EXPECT_EQ(parsed->Query(), c.query) << c.text;
        EXPECT_EQ(parsed->HasAuthority(), c.authority) << c.text;
    }
}

TEST(Uri, RejectsRelativeAndMalformedTexts) {
    const char* bad[] = {
        "",
        "   ",
        "Home",
        "/relative/path",
        "relative/path?x=1",
        ":nothing",
        "1abc:x",
        "sp ace:x",
        "http://",
        "http:no-host",
        "https://:443/",
        "http://exa mple.com/",
        "http://example.com:port/",
        "http://example.com:65536/",
        "http://[::1/",
        "http://[::1]x/",
        "http://ex<ample>.com/",
    };
    for (const char* text : bad) {
        // Declared inside the loop so that a message from an earlier text can't satisfy the check
        // for this one.
        std::string error;
        EXPECT_FALSE(Uri::TryParse(text, &error).has_value()) << text;
        EXPECT_TRUE(error.starts_with("Invalid URI: ")) << text << " -> " << error;
    }
}

TEST(Uri, QueryParametersDecodeLikeAForm) {
    auto uri = Uri::TryParse("http://h/p?a=1&&b=x+y&c=%E3%81%82&d=1=2&e");
    ASSERT_TRUE(uri.has_value());
    // The empty piece between the two & signs is dropped, a piece is split at its first = so d
    // keeps 1=2, and a name without = gets an empty value.
    QueryPairs expected{{"a", "1"}, {"b", "x y"}, {"c", "あ"}, {"d", "1=2"}, {"e", ""}};
    EXPECT_EQ(uri->QueryParameters(), expected);
    EXPECT_TRUE(Uri::TryParse("http://h/")->QueryParameters().empty());
}
