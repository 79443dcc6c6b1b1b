/*
 * Turns catalogue JSON into a list of house ads, and Load and Parse return at least one ad
 * whatever the input. Load reads the file and hands its text to Parse, which has EntryReader check
 * each entry, keeps the good ones and records a problem for each one left out. If the file cannot
 * be read, the document has the wrong shape or no entry survives, UseBuiltIn puts in the ads held
 * in code. A bad field is rejected, not repaired, and costs only its own entry.
 */
#include "platform/ads/HouseAdCatalogue.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>
#include <tuple>

#include <nlohmann/json.hpp>

#include "platform/core/AssetDirectory.h"
#include "platform/core/Log.h"
#include "platform/services/LinkOpener.h"

namespace vornask {
namespace {

using nlohmann::json;

// Needs nothing from disk. Both ads leave `text` and `link` at their defaults: white words and no
// link.
std::vector<HouseAd> BuiltInAds() {
    HouseAd car;
    car.id = "builtin-garage";
    car.kind = HouseAdKind::Car;
    car.titleEnglish = "New cars in the garage";
    car.titleArabic = "سيارات جديدة في المرآب";
    car.lineEnglish = "Paint, rims and camber: make it yours.";
    car.lineArabic = "الطلاء والجنوط والميلان: اجعلها سيارتك.";
    car.background = Color::FromBytes(0x1B, 0x22, 0x33);
    car.accent = Color::FromBytes(0xE8, 0x5A, 0x1F);

    HouseAd track;
    track.id = "builtin-tracks";
    track.kind = HouseAdKind::Track;
    track.titleEnglish = "Three tracks to master";
    track.titleArabic = "ثلاث حلبات لتتقنها";
    track.lineEnglish = "Hold the drift, chain the gates, beat your score.";
    track.lineArabic = "حافظ على الانجراف واعبر البوابات وتفوق على نتيجتك.";
    track.background = Color::FromBytes(0x12, 0x2B, 0x2E);
    track.accent = Color::FromBytes(0x2E, 0xC4, 0xB6);
    return {car, track};
}

// "#RRGGBB" or "#RRGGBBAA".
std::optional<Color> ParseColor(const std::string& text) {
    // The lengths include the '#': 7 for three pairs of digits, 9 with an alpha pair.
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
    // Alpha starts at 255, so a six-digit colour is opaque.
    int bytes[4] = {0, 0, 0, 255};
    // `i` steps over the digit pairs and `b` over the bytes: "#E85A1F" is read at 1, 3 and 5 and
    // gives 232, 90 and 31.
    for (std::size_t i = 1, b = 0; i < text.size(); i += 2, ++b) {
        int value = 0;
        for (std::size_t k = i; k < i + 2; ++k) {
            const char c = text[k];
            int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
            if (digit < 0) return std::nullopt;
            value = value * 16 + digit;
        }
        bytes[b] = value;
    }
    return Color::FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
}

// Reads one entry; on a bad field, `problem` names it and the result is empty.
class EntryReader {
public:
    // Holds a reference, so the JSON entry must outlive the reader.
    explicit EntryReader(const json& entry) : mEntry(entry) {}

    std::optional<HouseAd> Read(std::string& problem) {
        if (!mEntry.is_object()) return Fail(problem, "is not an object");
        HouseAd ad;
        if (!Text(mEntry, "id", ad.id)) return Fail(problem, "has no text 'id'");
        std::string kind;
        if (!Text(mEntry, "kind", kind) || !HouseAd::ParseKind(kind, ad.kind))
            return Fail(problem, "field 'kind' is not car, track or promo");
        // Title and line go through the same checks, and both languages are required. The tuples
        // are copies, but the pointers in them write straight into `ad`.
        for (auto [field, english, arabic] : {std::tuple{"title", &ad.titleEnglish, &ad.titleArabic},
                                             std::tuple{"line", &ad.lineEnglish, &ad.lineArabic}}) {
            const json* words = Member(mEntry, field);
            if (!words || !words->is_object()) return Fail(problem, std::string("has no object '") + field + "'");
            if (!Text(*words, "en", *english)) return Fail(problem, std::string("field '") + field + ".en' is missing or bad");
            if (!Text(*words, "ar", *arabic)) return Fail(problem, std::string("field '") + field + ".ar' is missing or bad");
        }
        const json* colors = Member(mEntry, "colors");
        if (!colors || !colors->is_object()) return Fail(problem, "has no object 'colors'");
        for (auto [field, out] : {std::pair{"background", &ad.background}, std::pair{"accent", &ad.accent},
                                  std::pair{"text", &ad.text}}) {
            std::string text;
            std::optional<Color> color;
            // A missing field and an unreadable colour both leave `color` empty, so one message
            // covers them.
            if (Text(*colors, field, text)) color = ParseColor(text);
            if (!color) return Fail(problem, std::string("field 'colors.") + field + "' is not #RRGGBB or #RRGGBBAA");
            *out = *color;
        }
        // The link may be absent, but once the key is there it must be valid: a null or "" rejects
        // the whole entry.
        if (Member(mEntry, "link") && (!Text(mEntry, "link", ad.link) || !LinkOpener::IsWebLink(ad.link)))
            return Fail(problem, "field 'link' is not an http or https link");
        return ad;
    }

private:
    // The pointer leads into the parsed document and is good only while that lives.
    static const json* Member(const json& object, const char* name) {
        auto it = object.find(name);
        return it == object.end() ? nullptr : &*it;
    }
    // A non-empty string of at most kMaxTextBytes.
    static bool Text(const json& object, const char* name, std::string& out) {
        const json* value = Member(object, name);
        if (!value || !value->is_string()) return false;
        out = value->get<std::string>();
        // The limit counts bytes, and an Arabic letter takes two in UTF-8, so Arabic reaches it in
        // about half as many letters. `out` may already hold a rejected value when this returns
        // false; Read then gives up the whole ad.
        return !out.empty() && out.size() <= HouseAdCatalogue::kMaxTextBytes;
    }
    // Lets each check end in a single return. `what` finishes a sentence that Parse begins with
    // the source and entry number.
    static std::optional<HouseAd> Fail(std::string& problem, std::string what) {
        problem = std::move(what);
        return std::nullopt;
    }

    const json& mEntry;
};

} // namespace

// Starts from the built-in ads, so a catalogue that has loaded nothing can still supply some.
HouseAdCatalogue::HouseAdCatalogue() : mAds(BuiltInAds()) {}

std::string HouseAdCatalogue::DefaultPath() { return AssetDirectory::Path("ads/house-ads.json"); }

void HouseAdCatalogue::UseBuiltIn(std::string reason) {
    // Logged before `reason` is moved away on the next line. Problems already recorded for single
    // entries stay in the list ahead of it.
    Log::Error("House ads: ", reason, "; using the built-in catalogue");
    mProblems.push_back(std::move(reason));
    mAds = BuiltInAds();
    mBuiltIn = true;
}

HouseAdCatalogue HouseAdCatalogue::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        HouseAdCatalogue catalogue;
        catalogue.UseBuiltIn("cannot read '" + path + "'");
        return catalogue;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), path);
}

HouseAdCatalogue HouseAdCatalogue::Parse(std::string_view text, const std::string& source) {
    HouseAdCatalogue catalogue;
    // The false turns exceptions off: malformed text comes back as a discarded value, tested
    // below.
    json document = json::parse(text, nullptr, false);
    if (document.is_discarded()) {
        catalogue.UseBuiltIn("'" + source + "' is not JSON");
        return catalogue;
    }
    auto list = document.is_object() ? document.find("ads") : document.end();
    // The order of the tests matters: `list` is dereferenced only once it is known to point at a
    // member.
    if (!document.is_object() || list == document.end() || !list->is_array()) {
        catalogue.UseBuiltIn("'" + source + "' has no list 'ads'");
        return catalogue;
    }
    std::vector<HouseAd> ads;
    for (std::size_t i = 0; i < list->size(); ++i) {
        std::string problem;
        std::optional<HouseAd> ad = EntryReader((*list)[i]).Read(problem);
        // Compares only with ads already accepted, so the first of two equal ids wins and an id
        // from a rejected entry stays free.
        if (ad && std::any_of(ads.begin(), ads.end(), [&](const HouseAd& a) { return a.id == ad->id; }))
            problem = "repeats the id '" + ad->id + "'";
        // `problem` decides, not `ad`, because a repeated id leaves `ad` filled. When it is empty,
        // `ad` is sure to hold a value for the move below.
        if (!problem.empty()) {
            // Entries are numbered from 0, so the second one in the list is reported as entry 1.
            std::string line = "'" + source + "' entry " + std::to_string(i) + " " + problem + "; left out";
            Log::Error("House ads: ", line);
            catalogue.mProblems.push_back(std::move(line));
            continue;
        }
        ads.push_back(std::move(*ad));
    }
    // Covers an empty list as well as one whose entries were all left out.
    if (ads.empty()) {
        catalogue.UseBuiltIn("'" + source + "' has no valid ad");
        return catalogue;
    }
    catalogue.mAds = std::move(ads);
    catalogue.mBuiltIn = false;
    return catalogue;
}

// Null when no ad has the id. The pointer leads into mAds, so it must not be kept beyond this
// catalogue or a change to its list.
const HouseAd* HouseAdCatalogue::Find(std::string_view id) const {
    auto it = std::find_if(mAds.begin(), mAds.end(), [&](const HouseAd& ad) { return ad.id == id; });
    return it == mAds.end() ? nullptr : &*it;
}

} // namespace vornask
