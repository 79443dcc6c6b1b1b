#include <cstdio>

#include "app/GameVersion.h"

int main() {
    std::printf("vornask %s\n", vornask::GameVersion());
    return 0;
}
