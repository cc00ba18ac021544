/*
 * Keeps sprites in two maps owned by the current engine, one keyed by follower id and one by
 * facility id, and fills them through the Asset loader. Facility icons and the unknown follower's
 * picture are loaded synchronously by their getters, while the other followers have to be loaded
 * first by awaiting a task, because their getter only reads the map. The follower tasks funnel
 * into LoadFollowerThumbnails, whose callbacks write the map while the task waits. A key with a
 * null sprite counts as present, so a load that gave nothing is not repeated.
 */
#include "assets/ThumbnailLoader.h"

#include "assets/Asset.h"
#include "assets/AssetURI.h"
#include "assets/SpriteResource.h"
#include "data/DatabaseAccess.h"
#include "data/UserTables.h"
#include "engine/Engine.h"

namespace game {

namespace {

struct ThumbnailState : engine::Service {
    explicit ThumbnailState(engine::Engine&) {}
    std::map<int, std::shared_ptr<engine::Sprite>> FollowerSprites;
    std::map<int, std::shared_ptr<engine::Sprite>> FacilitySprites;
};

ThumbnailState& State() { return engine::Engine::Current().Get<ThumbnailState>(); }

std::shared_ptr<engine::Sprite> SpriteOf(SpriteResource* resource) {
    return resource ? resource->GetSprite() : nullptr;
}

// Uses find rather than operator[], because a lookup that added an empty entry would later pass
// for a finished load and block the real one.
std::shared_ptr<engine::Sprite> EntryOf(const std::map<int, std::shared_ptr<engine::Sprite>>& sprites, int id) {
    auto it = sprites.find(id);
    return it == sprites.end() ? nullptr : it->second;
}

}  // namespace

std::shared_ptr<engine::Sprite> ThumbnailLoader::GetFollowerThumbnail(const Follower& follower) {
    return EntryOf(State().FollowerSprites, follower.id);
}

std::shared_ptr<engine::Sprite> ThumbnailLoader::GetFollowerThumbnail(int followerId) {
    // The id goes through the master row first, so an id without a row gives null even if the map
    // holds an entry under it.
    std::shared_ptr<const Follower> follower = Follower::GetFromID(followerId);
    return follower ? GetFollowerThumbnail(*follower) : nullptr;
}

std::shared_ptr<engine::Sprite> ThumbnailLoader::GetUnknownFollowerThumbnail() {
    LoadUnknownFollowerThumbnail();
    return EntryOf(State().FollowerSprites, UnknownFollowerId);
}

void ThumbnailLoader::LoadUnknownFollowerThumbnail() {
    auto& sprites = State().FollowerSprites;
    if (sprites.count(UnknownFollowerId)) return;
    // A null result is stored too, which makes the count check above stop any later attempt.
    sprites[UnknownFollowerId] = SpriteOf(Asset::LoadSync<SpriteResource>(Follower::GetUnknownFollowerThumbnailUri()));
}

std::shared_ptr<engine::Sprite> ThumbnailLoader::GetFacilityThumbnail(const Facility& facility) {
    return GetFacilityThumbnail(facility.id);
}

std::shared_ptr<engine::Sprite> ThumbnailLoader::GetFacilityThumbnail(int facilityId) {
    if (!State().FacilitySprites.count(facilityId)) LoadFacilityThumbnail(facilityId);
    return EntryOf(State().FacilitySprites, facilityId);
}

void ThumbnailLoader::LoadFacilityThumbnail(int facilityId) {
    auto& sprites = State().FacilitySprites;
    if (sprites.count(facilityId)) return;
    sprites[facilityId] =
        SpriteOf(Asset::LoadSync<SpriteResource>(AssetURI::Textures::FacilityIcon_FacilityIcon_Arg0(facilityId)));
}

engine::Task<> ThumbnailLoader::LoadFollowerThumbnail(std::shared_ptr<const Follower> follower) {
    std::vector<std::shared_ptr<const Follower>> one;
    one.push_back(std::move(follower));
    co_await LoadFollowerThumbnails(std::move(one));
}

// The list is taken by value so that the coroutine owns it for as long as it is suspended.
engine::Task<> ThumbnailLoader::LoadFollowerThumbnails(std::vector<std::shared_ptr<const Follower>> followers) {
    for (const auto& follower : followers) {
        if (!follower || State().FollowerSprites.count(follower->id)) continue;
        // The callback captures a copy of the id, as it may run after this loop and the follower
        // pointer are gone.
        int id = follower->id;
        Asset::LoadAsync<SpriteResource>(
            follower->GetThumbnailUri(),
            [id](SpriteResource* resource) { State().FollowerSprites[id] = SpriteOf(resource); }, AssetTag);
    }
    // With nothing to request, the task still waits here while other loads are running.
    co_await engine::WaitWhile([] { return Asset::IsLoading(); });
}

engine::Task<> ThumbnailLoader::LoadHasUserFollowerThumbnails() {
    std::vector<std::shared_ptr<const Follower>> missing;
    for (const UserFollower& row : DatabaseAccess::SelectFrom<UserFollower>().ToList()) {
        std::shared_ptr<const Follower> reached = row.GetFollower();
        if (!reached) continue;
        int step = row.GetStep();
        for (const FollowerTribe& tribe : reached->GetTribes()) {
            // Forms above the player's step are left out: for a row at step 2, the tribe entries
            // of steps 1 and 2 are taken and one of step 3 is skipped.
            if (tribe.step > step) continue;
            std::shared_ptr<const Follower> form = tribe.GetFollower();
            if (form && !State().FollowerSprites.count(form->id)) missing.push_back(form);
        }
    }
    co_await LoadFollowerThumbnails(std::move(missing));
}

bool ThumbnailLoader::HasFollowerEntry(int followerId) { return State().FollowerSprites.count(followerId) > 0; }
bool ThumbnailLoader::HasFacilityEntry(int facilityId) { return State().FacilitySprites.count(facilityId) > 0; }

}  // namespace game
