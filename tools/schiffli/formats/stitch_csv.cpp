#include "tools/schiffli/formats/stitch_csv.h"

#include "tools/schiffli/formats/stitch_fields.h"
#include "tools/schiffli/whole_file.h"

#include <charconv>
#include <fstream>
#include <istream>
#include <ostream>

namespace {

std::string headerLine() {
    std::string header;
    for (const StitchField& field : StitchFields())
        header += (header.empty() ? "" : ",") + std::string(field.name);
    return header;
}

// Parses one value of a stitch line; cause says what is wrong with it.
bool parseValue(const std::string& text, const StitchField& field, int& value, std::string& cause) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec == std::errc::invalid_argument || ptr != end) {
        cause = std::string(field.name) + " is not an integer: \"" + text + "\"";
        return false;
    }
    if (ec == std::errc::result_out_of_range || value < field.min || value > field.max) {
        cause = std::string(field.name) + " " + text + " is outside " + std::to_string(field.min) +
                ".." + std::to_string(field.max);
        return false;
    }
    return true;
}

bool parseLine(const std::string& line, TevStitch& stitch, std::string& cause) {
    if (line.empty()) {
        cause = "empty line";
        return false;
    }
    std::size_t start = 0;
    int column = 0;
    for (;; ++column) {
        const std::size_t comma = line.find(',', start);
        if (column < kStitchFieldCount) {
            const StitchField& field = StitchFields()[std::size_t(column)];
            int value = 0;
            if (!parseValue(line.substr(start, comma - start), field, value, cause))
                return false;
            field.set(stitch, value);
        }
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    if (column + 1 != kStitchFieldCount) {
        cause = "expected " + std::to_string(kStitchFieldCount) + " values, found " +
                std::to_string(column + 1);
        return false;
    }
    return true;
}

void appendNumber(std::string& line, int value) {
    char digits[12];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    line.append(digits, result.ptr);
}

} // namespace

void WriteStitchCsv(std::ostream& out, const Design& design) {
    out << headerLine() << '\n';
    std::string line;
    for (int i = 0; i < design.length(); ++i) {
        line.clear();
        for (const StitchField& field : StitchFields()) {
            if (!line.empty())
                line += ',';
            appendNumber(line, field.get(design[i]));
        }
        line += '\n';
        out.write(line.data(), std::streamsize(line.size()));
    }
}

bool ReadStitchCsv(std::istream& in, Design& design, std::string& error) {
    design.reset();
    std::string line;
    long long number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::string cause;
        if (number == 1) {
            if (line != headerLine())
                cause = "expected the header \"" + headerLine() + "\"";
        } else {
            TevStitch stitch;
            if (parseLine(line, stitch, cause))
                design.add(stitch);
        }
        if (!cause.empty()) {
            design.reset();
            error = "line " + std::to_string(number) + ": " + cause;
            return false;
        }
    }
    if (number == 0) {
        error = "line 1: expected the header \"" + headerLine() + "\"";
        return false;
    }
    return true;
}

bool LoadCsvDesign(const std::filesystem::path& path, const DesignOptions&, Design& design,
                   std::string& error) {
    if (!CheckReadable(path, error))
        return false;
    std::ifstream in(path, std::ios::binary);
    return ReadStitchCsv(in, design, error);
}

bool SaveCsvDesign(const std::filesystem::path& path, const DesignOptions&, const Design& design,
                   std::string& error) {
    return WriteFileAtomically(
        path,
        [&design](std::ostream& out, std::string&) {
            WriteStitchCsv(out, design);
            return true;
        },
        error);
}
