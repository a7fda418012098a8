#include "tools/schiffli/formats/machine_formats.h"

#include "schiffli/core/saurer_file_parts.h"
#include "schiffli/core/saurer_file_with.h"
#include "schiffli/core/settings_file.h"
#include "schiffli/platform/atomic_file.h"
#include "schiffli/platform/mem_file.h"
#include "schiffli/t15/t15_setting_table.h"
#include "tools/schiffli/formats/design_format.h"
#include "tools/schiffli/formats/file_kind.h"
#include "tools/schiffli/formats/settings_location.h"
#include "tools/schiffli/platform_files.h"

#include <memory>

namespace {

std::string formatName(const std::filesystem::path& path) {
    const DesignFormat* format = FileKindOf(path).design;
    return format ? format->name : "machine";
}

// What the converter's LastError tells of a failure, as a value.
Failure toldFailure(const SaurerFileError& error) {
    switch (error.code) {
    case SaurerFileErrorCode::CannotRead:
        return Failure::Of(FailureKind::Unreadable, error.message);
    case SaurerFileErrorCode::NoMemory:
        return Failure::Of(FailureKind::NoMemory, error.message);
    default:
        return Failure::Of(FailureKind::Unwritable, error.message);
    }
}

// Why the converter's Read or Save returned 0, as it tells it: a damaged file
// with the byte offset, a file the system refused with the system's cause.
// A file without stitches is most often no file of its format at all.
Failure failureOf(const SaurerFileError& error, const std::filesystem::path& path) {
    switch (error.code) {
    case SaurerFileErrorCode::Damaged:
        return Failure::Of(FailureKind::Damaged, error.message, std::uint64_t(error.offset));
    case SaurerFileErrorCode::NoStitches:
    case SaurerFileErrorCode::UnknownFormat:
        return Failure::Of(FailureKind::Damaged,
                           "no stitches could be read: the file is empty or not a " +
                               formatName(path) + " file");
    default:
        return toldFailure(error);
    }
}

// The save opens its target before it builds: a target it could not open
// is told as every save of the command tells it. A setting the save refuses
// is checked before that, so an unwritable target, which a check beside the
// save would have found first, still comes first.
void buildFailure(const std::filesystem::path& path, const CSaurerFile& converter,
                  const CAtomicFile& target, Failure& failure) {
    const SaurerFileError error = converter.LastError();
    if (target.Error()) {
        failure = Failure::Of(FailureKind::Unwritable, WriteCause(path, target.Error()));
        failure.system = target.Error();
    } else if (error.code != SaurerFileErrorCode::BadSetting || CheckWritable(path, failure)) {
        failure = toldFailure(error);
    }
}

LongStitch longStitchOf(const DesignOptions& options) {
    return options.splitLongStitches ? LongStitch::Split : LongStitch::Travel;
}

// A save built and not committed: the converter that built it, with the
// target it opened and the bytes it holds, and what a read of them needs.
struct MachineBuild {
    MachineBuild(const std::filesystem::path& file, const DesignOptions& settings)
        : converter(MakeConverter(settings)), options(settings), path(file),
          library(LibraryPath(file)) {}

    SaurerFileParts converter;
    DesignOptions options;
    std::filesystem::path path;
    std::wstring library;
    CAtomicFile target;
    CMemFile bytes;
};

} // namespace

const T15Settings& RunT15Settings() {
    static const T15Settings settings = [] {
        const SettingsLocation& location = ProcessSettingsLocation();
        return LoadT15Settings(LibraryPath(location.file), location.create);
    }();
    return settings;
}

T15Settings T15SettingsOf(const DesignOptions& options) {
    T15Settings settings = options.t15 ? *options.t15 : RunT15Settings();
    for (const SettingOverride& setting : options.settings)
        if (const T15SettingRow* row = FindT15Setting(setting.key.c_str()))
            SetT15Setting(settings, *row, setting.value);
    return settings;
}

CSaurerFile MakeConverter(const DesignOptions& options) {
    return SaurerFileWith(T15SettingsOf(options));
}

bool LoadMachineDesign(const std::filesystem::path& path, const DesignOptions& options,
                       Design& design, Failure& failure) {
    CSaurerFile converter = MakeConverter(options);
    if (converter.Read(LibraryPath(path).c_str(), design))
        return true;
    // A file the system refused is told as every read of the command tells it.
    const SaurerFileError error = converter.LastError();
    if (error.code != SaurerFileErrorCode::CannotRead || CheckReadable(path, failure))
        failure = failureOf(error, path);
    return false;
}

bool LoadMachineBytes(const std::filesystem::path& path, const DesignOptions& options,
                      const std::string& bytes, Design& design, Failure& failure) {
    CMemFile mem;
    mem.Write(bytes.data(), bytes.size());
    SaurerFileParts converter(MakeConverter(options));
    if (converter.ReadBytes(LibraryPath(path).c_str(), mem, design))
        return true;
    failure = failureOf(converter.LastError(), path);
    return false;
}

bool SaveMachineDesign(const std::filesystem::path& path, const DesignOptions& options,
                       const Design& design, Failure& failure) {
    // Save takes the list by reference but leaves it as it is; in its parts,
    // for the long stitch's option.
    SaurerFileParts converter(MakeConverter(options));
    CAtomicFile target;
    CMemFile bytes;
    if (converter.Build(LibraryPath(path).c_str(), const_cast<Design&>(design), target, bytes,
                        longStitchOf(options)) &&
        converter.Commit(target, bytes))
        return true;
    failure = toldFailure(converter.LastError());
    return false;
}

std::optional<BuiltFile> BuildMachineFile(const std::filesystem::path& path,
                                          const DesignOptions& options, const Design& design,
                                          Failure& failure) {
    const auto built = std::make_shared<MachineBuild>(path, options);
    if (!built->converter.Build(built->library.c_str(), const_cast<Design&>(design), built->target,
                                built->bytes, longStitchOf(options))) {
        buildFailure(path, built->converter, built->target, failure);
        return std::nullopt;
    }
    return BuiltFile{[built](Design& back, Failure& cause) {
                         SaurerFileParts reader(MakeConverter(built->options));
                         if (reader.ReadBytes(built->library.c_str(), built->bytes, back))
                             return true;
                         cause = failureOf(reader.LastError(), built->path);
                         return false;
                     },
                     [built](Failure& cause) {
                         if (built->converter.Commit(built->target, built->bytes))
                             return true;
                         cause = toldFailure(built->converter.LastError());
                         return false;
                     },
                     {}};
}
