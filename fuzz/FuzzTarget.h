#pragma once
// FuzzTarget: one fuzz target, written once and built two ways.
//   VORNASK_FUZZ_TARGET(name) { ... use `input` (a std::string_view) ... }
// With VORNASK_LIBFUZZER (the fuzz preset, clang) the body becomes the program's
// LLVMFuzzerTestOneInput, one program per target. Without it the body registers under
// `name`, and the corpus replay test (tests/fuzz) runs every file of
// fuzz/corpus/<name>/ through it, so the seeds and every crash ever found stay tests.
// A body signals a broken promise with FuzzCheck, which aborts (a finding) either way.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace vornask::fuzz {

using Body = void (*)(std::string_view input);

// The registered targets by name (replay builds only; empty under libFuzzer).
std::map<std::string, Body>& Targets();
bool Register(const char* name, Body body);

// Aborts with `what` when `condition` is false.
void Check(bool condition, const char* what);

} // namespace vornask::fuzz

#define FuzzCheck(condition) ::vornask::fuzz::Check((condition), #condition)

#ifdef VORNASK_LIBFUZZER
#define VORNASK_FUZZ_ENTRY(name)                                                            \
    extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {     \
        name##_Body(std::string_view(reinterpret_cast<const char*>(data), size));           \
        return 0;                                                                           \
    }
#else
#define VORNASK_FUZZ_ENTRY(name) [[maybe_unused]] static const bool name##_registered = ::vornask::fuzz::Register(#name, &name##_Body);
#endif

#define VORNASK_FUZZ_TARGET(name)                   \
    static void name##_Body(std::string_view input); \
    VORNASK_FUZZ_ENTRY(name)                        \
    static void name##_Body(std::string_view input)
