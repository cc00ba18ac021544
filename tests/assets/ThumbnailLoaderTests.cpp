// Thumbnails of followers (bundles from the test server) and facilities (built-in resources).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "BundleServer.h"
#include "assets/Asset.h"
#include "assets/SpriteResource.h"
#include "assets/ThumbnailLoader.h"
#include "data/MasterCharacters.h"
#include "data/UserTables.h"
#include "engine/Task.h"
#include "engine/TextFormat.h"

namespace game::testing {
namespace {

class ThumbnailLoaderTest : public BundleServerTest {
protected:
    // A follower drawn as Character_<id>, in the evolution group given.
    std::shared_ptr<const Follower> PutFollower(int id, int group = 0, int step = 1) {
        Follower follower;
        follower.id = id;
        follower.name = "follower " + std::to_string(id);
        // The id is padded to five digits, so 1 gives Normal/Character_00001, matching the bundle
        // name character_00001_thumbnail used below.
        follower.spine_path = engine::Format("Normal/Character_{0:D5}", id);
        follower.follower_tribe_group_id = group;
        Put(follower);
        if (group != 0) {
            FollowerTribe tribe;
            // Group 1, step 3 gives 103; ids stay distinct between groups as long as steps stay
            // below 100.
            tribe.id = group * 100 + step;
            tribe.group_id = group;
            tribe.step = step;
            tribe.follower_id = id;
            Put(tribe);
        }
        // Read back from the table, so the tests work with the stored row and not with the local
        // copy.
        return Follower::GetFromID(id);
    }
    // Only lists the bundle in the client's table and downloads nothing. The server must have a
    // bundle of that name, because PutServerBundle looks it up with at().
    void PutThumbnailBundle(int id) { PutServerBundle(engine::Format("character_{0:D5}_thumbnail", id)); }

    // Steps the app until the task is done. Callers assert the result, because the checks that
    // follow mean nothing if the task never finished.
    bool Run(engine::Task<> task) {
        engine::TaskHandle handle = app.StartTask(std::move(task));
        return StepUntil([&] { return handle.IsDone(); });
    }
    // Repeated requests stay in the list, so its size counts downloads and not just distinct
    // bundles. It covers the time since the last ClearRequests, which SetUp also calls.
    std::vector<std::string> DownloadedPaths() {
        std::vector<std::string> paths;
        for (const auto& request : server->BundleRequests()) paths.push_back(request["path"].get<std::string>());
        return paths;
    }
};

TEST_F(ThumbnailLoaderTest, TheUnknownFollowerThumbnailIsLoadedOnce) {
    WriteSprite("Textures/Thumbnails/Character_00000_Thumbnail", 96);
    auto first = ThumbnailLoader::GetUnknownFollowerThumbnail();
    auto second = ThumbnailLoader::GetUnknownFollowerThumbnail();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->name, "Character_00000_Thumbnail");
    // One load and one reference after two calls: the second call was answered from the stored
    // entry without going back to the library.
    EXPECT_EQ(Resources().loadCount(), 1);
    EXPECT_EQ(Asset::FindLoader("resources:///Textures/Thumbnails/Character_00000_Thumbnail")->ReferenceCount(), 1);
    EXPECT_TRUE(ThumbnailLoader::HasFollowerEntry(ThumbnailLoader::UnknownFollowerId));
}

TEST_F(ThumbnailLoaderTest, FacilityIconsLoadOnFirstUseAndAMissingOneStaysNone) {
    WriteSprite("Textures/FacilityIcon/FacilityIcon_003");
    // This row is not put into the table; the overload taking a facility and the one taking an id
    // must lead to the same entry.
    Facility facility;
    facility.id = 3;
    auto icon = ThumbnailLoader::GetFacilityThumbnail(facility);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->name, "FacilityIcon_003");
    EXPECT_EQ(ThumbnailLoader::GetFacilityThumbnail(3), icon);

    EXPECT_EQ(ThumbnailLoader::GetFacilityThumbnail(4), nullptr);
    EXPECT_TRUE(ThumbnailLoader::HasFacilityEntry(4));
    // A later file changes nothing: the entry holds none for the run.
    WriteSprite("Textures/FacilityIcon/FacilityIcon_004");
    EXPECT_EQ(ThumbnailLoader::GetFacilityThumbnail(4), nullptr);
    // Just icon 3 is counted; neither the failed attempt for 4 nor the repeated question adds a
    // load.
    EXPECT_EQ(Resources().loadCount(), 1);
}

TEST_F(ThumbnailLoaderTest, AFollowerNeverLoadedHasNoThumbnailAndAskingLoadsNothing) {
    auto follower = PutFollower(1);
    // With the bundle listed, a load would be possible, so the missing thumbnail can only mean
    // that asking did not start one.
    PutThumbnailBundle(1);
    EXPECT_EQ(ThumbnailLoader::GetFollowerThumbnail(*follower), nullptr);
    EXPECT_EQ(ThumbnailLoader::GetFollowerThumbnail(1), nullptr);
    EXPECT_EQ(ThumbnailLoader::GetFollowerThumbnail(99), nullptr) << "an id without a master row";
    // Gives a load started by mistake time to show up in the checks below.
    Step(3);
    EXPECT_FALSE(Asset::IsLoading());
    EXPECT_EQ(Asset::FindLoader(follower->GetThumbnailUri()), nullptr);
    EXPECT_TRUE(DownloadedPaths().empty());
}

TEST_F(ThumbnailLoaderTest, LoadingFollowersStoresTheirThumbnailsUnderTheirIds) {
    auto first = PutFollower(1);
    auto second = PutFollower(2);
    PutThumbnailBundle(1);
    PutThumbnailBundle(2);
    // The first follower is passed twice on purpose: that makes two references on its loader, but
    // only two downloads for the three arguments.
    ASSERT_TRUE(Run(ThumbnailLoader::LoadFollowerThumbnails({first, second, first})));
    auto sprite = ThumbnailLoader::GetFollowerThumbnail(1);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->name, "Character_00001_Thumbnail");
    EXPECT_EQ(sprite->rect.width, 96);
    EXPECT_NE(ThumbnailLoader::GetFollowerThumbnail(2), nullptr);
    // A follower given twice is served by one loader and one download.
    EXPECT_EQ(Asset::FindLoader(first->GetThumbnailUri())->ReferenceCount(), 2);
    EXPECT_THAT(Asset::FindLoader(first->GetThumbnailUri())->Tags(), ::testing::ElementsAre(ThumbnailLoader::AssetTag));
    EXPECT_EQ(DownloadedPaths().size(), 2u);
}

TEST_F(ThumbnailLoaderTest, LoadingFollowersThatArePresentStartsNoLoadButWaitsForLoadsInProgress) {
    auto follower = PutFollower(1);
    PutThumbnailBundle(1);
    ASSERT_TRUE(Run(ThumbnailLoader::LoadFollowerThumbnail(follower)));
    // Drops the download of the first load from the log, so that the empty list at the end speaks
    // for the second load alone.
    server->ClearRequests();

    WriteSprite("Textures/Elsewhere");
    // Must start before the task, which is to find it in progress. It reads a built-in resource
    // and so adds no request to the server's log.
    Asset::LoadAsync<SpriteResource>("resources:///Textures/Elsewhere", [](SpriteResource*) {});
    engine::TaskHandle handle = app.StartTask(ThumbnailLoader::LoadFollowerThumbnails({follower}));
    EXPECT_FALSE(handle.IsDone()) << "another screen's load is still in progress";
    Step();
    EXPECT_TRUE(handle.IsDone());
    EXPECT_TRUE(DownloadedPaths().empty());
    // Still one reference, where a second request for the same thumbnail would have added another.
    EXPECT_EQ(Asset::FindLoader(follower->GetThumbnailUri())->ReferenceCount(), 1);
}

TEST_F(ThumbnailLoaderTest, TheOwnedFollowersThumbnailsCoverTheirChainUpToTheReachedStep) {
    // Followers 1 to 4 form group 1, each id equal to its step; follower 5 starts a group of which
    // the user owns nobody.
    for (int step = 1; step <= 4; ++step) {
        PutFollower(step, 1, step);
        PutThumbnailBundle(step);
    }
    PutFollower(5, 2, 1);
    PutThumbnailBundle(5);
    UserFollower owned;
    owned.follower_id = 3;
    // Differs from the owned follower to show which id sets the limit: follower_id 3 stands at
    // step 3, so steps 1 to 3 load, whereas going by the displayed follower would stop at step 1.
    owned.display_follower_id = 1;
    owned.follower_tribe_group_id = 1;
    owned.level = 1;
    Put(owned);

    ASSERT_TRUE(Run(ThumbnailLoader::LoadHasUserFollowerThumbnails()));
    for (int id : {1, 2, 3}) EXPECT_NE(ThumbnailLoader::GetFollowerThumbnail(id), nullptr) << id;
    // The entry is checked rather than the thumbnail, because GetFollowerThumbnail gives null both
    // for no entry and for an entry that holds none.
    EXPECT_FALSE(ThumbnailLoader::HasFollowerEntry(4));
    EXPECT_FALSE(ThumbnailLoader::HasFollowerEntry(5));
    // The order in which the bundles are requested is left open.
    EXPECT_THAT(DownloadedPaths(), ::testing::UnorderedElementsAre("/assetbundle/Android/character_00001_thumbnail",
                                                                   "/assetbundle/Android/character_00002_thumbnail",
                                                                   "/assetbundle/Android/character_00003_thumbnail"));
}

TEST_F(ThumbnailLoaderTest, AThumbnailWhoseBundleIsNotListedMakesNoEntryAndIsTriedAgainLater) {
    auto follower = PutFollower(1);
    // The task must finish even though there is no bundle row to load from.
    ASSERT_TRUE(Run(ThumbnailLoader::LoadFollowerThumbnail(follower)));
    EXPECT_FALSE(ThumbnailLoader::HasFollowerEntry(1));

    PutThumbnailBundle(1);
    ASSERT_TRUE(Run(ThumbnailLoader::LoadFollowerThumbnail(follower)));
    EXPECT_NE(ThumbnailLoader::GetFollowerThumbnail(1), nullptr);
}

TEST_F(ThumbnailLoaderTest, AThumbnailWhoseDownloadFailedIsStoredAsNoneOnTheNextLoad) {
    auto follower = PutFollower(1);
    PutThumbnailBundle(1);
    // Fails one download only, the default count. The server would answer a second one normally,
    // so the missing thumbnail at the end shows that the next load did not download again.
    server->FailBundles(404);
    ASSERT_TRUE(Run(ThumbnailLoader::LoadFollowerThumbnail(follower)));
    EXPECT_EQ(failures.size(), 1u);
    EXPECT_FALSE(ThumbnailLoader::HasFollowerEntry(1));

    // The library keeps the failed loader without asset: the next load stores none for good.
    ASSERT_TRUE(Run(ThumbnailLoader::LoadFollowerThumbnail(follower)));
    // Unlike an unlisted bundle, which is tried again, the failed one now has an entry, and that
    // entry holds null.
    EXPECT_TRUE(ThumbnailLoader::HasFollowerEntry(1));
    EXPECT_EQ(ThumbnailLoader::GetFollowerThumbnail(1), nullptr);
}

}  // namespace
}  // namespace game::testing
