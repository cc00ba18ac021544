/*
 * Fills the parts of the library detail screen: character pages on a pager, preview animation
 * buttons, a status panel and a name panel with thumbnails. An entry given to the pager goes to
 * the page at the current cell or beside it, and that page either shows a hint at once or loads
 * its skeleton asynchronously. IsCharaLoadComplete tells when the page is settled, with or without
 * a character. ViewCreate has to make the pages before an entry can reach one. The preview
 * controller drives the skeleton player it was last given and carries its mode over to the next
 * one. The pager writes its drag state to LibraryDetailInputStatus, the same class the preview
 * buttons ask before they act on a click.
 */
#include "screens/library/LibraryDetailViews.h"

#include <algorithm>

#include "assets/Asset.h"
#include "assets/CharacterAssetURI.h"
#include "assets/SkeletonDataResource.h"
#include "data/DatabaseAccess.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Layout.h"
#include "engine/Selectable.h"
#include "engine/Transform.h"
#include "framework/SkeletonPlayer.h"
#include "framework/SkeletonPlayerInitializer.h"
#include "screens/library/LibraryDetailInputStatus.h"
#include "screens/library/LibraryThumbnailView.h"
#include "screens/roster/RarityTexts.h"
#include "screens/roster/StatusView.h"
#include "ui/ScrollSnap.h"

namespace game {

namespace {
// Both names have to equal the animationName set on the page's tween components; a tween with
// another name is passed over in Init.
constexpr const char* FullWindowTweenName = "library_detail_fullWindow";
constexpr const char* DefaultWindowTweenName = "library_detail_defaultWindow";
}  // namespace

// ---- one page

void LibraryDetailCharaCellView::Init() {
    // Without the object both tween pointers stay as they are. If two tweens carry the same name,
    // the later one in the component list is kept.
    if (!charaPosMoveAnimationObject) return;
    for (engine::NamedTweenAnimation* tween : charaPosMoveAnimationObject->GetComponents<engine::NamedTweenAnimation>()) {
        if (tween->animationName == FullWindowTweenName) CharaPosMoveAnimationFull = tween;
        if (tween->animationName == DefaultWindowTweenName) CharaPosMoveAnimationDefault = tween;
    }
}

// Looks at the player's own active flag, which ShowCharacter switches off after a failed load, so
// such a page answers false here.
bool LibraryDetailCharaCellView::IsSkeletonCharaResource() const {
    return skeletonPlayer && skeletonPlayer->gameObject()->activeSelf();
}

// Tells that the page is in character mode rather than hint mode. The area is switched on before
// the load starts, so true does not mean that a character is already visible.
bool LibraryDetailCharaCellView::IsCharaDisp() const { return charaSkeletonArea && charaSkeletonArea->activeSelf(); }

// A null entry leaves the page with what it shows, including its load state.
void LibraryDetailCharaCellView::SetData(const LibraryDataPtr& entry) {
    if (!entry) return;
    // The same character again changes nothing. Forms without a resource path are the player's
    // unregistered later steps: each keeps its own hint, so they never count as the same.
    if (!entry->ResourcesPath.empty() && entry->ResourcesPath == currentSkeletonResourcePath &&
        shownActive_ == entry->IsCharaActive)
        return;
    // The active flag is remembered next to the path because a form can become registered while
    // its path stays the same; the page then has to change from hint to character.
    shownActive_ = entry->IsCharaActive;
    currentSkeletonResourcePath = entry->ResourcesPath;
    // Has to be cleared before either branch: a hint and an already loaded character both set it
    // again before this method returns.
    IsCharaLoadComplete = false;
    if (!entry->IsCharaActive) {
        DispCharaGetHint(entry->FollowerData ? entry->FollowerData->how_to_get_hint : std::string());
        return;
    }
    DispSkeletonChara(entry->ResourcesPath);
}

// Hint and character exclude each other. charaShown_ keeps the choice for FinishLoad, which may
// run long after the page has changed over to a hint.
void LibraryDetailCharaCellView::ChangeCharaArea(bool isGet) {
    charaShown_ = isGet;
    if (notGetDispArea) notGetDispArea->SetActive(!isGet);
    if (charaSkeletonArea) charaSkeletonArea->SetActive(isGet);
    if (skeletonPlayerShadow) skeletonPlayerShadow->SetActive(isGet);
}

// A hint has nothing to load, so the page is complete at once. currentResource is left alone: a
// load under way goes on and is sorted out in FinishLoad.
void LibraryDetailCharaCellView::DispCharaGetHint(const std::string& hint) {
    ChangeCharaArea(false);
    if (getPlaceLbl) getPlaceLbl->text = hint;
    IsCharaLoadComplete = true;
}

// The area is switched first because SkeletonDataLoad may finish at once and hide the shadow of a
// failed character; the other order would bring that shadow back.
void LibraryDetailCharaCellView::DispSkeletonChara(const std::string& path) {
    ChangeCharaArea(true);
    SkeletonDataLoad(path);
}

void LibraryDetailCharaCellView::SkeletonDataLoad(const std::string& path) {
    // currentResource is the last path a load was started for, while currentSkeletonResourcePath
    // is that of the last entry. With character A, then a hint without a path, then A again,
    // SetData sees a change, but this test still finds A and starts no second load.
    if (path == currentResource) {
        // The character is on the page already, or still on its way: then its load completes the page.
        if (loadPending_) return;
        IsCharaLoadComplete = true;
        // A character that could not be loaded stays away, shadow included.
        if (loadFailed_) ShowCharacter(false);
        return;
    }
    // The three fields are set before the request so that the callback, however early it comes,
    // compares against the new path and finds the load marked as pending.
    currentResource = path;
    loadPending_ = true;
    loadFailed_ = false;
    engine::Ref<LibraryDetailCharaCellView> self(this);
    Asset::LoadAsync<SkeletonDataResource>(CharacterAssetURI::GetSkeletonDataURI(path), [self, path](SkeletonDataResource* resource) {
        // A page that moved on to another character meanwhile waits for that one.
        if (!self || self->currentResource != path) return;
        std::shared_ptr<const engine::SkeletonData> data = resource ? resource->GetSkeletonData() : nullptr;
        // A missing resource and one without skeleton data end the same way: the page completes
        // without a character, so nobody waits for it forever.
        if (!data) {
            self->FinishLoad(false);
            return;
        }
        self->StartCoroutine(self->InitializeSkeleton(std::move(data)));
    });
}

// Sets up the player with the loaded data and finishes the page's load once the initializer is
// done. The path is copied because currentResource may change during the waits below.
engine::Task<> LibraryDetailCharaCellView::InitializeSkeleton(std::shared_ptr<const engine::SkeletonData> data) {
    const std::string path = currentResource;
    // An earlier failed load may have switched the player's object off.
    if (skeletonPlayer) skeletonPlayer->gameObject()->SetActive(true);
    if (skeletonPlayerInitializer) skeletonPlayerInitializer->Initialize(std::move(data));
    if (skeletonPlayer) skeletonPlayer->SetAnimation(LibraryDetailAnimationController::WAIT_ANIMATION_NAME, true);
    engine::NextFrame frame;
    co_await frame;
    engine::Ref<SkeletonPlayerInitializer> initializer = skeletonPlayerInitializer;
    // The condition holds its own Ref to the initializer, and a missing initializer ends the wait
    // instead of blocking it.
    engine::WaitUntil loaded([initializer] { return !initializer || initializer->IsLoadComplete(); });
    co_await loaded;
    // If the page went from A to B during the wait, finishing here would clear loadPending_ for B
    // and report B as loaded while only A is.
    if (currentResource != path) co_return;
    FinishLoad(true);
}

// Common end of every load that still belongs to the page, successful or not. The result stays in
// loadFailed_, so a later return to the same path can be answered without loading again.
void LibraryDetailCharaCellView::FinishLoad(bool loaded) {
    loadPending_ = false;
    loadFailed_ = !loaded;
    // A page that shows a hint by now keeps it; the character comes back with its entry.
    if (!charaShown_) {
        // Only the player is switched off here, as the hint has already hidden the shadow. When
        // the entry returns, SkeletonDataLoad sees loadFailed_ and keeps both away.
        if (!loaded && skeletonPlayer) skeletonPlayer->gameObject()->SetActive(false);
        return;
    }
    IsCharaLoadComplete = true;
    ShowCharacter(loaded);
}

// Player and shadow change together so that no shadow stands without its character.
// charaSkeletonArea is not switched here, so the page stays in character mode.
void LibraryDetailCharaCellView::ShowCharacter(bool shown) {
    if (skeletonPlayer) skeletonPlayer->gameObject()->SetActive(shown);
    if (skeletonPlayerShadow) skeletonPlayerShadow->SetActive(shown);
}

// ---- the pager

void LibraryDetailCharaScrollView::Init(std::function<void(LibraryDetailCharaCellView*)> next,
                                        std::function<void(LibraryDetailCharaCellView*)> prev) {
    // Connects the snap's events to the handlers below. The end of a drag is taken from
    // onLerpComplete, so a drag counts as running until the pager has come to rest, not just until
    // the finger lifts.
    OnNextPageCallback = std::move(next);
    OnPrevPageCallback = std::move(prev);
    if (!scrollerSnap) return;
    engine::Ref<LibraryDetailCharaScrollView> self(this);
    scrollerSnap->onWrapAroundComplete.Add([self] {
        if (self) self->ScrollerComplete();
    });
    scrollerSnap->OnScrollerDraggingCallback.Add([self] {
        if (self) self->ScrollerDragging();
    });
    scrollerSnap->onLerpComplete.Add([self] {
        if (self) self->ScrollerEndDragging();
    });
}

void LibraryDetailCharaScrollView::ViewCreate(int viewCount) {
    if (!pageTemplate || !contentRoot) return;
    // A list longer than MAX_VIEW_COUNT gets no more pages than that; the further entries are
    // shown by refilling the pages next to the current one. Pages are appended without removing
    // earlier ones, so this belongs to the one-time setup.
    const int count = std::min(viewCount, MAX_VIEW_COUNT);
    for (int i = 0; i < count; ++i) {
        LibraryDetailCharaCellView* page = engine::Instantiate(pageTemplate.Get(), contentRoot.Get());
        page->gameObject()->name = "Page" + std::to_string(i);
        page->gameObject()->SetActive(true);
        // Run on the clone, not the template, so that each page finds the tweens of its own copy.
        page->Init();
        cellViewList.emplace_back(page);
    }
    // The element count is right only once all pages hang under the content root, hence after the
    // loop.
    if (scrollerSnap) scrollerSnap->SetContent(scrollerSnap->LayoutElementCount());
}

void LibraryDetailCharaScrollView::ScrollerDragging() {
    // The shared flag is written on every drag event, but the callback below runs only on the
    // first one of a drag.
    LibraryDetailInputStatus::IsScrollerDragging = true;
    if (isDragging) return;
    isDragging = true;
    OnScrollerDraggingCallback();
}

void LibraryDetailCharaScrollView::ScrollerEndDragging() {
    // A snap that no drag began still clears the shared flag, while isDragging keeps it from
    // reporting the end of a drag that never was.
    LibraryDetailInputStatus::IsScrollerDragging = false;
    if (!isDragging) return;
    isDragging = false;
    OnScrollerEndDraggingCallback();
}

// Turns a settled pager into a page turn. An unchanged page index means that the swipe fell back
// to where it began, and nothing is reported. A positive direction is next, a negative one
// previous; with zero only the index is taken over.
void LibraryDetailCharaScrollView::ScrollerComplete() {
    if (!scrollerSnap || scrollerSnap->GetPageIndex() == prevPageIndex) return;
    if (scrollerSnap->CurrentDirection() > 0) OnNextPageCallback(GetCurrentCharaCellView());
    else if (scrollerSnap->CurrentDirection() < 0) OnPrevPageCallback(GetCurrentCharaCellView());
    // Read again after the callback, not saved before it, because the callback may move the pager.
    // If a turn from page 1 to 2 is answered with a jump to 0, the value kept has to be 0.
    prevPageIndex = scrollerSnap->GetPageIndex();
}

// Looks the page up by its position in the snap, not in cellViewList. Callers have to expect null
// when there is no snap, no element or no cell view on it.
LibraryDetailCharaCellView* LibraryDetailCharaScrollView::PageAt(int index) const {
    if (!scrollerSnap) return nullptr;
    engine::LayoutElement* element = scrollerSnap->GetElement(index);
    return element ? element->gameObject()->GetComponent<LibraryDetailCharaCellView>() : nullptr;
}

LibraryDetailCharaCellView* LibraryDetailCharaScrollView::GetCurrentCharaCellView() const {
    return scrollerSnap ? PageAt(scrollerSnap->GetCellIndex()) : nullptr;
}

void LibraryDetailCharaScrollView::MoveTo(int index) {
    if (!scrollerSnap) return;
    scrollerSnap->MoveToIndex(index);
    // Taking over the index here keeps a jump made by code from passing for a page turn in
    // ScrollerComplete.
    prevPageIndex = scrollerSnap->GetPageIndex();
}

void LibraryDetailCharaScrollView::SetScrollViewFirstPos() { MoveTo(0); }
void LibraryDetailCharaScrollView::SetScrollViewLastPos() { MoveTo(static_cast<int>(cellViewList.size()) - 1); }
// Counts back from the last page: with three pages, k = 0 goes to index 2 and k = 2 to index 0.
void LibraryDetailCharaScrollView::SetScrollViewSelectPos(int k) { MoveTo(static_cast<int>(cellViewList.size()) - 1 - k); }

void LibraryDetailCharaScrollView::ChangeScrollerWrap(bool isActive) {
    if (scrollerSnap) scrollerSnap->wrapAround = isActive;
}

void LibraryDetailCharaScrollView::NextPage() {
    if (scrollerSnap) scrollerSnap->SnapToNext();
}

void LibraryDetailCharaScrollView::PrevPage() {
    if (scrollerSnap) scrollerSnap->SnapToPrev();
}

void LibraryDetailCharaScrollView::SetCurrentData(const LibraryDataPtr& entry) {
    if (scrollerSnap) SetData(entry, scrollerSnap->GetCellIndex());
}

// Fills the page after the current one, wrapping at the end: with three pages and cell 2 current,
// 3 is past the last index 2 and becomes 0.
void LibraryDetailCharaScrollView::SetNextData(const LibraryDataPtr& entry) {
    if (!scrollerSnap) return;
    int index = scrollerSnap->GetCellIndex() + 1;
    if (index > static_cast<int>(cellViewList.size()) - 1) index = 0;
    SetData(entry, index);
}

// The mirror of SetNextData: from cell 0 the index -1 becomes the last page. With just two pages
// both methods reach the same page, so the later call decides what it shows.
void LibraryDetailCharaScrollView::SetPrevData(const LibraryDataPtr& entry) {
    if (!scrollerSnap) return;
    int index = scrollerSnap->GetCellIndex() - 1;
    if (index < 0) index = static_cast<int>(cellViewList.size()) - 1;
    SetData(entry, index);
}

void LibraryDetailCharaScrollView::SetData(const LibraryDataPtr& entry, int index) {
    if (LibraryDetailCharaCellView* page = PageAt(index)) page->SetData(entry);
}

// ---- the preview buttons

void LibraryDetailAnimationController::Init() {
    // May run again for a fresh start, since InitEvent connects the buttons only once. The mode is
    // set directly because no skeleton player need be present yet.
    InitEvent();
    CurrentAnimType = LibraryAnimType::WAIT;
    NotEventToggleStateChange(false);
    isMoveIconRotate = false;
}

void LibraryDetailAnimationController::InitEvent() {
    // Without this guard a second Init would add the listeners again and one click would be
    // handled twice.
    if (hooked_) return;
    hooked_ = true;
    engine::Ref<LibraryDetailAnimationController> self(this);
    if (attackAnimationBtn) attackAnimationBtn->onClick.Add([self] {
        if (self) self->OnAttackClick();
    });
    if (damageAnimationBtn) damageAnimationBtn->onClick.Add([self] {
        if (self) self->OnDamageClick();
    });
    if (moveAnimationToggle) moveAnimationToggle->onValueChanged.Add([self](bool isOn) {
        if (self) self->OnMoveAnimationToggleChanged(isOn);
    });
}

// Switches the toggle from code. While the flag is up, OnMoveAnimationToggleChanged restyles the
// toggle but neither starts nor stops an animation.
void LibraryDetailAnimationController::NotEventToggleStateChange(bool isOn) {
    if (!moveAnimationToggle) return;
    isNotEventToggleChange = true;
    // A toggle that already has the value is restyled directly, so the look does not depend on a
    // change event for an unchanged value.
    if (moveAnimationToggle->isOn() == isOn) ChangeMoveAnimationToggleStyle(isOn);
    else moveAnimationToggle->SetIsOn(isOn);
    isNotEventToggleChange = false;
}

// Hands the running mode to the character now on show: if the last one was walking, the new one
// walks too, and an attack or damage starts over. With a null player CurrentAnimType stays as it
// is.
void LibraryDetailAnimationController::SetSkeletonData(SkeletonPlayer* player) {
    skeletonPlayer = player;
    switch (CurrentAnimType) {
        case LibraryAnimType::MOVE: MoveAnimationStart(); break;
        case LibraryAnimType::ATTACK: AttackAnimation(); break;
        case LibraryAnimType::DAMAGE: DamageAnimation(); break;
        case LibraryAnimType::WAIT: WaitAnimationStart(); break;
    }
}

void LibraryDetailAnimationController::OnAttackClick() {
    if (!LibraryDetailInputStatus::IsOperation()) return;
    AttackAnimation();
    // The icon has to be stopped here: AttackAnimation switches the toggle off silently, so
    // MoveAnimationStop, which would do it, is not reached.
    isMoveIconRotate = false;
}

void LibraryDetailAnimationController::OnDamageClick() {
    if (!LibraryDetailInputStatus::IsOperation()) return;
    DamageAnimation();
    isMoveIconRotate = false;
}

void LibraryDetailAnimationController::OnMoveAnimationToggleChanged(bool isOn) {
    // The controller's own switches only restyle the toggle, whatever the input flags say.
    if (!isNotEventToggleChange && !LibraryDetailInputStatus::IsOperation()) return;
    ChangeMoveAnimationToggleStyle(isOn);
    // The controller's own switches end here. Otherwise switching the toggle off for an attack
    // would first go through MoveAnimationStop and start the wait animation.
    if (isNotEventToggleChange) return;
    if (isOn) {
        MoveAnimationStart();
        // Walking replaces a running attack or damage, whose button would otherwise stay
        // highlighted.
        AttackAnimationBtnColorChange(false);
        DamageAnimationBtnColorChange(false);
    } else {
        MoveAnimationStop();
    }
}

void LibraryDetailAnimationController::AttackAnimation() {
    isAttackCallbackEnd = false;
    NotEventToggleStateChange(false);
    AttackAnimationBtnColorChange(true);
    DamageAnimationBtnColorChange(false);
    engine::Ref<LibraryDetailAnimationController> self(this);
    // Only the latest attack ends the attack mode: a character left behind that finishes its own
    // attack later does not cut the current one short.
    const int attack = ++attackSerial_;
    // Suppose attack 1 runs on one page and the page turn starts attack 2 on the next. When the
    // first character finishes, its captured 1 differs from attackSerial_ 2 and nothing happens;
    // only the end of attack 2 returns to waiting and resets the button.
    SetSkeletonPlayerAnimation(LibraryAnimType::ATTACK, [self, attack] {
        if (!self || self->isAttackCallbackEnd || self->attackSerial_ != attack) return;
        self->isAttackCallbackEnd = true;
        self->WaitAnimationStart();
        self->AttackAnimationBtnColorChange(false);
    });
}

// The damage animation loops and has no end callback; Update ends it after DAMAGE_ANIMATION_TIME.
void LibraryDetailAnimationController::DamageAnimation() {
    NotEventToggleStateChange(false);
    DamageAnimationBtnColorChange(true);
    AttackAnimationBtnColorChange(false);
    SetSkeletonPlayerAnimation(LibraryAnimType::DAMAGE, nullptr);
}

// Every change of animation goes through here. Without a player it returns before touching
// anything, CurrentAnimType included, which is why MoveAnimationStart and MoveAnimationStop set
// the mode themselves in that case.
void LibraryDetailAnimationController::SetSkeletonPlayerAnimation(LibraryAnimType type, std::function<void()> endCallback) {
    if (!skeletonPlayer) return;
    // Has to come before the switch, where DAMAGE raises the flag again. So each damage starts its
    // time at 0, and any other animation cancels a running one.
    StopDamageAnimation();
    const char* name = WAIT_ANIMATION_NAME;
    bool loop = true;
    switch (type) {
        case LibraryAnimType::WAIT: name = WAIT_ANIMATION_NAME; break;
        case LibraryAnimType::MOVE: name = MOVE_ANIMATION_NAME; break;
        // Played once rather than looped, because the attack mode ends with the animation's end
        // callback.
        case LibraryAnimType::ATTACK: name = ATTACK_ANIMATION_NAME; loop = false; break;
        case LibraryAnimType::DAMAGE: name = DAMAGE_ANIMATION_NAME; isDamageAnimation = true; break;
    }
    // Stored before the animation starts, so that an end callback that changes back to WAIT has
    // the last word.
    CurrentAnimType = type;
    skeletonPlayer->SetAnimation(name, loop, std::move(endCallback));
}

void LibraryDetailAnimationController::MoveAnimationStart() {
    SetSkeletonPlayerAnimation(LibraryAnimType::MOVE, nullptr);
    // Without a character the mode is still kept for the next one.
    if (!skeletonPlayer) CurrentAnimType = LibraryAnimType::MOVE;
    isMoveIconRotate = true;
}

void LibraryDetailAnimationController::MoveAnimationStop() {
    SetSkeletonPlayerAnimation(LibraryAnimType::WAIT, nullptr);
    if (!skeletonPlayer) CurrentAnimType = LibraryAnimType::WAIT;
    isMoveIconRotate = false;
}

// Unlike MoveAnimationStop, this leaves the move icon alone and, without a player, the mode as
// well.
void LibraryDetailAnimationController::WaitAnimationStart() { SetSkeletonPlayerAnimation(LibraryAnimType::WAIT, nullptr); }

void LibraryDetailAnimationController::StopDamageAnimation() {
    isDamageAnimation = false;
    damageAnimationTime = 0;
}

void LibraryDetailAnimationController::AttackAnimationBtnColorChange(bool isOn) {
    if (attackAnimationBtnImg) attackAnimationBtnImg->color = isOn ? animationPlayingBtnColor : defaultBtnColor;
    if (attackAnimationBtnLbl) attackAnimationBtnLbl->color = isOn ? animationPlayingBtnLblColor : defaultBtnLblColor;
}

void LibraryDetailAnimationController::DamageAnimationBtnColorChange(bool isOn) {
    if (damageAnimationBtnImg) damageAnimationBtnImg->color = isOn ? animationPlayingBtnColor : defaultBtnColor;
    if (damageAnimationBtnLbl) damageAnimationBtnLbl->color = isOn ? animationPlayingBtnLblColor : defaultBtnLblColor;
}

void LibraryDetailAnimationController::ChangeMoveAnimationToggleStyle(bool isOn) {
    const engine::Color color = isOn ? engine::Color::white() : engine::Color{0, 0, 0, 1};
    if (moveAnimationToggleIcon)
        if (auto* icon = moveAnimationToggleIcon->gameObject()->GetComponent<engine::Image>()) icon->color = color;
    if (moveAnimationToggleNameLbl) moveAnimationToggleNameLbl->color = color;
}

void LibraryDetailAnimationController::ChangeAnimationPlayArea(bool isActive) {
    if (animationChangeDispArea) animationChangeDispArea->SetActive(isActive);
}

void LibraryDetailAnimationController::ChangeMoveAnimationToggleActive(bool isActive) {
    if (moveAnimationToggle) moveAnimationToggle->SetInteractable(isActive);
}

void LibraryDetailAnimationController::Update() {
    const float dt = engine::Time::deltaTime();
    if (isDamageAnimation) {
        damageAnimationTime += dt;
        // With a player set, WaitAnimationStart also clears isDamageAnimation through
        // StopDamageAnimation, so this runs once per damage.
        if (damageAnimationTime >= DAMAGE_ANIMATION_TIME) {
            WaitAnimationStart();
            DamageAnimationBtnColorChange(false);
        }
    }
    // Scaled by the frame time, so the turn per second does not depend on the frame rate: a
    // rotateSpeed of 90 gives 45 in half a second, in however many frames.
    if (isMoveIconRotate && moveAnimationToggleIcon) moveAnimationToggleIcon->localEulerAngles.z -= dt * rotateSpeed;
}

// ---- the status panel

void LibraryDetailCharaStatusView::UpdateFollowerCharaStatus(const Follower& follower, int level) {
    // Collects a follower's values and hands them over in a single Reload. Only HP and maximum
    // power depend on the level; the other numbers come from the row unchanged.
    StatusView::ViewData data(true);
    data.DispatchCost = follower.dispatch_cost;
    data.HP.Value = static_cast<float>(follower.GetLevelUppedHP(level));
    data.MaxPower.Value = static_cast<float>(follower.GetMaxPower(level));
    data.MoveDistancePerSecond.Value = follower.move_distance_per_second;
    data.DispatchCooldownSeconds.Value = follower.dispatch_cooldown_seconds;
    data.KnockbackCount = follower.knockback_count;
    data.AttackCooldownSeconds = follower.attack_cooldown_seconds;
    data.DetectableDistance = follower.detectable_distance;
    data.MinAttackRange = follower.min_attack_range;
    data.MaxAttackRange = follower.max_attack_range;
    std::vector<FollowerAbility> abilities = FollowerAbility::GetAbilitysFromFollowerId(follower.id);
    // Sorted by id for a fixed order on the panel; the stable sort leaves rows with equal ids in
    // the order they were fetched.
    std::stable_sort(abilities.begin(), abilities.end(), [](const FollowerAbility& a, const FollowerAbility& b) { return a.id < b.id; });
    for (const FollowerAbility& row : abilities) data.Abilities.emplace_back(row);
    data.AbilityVisible = true;
    // Goes through the whole table and keeps this follower's rows in table order; a follower
    // without rows leaves the list empty.
    for (const FollowerTargetAttribute& row : DatabaseAccess::SelectFrom<FollowerTargetAttribute>().ToList())
        if (row.follower_id == follower.id) data.AbilityTargetTypes.push_back(row.ability_target_type);
    if (charaStatusView) charaStatusView->Reload(data);
}

// The enemy counterpart takes no level: HP is read from the row and power from GetMaxPower.
void LibraryDetailCharaStatusView::UpdateEnemyCharaStatus(const Enemy& enemy) {
    StatusView::ViewData data(false);
    // Enemies are not dispatched by the player, so cost and, below, cooldown are hidden instead of
    // shown as zero.
    data.DispatchCostVisible = false;
    data.HP.Value = static_cast<float>(enemy.hp);
    data.MaxPower.Value = static_cast<float>(enemy.GetMaxPower());
    data.MoveDistancePerSecond.Value = enemy.move_distance_per_second;
    data.DispatchCooldownSeconds.Visible = false;
    data.KnockbackCount = enemy.knockback_count;
    data.AttackCooldownSeconds = enemy.attack_cooldown_seconds;
    data.DetectableDistance = enemy.detectable_distance;
    data.MinAttackRange = enemy.min_attack_range;
    data.MaxAttackRange = enemy.max_attack_range;
    std::vector<EnemyAbility> abilities;
    for (const EnemyAbility& row : DatabaseAccess::SelectFrom<EnemyAbility>().ToList())
        if (row.enemy_id == enemy.id) abilities.push_back(row);
    std::stable_sort(abilities.begin(), abilities.end(), [](const EnemyAbility& a, const EnemyAbility& b) { return a.id < b.id; });
    for (const EnemyAbility& row : abilities) data.Abilities.emplace_back(row);
    data.AbilityVisible = true;
    // An enemy's own attributes go to AttributeTypes, whereas the follower panel fills
    // AbilityTargetTypes with what its abilities aim at.
    for (const EnemyAttribute& row : DatabaseAccess::SelectFrom<EnemyAttribute>().ToList())
        if (row.enemy_id == enemy.id) data.AttributeTypes.push_back(row.enemy_attribute_type);
    data.AttributesVisible = true;
    if (charaStatusView) charaStatusView->Reload(data);
}

// ---- the name panel

void LibraryDetailCharaInfoView::Init(std::function<void(int)> callback) {
    OnThumanilClickCallback = std::move(callback);
    // Marks the first thumbnail without notifying, so the callback just stored is not called for
    // it.
    InitThumbnailToggle(0);
}

void LibraryDetailCharaInfoView::SetCharaThumbnail(const LibraryDataList& list) {
    engine::Ref<LibraryDetailCharaInfoView> self(this);
    for (size_t i = 0; i < libraryThumbnailViews.size(); ++i) {
        if (!libraryThumbnailViews[i]) continue;
        // Views past the end of the list are still updated, with a null entry, so they do not keep
        // the previous character's step: with four views and two entries, views 2 and 3 get null.
        LibraryDataPtr entry = i < list.size() ? list[i] : nullptr;
        libraryThumbnailViews[i]->SetDataToggle(entry, static_cast<int>(i), thumbnailToggleGroup.Get(), [self](int index) {
            // The callback is looked up at the click, so a later Init takes effect for thumbnails
            // set up before it. The index is the view's position, which is also the entry's
            // position in the list.
            if (self) self->OnThumanilClickCallback(index);
        });
    }
}

// Changes the toggles without events, so a selection made by code does not come back as a click.
// An index that matches no view, such as -1, switches them all off.
void LibraryDetailCharaInfoView::InitThumbnailToggle(int activeIndex) {
    for (size_t i = 0; i < libraryThumbnailViews.size(); ++i)
        if (libraryThumbnailViews[i] && libraryThumbnailViews[i]->GetToggle())
            libraryThumbnailViews[i]->GetToggle()->SetIsOnWithoutNotify(static_cast<int>(i) == activeIndex);
}

void LibraryDetailCharaInfoView::ChangeThumbnailToggleActive(bool isActive) {
    for (const auto& view : libraryThumbnailViews)
        if (view) view->ChangeToggleActive(isActive);
}

LibraryThumbnailView* LibraryDetailCharaInfoView::GetLibraryThumbnail(int index) const {
    // An index outside the row gives null, as an unset view does, so callers need a single check.
    if (index < 0 || index >= static_cast<int>(libraryThumbnailViews.size())) return nullptr;
    return libraryThumbnailViews[static_cast<size_t>(index)].Get();
}

void LibraryDetailCharaInfoView::VisibleRarity(bool isVisible) {
    if (rarityDispArea) rarityDispArea->SetActive(isVisible);
}

void LibraryDetailCharaInfoView::VisibleThumnail(bool isVisible) {
    if (charaThumbnailDispArea) charaThumbnailDispArea->SetActive(isVisible);
}

void LibraryDetailCharaInfoView::UpdateCharaName(const std::string& name) {
    if (characterNameLbl) characterNameLbl->text = name;
}

void LibraryDetailCharaInfoView::UpdateFurigana(const std::string& text) {
    if (!furiganaLbl) return;
    furiganaLbl->text = text;
    // An entry without a reading hides the label's object; the next one with a reading brings it
    // back.
    furiganaLbl->gameObject()->SetActive(!text.empty());
}

void LibraryDetailCharaInfoView::UpdateRarity(int rarity) {
    if (rarityTexts) rarityTexts->Reload(rarity);
}

}  // namespace game
