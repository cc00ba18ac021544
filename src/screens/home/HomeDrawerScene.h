#pragma once

namespace game {

// The home drawer's scene "HomeDrawer" (stack 4): a row of tabs (inbox "InboxTab", missions
// "MissionTab", social page "SocialPageTab") at the edge of a drawer "Drawer" that slides in from the
// left with the windows, and the full-screen guard "TapGuard" behind it while it is open. The inbox
// window "Drawer/InboxWindow" holds the list "List" of rows "InboxCell" (a receive button
// "ReceiveButton" each), the notice "Notice", the label "NoPresent" and "AllReceiveButton".
struct HomeDrawerScene {
    static constexpr float DrawerWidth = 760;
    static constexpr float SlideSeconds = 0.25f;
    static constexpr float InboxRowHeight = 150;
    static constexpr const char* InboxNoticeText = "プレゼントの受け取り期限はありません。";
    static constexpr const char* NoPresentText = "プレゼントはありません。";

    static void Register();
};

}  // namespace game
