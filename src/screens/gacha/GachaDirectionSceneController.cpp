/*
 * Runs one draw as a chain of coroutines and events. Loading snapshots the user's tables, sends
 * the request, loads the prizes' assets and links the phases by their OnEndPhase events; the first
 * appearance then starts the rock, which leads to the reveal and on to the list. The end of the
 * list pops the scene and turns the kept copies into followers. The flag ready_ holds the phases
 * back until loading is complete, and ended_ lets the scene leave only once, whether by the list's
 * end or by a dropped draw.
 */
#include "screens/gacha/GachaDirectionSceneController.h"

#include <algorithm>
#include <utility>

#include "assets/Asset.h"
#include "assets/AssetURI.h"
#include "assets/CharacterAssetURI.h"
#include "assets/SkeletonDataResource.h"
#include "assets/SpriteResource.h"
#include "assets/ThumbnailLoader.h"
#include "data/DatabaseAccess.h"
#include "data/FollowerRules.h"
#include "data/MasterGacha.h"
#include "data/MasterCharacters.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Selectable.h"
#include "framework/SceneArguments.h"
#include "framework/SceneStacker.h"
#include "net/API.h"
#include "screens/gacha/GachaDirectionServices.h"
#include "screens/gacha/GachaDirectionSetting.h"
#include "screens/gacha/GachaResultListViewPhase.h"
#include "screens/gacha/GachaResultPhase.h"
#include "screens/gacha/RockDirectionPhase.h"
#include "screens/home/AttributionConnector.h"

namespace game {

namespace {

// LoadAssets treats a prize that is neither a follower nor a facility as an item, so a new content
// type would end up there.
bool IsFollower(const GachaDrawAPI::Prize& prize) { return prize.content_type == ContentType::Follower; }
bool IsFacility(const GachaDrawAPI::Prize& prize) { return prize.content_type == ContentType::Facility; }

// Both the content type and the id have to match. The row is returned as a copy, so a result taken
// before a write still shows the old quantity afterwards.
std::optional<UserStockContent> FollowerStockRow(std::int64_t recordId) {
    for (UserStockContent& row : DatabaseAccess::SelectFrom<UserStockContent>().ToList())
        if (row.content_type == static_cast<int>(ContentType::Follower) && row.record_id == recordId) return row;
    return std::nullopt;
}

}  // namespace

// The order matters: the answer names the assets to load, and the phases are initialised only
// after those assets are there.
engine::Task<> GachaDirectionSceneController::SceneDidLoad() {
    engine::Task<> base = MainSceneController::SceneDidLoad();
    co_await base;
    engine::Task<> draw = GachaDraw();
    co_await draw;
    // Returning here leaves ready_ false, so SceneDidAppear starts no phase for a draw without
    // prizes.
    if (drawDropped_) {
        if (const std::shared_ptr<SceneArguments>& args = Arguments()) args->SetBool(ResultDrawDropped, true);
        co_return;  // SceneUpdate leaves
    }
    engine::Task<> assets = LoadAssets();
    co_await assets;
    SetUpPhases();
    // LoadAssets has already waited for its own loads; this second wait covers what SetUpPhases
    // set going.
    engine::WaitWhile loading([] { return Asset::IsLoading(); });
    co_await loading;
    // Handlers hold this reference and test it first, so one that is called after the controller
    // is gone does nothing.
    engine::Ref<GachaDirectionSceneController> self(this);
    if (gachaResultListViewPhase) {
        gachaResultListViewPhase->gameObject()->SetActive(false);
        gachaResultListViewPhase->OnEndPhase += [self] {
            if (self && self->gachaResultListViewPhase) self->EndDirection(self->gachaResultListViewPhase->KeptForUse());
        };
    }
    if (skipButton) {
        skipButton->onClick += [self] {
            if (self) self->Skip();
        };
    }
    FollowersMaxLevelAndPlus::Update();
    // Set last, since SceneDidAppear takes it as the sign that phases and handlers are in place.
    ready_ = true;
}

void GachaDirectionSceneController::SetUpPhases() {
    const std::shared_ptr<SceneArguments> args = Arguments();
    const int gachaId = args ? args->GetInt(ArgumentGachaId, 0) : 0;
    std::optional<Gacha> gacha;
    // The list is a temporary that ends with the loop, so the matching row is copied out.
    for (Gacha& row : DatabaseAccess::SelectFrom<Gacha>().ToList())
        if (row.id == gachaId) {
            gacha = row;
            break;
        }
    const int prizeCount = response ? static_cast<int>(response->prizes.size()) : 1;
    // A single draw gets no charms, and neither does a missing answer, which counts as one prize;
    // ten prizes get ten.
    const int ofudaCount = prizeCount == 1 ? 0 : prizeCount;
    // One UR follower among the prizes is enough. Other kinds of prize and followers unknown to
    // the master data do not count.
    bool urDrawn = false;
    if (response)
        for (const Prize& prize : response->prizes)
            if (IsFollower(prize))
                if (std::shared_ptr<const Follower> follower = Follower::GetFromID(prize.content_id))
                    urDrawn = urDrawn || follower->rarity == Rarity::UR;
    std::optional<GachaDirectionSetting::RockSpriteSetting> rockSprites;
    if (directionSetting && gacha) rockSprites = directionSetting->GetRockSpriteSettingFromDirectionId(gacha->direction_id);
    // Points into response, so it holds only as long as response keeps its value; without an
    // answer it is null.
    const std::vector<Prize>* prizes = response ? &response->prizes : nullptr;
    engine::Ref<GachaDirectionSceneController> self(this);
    if (rockDirectionPhase) {
        rockDirectionPhase->Initialize(ofudaCount, GetRockObjectScale(), urDrawn, rockSprites);
        rockDirectionPhase->gameObject()->SetActive(false);
        rockDirectionPhase->OnEndPhase += [self] {
            if (self && self->gachaResultPhase) self->gachaResultPhase->BeginPhase();
        };
    }
    if (gachaResultPhase) {
        gachaResultPhase->Initialize(prizes);
        gachaResultPhase->gameObject()->SetActive(false);
        gachaResultPhase->OnEndPhase += [self] {
            if (self) self->BeginResultList();
        };
    }
    if (gachaResultListViewPhase) {
        // Static, so that the empty list outlives this call, as the one in response does.
        static const std::vector<GachaDrawAPI::ChangedItem> noChangedItems;
        gachaResultListViewPhase->Initialize(prizes, response ? response->changed_items : noChangedItems,
                                             lastUserStockContentRecordIdBeforeDrawGacha, beforeUserFacilitys,
                                             beforeUserItems);
    }
}

engine::Task<> GachaDirectionSceneController::SceneDidAppear() {
    engine::Task<> base = MainSceneController::SceneDidAppear();
    co_await base;
    // The scene can appear more than once, for instance after another screen has covered it; the
    // draw is played the first time only.
    if (beganDirection || !ready_) co_return;
    beganDirection = true;
    if (rockDirectionPhase) rockDirectionPhase->BeginPhase();
    else BeginResultList();
}

// Interruption is used because EndPhase would raise OnEndPhase, and the rock's handler would then
// start the reveal that is being skipped. With neither phase active the list is simply begun.
void GachaDirectionSceneController::Skip() {
    if (rockDirectionPhase && rockDirectionPhase->IsActive()) rockDirectionPhase->Interruption();
    else if (gachaResultPhase && gachaResultPhase->IsActive()) gachaResultPhase->Interruption();
    BeginResultList();
}

void GachaDirectionSceneController::BeginResultList() {
    if (skipButton) skipButton->gameObject()->SetActive(false);
    // The check keeps a list that is already showing from being begun a second time.
    if (gachaResultListViewPhase && !gachaResultListViewPhase->IsActive()) gachaResultListViewPhase->BeginPhase();
}

void GachaDirectionSceneController::SceneUpdate(float deltaTime) {
    MainSceneController::SceneUpdate(deltaTime);
    // A dropped draw brings no answer: the scene goes back to the lobby instead of waiting.
    if (drawDropped_ && !ended_) {
        engine::Log::Warning("GachaDirection: the draw request ended without an answer");
        // Set before leaving, so the next frame does not pop again.
        ended_ = true;
        Leave();
    }
}

// Assets and rank are dealt with after every draw, answered or not; the follow-up services depend
// on the prizes and are called at most once each, however many prizes match.
engine::Task<> GachaDirectionSceneController::SceneWillUnload() {
    engine::Task<> base = MainSceneController::SceneWillUnload();
    co_await base;
    Asset::UnloadAtTag(AssetTag);
    if (std::shared_ptr<UserPlayingStatus> status = UserPlayingStatus::Shared()) status->UpdateRank();
    if (!response) co_return;
    const GachaDirectionServices& services = GachaDirectionServices::Installed();
    const auto& prizes = response->prizes;
    if (std::any_of(prizes.begin(), prizes.end(), IsFollower) && services.ProgressForFollowerChange)
        services.ProgressForFollowerChange();
    if (std::any_of(prizes.begin(), prizes.end(), IsFacility) && services.ProgressForFacilityChange)
        services.ProgressForFacilityChange();
}

engine::Task<> GachaDirectionSceneController::GachaDraw() {
    // The snapshots have to be taken before the request is sent, because the server's operations
    // change these same tables before the wait below ends. Pool rows 4, 9 and 7 give 9, an empty
    // pool gives 0.
    lastUserStockContentRecordIdBeforeDrawGacha = 0;
    for (const UserStockContent& row : DatabaseAccess::SelectFrom<UserStockContent>().ToList())
        lastUserStockContentRecordIdBeforeDrawGacha = std::max(lastUserStockContentRecordIdBeforeDrawGacha, row.record_id);
    beforeUserFacilitys = DatabaseAccess::SelectFrom<UserFacility>().ToList();
    beforeUserItems = DatabaseAccess::SelectFrom<UserItem>().ToList();

    const std::shared_ptr<SceneArguments> args = Arguments();
    // Without both arguments nothing is sent. The draw does not count as dropped then, so loading
    // goes on with an empty response.
    if (!args || !args->HasKey(ArgumentGachaId) || !args->HasKey(ArgumentIsMultiple)) co_return;
    API* api = API::Instance();
    if (!api) {
        drawDropped_ = true;
        co_return;
    }
    const int gachaId = args->GetInt(ArgumentGachaId, 0);
    auto request = GachaDrawAPI::CreateRequest();
    request->Form.gacha_id = gachaId;
    request->Form.is_multiple = args->GetBool(ArgumentIsMultiple, false);
    engine::Ref<GachaDirectionSceneController> self(this);
    // The answer arrives here, but the wait goes on until OnCompleteQueue, when the operations
    // that came with it have been worked off.
    request->OnComplete += [self, gachaId](auto& answered) {
        if (!self) return;
        self->response = answered.Result.ResponseData();
        AttributionConnector::TrackGachaDraw(gachaId);
    };
    request->OnCompleteQueue += [self] {
        if (self) self->drawCompleted_ = true;
    };
    // Only a weak pointer is kept, and the local one is released after the call, so expiry shows
    // that nobody holds the request any more. A strong pointer left in this coroutine would keep a
    // dropped request alive and the wait would never end.
    drawRequest_ = request;
    api->Call(request);
    request.reset();
    engine::WaitUntil drained([this] { return drawCompleted_ || drawRequest_.expired(); });
    co_await drained;
    // Completion decides, not the answer: a request that was answered but let go of before its
    // queue drained is dropped as well.
    if (!drawCompleted_) drawDropped_ = true;
}

engine::Task<> GachaDirectionSceneController::LoadAssets() {
    if (!response) co_return;
    std::vector<std::shared_ptr<const Follower>> followers;
    for (const Prize& prize : response->prizes) {
        if (IsFollower(prize)) {
            std::shared_ptr<const Follower> follower = Follower::GetFromID(prize.content_id);
            if (!follower) continue;
            followers.push_back(follower);
            // The callback is empty because only the loaded asset matters here; the end of loading
            // is seen through Asset::IsLoading below.
            Asset::LoadAsync<SkeletonDataResource>(CharacterAssetURI::GetSkeletonDataURI(follower->spine_path),
                                                   [](SkeletonDataResource*) {}, AssetTag);
        } else if (!IsFacility(prize)) {
            // The result list shows the icons of item prizes, so they are loaded with the rest.
            const int resource = Item::GetResourceID(prize.content_id);
            // The path takes the resource number twice, so resource 12 fills both places with 12.
            Asset::LoadAsync<SpriteResource>(AssetURI::Items::item_Arg0_item_Arg1(resource, resource),
                                             [](SpriteResource*) {}, AssetTag);
        }
    }
    engine::Task<> thumbnails = ThumbnailLoader::LoadFollowerThumbnails(followers);
    co_await thumbnails;
    engine::WaitWhile loading([] { return Asset::IsLoading(); });
    co_await loading;
}

float GachaDirectionSceneController::GetRockObjectScale() const {
    if (!response || response->prizes.size() <= 1) return 1.0f;
    // Ten prizes give 1 + 0.1 * 9 = 1.9. The early return also keeps the unsigned size from
    // wrapping below zero in the subtraction.
    return 1.0f + 0.1f * static_cast<float>(response->prizes.size() - 1);
}

void GachaDirectionSceneController::EndDirection(const std::vector<Prize>& keptForUse) {
    // A second end must neither pop another time nor use the same copies again.
    if (ended_) return;
    ended_ = true;
    Leave();
    UseCopies(keptForUse);
}

void GachaDirectionSceneController::Leave() {
    if (SceneStacker* stacker = SceneStacker::Instance()) stacker->Pop(2);
}

int GachaDirectionSceneController::UseCopies(const std::vector<Prize>& keptForUse) {
    // A vector keeps the order of first appearance, which a map sorted by id would lose. Kept
    // copies of rows 7, 9 and 7 become {7, 2} and {9, 1}, so two transactions.
    std::vector<std::pair<std::int64_t, int>> groups;
    for (const Prize& prize : keptForUse) {
        if (!IsFollower(prize)) continue;
        auto found = std::find_if(groups.begin(), groups.end(),
                                  [&](const auto& group) { return group.first == prize.user_stock_content_record_id; });
        if (found == groups.end()) groups.emplace_back(prize.user_stock_content_record_id, 1);
        else ++found->second;
    }
    int used = 0;
    for (const auto& [recordId, count] : groups) {
        // State is read before the transaction starts, as the measure for the check inside it. A
        // group without a row or a known follower is passed over and the others still run.
        const std::optional<UserStockContent> before = FollowerStockRow(recordId);
        if (!before) continue;
        std::shared_ptr<const Follower> follower = Follower::GetFromID(before->content_id);
        if (!follower) continue;
        const std::optional<UserFollower> ownedBefore = UserFollower::GetFromFollower(follower.get());
        // The writes of one use drop their own failures; the rows are read back, and the use stands
        // only when every unit that left the pool became the follower or one of its pluses.
        DatabaseAccess::TransactionOutcome outcome = DatabaseAccess::TryInTransaction([&] {
            if (!UserStockContent::Use(before->record_id, count)) return false;
            const std::optional<UserStockContent> after = FollowerStockRow(recordId);
            const std::optional<UserFollower> owned = UserFollower::GetFromFollower(follower.get());
            if (!after) return false;
            const int taken = before->quantity - after->quantity;
            // A new follower accounts for one unit itself and for one more per plus: three units
            // taken make a follower with plus 2, so 1 + 2 = 3. An owned one counts the rise in
            // plus, from 4 to 7 for the same three. The value -1 stands for an owned follower that
            // can no longer be found.
            const int gained = ownedBefore ? (owned ? owned->plus - ownedBefore->plus : -1) : (owned ? 1 + owned->plus : 0);
            return gained == taken;
        });
        if (outcome) {
            ++used;
        } else {
            // A failed group is only logged; the loop goes on, and the return value leaves it out.
            engine::Log::Warning("GachaDirection: the copies of stock row " + std::to_string(recordId) +
                                 " stay in the pool" + (outcome.Failure.empty() ? "" : ": " + outcome.Failure));
        }
    }
    return used;
}

}  // namespace game
