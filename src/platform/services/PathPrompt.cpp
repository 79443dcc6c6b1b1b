/*
 * Runs a modal panel that collects a path and hands it to a callback. Open builds the widgets if
 * needed, stores the callback and shows the panel; Tick then feeds typed and pasted text through
 * Type into mTyped, and ShowTyped mirrors that into the field. Submit and Cancel both end in
 * Close, which hides the panel and calls back. The root's active flag is the open state, so no
 * separate flag has to be kept in step.
 */
#include "platform/services/PathPrompt.h"

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/services/Clipboard.h"
#include "platform/services/ServiceWidgets.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace vornask {
namespace {

constexpr std::size_t kShownBytes = 64; // the end of a longer path is what shows

// Bytes of the last UTF-8 character of a non-empty text.
std::size_t LastCharacterBytes(const std::string& text) {
    // Steps back over UTF-8 continuation bytes (10xxxxxx) to the lead byte. For "é" (C3 A9) it
    // starts on A9, stops on C3 and gives 2. An empty text would wrap the subtraction, so callers
    // check first.
    std::size_t start = text.size() - 1;
    while (start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) --start;
    return text.size() - start;
}

} // namespace

bool PathPrompt::Built() const { return mRoot && !mRoot->IsDestroyed() && mTitle && mField && mHint; }

void PathPrompt::Build() {
    // Built is also false when the root lives but one of the texts is gone; the remains go first,
    // so two canvases never share the name.
    if (mRoot && !mRoot->IsDestroyed()) mEngine.Destroy(*mRoot);
    GameObject& root = ServiceWidgets::MakeCanvas(mEngine, kName, kSortingOrder);
    root.GetComponent<Canvas>()->modal = true;
    Image& backdrop = root.AddComponent<Image>(); // takes every press that misses the card
    backdrop.sprite = "dim-overlay";
    GameObject& card = ServiceWidgets::Place(root, "Card", {0.5f, 0.5f}, {0.0f, 40.0f}, {1200.0f, 560.0f});
    ServiceWidgets::AddCard(card, ServiceWidgets::kCard, true);
    mTitle = &ServiceWidgets::MakeText(card, "Title", {0.0f, 190.0f}, {1100.0f, 90.0f}, 52.0f);
    GameObject& field = ServiceWidgets::Place(card, "Field", {0.5f, 0.5f}, {0.0f, 60.0f}, {1080.0f, 100.0f});
    ServiceWidgets::AddCard(field, {0.02f, 0.03f, 0.05f, 1.0f}, false);
    Text& typed = ServiceWidgets::MakeText(field, "Text", {0.0f, 0.0f}, {1040.0f, 90.0f}, 36.0f);
    typed.alignment = TextAlignment::Left;
    typed.wrap = false;
    typed.horizontalOverflow = TextOverflow::Clip;
    mField = &typed;
    Text& hint = ServiceWidgets::MakeText(card, "Hint", {0.0f, -45.0f}, {1080.0f, 70.0f}, 30.0f);
    hint.color = {0.8f, 0.84f, 0.92f, 1.0f};
    mHint = &hint;
    // The canvas is persistent and can outlive this prompt. The listeners hold a weak pointer, so
    // a press after the prompt is gone does nothing instead of using a dangling `this`.
    std::weak_ptr<int> life = mLife;
    Button& open = ServiceWidgets::MakeButton(card, "Open", {-200.0f, -180.0f}, {340.0f, 110.0f}, ServiceWidgets::kPrimary);
    open.AddListener([this, life] {
        if (life.lock()) Submit();
    });
    Button& cancel =
        ServiceWidgets::MakeButton(card, "Cancel", {200.0f, -180.0f}, {340.0f, 110.0f}, ServiceWidgets::kSecondary);
    cancel.AddListener([this, life] {
        if (life.lock()) Cancel();
    });
    mOpenLabel = &ServiceWidgets::LabelOf(open);
    mCancelLabel = &ServiceWidgets::LabelOf(cancel);
    // Hidden until Open has filled in the words, and so that IsOpen stays false after building.
    root.SetActive(false);
    mRoot = &root;
}

void PathPrompt::Open(const std::string& title, const std::string& titleArabic, bool inArabic, Done done) {
    // The earlier request gets its empty path here, before its callback is overwritten below.
    if (IsOpen()) Cancel();
    if (!Built()) Build();
    ServiceWidgets::Write(*mTitle, title, titleArabic, inArabic);
    ServiceWidgets::Write(*mHint, "Type or paste (Ctrl+V) the full path of the file",
                          "اكتب المسار الكامل للملف أو الصقه (Ctrl+V)", inArabic);
    ServiceWidgets::Write(*mOpenLabel, "Open", "فتح", inArabic);
    ServiceWidgets::Write(*mCancelLabel, "Cancel", "إلغاء", inArabic);
    mTyped.clear();
    mDone = std::move(done);
    ShowTyped();
    mRoot->SetActive(true);
}

bool PathPrompt::IsOpen() const { return Built() && mRoot->ActiveSelf(); }

void PathPrompt::Submit() {
    if (!IsOpen()) return;
    // Spaces around a pasted path are not part of it.
    const std::size_t first = mTyped.find_first_not_of(' ');
    const std::size_t last = mTyped.find_last_not_of(' ');
    // " /a b.png " gives first 1 and last 8, so 8 characters remain and the inner space stays.
    // Only spaces gives an empty path, which the callback takes as cancelled.
    Close(first == std::string::npos ? std::string() : mTyped.substr(first, last - first + 1));
}

void PathPrompt::Cancel() {
    if (IsOpen()) Close({});
}

void PathPrompt::Close(const std::string& path) {
    mRoot->SetActive(false);
    // The callback is moved out and the panel already hidden before it runs, so it may call Open
    // again without its new request being cleared here.
    Done done = std::move(mDone);
    mDone = nullptr;
    if (done) done(path);
}

void PathPrompt::Type(const std::string& utf8) {
    for (char c : utf8) {
        if (c == '\b') {
            if (!mTyped.empty()) mTyped.resize(mTyped.size() - LastCharacterBytes(mTyped));
            continue;
        }
        const auto byte = static_cast<unsigned char>(c);
        // Bytes from 0x80 up pass, which keeps UTF-8 characters whole across the loop; a pasted
        // line break is dropped, so "a\nb" becomes "ab".
        if (byte < 0x20 || byte == 0x7f || mTyped.size() >= kMaxBytes) continue;
        mTyped.push_back(c);
    }
}

void PathPrompt::ShowTyped() {
    std::string shown = mTyped;
    if (shown.size() > kShownBytes) {
        // With 70 bytes typed the cut starts at 6, then moves forward past continuation bytes so
        // that the shown tail begins on a whole character.
        std::size_t cut = shown.size() - kShownBytes;
        while (cut < shown.size() && (static_cast<unsigned char>(shown[cut]) & 0xC0) == 0x80) ++cut;
        shown = "…" + shown.substr(cut);
    }
    mField->text = shown + "|";
}

void PathPrompt::Tick() {
    if (!IsOpen()) return;
    const Input* input = mEngine.GetServices().Get<Input>();
    if (!input) return;
    // Esc wins over text typed in the same frame, which is left unread.
    if (input->WasKeyPressed("Escape")) {
        Cancel();
        return;
    }
    const std::string before = mTyped;
    Type(input->TypedText());
    const bool control = input->IsKeyDown("Left Ctrl") || input->IsKeyDown("Right Ctrl");
    if (control && input->WasKeyPressed("V"))
        if (const Clipboard* clipboard = mEngine.GetServices().Get<Clipboard>()) Type(clipboard->GetText());
    if (mTyped != before) ShowTyped();
}

} // namespace vornask
