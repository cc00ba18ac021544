#pragma once
#include <memory>
#include <string>
#include <vector>

#include "data/MasterGacha.h"
#include "engine/Event.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Selectable.h"
#include "engine/Task.h"
#include "engine/Transform.h"
#include "framework/ComponentBase.h"
#include "framework/SceneController.h"
#include "screens/home/HomeBanners.h"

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

// The dark room: one decoration chosen by weight each time the room goes dark, and the hidden button
// that gives the configured follower ("HOME_BACKGROUND_GIFT_FOLLOWER") once to a player without it.
class HomeBackgroundDark : public ComponentBase {
    ENGINE_COMPONENT(HomeBackgroundDark)

    static constexpr const char* GiftFollowerReferenceKey = "HOME_BACKGROUND_GIFT_FOLLOWER";
    static constexpr const char* GiftMessageFormat = "{0}を手に入れました！";

    struct ContentSettings {
        int weight = 0;
        engine::Ref<engine::GameObject> targetObject;
        int Weight() const { return weight; }
        void SetWeight(int value) { weight = value; }
        engine::GameObject* TargetObject() const { return targetObject.Get(); }
        void SetTargetObject(engine::GameObject* value) { targetObject = value; }
    };

    HomeBackgroundDark() = default;
    HomeBackgroundDark(const HomeBackgroundDark& other)
        : ComponentBase(other), contentSetttingsArray(other.contentSetttingsArray),
          giveFollowerButton(other.giveFollowerButton) {}

    std::vector<ContentSettings> contentSetttingsArray;
    engine::Ref<engine::Button> giveFollowerButton;

    // Raised once the gift has been granted.
    engine::Event<> OnReceiveGiftFollower;

    void Initialize();
    void ActivateContent(int index);
    void OnClickGiveFollower();

    int ActiveContentIndex() const { return activeContentIndex; }
    int GiftFollowerID() const { return giftFollowerID; }
    bool CanReceivedGiftFollower() const { return canReceivedGiftFollower; }

    // Each time the room goes dark: a decoration by weight.
    void OnEnable() override;

private:
    bool hasInitialized = false;
    int totalWeight = 0;
    int activeContentIndex = -1;
    int giftFollowerID = 0;
    std::string giftFollowerName;
    bool canReceivedGiftFollower = false;
    bool buttonBound = false;
};

// The light cord: dragging its handle turns the cord toward the finger and moves the handle with the
// finger's vertical movement; once the handle's anchored y is below -switchYThreshold the pull is
// complete (OnSwitchLight). Releasing, or completing, snaps it back.
class HomeBackgroundLightSwitch : public ComponentBase,
                                  public engine::IBeginDragHandler,
                                  public engine::IDragHandler,
                                  public engine::IEndDragHandler {
    ENGINE_COMPONENT(HomeBackgroundLightSwitch)

    HomeBackgroundLightSwitch() = default;
    HomeBackgroundLightSwitch(const HomeBackgroundLightSwitch& other)
        : ComponentBase(other), positionTarget(other.positionTarget), rotationTarget(other.rotationTarget),
          switchYThreshold(other.switchYThreshold) {}

    engine::Ref<engine::RectTransform> positionTarget;
    engine::Ref<engine::RectTransform> rotationTarget;
    float switchYThreshold = 100;

    engine::Event<> OnSwitchLight;

    bool IsHolding() const { return isHolding; }

    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;

private:
    void EndDrag();

    engine::Vector3 defaultPosition;
    engine::Vector3 defaultScreenPosition;
    engine::Vector2 lastPointer;
    bool isHolding = false;
};

// The controller of "HomeBackground" (stack 1), the room behind the home screen. It loads lit, with
// its banners prepared before its push ends; each completed pull of the cord swaps lit and dark.
class HomeBackgroundSceneController : public SceneController {
    ENGINE_COMPONENT(HomeBackgroundSceneController)

    static constexpr const char* SceneName = "HomeBackground";

    engine::Ref<HomeBackgroundLightSwitch> lightSwitch;
    engine::Ref<HomeBackgroundLight> bgLight;
    engine::Ref<HomeBackgroundDark> bgDark;

    bool SceneDidLoadEnabled() const override { return true; }
    bool SceneDidDisappearEnabled() const override { return true; }
    engine::Task<> SceneDidLoad() override;
    engine::Task<> SceneDidDisappear() override;
    void SceneUpdate(float deltaTime) override;

    void OnSwitchLight();
    void RefreshBackgroundForLighting();
    void OnReceiveGiftFollower();
    bool IsLighting() const { return isLigthing; }

private:
    bool isLigthing = true;
};

}  // namespace game
