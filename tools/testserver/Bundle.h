// The asset-bundle container: named, typed entries behind a JSON index.
//
//   bytes 0..3   the magic "LBB1"
//   bytes 4..7   N, the length of the index, unsigned 32-bit little-endian
//   next N bytes the index: a compact JSON array of {"name", "type", "offset", "size"}, one per entry, in order
//   the rest     the entries' data, back to back; "offset" counts from the first byte after the index
//
// A bundle's CRC is the CRC-32 (zlib) of the whole file, its size the file's length in bytes.
#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace testserver {

struct BundleEntry {
    std::string name;
    std::string type;
    std::string data;
};

// The entries of a bundle source: {"assets": [{"name", "type", "data"}, ...]}. A string "data" becomes its UTF-8
// bytes; any other JSON value its compact JSON text. Throws std::invalid_argument on a malformed source.
std::vector<BundleEntry> EntriesFromSource(const nlohmann::ordered_json& source);

std::string PackBundle(const std::vector<BundleEntry>& entries);

}  // namespace testserver
