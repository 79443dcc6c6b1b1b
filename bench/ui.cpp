// Canvas budgets: laying out and batching a 200-widget screen a frame (goal under 1 ms),
// measured on the CPU alone (the batch is built, nothing is drawn), with the labels'
// shapes cached as in a steady frame, with 20 of the labels changing every frame (a
// HUD's score, timers and counters), and with every label sized by best fit. Two cases add the GPU (Mesa's llvmpipe, offscreen,
// 1280x720): the same screen, a dialog like the privacy policy (the backdrop, a
// full-screen dimming, a card with a title, a paragraph and three buttons), and the
// backdrop alone, the floor under both.
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/render/UiBatch.h"
#include "platform/render/UiBatchBuilder.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace vornask {
namespace {

constexpr int kWidth = 1280; // pixels
constexpr int kHeight = 720;

// A garage-like screen over two canvases: 33 cards, each a panel with an icon, a caption,
// a price label and a button with its label: 200 widgets with the two canvas roots.
struct WidgetScreen {
    WidgetScreen() {
        Log::SetStderr(false);
        Log::SetLevel(LogLevel::Error);
        const char* icons[] = {"coin", "lock", "gear", "music", "sound"};
        const char* captions[] = {"Street Racer", "سيارة الشارع", "Drift King", "ملك التفحيط", "Night Runner"};
        for (int c = 0; c < 2; ++c) {
            GameObject& canvas = engine.CreateObject("Canvas" + std::to_string(c));
            canvas.AddComponent<Canvas>().sortingOrder = c;
            canvas.AddComponent<RectTransform>().Stretch();
            for (int i = 0; i < 17 - c; ++i) {
                const glm::vec2 at{180.0f + 390.0f * static_cast<float>(i % 5), 150.0f + 260.0f * static_cast<float>(i / 5)};
                GameObject& card = Widget(canvas, "Card", at, {360, 240});
                card.AddComponent<Image>().sprite = "rounded-panel";
                Widget(card, "Icon", {50, 190}, {64, 64}).AddComponent<Image>().sprite = icons[i % 5];
                Label(card, "Caption", captions[i % 5], {200, 190}, {240, 60}, 30);
                labels.push_back(&Label(card, "Price", "$" + std::to_string(1000 * (i + 1)), {180, 120}, {320, 50}, 28));
                GameObject& buy = Widget(card, "Buy", {180, 50}, {300, 70});
                buy.AddComponent<Image>().sprite = "rounded-panel";
                buy.AddComponent<Button>().interactable = i % 3 != 0;
                Label(buy, "Text", "Buy", {150, 35}, {300, 70}, 30);
            }
        }
        builder.Build(engine, kWidth, kHeight, batch); // the shapes and glyphs of a steady frame
    }
    static GameObject& Widget(GameObject& parent, const std::string& name, glm::vec2 centre, glm::vec2 size) {
        GameObject& object = parent.CreateChild(name);
        RectTransform& rect = object.AddComponent<RectTransform>();
        rect.anchorMin = rect.anchorMax = glm::vec2(0.0f);
        rect.anchoredPosition = centre;
        rect.sizeDelta = size;
        return object;
    }
    static Text& Label(GameObject& parent, const std::string& name, const std::string& text, glm::vec2 centre,
                       glm::vec2 size, float fontSize) {
        Text& label = Widget(parent, name, centre, size).AddComponent<Text>();
        label.text = text;
        label.fontSize = fontSize;
        return label;
    }
    void CollectLabels() {
        for (Text* text : engine.FindObjectsOfType<Text>()) allLabels.push_back(text);
    }

    Engine engine;
    UiBatchBuilder builder;
    UiBatch batch;
    std::vector<Text*> labels; // the price labels
    std::vector<Text*> allLabels;
};

void BM_Batch200Widgets(benchmark::State& state) {
    WidgetScreen screen;
    for (auto _ : state) {
        screen.builder.Build(screen.engine, kWidth, kHeight, screen.batch);
        benchmark::DoNotOptimize(screen.batch.Vertices().data());
    }
    state.counters["quads"] = static_cast<double>(screen.batch.QuadCount());
}
BENCHMARK(BM_Batch200Widgets)->Unit(benchmark::kMicrosecond);

void BM_Batch200WidgetsWith20ChangingLabels(benchmark::State& state) {
    WidgetScreen screen;
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        for (std::size_t i = 0; i < 20; ++i) screen.labels[i]->text = "Score " + std::to_string(frame * 37 + static_cast<int>(i));
        screen.builder.Build(screen.engine, kWidth, kHeight, screen.batch);
        benchmark::DoNotOptimize(screen.batch.Vertices().data());
    }
}
BENCHMARK(BM_Batch200WidgetsWith20ChangingLabels)->Unit(benchmark::kMicrosecond);

// Best fit searches the sizes each frame; the shapes it tries stay cached.
void BM_Batch200WidgetsBestFit(benchmark::State& state) {
    WidgetScreen screen;
    screen.CollectLabels();
    for (Text* label : screen.allLabels) {
        label->bestFit = true;
        label->minFontSize = 10.0f;
        label->maxFontSize = 60.0f;
    }
    screen.builder.Build(screen.engine, kWidth, kHeight, screen.batch);
    for (auto _ : state) {
        screen.builder.Build(screen.engine, kWidth, kHeight, screen.batch);
        benchmark::DoNotOptimize(screen.batch.Vertices().data());
    }
    state.counters["labels"] = static_cast<double>(screen.allLabels.size());
}
BENCHMARK(BM_Batch200WidgetsBestFit)->Unit(benchmark::kMicrosecond);

// Whole offscreen frames of `engine`, GPU work included, one an iteration.
void DrawFrames(benchmark::State& state, Engine& engine) {
    OffscreenRenderer renderer;
    std::string error;
    if (!renderer.Start(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state)
        if (!renderer.Frame(engine, kWidth, kHeight, error)) state.SkipWithError(error.c_str());
    state.counters["draw_calls"] = renderer.GetRenderer().Stats().drawCalls;
}

// The whole frame with the GPU work (no camera: the backdrop and the canvases).
void BM_Draw200WidgetsLlvmpipe(benchmark::State& state) {
    WidgetScreen screen;
    DrawFrames(state, screen.engine);
}
BENCHMARK(BM_Draw200WidgetsLlvmpipe)->Unit(benchmark::kMillisecond);

// A dialog over the whole screen, as the main menu opens with.
struct DialogScreen {
    DialogScreen() {
        Log::SetStderr(false);
        Log::SetLevel(LogLevel::Error);
        GameObject& canvas = engine.CreateObject("Canvas");
        canvas.AddComponent<Canvas>();
        canvas.AddComponent<RectTransform>().Stretch();
        GameObject& dim = canvas.CreateChild("Dim");
        dim.AddComponent<RectTransform>().Stretch();
        dim.AddComponent<Image>().sprite = "dim-overlay";
        GameObject& card = WidgetScreen::Widget(dim, "Card", {960, 540}, {1200, 720});
        card.AddComponent<Image>().sprite = "rounded-panel";
        WidgetScreen::Label(dim, "Title", "Privacy policy", {960, 790}, {1000, 100}, 64);
        WidgetScreen::Label(dim, "Body", "We keep your progress on this computer. Read our privacy policy to learn more.",
                            {960, 600}, {1000, 220}, 36);
        const glm::vec2 buttons[3] = {{660, 320}, {1260, 320}, {960, 450}};
        for (glm::vec2 at : buttons) {
            GameObject& button = WidgetScreen::Widget(dim, "Button", at, {360, 100});
            button.AddComponent<Image>().sprite = "rounded-panel";
            button.AddComponent<Button>();
            WidgetScreen::Label(button, "Text", "Accept", {180, 50}, {360, 100}, 36);
        }
    }
    Engine engine;
};

void BM_DrawDialogLlvmpipe(benchmark::State& state) {
    DialogScreen screen;
    DrawFrames(state, screen.engine);
}
BENCHMARK(BM_DrawDialogLlvmpipe)->Unit(benchmark::kMillisecond);

// No canvas: the frame is the backdrop alone.
void BM_DrawBackdropLlvmpipe(benchmark::State& state) {
    Log::SetStderr(false);
    Engine engine;
    DrawFrames(state, engine);
}
BENCHMARK(BM_DrawBackdropLlvmpipe)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace vornask

BENCHMARK_MAIN();
