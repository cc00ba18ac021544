#pragma once

namespace game {

// The templates of the battle's end screens: "resources:///Battle/ResultWinUI" and
// "resources:///Battle/ResultLoseUI", each a canvas of its own holding the screen. Their looks
// (places, sizes, colours, the fixed lose messages and the button labels) are the scene's content and
// live here.
struct ResultUITemplates {
    static constexpr const char* ResultWinUIPath = "resources:///Battle/ResultWinUI";
    static constexpr const char* ResultLoseUIPath = "resources:///Battle/ResultLoseUI";
    static constexpr const char* ContinueConfirmationMessage = "30ジェムを消費して\n復活しますか？";
    static constexpr const char* CannotContinueMessage = "このステージでは\n復活できません";
    static constexpr const char* GemShortageMessage = "ジェムが足りないため\n復活できません";

    // Registers both with the resource registry; registering again changes nothing.
    static void Register();
};

}  // namespace game
