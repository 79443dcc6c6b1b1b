#pragma once
// CaseName: names the cases of a table-driven test after their `name` member, so gtest
// and CTest show "Suite.Test/Clamped" rather than an index or a byte dump.
#include <string>

#include <gtest/gtest.h>

namespace vornask::test {

struct CaseName {
    template <class P> std::string operator()(const ::testing::TestParamInfo<P>& info) const {
        return info.param.name;
    }
};

} // namespace vornask::test
