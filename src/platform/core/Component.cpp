/*
 * Passes a component's requests on to its GameObject and, through that, to the engine's invoke
 * scheduler and sequence runner. Each request hands over the component itself along with the name.
 * The engine is reached through mOwner, so the component must be attached before it schedules,
 * cancels or queries anything.
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"

namespace vornask {

Component::Component(const Component& other) : Object(other), mEnabled(other.mEnabled) {}

Component::~Component() = default;

Transform& Component::GetTransform() const { return mOwner->GetTransform(); }
Engine& Component::GetEngine() const { return mOwner->GetEngine(); }

// The mOwner test lets this be asked of a component that is not attached yet.
bool Component::IsActiveAndEnabled() const { return mEnabled && mOwner && mOwner->ActiveInHierarchy(); }

void Component::SetEnabled(bool enabled) {
    if (mEnabled == enabled) return;
    mEnabled = enabled;
    // On a template or an unattached component only the flag changes, and no hook runs.
    if (mOwner && !mOwner->IsTemplate()) GetEngine().OnComponentEnabledChanged(*this);
}

void Component::Invoke(const std::string& name, float delay, std::function<void()> call) {
    // The period of -1 marks a call that does not repeat.
    GetEngine().Invokes().Schedule(*this, name, delay, -1.0, std::move(call));
}

void Component::InvokeRepeating(const std::string& name, float first, float every, std::function<void()> call) {
    // A zero or negative period falls back to the same -1, so the call fires once.
    GetEngine().Invokes().Schedule(*this, name, first, every > 0.0f ? every : -1.0, std::move(call));
}

void Component::CancelInvoke() { GetEngine().Invokes().Cancel(*this); }
void Component::CancelInvoke(const std::string& name) { GetEngine().Invokes().Cancel(*this, name); }
bool Component::IsInvoking(const std::string& name) const { return GetEngine().Invokes().IsPending(*this, name); }
bool Component::IsInvoking() const { return GetEngine().Invokes().HasAny(*this); }

void Component::StartSequence(const std::string& name, Sequence sequence) {
    GetEngine().Sequences().Start(*this, name, std::move(sequence));
}
void Component::StopSequence(const std::string& name) { GetEngine().Sequences().Stop(*this, name); }
void Component::StopAllSequences() { GetEngine().Sequences().StopAll(*this); }
bool Component::IsSequenceRunning(const std::string& name) const {
    return GetEngine().Sequences().IsRunning(*this, name);
}

} // namespace vornask
