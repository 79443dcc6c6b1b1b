/*
 * Fills the results card from a finished run's report and draws its chart. LateUpdate waits until
 * the recorder has ended, then Fill writes the texts that are set, each with an English and an
 * Arabic version, and Chart turns the plot samples into lines and bands. The drawn pixels become
 * the texture of the plot image.
 */
#include "drive/RunReportCard.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "drive/DriveInfoHud.h"
#include "drive/RunRecorder.h"
#include "platform/core/GameObject.h"
#include "platform/render/Texture.h"
#include "platform/services/ServiceWidgets.h"
#include "platform/ui/LineChart.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"

namespace vornask {
namespace {

const Color kScoreLine{1.0f, 0.82f, 0.25f, 1.0f};
const Color kSpeedLine{0.45f, 0.75f, 1.0f, 1.0f};
const Color kDriftBand{1.0f, 0.82f, 0.25f, 0.18f};

std::string Tenths(float seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(seconds));
    return text;
}

} // namespace

void RunReportCard::Chart(const RunReport& report, LineChart& chart) {
    chart.lines.clear();
    chart.bands.clear();
    ChartLine score{{}, kScoreLine, 3.0f};
    ChartLine speed{{}, kSpeedLine, 2.0f};
    // -1 means no band is open. Distances start at 0, so a band may begin there without being
    // taken for none.
    float from = -1.0f;
    for (const RunSample& sample : report.plot) {
        score.points.push_back({sample.distance, sample.drift});
        speed.points.push_back({sample.distance, sample.speed});
        if (sample.drifting && from < 0.0f) from = sample.distance;
        // A band ends at the first sample that no longer drifts: samples at 0, 5, 12 and 20 m,
        // drifting at 5 and 12, give one band from 5 to 20.
        if (!sample.drifting && from >= 0.0f) {
            chart.bands.push_back({from, sample.distance, kDriftBand});
            from = -1.0f;
        }
    }
    const float length = report.plot.empty() ? 0.0f : report.plot.back().distance;
    // A run that ends in mid-drift has no closing sample, so its last band is closed at the final
    // distance.
    if (from >= 0.0f) chart.bands.push_back({from, length, kDriftBand});
    chart.xLow = 0.0f;
    // At least 1 m wide, so an empty plot or a car that did not move gives no zero range.
    chart.xHigh = std::max(length, 1.0f);
    speed.low = 0.0f;
    // Speed and score each get their own vertical range, raised to the run's peak where that
    // exceeds the line's initial high.
    for (const RunSample& sample : report.plot) speed.high = std::max(speed.high, sample.speed);
    score.low = 0.0f;
    for (const RunSample& sample : report.plot) score.high = std::max(score.high, sample.drift);
    chart.lines.push_back(std::move(speed));
    chart.lines.push_back(std::move(score));
}

void RunReportCard::LateUpdate() {
    if (filled) return;
    const RunRecorder* recorder = RunRecorder::instance->Get();
    if (recorder && recorder->ended) Fill(recorder->Report());
}

void RunReportCard::Write(Text& text, const std::string& english, const std::string& arabicText) const { ServiceWidgets::Write(text, english, arabicText, arabic); }

void RunReportCard::Fill(const RunReport& report) {
    // Set before anything is written, so the card is not filled again even when the chart or image
    // is missing.
    filled = true;
    newBestTime = report.newBestTime;
    newBestTotal = report.newBestTotal;
    if (Text* text = time.Get()) {
        std::string english = DriveInfoHud::LapClock(report.time), arabicText = DriveInfoHud::ArabicLapClock(report.time);
        // The old best is added only when there is one and this run did not beat it.
        if (report.bestTime > 0.0f && !report.newBestTime) {
            english += "  (best " + DriveInfoHud::LapClock(report.bestTime) + ")";
            arabicText += "  (الأفضل " + DriveInfoHud::ArabicLapClock(report.bestTime) + ")";
        }
        Write(*text, english, arabicText);
    }
    if (Text* text = bestDrift.Get()) {
        const DriftSummary& best = report.bestDrift;
        if (best.points <= 0) {
            Write(*text, "none", "لا يوجد");
        } else {
            const std::string angle = std::to_string(static_cast<int>(std::lround(best.angle)));
            Write(*text, std::to_string(best.points) + " pts  " + angle + "\u00B0  " + Tenths(best.seconds) + " s",
                  std::to_string(best.points) + " نقطة  " + angle + "\u00B0  " + DriveInfoHud::ArabicNumber(Tenths(best.seconds)) + " ث");
        }
    }
    if (Text* text = drifts.Get()) Write(*text, std::to_string(report.drifts), std::to_string(report.drifts));
    if (Text* text = newBest.Get()) {
        const bool any = report.newBestTime || report.newBestTotal;
        // With nothing beaten the object is hidden and its text is left unchanged.
        text->GetGameObject().SetActive(any);
        if (report.newBestTime && report.newBestTotal) Write(*text, "New best time and total!", "رقم قياسي جديد في الزمن والمجموع!");
        else if (report.newBestTime) Write(*text, "New best time!", "أفضل زمن جديد!");
        else if (report.newBestTotal) Write(*text, "New best total!", "أفضل مجموع جديد!");
    }
    LineChart* lines = chart.Get();
    RawImage* image = plot.Get();
    if (!lines || !image) return;
    Chart(report, *lines);
    ChartPixels pixels = lines->Draw(kPlotWidth, kPlotHeight);
    image->texture = std::make_shared<Texture>(pixels.width, pixels.height, std::move(pixels.rgba));
}

} // namespace vornask
