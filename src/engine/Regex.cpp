/*
 * Turns text holding backslash escapes into the plain UTF-8 text it stands for. RegexUnescape
 * walks the input once from left to right: ordinary bytes are copied unchanged, and a backslash is
 * resolved by the character after it, with AppendUtf8 encoding the numeric escapes. ScanHex moves
 * the caller's read position past the digits it takes, while DecodeUtf8 only reports a length and
 * leaves the moving to the caller. The helpers share no state but a constant table, and a bad
 * escape leaves by exception, so a caller gets the whole result or none.
 */
#include "engine/Regex.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <stdexcept>

namespace engine {
namespace {

// Code points above U+007F that are not word characters: punctuation, symbols, spaces, controls,
// enclosing marks, private use. Everything else counts as a letter, digit or mark. The table covers
// the Latin, Greek, Cyrillic, Japanese and general blocks exactly and other scripts roughly.
struct Range {
    char32_t first, last;
};
// Both ends of a range are inclusive. The ranges must stay sorted and must not overlap, because
// IsWordChar finds its candidate by binary search on the first values.
constexpr Range NonWordRanges[] = {
    {0x80, 0xA9},       {0xAB, 0xB4},       {0xB6, 0xB9},       {0xBB, 0xBF},       {0xD7, 0xD7},
    {0xF7, 0xF7},       {0x2C2, 0x2C5},     {0x2D2, 0x2DF},     {0x2E5, 0x2EB},     {0x2ED, 0x2ED},
    {0x2EF, 0x2FF},     {0x375, 0x375},     {0x37E, 0x37E},     {0x384, 0x385},     {0x387, 0x387},
    {0x3F6, 0x3F6},     {0x482, 0x482},     {0x488, 0x489},     {0x55A, 0x55F},     {0x589, 0x58A},
    {0x58D, 0x58F},     {0x5BE, 0x5BE},     {0x5C0, 0x5C0},     {0x5C3, 0x5C3},     {0x5C6, 0x5C6},
    {0x5F3, 0x5F4},     {0x600, 0x60F},     {0x61B, 0x61F},     {0x66A, 0x66D},     {0x6D4, 0x6D4},
    {0x6DD, 0x6DE},     {0x6E9, 0x6E9},     {0x6FD, 0x6FE},     {0x964, 0x965},     {0x970, 0x970},
    {0xE3F, 0xE3F},     {0xE4F, 0xE4F},     {0xE5A, 0xE5B},     {0x2000, 0x200B},   {0x200E, 0x203E},
    {0x2041, 0x2053},   {0x2055, 0x2070},   {0x2072, 0x207E},   {0x2080, 0x208F},   {0x209D, 0x20CF},
    {0x20DD, 0x20E0},   {0x20E2, 0x20E4},   {0x20F1, 0x2101},   {0x2103, 0x2106},   {0x2108, 0x2109},
    {0x2114, 0x2114},   {0x2116, 0x2118},   {0x211E, 0x2123},   {0x2125, 0x2125},   {0x2127, 0x2127},
    {0x2129, 0x2129},   {0x212E, 0x212E},   {0x213A, 0x213B},   {0x2140, 0x2144},   {0x214A, 0x214D},
    {0x214F, 0x2182},   {0x2185, 0x2BFF},   {0x2E00, 0x2E2E},   {0x2E30, 0x2FFF},   {0x3000, 0x3004},
    {0x3007, 0x3029},   {0x302E, 0x3030},   {0x3036, 0x303A},   {0x303D, 0x303F},   {0x309B, 0x309C},
    {0x30A0, 0x30A0},   {0x30FB, 0x30FB},   {0x3190, 0x319F},   {0x31C0, 0x31EF},   {0x3200, 0x33FF},
    {0x4DC0, 0x4DFF},   {0xA490, 0xA4CF},   {0xD800, 0xF8FF},   {0xFD3E, 0xFD3F},   {0xFE10, 0xFE19},
    {0xFE30, 0xFE32},   {0xFE35, 0xFE4C},   {0xFE50, 0xFE6F},   {0xFEFF, 0xFEFF},   {0xFF00, 0xFF0F},
    {0xFF1A, 0xFF20},   {0xFF3B, 0xFF3E},   {0xFF40, 0xFF40},   {0xFF5B, 0xFF65},   {0xFFE0, 0xFFFF},
    {0x1F000, 0x1FBEF}, {0xE0000, 0xE00FF}, {0xF0000, 0x10FFFF},
};

bool IsWordChar(char32_t c) {
    if (c < 0x80) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    }
    // Finds the first range that starts after c; the one before it is the only range that could
    // hold c. For U+00AA that is the range from 0xAB, the step back gives 0x80 to 0xA9, and 0xAA
    // lies past its end, so it is a word character.
    auto it = std::upper_bound(std::begin(NonWordRanges), std::end(NonWordRanges), c,
                               [](char32_t value, const Range& range) { return value < range.first; });
    // Keeps the decrement below from stepping in front of the table.
    if (it == std::begin(NonWordRanges)) return true;
    --it;
    return c > it->last;
}

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Decodes one UTF-8 character at pos; returns its length (1 for a stray byte, taken as is).
size_t DecodeUtf8(std::string_view text, size_t pos, char32_t& c) {
    unsigned char b = static_cast<unsigned char>(text[pos]);
    // The leading bits of the first byte give the length; 0 marks a continuation byte or another
    // byte that cannot start a character.
    size_t length = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || pos + length > text.size()) {
        c = b;
        return 1;
    }
    // Strips the length bits, leaving the payload of the first byte; each continuation byte then
    // adds six bits.
    c = length == 1 ? b : length == 2 ? (b & 0x1F) : length == 3 ? (b & 0x0F) : (b & 0x07);
    for (size_t i = 1; i < length; ++i) {
        unsigned char next = static_cast<unsigned char>(text[pos + i]);
        // A broken sequence falls back to its first byte alone, dropping the bits gathered so far.
        if ((next & 0xC0) != 0x80) {
            c = b;
            return 1;
        }
        c = (c << 6) | (next & 0x3F);
    }
    return length;
}

[[noreturn]] void Malformed(const std::string& what) { throw std::invalid_argument(what); }

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

char32_t ScanHex(std::string_view text, size_t& pos, int digits) {
    char32_t value = 0;
    for (int i = 0; i < digits; ++i) {
        int d = pos < text.size() ? HexValue(text[pos]) : -1;
        if (d < 0) Malformed("Insufficient or invalid hexadecimal digits in an escape");
        value = value * 16 + static_cast<char32_t>(d);
        ++pos;
    }
    return value;
}

bool IsHighSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char32_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

}  // namespace

std::string RegexUnescape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    size_t pos = 0;
    while (pos < text.size()) {
        char ch = text[pos++];
        // Copying byte by byte keeps multi-byte characters whole, since no byte inside one can
        // equal a backslash.
        if (ch != '\\') {
            out += ch;
            continue;
        }
        if (pos >= text.size()) break;  // a backslash at the very end is dropped
        char e = text[pos];
        // The first digit is not consumed yet, because the loop reads it again. \101 runs through
        // 1, 8 and 65 and gives A; in \1234 the 4 is left over as ordinary text.
        if (e >= '0' && e <= '7') {
            unsigned value = 0;
            for (int n = 0; n < 3 && pos < text.size() && text[pos] >= '0' && text[pos] <= '7'; ++n) {
                value = value * 8 + static_cast<unsigned>(text[pos++] - '0');
            }
            // The value is a code point, not a raw byte: \351 is 0xE9 and comes out as the two
            // bytes C3 A9.
            AppendUtf8(out, value & 0xFF);
            continue;
        }
        ++pos;
        switch (e) {
            case 'a': out += '\a'; break;
            case 'b': out += '\b'; break;
            case 't': out += '\t'; break;
            case 'n': out += '\n'; break;
            case 'v': out += '\v'; break;
            case 'f': out += '\f'; break;
            case 'r': out += '\r'; break;
            case 'e': out += '\x1B'; break;
            case 'x': AppendUtf8(out, ScanHex(text, pos, 2)); break;
            case 'u': {
                char32_t unit = ScanHex(text, pos, 4);
                // Six more bytes are needed for a second escape: the backslash, the u and four
                // digits.
                if (IsHighSurrogate(unit) && pos + 6 <= text.size() && text[pos] == '\\' && text[pos + 1] == 'u') {
                    size_t after = pos + 2;
                    bool hex = true;
                    // Checks the digits first so that ScanHex cannot throw here. If they are bad,
                    // the main loop reaches the second escape by itself and throws there.
                    for (size_t k = after; k < after + 4; ++k) hex = hex && HexValue(text[k]) >= 0;
                    if (hex) {
                        char32_t low = ScanHex(text, after, 4);
                        if (IsLowSurrogate(low)) {
                            // Each half carries ten bits: D83D gives 0x3D shifted to 0xF400, DE00
                            // gives 0x200, and with 0x10000 the sum is U+1F600.
                            AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
                            // Only a complete pair moves the position past the second escape;
                            // otherwise that escape is decoded on its own in the next round.
                            pos = after;
                            break;
                        }
                    }
                }
                AppendUtf8(out, IsHighSurrogate(unit) || IsLowSurrogate(unit) ? char32_t{0xFFFD} : unit);
                break;
            }
            case 'c': {
                if (pos >= text.size()) Malformed("Missing control character after \\c");
                char c = text[pos++];
                if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
                if (c < '@' || c > '_') Malformed("Unrecognized control character after \\c");
                // Control codes lie 64 below their letters: A gives 1, [ gives 27, and @ gives a
                // zero byte inside the string.
                out += static_cast<char>(c - '@');
                break;
            }
            default: {
                char32_t c;
                // The character after the backslash may take several bytes, so it is decoded
                // whole, from its first byte at pos - 1, before it is classified.
                size_t length = DecodeUtf8(text, pos - 1, c);
                if (IsWordChar(c)) {
                    Malformed("Unrecognized escape sequence \\" + std::string(text.substr(pos - 1, length)));
                }
                out.append(text.substr(pos - 1, length));
                // The first byte was already passed before the switch, so only the rest is added.
                pos += length - 1;
                break;
            }
        }
    }
    return out;
}

}  // namespace engine
