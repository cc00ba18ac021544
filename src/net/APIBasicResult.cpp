#include "net/APIBasicResult.h"

#include <stdexcept>

namespace game {

std::optional<engine::DateTime> APIBasicResult::ReadServerTime(const std::string& text) {
    auto parsed = engine::DateTime::ParseIso(text, ReferenceOffset());
    if (!parsed) return std::nullopt;
    try {
        return engine::DateTime::FromTicks(parsed->Ticks(), ReferenceOffset());
    } catch (const std::out_of_range&) {
        // A reading within nine hours of the calendar's start has no instant in the zone.
        return std::nullopt;
    }
}

void APIBasicResult::SetText(const std::string& body) {
    text = body;
    ResetFields();
    ojson json = ojson::parse(body, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return;
    try {
        ReadFields(json);
    } catch (const JsonFieldError&) {
        ResetFields();
        return;
    }
    auto time = ReadServerTime(server_time);
    if (time) {
        serverTime = *time;
    } else if (!HasError()) {
        // A success must anchor the game clock; without a readable time it is no envelope.
        ResetFields();
    }
}

void APIBasicResult::ReadFields(const ojson& json) { FromJson(json, static_cast<APIBasicResult&>(*this)); }

void APIBasicResult::ResetFields() {
    response_code = 0;
    latest_client_version.clear();
    force_update_client_version.clear();
    latest_master_data_bundle_version_code = 0;
    force_update_master_data_bundle_version_code = 0;
    latest_asset_bundle_version_code = 0;
    force_update_asset_bundle_version_code = 0;
    server_time.clear();
    user_data_update_operations.clear();
    error_message.clear();
    serverTime = engine::DateTime();
}

}  // namespace game
