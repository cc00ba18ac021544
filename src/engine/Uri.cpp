/*
 * Parses absolute URIs into canonical parts and converts text to and from percent-encoded and
 * form-encoded shape. TryParse cuts the text from the outside in (scheme, fragment, query,
 * authority, path) and stores each part already cleaned, so AbsoluteUri can simply join them. The
 * form functions build on the data-string functions and differ in how they treat spaces and '+'.
 * The helpers work on bytes and ASCII ranges, independent of the locale.
 */
#include "engine/Uri.h"

#include <cstddef>
#include <cstdint>

namespace engine {
namespace {

constexpr char Hex[] = "0123456789ABCDEF";

bool IsUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The length test comes first, so a '%' in the last two positions is rejected without reading past
// the end.
bool IsEscape(std::string_view text, size_t pos) {
    return pos + 2 < text.size() && text[pos] == '%' && HexValue(text[pos + 1]) >= 0 && HexValue(text[pos + 2]) >= 0;
}

// The byte must be unsigned: a negative char would shift to a negative index. 0x2F gives "%2F",
// from index 2 and index 15.
void AppendEscaped(std::string& out, unsigned char c) {
    out += '%';
    out += Hex[c >> 4];
    out += Hex[c & 15];
}

// Length of a valid UTF-8 sequence at the start of bytes, or 0.
size_t ValidUtf8Length(const std::vector<unsigned char>& bytes, size_t pos) {
    unsigned char b = bytes[pos];
    size_t length;
    uint32_t c;
    if (b < 0x80) return 1;
    // Lead bytes 0xC0 and 0xC1 are left out because they could only start overlong forms of ASCII;
    // stray continuation bytes end in the last branch.
    if (b >= 0xC2 && b <= 0xDF) {
        length = 2;
        c = b & 0x1F;
    } else if (b >= 0xE0 && b <= 0xEF) {
        length = 3;
        c = b & 0x0F;
    } else if (b >= 0xF0 && b <= 0xF4) {
        length = 4;
        c = b & 0x07;
    } else {
        return 0;
    }
    if (pos + length > bytes.size()) return 0;
    for (size_t i = 1; i < length; ++i) {
        if ((bytes[pos + i] & 0xC0) != 0x80) return 0;
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        c = (c << 6) | (bytes[pos + i] & 0x3F);
    }
    // Rejects overlong forms, surrogates and values past the end of Unicode. Two-byte forms need
    // no test here, since the lowest lead byte 0xC2 already gives at least 0x80.
    if ((length == 3 && c < 0x800) || (length == 4 && (c < 0x10000 || c > 0x10FFFF)) ||
        (c >= 0xD800 && c <= 0xDFFF)) {
        return 0;
    }
    return length;
}

bool IsSchemeChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '+' || c == '-' ||
           c == '.';
}

// Changes ASCII letters and leaves other bytes alone, so UTF-8 in a host name stays intact.
std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

// Characters a URI cannot carry as they are, encoded the way .NET shows them.
std::string Canonical(std::string_view part) {
    std::string out;
    for (size_t i = 0; i < part.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(part[i]);
        bool unsafe = c <= 0x20 || c >= 0x7F || c == '"' || c == '<' || c == '>' || c == '\\' || c == '^' ||
                      c == '`' || c == '{' || c == '|' || c == '}';
        // An existing escape is kept, so text that is already encoded is not encoded twice. A lone
        // '%' becomes "%25": "50%" turns into "50%25".
        if (unsafe || (c == '%' && !IsEscape(part, i))) {
            AppendEscaped(out, c);
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

// RFC 3986, 5.2.4.
std::string RemoveDotSegments(std::string input) {
    std::string output;
    // Removes the last segment together with its slash, or everything when there is no slash.
    auto dropLastSegment = [&output] {
        size_t slash = output.rfind('/');
        output.erase(slash == std::string::npos ? 0 : slash);
    };
    // Moves one segment at a time from input to output. "/a/b/../c" first gives "/a/b"; then
    // "/../c" shrinks to "/c" and the output to "/a", and the result is "/a/c".
    while (!input.empty()) {
        if (input.starts_with("../")) {
            input.erase(0, 3);
        } else if (input.starts_with("./")) {
            input.erase(0, 2);
        } else if (input.starts_with("/./")) {
            // Two characters go, not three: the second slash has to stay as the start of the next
            // segment.
            input.erase(0, 2);
        } else if (input == "/.") {
            input = "/";
        } else if (input.starts_with("/../")) {
            input.erase(0, 3);
            dropLastSegment();
        } else if (input == "/..") {
            input = "/";
            dropLastSegment();
        } else if (input == "." || input == "..") {
            input.clear();
        } else {
            // The search skips a leading slash, so "/a" moves over with its slash; searching from
            // 0 would find that slash, move nothing and loop forever.
            size_t next = input.find('/', input[0] == '/' ? 1 : 0);
            output += input.substr(0, next);
            input.erase(0, next == std::string::npos ? input.size() : next);
        }
    }
    return output;
}

// Compares lower-case names, so callers pass a scheme that has been through Lower.
bool NeedsHost(std::string_view scheme) {
    return scheme == "http" || scheme == "https" || scheme == "ftp" || scheme == "ws" || scheme == "wss";
}

bool ValidHostChar(unsigned char c) {
    if (c >= 0x80) return true;  // international names
    return IsUnreserved(c) || c == '%' || c == '!' || c == '$' || c == '&' || c == '\'' || c == '(' || c == ')' ||
           c == '*' || c == '+' || c == ',' || c == ';' || c == '=';
}

std::string FormDecode(std::string_view text) {
    std::string plus(text);
    // '+' is replaced before the escapes are decoded, so that "%2B" still comes out as a real plus
    // sign.
    for (char& c : plus) {
        if (c == '+') c = ' ';
    }
    return UriUnescapeDataString(plus);
}

}  // namespace

std::string UriEscapeDataString(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        unsigned char c = static_cast<unsigned char>(ch);
        if (IsUnreserved(c)) {
            out += ch;
        } else {
            AppendEscaped(out, c);
        }
    }
    return out;
}

std::string UriUnescapeDataString(std::string_view text) {
    std::string out;
    size_t pos = 0;
    while (pos < text.size()) {
        if (!IsEscape(text, pos)) {
            out += text[pos++];
            continue;
        }
        // A run of escapes: decode the bytes that form valid UTF-8, keep the others escaped.
        std::vector<unsigned char> bytes;
        // Byte i of the run was written at start + i * 3, which lets an undecodable byte be copied
        // back exactly as spelled, hex case included.
        size_t start = pos;
        while (IsEscape(text, pos)) {
            bytes.push_back(static_cast<unsigned char>(HexValue(text[pos + 1]) * 16 + HexValue(text[pos + 2])));
            pos += 3;
        }
        // The whole run is collected first because one character may span several escapes.
        // "%C3%28" gives "%C3(": C3 lacks a continuation byte and stays escaped, then 28 decodes
        // by itself.
        for (size_t i = 0; i < bytes.size();) {
            size_t length = ValidUtf8Length(bytes, i);
            if (length == 0) {
                out.append(text.substr(start + i * 3, 3));
                ++i;
            } else {
                out.append(bytes.begin() + static_cast<std::ptrdiff_t>(i),
                           bytes.begin() + static_cast<std::ptrdiff_t>(i + length));
                i += length;
            }
        }
    }
    return out;
}

std::string FormEscape(std::string_view text) {
    std::string escaped = UriEscapeDataString(text);
    std::string out;
    for (size_t i = 0; i < escaped.size(); ++i) {
        // After escaping, "%20" can stand for nothing but a space: a literal "%20" in the input
        // has become "%2520", which does not match at any position.
        if (escaped.compare(i, 3, "%20") == 0) {
            out += '+';
            i += 2;
        } else {
            out += escaped[i];
        }
    }
    return out;
}

std::string FormUrlEncode(const QueryPairs& pairs) {
    std::string out;
    for (const auto& [key, value] : pairs) {
        // An empty output means this is the first pair; even a pair of empty strings writes "=",
        // so the separator is right from the second pair on.
        if (!out.empty()) out += '&';
        out += FormEscape(key);
        out += '=';
        out += FormEscape(value);
    }
    return out;
}

int Uri::DefaultPort(std::string_view scheme) {
    if (scheme == "http" || scheme == "ws") return 80;
    if (scheme == "https" || scheme == "wss") return 443;
    if (scheme == "ftp") return 21;
    return -1;
}

// Returns at the first broken rule and writes `error` on failure only; on success the caller's
// string keeps its old content.
std::optional<Uri> Uri::TryParse(std::string_view text, std::string* error) {
    auto fail = [error](const char* why) -> std::optional<Uri> {
        if (error) *error = why;
        return std::nullopt;
    };
    auto isSpace = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    if (text.empty()) return fail("Invalid URI: The URI is empty.");

    Uri uri;
    // The original is kept without the surrounding white space but otherwise as written.
    uri.original = std::string(text);
    size_t colon = text.find(':');
    if (colon == std::string_view::npos || colon == 0) {
        return fail("Invalid URI: The format of the URI could not be determined.");
    }
    std::string_view scheme = text.substr(0, colon);
    bool letterFirst = (scheme[0] >= 'a' && scheme[0] <= 'z') || (scheme[0] >= 'A' && scheme[0] <= 'Z');
    // This loop runs before the first-letter test and so decides the message: "1a:" has an invalid
    // scheme, while "/a:b" is a format error because '/' cannot be in a scheme.
    for (char c : scheme) {
        if (!IsSchemeChar(c)) return fail("Invalid URI: The format of the URI could not be determined.");
    }
    if (!letterFirst) return fail("Invalid URI: The URI scheme is not valid.");
    uri.scheme = Lower(scheme);

    std::string_view rest = text.substr(colon + 1);
    // The fragment is cut off before the query, since a '?' after '#' belongs to the fragment:
    // "?b#c?d" gives query "?b" and fragment "#c?d". Both go before the authority is read, so a
    // host may be followed directly by either.
    size_t hash = rest.find('#');
    if (hash != std::string_view::npos) {
        uri.fragment = Canonical(rest.substr(hash));
        rest = rest.substr(0, hash);
    }
    size_t question = rest.find('?');
    if (question != std::string_view::npos) {
        uri.query = Canonical(rest.substr(question));
        rest = rest.substr(0, question);
    }

    if (rest.starts_with("//")) {
        uri.hasAuthority = true;
        rest.remove_prefix(2);
        size_t slash = rest.find('/');
        std::string_view authority = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash);
        // The last '@' separates the user info, so earlier ones stay part of it.
        size_t at = authority.rfind('@');
        if (at != std::string_view::npos) {
            uri.userInfo = Canonical(authority.substr(0, at));
            authority.remove_prefix(at + 1);
        }
        std::string_view hostText = authority;
        std::string_view portText;
        bool hasPort = false;
        // A bracketed address contains colons itself, so a port is looked for only after the ']':
        // "[::1]:80" gives host "[::1]" and port "80".
        if (!authority.empty() && authority[0] == '[') {
            size_t close = authority.find(']');
            if (close == std::string_view::npos) return fail("Invalid URI: The hostname could not be parsed.");
            hostText = authority.substr(0, close + 1);
            for (char c : hostText.substr(1, hostText.size() - 2)) {
                if (!(HexValue(c) >= 0 || c == ':' || c == '.')) {
                    return fail("Invalid URI: The hostname could not be parsed.");
                }
            }
            std::string_view after = authority.substr(close + 1);
            if (!after.empty()) {
                if (after[0] != ':') return fail("Invalid URI: The hostname could not be parsed.");
                hasPort = true;
                portText = after.substr(1);
            }
        } else {
            // With several colons the last one starts the port; the others stay in the host text
            // and fail the character check.
            size_t portColon = authority.rfind(':');
            if (portColon != std::string_view::npos) {
                hostText = authority.substr(0, portColon);
                portText = authority.substr(portColon + 1);
                hasPort = true;
            }
            for (char c : hostText) {
                if (!ValidHostChar(static_cast<unsigned char>(c))) {
                    return fail("Invalid URI: The hostname could not be parsed.");
                }
            }
        }
        if (hostText.empty() && NeedsHost(uri.scheme)) return fail("Invalid URI: The hostname could not be parsed.");
        uri.host = Lower(hostText);
        // A colon with nothing after it is accepted and counts as no explicit port.
        if (hasPort && !portText.empty()) {
            long value = 0;
            for (char c : portText) {
                if (c < '0' || c > '9') return fail("Invalid URI: Invalid port specified.");
                value = value * 10 + (c - '0');
                // Checked after each digit, so a long run of digits cannot overflow the value.
                if (value > 65535) return fail("Invalid URI: Invalid port specified.");
            }
            uri.explicitPort = static_cast<int>(value);
        }
        uri.port = uri.explicitPort >= 0 ? uri.explicitPort : DefaultPort(uri.scheme);
        uri.path = Canonical(RemoveDotSegments(rest.empty() ? std::string("/") : std::string(rest)));
        if (uri.path.empty()) uri.path = "/";
    } else {
        // Without "//" the rest is an opaque path, as in "mailto:a@b": dot segments stay and the
        // port remains -1.
        if (NeedsHost(uri.scheme)) return fail("Invalid URI: The hostname could not be parsed.");
        uri.path = Canonical(rest);
    }
    return uri;
}

std::string Uri::AbsoluteUri() const {
    std::string out = scheme + ":";
    if (hasAuthority) {
        out += "//";
        if (!userInfo.empty()) out += userInfo + "@";
        out += host;
        if (explicitPort >= 0 && explicitPort != DefaultPort(scheme)) out += ":" + std::to_string(explicitPort);
    }
    return out + path + query + fragment;
}

QueryPairs Uri::QueryParameters() const {
    QueryPairs pairs;
    std::string_view rest = query;
    if (!rest.empty() && rest[0] == '?') rest.remove_prefix(1);
    while (!rest.empty()) {
        // Splitting comes before decoding, so an escaped '&' or '=' stays part of its key or
        // value. The first '=' divides: "a=b=c" gives key "a" and value "b=c".
        size_t amp = rest.find('&');
        std::string_view part = rest.substr(0, amp);
        rest = amp == std::string_view::npos ? std::string_view() : rest.substr(amp + 1);
        if (part.empty()) continue;
        size_t eq = part.find('=');
        if (eq == std::string_view::npos) {
            pairs.emplace_back(FormDecode(part), std::string());
        } else {
            pairs.emplace_back(FormDecode(part.substr(0, eq)), FormDecode(part.substr(eq + 1)));
        }
    }
    return pairs;
}

}  // namespace engine
