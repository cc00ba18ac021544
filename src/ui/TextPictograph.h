#pragma once
#include <string>
#include <string_view>

namespace game {

// The name of a member's sprite in the pictograph atlas.
struct PictographAttribute {
    explicit constexpr PictographAttribute(const char* imageName) : imageName(imageName) {}
    constexpr std::string_view ImageName() const { return imageName; }

private:
    const char* imageName;
};

// The pictographs that texts show inline: check mark, experience, gem, lock, money, stamina,
// moon, star and VIP point.
enum class TextPictograph : int {
    Check = 0,
    Exp = 1,
    Gem = 2,
    Lock = 3,
    Money = 4,
    Stamina = 5,
    Moon = 6,
    Star = 7,
    VipPoint = 8,
};

// The attribute of a member; the attribute of Check for a value that is no member.
PictographAttribute GetPictographAttribute(TextPictograph value);

struct TextPictographExtensions {
    // The sprite tag of the member's pictograph (TextHelper::GetTagFromItemName of its image name).
    // A value that is no member gives the empty text.
    static std::string ToPictographTag(TextPictograph value);
};

}  // namespace game
