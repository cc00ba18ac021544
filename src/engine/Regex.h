#pragma once
#include <string>
#include <string_view>

namespace engine {

// .NET's Regex.Unescape over UTF-8 text. Escapes: \a \b (backspace) \t \n \v \f \r \e, \xXX,
// \uXXXX (a pair of escaped surrogates becomes one character; a lone surrogate becomes U+FFFD,
// which UTF-8 cannot carry otherwise), one to three octal digits (\0, \12, \101; above 0377 the
// high bits are dropped), \cX (control character, X a letter or one of @[\]^_), and a backslash
// before any other character that is not a word character (letter, digit, underscore, combining
// mark) stands for that character. A backslash before another word character (Japanese letters
// included, the digits 8 and 9, the underscore) or a short \x, \u or \c throws std::invalid_argument.
// A backslash at the very end is dropped.
std::string RegexUnescape(std::string_view text);

}  // namespace engine
