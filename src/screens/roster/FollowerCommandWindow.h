#pragma once
#include "engine/Event.h"
#include "engine/Task.h"
#include "screens/roster/CommandWindow.h"
#include "screens/roster/RowFacilityCellView.h"
#include "screens/roster/RowFollowerCellView.h"

namespace game {

// The window over a follower cell: the chosen follower shown again, "InfoPowerUp" (the detail box
// of the highest form the player owns, with level-up and evolution), the form button of an evolved
// follower (the next owned form, wrapping to the first) and "Use" (into the selected party; offered
// by the screen only while the party editor is open, disabled for a member of that party).
class FollowerCommandWindow : public CommandWindow<RowFollowerCellView> {
    ENGINE_COMPONENT(FollowerCommandWindow)

    static constexpr const char* InfoPowerUpTextKey = "InfoPowerUp";
    static constexpr const char* UseTextKey = "Use";

    engine::Ref<RowFollowerCellView> followerView;
    engine::Ref<engine::Button> evolutionStepChangeButton;
    engine::Event<> onEvolved;

    void Initialize() override;
    void SetData(RowFollowerCellView* target) override;
    void UpdateView();
    void EvolutionStepChange();
    engine::Task<> ShowCharacterDetailMessageBox();

private:
    bool formBound = false;
};

// The window over a facility cell: the facility shown again and its detail box with the power-up.
class FacilityCommandWindow : public CommandWindow<RowFacilityCellView> {
    ENGINE_COMPONENT(FacilityCommandWindow)

    engine::Ref<RowFacilityCellView> facilityView;
    engine::Event<RowFacilityCellView*> onDataChenged;

    void Initialize() override;
    void SetData(RowFacilityCellView* target) override;
    void ShowPowerUpMessageBox();

private:
    bool boxBound = false;
};

}  // namespace game
