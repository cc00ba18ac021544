#pragma once
#include <string>

namespace game {

// The request keys of numbered sound effects and music; screens play numbered sounds only
// through these keys.
struct AudioRequestNames {
    // "SE_{0:D3}": SE(2) is "SE_002"; ids of 1000 and more keep all their digits.
    static std::string SE(int id);
    // "BGM_{0:D3}": BGM(3) is "BGM_003".
    static std::string BGM(int id);
};

}  // namespace game
