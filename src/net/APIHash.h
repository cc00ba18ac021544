#pragma once
#include <string>
#include <string_view>

namespace game {

// The request signature: HMAC-SHA512 keyed with the signing key of the build's configuration
// ("api_hash_key"), written as 128 lowercase hexadecimal digits. The key is never shown or logged.
class APIHash {
public:
    // The signing key; throws when the configuration has none.
    static std::string Key();
    // The signature of the UTF-8 bytes of body under Key.
    static std::string Get(std::string_view body);
    // HMAC-SHA512 of message under key, in lowercase hex.
    static std::string HmacSha512Hex(std::string_view key, std::string_view message);
};

}  // namespace game
