// Text budgets: re-shaping 1,000 unchanged labels a frame (the shape cache; goal under
// 0.5 ms a frame), shaping labels the cache has not seen (per label), the Arabic
// display shaper per label, and rasterizing glyphs into the atlas.
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/core/Log.h"
#include "platform/ui/text/ArabicShaper.h"
#include "platform/ui/text/GlyphAtlas.h"
#include "platform/ui/text/TextShaper.h"

namespace vornask {
namespace {

constexpr int kLabels = 1000;

// Per-item time: shown as time per unit of `items` (labels, glyphs).
benchmark::Counter PerItem(benchmark::State& state, double items) {
    return benchmark::Counter(static_cast<double>(state.iterations()) * items,
                              benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

const FontLibrary& Fonts() {
    static FontLibrary* fonts = [] {
        Log::SetStderr(false);
        Log::SetLevel(LogLevel::Error);
        auto* library = new FontLibrary();
        library->LoadGameFonts();
        return library;
    }();
    return *fonts;
}

// HUD- and menu-like labels: English, Arabic, and both with numbers.
std::vector<std::string> Labels(int count, const std::string& salt = "") {
    const char* patterns[] = {"Score ", "جرب هذي اللعبة مرة حلوة ", "Drift x", "السعر: ", "Best lap 1:2", "المستوى "};
    std::vector<std::string> labels;
    for (int i = 0; i < count; ++i) labels.push_back(patterns[i % 6] + std::to_string(i) + salt);
    return labels;
}

void BM_ReshapeCachedLabels(benchmark::State& state) {
    TextShaper shaper(Fonts());
    std::vector<std::string> labels = Labels(kLabels);
    TextOptions options;
    options.pixelSize = 28.0f;
    for (const std::string& label : labels) shaper.Shape(label, options);
    for (auto _ : state)
        for (const std::string& label : labels) benchmark::DoNotOptimize(shaper.Shape(label, options));
    state.counters["per_label"] = PerItem(state, kLabels);
}
BENCHMARK(BM_ReshapeCachedLabels)->Unit(benchmark::kMicrosecond);

// Arg 0: English labels, 1: Arabic, 2: mixed with wrapping.
void BM_ShapeUncachedLabel(benchmark::State& state) {
    TextShaper shaper(Fonts());
    const char* texts[] = {"Best lap 1:23.456 on Harbour Loop", "جرب هذي اللعبة مرة حلوة 2024",
                           "Drift جرب هذي اللعبة 12 مرة حلوة and win"};
    const char* text = texts[state.range(0)];
    TextOptions options;
    options.pixelSize = 28.0f;
    options.maxWidth = state.range(0) == 2 ? 200.0f : 0.0f;
    for (auto _ : state) benchmark::DoNotOptimize(shaper.ShapeUncached(text, options));
    state.SetLabel(state.range(0) == 0 ? "english" : state.range(0) == 1 ? "arabic" : "mixed, wrapped");
}
BENCHMARK(BM_ShapeUncachedLabel)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// A frame where 1,000 labels changed text (worst case: every one a cache miss).
void BM_Shape1000NewLabels(benchmark::State& state) {
    TextShaper shaper(Fonts(), 2 * kLabels);
    int frame = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<std::string> labels = Labels(kLabels, "/" + std::to_string(frame++));
        state.ResumeTiming();
        for (const std::string& label : labels) benchmark::DoNotOptimize(shaper.Shape(label, {}));
    }
    state.counters["per_label"] = PerItem(state, kLabels);
}
BENCHMARK(BM_Shape1000NewLabels)->Unit(benchmark::kMillisecond);

void BM_ArabicShaperLabel(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(ArabicShaper::Shape("جرب هذي اللعبة مرة حلوة 2024", {true, true}));
}
BENCHMARK(BM_ArabicShaperLabel)->Unit(benchmark::kMicrosecond);

void BM_RasterizeGlyphs(benchmark::State& state) {
    TextShaper shaper(Fonts());
    TextOptions options;
    options.pixelSize = 28.0f;
    ShapedText shaped = shaper.ShapeUncached("The quick brown fox jumps; جرب هذي اللعبة مرة حلوة 0123456789", options);
    GlyphAtlas atlas(Fonts(), 1024, 1024, 4096);
    for (auto _ : state) {
        state.PauseTiming();
        atlas.Clear(); // every glyph is rasterized again
        state.ResumeTiming();
        for (const ShapedLine& line : shaped.lines)
            for (const GlyphRun& run : line.runs)
                for (const ShapedGlyph& glyph : run.glyphs)
                    benchmark::DoNotOptimize(atlas.Get(run.font, glyph.glyphId, options.pixelSize));
    }
    state.counters["per_glyph"] = PerItem(state, static_cast<double>(atlas.GlyphCount()));
}
BENCHMARK(BM_RasterizeGlyphs)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace vornask

BENCHMARK_MAIN();
