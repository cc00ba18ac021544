#pragma once
#include <string_view>

namespace game {

// The app's version as this build declares it: three numbers joined by dots (major, minor, third
// part). Sent with every API request ("Client-Version"), written into the contact mail, and the name
// under which the server publishes the configuration of this version.
inline constexpr std::string_view ClientVersion = "1.0.0";

}  // namespace game
