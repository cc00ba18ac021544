#pragma once
#include "framework/SceneStack.h"

namespace game {

// The way out of a stacked scene that failed (a life-cycle step or a frame's update threw, or a task
// of one of its components ended with an exception; see SceneStacker): a notice box with "タイトルへ",
// which closes every box and clears the stacks to "Title". While such a box is open, further failures
// add none. Without a box to show (no message-box scene), the stacks are cleared to "Title" at once.
class SceneFailureBox {
public:
    static constexpr const char* Message = "エラーが発生しました。\nタイトルに遷移します。";
    static constexpr const char* ToTitleButton = "タイトルへ";
    static constexpr const char* TitleSceneName = "Title";

    // Fills in SceneStacker::SceneFailureHandler.
    static void Install();
    static void OnSceneFailed(const SceneFailure& failure);
};

}  // namespace game
