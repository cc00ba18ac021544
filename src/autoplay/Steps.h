#pragma once
// The steps the sessions are made of, one function per thing a player does (Sessions.cpp lists them).
#include <cstdint>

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
// Home alone, no request left and the change journal empty: every change is on the server.
void UploadEverything(AutoPlayer& player);
// The battle played until half its time and the client killed there, as a player's device would.
void KillHalfWay(AutoPlayer& player);
// At the title the stored battle is offered; taken up again and won, the map rebuilt behind it.
void ResumeSuspendedBattle(AutoPlayer& player);

}  // namespace game::autoplay

namespace game::autoplay {

// Home to the roster, the party editor opened and its first and third members swapped by a drag.
void EditParty(AutoPlayer& player);
// In the roster, a follower's detail box opened from its cell and the follower powered up; back home.
void PowerUpFollower(AutoPlayer& player);
// Home to the gacha, one draw confirmed, its direction skipped and its prizes taken; back home.
void DrawGacha(AutoPlayer& player);
// Home to the shop, the first merchandise bought with gems; back home.
void BuyInShop(AutoPlayer& player);
// Home's drawer opened on the missions, a cleared mission's reward received; the drawer closed.
void ReceiveMission(AutoPlayer& player);
// Home's television to the present chance, the day's present taken; back home.
void TakePresentChance(AutoPlayer& player);

}  // namespace game::autoplay

namespace game::autoplay {

// From the screen in front on, `moves` moves drawn from `seed`: a tap on a button that a finger
// reaches, the back key or a drag on a list; after each one the client answers within a cap of frames
// (the screens settle, every request ends, something takes a tap), no box stays in front for good, no
// scene fails and the client keeps running.
void Wander(AutoPlayer& player, uint32_t seed, int moves);

}  // namespace game::autoplay
