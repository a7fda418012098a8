#include "tools/schiffli/examine/check_file.h"

#include "tools/schiffli/formats/design_io.h"
#include "tools/schiffli/platform_files.h"

namespace {

// What stops the text from being read; false when nothing does.
bool readFault(const DesignFormat& format, TextSource& text, Finding& fault) {
    Design design;
    Failure failure;
    if (ReadDesignAs(format, text, design, failure, fault.offset))
        return false;
    fault.message = failure.Cause();
    return true;
}

} // namespace

void CheckFile(const DesignFormat& format, const std::filesystem::path& path,
               const std::string& bytes, const FindingSink& report) {
    if (format.check)
        return format.check(bytes, report);
    // A format that reads from memory reads the bytes at hand: the file is
    // held once, and a failure has its place.
    if (format.read) {
        TextSource text(bytes);
        Finding fault;
        if (readFault(format, text, fault))
            report(fault);
        return;
    }
    Design design;
    Failure failure;
    if (!LoadDesignAs(format, path, DesignOptions(), design, failure))
        report({0, failure.Cause()});
}

bool CheckFile(const DesignFormat& format, const std::filesystem::path& path,
               const FindingSink& report, std::string& error) {
    if (format.read && !format.check) {
        // Told only once the text read is known to be the file's.
        Finding fault;
        bool faulty = false;
        if (!ReadFileText(
                path,
                [&](TextSource& text, std::string&) {
                    faulty = readFault(format, text, fault);
                    return true;
                },
                error))
            return false;
        if (faulty)
            report(fault);
        return true;
    }
    std::string bytes;
    if (!ReadWholeFile(path, bytes, error))
        return false;
    CheckFile(format, path, bytes, report);
    return true;
}
