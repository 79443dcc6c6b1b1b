#pragma once
// PostProcessorShared: marks the post-processing effects object that every scene shares.
// One for the run; it survives scene loads. The garage switches it on and off.
#include "platform/core/Component.h"
#include "platform/core/RunStatic.h"

namespace vornask {

class PostProcessorShared : public Component {
    VORNASK_COMPONENT(PostProcessorShared)
public:
    static inline RunStatic<Ref<PostProcessorShared>> _instance;
    static PostProcessorShared* Instance() { return _instance->Get(); }

    void Awake() override;
    void Start() override;
};

} // namespace vornask
