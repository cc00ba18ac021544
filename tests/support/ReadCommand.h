#pragma once
// Runs a shell command and reads what it prints on its standard output, with its exit code.
#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace test_support {

inline std::string ReadCommand(const std::string& command, int* status) {
    std::string text;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return text;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
    const int raw = pclose(pipe);
    if (status) *status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return text;
}

}  // namespace test_support
