#pragma once
#include <cstdint>
#include <string_view>

#include "assets/Asset.h"

namespace game {

// The game's converter: a bundle URI is looked up in the asset-bundle table. The bundle is the last
// directory of the URI, matched in lower case against the rows' names (the first match in table
// order, rows marked deleted included); the asset is the last segment. A bundle that the table does
// not list gets an empty path, so that loads of its assets yield nothing. Built-in resource URIs
// never touch the table.
class URIDataConverter : public Asset::IURIDataConverter {
public:
    Asset::URIData Convert(std::string_view uri) override;

    // A bundle's CRC from the table's text: a decimal integer whose low 32 bits are the CRC, so the
    // signed spelling ("-1234") and the unsigned one ("4294966062") give the same CRC. Text that is
    // not an integer, or lies outside both 32-bit ranges, gives 0 (no check).
    static uint32_t ParseCrc(std::string_view text);
};

}  // namespace game
