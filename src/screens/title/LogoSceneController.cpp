/*
 * Runs the logo and caution screens as a chain of tween callbacks that ends in the title.
 * SceneDidLoad reads the lock, wires the taps and collects the tweens; SceneDidAppear starts the
 * chain, and each completion handler starts the next step. A tap enters the same chain further on,
 * through PlayCautionTween or GotoTitle, while isLocked stops it before its first step.
 */
#include "screens/title/LogoSceneController.h"

#include <string>
#include <vector>

#include "data/DatabaseAccess.h"
#include "data/DatabaseException.h"
#include "data/UserTables.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "framework/AudioPlayer.h"
#include "framework/SceneStacker.h"
#include "ui/MessageBoxManager.h"
#include "ui/MessageBoxSimple.h"

namespace game {

namespace {

bool ReadIsLocked() {
    try {
        std::vector<User> users = DatabaseAccess::SelectFrom<User>().ToList();
        // The empty test must come first, since front() on an empty vector is undefined.
        return !users.empty() && users.front().is_locked;
    } catch (const DatabaseException& failure) {
        engine::Log::Warning(std::string("The logo could not read the user table: ") + failure.what());
        return false;
    }
}

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* g = object.Get()) g->SetActive(shown);
}

}  // namespace

engine::Task<> LogoSceneController::SceneDidLoad() {
    isLocked = ReadIsLocked();
    // Both stay hidden until PlayLogoTween shows the logo; with a lock it returns early, so
    // neither appears behind the notice.
    SetShown(logoObject, false);
    SetShown(cautionObject, false);
    if (isLocked) {
        if (auto* box = MessageBoxManager::CreateNotice<MessageBoxSimple>(LockedMessage))
            MessageBoxManager::Instance()->Show(box);
    } else {
        engine::Ref<LogoSceneController> self(this);
        if (logo) logo->onClick += [self] {
            if (self) self->OnLogo();
        };
        if (caution) caution->onClick += [self] {
            if (self) self->OnCaution();
        };
        // Has to run before SceneDidAppear, which plays what is found here; a tween that is not
        // found leaves its Ref empty and the chain waits there for a tap.
        GetTween();
    }
    co_await MainSceneController::SceneDidLoad();
}

engine::Task<> LogoSceneController::SceneDidAppear() {
    if (AudioPlayer* audio = AudioPlayer::Instance()) audio->StopAll();
    PlayLogoTween();
    // Cleared on each appearance, so that a return to this screen can go on to the title again.
    isGoingToTitle = false;
    co_await MainSceneController::SceneDidAppear();
}

engine::Task<> LogoSceneController::SceneWillDisappear() { co_await MainSceneController::SceneWillDisappear(); }

void LogoSceneController::GetTween() {
    auto find = [](engine::GameObject* object, engine::Ref<engine::NamedTweenAnimation>& open,
                   engine::Ref<engine::NamedTweenAnimation>& close) {
        if (!object) return;
        for (engine::NamedTweenAnimation* tween : object->GetComponents<engine::NamedTweenAnimation>()) {
            if (tween->animationName == OPEN_TWEEN) open = tween;
            if (tween->animationName == CLOSE_TWEEN) close = tween;
        }
    };
    find(logoObject.Get(), logoOpenTween, logoCloseTween);
    find(cautionObject.Get(), cautionOpenTween, cautionCloseTween);
}

void LogoSceneController::SetCompletion(engine::NamedTweenAnimation* tween, int& handlerId,
                                        std::function<void()> onComplete) {
    if (!tween) return;
    // Removal by id leaves handlers added by others in place. Each tween has its own id, passed by
    // reference, and 0 means that none has been added yet.
    if (handlerId) tween->OnComplete.Remove(handlerId);
    handlerId = tween->OnComplete.Add(std::move(onComplete));
}

void LogoSceneController::PlayLogoTween() {
    if (isLocked) return;
    SetShown(logoObject, true);
    SetShown(cautionObject, false);
    if (!logoOpenTween) return;
    engine::Ref<LogoSceneController> self(this);
    SetCompletion(logoOpenTween.Get(), logoOpenHandler, [self] {
        if (!self) return;
        // The closing is looked up when the opening ends, not when it is wired, so a tween
        // destroyed in between gives null and is not played.
        if (engine::NamedTweenAnimation* close = self->logoCloseTween.Get()) {
            SetCompletion(close, self->logoCloseHandler, [self] {
                if (self) self->PlayCautionTween();
            });
            close->Play();
        }
    });
    logoOpenTween->Play();
}

void LogoSceneController::PlayCautionTween() {
    SetShown(logoObject, false);
    SetShown(cautionObject, true);
    if (!cautionOpenTween) return;
    engine::Ref<LogoSceneController> self(this);
    SetCompletion(cautionOpenTween.Get(), cautionOpenHandler, [self] {
        if (!self) return;
        if (engine::NamedTweenAnimation* close = self->cautionCloseTween.Get()) {
            SetCompletion(close, self->cautionCloseHandler, [self] {
                if (self) self->GotoTitle();
            });
            close->Play();
        }
    });
    cautionOpenTween->Play();
}

void LogoSceneController::OnLogo() {
    // Cancelled before the caution starts: a closing left running would end in PlayCautionTween
    // again and restart the caution.
    if (engine::GameObject* g = logoObject.Get()) engine::Tweens::Kill(g, false);
    PlayCautionTween();
}

void LogoSceneController::OnCaution() {
    if (engine::GameObject* g = cautionObject.Get()) engine::Tweens::Kill(g, false);
    GotoTitle();
}

void LogoSceneController::GotoTitle() {
    if (isGoingToTitle) return;
    // Set before the stacker is called, so that a second arrival during the change returns at
    // once.
    isGoingToTitle = true;
    engine::Tweens::KillAll(false);
    if (SceneStacker* stacker = SceneStacker::Instance()) stacker->PopAndPush(TitleSceneName, nullptr);
}

}  // namespace game
