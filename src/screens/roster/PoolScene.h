#pragma once

namespace game {

// Builds the scene "Pool" (the follower stock pool with its figures' template and detail panel).
struct PoolScene {
    static constexpr const char* UseAllLabel = "すべて使う";
    static constexpr const char* ConvertAllLabel = "すべて変換";
    static constexpr const char* EvolutionMaterialLabel = "変化素材";
    static constexpr const char* EmptyText = "妖怪広場に妖怪はいません";
    static constexpr const char* CloseLabel = "閉じる";
    static constexpr const char* UseLabel = "使う";
    static constexpr const char* FollowerDetailLabel = "詳細";

    static void Register();
};

}  // namespace game
