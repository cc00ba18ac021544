#pragma once

namespace game {

// The theater "Theater" (TheaterSceneController), built by code and registered with the scene
// registry: the UI root "Theater" with the projector "Projector" over the screen and the drawer
// "Drawer" at its left edge, which slides in and out with its toggle "DrawerToggle" ("一覧"); the rows
// sit in "Drawer/Rows" (map names "TitleText", playable rows "ContentCell", tabs of one toggle group).
// The floating back button leaves the screen. Also registers the skippable projector's template and
// the fields that movie template files set.
struct TheaterScene {
    static constexpr const char* DrawerToggleLabel = "一覧";
    static void Register();
    // The battle's ending movie plays on the skippable projector (BattleSceneServices::PlayEndingMovie).
    static void Install();
};

}  // namespace game
