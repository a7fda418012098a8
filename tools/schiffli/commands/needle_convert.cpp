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

bool isJson(const std::string& file) {
    return FileKindOf(FilePath(file)).extension == "json";
}

bool loadJson(const std::string& file, NeedleData& data, bool& hasRecords, std::string& error) {
    std::string bytes;
    if (ReadWholeFile(FilePath(file), bytes, error) &&
        NeedleDataFromJson(bytes, data, hasRecords, error))
        return true;
    error = DisplayPath(FilePath(file)) + ": " + error;
    return false;
}

bool saveJson(const std::string& file, const NeedleData& data, bool withRecords,
              std::string& error) {
    const std::string text = NeedleDataToJson(data, withRecords).dump(2) + "\n";
    const auto write = [&text](std::ostream& out, std::string&) {
        out << text;
        return true;
    };
    if (WriteFileAtomically(FilePath(file), write, error))
        return true;
    error = DisplayPath(FilePath(file)) + ": " + error;
    return false;
}

bool save(const NeedleFormat& format, const std::string& file, const NeedleData& data,
          std::string& error) {
    Failure failure;
    if (format.save(FilePath(file), data, failure))
        return true;
    failure.path = FilePath(file);
    error = FailureLine(failure);
    return false;
}

// What the target kept, read back from it: one warning per kind of change.
void warnAboutChanges(const std::string& file, const NeedleFormat& format,
                      const NeedleData& written) {
    NeedleData back;
    std::string error;
    if (!LoadNeedleFile(FilePath(file), back, error)) {
        std::cerr << "warning: " << DisplayPath(FilePath(file))
                  << ": cannot be read back: " << Printable(error) << '\n';
        return;
    }
    for (const std::string& change : DescribeNeedleChanges(written, back, format.hasRecords))
        std::cerr << "warning: " << DisplayPath(FilePath(file)) << ": " << Printable(change)
                  << '\n';
}

std::string notNeedleSide(const std::string& file) {
    return DisplayPath(FilePath(file)) +
           ": needle patterns convert between .npf, .psr and .json only";
}

} // namespace

bool IsNeedleConversion(const std::string& in, const std::string& out) {
    return FileKindOf(FilePath(in)).needles || FileKindOf(FilePath(out)).needles;
}

int RunNeedleConvert(const std::string& in, const std::string& out) {
    const NeedleFormat* from = FileKindOf(FilePath(in)).needles;
    const NeedleFormat* to = FileKindOf(FilePath(out)).needles;
    if (!from && !isJson(in))
        return ReportFailure(notNeedleSide(in));
    if (!to && !isJson(out))
        return ReportFailure(notNeedleSide(out));
    NeedleData data;
    bool hasRecords = from && from->hasRecords;
    std::string error;
    if (!(from ? LoadNeedleFile(FilePath(in), data, error) : loadJson(in, data, hasRecords, error)))
        return ReportFailure(error);
    if (!(to ? save(*to, out, data, error) : saveJson(out, data, hasRecords, error)))
        return ReportFailure(error);
    if (to)
        warnAboutChanges(out, *to, data);
    std::cout << DisplayPath(FilePath(in)) << " -> " << DisplayPath(FilePath(out)) << ": "
              << data.patterns.size() << (data.patterns.size() == 1 ? " pattern" : " patterns");
    if (hasRecords && (!to || to->hasRecords))
        std::cout << ", " << data.records.size()
                  << (data.records.size() == 1 ? " record" : " records");
    std::cout << '\n';
    return kExitOk;
}
