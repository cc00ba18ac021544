#include "autoplay/Sessions.h"

#include "autoplay/Steps.h"

namespace game::autoplay {

std::vector<std::string> SessionNames() { return {"first", "again", "offline", "interrupt", "resume"}; }

std::vector<SessionStep> Session(std::string_view name) {
    if (name == "first")
        return {
            {"first launch: logo to title", LaunchToTitle},
            {"user policy accepted", AcceptPolicy},
            {"tutorial battle won", WinTutorialBattle},
            {"account created, master data and bundles downloaded", CreateAccountAndDownload},
            {"home with its login bonus", HomeWithLoginBonus},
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
        };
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
    return {};
}

}  // namespace game::autoplay
