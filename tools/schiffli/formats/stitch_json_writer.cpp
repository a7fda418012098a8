#include "tools/schiffli/formats/stitch_json.h"

#include "tools/schiffli/formats/stitch_text.h"

#include <array>

namespace {

// A stitch object on a line of its own; every one after the first is led by
// the comma that parts it from the one before.
struct JsonLayouts {
    StitchLayout first, next;

    JsonLayouts() {
        std::array<std::string, kStitchFieldCount> keys;
        for (std::size_t k = 0; k < kStitchFields.size(); ++k)
            keys[k] = (k ? ",\"" : "\"") + std::string(kStitchFields[k].name) + "\":";
        std::array<std::string_view, kStitchFieldCount> before;
        for (std::size_t k = 0; k < keys.size(); ++k)
            before[k] = keys[k];
        const std::string firstOpen = "\n  {" + keys[0], nextOpen = ",\n  {" + keys[0];
        before[0] = firstOpen;
        first = MakeStitchLayout(before, "}");
        before[0] = nextOpen;
        next = MakeStitchLayout(before, "}");
    }
};

} // namespace

namespace {

const JsonLayouts& jsonLayouts() {
    static const JsonLayouts layouts;
    return layouts;
}

constexpr std::string_view kHead = "{\"stitches\": [";

std::string_view tailOf(const Design& design) {
    return design.length() ? "\n]}\n" : "]}\n";
}

} // namespace

void WriteStitchJson(const Design& design, TextBytes& bytes) {
    const JsonLayouts& layouts = jsonLayouts();
    const int n = design.length();
    const int firstEnd = n > 0 ? 1 : 0;
    bytes.clear();
    bytes.reserve(kHead.size() + StitchTextSize(design, 0, firstEnd, layouts.first) +
                  StitchTextSize(design, firstEnd, n, layouts.next) + tailOf(design).size());
    WriteStitchJson(design,
                    [&bytes](const char* text, std::size_t size) { bytes.append(text, size); });
}

void WriteStitchJson(const Design& design, const TextSink& out) {
    const JsonLayouts& layouts = jsonLayouts();
    const int n = design.length();
    const int firstEnd = n > 0 ? 1 : 0;
    out(kHead.data(), kHead.size());
    PutStitchText(design, 0, firstEnd, layouts.first, out);
    PutStitchText(design, firstEnd, n, layouts.next, out);
    const std::string_view tail = tailOf(design);
    out(tail.data(), tail.size());
}
