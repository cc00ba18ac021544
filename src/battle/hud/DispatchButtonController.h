#pragma once
#include <functional>
#include <memory>

#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Selectable.h"
#include "engine/Sprite.h"
#include "framework/ComponentBase.h"

namespace game {

class Barrack;
class BarrackOrder;

// One dispatch button: the follower's thumbnail, the dispatch cost, the remaining cooldown as a
// filling overlay and a marker when the stage's dispatch condition keeps this follower back.
//
// Refresh (every frame): fill = 1 - cooldown progress; executable = condition met and the barrack
// can execute the order; the button takes taps only in front and executable; the colours follow
// front/rear and executable. A tap asks CanDispatchSoldierFunc first (the HUD's soldier limit); when
// it agrees the barrack executes the order, OnDispatch is raised and effect sound 3 plays.
class DispatchButtonController : public ComponentBase {
    ENGINE_COMPONENT(DispatchButtonController)

    static constexpr int DispatchSE = 3;

    struct Settings {
        game::Barrack* Barrack = nullptr;
        game::BarrackOrder* Order = nullptr;
        std::shared_ptr<engine::Sprite> ThumbnailSprite;
        std::function<bool()> CanDispatchSoldierFunc;
        bool IsDispatchConditionMatched = true;
    };

    struct ImageColorSettings {
        engine::Color NormalColor = engine::Color::white();
        engine::Color DisableColor = engine::Color::white();
        engine::Color RearNormalColor = engine::Color::white();
        engine::Color RearDisableColor = engine::Color::white();
    };

    // Set in the template.
    engine::Ref<engine::Button> button;
    engine::Ref<engine::GameObject> disableRaycast;
    engine::Ref<engine::Image> waitingIndicationImage;
    engine::Ref<engine::Text> costText;
    engine::Ref<engine::Image> baseImage;
    engine::Ref<engine::Image> shadowImage;
    engine::Ref<engine::Image> thumbnailImage;
    ImageColorSettings baseImageColors;
    ImageColorSettings shadowImageColors;
    ImageColorSettings thumbnailImageColors;
    engine::Ref<engine::GameObject> dispatchConditionMismatchView;

    engine::Event<> OnDispatch;

    void Initialize(Settings settings);
    void Refresh();
    void SetFront(bool front);
    bool IsFront() const { return isFront; }
    const Settings& GetSettings() const { return settings; }

private:
    void OnTap();

    Settings settings;
    bool isFront = true;
    int tapHandler = 0;
    engine::Ref<engine::Button> subscribedButton;
};

}  // namespace game
