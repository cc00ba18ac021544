#pragma once
#include <memory>
#include <vector>

#include "data/ContentType.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/LegacyAnimation.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Sprite.h"
#include "framework/ComponentBase.h"

namespace game {

// A multi-day login bonus as its calendar box shows it.
struct MessageBoxMultipleLoginBonusData {
    struct IconData {
        int ContentId = 0;
        int Number = 0;
        game::ContentType ContentType{};
        // The day has been reached.
        bool IsReceived = false;
        // The day reached by today's login.
        bool IsTodayBonus = false;
    };

    // One per reward day, in day order.
    std::vector<IconData> IconDataList;
    int BackgroundId = 0;
    // The bonus starts again after its last day.
    bool IsLoop = false;
};

// One day of the calendar: the reward's icon and count, the received mark, today's colour and
// highlight animation.
class MessageBoxContentMultipleLoginBonus : public ComponentBase {
    ENGINE_COMPONENT(MessageBoxContentMultipleLoginBonus)

    static constexpr const char* CommonAtlasPath = "resources:///CommonAtlas";
    static constexpr const char* ExperienceSpriteName = "Icon_Experience_01";
    static constexpr const char* FreeGemSpriteName = "Icon_Gem_01";
    static constexpr engine::Vector2 FollowerIconSize{116, 88};
    static constexpr engine::Vector2 IconSize{88, 88};

    engine::Ref<engine::GameObject> checkIcon;
    engine::Ref<engine::Image> iconImage;
    engine::Ref<engine::Text> iconNumberTxt;
    engine::Ref<engine::Image> background;
    engine::Color seletedColor{1.0f, 0.85f, 0.4f, 1};
    engine::Ref<engine::Animation> animation;

    void SetData(const MessageBoxMultipleLoginBonusData::IconData& data);

private:
    void ApplyIcon(std::shared_ptr<engine::Sprite> sprite, engine::Vector2 size);
};

}  // namespace game
