/*
 * Picks the font for Japanese text by trying fixed paths in order and returning the first that
 * opens for reading.
 */
#include "window/FontFile.h"

#include <fstream>

namespace engine {

std::vector<std::string> DebianCjkFontFiles() {
    return {
        "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
        "/usr/share/fonts/opentype/noto/NotoSansCJKjp-Regular.otf",
        "/usr/share/fonts/truetype/noto/NotoSansCJK-Regular.ttc",
        "/usr/share/fonts/noto-cjk/NotoSansCJK-Regular.ttc",
    };
}

std::string FindCjkFontFile(const std::vector<std::string>& candidates, std::string* error) {
    for (const std::string& path : candidates)
        if (std::ifstream(path, std::ios::binary).good()) return path;
    // Reached only when no candidate opened. The message lists the paths in the order they were
    // tried; an empty candidate list reads "looked for no file".
    if (error) {
        std::string list;
        for (const std::string& path : candidates) list += (list.empty() ? "" : ", ") + path;
        *error = "no Noto Sans CJK font for the Japanese text (install Debian's fonts-noto-cjk); looked for " +
                 (list.empty() ? std::string("no file") : list);
    }
    return {};
}

}  // namespace engine
