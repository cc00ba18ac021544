#pragma once

namespace game {

// The battle HUD's templates: "resources:///Battle/BattleUI" (the whole HUD with its widgets, the
// dispatch-button, item-icon and stock-icon templates inside it) and the pause box
// "resources:///MessageBox/MessageBoxBattlePause", which joins the message-box scene's templates.
// Their looks (places, sizes, colours, durations, the drag threshold, the zoom pivots) are the
// scene's content and live here.
struct BattleUITemplates {
    static constexpr const char* BattleUIPath = "resources:///Battle/BattleUI";
    static constexpr const char* PauseBoxPath = "resources:///MessageBox/MessageBoxBattlePause";

    // Registers both with the resource registry and adds the box to the message-box scene's
    // templates; call before the message-box scene loads. Registering again changes nothing.
    static void Register();
};

}  // namespace game
