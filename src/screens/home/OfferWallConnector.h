#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Engine;
class OfferWallPlacement;
}

namespace game {

// The game's reports to the offer-wall and video-advertisement service, and its advertisement slots
// ("placements"). The library is connected once per process with the SDK key, the configuration value
// "offer_wall_sdk_key"; the connection comes up later. The service learns the player only by the public
// user code, never a secret or a token.
class OfferWallConnector {
public:
    static constexpr const char* SdkKeyConfigurationKey = "offer_wall_sdk_key";

    static constexpr const char* TutorialEventFormat = "チュートリアル「{0}」";
    static constexpr const char* TutorialWin = "勝利";
    static constexpr const char* TutorialNotWin = "勝利以外";
    static constexpr const char* MainStageClearEventFormat = "メイン{0}ステージクリア回数";
    static constexpr const char* EventStageClearEvent = "イベントステージクリア回数";
    static constexpr const char* LastStageParameter = "最終";
    static constexpr const char* VideoAdsDisplayEvent = "動画広告視聴";
    static constexpr const char* VideoPlayed = "視聴した";
    static constexpr const char* VideoNotPlayed = "視聴しなかった";

    // The placements, in the order they are prepared.
    static constexpr const char* FinishNews = "FinishNews";
    static constexpr const char* ShortenPresentChanceWaitTime = "ShortenPresentChanceWaitTime";
    static constexpr const char* StartGacha = "StartGacha";
    static constexpr const char* StartShop = "StartShop";
    static constexpr const char* RecoverStamina = "RecoverStamina";
    static constexpr const char* PlacementNames[] = {FinishNews, ShortenPresentChanceWaitTime, StartGacha, StartShop,
                                                     RecoverStamina};

    enum class VideoAdsReason { ShortenPresentChanceWaitTime = 0, RecoverStamina = 1 };

    // Switches the library's debug mode off and connects with the SDK key.
    static void Initialize();
    // Initialize has run and the library reports a connection.
    static bool IsConnected();
    // Once per installation: when connected, not yet registered ("DidRegisterOfferWall") and a user
    // record exists, the library's user id becomes the user's user_code and the setting is set.
    // Otherwise nothing; account creation calls it, and so does the analytics scene whenever the
    // library reports a connection, so that an account made while the service was unreachable is
    // registered later.
    static void Register();

    // The name of a step of the first-play tutorial, 1 to 19; the empty text for any other step.
    static std::string_view TutorialStepName(int step);

    // Reports the named event with up to two parameters, no category and the value 0.
    static void TrackEvent(const std::string& eventName, const std::optional<std::string>& parameter1,
                           const std::optional<std::string>& parameter2);
    // Reports "チュートリアル「<step name>」"; steps 18 and 19 carry "勝利" or "勝利以外" as the first
    // parameter.
    static void TrackTutorial(int step);
    // Reports the clear of a stage of a main or event map: the first parameter is "最終" for the map's
    // last stage, else the 1-based place of every third stage (1, 4, 7, ...); the second the player's
    // clear count of that stage, level and schedule ("10+" from 10 on). Every other stage, a missing
    // stage or map and a legend map report nothing.
    static void TrackStageClear(int stageID, int stageLevel, int stageMapScheduleID);
    // Reports "動画広告視聴" with the reason's name and whether the video played.
    static void TrackVideoAdsDisplay(VideoAdsReason reason, bool didPlay);

    // Creates the placements in their order, each requesting its content, and listens to dismissals.
    static void PreparePlacements();
    // Connected, prepared, and the placement's content is available and ready.
    static bool CanPlacementShow(const std::string& placementName);
    // Shows the placement's content when connected and prepared; onDismiss (replacing any earlier one)
    // runs when content is dismissed. Otherwise nothing happens and onDismiss never runs.
    static void ShowPlacement(const std::string& placementName, std::function<void()> onDismiss);

    // Whether Initialize has run in this process.
    static bool HasInitialized() { return hasInitialized; }
    // Forgets the process's connection and placements (a fresh process).
    static void Reset();

    // Hands TrackTutorial to the full screens (MainSceneServices.TrackTutorial) and to the battle rules
    // (BattleRulesServices.TrackTutorial), TrackStageClear to the battle settlement and Register to
    // account creation (UserCreatorServices.RegisterOfferWall).
    static void Install();

private:
    static void OnContentDismissed(engine::OfferWallPlacement& placement);
    // The state belongs to the engine that ran Initialize; another engine (a later run) starts afresh.
    static void ForgetOtherEngine();

    static inline engine::Engine* owner = nullptr;
    static inline bool hasInitialized = false;
    static inline std::map<std::string, std::shared_ptr<engine::OfferWallPlacement>> placements;
    static inline bool hasPlacements = false;
    static inline std::function<void()> placementDismissCallback;
};

}  // namespace game
