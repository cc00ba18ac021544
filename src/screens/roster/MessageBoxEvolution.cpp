/*
 * Runs a follower's evolution from the filled box to the direction scene. Install plugs the box
 * into the character detail helper, and SetData reads the requirements into viewData, which the
 * two side views, the condition lines and the write all use. A press of the evolution button
 * writes everything in one transaction, and only a committed write locks the box and starts the
 * transition. The transition captures the screen, dismisses the open boxes and pushes the next
 * scene once this box has gone.
 */
#include "screens/roster/MessageBoxEvolution.h"

#include <string>
#include <utility>

#include "assets/ThumbnailLoader.h"
#include "data/DatabaseAccess.h"
#include "data/DatabaseException.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/TextFormat.h"
#include "engine/Transform.h"
#include "framework/BluredScreenCapturerSceneController.h"
#include "framework/SceneArguments.h"
#include "framework/SceneStacker.h"
#include "screens/roster/ManagementSceneServices.h"
#include "screens/roster/MessageBoxCharacterDetailHelper.h"
#include "screens/roster/SortType.h"
#include "ui/LocalizedText.h"
#include "ui/MessageBoxManager.h"
#include "ui/TextPictograph.h"

namespace game {

void MessageBoxEvolution::Install() {
    MessageBoxCharacterDetailHelper::ShowEvolutionBox() = [](MessageBoxCharacterDetail*, UserFollower owned,
                                                             std::function<void()> onEvolved)
        -> engine::Task<engine::Ref<MessageBox>> {
        MessageBoxManager* manager = MessageBoxManager::Instance();
        engine::Ref<MessageBoxEvolution> box(manager ? manager->Create<MessageBoxEvolution>() : nullptr);
        if (!box) co_return nullptr;
        engine::Task<> fill = box->SetData(owned);
        co_await fill;
        // The box can be destroyed while SetData is waiting, so it is tested again before a
        // listener is attached.
        if (!box) co_return nullptr;
        box->onEvolution += [onEvolved] {
            if (onEvolved) onEvolved();
        };
        co_return engine::Ref<MessageBox>(box.Get());
    };
}

void MessageBoxEvolution::Created() {
    MessageBoxHasCancelButton::Created();
    // The button handlers hold an engine reference instead of a bare this, so a click that arrives
    // after the box is destroyed does nothing.
    engine::Ref<MessageBoxEvolution> self(this);
    if (evolutionButton) evolutionButton->onClick += [self] {
            if (self) self->OnEvolutionButtonClick();
        };
    if (afterEvolutionFollowerDetailButton) afterEvolutionFollowerDetailButton->onClick += [self] {
            if (self && self->viewData) self->StartCoroutine(ShowDetailMessageBox(self->viewData->AfterEvolutionFollower));
        };
}

engine::Task<> MessageBoxEvolution::SetData(UserFollower userFollower) {
    engine::Ref<MessageBoxEvolution> self(this);
    try {
        viewData = EvolutionViewData::MakeFromBeforeFollower(userFollower.GetFollower());
    } catch (const DatabaseException& failure) {
        engine::Log::Error(std::string("the evolution's requirements were not read: ") + failure.what());
        // Drops data left from an earlier call. With viewData empty both sides stay unfilled, the
        // evolution button is disabled and Evolution returns false.
        viewData.reset();
    }
    if (viewData) {
        engine::Task<> thumbnail = ThumbnailLoader::LoadFollowerThumbnail(viewData->AfterEvolutionFollower);
        co_await thumbnail;
        // Members may not be touched after the wait until the box is known to exist still. The
        // thumbnail is awaited first because the after view fetches it synchronously.
        if (!self) co_return;
        SetBeforeEvolutionFollowerView();
        SetAfterEvolutionFollowerView();
    }
    // The conditions are evaluated here only; the box does not look again while it is open.
    if (evolutionButton) evolutionButton->SetInteractable(viewData && viewData->CanEvolution());
}

void MessageBoxEvolution::SetBeforeEvolutionFollowerView() {
    const Follower& before = *viewData->BeforeEvolutionFollower;
    // Both sides show the same total, since evolving changes the form and keeps level and plus:
    // level 30 with plus 5 reads 35 before and after.
    const int level = viewData->UserFollower.level + viewData->UserFollower.plus;
    if (beforeName) beforeName->text = before.name;
    if (beforeCost) beforeCost->text = engine::Format("{0}", before.dispatch_cost);
    if (beforeStatusView) beforeStatusView->SetData(before, level, SortType::Level);
    if (beforeIcon) beforeIcon->sprite = ThumbnailLoader::GetFollowerThumbnail(before);
    SetConditions();
}

void MessageBoxEvolution::AddCondition(const std::string& title, const std::string& text, bool met) {
    EvolutionConditionView* line = engine::Instantiate(originalConditionView.Get(), originalConditionView->transform()->parent());
    line->SetData(title, text, met);
    conditionViews.emplace_back(line);
}

void MessageBoxEvolution::SetConditions() {
    // SetData may run again on the same box, so lines from the previous run are removed first;
    // otherwise they would pile up.
    for (const engine::Ref<EvolutionConditionView>& made : conditionViews)
        if (made) engine::Destroy(made->gameObject());
    conditionViews.clear();
    if (!originalConditionView) return;
    originalConditionView->gameObject()->SetActive(false);
    const EvolutionViewData& data = *viewData;
    // The level and stage lines are numbered only when both exist. A required level of 20 plus a
    // stage gives parts 1 and 2, while a stage alone gets the plain title. The experience line has
    // its own title and never counts as a part.
    const bool levelLine = data.Tribe.evolution_condition_level > 0;
    const bool stageLine = data.RequiredClearStage.has_value();
    if (levelLine)
        AddCondition(stageLine ? LocalizedText::GetTextFormat(ConditionPartKey, "1") : LocalizedText::GetText(ConditionKey),
                     LocalizedText::GetTextFormat(RequiredLevelKey, data.Tribe.evolution_condition_level),
                     data.CanEvolutionLevel());
    if (stageLine)
        AddCondition(levelLine ? LocalizedText::GetTextFormat(ConditionPartKey, "2") : LocalizedText::GetText(ConditionKey),
                     LocalizedText::GetTextFormat(RequiredStageClearKey, data.RequiredClearStageName),
                     data.ClearedRequiredClearStage());
    if (data.RequiredExperience() > 0)
        AddCondition(LocalizedText::GetText(RequiredExpKey),
                     engine::Format("{0}{1}", TextPictographExtensions::ToPictographTag(TextPictograph::Exp),
                                    data.RequiredExperience()),
                     data.IsExpEnough());
    if (evolutionRecipeItemListView) {
        // New lines are added under the template's parent, so the material list is moved to the
        // end again to stay behind them.
        evolutionRecipeItemListView->transform()->SetAsLastSibling();
        evolutionRecipeItemListView->SetData(data);
    }
}

void MessageBoxEvolution::SetAfterEvolutionFollowerView() {
    const Follower& after = *viewData->AfterEvolutionFollower;
    const int level = viewData->UserFollower.level + viewData->UserFollower.plus;
    if (afterName) afterName->text = after.name;
    if (afterStatusView) afterStatusView->SetData(after, level, SortType::Level);
    if (afterCost) afterCost->text = engine::Format("{0}", after.dispatch_cost);
    if (afterIcon) afterIcon->sprite = ThumbnailLoader::GetFollowerThumbnail(after);
    if (evolutionDescription) evolutionDescription->text = viewData->Tribe.evolution_description;
}

engine::Task<> MessageBoxEvolution::ShowDetailMessageBox(std::shared_ptr<const Follower> follower) {
    return MessageBoxCharacterDetailHelper::ShowFollowerDetail(std::move(follower));
}

bool MessageBoxEvolution::Evolution() {
    if (!viewData) return false;
    const EvolutionViewData& data = *viewData;
    const int afterId = data.AfterEvolutionFollower->id;
    // Works on a copy, so a refused write leaves viewData describing the follower as it was. The
    // record id is kept: the evolution changes the existing row and adds no second follower.
    UserFollower evolved = data.UserFollower;
    evolved.follower_id = afterId;
    evolved.display_follower_id = afterId;
    // Returning false from any step abandons the whole transaction. If the third material cannot
    // be reduced, the new form, the library entry, the experience and the first two materials are
    // all undone.
    DatabaseAccess::TransactionOutcome outcome = DatabaseAccess::TryInTransaction([&] {
        if (!DatabaseAccess::Update(evolved)) return false;
        if (!UserFollowerLibrary::RegisterUserFollowerLibrary(afterId)) return false;
        // A requirement of zero skips the spending step, just as it shows no condition line.
        if (data.RequiredExperience() > 0 &&
            !UserPlayingStatus::DecreaseExperience(data.RequiredExperience(), LoggedSceneType::FollowerEvolution))
            return false;
        for (const EvolutionViewData::EvolutionItem& item : data.EvolutionItems)
            if (!UserItem::ReduceItem(item.RecipeItem.require_item_id, item.RecipeItem.quantity,
                                      LoggedSceneType::FollowerEvolution))
                return false;
        // Party slots find the follower by its record id, which still matches after the evolution;
        // just the displayed form stored in the slot has to follow.
        for (UserPartyFollower slot : DatabaseAccess::SelectFrom<UserPartyFollower>().ToList()) {
            if (slot.user_follower_record_id != evolved.record_id) continue;
            slot.display_follower_id = afterId;
            if (!DatabaseAccess::Update(slot)) return false;
        }
        return true;
    });
    // The cached status row follows the table either way: spent on a commit, restored on a rollback.
    UserPlayingStatus::ReselectShared();
    if (!outcome) {
        engine::Log::Warning("the evolution of follower " + std::to_string(data.BeforeEvolutionFollower->id) +
                             " was not written" + (outcome.Failure.empty() ? std::string() : ": " + outcome.Failure));
        return false;
    }
    // The row is found by its new form id. If it cannot be read, the earlier copy stays in
    // viewData.
    if (std::optional<UserFollower> reread = UserFollower::GetFromFollowerId(afterId)) viewData->UserFollower = *reread;
    if (const auto& progress = ManagementSceneServices::Installed().ProgressForFollowerChange) progress();
    onEvolution.Invoke();
    return true;
}

void MessageBoxEvolution::OnEvolutionButtonClick() {
    // A press during the transition is ignored, as it would spend the costs a second time. The
    // flag is set only after a successful write, so a refused evolution can be tried again.
    if (evolving || !viewData) return;
    const int beforeId = viewData->BeforeEvolutionFollower->id;
    const int afterId = viewData->AfterEvolutionFollower->id;
    if (!Evolution()) return;
    evolving = true;
    // The evolution is written: from here the box closes only on its way to the direction scene, so
    // neither the cancel button, the dim background nor the back key may close it first.
    SetCancelable(false);
    StartCoroutine(TransitionEvolutionDirection(beforeId, afterId));
}

engine::Task<> MessageBoxEvolution::TransitionEvolutionDirection(int beforeId, int afterId) {
    engine::Ref<MessageBoxEvolution> self(this);
    SceneStacker* stacker = SceneStacker::Instance();
    if (auto* capturer = stacker ? stacker->FindSceneController<BluredScreenCapturerSceneController>() : nullptr) {
        engine::Task<> capture = capturer->Capture();
        co_await capture;
    } else {
        // Without a capturer the coroutine still gives up one frame before it dismisses the boxes.
        co_await engine::NextFrame{};
    }
    if (!self) co_return;
    // Registered before DismissAll so that this dismissal triggers it. The ids are captured by
    // value, which lets the callback run without reading the closing box.
    DidDismissCallback += [beforeId, afterId] {
        auto arguments = std::make_shared<SceneArguments>();
        arguments->SetInt(BeforeEvolutionFollowerIdKey, beforeId);
        arguments->SetInt(AfterEvolutionFollowerIdKey, afterId);
        if (SceneStacker* scenes = SceneStacker::Instance()) scenes->Push(DirectionSceneName, arguments);
    };
    if (MessageBoxManager* manager = MessageBoxManager::Instance()) manager->DismissAll();
}

}  // namespace game
