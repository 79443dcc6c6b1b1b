#pragma once
// ReadingRow: marks a widget whose children read in order along a line (a label and its
// choices, a row of buttons, a bar that fills). They follow the run's layout direction
// (UiLayout): in right-to-left layout their horizontal places are mirrored within this
// widget's rectangle. Children further down keep their places inside their own parent
// unless it is a reading row too.
#include "platform/core/Component.h"

namespace vornask {

class ReadingRow : public Component {
    VORNASK_COMPONENT(ReadingRow)
};

} // namespace vornask
