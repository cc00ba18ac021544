#pragma once
#include <string>
#include <vector>

#include "engine/DateTime.h"
#include "net/IAPIResult.h"
#include "net/JsonFields.h"
#include "net/ResponseCode.h"
#include "net/UserDataUpdateOperation.h"

namespace game {

// The common envelope of every response. The fields are the envelope's JSON keys, in their order.
//
// SetText stores the body as Text and fills the fields from its JSON; a key that the text lacks (or
// gives as null) leaves its field at the value from construction: 0, the empty text, no operations.
// ServerTime is the clock reading written in "server_time" with its offset dropped, taken as a
// wall-clock time of the game's reference zone (UTC+9): 2018-06-01T12:00:00+00:00 reads 2018-06-01
// 12:00:00 there, whatever the offset.
//
// A body that is not an envelope (not a JSON object, a value of the wrong type, or a success whose
// "server_time" cannot be read) leaves every field at its value from construction, so the response
// code stays 0 (Unknown) and the request takes the failure road instead of stalling the queue.
class APIBasicResult : public IAPIResult {
public:
    int response_code = 0;
    std::string latest_client_version;
    std::string force_update_client_version;
    int latest_master_data_bundle_version_code = 0;
    int force_update_master_data_bundle_version_code = 0;
    int latest_asset_bundle_version_code = 0;
    int force_update_asset_bundle_version_code = 0;
    std::string server_time;
    std::vector<UserDataUpdateOperation> user_data_update_operations;
    std::string error_message;

    API_FIELDS(APIBasicResult, API_FIELD(response_code), API_FIELD(latest_client_version),
               API_FIELD(force_update_client_version), API_FIELD(latest_master_data_bundle_version_code),
               API_FIELD(force_update_master_data_bundle_version_code), API_FIELD(latest_asset_bundle_version_code),
               API_FIELD(force_update_asset_bundle_version_code), API_FIELD(server_time),
               API_FIELD(user_data_update_operations), API_FIELD(error_message))

    void SetText(const std::string& text) override;
    bool HasError() const override { return response_code != static_cast<int>(game::ResponseCode::Ok); }

    // The raw response body as last given to SetText.
    const std::string& Text() const { return text; }
    const engine::DateTime& ServerTime() const { return serverTime; }
    game::ResponseCode ResponseCode() const { return static_cast<game::ResponseCode>(response_code); }
    const std::string& ErrorMessage() const { return error_message; }

    // The offset of the reference zone in which "server_time" is read.
    static engine::TimeSpan ReferenceOffset() { return engine::TimeSpan(9, 0, 0); }
    // The clock reading of an ISO-8601 text as a reference-zone time, or none when it cannot be read.
    static std::optional<engine::DateTime> ReadServerTime(const std::string& text);

protected:
    // Fills the fields from the envelope's JSON object; throws JsonFieldError on a malformed value.
    virtual void ReadFields(const ojson& json);
    // Puts every field back to its value from construction.
    virtual void ResetFields();

private:
    std::string text;
    engine::DateTime serverTime;
};

}  // namespace game
