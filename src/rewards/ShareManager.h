#pragma once
// ShareManager: the share-for-cash text. ShareNow builds the game's share text with the
// store link at its end and hands the text alone (no picture, with or without the
// screenshot flag) to the system share sheet: on this desktop the text goes to the
// clipboard and a toast says so. The garage pays the one-time reward,
// FirstTimeShareReward, 5 s later, and only when the last share really reached the
// clipboard (LastShareCopied). One per scene: a later one destroys its own object.
#include <cstdint>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/RunStatic.h"

namespace vornask {

class ShareManager : public Component {
    VORNASK_COMPONENT(ShareManager, FirstTimeShareReward, GameSmartLink)
public:
    static inline RunStatic<Ref<ShareManager>> _instance;
    static ShareManager* Instance() { return _instance->Get(); }

    std::int32_t FirstTimeShareReward = 500; // cash for the first share of a profile
    std::string GameSmartLink;               // the game's store page, at the end of the text

    void Awake() override;

    void ShareNow(bool _WithScreenshot);
    // The text ShareNow shares.
    static std::string ShareText(bool withScreenshot, const std::string& link);
    // The last ShareNow put its text on the clipboard.
    bool LastShareCopied() const { return mLastCopied; }

private:
    bool mLastCopied = false;
};

} // namespace vornask
