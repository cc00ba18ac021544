/*
 * Builds the keys by padding the number with zeros to at least three digits: SE(42) gives
 * "SE_042".
 */
#include "framework/AudioRequestNames.h"

#include "engine/TextFormat.h"

namespace game {

std::string AudioRequestNames::SE(int id) { return engine::Format("SE_{0:D3}", id); }

std::string AudioRequestNames::BGM(int id) { return engine::Format("BGM_{0:D3}", id); }

}  // namespace game
