// The response envelope of every API answer and the server operations it carries: the common
// fields, the server time, each endpoint's "response_data", and the statements that each pushed row
// becomes before it is applied.
#include "FuzzSupport.h"
#include "data/TableValueContainer.h"
#include "net/APIResult.h"
#include "net/Endpoints.h"

namespace {

// The rows of the operations as the API manager turns them into statements.
void MakeStatements(const game::APIBasicResult& envelope) {
    for (const game::UserDataUpdateOperation& operation : envelope.user_data_update_operations) {
        for (const game::UpdateRecord& record : operation.update_records) {
            if (record.class_name.empty()) continue;
            auto row = game::TableValueContainer::CreateFromValuesString(record.class_name, record.values);
            if (!row.ToSelectQuery()) continue;
            (void)row.ToInsertQuery();
            (void)row.ToUpdateQuery();
        }
    }
}

// A success always has a server time that reads.
void CheckEnvelope(const game::APIBasicResult& envelope) {
    if (!envelope.HasError() && !game::APIBasicResult::ReadServerTime(envelope.server_time))
        fuzz::Fail("a success without a readable server time");
}

template <class Endpoint>
void Read(const std::string& body) {
    game::APIResult<typename Endpoint::Response> result;
    result.SetText(body);
    CheckEnvelope(result);
    MakeStatements(result);
    // The same body read again gives the same fields.
    game::APIResult<typename Endpoint::Response> again;
    again.SetText(body);
    if (again.response_code != result.response_code || again.server_time != result.server_time)
        fuzz::Fail("the same body read twice differs");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::App::Get();
    const std::string body(fuzz::Text(data, size));
    game::APIBasicResult basic;
    basic.SetText(body);
    CheckEnvelope(basic);
    MakeStatements(basic);
    Read<game::UserCreateAPI>(body);
    Read<game::GetUserDataAPI>(body);
    Read<game::GachaDrawAPI>(body);
    Read<game::UserInboxPresentListAPI>(body);
    Read<game::UserInboxPresentReceiveAPI>(body);
    Read<game::LoginBonusReceiveAPI>(body);
    Read<game::UserStaminaChargeAPI>(body);
    Read<game::MissionReceiveAPI>(body);
    Read<game::TransferEntryAPI>(body);
    Read<game::TransferFinishAPI>(body);
    return 0;
}
