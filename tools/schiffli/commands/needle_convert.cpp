/*
 * Converts needle patterns between the needle formats and JSON, with NeedleData as the form in
 * between. ConvertNeedleFile checks both kinds, loads, saves, and reads a needle-format target
 * back to find what changed. It prints nothing and returns failure, warnings and counts in a
 * NeedleConversion. RunNeedleConvert calls it and turns that result into messages and an exit
 * code.
 */
#include "tools/schiffli/commands/needle_commands.h"

#include "tools/schiffli/commands/commands.h"
#include "tools/schiffli/formats/design_format.h"
#include "tools/schiffli/formats/file_kind.h"
#include "tools/schiffli/machine/needle_changes.h"
#include "tools/schiffli/machine/needle_formats.h"
#include "tools/schiffli/machine/needle_json.h"
#include "tools/schiffli/platform_files.h"
#include "tools/schiffli/printable.h"

#include <iostream>

namespace {

using json = nlohmann::json;

// There are two ways to fail: the file cannot be read, or its text is not valid needle data, which
// counts as Damaged. Both leave the path in failure, so the report can name the file. hasRecords
// is filled from the JSON, since the extension alone cannot tell whether records are present.
bool loadJson(const std::string& file, NeedleData& data, bool& hasRecords, Failure& failure) {
    std::string bytes;
    if (!ReadWholeFile(FilePath(file), bytes, failure)) {
        failure.path = FilePath(file);
        return false;
    }
    std::string error;
    if (NeedleDataFromJson(bytes, data, hasRecords, error))
        return true;
    failure = Failure::Of(FailureKind::Damaged, error).For(FilePath(file));
    return false;
}

// The whole text is built before the write starts, so the writer only has to copy it into the
// stream it is given.
bool saveJson(const std::string& file, const NeedleData& data, bool withRecords, Failure& failure) {
    const std::string text = NeedleDataToJson(data, withRecords).dump(2) + "\n";
    const auto write = [&text](std::ostream& out, Failure&) {
        out << text;
        return true;
    };
    if (WriteFileAtomically(FilePath(file), write, failure))
        return true;
    failure.path = FilePath(file);
    return false;
}

bool save(const NeedleFormat& format, const std::string& file, const NeedleData& data,
          Failure& failure) {
    if (format.save(FilePath(file), data, failure))
        return true;
    failure.path = FilePath(file);
    return false;
}

// What the target kept, read back from it: one warning per kind of change.
void readBack(const std::string& file, const NeedleFormat& format, const NeedleData& written,
              std::vector<std::string>& warnings) {
    NeedleData back;
    std::string error;
    // A target that cannot be read back adds a warning, not a failure: the save has already
    // succeeded and the file is in place.
    if (!LoadNeedleFile(FilePath(file), back, error)) {
        warnings.push_back(DisplayPath(FilePath(file)) +
                           ": cannot be read back: " + Printable(error));
        return;
    }
    for (const std::string& change : DescribeNeedleChanges(written, back, format.hasRecords))
        warnings.push_back(DisplayPath(FilePath(file)) + ": " + Printable(change));
}

Failure notNeedleSide(const std::string& file) {
    return Failure::Of(FailureKind::Refused,
                       "needle patterns convert between .npf, .psr and .json only")
        .For(FilePath(file));
}

} // namespace

NeedleConversion ConvertNeedleFile(const std::string& in, const FileKind& inKind,
                                   const std::string& out, const FileKind& outKind) {
    NeedleConversion done;
    const NeedleFormat* from = inKind.needles;
    const NeedleFormat* to = outKind.needles;
    // A null needles pointer is accepted only for the extension "json", and from here on null
    // means the JSON side. When both files are unsuitable, only the input is reported.
    if (!from && inKind.extension != "json")
        done.failure = notNeedleSide(in);
    else if (!to && outKind.extension != "json")
        done.failure = notNeedleSide(out);
    if (done.failure.kind != FailureKind::None)
        return done;
    NeedleData data;
    // A needle format settles this by its type. For JSON input it starts out false and loadJson
    // sets it.
    bool hasRecords = from && from->hasRecords;
    // The short circuit matters: the output is not touched unless the input loaded. After either
    // failure the counts keep their initial values, and done.failure says what happened.
    if (!(from ? LoadNeedleFile(FilePath(in), data, done.failure)
               : loadJson(in, data, hasRecords, done.failure)) ||
        !(to ? save(*to, out, data, done.failure) : saveJson(out, data, hasRecords, done.failure)))
        return done;
    if (to)
        readBack(out, *to, data, done.warnings);
    done.patterns = data.patterns.size();
    // The count is set only if the records survive. JSON with records saved to a format without
    // them leaves it empty, while a JSON target keeps whatever the input had.
    if (hasRecords && (!to || to->hasRecords))
        done.records = data.records.size();
    return done;
}

int RunNeedleConvert(const std::string& in, const FileKind& inKind, const std::string& out,
                     const FileKind& outKind) {
    const NeedleConversion done = ConvertNeedleFile(in, inKind, out, outKind);
    if (done.failure.kind != FailureKind::None)
        return ReportFailure(done.failure);
    for (const std::string& warning : done.warnings)
        std::cerr << "warning: " << warning << '\n';
    std::cout << DisplayPath(FilePath(in)) << " -> " << DisplayPath(FilePath(out)) << ": "
              << done.patterns << (done.patterns == 1 ? " pattern" : " patterns");
    // This tests whether a count is present, not its value, so a conversion that keeps records but
    // has none still prints ", 0 records".
    if (done.records)
        std::cout << ", " << *done.records << (*done.records == 1 ? " record" : " records");
    std::cout << '\n';
    return kExitOk;
}
