#pragma once

namespace testsupport {

// Every client test binary switches the engine's log on before its first test, so that tests can
// read what was logged. This tells whether the log was already on when the binary started.
bool LogWasOnAtStart();

}  // namespace testsupport
