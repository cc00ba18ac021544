#pragma once
// The stand-in screens are part of the shared screen-test support.
#include "support/ScreenTest.h"
