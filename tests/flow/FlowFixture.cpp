/*
 * Runs each test's engine on a temporary data directory that outlives the engine. SetUp() makes
 * the directory before Begin() builds an engine on it, and Restart() destroys the old engine
 * before starting another on the same files. TearDown() ends the engine first and deletes the
 * directory after.
 */
#include "FlowFixture.h"

#include <unistd.h>

#include "app/GameServices.h"
#include "platform/services/LinkOpener.h"
#include "platform/ui/Button.h"

namespace vornask::test {

void FlowFixture::SetUp() {
    // A writable array, because mkdtemp replaces the X's in place with the name it made.
    char pattern[] = "/tmp/vornask-flow-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dataDir = pattern;
    Begin();
}

void FlowFixture::TearDown() {
    run.reset();
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
}

namespace {
// Keeps links to itself instead of starting a browser.
class QuietLinks : public LinkOpener {
protected:
    bool Launch(const std::string&) override { return true; }
};
} // namespace

void FlowFixture::Begin() {
    run = std::make_unique<TestEngine>();
    GameServices::Install(run->Get(), dataDir);
    // Comes after Install(), so the quiet opener is the one left registered.
    run->Get().GetServices().Set<LinkOpener>(std::make_shared<QuietLinks>());
}

void FlowFixture::Restart() {
    run.reset();
    Begin();
}

GameObject& FlowFixture::At(const std::string& path) {
    GameObject* found = E().FindByPath(path);
    if (!found) {
        ADD_FAILURE() << "no object at " << path;
        // A reference cannot be null, so the test is ended by an exception once the failure is
        // recorded.
        throw std::runtime_error("missing " + path);
    }
    return *found;
}

void FlowFixture::Click(const std::string& path) {
    Button* button = At(path).GetComponent<Button>();
    ASSERT_NE(button, nullptr) << "no button at " << path;
    button->Click();
    run->Step();
}

bool FlowFixture::Active(const std::string& path) {
    GameObject* found = E().FindByPath(path);
    return found && found->ActiveInHierarchy();
}

} // namespace vornask::test
