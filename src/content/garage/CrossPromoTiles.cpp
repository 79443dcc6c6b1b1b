/*
 * Keeps each remote tile in step with its entry's texture and centres the row again when one of
 * them changes. OnEnable lays the row out in any case, which also picks up house tiles switched
 * while the pop-up was hidden.
 */
#include "content/garage/CrossPromoTiles.h"

#include <algorithm>

#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "rewards/cpManager.h"

namespace vornask {

void CrossPromoTiles::OnEnable() {
    SyncRemoteTiles();
    Layout();
}

void CrossPromoTiles::Update() {
    if (SyncRemoteTiles()) Layout();
}

bool CrossPromoTiles::SyncRemoteTiles() {
    const cpManager* switches = cpManager::instance->Get();
    bool changed = false;
    for (RemotePromoTile& remote : remoteTiles) {
        GameObject* tile = remote.tile.Get();
        if (!tile) continue;
        std::shared_ptr<Texture> texture;
        // No manager, an index outside the list and an image still to come all leave the texture
        // null, and that hides the tile.
        if (switches && remote.entry >= 0 && static_cast<std::size_t>(remote.entry) < switches->_links.size())
            texture = switches->_links[static_cast<std::size_t>(remote.entry)].CpTexture;
        if (RawImage* image = remote.image.Get(); image && image->texture != texture) {
            image->texture = texture;
            changed = true;
        }
        const bool show = texture != nullptr;
        if (tile->ActiveSelf() != show) {
            tile->SetActive(show);
            changed = true;
        }
    }
    return changed;
}

void CrossPromoTiles::Layout() {
    std::vector<RectTransform*> shown;
    // Reads the tile's own switch, so a hidden parent does not empty the row.
    auto collect = [&shown](const Ref<GameObject>& tile) {
        if (tile && tile->ActiveSelf())
            if (RectTransform* rect = tile->GetComponent<RectTransform>()) shown.push_back(rect);
    };
    for (const Ref<GameObject>& tile : houseTiles) collect(tile);
    for (const RemotePromoTile& remote : remoteTiles) collect(remote.tile);
    const float step = tileWidth + gap;
    const float count = static_cast<float>(shown.size());
    // Three tiles of 320 with a gap of 40 start at -360 and then stand at 0 and 360.
    float x = -0.5f * step * (count > 0.0f ? count - 1.0f : 0.0f);
    for (RectTransform* rect : shown) {
        rect->anchoredPosition.x = x;
        x += step;
    }
    // Three such tiles need 960 + 80 + 200 = 1240; two need only 880, so the minimum of 1000
    // applies.
    if (RectTransform* card = frame.Get())
        card->sizeDelta.x = std::max(minFrameWidth, count * tileWidth + std::max(count - 1.0f, 0.0f) * gap + 2.0f * margin);
}

} // namespace vornask
