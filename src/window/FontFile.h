#pragma once
#include <string>
#include <vector>

namespace engine {

// Where Debian's fonts-noto-cjk puts the Japanese sans-serif face (the collection's first face is
// the Japanese one), newest layout first.
std::vector<std::string> DebianCjkFontFiles();

// The first of the candidate files that exists and can be read; empty when none does, with
// `error` (when given) saying which files were looked for and which package brings them.
std::string FindCjkFontFile(const std::vector<std::string>& candidates, std::string* error = nullptr);

}  // namespace engine
