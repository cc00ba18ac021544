/*
 * Wraps OpenSSL and zlib calls so that callers pass and receive std::string and integers. Digests
 * and random bytes end in one shared hex step, so their text is lowercase and twice as long as the
 * bytes. Failures of the hashing and random calls are thrown as std::runtime_error, while
 * malformed base64url text is reported by a false return. The functions keep no state of their own
 * between calls.
 */
#include "Crypto.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>
#include <zlib.h>

#include <stdexcept>

namespace testserver {
namespace {

// The high half of each byte comes first and zeros are kept, so 0x0a becomes "0a".
std::string ToHex(const unsigned char* data, size_t size) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(size * 2);
    for (size_t i = 0; i < size; ++i) {
        out.push_back(digits[data[i] >> 4]);
        out.push_back(digits[data[i] & 0x0f]);
    }
    return out;
}

// The digest buffer fits the largest hash OpenSSL offers; size receives the length in use, such as
// 64 bytes for SHA-512, giving 128 digits.
std::string Hmac(const EVP_MD* md, const std::string& key, const std::string& message) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (!HMAC(md, key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(message.data()),
              message.size(), digest, &size)) {
        throw std::runtime_error("HMAC failed");
    }
    return ToHex(digest, size);
}

}  // namespace

std::string HmacSha512Hex(const std::string& key, const std::string& message) {
    return Hmac(EVP_sha512(), key, message);
}

std::string HmacSha256Hex(const std::string& key, const std::string& message) {
    return Hmac(EVP_sha256(), key, message);
}

std::string Sha256Hex(const std::string& data) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (!EVP_Digest(data.data(), data.size(), digest, &size, EVP_sha256(), nullptr)) {
        throw std::runtime_error("SHA-256 failed");
    }
    return ToHex(digest, size);
}

bool ConstantTimeEquals(const std::string& a, const std::string& b) {
    // CRYPTO_memcmp reads the same number of bytes from both sides, so lengths must match first; a
    // length mismatch returns at once.
    if (a.size() != b.size()) return false;
    return CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

std::string RandomHex(size_t bytes) {
    std::string buffer(bytes, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(buffer.data()), static_cast<int>(bytes)) != 1) {
        throw std::runtime_error("no random bytes");
    }
    return ToHex(reinterpret_cast<const unsigned char*>(buffer.data()), buffer.size());
}

uint32_t RandomUint32() {
    uint32_t value = 0;
    if (RAND_bytes(reinterpret_cast<unsigned char*>(&value), sizeof value) != 1) {
        throw std::runtime_error("no random bytes");
    }
    return value;
}

std::string RandomFromAlphabet(size_t length, const std::string& alphabet) {
    std::string out;
    const uint32_t n = static_cast<uint32_t>(alphabet.size());
    // The alphabet must not be empty, as its size is the divisor. With 10 characters the limit is
    // 4294967290, and the six values from there up are drawn again.
    const uint32_t limit = UINT32_MAX - UINT32_MAX % n;  // no modulo bias
    while (out.size() < length) {
        uint32_t r = RandomUint32();
        if (r < limit) out.push_back(alphabet[r % n]);
    }
    return out;
}

std::string Base64UrlEncode(const std::string& data) {
    static const char table[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::string out;
    size_t i = 0;
    for (; i + 2 < data.size(); i += 3) {
        uint32_t v = (uint8_t(data[i]) << 16) | (uint8_t(data[i + 1]) << 8) | uint8_t(data[i + 2]);
        out += table[(v >> 18) & 63];
        out += table[(v >> 12) & 63];
        out += table[(v >> 6) & 63];
        out += table[v & 63];
    }
    // The tail is written without '=' padding: one byte gives two characters ("M" becomes "TQ"),
    // two bytes give three.
    if (i + 1 == data.size()) {
        uint32_t v = uint8_t(data[i]) << 16;
        out += table[(v >> 18) & 63];
        out += table[(v >> 12) & 63];
    } else if (i + 2 == data.size()) {
        uint32_t v = (uint8_t(data[i]) << 16) | (uint8_t(data[i + 1]) << 8);
        out += table[(v >> 18) & 63];
        out += table[(v >> 12) & 63];
        out += table[(v >> 6) & 63];
    }
    return out;
}

bool Base64UrlDecode(const std::string& text, std::string& out) {
    auto value = [](char c) -> int {
        if (c >= 'A' && c <= 'Z') return c - 'A';
        if (c >= 'a' && c <= 'z') return c - 'a' + 26;
        if (c >= '0' && c <= '9') return c - '0' + 52;
        if (c == '-') return 62;
        if (c == '_') return 63;
        return -1;
    };
    // A single leftover character carries 6 bits, too few for a byte. This return leaves out
    // untouched, whereas a bad character, '=' included, leaves the bytes decoded before it.
    if (text.size() % 4 == 1) return false;
    out.clear();
    uint32_t buffer = 0;
    int bits = 0;
    for (char c : text) {
        int v = value(c);
        if (v < 0) return false;
        buffer = (buffer << 6) | uint32_t(v);
        bits += 6;
        // At most 6 bits wait between characters, so older bits shifted off the top of buffer are
        // already written.
        if (bits >= 8) {
            bits -= 8;
            out.push_back(char((buffer >> bits) & 0xff));
        }
    }
    return true;
}

uint32_t Crc32(const std::string& data) {
    // With a null buffer zlib returns the starting value for the checksum.
    uLong crc = crc32(0L, Z_NULL, 0);
    crc = crc32(crc, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size()));
    return static_cast<uint32_t>(crc);
}

}  // namespace testserver
