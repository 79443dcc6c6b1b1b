#pragma once
// FlowFixture: a headless engine with the game's services (stores in a fresh temporary
// data directory) for the scene-flow and profile tests. Restart() ends the run and begins
// a new one on the same data directory, as a player relaunching the game.
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "support/TestEngine.h"

namespace vornask::test {

class FlowFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    void Restart();
    Engine& E() { return run->Get(); }
    // The object at a path (inactive ones too); fails the test when missing.
    GameObject& At(const std::string& path);
    bool Active(const std::string& path);
    // Clicks the button at a path as a tap would, then runs one frame.
    void Click(const std::string& path);

    std::string dataDir;
    std::unique_ptr<TestEngine> run;

private:
    void Begin();
};

} // namespace vornask::test
