/*
 * Polls the garage's car index each frame and rewrites the Text only when it changes; an index
 * outside the design list gives an empty name.
 */
#include "content/garage/ShownCarName.h"

#include "content/cars/CarLineup.h"
#include "garage/UIManager.h"
#include "platform/ui/Text.h"

namespace vornask {

void ShownCarName::Update() {
    UIManager* garage = UIManager::Instance();
    if (!garage || garage->CurrentIndex == mShown) return;
    mShown = garage->CurrentIndex;
    const auto& designs = CarLineup::Designs();
    if (Text* text = GetComponent<Text>())
        text->text = mShown >= 0 && static_cast<std::size_t>(mShown) < designs.size() ? designs[mShown].model : "";
}

} // namespace vornask
