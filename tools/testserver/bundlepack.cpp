// Packs one bundle source ({"assets": [{"name", "type", "data"}, ...]}) into the bundle container and prints its
// size in bytes and its CRC-32 as an unsigned number.
//
//   bundlepack SOURCE.json OUT

#include "Bundle.h"
#include "Crypto.h"

#include <cstdio>
#include <fstream>
#include <sstream>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: bundlepack SOURCE.json OUT\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "bundlepack: cannot read %s\n", argv[1]);
        return 1;
    }
    std::ostringstream text;
    text << in.rdbuf();
    auto source = nlohmann::ordered_json::parse(text.str(), nullptr, false);
    if (source.is_discarded()) {
        std::fprintf(stderr, "bundlepack: %s is not valid JSON\n", argv[1]);
        return 1;
    }
    std::string bytes;
    try {
        bytes = testserver::PackBundle(testserver::EntriesFromSource(source));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bundlepack: %s: %s\n", argv[1], e.what());
        return 1;
    }
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        std::fprintf(stderr, "bundlepack: cannot write %s\n", argv[2]);
        return 1;
    }
    std::printf("size %zu crc %u\n", bytes.size(), testserver::Crc32(bytes));
    return 0;
}
