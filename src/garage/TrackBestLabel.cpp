/*
 * Builds the English and Arabic lines in parallel from the profile's records for one track, then
 * writes each to its own label, skipping a label that is not set.
 */
#include "garage/TrackBestLabel.h"

#include "drive/DriveInfoHud.h"
#include "flow/PlayerInventory.h"

namespace vornask {

void TrackBestLabel::OnEnable() { Refresh(); }

void TrackBestLabel::Refresh() {
    PlayerInventory* profile = PlayerInventory::Instance();
    std::string en = "No best yet", ar = "لا يوجد رقم قياسي بعد";
    if (profile && profile->HasTrackLap(track)) {
        // Stored laps are in milliseconds: 83400 / 1000.0f gives 83.4 seconds.
        const float lap = static_cast<float>(profile->GetTrackLap(track)) / 1000.0f; // seconds
        const std::string date = profile->GetTrackLapDate(track);
        en = "Best lap " + DriveInfoHud::LapClock(lap);
        ar = "أفضل لفة " + DriveInfoHud::ArabicLapClock(lap);
        // Drift points are looked up only once a lap exists, so a total without a lap still reads
        // "No best yet".
        if (profile->HasTrackBest(track)) {
            const std::string total = std::to_string(profile->GetTrackBest(track));
            en += "  \u00B7  " + total + " pts";
            ar += "  \u00B7  " + total + " نقطة";
        }
        if (!date.empty()) {
            en += "  \u00B7  " + date;
            ar += "  \u00B7  " + DriveInfoHud::ArabicNumber(date); // a date reads left to right in Arabic text too
        }
    }
    if (Text* text = english.Get()) text->text = en;
    if (ArabicText* twin = arabic.Get()) {
        twin->rawText = ar;
        twin->Apply();
    }
}

} // namespace vornask
