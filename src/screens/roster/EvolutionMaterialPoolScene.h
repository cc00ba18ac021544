#pragma once

namespace game {

// Builds the scene "EvolutionMaterialPool" (the cells, the detail page with its picture row for the
// boxes, and the synthesis result).
struct EvolutionMaterialPoolScene {
    static constexpr const char* BackLabel = "戻る";
    static constexpr const char* TranslateLabel = "経験値に変換";
    static constexpr const char* SynthesisLabel = "合成";
    static constexpr const char* OkLabel = "OK";
    static constexpr const char* EmptyText = "変化素材を持っていません";

    // The materials listed, in order: the sample's talisman and its two sutras.
    static constexpr int DisplayOrder[] = {28, 29, 30};

    static void Register();
};

}  // namespace game
