#pragma once
// The staff credits "Credit": with music 7, the staff roll scrolls from top to bottom by itself while
// two pairs of followers take turns beside it; when the roll has run through, the screen pops itself
// from stack 2. The roll and the follower list are parsed from the screen's two texts once per
// process. The floating back button leaves it early; it has no back-key operation of its own.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/MasterCharacters.h"
#include "engine/Object.h"
#include "engine/Task.h"
#include "screens/credits/CreditCharaAnimationController.h"
#include "screens/credits/CreditDataConfig.h"
#include "screens/credits/CreditScrollView.h"
#include "ui/MainSceneController.h"

namespace game {

class CreditSceneController : public MainSceneController {
    ENGINE_COMPONENT(CreditSceneController)

    static constexpr const char* SceneName = "Credit";
    static constexpr char SEPARATE = '|';
    static constexpr int MusicID = 7;

    CreditSceneController() = default;
    CreditSceneController(const CreditSceneController& other)
        : MainSceneController(other), creditScrollView(other.creditScrollView), startWaitTime(other.startWaitTime),
          finishWaitTime(other.finishWaitTime), autoScrollSpeed(other.autoScrollSpeed),
          charaAnimationController(other.charaAnimationController), creditData(other.creditData),
          creditCharaData(other.creditCharaData) {}

    // Set in the scene.
    engine::Ref<CreditScrollView> creditScrollView;
    float startWaitTime = 2;
    float finishWaitTime = 2;
    // The length of the scroll in seconds.
    float autoScrollSpeed = 100;
    engine::Ref<CreditCharaAnimationController> charaAnimationController;
    // The staff roll and the follower list (one id a line).
    std::string creditData;
    std::string creditCharaData;

    bool SceneDidLoadEnabled() const override { return true; }
    bool SceneWillAppearEnabled() const override { return true; }
    bool SceneDidAppearEnabled() const override { return true; }
    bool SceneWillDisappearEnabled() const override { return true; }
    engine::Task<> SceneDidLoad() override;
    engine::Task<> SceneWillAppear() override;
    // Starts the run: the four figures' first load, then pair 1, the change timer and the roll.
    engine::Task<> SceneDidAppear() override;
    // Stops the change timer, the run and the roll.
    engine::Task<> SceneWillDisappear() override;

    void GetCreditList();
    void GetCreditCharaList();
    // Waits startWaitTime, scrolls for autoScrollSpeed seconds, waits finishWaitTime and calls back;
    // on scaled time.
    engine::Task<> AutoScroll(std::function<void()> endCallback);

    // The parsers of the two texts.
    static std::vector<CreditDataConfig::CellData> ParseCreditData(std::string_view text);
    static std::vector<int> ParseCreditCharaIDs(std::string_view text);

    // The process-wide lists, and how often each was parsed.
    static const std::vector<CreditDataConfig::CellData>& CreditDataList() { return creditDataList; }
    static const std::vector<std::shared_ptr<const Follower>>& CreditCharaDataList() { return creditCharaDataList; }
    static int ParseCount() { return parseCount; }
    static void ResetLists();

    bool IsScrolling() const { return !scrollTask.IsDone(); }

private:
    engine::Task<> Run();

    engine::TaskHandle runTask;
    engine::TaskHandle scrollTask;

    static inline std::vector<CreditDataConfig::CellData> creditDataList;
    static inline std::vector<std::shared_ptr<const Follower>> creditCharaDataList;
    static inline int parseCount = 0;
};

}  // namespace game
