#include "screens/title/PrologueSceneController.h"

#include "framework/SceneStacker.h"

namespace game {

engine::Task<> PrologueSceneController::SceneDidLoad() {
    if (button) button->onClick += [] {
        if (SceneStacker* stacker = SceneStacker::Instance()) stacker->PopAndPush(TitleSceneName, nullptr);
    };
    co_await MainSceneController::SceneDidLoad();
}

}  // namespace game
