// The flow tests' fixture (a real profile on stores in a temporary data directory) is
// compiled into this test program too.
#include "flow/FlowFixture.cpp"
