/*
 * Throws JsonFieldError for malformed values, naming the key unless it is empty.
 */
#include "framework/JsonFields.h"

namespace game::json_detail {

void Fail(std::string_view what, std::string_view key) {
    std::string message(what);
    if (!key.empty()) message += " at \"" + std::string(key) + "\"";
    throw JsonFieldError(message);
}

}  // namespace game::json_detail
