#pragma once
// The present chance ("PresentChance", a full screen on stack 2, no arguments): one of four views by
// state (a present can be received, waiting with or without the advertisement that ends the wait,
// the day's presents used), the list of presents the player's rank can win, the receipt over the
// wire with its result panel over a blurred still of the screen, and the advertisement. Left by the
// floating back button or the back key, which pop stack 2.
//
// Coming up without the server's time, the screen first sends "/user_data/update" and waits until
// that request has ended: with its success, or once it was dropped from the queue after a failure
// (the screen then goes on with the game clock it has; the server enforces the limit and the wait).
#include <memory>
#include <string>
#include <vector>

#include "data/MasterCharacters.h"
#include "engine/Graphic.h"
#include "engine/Object.h"
#include "engine/Task.h"
#include "screens/presentchance/PresentChanceController.h"
#include "ui/MainSceneController.h"

namespace engine {
class RenderTexture;
}

namespace game {

class BluredScreenCapturerSceneController;
class FloatingSceneController;
class IAPIRequest;
class PresentChanceLotteryListView;
class PresentChanceResult;
class PresentChanceView;

class PresentChanceSceneController : public MainSceneController {
    ENGINE_COMPONENT(PresentChanceSceneController)

public:
    using PresentChanceType = PresentChanceController::PresentChanceType;

    static constexpr const char* SceneName = "PresentChance";
    static constexpr int Music = 3;
    static constexpr int ResultSound = 30;

    PresentChanceSceneController() = default;
    PresentChanceSceneController(const PresentChanceSceneController& other)
        : MainSceneController(other), presentChanceViews(other.presentChanceViews),
          presentChanceLotteryListView(other.presentChanceLotteryListView), result(other.result),
          blurImage(other.blurImage) {}

    std::vector<engine::Ref<PresentChanceView>> presentChanceViews;
    engine::Ref<PresentChanceLotteryListView> presentChanceLotteryListView;
    engine::Ref<PresentChanceResult> result;
    engine::Ref<engine::RawImage> blurImage;
    int nextPresentChanceTimeSize = 48;

    bool SceneDidAppearEnabled() const override { return true; }
    engine::Task<> SceneWillAppear() override;
    engine::Task<> SceneDidAppear() override;

    // The tap on view 0: the receipt.
    void OnPresentChance();
    // The tap on view 1: the advertisement.
    void OnAdvertisement();

    PresentChanceType CurrentPresentChanceType() const { return currentPresentChanceType; }
    PresentChanceType CurrentPresentChanceDispType() const { return currentPresentChanceDispType; }
    int PresentChanceId() const { return presentChanceId; }
    bool IsDispResult() const { return isDispResult; }
    // Whether the screen has come up (its first view is shown).
    bool IsInitDispChange() const { return isInitDispChange; }
    // The remaining-time text of the waiting views.
    std::string GetNextRemainTimeDisp() const;

private:
    // Until the server's time is taken by an answer, or the request has left the queue without one.
    engine::Task<> SyncServerTime();
    void InitView();
    void ViewDispUpdate();
    void CreateLotteryList();
    void UpdateCurrentPresentChanceType();
    void VisibleBackBtn(bool visible);
    void OnWaitingMessageUpdate(engine::Text& label);
    engine::Task<> PresentChanceCompleteCoroutine();
    void OnResultOk();

    std::vector<RewardContent> presentChanceReceiveRewards;
    int presentChanceId = 0;
    PresentChanceType currentPresentChanceType = PresentChanceType::PresentChance;
    engine::Ref<FloatingSceneController> floatingSceneController;
    engine::Ref<BluredScreenCapturerSceneController> blurSceneController;
    bool isInitDispChange = false;
    PresentChanceType currentPresentChanceDispType = PresentChanceType::PresentChance;
    bool isDispResult = false;
    // A receipt sent and not yet ended (its result task not yet run, or the request not yet dropped).
    std::weak_ptr<IAPIRequest> receiveRequest;
    std::shared_ptr<engine::RenderTexture> blurTexture;
};

}  // namespace game
