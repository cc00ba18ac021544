#pragma once
// The shared one: tests/support/TestServer.h.
#include "net/JsonFields.h"
#include "support/TestServer.h"

namespace net_tests {
using test_support::TestServer;
}
