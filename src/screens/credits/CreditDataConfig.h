#pragma once
// The rows of the staff roll: the row types and logos of the roll's text, and one parsed row.
#include <string>
#include <string_view>

namespace game {

struct CreditDataConfig {
    enum class DataType { NONE = 0, POSITION = 1, NAME = 2, SPACE = 3, IMAGE = 4 };
    enum class ImageType { NONE = 0, TAVRIN = 1, VELMAR = 2, AMBREL = 3, POMUTA_50_ANNIVERSARY = 4, LUMARRO = 5, QUISTO = 6 };

    static constexpr const char* POSITION = "position";
    static constexpr const char* NAME = "name";
    static constexpr const char* SPACE = "space";
    static constexpr const char* IMAGE = "image";

    static constexpr const char* TAVRIN_LOGO = "tavrin_logo";
    static constexpr const char* VELMAR_LOGO = "Velmar_logo";
    static constexpr const char* AMBREL_LOGO = "Ambrel_logo";
    static constexpr const char* POMUTA_50_ANNIVERSARY_LOGO = "Pomuta_50_anniversary_logo";
    static constexpr const char* LUMARRO_LOGO = "Lumarro_logo";
    static constexpr const char* QUISTO_LOGO = "Quisto_logo";

    // One row: its type, its logo (NONE unless an image row with a known key) and its second field.
    struct CellData {
        CreditDataConfig::DataType DataType = CreditDataConfig::DataType::NONE;
        CreditDataConfig::ImageType ImageType = CreditDataConfig::ImageType::NONE;
        std::string Content;
        bool operator==(const CellData&) const = default;
    };

    // Exact, case-sensitive matches; anything else is NONE.
    static DataType ToDataType(std::string_view field);
    static ImageType ToImageType(std::string_view key);
};

}  // namespace game
