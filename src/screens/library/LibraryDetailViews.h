/*
 * Declares the components that make up the library detail, each holding references to the scene
 * objects it drives. Entries reach the pager as LibraryDataPtr, and the pager holds its pages in
 * cellViewList. Each page exposes its scale root, its zoom-reset tween and two position tweens,
 * which the window controller drives through GetCellViewList, so zoom and window mode reach the
 * pages from outside these classes. Choices travel the other way, through std::function callbacks
 * handed to the Init methods of the pager and the name panel.
 */
#pragma once
// The views of the library detail: the pager of at most four character pages, one page, the preview
// buttons (walk toggle, attack, damage), the status panel and the name panel with the row of
// evolution-step thumbnails.
#include <functional>
#include <string>
#include <vector>

#include "engine/Graphic.h"
#include "engine/Object.h"
#include "engine/Skeleton.h"
#include "engine/Task.h"
#include "engine/Tween.h"
#include "framework/ComponentBase.h"
#include "framework/SkeletonPlayer.h"
#include "framework/SkeletonPlayerInitializer.h"
#include "screens/library/LibraryData.h"

namespace engine {
// Names alone are enough here because the classes below use these types only through Ref, pointers
// and references. A source file that calls into one of them has to include its full header.
class Button;
class GameObject;
class Image;
class Text;
class Toggle;
class ToggleGroup;
class Transform;
}  // namespace engine

namespace game {

// These are likewise only referred to, so a change to one of their headers does not rebuild the
// files that include this one.
class LibraryThumbnailView;
class RarityTexts;
class ScrollSnap;
class StatusView;

// One page of the pager. Loading is asynchronous, so what the page shows depends on the current
// resource together with the private flags at the end; a change to one of them has to keep the
// others consistent.
class LibraryDetailCharaCellView : public ComponentBase {
    ENGINE_COMPONENT(LibraryDetailCharaCellView)

public:
    engine::Ref<engine::Text> getPlaceLbl;
    engine::Ref<engine::GameObject> charaSkeletonArea;
    engine::Ref<engine::GameObject> notGetDispArea;
    engine::Ref<SkeletonPlayerInitializer> skeletonPlayerInitializer;
    engine::Ref<SkeletonPlayer> skeletonPlayer;
    engine::Ref<engine::GameObject> skeletonPlayerShadow;
    // The window controller writes x and y of this transform's scale while two fingers zoom and
    // leaves z alone. A page without it is skipped.
    engine::Ref<engine::Transform> scaleRoot;
    // Played when the zoom is reset, beside the zoom controller's own tween, so that the page's
    // scale is reset as well.
    engine::Ref<engine::NamedTweenAnimation> defaultZoomChangeAnimation;
    engine::Ref<engine::GameObject> charaPosMoveAnimationObject;

    std::string currentResource;
    std::string currentSkeletonResourcePath;
    // Starts false, so a new page does not count as loaded before its first load has run.
    bool IsCharaLoadComplete = false;
    // The window controller plays this one when the window goes back to the default mode and the
    // one below when it goes to full. An empty reference is skipped, and the page then keeps its
    // position.
    engine::Ref<engine::NamedTweenAnimation> CharaPosMoveAnimationDefault;
    engine::Ref<engine::NamedTweenAnimation> CharaPosMoveAnimationFull;

    void Init();
    void SetData(const LibraryDataPtr& entry);
    void ChangeCharaArea(bool isGet);
    void DispCharaGetHint(const std::string& hint);
    void SkeletonDataLoad(const std::string& path);
    void DispSkeletonChara(const std::string& path);

    // The three getters return a raw pointer that is null when the reference is empty, so callers
    // test it before use. The pointer is meant for immediate use; store a Ref to keep hold of the
    // object.
    engine::Transform* GetScaleRoot() const { return scaleRoot.Get(); }
    engine::NamedTweenAnimation* GetDefaultZoomChangeAnimation() const { return defaultZoomChangeAnimation.Get(); }
    SkeletonPlayer* GetSkletonPlayer() const { return skeletonPlayer.Get(); }
    bool IsSkeletonCharaResource() const;
    bool IsCharaDisp() const;

private:
    // The data is taken by value on purpose: the shared_ptr is copied into the coroutine's frame
    // and keeps the skeleton data alive across its suspensions. A reference could dangle once the
    // caller has returned.
    engine::Task<> InitializeSkeleton(std::shared_ptr<const engine::SkeletonData> data);
    // The load of currentResource has ended, with its character or without one.
    void FinishLoad(bool loaded);
    void ShowCharacter(bool shown);
    // Whether the entry the page last took was registered; its shown hint belongs to it.
    bool shownActive_ = false;
    // The character area is shown (not the hint).
    bool charaShown_ = false;
    // The load of currentResource is under way (download or set-up); it completes the page.
    bool loadPending_ = false;
    // The last load of currentResource delivered no skeleton data.
    bool loadFailed_ = false;
};

// The pager. Its pages are shared with the window controller, which scales and moves them as a
// group so that a page swiped into view matches the one that left.
class LibraryDetailCharaScrollView : public ComponentBase {
    ENGINE_COMPONENT(LibraryDetailCharaScrollView)

public:
    static constexpr int MAX_VIEW_COUNT = 4;

    engine::Ref<ScrollSnap> scrollerSnap;
    engine::Ref<engine::Transform> contentRoot;
    engine::Ref<LibraryDetailCharaCellView> pageTemplate;

    // The callbacks start as empty lambdas rather than empty std::function objects, because
    // calling an empty std::function throws. They can therefore be called before Init has supplied
    // real ones.
    std::function<void(LibraryDetailCharaCellView*)> OnNextPageCallback = [](LibraryDetailCharaCellView*) {};
    std::function<void(LibraryDetailCharaCellView*)> OnPrevPageCallback = [](LibraryDetailCharaCellView*) {};
    std::function<void()> OnScrollerDraggingCallback = [] {};
    std::function<void()> OnScrollerEndDraggingCallback = [] {};
    int prevPageIndex = 0;
    std::vector<engine::Ref<LibraryDetailCharaCellView>> cellViewList;
    bool isDragging = false;

    // Both callbacks are taken by value, so the caller may pass temporaries; whatever they capture
    // has to outlive the pager or be checked inside them.
    void Init(std::function<void(LibraryDetailCharaCellView*)> next, std::function<void(LibraryDetailCharaCellView*)> prev);
    void ViewCreate(int viewCount);
    void ScrollerDragging();
    void ScrollerEndDragging();
    void ScrollerComplete();
    // Returns a plain pointer, not a Ref, so it does not follow the page's lifetime.
    LibraryDetailCharaCellView* GetCurrentCharaCellView() const;
    void SetScrollViewFirstPos();
    void SetScrollViewLastPos();
    void SetScrollViewSelectPos(int k);
    void ChangeScrollerWrap(bool isActive);
    void NextPage();
    void PrevPage();
    void SetCurrentData(const LibraryDataPtr& entry);
    void SetNextData(const LibraryDataPtr& entry);
    void SetPrevData(const LibraryDataPtr& entry);
    void SetData(const LibraryDataPtr& entry, int index);
    // Returns the list itself, not a copy. Do not add or remove pages while walking it, as that
    // can invalidate the loop's iterators.
    const std::vector<engine::Ref<LibraryDetailCharaCellView>>& GetCellViewList() const { return cellViewList; }

private:
    LibraryDetailCharaCellView* PageAt(int index) const;
    void MoveTo(int index);
};

// Holds the state of the preview buttons. It is spread over CurrentAnimType and several flags,
// whose initial values together describe a character that waits with nothing playing, so a new
// transition has to update them together.
class LibraryDetailAnimationController : public ComponentBase {
    ENGINE_COMPONENT(LibraryDetailAnimationController)

public:
    // The values are explicit and start at 0 with the waiting state, which is also the initial
    // CurrentAnimType.
    enum class LibraryAnimType : int { WAIT = 0, MOVE = 1, ATTACK = 2, DAMAGE = 3 };
    static constexpr const char* WAIT_ANIMATION_NAME = "wait";
    static constexpr const char* MOVE_ANIMATION_NAME = "move";
    static constexpr const char* ATTACK_ANIMATION_NAME = "attack";
    static constexpr const char* DAMAGE_ANIMATION_NAME = "damage";
    static constexpr float DAMAGE_ANIMATION_TIME = 3.0f;

    engine::Ref<engine::GameObject> animationChangeDispArea;
    engine::Ref<engine::Toggle> moveAnimationToggle;
    engine::Ref<engine::Transform> moveAnimationToggleIcon;
    engine::Ref<engine::Text> moveAnimationToggleNameLbl;
    engine::Ref<engine::Button> attackAnimationBtn, damageAnimationBtn;
    engine::Ref<engine::Image> attackAnimationBtnImg, damageAnimationBtnImg;
    engine::Ref<engine::Text> attackAnimationBtnLbl, damageAnimationBtnLbl;
    // The playing and default colours come in pairs, one for the button image and one for its
    // label. Change both of a pair together or the label may become hard to read on its button.
    engine::Color animationPlayingBtnColor{0.95f, 0.6f, 0.1f, 1};
    engine::Color animationPlayingBtnLblColor = engine::Color::white();
    engine::Color defaultBtnColor = engine::Color::white();
    engine::Color defaultBtnLblColor{0.15f, 0.10f, 0.05f, 1};
    float rotateSpeed = 120;

    bool isNotEventToggleChange = false;
    LibraryAnimType CurrentAnimType = LibraryAnimType::WAIT;
    engine::Ref<SkeletonPlayer> skeletonPlayer;
    bool isDamageAnimation = false;
    float damageAnimationTime = 0;
    bool isMoveIconRotate = false;
    bool isAttackCallbackEnd = false;

    void Init();
    void InitEvent();
    void NotEventToggleStateChange(bool isOn);
    void SetSkeletonData(SkeletonPlayer* player);
    void OnAttackClick();
    void OnDamageClick();
    void OnMoveAnimationToggleChanged(bool isOn);
    void AttackAnimation();
    void DamageAnimation();
    // The end callback is owned by the parameter, so a lambda with captured state can be passed
    // and kept beyond the call.
    void SetSkeletonPlayerAnimation(LibraryAnimType type, std::function<void()> endCallback);
    void MoveAnimationStart();
    void MoveAnimationStop();
    void WaitAnimationStart();
    void StopDamageAnimation();
    void AttackAnimationBtnColorChange(bool isOn);
    void DamageAnimationBtnColorChange(bool isOn);
    void ChangeMoveAnimationToggleStyle(bool isOn);
    void ChangeAnimationPlayArea(bool isActive);
    void ChangeMoveAnimationToggleActive(bool isActive);

protected:
    void Update() override;

private:
    bool hooked_ = false;
    // Counts the attacks started; an attack's end belongs to the latest one only.
    int attackSerial_ = 0;
};

// A follower's status needs a level beside its record, while an enemy's is given by the record
// alone, hence two entry points into the same status view.
class LibraryDetailCharaStatusView : public ComponentBase {
    ENGINE_COMPONENT(LibraryDetailCharaStatusView)

public:
    engine::Ref<StatusView> charaStatusView;

    void UpdateFollowerCharaStatus(const Follower& follower, int level);
    void UpdateEnemyCharaStatus(const Enemy& enemy);
};

// The name panel. Thumbnails are addressed by position, so the index passed to the callback, to
// InitThumbnailToggle and to GetLibraryThumbnail is an int rather than an entry.
class LibraryDetailCharaInfoView : public ComponentBase {
    ENGINE_COMPONENT(LibraryDetailCharaInfoView)

public:
    engine::Ref<RarityTexts> rarityTexts;
    engine::Ref<engine::Text> furiganaLbl, characterNameLbl;
    engine::Ref<engine::GameObject> charaThumbnailDispArea, rarityDispArea;
    std::vector<engine::Ref<LibraryThumbnailView>> libraryThumbnailViews;
    engine::Ref<engine::ToggleGroup> thumbnailToggleGroup;
    // Does nothing until Init supplies a callback, so a click before then is harmless to call
    // through.
    std::function<void(int)> OnThumanilClickCallback = [](int) {};

    void Init(std::function<void(int)> callback);
    void SetCharaThumbnail(const LibraryDataList& list);
    void InitThumbnailToggle(int activeIndex);
    void ChangeThumbnailToggleActive(bool isActive);
    LibraryThumbnailView* GetLibraryThumbnail(int index) const;
    void VisibleRarity(bool isVisible);
    void VisibleThumnail(bool isVisible);
    void UpdateCharaName(const std::string& name);
    void UpdateFurigana(const std::string& text);
    void UpdateRarity(int rarity);
};

}  // namespace game
