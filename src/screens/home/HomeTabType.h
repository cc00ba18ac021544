#pragma once

namespace game {

// The tabs of the home drawer; a tab's type is its index in the tab row.
enum class HomeTabType { None = -1, Inbox = 0, Mission = 1, SocialPage = 2 };

}  // namespace game
