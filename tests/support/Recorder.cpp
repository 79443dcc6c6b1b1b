/*
 * Turns lifecycle hooks into log lines and runs the test's actions inside them. A hook calls Note,
 * which picks the name and passes the line to Record, which finds the HookLog among the engine's
 * services. The hook's own line is written before its action runs, so whatever the action causes
 * to be logged comes after it.
 */
#include "Recorder.h"

#include "platform/core/Engine.h"

namespace vornask::test {

void Record(Engine& engine, std::string line) {
    if (auto* log = engine.GetServices().Get<HookLog>()) log->lines.push_back(std::move(line));
}

void Recorder::Note(std::string_view hook) {
    const std::string& name = label.empty() ? GetGameObject().Name() : label;
    Record(GetEngine(), name + "." + std::string(hook));
}

void Recorder::Run(const Action& action) {
    // An unset action is an empty std::function, and calling one would throw.
    if (!action) return;
    Action copy = action; // the action may replace itself
    copy(*this);
}

void Recorder::Awake() {
    Note("Awake");
    Run(onAwake);
}

void Recorder::OnEnable() { Note("OnEnable"); }

void Recorder::Start() {
    Note("Start");
    Run(onStart);
}

void Recorder::FixedUpdate() {
    if (perFrame) Note("FixedUpdate");
}

void Recorder::Update() {
    if (perFrame) Note("Update");
    // Runs whether or not perFrame is set; the flag only silences the line.
    Run(onUpdate);
}

void Recorder::LateUpdate() {
    if (perFrame) Note("LateUpdate");
    Run(onLateUpdate);
}

void Recorder::OnDisable() { Note("OnDisable"); }

void Recorder::OnDestroy() {
    Note("OnDestroy");
    Run(onDestroy);
}

Recorder& AddRecorder(GameObject& object, bool perFrame, std::string label) {
    // Constructor arguments: the component may wake inside AddComponent.
    return object.AddComponent<Recorder>(perFrame, std::move(label));
}

} // namespace vornask::test
