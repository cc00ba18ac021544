/*
 * Turns follower and facility records into the content of a detail box and carries out what its
 * buttons ask for. Initialize creates the box and has to come first; a Set method then fills
 * viewData and viewFlag and reloads the box from them. Clicks return through weakly held callbacks
 * that level up, open the evolution box or jump to the library. The shared state is follower, the
 * one currently shown: a step tab replaces it, and the later actions work on the new one. After a
 * level-up the record is read again and only the affected parts of the box are updated.
 */
#include "screens/roster/MessageBoxCharacterDetailHelper.h"

#include <algorithm>

#include "assets/Asset.h"
#include "assets/ThumbnailLoader.h"
#include "data/DatabaseAccess.h"
#include "engine/TextFormat.h"
#include "framework/LoadingSceneController.h"
#include "framework/SceneArguments.h"
#include "framework/SceneStacker.h"
#include "screens/roster/ManagementUtility.h"
#include "ui/LocalizedText.h"
#include "ui/MessageBoxManager.h"
#include "ui/TextPictograph.h"

namespace game {

// Returns a reference to one shared function object, so an opener is installed by assigning to the
// result. Until that happens it is empty and ShowEvolution does nothing.
MessageBoxCharacterDetailHelper::EvolutionBoxOpener& MessageBoxCharacterDetailHelper::ShowEvolutionBox() {
    static EvolutionBoxOpener opener;
    return opener;
}

engine::Task<> MessageBoxCharacterDetailHelper::ShowFollowerDetail(std::shared_ptr<const game::Follower> follower) {
    return ShowDetail(std::move(follower), false);
}

engine::Task<> MessageBoxCharacterDetailHelper::ShowFixedLevelFollowerDetail(std::shared_ptr<const game::Follower> follower) {
    return ShowDetail(std::move(follower), true);
}

// Builds the box completely before showing it. The helper is a local here; once this coroutine
// ends, the box's ownership set up in Initialize keeps it alive. Passing false for
// isPossibleToLevelUp selects the flags for a follower that cannot be enhanced, or those for one
// not acquired.
engine::Task<> MessageBoxCharacterDetailHelper::ShowDetail(std::shared_ptr<const game::Follower> follower, bool fixedLevel) {
    if (!follower) co_return;
    auto helper = Create();
    helper->Initialize();
    engine::Task<> fill = fixedLevel ? helper->SetFixedLevelFollowerData(follower) : helper->SetFollowerData(follower, false);
    co_await fill;
    if (MessageBoxManager* manager = MessageBoxManager::Instance())
        if (MessageBoxCharacterDetail* box = helper->MessageBox()) manager->Show(box);
}

// The tests go from the most restrictive case down: not owned, then enhancement ruled out by the
// caller, then whether a further step exists. The chain is taken to be in ascending order, so its
// last entry is the highest step. With steps 1 to 3, an owned step 2 is evolvable (2 < 3) and step
// 3 is not; an empty chain counts as a single step.
MessageBoxCharacterDetailHelper::ViewFlags MessageBoxCharacterDetailHelper::FollowerFlags(
    const game::Follower& follower, bool isPossibleToLevelUp) {
    std::optional<UserFollower> owned = UserFollower::GetFromFollower(&follower);
    if (!owned) return UnacquiredFollowerFlag;
    if (!isPossibleToLevelUp) return EnhancementNotPossibleFollwerFlag;
    std::vector<FollowerTribe> tribes = follower.GetTribes();
    const int lastStep = tribes.empty() ? 1 : tribes.back().step;
    return owned->GetStep() < lastStep ? AcquiredEvolvableFollowerFlag : AcquiredNotEvolvableFollowerFlag;
}

StatusView::ViewData MessageBoxCharacterDetailHelper::FollowerStatusData(const game::Follower& follower,
                                                                         bool fixedLevel) {
    int level = NotPossessedFollowerLevel;
    // An owned follower's values are computed for level and plus together, so level 30 with plus 5
    // is read at 35. A fixed-level view or a follower not owned keeps NotPossessedFollowerLevel.
    if (!fixedLevel)
        if (std::optional<UserFollower> owned = UserFollower::GetFromFollower(&follower))
            level = owned->level + owned->plus;
    StatusView::ViewData data(true);
    data.HP.Value = static_cast<float>(follower.GetLevelUppedHP(level));
    data.MaxPower.Value = static_cast<float>(follower.GetMaxPower(level));
    data.MoveDistancePerSecond.Value = follower.move_distance_per_second;
    data.DispatchCooldownSeconds.Value = follower.dispatch_cooldown_seconds;
    data.KnockbackCount = follower.knockback_count;
    data.AttackCooldownSeconds = follower.attack_cooldown_seconds;
    data.DispatchCost = follower.dispatch_cost;
    data.DetectableDistance = follower.detectable_distance;
    data.MinAttackRange = follower.min_attack_range;
    data.MaxAttackRange = follower.max_attack_range;
    data.KnockbackCountVisible = true;
    data.AttackCooldownSecondsVisible = true;
    data.DispatchCostVisible = true;
    data.DetectableDistanceVisible = true;
    data.AttackTypeVisible = true;
    data.AbilityVisible = true;
    data.AttributesVisible = false;
    for (const FollowerTargetAttribute& row : follower.GetTargetAttributes())
        data.AbilityTargetTypes.push_back(row.ability_target_type);
    for (const FollowerAbility& row : follower.GetAbilitys()) data.Abilities.emplace_back(row);
    return data;
}

// Converts a step into a tab position, counting from the first step of the chain: if the chain
// starts at 1, step 3 gives 3 - 1 = 2. A step below the start would give a negative number and is
// raised to 0. This relies on the chain having no gaps.
int MessageBoxCharacterDetailHelper::TribeIndexOf(const game::Follower& follower) {
    std::vector<FollowerTribe> tribes = follower.GetTribes();
    const int firstStep = tribes.empty() ? 1 : tribes.front().step;
    // A follower missing from the chain (or without one) reads as step 1.
    const int step = std::max(follower.GetStep(), 1);
    return std::max(step - firstStep, 0);
}

std::string MessageBoxCharacterDetailHelper::PowerUpSubLabel(int requireExperience) {
    return engine::Format("{0}{1}", TextPictographExtensions::ToPictographTag(TextPictograph::Exp), requireExperience);
}

// Does nothing when there is no scene stacker or no loading controller, so callers need not check.
void MessageBoxCharacterDetailHelper::ShowLoading(bool shown) {
    SceneStacker* stacker = SceneStacker::Instance();
    LoadingSceneController* loading = stacker ? stacker->FindSceneController<LoadingSceneController>() : nullptr;
    if (!loading) return;
    if (shown)
        loading->Show();
    else
        loading->Hide();
}

// Uses shared_from_this, so the helper must already be held by a shared_ptr. If no box can be
// created messageBox stays null, which the other methods test before touching it.
void MessageBoxCharacterDetailHelper::Initialize() {
    MessageBoxManager* manager = MessageBoxManager::Instance();
    messageBox = manager ? manager->Create<MessageBoxCharacterDetail>() : nullptr;
    if (!messageBox) return;
    // The box keeps its helper alive while it is open; the helper's own callbacks hold it weakly.
    messageBox->SetOwner(shared_from_this());
    std::weak_ptr<MessageBoxCharacterDetailHelper> weak = weak_from_this();
    // The new mark is cleared when the box has been shown, not when it is filled, so data prepared
    // for a box that never appears leaves the mark in place. The record is written only if the
    // mark was set.
    messageBox->DidShowCallback.Add([weak] {
        auto self = weak.lock();
        if (!self || !self->follower) return;
        std::optional<UserFollower> owned = UserFollower::GetFromFollower(self->follower.get());
        if (owned && owned->is_new) {
            owned->is_new = false;
            DatabaseAccess::Update(*owned);
        }
    });
}

engine::Task<> MessageBoxCharacterDetailHelper::SetFollowerData(std::shared_ptr<const game::Follower> shown,
                                                                bool isPossibleToLevelUp) {
    // A coroutine's frame holds only the bare this pointer of a member function. This reference
    // keeps the helper alive while the coroutine is suspended; the other coroutines here do the
    // same.
    auto self = shared_from_this();
    ShowLoading(true);
    follower = std::move(shown);
    // For a null follower the overlay is switched on and off again and the box keeps its content.
    if (follower) {
        co_await BuildFollowerContent(FollowerFlags(*follower, isPossibleToLevelUp), false);
        co_await MessageBoxReload();
    }
    ShowLoading(false);
}

engine::Task<> MessageBoxCharacterDetailHelper::SetFixedLevelFollowerData(std::shared_ptr<const game::Follower> shown) {
    auto self = shared_from_this();
    ShowLoading(true);
    follower = std::move(shown);
    if (follower) {
        // The flags for a follower not acquired are used even if the player owns this one, and the
        // fixed argument keeps the owned level out of the shown values.
        co_await BuildFollowerContent(UnacquiredFollowerFlag, true);
        co_await MessageBoxReload();
    }
    ShowLoading(false);
}

// Fills viewFlag and viewData but does not touch the box; MessageBoxReload does that afterwards.
// The member follower must not be null, which both callers check.
engine::Task<> MessageBoxCharacterDetailHelper::BuildFollowerContent(ViewFlags flags, bool fixed) {
    auto self = shared_from_this();
    // The content is built from this copy, so it describes one follower throughout even if the
    // member changes during the waits below.
    std::shared_ptr<const game::Follower> shown = follower;
    viewFlag = flags;
    viewData = MessageBoxCharacterDetail::ViewData();
    fixedLevel = fixed;

    std::optional<UserFollower> owned = UserFollower::GetFromFollower(shown.get());
    int level = NotPossessedFollowerLevel;
    int plus = 0;
    if (!fixed && owned) {
        level = owned->level;
        plus = owned->plus;
    }

    const std::vector<FollowerTribe> tribes = shown->GetTribes();
    // The thumbnails of the whole chain are loaded up front, one after another, because the
    // portrait and the tabs below fetch them without waiting.
    for (const FollowerTribe& tribe : tribes) co_await ThumbnailLoader::LoadFollowerThumbnail(tribe.GetFollower());

    viewData.IconSprite = ThumbnailLoader::GetFollowerThumbnail(*shown);
    viewData.Name = shown->name;
    viewData.Description = shown->description;
    viewData.Level = level;
    viewData.LevelPlus = plus;
    viewData.StrengthRate = 1;
    viewData.Rarity = static_cast<int>(shown->rarity);
    viewData.StatusViewData = FollowerStatusData(*shown, fixed);

    // The callbacks end up both in viewData, which this helper holds, and in the box, which owns
    // the helper. A strong pointer in them would form a cycle and the helper would never be freed.
    std::weak_ptr<MessageBoxCharacterDetailHelper> weak = weak_from_this();
    if (HasFlag(flags, ViewFlags::PowerUpButton)) {
        std::optional<FollowerExperience> requirement;
        // At the maximum level, or with no owned record, the requirement stays empty: the label
        // then shows 0 and the button cannot be pressed.
        if (owned && !owned->IsMaxLevel()) requirement = owned->GetExperience();
        viewData.PowerUpButtonLabel = LocalizedText::GetText(PowerUpButtonLabelTextKey);
        viewData.PowerUpButtonSubLabel = PowerUpSubLabel(requirement ? requirement->require_experience : 0);
        viewData.PowerUpButtonInteractable = requirement.has_value();
        viewData.OnClickPowerUpButton = [weak] {
            if (auto helper = weak.lock()) helper->FollowerPowerUp();
        };
    }
    if (HasFlag(flags, ViewFlags::EvolutionButton)) viewData.OnClickEvolutionButton = [weak] {
            if (auto helper = weak.lock()) helper->ShowEvolution();
        };
    if (HasFlag(flags, ViewFlags::libraryButton)) viewData.OnClickLibraryButton = [weak] {
            if (auto helper = weak.lock()) helper->JumpToLibrary();
        };

    if (HasFlag(flags, ViewFlags::Tribes)) {
        // Step 0 stands for a follower that is not owned.
        const int ownedStep = owned ? owned->GetStep() : 0;
        for (const FollowerTribe& tribe : tribes) {
            std::shared_ptr<const game::Follower> stepFollower = game::Follower::GetFromID(tribe.follower_id);
            const int step = stepFollower ? stepFollower->GetStep() : tribe.step;
            const bool reached = owned && ownedStep >= step;
            MessageBoxCharacterDetail::TribeViewData entry;
            // A step's own thumbnail is shown if the player has reached it; the first step is
            // always revealed. With step 2 owned in a chain of 3, tabs 1 and 2 show their
            // thumbnails and tab 3 the unknown one. A step whose follower is not found also gets
            // the unknown picture, and its tab does nothing.
            entry.IconSprite = (reached || tribe.step == 1) && stepFollower
                                   ? ThumbnailLoader::GetFollowerThumbnail(*stepFollower)
                                   : ThumbnailLoader::GetUnknownFollowerThumbnail();
            // The tab hands over the picture it displays itself, so selecting a step not yet
            // reached keeps the unknown picture in the portrait as well.
            std::shared_ptr<engine::Sprite> icon = entry.IconSprite;
            entry.OnClickButton = [weak, stepFollower, icon] {
                if (auto helper = weak.lock())
                    if (stepFollower) helper->SwitchToStep(stepFollower, icon);
            };
            viewData.TribeViewDatas.push_back(std::move(entry));
        }
    }
}

engine::Task<> MessageBoxCharacterDetailHelper::MessageBoxReload() {
    auto self = shared_from_this();
    // Reloading waits until no asset is loading any more. Selecting the tab during the reload can
    // in turn call SwitchToStep, so OnSelectFollowerOnTribe may be raised without the player
    // touching a tab.
    engine::WaitWhile loading([] { return Asset::IsLoading(); });
    co_await loading;
    if (messageBox) messageBox->Reload(viewData, viewFlag, follower ? TribeIndexOf(*follower) : 0);
}

void MessageBoxCharacterDetailHelper::SwitchToStep(std::shared_ptr<const game::Follower> stepFollower,
                                                   std::shared_ptr<engine::Sprite> iconSprite) {
    // From here on power-up, evolution and the library jump refer to this step's follower. Only
    // portrait, name, description and status are exchanged; level, rarity and the buttons stay as
    // they were.
    follower = stepFollower;
    if (messageBox) {
        messageBox->OverrideIconSprite(std::move(iconSprite));
        messageBox->OverrideName(stepFollower->name);
        messageBox->OverrideDescription(stepFollower->description);
        messageBox->OverrideStatus(FollowerStatusData(*stepFollower, fixedLevel));
    }
    OnSelectFollowerOnTribe.Invoke(stepFollower);
}

void MessageBoxCharacterDetailHelper::DismissBox() {
    if (MessageBoxManager* manager = MessageBoxManager::Instance())
        if (messageBox) manager->Dismiss(messageBox.Get());
}

void MessageBoxCharacterDetailHelper::FollowerPowerUp() {
    if (!follower) return;
    // Holds the helper until the end of the method, even if a listener of OnPowerUp lets go of the
    // box that owns it.
    auto self = shared_from_this();
    std::weak_ptr<MessageBoxCharacterDetailHelper> weak = self;
    if (!UserFollower::LevelUpRequiredExpEnoughIs(follower->id)) {
        // The detail box is closed only when the player presses the shop button; cancelling the
        // message returns to it unchanged.
        Management::Utility::ShowMissingExpMessageBox([weak] {
            if (auto helper = weak.lock()) helper->DismissBox();
        });
        return;
    }
    // A level-up that was not written (the database refused it) leaves the box as it was.
    if (!UserFollower::LevelUp(follower->id)) return;

    // The record is read again, so the box shows the level that was stored and not one calculated
    // here.
    std::optional<UserFollower> owned = UserFollower::GetFromFollower(follower.get());
    if (!owned) return;
    if (messageBox) {
        messageBox->OverrideLevel(owned->level, owned->plus);
        messageBox->OverrideStatus(FollowerStatusData(*follower, false));
    }
    const bool atMaximum = owned->IsMaxLevel();
    std::optional<FollowerExperience> requirement;
    if (!atMaximum) requirement = owned->GetExperience();
    // Each level has its own requirement, so the label is renewed after each power-up. The
    // callback is passed again because OverridePowerupButton replaces it along with the text.
    if (messageBox)
        messageBox->OverridePowerupButton(LocalizedText::GetText(PowerUpButtonLabelTextKey),
                                          PowerUpSubLabel(requirement ? requirement->require_experience : 0),
                                          requirement.has_value(), [weak] {
                                              if (auto helper = weak.lock()) helper->FollowerPowerUp();
                                          });
    // This level-up succeeded; the message says that it was the last one possible. The effect and
    // OnPowerUp still follow.
    if (atMaximum) Management::Utility::ShowLevelUpNotPossibleMessageBox();
    if (messageBox) messageBox->PlayPowerUpEffect();
    OnPowerUp.Invoke();
}

// Runs without waiting, as a facility has neither a portrait nor step tabs to load. It needs the
// box from Initialize; without it the data is prepared but nothing is shown.
void MessageBoxCharacterDetailHelper::SetFacilityData(const Facility& facility) {
    auto self = shared_from_this();
    viewData = MessageBoxCharacterDetail::ViewData();
    viewFlag = FacilityViewFlag;
    UserFacility record = UserFacility::GetFromFacility(facility);
    viewData.Name = LocalizedText::GetText("FacilityType" + ToString(facility.facility_type));
    viewData.Description = facility.GetDescription();
    viewData.Level = record.level;
    viewData.LevelPlus = record.plus;
    viewData.IconSprite = nullptr;
    viewData.StrengthRate = 0;
    // Only level is compared with the maximum, not plus. At the maximum there is no requirement,
    // so the label shows 0 and the button is disabled.
    const bool levelable = record.level < UserFacility::GetMaxLevel();
    std::optional<FacilityExperience> requirement;
    if (levelable) requirement = record.GetExperience();
    viewData.PowerUpButtonLabel = LocalizedText::GetText(PowerUpButtonLabelTextKey);
    viewData.PowerUpButtonSubLabel = PowerUpSubLabel(requirement ? requirement->require_experience : 0);
    viewData.PowerUpButtonInteractable = levelable;
    std::weak_ptr<MessageBoxCharacterDetailHelper> weak = self;
    // The facility is captured by value, because the reference passed in may no longer be valid
    // when the button is clicked.
    viewData.OnClickPowerUpButton = [weak, facility] {
        if (auto helper = weak.lock()) helper->FacilityPowerUp(facility);
    };
    if (messageBox) messageBox->Reload(viewData, FacilityViewFlag, 0);
}

// Too little experience leads to the shop message and a refused level-up returns at once; in both
// cases the box keeps its content and OnPowerUp is not raised.
void MessageBoxCharacterDetailHelper::FacilityPowerUp(const Facility& facility) {
    auto self = shared_from_this();
    std::weak_ptr<MessageBoxCharacterDetailHelper> weak = self;
    if (!UserFacility::LevelUpRequiredExpEnoughIs(facility)) {
        Management::Utility::ShowMissingExpMessageBox([weak] {
            if (auto helper = weak.lock()) helper->DismissBox();
        });
        return;
    }
    if (!UserFacility::LevelUp(facility)) return;
    UserFacility record = UserFacility::GetFromFacility(facility);
    const bool levelable = record.level < UserFacility::GetMaxLevel();
    std::optional<FacilityExperience> requirement;
    if (levelable)
        requirement = record.GetExperience();
    else
        Management::Utility::ShowLevelUpNotPossibleMessageBox();
    if (messageBox) {
        messageBox->OverrideLevel(record.level, record.plus);
        messageBox->OverridePowerupButton(LocalizedText::GetText(PowerUpButtonLabelTextKey),
                                          PowerUpSubLabel(requirement ? requirement->require_experience : 0), levelable,
                                          [weak, facility] {
                                              if (auto helper = weak.lock()) helper->FacilityPowerUp(facility);
                                          });
        messageBox->PlayPowerUpEffect();
    }
    OnPowerUp.Invoke();
}

// Needs a shown follower, a box, an installed opener and an owned record; if one is missing, the
// click has no effect.
void MessageBoxCharacterDetailHelper::ShowEvolution() {
    if (!follower || !messageBox) return;
    const EvolutionBoxOpener& opener = ShowEvolutionBox();
    if (!opener) return;
    std::optional<UserFollower> owned = UserFollower::GetFromFollower(follower.get());
    if (!owned) return;
    auto self = shared_from_this();
    std::weak_ptr<MessageBoxCharacterDetailHelper> weak = self;
    // The lambda captures nothing and receives everything as parameters. Parameters are copied
    // into the coroutine's frame, while captures would live in the lambda object, a temporary that
    // is gone by the time the coroutine resumes.
    messageBox->StartCoroutine([](std::shared_ptr<MessageBoxCharacterDetailHelper> helper, EvolutionBoxOpener open,
                                  UserFollower row, std::weak_ptr<MessageBoxCharacterDetailHelper> w) -> engine::Task<> {
        helper->ShowLoading(true);
        // Named, not a temporary of the awaiting expression: the compiler mishandles the lifetime of
        // such temporaries across the suspension (it destroyed this handler twice).
        std::function<void()> onEvolution = [w] {
            if (auto h = w.lock()) h->OnEvolved.Invoke();
        };
        engine::Task<engine::Ref<game::MessageBox>> opening = open(helper->messageBox.Get(), row, std::move(onEvolution));
        engine::Ref<game::MessageBox> evolutionBox = co_await std::move(opening);
        // The overlay goes first, so the box appears over a free screen; the detail box stays open below it.
        helper->ShowLoading(false);
        // The opener may deliver no box; the overlay is already hidden by then, so the player is
        // simply back at the detail box.
        if (MessageBoxManager* manager = MessageBoxManager::Instance())
            if (evolutionBox) manager->Show(evolutionBox.Get());
    }(self, opener, *owned, weak));
}

void MessageBoxCharacterDetailHelper::JumpToLibrary() {
    if (!follower) return;
    auto arguments = std::make_shared<SceneArguments>();
    // The id is that of the step currently selected, which need not be the follower the box was
    // opened with.
    arguments->SetInt(CharaIdArgument, follower->id);
    arguments->SetBool(IsFollowerArgument, true);
    if (SceneStacker* stacker = SceneStacker::Instance()) stacker->Push(LibraryDetailSceneName, arguments);
    // All boxes are closed, not just this one, so none stays open over the library scene. This
    // happens even when there is no stacker to push the scene.
    if (MessageBoxManager* manager = MessageBoxManager::Instance()) manager->DismissAll();
}

}  // namespace game
