#pragma once
// The catalogue of the API server's endpoints: for each, the path, the request form and the typed
// "response_data" of the envelope. A caller makes the request with CreateRequest(), fills its Form,
// subscribes OnComplete or OnCompleteQueue and queues it with API::Call; in OnComplete it reads
// Result.ResponseData(). Form and Response fields are named as their JSON keys. An empty Form is sent
// as an empty JSON object; an empty Response means that "response_data" carries nothing the client reads.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/AssetBundle.h"
#include "data/ContentType.h"
#include "data/MasterCharacters.h"
#include "data/Platform.h"
#include "net/APIRequest.h"
#include "net/APIResult.h"
#include "net/JsonFields.h"
#include "net/UserDataUpdateOperation.h"

namespace game {

// The path, the request type and CreateRequest of an endpoint class; put after its Form and Response.
#define API_ENDPOINT(path)                                                          \
    static constexpr std::string_view URL() { return path; }                        \
    using Request = ::game::APIRequest<Form, ::game::APIResult<Response>>;          \
    static std::shared_ptr<Request> CreateRequest() {                               \
        return std::make_shared<Request>(std::string(URL()));                       \
    }

// Account creation.
struct UserCreateAPI {
    struct Form {
        Platform platform = Platform::Unknown;
        std::string device_name;
        API_FIELDS(Form, API_FIELD(platform), API_FIELD(device_name))
    };
    struct Response {
        std::string access_token;
        API_FIELDS(Response, API_FIELD(access_token))
    };
    API_ENDPOINT("/user/create")
};

// Renewal of the access token with the user secret.
struct UserAccessTokenUpdateAPI {
    struct Form {
        std::string secret;
        API_FIELDS(Form, API_FIELD(secret))
    };
    struct Response {
        std::string access_token;
        API_FIELDS(Response, API_FIELD(access_token))
    };
    API_ENDPOINT("/user/access_token/update")
};

// The player's whole data (data repair, account transfer).
struct GetUserDataAPI {
    struct Form {
        // Left unset by the senders: written as null, which asks for every user table.
        std::optional<std::string> class_name;
        API_FIELDS(Form, API_FIELD(class_name))
    };
    struct Table {
        // A user table.
        std::string class_name;
        // One row each, in the values format of the change journal.
        std::vector<std::string> records;
        API_FIELDS(Table, API_FIELD(class_name), API_FIELD(records))
    };
    struct Response {
        std::vector<Table> tables;
        API_FIELDS(Response, API_FIELD(tables))
    };
    API_ENDPOINT("/user_data")
};

// Upload of the change journal; without operations, a plain synchronisation.
struct UserDataUpdateAPI {
    using UpdateRecord = game::UpdateRecord;
    struct UserDataUpdateOperation {
        std::vector<UpdateRecord> update_records;
        API_FIELDS(UserDataUpdateOperation, API_FIELD(update_records))
    };
    struct Form {
        std::vector<UserDataUpdateOperation> user_data_update_operations;
        API_FIELDS(Form, API_FIELD(user_data_update_operations))
    };
    struct Response {
        API_FIELDS(Response)
    };
    API_ENDPOINT("/user_data/update")
};

// Acknowledgement of an applied server operation.
struct OperationFinishAPI {
    struct Form {
        std::int64_t operation_id = 0;
        API_FIELDS(Form, API_FIELD(operation_id))
    };
    struct Response {
        API_FIELDS(Response)
    };
    API_ENDPOINT("/operation/finish")
};

// The master tables newer than the installed master data.
struct MasterDataBundleDifferenceAPI {
    struct Form {
        API_FIELDS(Form)
    };
    struct MasterDataBundle {
        // The master table that the bundle refills.
        std::string class_name;
        std::string path;
        std::string version_code;
        // Bytes.
        int size = 0;
        // Joined to the master-data host for the download.
        std::string url;
        API_FIELDS(MasterDataBundle, API_FIELD(class_name), API_FIELD(path), API_FIELD(version_code),
                   API_FIELD(size), API_FIELD(url))
    };
    struct Response {
        std::string cloudfront_cookie;
        int master_data_bundle_version_code = 0;
        std::vector<MasterDataBundle> master_data_bundles;
        API_FIELDS(Response, API_FIELD(cloudfront_cookie), API_FIELD(master_data_bundle_version_code),
                   API_FIELD(master_data_bundles))
    };
    API_ENDPOINT("/master_data_bundle/difference")
};

// The asset bundles newer than the installed ones, as rows of the asset-bundle table.
struct AssetBundleDifferenceAPI {
    struct Form {
        int start_index = 0;
        int record_count = 0;
        API_FIELDS(Form, API_FIELD(start_index), API_FIELD(record_count))
    };
    struct Response {
        std::string cloudfront_cookie;
        int asset_bundle_version_code = 0;
        int record_total_count = 0;
        std::vector<AssetBundle> asset_bundles;
        API_FIELDS(Response, API_FIELD(cloudfront_cookie), API_FIELD(asset_bundle_version_code),
                   API_FIELD(record_total_count), API_FIELD(asset_bundles))
    };
    API_ENDPOINT("/asset_bundle/difference")
};

// A gacha draw.
struct GachaDrawAPI {
    struct Form {
        int gacha_id = 0;
        bool is_multiple = false;
        API_FIELDS(Form, API_FIELD(gacha_id), API_FIELD(is_multiple))
    };
    struct Prize {
        ContentType content_type{};
        int content_id = 0;
        // A row of the follower stock pool.
        std::int64_t user_stock_content_record_id = 0;
        API_FIELDS(Prize, API_FIELD(content_type), API_FIELD(content_id), API_FIELD(user_stock_content_record_id))
    };
    struct ChangedItem {
        int item_id = 0;
        int quantity = 0;
        API_FIELDS(ChangedItem, API_FIELD(item_id), API_FIELD(quantity))
    };
    struct Response {
        std::vector<Prize> prizes;
        std::vector<RewardContent> reward_contents;
        std::vector<ChangedItem> changed_items;
        API_FIELDS(Response, API_FIELD(prizes), API_FIELD(reward_contents), API_FIELD(changed_items))
    };
    API_ENDPOINT("/gacha/draw")
};

// The gacha's entry check.
struct GachaMaintenanceAPI {
    struct Form {
        API_FIELDS(Form)
    };
    struct Response {
        API_FIELDS(Response)
    };
    API_ENDPOINT("/gacha/maintenance")
};

// The shop's entry check.
struct ShopMaintenanceAPI {
    struct Form {
        API_FIELDS(Form)
    };
    struct Response {
        API_FIELDS(Response)
    };
    API_ENDPOINT("/shop/maintenance")
};

// A shop purchase paid with gems, experience or items.
struct ShopBasicMerchandiseBuyAPI {
    struct Form {
        int shop_basic_merchandise_id = 0;
        API_FIELDS(Form, API_FIELD(shop_basic_merchandise_id))
    };
    struct Response {
        API_FIELDS(Response)
    };
    API_ENDPOINT("/shop/basic/merchandise/buy")
};

// A purchase from a shop lottery (sent by the shop's lottery state).
struct ShopLotteryMerchandiseBuyAPI {
    struct Form {
        int shop_lottery_id = 0;
        int shop_lottery_merchandise_id = 0;
        API_FIELDS(Form, API_FIELD(shop_lottery_id), API_FIELD(shop_lottery_merchandise_id))
    };
    struct Response {
        API_FIELDS(Response)
    };
    API_ENDPOINT("/shop/lottery/merchandise/buy")
};

// The daily present lottery.
struct UserDailyPresentReceiveAPI {
    struct Form {
        int daily_present_id = 0;
        API_FIELDS(Form, API_FIELD(daily_present_id))
    };
    struct Response {
        std::vector<RewardContent> reward_contents;
        API_FIELDS(Response, API_FIELD(reward_contents))
    };
    API_ENDPOINT("/user/daily_present/receive")
};

// The presents waiting in the inbox.
struct UserInboxPresentListAPI {
    struct Form {
        API_FIELDS(Form)
    };
    struct InboxPresent {
        // The code that the receive request sends back.
        int present_code = 0;
        std::string message;
        ContentType content_type{};
        int content_id = 0;
        int quantity = 0;
        // A date.
        std::string presented_at;
        API_FIELDS(InboxPresent, API_FIELD(present_code), API_FIELD(message), API_FIELD(content_type),
                   API_FIELD(content_id), API_FIELD(quantity), API_FIELD(presented_at))
    };
    struct Response {
        std::vector<InboxPresent> inbox_presents;
        API_FIELDS(Response, API_FIELD(inbox_presents))
    };
    API_ENDPOINT("/user/inbox_present/list")
};

// Receiving presents of the inbox.
struct UserInboxPresentReceiveAPI {
    struct Form {
        std::vector<int> present_codes;
        API_FIELDS(Form, API_FIELD(present_codes))
    };
    struct Present {
        ContentType content_type{};
        int content_id = 0;
        int quantity = 0;
        API_FIELDS(Present, API_FIELD(content_type), API_FIELD(content_id), API_FIELD(quantity))
    };
    struct Response {
        std::vector<Present> presents;
        API_FIELDS(Response, API_FIELD(presents))
    };
    API_ENDPOINT("/user/inbox_present/receive")
};

// The login bonuses of the day.
struct LoginBonusReceiveAPI {
    struct Form {
        API_FIELDS(Form)
    };
    struct ReceivedLoginBonus {
        // A multi-day bonus.
        bool is_multiple = false;
        int login_bonus_id = 0;
        // The day reached.
        int login_count = 0;
        API_FIELDS(ReceivedLoginBonus, API_FIELD(is_multiple), API_FIELD(login_bonus_id), API_FIELD(login_count))
    };
    struct Response {
        std::vector<ReceivedLoginBonus> received_login_bonuses;
        API_FIELDS(Response, API_FIELD(received_login_bonuses))
    };
    API_ENDPOINT("/login_bonus/receive")
};

// A stamina refill paid with gems.
struct UserStaminaChargeAPI {
    struct Form {
        API_FIELDS(Form)
    };
    struct Response {
        API_FIELDS(Response)
    };
    API_ENDPOINT("/user/stamina/charge")
};

// Continuing after a lost battle.
struct UserStageContinueAPI {
    struct Form {
        API_FIELDS(Form)
    };
    struct Response {
        API_FIELDS(Response)
    };
    API_ENDPOINT("/user/stage/continue")
};

// Receiving a mission's reward.
struct MissionReceiveAPI {
    struct Form {
        int mission_id = 0;
        API_FIELDS(Form, API_FIELD(mission_id))
    };
    struct Response {
        API_FIELDS(Response)
    };
    API_ENDPOINT("/mission/receive")
};

// Marking a library entry as read.
struct LibraryReadAPI {
    struct Form {
        int follower_id = 0;
        API_FIELDS(Form, API_FIELD(follower_id))
    };
    struct Response {
        API_FIELDS(Response)
    };
    API_ENDPOINT("/library/read")
};

// Account transfer: issuing a code.
struct TransferEntryAPI {
    struct Form {
        std::string transfer_password;
        API_FIELDS(Form, API_FIELD(transfer_password))
    };
    struct Response {
        std::string transfer_code;
        std::string expiration_at;
        API_FIELDS(Response, API_FIELD(transfer_code), API_FIELD(expiration_at))
    };
    API_ENDPOINT("/transfer/entry")
};

// Account transfer: taking the account over on a new device.
struct TransferFinishAPI {
    struct Form {
        std::string transfer_code;
        std::string transfer_password;
        Platform platform = Platform::Unknown;
        std::string device_name;
        API_FIELDS(Form, API_FIELD(transfer_code), API_FIELD(transfer_password), API_FIELD(platform),
                   API_FIELD(device_name))
    };
    struct Response {
        std::string access_token;
        API_FIELDS(Response, API_FIELD(access_token))
    };
    API_ENDPOINT("/transfer/finish")
};

// Account transfer: withdrawing an issued code.
struct TransferCancelAPI {
    struct Form {
        API_FIELDS(Form)
    };
    struct Response {
        API_FIELDS(Response)
    };
    API_ENDPOINT("/transfer/cancel")
};

}  // namespace game
