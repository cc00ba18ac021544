/*
 * Runs the pinch zoom and the switch between the two window modes. A mode button leads to
 * ChangeUIWindowMode, which locks zoom and paging and starts two animations side by side: the
 * panels' tweens and a coroutine that resizes the page view. Each reports to
 * ModeChangeFinishCallback, and the second arrival unlocks input and shows the matching button.
 * The zoom controller scales its own target and passes the value on through callbacks, which the
 * window controller applies to the pages. Init has to run before the buttons and callbacks have
 * any effect.
 */
#include "screens/library/LibraryDetailWindow.h"

#include <algorithm>

#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/LayoutGroup.h"
#include "engine/Selectable.h"
#include "engine/Transform.h"
#include "screens/library/LibraryDetailInputStatus.h"
#include "screens/library/LibraryDetailViews.h"
#include "ui/ScrollSnap.h"

namespace game {

using WindowState = LibraryDetailWindowController::WindowState;

// ---- the zoom

void LibraryDetailCharaZoomController::Start() {
    // The handler holds a Ref and tests it when it runs, so a tween that ends after the reference
    // has become empty calls nothing. A raw this would dangle.
    engine::Ref<LibraryDetailCharaZoomController> self(this);
    if (defaultScaleTweenAnimation) defaultScaleTweenAnimation->OnComplete.Add([self] {
        if (self) self->OnDefaultScaleComplete();
    });
}

void LibraryDetailCharaZoomController::Update() {
    if (!isZoomEnable) return;
    // isZoomChange is a latch: the callback fires once when the scale leaves 1, not on each frame.
    // It stays set during the reset tween, when the scale is still not 1, so the reset button does
    // not reappear halfway. The test precedes the gesture, so a pinch is reported on the following
    // Update.
    if (!isZoomChange && scaleTarget && scaleTarget->localScale.x != 1) {
        isZoomChange = true;
        OnZoomChangeCallback();
    }
    MobileZoomControl();
}

void LibraryDetailCharaZoomController::MobileZoomControl() {
    const engine::Input& input = engine::Engine::Current().Get<engine::Input>();
    // Fewer than two fingers means paging, two or more mean zooming. Switching the pager off
    // during a pinch keeps the same fingers from also turning the page.
    if (input.touchCount() < 2) {
        ChangeScrollViewActive(true);
        return;
    }
    ChangeScrollViewActive(false);
    const engine::Touch& first = input.GetTouch(0);
    const engine::Touch& second = input.GetTouch(1);
    // Subtracting this frame's movement gives where each finger was before, so the gesture needs
    // no stored state between frames.
    const engine::Vector2 firstBefore = first.position - first.deltaPosition;
    const engine::Vector2 secondBefore = second.position - second.deltaPosition;
    const float before = (firstBefore - secondBefore).magnitude();
    const float now = (first.position - second.position).magnitude();
    // Spreading the fingers gives a negative delta, which ChangeScale turns into growth. From 300
    // to 350 apart, delta is -50, and at a zoomSpeed of 0.01 a scale of 1 becomes 1.5.
    ChangeScale(before - now);
}

void LibraryDetailCharaZoomController::ChangeScale(float delta) {
    if (!scaleTarget) return;
    engine::Vector3 scale = scaleTarget->localScale;
    // Each axis is clamped on its own and z is kept. Closing the fingers by 100 at scale 1 would
    // give 0, so the result is held at 0.5; spreading by 50 at 2.8 would give 3.3 and stops at 3.
    scale.x = std::min(std::max(scale.x - zoomSpeed * delta, zoomMinValue), zoomMaxValue);
    scale.y = std::min(std::max(scale.y - zoomSpeed * delta, zoomMinValue), zoomMaxValue);
    scaleTarget->localScale = scale;
    // Only x is reported, and the pages use it for both axes, so x and y of the target should
    // start out equal. The call is made even when clamping left the scale unchanged; the receiver
    // filters repeats.
    OnZoomUpdateCallback(scale.x);
}

void LibraryDetailCharaZoomController::ChangeScrollViewActive(bool isEnable) {
    if (scrollSnap) scrollSnap->SetCanChanging(isEnable);
}

void LibraryDetailCharaZoomController::DeafultZoom() {
    // The callback starts the pages' own reset tweens and the next line starts the one of the zoom
    // target, so both begin in the same call.
    OnZoomDefaultCallback();
    if (defaultScaleTweenAnimation) defaultScaleTweenAnimation->Play();
    ChangeScrollViewActive(false);
}

void LibraryDetailCharaZoomController::OnDefaultScaleComplete() {
    ChangeScrollViewActive(true);
    // Releases the latch, so the next departure from scale 1 is reported again and brings the
    // reset button back.
    isZoomChange = false;
}

void LibraryDetailCharaZoomController::SetPivot() {
    // The two offsets are equal and opposite, (-27, -230) here and (27, 230) on the next line.
    // Change them only as a pair; SetPivotDefault clears both.
    if (scaleTarget) scaleTarget->localPosition = {-PIVOT_X, -PIVOT_Y, 0};
    if (pivotAdjustObj) pivotAdjustObj->localPosition = {PIVOT_X, PIVOT_Y, 0};
}

void LibraryDetailCharaZoomController::SetPivotDefault() {
    if (scaleTarget) scaleTarget->localPosition = {0, 0, 0};
    if (pivotAdjustObj) pivotAdjustObj->localPosition = {0, 0, 0};
}

void LibraryDetailCharaZoomController::ChangeZoomEnable(bool isEnable) {
    isZoomEnable = isEnable;
    // Cleared when enabling as well as when disabling, so each period of zooming starts with a
    // fresh report. If the scale is not 1 when zoom is enabled, the next Update reports it.
    isZoomChange = false;
}

// ---- the window modes

void LibraryDetailWindowController::Init() {
    InitEventListener();
    GetTweenEvent();
    ChangeVisibleWindowBtn();
    if (zoomController) {
        engine::Ref<LibraryDetailWindowController> self(this);
        // These assignments replace the empty defaults. The lambdas check a Ref because the zoom
        // controller is a separate component that may still call them when this one is gone.
        zoomController->OnZoomChangeCallback = [self] {
            if (self) self->OnZoomChangeCallback();
        };
        zoomController->OnZoomUpdateCallback = [self](float scale) {
            if (self) self->OnCharaViewUpdateZoomCallback(scale);
        };
        zoomController->OnZoomDefaultCallback = [self] {
            if (self) self->OnCharaViewDefaultZoomCallback();
        };
    }
    currentUIWindowState = WindowState::DEFAULT_WINDOW;
    currentCharaViewState = WindowState::DEFAULT_WINDOW;
}

void LibraryDetailWindowController::InitEventListener() {
    // onClick.Add appends a listener, so adding twice would run a handler twice per click. The
    // flag makes a repeated call return at once.
    if (hooked_) return;
    hooked_ = true;
    engine::Ref<LibraryDetailWindowController> self(this);
    if (fullWindowBtn) fullWindowBtn->onClick.Add([self] {
        if (self) self->OnFullWindowBtnClick();
    });
    if (defaultWindowBtn) defaultWindowBtn->onClick.Add([self] {
        if (self) self->OnDefaultWindowBtnClick();
    });
    if (zoomResetBtn) zoomResetBtn->onClick.Add([self] {
        if (self) self->OnDefaultZoomLevelChangeBtnClick();
    });
}

void LibraryDetailWindowController::GetTweenEvent() {
    // Both lists run parallel to tweenAnimTargetObject: slot i belongs to object i and stays null
    // if the object is missing or has no tween of that name. If an object has two tweens of the
    // same name, the later one found wins.
    fullWindowTweenAnimations.assign(tweenAnimTargetObject.size(), nullptr);
    defaultWindowTweenAnimations.assign(tweenAnimTargetObject.size(), nullptr);
    for (size_t i = 0; i < tweenAnimTargetObject.size(); ++i) {
        if (!tweenAnimTargetObject[i]) continue;
        for (engine::NamedTweenAnimation* tween : tweenAnimTargetObject[i]->GetComponents<engine::NamedTweenAnimation>()) {
            if (tween->animationName == FULLWINDOW_TWEEN_EVENT_NAME) fullWindowTweenAnimations[i] = tween;
            if (tween->animationName == DEFAULTWINDOW_TWEEN_EVENT_NAME) defaultWindowTweenAnimations[i] = tween;
        }
    }
    engine::Ref<LibraryDetailWindowController> self(this);
    // Only the last object's tween reports the end for the whole panel group. The last entry
    // therefore has to carry both tweens and should finish no earlier than the others; without its
    // report the mode change never gets its second arrival and input stays locked.
    if (!defaultWindowTweenAnimations.empty() && defaultWindowTweenAnimations.back())
        defaultWindowTweenAnimations.back()->OnComplete.Add([self] {
            if (self) self->OnUIWindowDefaultModeChangeFinish();
        });
    if (!fullWindowTweenAnimations.empty() && fullWindowTweenAnimations.back())
        fullWindowTweenAnimations.back()->OnComplete.Add([self] {
            if (self) self->OnUIWindowFullModeChangeFinish();
        });
}

void LibraryDetailWindowController::ChangeVisibleWindowBtn() {
    // While the state is WINDOW_IN_ANIMATION neither comparison holds, so both buttons would be
    // hidden. At rest exactly one mode matches.
    if (defaultWindowBtn) defaultWindowBtn->gameObject()->SetActive(currentUIWindowState == WindowState::FULL_WINDOW);
    if (fullWindowBtn) fullWindowBtn->gameObject()->SetActive(currentUIWindowState == WindowState::DEFAULT_WINDOW);
}

void LibraryDetailWindowController::OnFullWindowBtnClick() {
    if (!LibraryDetailInputStatus::IsOperation()) return;
    // Hidden at once rather than at the end of the change, so the button cannot be pressed again
    // while the animations run.
    if (fullWindowBtn) fullWindowBtn->gameObject()->SetActive(false);
    ChangeUIWindowMode(WindowState::FULL_WINDOW);
}

void LibraryDetailWindowController::OnDefaultWindowBtnClick() {
    if (!LibraryDetailInputStatus::IsOperation()) return;
    // The zoom is reset before leaving the full window because the default window has pinching
    // disabled, so a leftover scale could not be undone there.
    OnDefaultZoomLevelChangeBtnClick();
    if (defaultWindowBtn) defaultWindowBtn->gameObject()->SetActive(false);
    ChangeUIWindowMode(WindowState::DEFAULT_WINDOW);
}

void LibraryDetailWindowController::OnDefaultZoomLevelChangeBtnClick() {
    if (!LibraryDetailInputStatus::IsOperation()) return;
    if (zoomController) zoomController->DeafultZoom();
    if (zoomResetBtn) zoomResetBtn->gameObject()->SetActive(false);
}

void LibraryDetailWindowController::OnZoomChangeCallback() {
    if (zoomResetBtn) zoomResetBtn->gameObject()->SetActive(true);
}

void LibraryDetailWindowController::OnCharaViewUpdateZoomCallback(float scale) {
    // Skips changes of at most 0.001 from the last scale sent, such as 1.5 to 1.5005. This also
    // saves a pass over the pages while a pinch is held still or is stopped at a limit.
    if (FloatEquals(scale, currentScale, 0.001f)) return;
    currentScale = scale;
    if (!scrollView) return;
    for (const auto& page : scrollView->GetCellViewList())
        if (page && page->GetScaleRoot()) {
            engine::Transform* root = page->GetScaleRoot();
            // Pages out of view are scaled too, so paging does not reveal one of another size. z
            // keeps its value.
            root->localScale = {scale, scale, root->localScale.z};
        }
}

void LibraryDetailWindowController::OnCharaViewDefaultZoomCallback() {
    if (!scrollView) return;
    for (const auto& page : scrollView->GetCellViewList())
        if (page && page->GetDefaultZoomChangeAnimation()) page->GetDefaultZoomChangeAnimation()->Play();
}

void LibraryDetailWindowController::ChangeUIWindowMode(WindowState target) {
    // Ignores a request for the current mode and any request during a change. Letting one through
    // would start a second set of animations whose arrivals would mix with those of the first in
    // currentChangeCount.
    if (target == currentUIWindowState || currentUIWindowState == WindowState::WINDOW_IN_ANIMATION) return;
    ChangeOperationActiveCharaZoom(false);
    ChangeOperationActiveScrollView(false);
    // Set before any tween is played, because the panels' completion handler writes the final mode
    // into this field and must not be overwritten afterwards.
    currentUIWindowState = WindowState::WINDOW_IN_ANIMATION;
    ChangeCharaPosition(target);
    engine::Ref<LibraryDetailWindowController> self(this);
    auto end = [self] {
        if (self) self->ModeChangeFinishCallback();
    };
    if (target == WindowState::FULL_WINDOW) {
        PlayUIWindowFullAnimation();
        ChangeCharaViewFullWindowMode(end);
    } else {
        PlayUIWindowDefaultAnimation();
        ChangeCharaViewDeafultWindowMode(end);
    }
}

void LibraryDetailWindowController::ChangeOperationActiveCharaZoom(bool isActive) {
    if (zoomController) zoomController->ChangeZoomEnable(isActive);
}

void LibraryDetailWindowController::ChangeOperationActiveScrollView(bool isActive) {
    if (scrollViewCanvasGroup) scrollViewCanvasGroup->blocksRaycasts = isActive;
}

void LibraryDetailWindowController::ChangeCharaPosition(WindowState target) {
    if (!scrollView) return;
    for (const auto& page : scrollView->GetCellViewList()) {
        if (!page) continue;
        engine::NamedTweenAnimation* tween =
            target != WindowState::DEFAULT_WINDOW ? page->CharaPosMoveAnimationFull.Get() : page->CharaPosMoveAnimationDefault.Get();
        if (tween) tween->Play();
    }
}

void LibraryDetailWindowController::PlayUIWindowFullAnimation() {
    // Starts the tweens without waiting. Null slots are objects that have no tween for this mode.
    for (const auto& tween : fullWindowTweenAnimations)
        if (tween) tween->Play();
}

void LibraryDetailWindowController::PlayUIWindowDefaultAnimation() {
    for (const auto& tween : defaultWindowTweenAnimations)
        if (tween) tween->Play();
}

void LibraryDetailWindowController::ChangeCharaViewFullWindowMode(std::function<void()> endCallback) {
    // The callback is moved along into the coroutine, which owns it until the transition ends.
    StartCoroutine(CharaViewChangeMode(WindowState::FULL_WINDOW, std::move(endCallback)));
}

void LibraryDetailWindowController::ChangeCharaViewDeafultWindowMode(std::function<void()> endCallback) {
    StartCoroutine(CharaViewChangeMode(WindowState::DEFAULT_WINDOW, std::move(endCallback)));
}

void LibraryDetailWindowController::OnUIWindowFullModeChangeFinish() {
    // The mode is written before the arrival is counted, because ModeChangeFinishCallback reads it
    // to choose the zoom setup and the button.
    currentUIWindowState = WindowState::FULL_WINDOW;
    ModeChangeFinishCallback();
}

void LibraryDetailWindowController::OnUIWindowDefaultModeChangeFinish() {
    currentUIWindowState = WindowState::DEFAULT_WINDOW;
    ModeChangeFinishCallback();
}

void LibraryDetailWindowController::ModeChangeFinishCallback() {
    ++currentChangeCount;
    // The first arrival raises the count from 0 to 1 and returns; the second makes it 2 and goes
    // on. By then the panels have arrived in either order, so currentUIWindowState already holds
    // the final mode.
    if (currentChangeCount < MAX_CHANGE_COUNT) return;
    if (currentUIWindowState != WindowState::DEFAULT_WINDOW) {
        if (zoomController) zoomController->SetPivot();
        ChangeOperationActiveCharaZoom(true);
    } else {
        // Zoom is not touched here: ChangeUIWindowMode switched it off at the start, and in the
        // default window it stays off.
        if (zoomController) zoomController->SetPivotDefault();
    }
    // Back to 0 so that the next change waits for two arrivals again. Paging is unlocked last,
    // after the pivot and buttons are in place.
    currentChangeCount = 0;
    ChangeVisibleWindowBtn();
    ChangeOperationActiveScrollView(true);
}

engine::Task<> LibraryDetailWindowController::CharaViewChangeMode(WindowState viewState, std::function<void()> endCallback) {
    // Returning here does not run endCallback, so no arrival is counted. currentCharaViewState and
    // currentUIWindowState therefore have to change modes together.
    if (currentCharaViewState == WindowState::WINDOW_IN_ANIMATION || currentCharaViewState == viewState) co_return;
    currentCharaViewState = WindowState::WINDOW_IN_ANIMATION;
    float elapsed = 0;
    // Despite its name the field is a duration, in the unit of deltaTime, and has to be above
    // zero: at zero the loop is skipped and no size or position is written.
    const float duration = charaViewAnimationSpeed;
    const bool toFull = viewState == WindowState::FULL_WINDOW;
    const engine::Vector2 defaultSize{charaViewDefaultWidth, charaViewDefaultHeight};
    const engine::Vector2 fullSize{charaViewFullWindowWidth, charaViewFullWindowHeight};
    const engine::Vector2 defaultPos{charaViewDefaultPosX, charaViewDefaultPosY};
    const engine::Vector2 fullPos{charaViewFullWindowPosX, charaViewFullWindowPosY};
    // Both ends come from the configured sizes, not from the current rectangles, so a transition
    // starts exactly at the other mode's layout.
    const engine::Vector2 fromSize = toFull ? defaultSize : fullSize, toSize = toFull ? fullSize : defaultSize;
    const engine::Vector2 fromPos = toFull ? defaultPos : fullPos, toPos = toFull ? fullPos : defaultPos;
    const int cellCount = scrollerSnap ? scrollerSnap->LayoutElementCount() : 0;
    const float cell = scrollerSnap ? static_cast<float>(scrollerSnap->GetCellIndex()) : 0;
    const float y = scrollViewContentRectTra ? scrollViewContentRectTra->anchoredPosition.y : 0;
    // The content is shifted left by whole page widths to keep the current page in view. For cell
    // index 2 its x goes from -2664 to -3840; halfway the width is 1626 and x is -3252, again two
    // widths, so the page stays aligned throughout. The index is read once, which relies on paging
    // being locked.
    const engine::Vector2 fromContent{-fromSize.x * cell, y}, toContent{-toSize.x * cell, y};
    auto lerp = [](engine::Vector2 a, engine::Vector2 b, float p) {
        return engine::Vector2{a.x + (b.x - a.x) * p, a.y + (b.y - a.y) * p};
    };
    while (elapsed < duration) {
        elapsed += engine::Time::deltaTime();
        const float t = std::min(elapsed / duration, 1.0f);
        // A configured curve takes precedence; an empty one falls back to the built-in ease. With
        // that, 0.05 of a 0.2 duration gives t = 0.25, p = 0.4375 and a page width of 1589.25.
        float p = EASE_OUT_QUAD.length() > 0 ? EASE_OUT_QUAD.Evaluate(t) : engine::EaseValue(engine::Ease::OutQuad, t);
        // Keeps a curve that overshoots from pushing the size past its ends. The curve should
        // reach 1 at t = 1, since nothing after the loop writes these rectangles directly.
        p = std::clamp(p, 0.0f, 1.0f);
        const engine::Vector2 size = lerp(fromSize, toSize, p);
        if (scrollViewContentRectTra) {
            scrollViewContentRectTra->anchoredPosition = lerp(fromContent, toContent, p);
            // Wide enough for the laid-out cells side by side: four of them take 5328 in the
            // default window and 7680 in the full one.
            scrollViewContentRectTra->sizeDelta = {size.x * static_cast<float>(cellCount), size.y};
        }
        if (scrollViewRectTra) {
            scrollViewRectTra->sizeDelta = size;
            // The view is anchored at its parent's centre: its anchored position is its local position.
            scrollViewRectTra->anchoredPosition = lerp(fromPos, toPos, p);
        }
        // The grid's cells follow the view in the same pass, otherwise pages and content width
        // would disagree during the transition.
        if (scrollViewContentLayout) scrollViewContentLayout->cellSize = size;
        engine::NextFrame frame;
        // The wait follows the writes, so even the last step gets a frame before the code below
        // reports the end.
        co_await frame;
    }
    currentCharaViewState = viewState;
    // The pager has to know the new page size before endCallback, which may unlock paging; a swipe
    // would otherwise work with the old width.
    if (scrollerSnap) scrollerSnap->UpdateCellSize(toSize);
    if (endCallback) endCallback();
}

}  // namespace game
