#include "tools/schiffli/formats/machine_formats.h"

#include "schiffli/core/saurer_file_parts.h"
#include "schiffli/platform/atomic_file.h"
#include "schiffli/platform/mem_file.h"
#include "tools/schiffli/formats/damage_cause.h"
#include "tools/schiffli/formats/design_format.h"
#include "tools/schiffli/formats/file_kind.h"
#include "tools/schiffli/formats/settings_location.h"
#include "tools/schiffli/platform_files.h"

namespace {

std::string formatName(const std::filesystem::path& path) {
    const DesignFormat* format = FileKindOf(path).design;
    return format ? format->name : "machine";
}

// Why the converter's Read or Save returned 0, as it tells it: a damaged file
// with the byte offset, a file the system refused with the system's cause.
// A file without stitches is most often no file of its format at all.
std::string causeOf(const SaurerFileError& error, const std::filesystem::path& path) {
    switch (error.code) {
    case SaurerFileErrorCode::Damaged:
        return AtByte(std::uint64_t(error.offset), error.message);
    case SaurerFileErrorCode::NoStitches:
    case SaurerFileErrorCode::UnknownFormat:
        return "no stitches could be read: the file is empty or not a " + formatName(path) +
               " file";
    default:
        return error.message;
    }
}

// A new converter reads the settings file; the command reads it once, for
// its first converter, and copies that one for every load and save after.
const CSaurerFile& RunConverter() {
    static const CSaurerFile first = [] {
        const SettingsLocation& location = ProcessSettingsLocation();
        return CSaurerFile(LibraryPath(location.file).c_str(), location.create);
    }();
    return first;
}

// The save opens its target before it builds: a target it could not open
// is told as every save of the command tells it. A setting the save refuses
// is checked before that, so an unwritable target, which a check beside the
// save would have found first, still comes first.
void buildFailure(const std::filesystem::path& path, const CSaurerFile& converter,
                  const CAtomicFile& target, std::string& error) {
    const SaurerFileError failure = converter.LastError();
    if (target.Error())
        error = WriteCause(path, target.Error());
    else if (failure.code != SaurerFileErrorCode::BadSetting || CheckWritable(path, error))
        error = failure.message;
}

} // namespace

CSaurerFile MakeConverter(const DesignOptions& options) {
    CSaurerFile converter = options.prototype ? *options.prototype : RunConverter();
    for (const SettingOverride& setting : options.settings)
        converter.SetSetting(setting.key.c_str(), setting.value);
    return converter;
}

bool LoadMachineDesign(const std::filesystem::path& path, const DesignOptions& options,
                       Design& design, std::string& error) {
    CSaurerFile converter = MakeConverter(options);
    if (converter.Read(LibraryPath(path).c_str(), design))
        return true;
    // A file the system refused is told as every read of the command tells it.
    const SaurerFileError failure = converter.LastError();
    if (failure.code != SaurerFileErrorCode::CannotRead || CheckReadable(path, error))
        error = causeOf(failure, path);
    return false;
}

bool LoadMachineBytes(const std::filesystem::path& path, const DesignOptions& options,
                      const std::string& bytes, Design& design, std::string& error) {
    CMemFile mem;
    mem.Write(bytes.data(), bytes.size());
    CSaurerFile converter = MakeConverter(options);
    if (SaurerFileParts::Read(converter, LibraryPath(path).c_str(), mem, design))
        return true;
    error = causeOf(converter.LastError(), path);
    return false;
}

bool SaveMachineDesign(const std::filesystem::path& path, const DesignOptions& options,
                       const Design& design, std::string& error) {
    // Save takes the list by reference but leaves it as it is.
    CSaurerFile converter = MakeConverter(options);
    if (converter.Save(LibraryPath(path).c_str(), const_cast<Design&>(design)))
        return true;
    error = converter.LastError().message;
    return false;
}

bool SaveMachineBuilt(const std::filesystem::path& path, const DesignOptions& options,
                      const Design& design, const BuiltFileUse& finish, std::string& error) {
    CSaurerFile converter = MakeConverter(options);
    const std::wstring library = LibraryPath(path);
    CAtomicFile target;
    CMemFile bytes;
    if (!SaurerFileParts::Build(converter, library.c_str(), const_cast<Design&>(design), target,
                                bytes)) {
        buildFailure(path, converter, target, error);
        return false;
    }
    const BuiltFile built{[&](Design& back, std::string& cause) {
                              CSaurerFile reader = MakeConverter(options);
                              if (SaurerFileParts::Read(reader, library.c_str(), bytes, back))
                                  return true;
                              cause = causeOf(reader.LastError(), path);
                              return false;
                          },
                          [&] { return SaurerFileParts::Commit(converter, target, bytes) != 0; },
                          {}};
    if (finish(built))
        return true;
    error = converter.LastError().message;
    return false;
}
