// A stored reward date: any text reads as nothing or as an instant, and an instant's
// own text reads back as the same instant.
#include "FuzzTarget.h"
#include "rewards/DateText.h"

VORNASK_FUZZ_TARGET(date_text) {
    using namespace vornask;
    std::optional<Clock::TimePoint> when = DateText::Read(input);
    if (!when) return;
    const std::string text = DateText::Write(*when);
    std::optional<Clock::TimePoint> again = DateText::Read(text);
    FuzzCheck(again.has_value());
    FuzzCheck(DateText::ToTicks(*again) == DateText::ToTicks(*when));
}
