#pragma once
// The shared one: tests/support/TempFolder.h.
#include "support/TempFolder.h"
