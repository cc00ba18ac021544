#pragma once
#include <map>
#include <memory>
#include <vector>

#include "data/MasterCharacters.h"
#include "engine/Sprite.h"
#include "engine/Task.h"

namespace game {

// The small pictures of followers and facilities that lists show many times: each is loaded once
// and kept for the run, then read without waiting. Follower thumbnails come from bundles and are
// loaded ahead by the screens that need them (a task to await before the cells are shown); the
// thumbnail of a follower not yet met and the facility icons are built-in and load on first use.
// An entry, once made, stays as it is, also when it holds none. The state belongs to the running
// engine.
class ThumbnailLoader {
public:
    // The tag of the asynchronous loads; never released, so the loads stay for the run.
    static constexpr const char* AssetTag = "ThumbnailLoader";
    // The key of the thumbnail of a follower not yet met.
    static constexpr int UnknownFollowerId = 0;

    // The entry of the follower; none when it has not been loaded. Never loads.
    static std::shared_ptr<engine::Sprite> GetFollowerThumbnail(const Follower& follower);
    // The same by id; none for an id without a master row.
    static std::shared_ptr<engine::Sprite> GetFollowerThumbnail(int followerId);
    static std::shared_ptr<engine::Sprite> GetUnknownFollowerThumbnail();
    static void LoadUnknownFollowerThumbnail();
    static std::shared_ptr<engine::Sprite> GetFacilityThumbnail(const Facility& facility);
    static std::shared_ptr<engine::Sprite> GetFacilityThumbnail(int facilityId);
    static void LoadFacilityThumbnail(int facilityId);

    // Loads the thumbnails of the given followers that have no entry, then waits until the asset
    // library has no load in progress, whoever started the loads.
    static engine::Task<> LoadFollowerThumbnail(std::shared_ptr<const Follower> follower);
    static engine::Task<> LoadFollowerThumbnails(std::vector<std::shared_ptr<const Follower>> followers);
    // The thumbnails of the player's followers and of the earlier forms of their chains.
    static engine::Task<> LoadHasUserFollowerThumbnails();

    // Whether an entry exists for the id (it may hold none).
    static bool HasFollowerEntry(int followerId);
    static bool HasFacilityEntry(int facilityId);
};

}  // namespace game
