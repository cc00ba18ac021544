#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/Regex.h"

using engine::RegexUnescape;

TEST(RegexUnescape, TranslatesEscapes) {
    struct Case {
        const char* text;
        std::string result;
    };
    const Case cases[] = {
        {R"(\u0041\t\\)", "A\t\\"},
        {R"(line\nbreak)", "line\nbreak"},
        {R"(\r\f\v\a\b\e)", std::string("\r\f\v\a\b\x1B")},
        {R"(\x41\x7a)", "Az"},
        {R"(\u3042\u002C)", "あ,"},
        {R"(\u00e9)", "é"},
        {R"(\uD83D\uDE00)", "\xF0\x9F\x98\x80"},  // a surrogate pair becomes one character
        {R"(\uD83Dx)", "\xEF\xBF\xBDx"},          // a lone surrogate becomes U+FFFD
        {R"(\uDE00)", "\xEF\xBF\xBD"},
        {R"(\101\60\0)", std::string("A0\0", 3)},
        {R"(\1012)", "A2"},  // at most three octal digits
        {R"(\777)", "\xC3\xBF"},  // 0777 keeps its low eight bits: U+00FF
        {R"(\cA\cz\c@\c[)", std::string("\x01\x1A\0\x1B", 4)},
        {R"(\.\*\ \"\{\})", ".* \"{}"},
        {R"(\、\「)", "、「"},  // Japanese punctuation is not a word character
        {"plain テキスト", "plain テキスト"},
        {R"(end\)", "end"},  // a backslash at the very end is dropped
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(RegexUnescape(c.text), c.result) << c.text;
}

TEST(RegexUnescape, MalformedEscapesThrow) {
    const char* bad[] = {
        R"(\q)", R"(\_)", R"(\8)", R"(\9)", R"(\z)", R"(\あ)", R"(\ア)", R"(\漢)", R"(\é)", R"(\１)",
        R"(\x4)", R"(\xZZ)", R"(\u12)", R"(\u12G4)", R"(\c)", R"(\c1)", R"(\c~)", R"(ok \w)",
    };
    for (const char* text : bad) EXPECT_THROW(RegexUnescape(text), std::invalid_argument) << text;
}
