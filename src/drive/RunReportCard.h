#pragma once
// RunReportCard: the results' report of the run beside a result panel: the lap time (or
// the time to the wreck), the best drift (points, widest angle, seconds), the number of
// drifts, "New best" when the time or the total beat the stored ones, and a plot of the
// drift score and the speed against the distance along the lap with the drift stretches
// shaded (a LineChart drawn once into `plot`). It fills itself once, in the first late
// update after the run recorder has ended the run, so it always shows the finished run.
#include <string>

#include "platform/core/Component.h"
#include "platform/ui/LineChart.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"

namespace vornask {

struct RunReport;

class RunReportCard : public Component {
    VORNASK_COMPONENT(RunReportCard, arabic, time, bestDrift, drifts, newBest, plot, chart, filled, newBestTime,
                      newBestTotal)
public:
    static constexpr int kPlotWidth = 400, kPlotHeight = 200; // pixels of the plot's picture

    bool arabic = false;
    Ref<Text> time;
    Ref<Text> bestDrift;
    Ref<Text> drifts;
    Ref<Text> newBest; // hidden unless a best was beaten
    Ref<RawImage> plot;
    Ref<LineChart> chart;
    bool filled = false;
    bool newBestTime = false, newBestTotal = false; // as shown, for scripts

    void LateUpdate() override;
    void Fill(const RunReport& report);

    // The chart's lines and bands for a report (score gold, speed blue, drifts shaded).
    static void Chart(const RunReport& report, LineChart& chart);

private:
    void Write(Text& text, const std::string& english, const std::string& arabicText) const;
};

} // namespace vornask
