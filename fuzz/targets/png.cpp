// A picture the player picks: any bytes decode to a texture within the size limit or
// are refused with a reason.
#include "FuzzTarget.h"
#include "platform/render/Texture.h"
#include "platform/services/PngFileLoader.h"

VORNASK_FUZZ_TARGET(png) {
    using namespace vornask;
    std::string error;
    std::shared_ptr<Texture> texture = PngFileLoader::Decode(input, 256, error);
    if (!texture) {
        FuzzCheck(!error.empty());
        return;
    }
    FuzzCheck(texture->Width() > 0 && texture->Height() > 0);
    FuzzCheck(texture->Width() <= 256 && texture->Height() <= 256);
}
