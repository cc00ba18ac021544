#pragma once
// One gacha on sale in the lobby, and the rules that decide whether a gacha is on sale for this player
// now, how many draws its schedule still allows, whether a discount applies and what a draw costs.
// The rules read the local master and player rows and the game clock (RealTime::Now); none writes.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/MasterGacha.h"

namespace game {

class GachaTabView;

// What one draw takes: gems or pieces of an item, and how many lotteries it runs.
struct GachaCost {
    bool isGemMode = false;
    int costItemID = 0;
    int cost = 0;
    int lotteryCount = 1;
    bool operator==(const GachaCost&) const = default;
};

struct GachaCellData {
    GachaSchedule Schedule;
    game::Gacha Gacha;
    // The gacha's lotteries by ascending weight.
    std::vector<GachaLottery> GachaLotteries;
    // Every Follower and Facility content of every group, by ascending content_id (the same for
    // every entry).
    std::vector<GachaLotteryContent> GachaLotteryContents;
    // Open the detail box when the entry's tab is first selected.
    bool NeedShowHelp = false;
    std::function<void(bool isMultiple)> OnDrawEvent;
    std::function<void(GachaTabView*)> OnToggleEvent;
    std::function<void()> OnDetailEvent;

    static constexpr const char* BadgeRareText = "超激レア確定!!";
    static constexpr const char* GachaTextFormat = "<size=150%>{0}<size=100%>回ガチャ";

    // A forever schedule from its start on; a timed one from its start (included) to its end
    // (excluded). False without a schedule.
    static bool CheckGachaSchedule(const GachaSchedule* schedule);
    // Whether the player meets the gacha's display condition; a value below 1 shows it to everyone.
    static bool CheckGachaDisplayCondition(const game::Gacha* gacha);
    // The draws the schedule still allows: limit_draw_count less the draw_count of the player's rows of
    // this gacha and schedule, 0 once they reach it; 0 without a schedule or gacha.
    static int GetLimitDrawCount(const GachaSchedule* schedule, const game::Gacha* gacha);
    // Both the player's flag and the gacha's flag of the draw kind.
    static bool IsDiscountEnabled(const game::Gacha* gacha, bool isMultiple);
    // The cost of a single or multiple draw, starting from `start`: without a gacha, or for a cost
    // type that is none of the known ones, the start values come back (gem mode set for the latter).
    static GachaCost CheckGachaCost(const game::Gacha* gacha, bool isMultiple, GachaCost start);
    // The button label: "<size=150%>{lotteries}<size=100%>回ガチャ".
    static std::string GetTextGacha(const game::Gacha* gacha, bool isMultiple);
    // The cost text (the gem pictograph or the cost item's tag, then the cost); isGemMode tells which.
    static std::string GetTextGachaCost(const game::Gacha* gacha, bool isMultiple, bool* isGemMode = nullptr);
    static std::string GetBadgeRareText() { return BadgeRareText; }

    // The tag of the cost: the gem pictograph in gem mode, else the item's sprite tag.
    static std::string CostTag(const GachaCost& cost);
};

}  // namespace game
