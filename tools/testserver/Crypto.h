// Hashes, signatures, random codes and encodings used by the test server.
#pragma once

#include <cstdint>
#include <string>

namespace testserver {

// HMAC of message keyed with key, as lowercase hexadecimal digits.
std::string HmacSha512Hex(const std::string& key, const std::string& message);
std::string HmacSha256Hex(const std::string& key, const std::string& message);
std::string Sha256Hex(const std::string& data);

// Compares two texts without an early exit on the first differing byte.
bool ConstantTimeEquals(const std::string& a, const std::string& b);

// Random values from the system's cryptographic generator.
std::string RandomHex(size_t bytes);
std::string RandomFromAlphabet(size_t length, const std::string& alphabet);
uint32_t RandomUint32();

std::string Base64UrlEncode(const std::string& data);
bool Base64UrlDecode(const std::string& text, std::string& out);

uint32_t Crc32(const std::string& data);

}  // namespace testserver
