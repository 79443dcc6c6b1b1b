#pragma once
// LoadScene: the loading screen every scene change after boot goes through. The caller
// sets SceneName and activates the screen; the screen loads the target in the
// background with its activation held, fills the bar, and shows the continue button once
// the scene is ready.
#include <memory>
#include <string>

#include "platform/core/AsyncOperation.h"
#include "platform/core/Component.h"
#include "platform/core/RunStatic.h"
#include "platform/core/Sequence.h"
#include "platform/ui/Image.h"

namespace vornask {

// The inspector shows a pending load as its progress.
inline void WriteCustomField(FieldSink& sink, const char* name, const std::shared_ptr<AsyncOperation>& op) {
    if (op) sink.Float(name, op->Progress());
    else sink.Null(name);
}

class LoadScene : public Component {
    VORNASK_COMPONENT(LoadScene, loadingslider, ContinueButton, Loadingtext, asyncLoad)
public:
    static inline RunStatic<std::string> SceneName;

    Ref<Image> loadingslider; // may be absent
    Ref<GameObject> ContinueButton;
    Ref<GameObject> Loadingtext;
    std::shared_ptr<AsyncOperation> asyncLoad;

    void Start() override;
    void ContinueLoadScene();

    static bool IsDriveScene(const std::string& name);

private:
    Sequence LoadYourAsyncScene();
};

} // namespace vornask
