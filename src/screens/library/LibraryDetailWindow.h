/*
 * Declares the pinch zoom and the controller that switches window modes, two components that act
 * on the same pager. The zoom controller knows nothing of the pages: it reports through three
 * callbacks, which the window controller sets in Init and forwards to the pages. The window
 * controller tracks the panels and the page view in separate states and uses a counter to bring
 * them together.
 */
#pragma once
// The window modes of the library detail and the pinch zoom. The default window shows a 1332 x 705
// page view beside the panels; the full window a 1920 x 940 page view while the panels play their
// full-window tweens, and only there two fingers zoom the character between 0.5 and 3. A mode change
// ends when both the panels' last tween and the page-view transition have arrived, in either order.
#include <functional>
#include <vector>

#include "engine/AnimationCurve.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Task.h"
#include "engine/Tween.h"
#include "framework/ComponentBase.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class GridLayoutGroup;
class RectTransform;
class Transform;
}  // namespace engine

namespace game {

class LibraryDetailCharaScrollView;
class ScrollSnap;

// Inactive until ChangeZoomEnable(true); with isZoomEnable false, Update returns before reading
// any touch.
class LibraryDetailCharaZoomController : public ComponentBase {
    ENGINE_COMPONENT(LibraryDetailCharaZoomController)

public:
    static constexpr float PIVOT_X = 27;
    static constexpr float PIVOT_Y = 230;

    // Its rest scale has to be exactly 1, since Update takes any other x value as a zoom by the
    // user.
    engine::Ref<engine::Transform> scaleTarget;
    engine::Ref<engine::Transform> pivotAdjustObj;
    engine::Ref<ScrollSnap> scrollSnap;
    engine::Ref<engine::NamedTweenAnimation> defaultScaleTweenAnimation;
    // Scale change per unit of finger distance: at 0.01, moving the fingers 100 units further
    // apart adds 1 to the scale, within the limits below.
    float zoomSpeed = 0.01f;
    float zoomMinValue = 0.5f;
    float zoomMaxValue = 3;
    bool isZoomEnable = false;
    // True from the first report of a zoom until the reset tween ends or zoom is switched on or
    // off.
    bool isZoomChange = false;
    // Empty lambdas by default, so the zoom controller calls them without a test. Assign a
    // callable here, never nullptr, because calling an empty std::function throws.
    std::function<void()> OnZoomChangeCallback = [] {};
    std::function<void(float scale)> OnZoomUpdateCallback = [](float) {};
    std::function<void()> OnZoomDefaultCallback = [] {};

    void MobileZoomControl();
    void ChangeScale(float delta);
    void ChangeScrollViewActive(bool isEnable);
    void DeafultZoom();
    void OnDefaultScaleComplete();
    void SetPivot();
    void SetPivotDefault();
    void ChangeZoomEnable(bool isEnable);

protected:
    void Start() override;
    void Update() override;
};

class LibraryDetailWindowController : public ComponentBase {
    ENGINE_COMPONENT(LibraryDetailWindowController)

public:
    // WINDOW_IN_ANIMATION is only a passing state that turns further requests away; the mode
    // requested is one of the other two.
    enum class WindowState : int { DEFAULT_WINDOW = 0, FULL_WINDOW = 1, WINDOW_IN_ANIMATION = 2 };
    // Matched against the animationName of the tweens on the target objects, so a rename has to be
    // made in both places.
    static constexpr const char* FULLWINDOW_TWEEN_EVENT_NAME = "library_detail_fullWindow";
    static constexpr const char* DEFAULTWINDOW_TWEEN_EVENT_NAME = "library_detail_defaultWindow";
    // The number of arrivals a mode change waits for, one from the panels and one from the page
    // view. Adding another animation that reports its end means raising it.
    static constexpr int MAX_CHANGE_COUNT = 2;

    engine::Ref<engine::Button> fullWindowBtn, defaultWindowBtn, zoomResetBtn;
    // The order matters: the last object's tweens signal the end of the panels' animation.
    std::vector<engine::Ref<engine::GameObject>> tweenAnimTargetObject;
    engine::Ref<LibraryDetailCharaZoomController> zoomController;
    engine::Ref<ScrollSnap> scrollerSnap;
    engine::Ref<LibraryDetailCharaScrollView> scrollView;
    engine::Ref<engine::RectTransform> scrollViewRectTra;
    engine::Ref<engine::RectTransform> scrollViewContentRectTra;
    engine::Ref<engine::GridLayoutGroup> scrollViewContentLayout;
    engine::Ref<engine::CanvasGroup> scrollViewCanvasGroup;
    // The length of the page-view transition, so a larger value makes it slower.
    float charaViewAnimationSpeed = 0.2f;
    // Optional: while it has no length, the built-in quadratic ease-out is used.
    engine::AnimationCurve EASE_OUT_QUAD;
    float charaViewDefaultPosX = -294, charaViewDefaultPosY = 187;
    float charaViewFullWindowPosX = 0, charaViewFullWindowPosY = 70;
    float charaViewDefaultWidth = 1332, charaViewDefaultHeight = 705;
    float charaViewFullWindowWidth = 1920, charaViewFullWindowHeight = 940;

    std::vector<engine::Ref<engine::NamedTweenAnimation>> fullWindowTweenAnimations, defaultWindowTweenAnimations;
    // Arrivals of the running mode change, back at 0 once both have come in.
    int currentChangeCount = 0;
    // The panels' state and the page view's state below are separate because the two animations
    // may end at different times.
    WindowState currentUIWindowState = WindowState::DEFAULT_WINDOW;
    WindowState currentCharaViewState = WindowState::DEFAULT_WINDOW;
    // The last scale handed to the pages, kept to filter out tiny changes.
    float currentScale = 1;

    void Init();
    void InitEventListener();
    void GetTweenEvent();
    void ChangeVisibleWindowBtn();
    void OnFullWindowBtnClick();
    void OnDefaultWindowBtnClick();
    void OnDefaultZoomLevelChangeBtnClick();
    void OnZoomChangeCallback();
    void OnCharaViewUpdateZoomCallback(float scale);
    void OnCharaViewDefaultZoomCallback();
    // The threshold is inclusive, so a difference equal to it still counts as the same value.
    static bool FloatEquals(float a, float b, float threshold) { return std::abs(a - b) <= threshold; }
    void ChangeUIWindowMode(WindowState target);
    void ChangeOperationActiveCharaZoom(bool isActive);
    void ChangeOperationActiveScrollView(bool isActive);
    void ChangeCharaPosition(WindowState target);
    void PlayUIWindowFullAnimation();
    void PlayUIWindowDefaultAnimation();
    void ChangeCharaViewFullWindowMode(std::function<void()> endCallback);
    void ChangeCharaViewDeafultWindowMode(std::function<void()> endCallback);
    void OnUIWindowFullModeChangeFinish();
    void OnUIWindowDefaultModeChangeFinish();
    void ModeChangeFinishCallback();
    // Its parameters are taken by value so that they live in the coroutine's frame across the
    // awaited frames; a reference to a caller's temporary would dangle.
    engine::Task<> CharaViewChangeMode(WindowState viewState, std::function<void()> endCallback);
    engine::CanvasGroup* GetCanvas() const { return scrollViewCanvasGroup.Get(); }

private:
    // Set once the button listeners have been added, so they are not added twice.
    bool hooked_ = false;
};

}  // namespace game
