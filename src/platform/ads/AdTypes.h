#pragma once
// Types the ad network interfaces share.
#include <cstdint>

namespace vornask {

// A banner's size: the network's standard banner, or its full-width smart banner.
enum class AdSizes : std::int32_t { Banner = 0, SmartBanner = 1 };

// Where a banner sits on the screen.
enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

// How a show of the second network ended.
enum class ShowResult : std::int32_t { Failed = 0, Skipped = 1, Finished = 2 };

// A load request; the local networks take no targeting.
struct AdRequest {};

} // namespace vornask
