#include "tools/schiffli/formats/stitch_csv_header.h"

#include "tools/schiffli/formats/stitch_fields.h"

namespace {

std::string_view trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

} // namespace

const std::string& CsvHeaderLine() {
    static const std::string header = [] {
        std::string line;
        for (const StitchField& field : kStitchFields)
            line += (line.empty() ? "" : ",") + std::string(field.name);
        return line;
    }();
    return header;
}

const StitchLayout& CsvLineLayout() {
    static const StitchLayout line = MakeStitchLayout({"", ",", ",", ",", ",", ",", ","}, "\n");
    return line;
}

bool IsCsvHeader(std::string_view line) {
    for (std::size_t k = 0;; ++k) {
        const std::size_t comma = line.find(',');
        if (k == kStitchFields.size() || trimmed(line.substr(0, comma)) != kStitchFields[k].name)
            return false;
        if (comma == std::string_view::npos)
            return k + 1 == kStitchFields.size();
        line.remove_prefix(comma + 1);
    }
}
