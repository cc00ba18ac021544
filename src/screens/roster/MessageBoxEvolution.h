#pragma once
#include <memory>
#include <optional>
#include <string>

#include "data/UserTables.h"
#include "engine/Event.h"
#include "engine/Graphic.h"
#include "engine/Object.h"
#include "engine/Selectable.h"
#include "engine/Task.h"
#include "screens/roster/EvolutionConditionView.h"
#include "screens/roster/EvolutionRecipeItemListView.h"
#include "screens/roster/EvolutionViewData.h"
#include "screens/roster/SmallFollowerStatusView.h"
#include "ui/MessageBoxHasCancelButton.h"

namespace game {

// The evolution box of an owned follower, opened above its character detail box. In order:
//   1. SetData reads the next step's requirements once (EvolutionViewData), loads the after form's
//      thumbnail and fills both sides, the condition lines (level, stage, experience) and the
//      materials; the evolution button can be pressed exactly when every condition holds.
//   2. The cancel button closes it and nothing is written; the after side's detail button opens the
//      after form's detail box above it.
//   3. The evolution button writes the evolution into the player's tables in one transaction: the
//      follower's forms, the library entry of the after form, the experience and the materials spent
//      and the party slots that hold the follower. Only after the commit are the missions told and
//      onEvolution raised; a write the database refused leaves every row as it was and the box open.
//   4. Then the box can no longer be cancelled, the screen is captured, every box closes and
//      "EvolutionDirection" is pushed.
class MessageBoxEvolution : public MessageBoxHasCancelButton {
    ENGINE_COMPONENT(MessageBoxEvolution)

    static constexpr const char* TemplatePath = "resources:///MessageBox/Roster/MessageBoxEvolution";
    static constexpr const char* DirectionSceneName = "EvolutionDirection";
    static constexpr const char* BeforeEvolutionFollowerIdKey = "BeforeEvolutionFollowerId";
    static constexpr const char* AfterEvolutionFollowerIdKey = "AfterEvolutionFollowerId";
    static constexpr const char* ConditionKey = "EvolutionCondition";
    static constexpr const char* ConditionPartKey = "EvolutionConditionPart";
    static constexpr const char* RequiredLevelKey = "RequiredEvolutionLevel";
    static constexpr const char* RequiredStageClearKey = "RequiredEvolutionStageClear";
    static constexpr const char* RequiredExpKey = "RequiredEvolutionExp";

    // Set in the template.
    engine::Ref<engine::Text> beforeName;
    engine::Ref<SmallFollowerStatusView> beforeStatusView;
    engine::Ref<engine::Image> beforeIcon;
    engine::Ref<engine::Text> beforeCost;
    engine::Ref<EvolutionConditionView> originalConditionView;
    engine::Ref<EvolutionRecipeItemListView> evolutionRecipeItemListView;
    engine::Ref<engine::Text> afterName;
    engine::Ref<SmallFollowerStatusView> afterStatusView;
    engine::Ref<engine::Image> afterIcon;
    engine::Ref<engine::Text> afterCost;
    engine::Ref<engine::Text> evolutionDescription;
    engine::Ref<engine::Button> afterEvolutionFollowerDetailButton;
    engine::Ref<engine::Button> evolutionButton;

    // Raised after an evolution was committed.
    engine::Event<> onEvolution;

    // Fills the character detail box's evolution hook: the box is made and filled, and the detail box
    // hears of the evolution; the detail box then shows it above itself.
    static void Install();

    // The base step (the cancel button), then the evolution and detail buttons.
    void Created() override;
    // Fills the box from the owned follower's highest form; the caller waits for it before showing.
    engine::Task<> SetData(UserFollower userFollower);

    const std::optional<EvolutionViewData>& ViewData() const { return viewData; }
    // The condition lines made by the last SetData, in order.
    const std::vector<engine::Ref<EvolutionConditionView>>& ConditionViews() const { return conditionViews; }

    // Writes the evolution of the box's data in one transaction; true when it was committed (then the
    // missions were told and onEvolution raised).
    bool Evolution();

private:
    void OnEvolutionButtonClick();
    engine::Task<> TransitionEvolutionDirection(int beforeId, int afterId);
    static engine::Task<> ShowDetailMessageBox(std::shared_ptr<const Follower> follower);
    void SetBeforeEvolutionFollowerView();
    void SetConditions();
    void SetAfterEvolutionFollowerView();
    void AddCondition(const std::string& title, const std::string& text, bool met);

    std::optional<EvolutionViewData> viewData;
    std::vector<engine::Ref<EvolutionConditionView>> conditionViews;
    bool evolving = false;
};

}  // namespace game
