/*
 * Drives the atlas request path from end to end: asking for a tag raises atlasRequested, a handler
 * receives the tag and a callback, and calling that callback with an atlas loads it under the tag.
 * The tests vary how the answer comes: some frames later, not at all, as a null atlas, or after
 * the engine has been destroyed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SpriteAtlas.h"

using namespace engine;

namespace {

std::shared_ptr<SpriteAtlas> MakeAtlas(const std::string& name, const std::vector<std::string>& spriteNames) {
    auto atlas = std::make_shared<SpriteAtlas>();
    atlas->name = name;
    for (const auto& spriteName : spriteNames) atlas->sprites.push_back(Sprite::Create(spriteName, 64, 32));
    return atlas;
}

}  // namespace

TEST(SpriteAtlasRequests, AnAtlasHandedBackOnALaterFrameIsKeptUnderTheRequestedTag) {
    Engine e;
    auto& atlases = e.Get<SpriteAtlasManager>();
    std::vector<std::string> heard;
    std::optional<SpriteAtlasManager::AtlasCallback> pending;
    atlases.atlasRequested += [&](std::string tag, SpriteAtlasManager::AtlasCallback callback) {
        heard.push_back(tag);
        pending = std::move(callback);
    };
    // No frame has this number, so the hook stays idle until the target is set below.
    int answerAt = -1;
    e.AddFrameHook(FramePhase::PreUpdate, [&] {
        if (pending && e.frameCount() == answerAt) {
            // The game's atlas carries a name of its own; the tag is what the sprites asked for.
            (*pending)(MakeAtlas("Packed", {"Sky", "Ground"}));
            pending.reset();
        }
    });

    EXPECT_TRUE(atlases.RequestAtlas("Scenery_00003_Atlas"));
    EXPECT_EQ(heard, std::vector<std::string>{"Scenery_00003_Atlas"});
    // The hook sees the count already advanced: from a start of 0 it sees 1 and 2 during the first
    // Run and 3 during the second, which is when the answer arrives.
    answerAt = static_cast<int>(e.frameCount()) + 3;
    e.Run(2, 1.0f / 30);
    EXPECT_FALSE(atlases.IsLoaded("Scenery_00003_Atlas"));
    e.Run(1, 1.0f / 30);

    std::shared_ptr<SpriteAtlas> atlas = atlases.GetAtlas("Scenery_00003_Atlas");
    ASSERT_TRUE(atlas);
    EXPECT_EQ(atlas->name, "Packed");
    EXPECT_EQ(atlas->spriteCount(), 2);
    ASSERT_TRUE(atlas->GetSprite("Ground"));
    EXPECT_EQ(atlas->GetSprite("Ground")->name, "Ground");
    EXPECT_FALSE(atlas->GetSprite("ground"));
    EXPECT_FALSE(atlases.IsLoaded("Packed"));
}

TEST(SpriteAtlasRequests, ARequestThatNoHandlerHearsLeavesTheAtlasMissing) {
    Engine e;
    Log::SetEnabled(true);
    Log::Clear();
    auto& atlases = e.Get<SpriteAtlasManager>();
    EXPECT_FALSE(atlases.RequestAtlas("BG_00001_Atlas"));
    EXPECT_TRUE(Log::Contains("BG_00001_Atlas"));

    // A handler that has been removed is not reached; nor does an answer without an atlas count.
    int calls = 0;
    int id = atlases.atlasRequested.Add([&](std::string, SpriteAtlasManager::AtlasCallback callback) {
        ++calls;
        callback(nullptr);
    });
    // True says only that a handler was reached; the null atlas it answers with leaves the tag
    // unloaded.
    EXPECT_TRUE(atlases.RequestAtlas("BG_00001_Atlas"));
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(atlases.IsLoaded("BG_00001_Atlas"));
    atlases.atlasRequested.Remove(id);
    EXPECT_FALSE(atlases.RequestAtlas("BG_00001_Atlas"));
    EXPECT_EQ(calls, 1);
}

TEST(SpriteAtlasRequests, AnAnswerThatComesAfterTheEngineIsGoneIsDropped) {
    // Declared outside the block so that it outlives the engine. The last call must not touch the
    // destroyed manager, and the test passes by getting through it.
    SpriteAtlasManager::AtlasCallback late;
    {
        Engine e;
        e.Get<SpriteAtlasManager>().atlasRequested += [&](std::string, SpriteAtlasManager::AtlasCallback callback) {
            late = std::move(callback);
        };
        EXPECT_TRUE(e.Get<SpriteAtlasManager>().RequestAtlas("BG_00002_Atlas"));
    }
    ASSERT_TRUE(late);
    late(MakeAtlas("BG_00002_Atlas", {"Sky"}));
}
