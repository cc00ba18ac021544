#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "autoplay/AutoPlayer.h"

namespace game::autoplay {

// The scripted sessions the player plays, by name:
//   "first"     a fresh data folder: the logo, the title, the policy, the tutorial battle won, the account
//               made, the master data and bundles downloaded, home with its login bonus, a stage chosen
//               and won with its rewards settled and the journal uploaded, a party edited, a follower
//               powered up, a gacha draw, a shop purchase, a mission received, a present chance taken;
//   "again"     a later launch online: the title to home over the synchronisation;
//   "offline"   a later launch with the device reporting no network: the title to home, no request;
//   "interrupt" a later launch: a stage battle entered and the client killed half way through it;
//   "resume"    the launch after that: the battle taken up again from the title and won;
//   "wander:<seed>" a fresh data folder to home as "first" goes, then WanderMoves moves of a wandering
//               player drawn from the seed (a number), checking after each that the client answers.
inline constexpr int WanderMoves = 300;
std::vector<std::string> SessionNames();
// The steps of a session; empty for an unknown name.
std::vector<SessionStep> Session(std::string_view name);

}  // namespace game::autoplay
