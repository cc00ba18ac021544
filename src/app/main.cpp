#include <cstdio>

#include "engine/Log.h"

int main() {
    std::printf("client: engine core not wired yet\n");
    return 0;
}
