#pragma once
#include <string>
#include <string_view>

namespace game {

// Joining of URL and file paths for the whole client.
class PathUtility {
public:
    // Drops one leading "/" of path2, joins the two parts by the platform's (POSIX) file-path rules (an
    // empty first part gives the second, a second part that is still rooted replaces the first, a "/"
    // goes between them unless the first already ends with one) and turns every "\" into "/".
    // "api/" or "api" with "/user/create" give "api/user/create".
    static std::string CombineWithSlash(std::string_view path1, std::string_view path2);

    // The canonical path of the application's private files directory (the engine's data folder);
    // the database file lives there. A failure of the platform passes to the caller.
    static std::string GetFileDirectoryPath();
};

}  // namespace game
