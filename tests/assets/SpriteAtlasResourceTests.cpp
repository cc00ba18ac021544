/*
 * Parses JSON entries with SpriteAtlasResource::FromJson and checks what GetAtlas then hands out.
 * One good entry must become an atlas named after the resource, with its sprites' rects and
 * texture name intact; nine malformed ones must each be refused with a reason and leave no atlas.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "assets/SpriteAtlasResource.h"
#include "engine/Rendering.h"

namespace game::testing {
namespace {

TEST(SpriteAtlasResource, ReadsTheSpritesOfAnAtlasEntryAndRefusesEntriesThatDescribeNone) {
    SpriteAtlasResource good;
    good.name = "BG_00003_Atlas";
    std::string error;
    ASSERT_TRUE(good.FromJson(nlohmann::json::parse(R"({"texture": "BG_00003.png", "sprites": [
        {"name": "Sky", "x": 0, "y": 0, "width": 2048, "height": 256},
        {"name": "Ground", "x": 16.5, "y": 768, "width": 100, "height": 50}]})"),
                              error))
        << error;
    auto atlas = good.GetAtlas();
    ASSERT_TRUE(atlas);
    EXPECT_EQ(atlas->name, "BG_00003_Atlas");
    ASSERT_EQ(atlas->spriteCount(), 2);
    auto ground = atlas->GetSprite("Ground");
    ASSERT_TRUE(ground);
    // The fractional x shows that coordinates are not cut to whole numbers; 16.5 is exact in a
    // float, so plain equality holds.
    EXPECT_EQ(ground->rect.x, 16.5f);
    EXPECT_EQ(ground->rect.y, 768);
    EXPECT_EQ(ground->rect.width, 100);
    EXPECT_EQ(ground->rect.height, 50);
    ASSERT_TRUE(ground->texture);
    EXPECT_EQ(ground->texture->name, "BG_00003.png");

    // Each text is valid JSON, so parse() does not throw and the refusal has to come from
    // FromJson. The cases go inwards: the entry itself, its texture, its sprite list, then a
    // single sprite's name, numbers and type.
    const char* refused[] = {
        R"([])",
        R"({"sprites": []})",
        R"({"texture": 3, "sprites": []})",
        R"({"texture": "t.png"})",
        R"({"texture": "t.png", "sprites": [{"x": 0, "y": 0, "width": 1, "height": 1}]})",
        R"({"texture": "t.png", "sprites": [{"name": "", "x": 0, "y": 0, "width": 1, "height": 1}]})",
        R"({"texture": "t.png", "sprites": [{"name": "a", "x": 0, "y": 0, "width": "1", "height": 1}]})",
        R"({"texture": "t.png", "sprites": [{"name": "a", "x": 0, "width": 1, "height": 1}]})",
        R"({"texture": "t.png", "sprites": [7]})",
    };
    for (const char* text : refused) {
        // A fresh resource and reason for each text, so that nothing left by an earlier case can
        // satisfy or spoil the checks.
        SpriteAtlasResource atlasResource;
        std::string reason;
        EXPECT_FALSE(atlasResource.FromJson(nlohmann::json::parse(text), reason)) << text;
        EXPECT_FALSE(reason.empty()) << text;
        EXPECT_FALSE(atlasResource.GetAtlas()) << text;
    }
}

}  // namespace
}  // namespace game::testing
