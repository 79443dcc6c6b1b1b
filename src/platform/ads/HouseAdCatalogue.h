#pragma once
// HouseAdCatalogue: the house ads the local ad networks show, read from a JSON file
// (assets/ads/house-ads.json) and checked entry by entry.
//
// Failures never reach the player: an entry with a missing or bad field is left out
// with a logged error that names the entry and the field; a file that cannot be read,
// is not JSON, or leaves no valid entry gives a logged error and the small built-in
// catalogue instead. So a catalogue is never empty.
//
// The file:
//   {"ads": [
//     {"id": "car-sprint",                       unique, non-empty
//      "kind": "car" | "track" | "promo",
//      "title": {"en": "...", "ar": "..."},      non-empty; Arabic in logical order
//      "line":  {"en": "...", "ar": "..."},
//      "colors": {"background": "#1B2233", "accent": "#E85A1F", "text": "#FFFFFF"},
//                                                 sRGB, #RRGGBB or #RRGGBBAA
//      "link": "https://..."}                    optional, http or https only
//   ]}
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ads/HouseAd.h"

namespace vornask {

class HouseAdCatalogue {
public:
    static constexpr std::size_t kMaxTextBytes = 240; // a title or line longer than this is bad

    HouseAdCatalogue(); // the built-in catalogue

    // The game's catalogue file in its asset folder.
    static std::string DefaultPath();
    static HouseAdCatalogue Load(const std::string& path);
    static HouseAdCatalogue LoadDefault() { return Load(DefaultPath()); }
    // `source` names the text in log lines (a path, "test").
    static HouseAdCatalogue Parse(std::string_view json, const std::string& source);
    static HouseAdCatalogue BuiltIn() { return {}; }

    const std::vector<HouseAd>& Ads() const { return mAds; }
    std::size_t Size() const { return mAds.size(); }
    // The ad at `index`, wrapping around the catalogue.
    const HouseAd& At(std::size_t index) const { return mAds[index % mAds.size()]; }
    const HouseAd* Find(std::string_view id) const;
    bool IsBuiltIn() const { return mBuiltIn; }
    // What was left out or replaced, one line each (also logged as errors).
    const std::vector<std::string>& Problems() const { return mProblems; }

private:
    void UseBuiltIn(std::string reason);

    std::vector<HouseAd> mAds;
    std::vector<std::string> mProblems;
    bool mBuiltIn = true;
};

} // namespace vornask
