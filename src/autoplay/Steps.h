#pragma once
// The steps the sessions are made of, one function per thing a player does (Sessions.cpp lists them).
#include "autoplay/AutoPlayer.h"

namespace game::autoplay {

// Launch and title: the logo to the title, its movie ended, a tap on the title.
void LaunchToTitle(AutoPlayer& player);
// The first launch's policy box accepted: on to the tutorial's stage select.
void AcceptPolicy(AutoPlayer& player);
// The tutorial: its opening, the battle with every lesson answered, the win.
void WinTutorialBattle(AutoPlayer& player);
// After the tutorial: the reference code of the new account, the download box, the download to home.
void CreateAccountAndDownload(AutoPlayer& player);
// Home with the day's login chain: the bonus boxes, the topic pages and the notice list closed.
void HomeWithLoginBonus(AutoPlayer& player);
// A later launch: the title tapped, the synchronisation, home.
void EnterHomeFromTitle(AutoPlayer& player);
// The same with the device reporting no network: home without any request.
void EnterHomeOffline(AutoPlayer& player);
// Home to the map list, the first map, its first stage and the battle begun.
void EnterStageBattle(AutoPlayer& player);
// The running battle played to a win and its win screen closed; back on the stage select.
void WinStageBattle(AutoPlayer& player);
// The stage's end written locally and the journal uploaded once the player is back home.
void SettleAndUpload(AutoPlayer& player);
// The battle played until half its time and the client killed there, as a player's device would.
void KillHalfWay(AutoPlayer& player);
// At the title the stored battle is offered; taken up again and won, the map rebuilt behind it.
void ResumeSuspendedBattle(AutoPlayer& player);

}  // namespace game::autoplay
