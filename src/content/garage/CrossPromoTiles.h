#pragma once
// CrossPromoTiles: the row of tiles in the cross-promotion pop-up. The house games' tiles
// are always there; a remote entry's tile (the publisher's cross-promotion entries,
// cpManager) shows once that entry's image has arrived, wearing the image. Whenever the
// set of tiles on show changes, they are laid out again as one centred row, and the
// card around them (`frame`) takes the row's width.
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/RectTransform.h"

namespace vornask {

class RawImage;

struct RemotePromoTile {
    Ref<GameObject> tile;
    Ref<RawImage> image;
    int entry = 0; // index into cpManager's entries
};

class CrossPromoTiles : public Component {
    VORNASK_COMPONENT(CrossPromoTiles, frame, tileWidth, gap, margin, minFrameWidth)
public:
    std::vector<Ref<GameObject>> houseTiles;
    std::vector<RemotePromoTile> remoteTiles;
    Ref<RectTransform> frame;     // the card around the row
    float tileWidth = 320.0f;     // canvas units
    float gap = 40.0f;            // canvas units between tiles
    float margin = 100.0f;        // canvas units from the row to the card's sides
    float minFrameWidth = 1000.0f; // canvas units: room for the title

    void OnEnable() override;
    void Update() override;

private:
    // True when a remote tile appeared, went or changed its image.
    bool SyncRemoteTiles();
    void Layout();
};

} // namespace vornask
