#pragma once
// Recorder: a test component that appends "Name.Hook" lines to the run's HookLog, so a
// test can check the order of lifecycle calls. Optional actions run inside the hooks
// (destroy something during Update, read the pose in Awake, ...).
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Component.h"

namespace vornask::test {

// The shared log, registered as a service of the engine under test.
struct HookLog {
    std::vector<std::string> lines;
};

// Appends a line to the engine's HookLog (if it has one).
void Record(Engine& engine, std::string line);

class Recorder : public Component {
    VORNASK_COMPONENT(Recorder, label)
public:
    using Action = std::function<void(Recorder&)>;

    explicit Recorder(bool logFrames = false, std::string name = {}) : label(std::move(name)), perFrame(logFrames) {}

    std::string label;     // name used in the log; the object's name when empty
    bool perFrame = false; // also log FixedUpdate, Update and LateUpdate
    Action onAwake;
    Action onStart;
    Action onUpdate;
    Action onLateUpdate;
    Action onDestroy;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Writes "<label or object name>.<hook>" to the log.
    void Note(std::string_view hook);

private:
    void Run(const Action& action);
};

// Adds a Recorder to an object and returns it.
Recorder& AddRecorder(GameObject& object, bool perFrame = false, std::string label = {});

} // namespace vornask::test
