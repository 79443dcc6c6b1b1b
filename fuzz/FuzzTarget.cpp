#include "FuzzTarget.h"

#include <cstdio>
#include <cstdlib>

#include "platform/core/Log.h"

namespace vornask::fuzz {

std::map<std::string, Body>& Targets() {
    static std::map<std::string, Body> targets;
    return targets;
}

bool Register(const char* name, Body body) {
    Targets()[name] = body;
    return true;
}

void Check(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}

} // namespace vornask::fuzz

#ifdef VORNASK_LIBFUZZER
// The game's log lines would cost more than most inputs; VORNASK_FUZZ_LOG=1 keeps them.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (!std::getenv("VORNASK_FUZZ_LOG")) vornask::Log::SetStderr(false);
    return 0;
}
#endif
