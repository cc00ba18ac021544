#pragma once

namespace game {

// The "response_code" of the API's envelope. The server may send values not named here; the client
// treats those like InvalidParams. A failed transport (no connection, an HTTP error status) leaves
// the code at 0, so Unknown also stands for every network and HTTP failure.
enum class ResponseCode : int {
    // General codes.
    Unknown = 0,
    Ok = 1,
    ServerMaintenance = 2,
    InvalidAccessToken = 3,
    LockedUser = 4,
    RequiredClientUpdate = 5,
    RequiredMasterDataUpdate = 6,
    RequiredAssetBundleUpdate = 7,
    InvalidParams = 8,
    GachaMaintenance = 9,
    ShopMaintenance = 10,
    GachaAndShopMaintenance = 11,

    // Game codes.
    InvalidUserData = 1001,
    ShortOfItem = 1002,
    ShortOfExperience = 1003,
    ShortOfGem = 1004,
    Closed = 1005,
    AlreadyStaminaMax = 1006,
    InvalidTransferEntryPassword = 1007,
    NotExistTransfer = 1008,
    InvalidTransferPassword = 1009,
    InvalidTransfer = 1010,
    AlreadyReceived = 1011,

    // Request codes.
    InvalidSignature = 10001,
    InvalidPlatform = 10002,
    ExceedsLimit = 10003,
    NotSatisfied = 10004,
    Disabled = 10005,
    Full = 10006,
    NotFound = 10007,
    InvalidType = 10008,
    IndexOutOfRange = 10010,
    NothingToDo = 10011,
    InvalidOfferWallVerifier = 10012,
    RegisteredOfferWallEvent = 10013,
    NotYet = 10014,
    Collision = 10015,
};

}  // namespace game
