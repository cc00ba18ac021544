#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace game {

// The game's reports to the offer-wall and video-advertisement service. Only the events are here so far;
// the connection, the user id and the placements join when the analytics scene is built.
class OfferWallConnector {
public:
    static constexpr const char* TutorialEventFormat = "チュートリアル「{0}」";
    static constexpr const char* TutorialWin = "勝利";
    static constexpr const char* TutorialNotWin = "勝利以外";

    // The name of a step of the first-play tutorial, 1 to 19; the empty text for any other step.
    static std::string_view TutorialStepName(int step);

    // Reports the named event with up to two parameters, no category and the value 0.
    static void TrackEvent(const std::string& eventName, const std::optional<std::string>& parameter1,
                           const std::optional<std::string>& parameter2);
    // Reports "チュートリアル「<step name>」"; steps 18 and 19 carry "勝利" or "勝利以外" as the first
    // parameter.
    static void TrackTutorial(int step);

    // Hands TrackTutorial to the full screens (MainSceneServices.TrackTutorial) and to the battle rules
    // (BattleRulesServices.TrackTutorial).
    static void Install();
};

}  // namespace game
