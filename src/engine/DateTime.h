#pragma once
// TEMP stub until the real one lands
#include <cstdint>
namespace engine { class DateTime { public: static DateTime SystemNow() { return {}; } }; }
