#pragma once
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Selectable.h"
#include "framework/ComponentBase.h"

namespace game {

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

}  // namespace game
