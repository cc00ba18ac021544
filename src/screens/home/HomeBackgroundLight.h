#pragma once
#include <memory>
#include <string>
#include <vector>

#include "data/MasterGacha.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Object.h"
#include "engine/Selectable.h"
#include "engine/Task.h"
#include "framework/ComponentBase.h"
#include "screens/home/HomeBannerController.h"

namespace game {

// The lit room: the banner strip, the character's speech bubble (a new comment every updateInterval
// seconds of lit time, or when tapped) and the television to the daily present lottery.
class HomeBackgroundLight : public ComponentBase {
    ENGINE_COMPONENT(HomeBackgroundLight)

    static constexpr const char* PresentChanceSceneName = "PresentChance";
    static constexpr const char* RemainTimeFormat = "あと\n{0}";

    // The comments: every row of HomeCharacterMessage in table order, and the one shown.
    class HomebackgroundDataModel {
    public:
        // Reads the table and makes a first choice.
        HomebackgroundDataModel();
        const std::string& Comment() const { return comment; }
        int CurrentIndex() const { return currentIndex; }
        // A uniform choice among the messages (the same may come again); the one with a single
        // message; the empty text without any.
        void ChangeCommentAtRandom();

    private:
        std::string comment;
        std::vector<HomeCharacterMessage> messageList;
        int currentIndex = 0;
    };

    engine::Ref<engine::Text> commentTxt;
    engine::Ref<engine::Button> commentButton;
    engine::Ref<engine::GameObject> comment;
    engine::Ref<engine::Button> tvButton;
    engine::Ref<engine::GameObject> tvBadge;
    engine::Ref<engine::Text> tvTimeText;
    engine::Ref<HomeBannerController> bannerController;
    float updateInterval = 8;

    void Initialize();
    engine::Task<> PrepareBanner();
    void ReleaseBanner();
    void UpdateComment(float deltaTime);
    void ChangeComment();
    void UpdateHUD();
    void UpdateTV();
    const HomebackgroundDataModel* Model() const { return model.get(); }

    // Going dark: the next lit frame changes the comment at once.
    void OnDisable() override;

private:
    void OnComment();
    void OnTvClick();

    std::shared_ptr<HomebackgroundDataModel> model;
    float commentAppearingTime = 0;
};

}  // namespace game
