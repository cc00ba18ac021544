/*
 * Signs text with HMAC-SHA512 through OpenSSL and returns the digest in hex, with Get reading the
 * key from the configuration on each call.
 */
#include "net/APIHash.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <stdexcept>

#include "engine/Configuration.h"

namespace game {

std::string APIHash::Key() { return engine::Configuration::Global().Require(engine::Configuration::ApiHashKey); }

std::string APIHash::Get(std::string_view body) { return HmacSha512Hex(Key(), body); }

std::string APIHash::HmacSha512Hex(std::string_view key, std::string_view message) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (!HMAC(EVP_sha512(), key.data(), static_cast<int>(key.size()),
              reinterpret_cast<const unsigned char*>(message.data()), message.size(), digest, &size)) {
        throw std::runtime_error("HMAC-SHA512 failed");
    }
    static constexpr char hex[] = "0123456789abcdef";
    std::string out;
    out.reserve(size * 2);
    // Each byte gives its high half, then its low half: 0xa7 splits into 10 and 7 and becomes
    // "a7".
    for (unsigned int i = 0; i < size; ++i) {
        out += hex[digest[i] >> 4];
        out += hex[digest[i] & 15];
    }
    return out;
}

}  // namespace game
