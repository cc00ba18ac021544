/*
 * Maps the text of a staff-roll row to enum values by comparing it with the known strings one
 * after another. A row that ends as NONE, or an image row whose logo does, stays in the list but
 * takes no height in the roll.
 */
#include "screens/credits/CreditDataConfig.h"

namespace game {

CreditDataConfig::DataType CreditDataConfig::ToDataType(std::string_view field) {
    if (field == POSITION) return DataType::POSITION;
    if (field == NAME) return DataType::NAME;
    if (field == SPACE) return DataType::SPACE;
    if (field == IMAGE) return DataType::IMAGE;
    return DataType::NONE;
}

CreditDataConfig::ImageType CreditDataConfig::ToImageType(std::string_view key) {
    if (key == TAVRIN_LOGO) return ImageType::TAVRIN;
    if (key == VELMAR_LOGO) return ImageType::VELMAR;
    if (key == AMBREL_LOGO) return ImageType::AMBREL;
    if (key == POMUTA_50_ANNIVERSARY_LOGO) return ImageType::POMUTA_50_ANNIVERSARY;
    if (key == LUMARRO_LOGO) return ImageType::LUMARRO;
    if (key == QUISTO_LOGO) return ImageType::QUISTO;
    return ImageType::NONE;
}

}  // namespace game
