#pragma once

namespace game {

// The platform an account was registered from or an asset bundle was built for. The client always
// says Android.
enum class Platform {
    Unknown = 0,
    iOS = 1,
    Android = 2,
};

}  // namespace game
