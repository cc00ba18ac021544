/*
 * Cuts and trims UTF-8 names by what a reader sees as characters instead of by bytes. Decode is
 * the base of it all: it turns bytes into code points and always moves forward, so the loops end
 * even on malformed text. TextElements groups code points into elements, Left counts those
 * elements, and Trim works on single code points from both ends.
 */
#include "screens/roster/PartyNameText.h"

namespace game {

namespace {

// Decodes the code point at `pos` and moves `pos` past it; an invalid byte decodes as U+FFFD.
char32_t Decode(std::string_view text, std::size_t& pos) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(pos);
    // The high bits of the lead byte give the length; 0 marks a byte that cannot start a sequence.
    // For E3 81 82 the length is 3, the lead keeps 3, and the two following bytes make it 0xC1 and
    // then 0x3042.
    std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || pos + length > text.size()) {
        ++pos;
        return 0xFFFD;
    }
    char32_t cp = length == 1 ? lead : length == 2 ? (lead & 0x1F) : length == 3 ? (lead & 0x0F) : (lead & 0x07);
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(pos + i) & 0xC0) != 0x80) {
            // Only the lead byte is skipped, so a valid character right after a broken sequence is
            // still decoded.
            ++pos;
            return 0xFFFD;
        }
        cp = (cp << 6) | (byte(pos + i) & 0x3F);
    }
    pos += length;
    return cp;
}

bool IsExtending(char32_t c) {
    return (c >= 0x0300 && c <= 0x036F) || (c >= 0x0483 && c <= 0x0489) || (c >= 0x0591 && c <= 0x05BD) ||
           (c >= 0x0610 && c <= 0x061A) || (c >= 0x064B && c <= 0x065F) || (c >= 0x0E31 && c <= 0x0E3A && c != 0x0E32 && c != 0x0E33) ||
           (c >= 0x0E47 && c <= 0x0E4E) || (c >= 0x1AB0 && c <= 0x1AFF) || (c >= 0x1DC0 && c <= 0x1DFF) ||
           (c >= 0x20D0 && c <= 0x20FF) || c == 0x200C || c == 0x200D || (c >= 0x3099 && c <= 0x309A) ||
           (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0xFE20 && c <= 0xFE2F) || (c >= 0x1F3FB && c <= 0x1F3FF) ||
           (c >= 0xE0020 && c <= 0xE007F) || (c >= 0xE0100 && c <= 0xE01EF);
}

bool IsRegionalIndicator(char32_t c) { return c >= 0x1F1E6 && c <= 0x1F1FF; }

bool IsBlank(char32_t c) {
    return c == 0x20 || (c >= 0x09 && c <= 0x0D) || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

}  // namespace

std::vector<std::string_view> PartyNameText::TextElements(std::string_view text) {
    std::vector<std::string_view> elements;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t start = pos;
        char32_t previous = Decode(text, pos);
        // Set once two indicators have joined, so four in a row give two flags and a third starts
        // a new element.
        bool pairedIndicator = false;
        while (pos < text.size()) {
            // Decoding runs on a copy of the position; pos moves on only if the code point joins,
            // else it starts the next element.
            std::size_t next = pos;
            char32_t c = Decode(text, next);
            // A joiner glues the following character to the element (emoji sequences).
            bool joins = IsExtending(c) || previous == 0x200D ||
                         (IsRegionalIndicator(previous) && IsRegionalIndicator(c) && !pairedIndicator);
            if (!joins) break;
            if (IsRegionalIndicator(c)) pairedIndicator = true;
            previous = c;
            pos = next;
        }
        // The pieces are views into the caller's text and must not outlive it.
        elements.push_back(text.substr(start, pos - start));
    }
    return elements;
}

std::string PartyNameText::Trim(std::string_view text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end) {
        std::size_t next = begin;
        if (!IsBlank(Decode(text, next))) break;
        begin = next;
    }
    // Back to the start of the last code point, as long as it is blank.
    while (end > begin) {
        std::size_t start = end - 1;
        while (start > begin && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) --start;
        std::size_t next = start;
        // The decoded code point must end exactly at `end`. With a space followed by a stray 0x80,
        // the scan steps back to the space, but decoding stops one byte short, so nothing is cut.
        if (!IsBlank(Decode(text, next)) || next != end) break;
        end = start;
    }
    return std::string(text.substr(begin, end - begin));
}

std::string PartyNameText::Left(std::string_view text, std::size_t count) {
    std::string kept;
    std::vector<std::string_view> elements = TextElements(text);
    for (std::size_t i = 0; i < elements.size() && i < count; ++i) kept += elements[i];
    return kept;
}

}  // namespace game
