/*
 * Drives the level window: works out which levels of the map are open, draws their stars and
 * marks, and passes a chosen level to the scene controller. Initialize sizes the per-cell state
 * and hooks up the buttons, and Refresh then recomputes the locks while keeping the previous ones
 * in lastLocks. CheckNewLevelUnlock compares the two sets, so it has meaning only after a Refresh.
 * Levels count from 1 and cells from 0.
 */
#include "screens/stage/StageSelectLevel.h"

#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Log.h"
#include "engine/Selectable.h"
#include "screens/stage/StageSelectData.h"
#include "screens/stage/StageSelectSceneController.h"
#include "ui/MessageBoxManager.h"
#include "ui/MessageBoxSimple.h"

namespace game {
namespace {

std::string Stars(int count, const char* star) {
    std::string text;
    for (int i = 0; i < count; ++i) text += star;
    return text;
}

}  // namespace

// Both tables are indexed by level, so entry 0 is blank and level 3 gives three stars.
const std::string StageSelectLevel::DefaultLevelTexts[5] = {
    "", Stars(1, "<sprite name=Star>"), Stars(2, "<sprite name=Star>"), Stars(3, "<sprite name=Star>"),
    Stars(4, "<sprite name=Star>")};
const std::string StageSelectLevel::LockLevelTexts[5] = {
    "", Stars(1, "<sprite color=#00000096 name=Star>"), Stars(2, "<sprite color=#00000096 name=Star>"),
    Stars(3, "<sprite color=#00000096 name=Star>"), Stars(4, "<sprite color=#00000096 name=Star>")};

void StageSelectLevel::Awake() {
    controller = GetComponentInParent<StageSelectSceneController>(true);
    if (!controller) engine::Log::Error("controller is null.");
    if (!objLevelPop) engine::Log::Error("objLevelPop is null.");
}

// Must run before Refresh, which indexes buttons, isLocks and lastLocks by cell without checking
// their sizes.
void StageSelectLevel::Initialize(const StageSelectData& data) {
    const size_t cells = buildCells.size();
    buttons.assign(cells, {});
    isLocks.assign(cells, false);
    lastLocks.assign(cells, false);
    hasOnceHint = false;
    for (size_t i = 0; i < cells; ++i) {
        if (!buildCells[i]) continue;
        buttons[i] = buildCells[i]->GetComponentInChildren<engine::Button>(true);
        // With StageMaxLevel 3, cells 0 to 2 are shown and cell 3 is hidden.
        buildCells[i]->SetActive(static_cast<int>(i) < data.StageMaxLevel);
        if (!buttons[i]) continue;
        engine::Ref<StageSelectLevel> self(this);
        const int level = static_cast<int>(i) + 1;
        buttons[i]->onClick += [self, level] {
            if (self) self->OnClickLevelCell(level);
        };
    }
}

void StageSelectLevel::Refresh(const StageSelectData& data) {
    const bool tutorial = controller && controller->IsTutorial();
    // One entry more than there are cells, so that it can be indexed by level; entry 0 stays
    // false.
    std::vector<bool> cleared(buildCells.size() + 1, false);
    for (size_t i = 0; i < buildCells.size(); ++i) {
        const int level = static_cast<int>(i) + 1;
        // In tutorial mode no level counts as cleared, which leaves level 1 as the only open one.
        cleared[level] = !tutorial && level <= data.StageMaxLevel &&
                         data.RequireIsAllClear(data.RecordStageMap(), data.RecordStageMapSchedule(), level);
        if (i < textClearCells.size() && textClearCells[i]) textClearCells[i]->SetActive(cleared[level]);
        // Level 1 is never locked. If level 1 is cleared and level 2 is not, levels 1 and 2 are
        // open and level 3 is locked.
        const bool locked = level >= 2 && !cleared[level - 1];
        // The old lock has to be saved before it is overwritten, or CheckNewLevelUnlock would see
        // no change.
        lastLocks[i] = isLocks[i];
        isLocks[i] = locked;
        // A locked cell stays clickable too, so that a tap on it can bring up the locked notice.
        if (buttons[i]) buttons[i]->SetInteractable(true);
        if (i < textLockCells.size() && textLockCells[i]) textLockCells[i]->SetActive(locked);
        if (i < textLevelCells.size() && textLevelCells[i] && level < 5)
            textLevelCells[i]->SetText(locked ? LockLevelTexts[level] : DefaultLevelTexts[level]);
    }
    // Runs after the loop because it reads the clear marks set there.
    RefreshButtonClear(data.StageLevel);
    ShowLevelWindow(false);
}

void StageSelectLevel::RefreshButtonClear(int level) {
    if (!textClearButton) return;
    const size_t i = static_cast<size_t>(level - 1);
    textClearButton->SetActive(level >= 1 && i < textClearCells.size() && textClearCells[i] &&
                               textClearCells[i]->activeSelf());
}

void StageSelectLevel::ShowLevelWindow(bool show) {
    if (objLevelPop) objLevelPop->SetActive(show);
}

bool StageSelectLevel::IsLevelWindowShown() const { return objLevelPop && objLevelPop->activeSelf(); }

void StageSelectLevel::OnTriggerLevelWindow() { ShowLevelWindow(!IsLevelWindowShown()); }

// Reports a level among 2 to 4 that went from locked to open between the last two Refresh calls,
// at most once until the next Initialize. Right after Initialize lastLocks is all false, so the
// first Refresh can't trigger it. Another Refresh before this check would overwrite the change.
bool StageSelectLevel::CheckNewLevelUnlock() {
    if ((controller && controller->IsTutorial()) || hasOnceHint) return false;
    for (size_t i = 1; i < isLocks.size() && i < 4; ++i)
        if (!isLocks[i] && lastLocks[i]) {
            hasOnceHint = true;
            return true;
        }
    return false;
}

void StageSelectLevel::OnClickLevelCell(int level) {
    if (controller && controller->ButtonIsUnactive()) return;
    const size_t i = static_cast<size_t>(level - 1);
    if (i < isLocks.size() && isLocks[i]) {
        if (auto* box = MessageBoxManager::CreateNotice<MessageBoxSimple>(LockedMessage)) {
            box->SetCancelable(true);
            MessageBoxManager::Instance()->Show(box);
        }
        return;
    }
    RefreshButtonClear(level);
    if (controller) controller->SetStageLevel(level);
    ShowLevelWindow(false);
}

}  // namespace game
