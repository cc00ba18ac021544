// The battles: the tutorial's lessons, a stage chosen and won, its settlement and upload, a battle
// killed half way and taken up again at the next launch.
#include "autoplay/Steps.h"

#include <csignal>
#include <cstdio>

#include "battle/controller/BattleSceneController.h"
#include "battle/controller/BattleTutorial.h"
#include "battle/director/BattleDirector.h"
#include "battle/director/ResultWinUI.h"
#include "battle/engine/Battle.h"
#include "battle/engine/TimeKeeper.h"
#include "battle/hud/BattleUI.h"
#include "battle/hud/DispatchButtonController.h"
#include "battle/hud/DispatchButtonUI.h"
#include "battle/rules/Cannon.h"
#include "battle/rules/SuspendedBattle.h"
#include "data/Change.h"
#include "data/DatabaseAccess.h"
#include "data/UserTables.h"
#include "engine/GameObject.h"
#include "engine/Selectable.h"
#include "engine/Graphic.h"
#include "engine/Transform.h"
#include "engine/VideoPlayer.h"
#include "framework/SceneStacker.h"
#include "net/API.h"
#include "screens/home/HomeSceneController.h"
#include "screens/home/HomeNoticeButton.h"
#include "screens/stage/StageSelectSceneController.h"
#include "screens/theater/SkippableTheaterProjector.h"
#include "ui/LocalizedText.h"
#include "ui/SwitchButtonController.h"

namespace game::autoplay {
namespace {

// At 1/30 s a frame this is 2000 s of stepped time, three times the default cap.
constexpr int BattleFrameCap = 60000;

// Looked up afresh at each call and null when the battle scene is not there, so the helpers below
// can be asked at any moment, also while scenes change.
BattleSceneController* Controller() {
    SceneStacker* stacker = SceneStacker::Instance();
    return stacker ? stacker->FindSceneController<BattleSceneController>() : nullptr;
}
BattleDirector* Director() {
    BattleSceneController* controller = Controller();
    return controller ? controller->Director() : nullptr;
}
BattleUI* Hud() {
    BattleDirector* director = Director();
    return director ? director->UI() : nullptr;
}

// Requires the battle itself to have begun as well as its screen to be in front and settled, so
// that taps made right afterwards do not fall into the transition.
bool BattleRunning(AutoPlayer& player) {
    BattleDirector* director = Director();
    return director && director->Battle() && director->Battle()->HasBegun() && player.Settled() &&
           player.Screen() == "Battle";
}

// One round of a player pressing on: every dispatch button that takes a tap now, and the cannon when
// it is charged. Returns the taps made.
int PressOn(AutoPlayer& player) {
    BattleUI* hud = Hud();
    BattleDirector* director = Director();
    if (!hud || !director) return 0;
    int taps = 0;
    for (int i = 0; i < hud->dispatchButtonUI->DispatchButtonCount(); ++i) {
        DispatchButtonController* button = hud->dispatchButtonUI->GetDispatchButton(i);
        // The checks run from left to right, so a button that is greyed out or hidden is never
        // touched, and only a press that the driver accepts is counted.
        if (button->button->IsInteractable() && AutoPlayer::Shown(button->gameObject()) &&
            player.Driver().Press(button->gameObject()))
            ++taps;
    }
    Cannon* cannon = director->Cannon();
    if (cannon && cannon->CanFire() && AutoPlayer::Shown(hud->cannonButton->gameObject())) {
        player.Driver().Press(hud->cannonButton->gameObject());
        ++taps;
    }
    return taps;
}

// Plays on until the battle has finished: boxes answered when `answerBoxes`, every ten frames a round
// of taps.
void FightToTheEnd(AutoPlayer& player, bool answerBoxes) {
    int taps = 0;
    int frame = 0;
    player.WaitFor(
        [&] {
            // Fetched on each check instead of once before the wait, because the scene can go away
            // in between; the step then fails with a message rather than using a dead pointer.
            BattleDirector* director = Director();
            if (!director) player.Fail("the battle to go on");
            if (director->BattleFinished()) return true;
            // No dispatch or cannon taps are made while a box is open. With answerBoxes false, the
            // wait simply runs on until the box has gone.
            if (player.OpenBoxCount() > 0) {
                if (answerBoxes && player.HasButton(LocalizedText::GetText("OK")))
                    player.Press(LocalizedText::GetText("OK"), "answers the box");
                return false;
            }
            // The counter moves only on checks without a box, so a round of taps comes about every
            // third of a second of play.
            if (++frame % 10 == 0) taps += PressOn(player);
            return false;
        },
        "the battle to end", BattleFrameCap);
    player.Note("pressed on with " + std::to_string(taps) + " taps of the dispatch and cannon buttons");
}

// The win screen closed as a player closes it: each reward notice, then OK.
void CloseWinScreen(AutoPlayer& player) {
    BattleSceneController* controller = Controller();
    // Checked first because the lines below read the end data, which is empty until the battle has
    // ended.
    player.Expect(controller && controller->EndData().has_value(), "the battle's end");
    if (controller->EndData()->Status != StageEndStatus::Cleared) player.Fail("a won battle");
    player.Note("battle won: score " + std::to_string(controller->EndData()->Score));
    // Remembered to recognise this win screen later. Once the director is gone or holds another
    // one, the screen counts as closed and the old pointer is not used any more.
    ResultWinUI* win = Director()->resultWinUI.Get();
    player.WaitFor(
        [&] {
            if (!Director() || Director()->resultWinUI.Get() != win) return true;
            // The reward notice is looked at before OK, and the wait goes on after closing it, so
            // several notices in a row are closed one by one.
            if (AutoPlayer::Shown(win->rewardNotification->root.Get()) &&
                AutoPlayer::Shown(win->rewardNotification->closeButton->gameObject())) {
                player.Tap(win->rewardNotification->closeButton->gameObject(), "the reward notice's close button");
            } else if (AutoPlayer::Shown(win->menuRoot.Get()) && AutoPlayer::Shown(win->oKButton->gameObject())) {
                player.Tap(win->oKButton->gameObject(), "the win screen's OK");
                // The step does not wait for the battle scene to leave; WinStageBattle and
                // ResumeSuspendedBattle wait for the map screens themselves.
                return true;
            }
            return false;
        },
        "the win screen's OK");
}

// Taps only a switch that is off and shown, so one already on is left alone. A missing or hidden
// switch is passed over without failing the step.
void SwitchOn(AutoPlayer& player, SwitchButtonController* button, const std::string& what) {
    if (!button || button->IsOn() || !AutoPlayer::Shown(button->gameObject())) return;
    player.Tap(button->gameObject(), what);
}

}  // namespace

// Runs in three stages: skip the opening, start the battle, then answer lessons until it ends. The
// order of the checks in the last wait decides what the player does first: boxes, then the
// dispatch lesson, the special, the cannon and finally the ordinary rounds of taps.
void WinTutorialBattle(AutoPlayer& player) {
    // The tutorial's stage select plays the opening first; its skip button ends it.
    player.WaitFor([&] { return player.Driver().Find("StageSelect/SkippableTheaterProjector") != nullptr; },
                   "the tutorial's opening");
    player.WaitFor(
        [&] {
            if (player.CanPress(SkippableTheaterProjector::SkipLabel)) {
                player.Press(SkippableTheaterProjector::SkipLabel, "skips the opening");
                // Press has stepped frames, so the state is read anew on the next check instead of
                // going on with this one.
                return false;
            }
            auto* stage = SceneStacker::Instance()->FindSceneController<StageSelectSceneController>();
            // The battle button alone is not enough: the opening, its projector and the
            // character's walk must be over too, or the tap could come too early.
            return stage && !stage->InOpening() && !stage->ButtonIsUnactive() &&
                   !player.Driver().Find("StageSelect/SkippableTheaterProjector") && player.Settled() &&
                   player.CanPress("出陣");
        },
        "the tutorial's stage and its battle button");
    player.Press("出陣", "goes into the tutorial battle");
    player.WaitFor([&] { return BattleRunning(player); }, "the tutorial battle to begin");

    // BattleRunning has just held, so there is a director to ask for its HUD.
    BattleUI* hud = Hud();
    const std::string ok = LocalizedText::GetText("OK");
    bool special = false;
    int lessons = 0, frame = 0, taps = 0;
    // Each lesson's box answered as it comes, the dispatch lesson's button tapped, the free special
    // used once its lesson is over; otherwise the player presses on.
    player.WaitFor(
        [&] {
            BattleDirector* director = Director();
            if (!director) player.Fail("the tutorial battle to go on");
            if (director->BattleFinished()) return true;
            if (player.OpenBoxCount() > 0) {
                if (player.HasButton(ok)) {
                    ++lessons;
                    player.Press(ok, "answers the lesson");
                }
                // Also reached when the box has no OK button yet; nothing behind a box is tapped.
                return false;
            }
            if (AutoPlayer::Shown(hud->dispatchTutorialUI.Get())) {
                player.Tap(hud->dispatchButtonUI->GetDispatchButton(0)->gameObject(), "the first dispatch button (the lesson's)");
                return false;
            }
            BattleTutorial* tutorial = Controller()->Tutorial();
            // Without a tutorial object the lessons do not count as over, so neither the special
            // nor the ordinary taps are used.
            const bool lessonsOver = tutorial && !tutorial->HasNextSettings();
            if (!special && lessonsOver && AutoPlayer::Shown(hud->hyakkiButton->gameObject()) &&
                hud->hyakkiButton->IsInteractable()) {
                // Set along with the tap, so the special is used at most once even if its button
                // stays active.
                special = true;
                player.Tap(hud->hyakkiButton->gameObject(), "the special (free in this battle)");
                return false;
            }
            // While lessons remain, the money is left for them: only the cannon, once its lesson has
            // shown it charged, is fired.
            Cannon* cannon = director->Cannon();
            if (!lessonsOver && cannon && cannon->CanFire() && AutoPlayer::Shown(hud->cannonButton->gameObject())) {
                player.Tap(hud->cannonButton->gameObject(), "the cannon (its lesson's)");
                return false;
            }
            // The frame counter starts only when the lessons are over, because the left side is
            // tested first; the first round of taps comes on the tenth such check.
            if (lessonsOver && ++frame % 10 == 0) taps += PressOn(player);
            return false;
        },
        "the tutorial battle to end", BattleFrameCap);
    player.Note(std::to_string(lessons) + " lessons answered, " + std::to_string(taps) + " taps pressing on");
    CloseWinScreen(player);
}

// Goes from home through the map list and the stage select into a battle, confirming each screen
// before the next tap. It expects to start on home and returns once the battle is running.
void EnterStageBattle(AutoPlayer& player) {
    auto* home = SceneStacker::Instance()->FindSceneController<HomeSceneController>();
    player.Expect(home != nullptr, "home");
    player.Tap(home->stageGroupSelectButton->gameObject(), "home's stage button");
    player.WaitFor([&] { return player.ScreensAre({"Home", "StageGroupSelect"}); }, "the map list");
    // If the cell is not found, Find's null makes Tap fail the step with this description.
    player.Tap(player.Driver().Find("StageGroupSelect/List/Cells/Cell0/Button"), "the first map");
    player.WaitFor(
        [&] {
            auto* stage = SceneStacker::Instance()->FindSceneController<StageSelectSceneController>();
            // Hints are closed first, since an open one would keep the condition below from ever
            // holding.
            if (player.OpenBoxCount() > 0 && player.HasButton(LocalizedText::GetText("OK"))) {
                player.Press(LocalizedText::GetText("OK"), "closes the stage select's hint");
                return false;
            }
            return player.ScreensAre({"Home", "StageGroupSelect", "StageSelect"}) && stage && !stage->InOpening() &&
                   !stage->ButtonIsUnactive() && !player.Driver().Find("StageSelect/OpeningWait") && player.OpenBoxCount() == 0 &&
                   player.CanPress("出陣");
        },
        "the map's stage select");
    if (engine::GameObject* name = player.Driver().Find("StageSelect/StageName"))
        if (auto* text = name->GetComponent<engine::Text>()) player.Note("stage \"" + text->text + "\" chosen");
    player.Press("出陣", "goes into the battle");
    player.WaitFor(
        [&] {
            // A check may or may not appear, so it is answered if it does, and the wait ends in
            // either case only when the battle runs.
            if (player.OpenBoxCount() > 0 && player.HasButton(LocalizedText::GetText("OK")))
                player.Press(LocalizedText::GetText("OK"), "answers the check before the battle");
            return BattleRunning(player);
        },
        "the stage battle to begin");
}

void WinStageBattle(AutoPlayer& player) {
    BattleUI* hud = Hud();
    player.Expect(hud != nullptr, "the battle's HUD");
    SwitchOn(player, hud->autoPlayButton.Get(), "auto-play on");
    SwitchOn(player, hud->speedUpButton.Get(), "speed-up on");
    // Boxes are not answered in this battle; the taps pause while one is open.
    FightToTheEnd(player, false);
    CloseWinScreen(player);
    player.WaitFor([&] { return player.ScreensAre({"Home", "StageGroupSelect", "StageSelect"}); },
                   "the stage select after the battle");
}

void SettleAndUpload(AutoPlayer& player) {
    // The result is read from the local user tables, so this confirms what was stored and not only
    // what the win screen showed.
    const auto ends = DatabaseAccess::SelectFrom<UserStageEndLog>().ToList();
    player.Expect(!ends.empty() && ends.back().stage_end_status == StageEndStatus::Cleared,
                  "the stage's end settled as cleared");
    int cleared = 0;
    for (const UserStage& stage : DatabaseAccess::SelectFrom<UserStage>().ToList()) cleared += stage.is_cleared ? 1 : 0;
    player.Note("settled: " + std::to_string(ends.size()) + " stage end(s), " + std::to_string(cleared) +
                " stage(s) cleared, " + std::to_string(DatabaseAccess::SelectFrom<UserItem>().ToList().size()) +
                " item rows");
    // After a first clear the character walks on to the next stage, a moment after the screen is back;
    // the player waits for it to arrive before leaving.
    auto* stage = SceneStacker::Instance()->FindSceneController<StageSelectSceneController>();
    // The walk takes place only in some cases, so this wait has a cap of 300 frames, 10 s, and
    // running out of it is no failure. Waiting only for the button to be active could succeed
    // before the walk has even started.
    if (player.WaitUntil([&] { return stage->ButtonIsUnactive(); }, 300)) player.Note("the character walks on");
    player.WaitFor([&] { return !stage->ButtonIsUnactive(); }, "the character at the next stage");
    // Press waits until the button takes a tap, while the floating back button used below is
    // tapped or replaced by the back key at once.
    player.Press("戻る", "back to the map list");
    player.WaitFor([&] { return player.ScreensAre({"Home", "StageGroupSelect"}); }, "the map list");
    player.Back("back home");
    player.WaitFor([&] { return player.ScreensAre({"Home"}); }, "home");
    UploadEverything(player);
}

void UploadEverything(AutoPlayer& player) {
    player.WaitFor(
        [&] {
            // The empty Change table is accepted only together with an idle network, so a request
            // still queued or under way keeps the wait going.
            return player.ScreensAre({"Home"}) && AutoPlayer::NetworkIdle() && DatabaseAccess::SelectFrom<Change>().ToList().empty();
        },
        "the journal uploaded (no change left to send)");
    player.Note("journal uploaded");
}

void KillHalfWay(AutoPlayer& player) {
    BattleUI* hud = Hud();
    player.Expect(hud != nullptr, "the battle's HUD");
    // Without a stored battle there would be nothing for ResumeSuspendedBattle to take up, so this
    // is checked before the process is ended.
    player.Expect(SuspendedBattle::Exists(), "the battle stored for resuming");
    SwitchOn(player, hud->autoPlayButton.Get(), "auto-play on");
    int frame = 0;
    player.WaitFor(
        [&] {
            if (++frame % 10 == 0) PressOn(player);
            // Measured on the battle's own clock and not in frames. Speed-up is left as it is
            // here, and BattleFrameCap still bounds the wait.
            return Director()->Battle()->TimeKeeper()->ScaledTime() >= 20.0f;
        },
        "20 s of battle", BattleFrameCap);
    // A battle that finished within the 20 s would no longer test resuming, so the step fails
    // instead.
    player.Expect(!Director()->BattleFinished(), "a battle still under way");
    player.Note("half way through the battle: the client is killed");
    // A null argument flushes all open output streams. SIGKILL cannot be caught and runs no exit
    // handlers, so text still in a buffer would be lost.
    std::fflush(nullptr);
    // The process ends here, so the step never returns to Play; resuming takes a new launch.
    std::raise(SIGKILL);
}

// Meant for the launch after KillHalfWay: it begins at the title and needs the stored battle,
// since it waits for the offer to resume it.
void ResumeSuspendedBattle(AutoPlayer& player) {
    player.WaitFor([&] { return player.ScreensAre({"Title"}); }, "the title");
    player.Frames(2);
    // A movie playing over the title would be in the way, so it is ended with a touch near the
    // corner before the title itself is tapped.
    if (player.Engine().Get<engine::Video>().IsFullScreenMoviePlaying()) player.TapPoint({10, 10}, "the title's movie (ends it)");
    player.Tap(player.Driver().Find("Title/Background"), "the title");
    // The text is compared in full, so another box that comes up first does not count as the
    // offer.
    player.WaitFor([&] { return player.FrontBoxMessage() == SuspendedBattle::InquiryMessage; },
                   "the offer to take up the stored battle");
    player.Press(SuspendedBattle::ResumeButton, "takes the battle up again");
    player.WaitFor([&] { return BattleRunning(player); }, "the resumed battle");
    BattleUI* hud = Hud();
    SwitchOn(player, hud->autoPlayButton.Get(), "auto-play on");
    SwitchOn(player, hud->speedUpButton.Get(), "speed-up on");
    FightToTheEnd(player, false);
    CloseWinScreen(player);
    // The client was started anew, so these screens were not left over from before the battle; all
    // three must be there in this order.
    player.WaitFor([&] { return player.ScreensAre({"Home", "StageGroupSelect", "StageSelect"}); },
                   "the map rebuilt behind the resumed battle");
    // Checked last, after the win has been closed and the map is back, so that the next launch has
    // no finished battle to offer again.
    player.Expect(!SuspendedBattle::Exists(), "the stored battle settled");
}

}  // namespace game::autoplay
