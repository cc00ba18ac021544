/*
 * Turns a bundle's JSON source into one byte string. EntriesFromSource checks the source and
 * collects its entries in source order, and PackBundle lays these out behind an index that records
 * where each one starts. Neither step reorders anything, so the same source packs to the same
 * bytes.
 */
#include "Bundle.h"

#include <set>
#include <stdexcept>

namespace testserver {

std::vector<BundleEntry> EntriesFromSource(const nlohmann::ordered_json& source) {
    if (!source.is_object() || !source.contains("assets") || !source["assets"].is_array()) {
        throw std::invalid_argument("a bundle source is {\"assets\": [...]}");
    }
    std::vector<BundleEntry> entries;
    std::set<std::string> names;
    for (const auto& asset : source["assets"]) {
        if (!asset.is_object() || !asset.contains("name") || !asset["name"].is_string() || !asset.contains("type") ||
            !asset["type"].is_string() || !asset.contains("data")) {
            throw std::invalid_argument("an asset has a name, a type and data");
        }
        BundleEntry entry;
        entry.name = asset["name"].get<std::string>();
        entry.type = asset["type"].get<std::string>();
        // The insert itself is the duplicate test: its second value is false when an earlier asset
        // already took the name.
        if (entry.name.empty() || !names.insert(entry.name).second) {
            throw std::invalid_argument("asset names are not empty and unique: " + entry.name);
        }
        const auto& data = asset["data"];
        entry.data = data.is_string() ? data.get<std::string>() : data.dump();
        entries.push_back(std::move(entry));
    }
    return entries;
}

std::string PackBundle(const std::vector<BundleEntry>& entries) {
    nlohmann::ordered_json index = nlohmann::ordered_json::array();
    std::string data;
    for (const auto& entry : entries) {
        // The offset is the data length before this entry is appended, so entries of 3 and 5 bytes
        // get offsets 0 and 3.
        index.push_back({{"name", entry.name}, {"type", entry.type}, {"offset", data.size()}, {"size", entry.data.size()}});
        data += entry.data;
    }
    std::string indexText = index.dump();
    std::string out = "LBB1";
    uint32_t n = static_cast<uint32_t>(indexText.size());
    // Shifting writes the low byte first whatever the host's byte order: a length of 300 becomes
    // 2C 01 00 00.
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((n >> (8 * i)) & 0xff));
    out += indexText;
    out += data;
    return out;
}

}  // namespace testserver
