#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

using QueryPairs = std::vector<std::pair<std::string, std::string>>;

// Percent-encoding of a URI data string (RFC 3986): ASCII letters, digits and "-._~" stay; every
// other byte of the UTF-8 text becomes "%" and two upper-case hex digits.
std::string UriEscapeDataString(std::string_view text);
// The reverse: "%XX" sequences that form valid UTF-8 are decoded; any other escape, and a '%'
// without two hex digits, stays as written. '+' stays '+'.
std::string UriUnescapeDataString(std::string_view text);
// application/x-www-form-urlencoded: "key=value&key=value", each part escaped as a data string with
// spaces written as '+'.
// One value escaped as an HTML form escapes it: UTF-8 percent-encoding, a space becoming "+".
std::string FormEscape(std::string_view text);
std::string FormUrlEncode(const QueryPairs& pairs);

// An absolute URI, "scheme:[//[userinfo@]host[:port]]path[?query][#fragment]". The scheme and host
// are lower-cased; with an authority an empty path reads "/" and "." and ".." segments are resolved.
// Spaces, non-ASCII bytes and characters a URI cannot carry are percent-encoded in the path, query
// and fragment (as .NET's Uri shows them).
class Uri {
public:
    // Nullopt for a relative or malformed text; `error` then gets the reason.
    static std::optional<Uri> TryParse(std::string_view text, std::string* error = nullptr);

    const std::string& OriginalString() const { return original; }
    const std::string& Scheme() const { return scheme; }
    bool HasAuthority() const { return hasAuthority; }  // "//" follows the scheme
    const std::string& UserInfo() const { return userInfo; }
    const std::string& Host() const { return host; }
    // The explicit port, else the scheme's default (http 80, https 443, ftp 21, ws 80, wss 443), else -1.
    int Port() const { return port; }
    bool IsDefaultPort() const { return explicitPort < 0 || explicitPort == DefaultPort(scheme); }
    const std::string& AbsolutePath() const { return path; }
    const std::string& Query() const { return query; }        // with its leading '?', or empty
    const std::string& Fragment() const { return fragment; }  // with its leading '#', or empty
    std::string PathAndQuery() const { return path + query; }
    std::string AbsoluteUri() const;
    bool IsAbsoluteUri() const { return true; }  // only absolute URIs parse

    // The query as key/value pairs in order, decoded as a form ('+' is a space, then "%XX");
    // a part without '=' is a key with an empty value; empty parts are skipped.
    QueryPairs QueryParameters() const;

    static int DefaultPort(std::string_view scheme);

private:
    std::string original, scheme, userInfo, host, path, query, fragment;
    bool hasAuthority = false;
    int port = -1;
    int explicitPort = -1;
};

}  // namespace engine
