/*
 * Turns a session's name into an ordered list of labelled steps for the player to run. Nothing is
 * played here: a step pairs a label with a function taking the player, and the caller receives the
 * list. The "first" and "wander:" sessions share the same opening from a fresh data folder to
 * home, then go on differently. Order matters, as a step starts from the screen and data its
 * predecessor left.
 */
#include "autoplay/Sessions.h"

#include <charconv>
#include <cstdint>

#include "autoplay/Steps.h"

namespace game::autoplay {
namespace {

// A fresh data folder to home: the logo, the title and its policy, the tutorial, the account and the
// download, the day's login chain.
std::vector<SessionStep> FirstLaunchToHome() {
    return {
        {"first launch: logo to title", LaunchToTitle},
        {"user policy accepted", AcceptPolicy},
        {"tutorial battle won", WinTutorialBattle},
        {"account created, master data and bundles downloaded", CreateAccountAndDownload},
        {"home with its login bonus", HomeWithLoginBonus},
    };
}

}  // namespace

// The last entry shows a form, not a usable name: "<seed>" must be replaced by digits, or Session
// returns no steps.
std::vector<std::string> SessionNames() { return {"first", "again", "offline", "interrupt", "resume", "wander:<seed>"}; }

std::vector<SessionStep> Session(std::string_view name) {
    if (name == "first") {
        std::vector<SessionStep> steps = FirstLaunchToHome();
        // EditParty leaves the roster open and PowerUpFollower goes on from it; the upload comes
        // last so that it covers the changes of all the steps above.
        steps.insert(steps.end(), {
            {"a stage chosen", EnterStageBattle},
            {"the stage won", WinStageBattle},
            {"rewards settled and the journal uploaded", SettleAndUpload},
            {"a party edited", EditParty},
            {"a follower powered up", PowerUpFollower},
            {"a gacha draw", DrawGacha},
            {"a shop purchase", BuyInShop},
            {"a mission received", ReceiveMission},
            {"a present chance taken", TakePresentChance},
            {"every change uploaded", UploadEverything},
        });
        return steps;
    }
    if (name == "again")
        return {{"second launch online: title to home", EnterHomeFromTitle}};
    if (name == "offline")
        return {{"launch offline: title to home", EnterHomeOffline}};
    if (name == "interrupt")
        return {
            {"launch: title to home", EnterHomeFromTitle},
            {"a stage chosen", EnterStageBattle},
            {"the battle killed half way", KillHalfWay},
        };
    if (name == "resume")
        return {{"the killed battle resumed at the next launch and won", ResumeSuspendedBattle}};
    if (name.starts_with("wander:")) {
        const std::string_view digits = name.substr(7);
        uint32_t seed = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), seed);
        // The whole text must be a number that fits 32 bits: "42" passes, while "", "42x", "-1"
        // and "4294967296" give no steps.
        if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) return {};
        std::vector<SessionStep> steps = FirstLaunchToHome();
        // The seed is captured by value because the step runs after this function has returned.
        steps.push_back({"wandering with seed " + std::string(digits),
                         [seed](AutoPlayer& player) { Wander(player, seed, WanderMoves); }});
        return steps;
    }
    return {};
}

}  // namespace game::autoplay
