#pragma once
// CaseName: names the cases of a table-driven test after their `name` member, so gtest
// and CTest show "Suite.Test/Clamped" rather than an index or a byte dump. The PrintTo
// below prints such a case as its name too, so CTest's names (which carry the printed
// parameter) are the same in every build and can be run by name.
#include <concepts>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

namespace vornask::test {

struct CaseName {
    template <class P> std::string operator()(const ::testing::TestParamInfo<P>& info) const {
        return info.param.name;
    }
};

template <class P>
concept NamedCase = requires(const P& p) {
    { p.name } -> std::convertible_to<std::string>;
};

template <NamedCase P> void PrintTo(const P& value, std::ostream* os) { *os << value.name; }

// Tables usually live in a test file's unnamed namespace, where argument-dependent
// lookup looks only; this unnamed namespace is that file's own.
namespace {
template <NamedCase P> void PrintTo(const P& value, std::ostream* os) { *os << value.name; }
} // namespace

} // namespace vornask::test
