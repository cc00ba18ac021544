/*
 * Maps each pictograph to its sprite name through a table and hands that name to TextHelper for
 * the tag.
 */
#include "ui/TextPictograph.h"

#include <iterator>

#include "ui/TextHelper.h"

namespace game {

namespace {

// Indexed by the enum's value, so the order must follow TextPictograph: Moon = 6 finds the seventh
// entry.
constexpr PictographAttribute Attributes[] = {
    PictographAttribute("Check"), PictographAttribute("Exp"),     PictographAttribute("Gem"),
    PictographAttribute("Lock"),  PictographAttribute("Money"),   PictographAttribute("Stamina"),
    PictographAttribute("Moon"),  PictographAttribute("Star"),    PictographAttribute("item_902"),
};

bool IsMember(TextPictograph value) {
    int v = static_cast<int>(value);
    return v >= 0 && v < static_cast<int>(std::size(Attributes));
}

}  // namespace

PictographAttribute GetPictographAttribute(TextPictograph value) {
    return IsMember(value) ? Attributes[static_cast<int>(value)] : Attributes[0];
}

std::string TextPictographExtensions::ToPictographTag(TextPictograph value) {
    // Checked here because the attribute lookup falls back to Check, which would show a check mark
    // for an unknown value.
    if (!IsMember(value)) return {};
    return TextHelper::GetTagFromItemName(GetPictographAttribute(value).ImageName());
}

}  // namespace game
