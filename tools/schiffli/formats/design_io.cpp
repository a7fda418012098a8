#include "tools/schiffli/formats/design_io.h"

#include "tools/schiffli/failure_line.h"
#include "tools/schiffli/formats/design_format.h"
#include "tools/schiffli/formats/file_kind.h"
#include "tools/schiffli/platform_files.h"

#include <exception>
#include <new>

namespace fs = std::filesystem;

namespace {

// The library lets a read fault or a lack of memory pass as an exception; here
// it is the failure of that one file.
template <typename F>
bool guarded(F run, Failure& failure, FailureKind faulty, const char* lacking) {
    try {
        return run();
    } catch (const std::bad_alloc&) {
        failure = Failure::Of(FailureKind::NoMemory, lacking);
        return false;
    } catch (const std::exception& e) {
        failure = Failure::Of(faulty, e.what());
        return false;
    }
}

constexpr char kNoMemoryToRead[] = "not enough memory for the design";
constexpr char kNoMemoryToWrite[] = "not enough memory to write it";

template <typename F> bool guardedRead(F run, Failure& failure) {
    return guarded(run, failure, FailureKind::Unreadable, kNoMemoryToRead);
}

template <typename F> bool guardedWrite(F run, Failure& failure) {
    return guarded(run, failure, FailureKind::Unwritable, kNoMemoryToWrite);
}

// The format of path, or null with the failure.
const DesignFormat* formatOf(const FileKind& kind, const fs::path& path, Failure& failure) {
    if (!kind.design)
        failure = Failure::Of(FailureKind::Unreadable, UnknownFormatCause(path, kind));
    return kind.design;
}

// A format that cannot build a file apart: the file saved, to be read from
// disk, with nothing left to commit.
std::optional<BuiltFile> savedFile(const DesignFormat& format, const fs::path& path,
                                   const DesignOptions& options, const Design& design,
                                   Failure& failure) {
    if (!format.save(path, options, design, failure))
        return std::nullopt;
    return BuiltFile{[&format, path, options](Design& back, Failure& cause) {
                         return format.load(path, options, back, cause);
                     },
                     [](Failure&) { return true; },
                     {}};
}

// A read that gave no stitches failed too.
template <typename Read> bool readDesign(Read read, Design& design, Failure& failure) {
    design.reset();
    if (!guardedRead(read, failure)) {
        design.reset();
        return false;
    }
    if (design.length() == 0) {
        failure = Failure::Of(FailureKind::Damaged, "the design has no stitches");
        return false;
    }
    return true;
}

// A failure of path's, whatever the step that failed left in it.
template <typename Run> bool ofPath(const fs::path& path, Run run, Failure& failure) {
    if (run())
        return true;
    failure.path = path;
    return false;
}

template <typename Run> bool asLine(Run run, std::string& error) {
    Failure failure;
    if (run(failure))
        return true;
    error = FailureLine(failure);
    return false;
}

} // namespace

bool LoadDesign(const fs::path& path, const DesignOptions& options, Design& design,
                Failure& failure) {
    return LoadDesign(FileKindOf(path), path, options, design, failure);
}

bool SaveDesign(const fs::path& path, const DesignOptions& options, const Design& design,
                Failure& failure) {
    return SaveDesign(FileKindOf(path), path, options, design, failure);
}

bool LoadDesign(const FileKind& kind, const fs::path& path, const DesignOptions& options,
                Design& design, Failure& failure) {
    design.reset();
    return ofPath(
        path,
        [&] {
            std::error_code ec;
            if (!fs::exists(path, ec) && !fs::is_symlink(path, ec)) {
                failure = Failure::Of(FailureKind::Unreadable, "no such file");
                return false;
            }
            const DesignFormat* format = formatOf(kind, path, failure);
            return format && LoadDesignAs(*format, path, options, design, failure);
        },
        failure);
}

bool SaveDesign(const FileKind& kind, const fs::path& path, const DesignOptions& options,
                const Design& design, Failure& failure) {
    return ofPath(
        path,
        [&] {
            const DesignFormat* format = formatOf(kind, path, failure);
            return format && CheckWritable(path, failure) &&
                   guardedWrite([&] { return format->save(path, options, design, failure); },
                                failure);
        },
        failure);
}

bool SaveDesignBuilt(const FileKind& kind, const fs::path& path, const DesignOptions& options,
                     const Design& design, const BuiltFileUse& finish, Failure& failure) {
    return ofPath(
        path,
        [&] {
            const DesignFormat* format = formatOf(kind, path, failure);
            // A save that builds first opens its target as a check would.
            if (!format || (!format->build && !CheckWritable(path, failure)))
                return false;
            return guardedWrite(
                [&] {
                    const std::optional<BuiltFile> file =
                        format->build ? format->build(path, options, design, failure)
                                      : savedFile(*format, path, options, design, failure);
                    return file &&
                           finish({[&file](Design& back, Failure& cause) {
                                       return readDesign([&] { return file->read(back, cause); },
                                                         back, cause);
                                   },
                                   file->commit, file->runs});
                },
                failure);
        },
        failure);
}

bool LoadDesign(const fs::path& path, const DesignOptions& options, Design& design,
                std::string& error) {
    return asLine([&](Failure& f) { return LoadDesign(path, options, design, f); }, error);
}

bool SaveDesign(const fs::path& path, const DesignOptions& options, const Design& design,
                std::string& error) {
    return asLine([&](Failure& f) { return SaveDesign(path, options, design, f); }, error);
}

bool LoadDesignAs(const DesignFormat& format, const fs::path& path, const DesignOptions& options,
                  Design& design, Failure& failure) {
    return readDesign([&] { return format.load(path, options, design, failure); }, design, failure);
}

bool LoadDesignBytes(const DesignFormat& format, const fs::path& path, const DesignOptions& options,
                     const std::string& bytes, Design& design, Failure& failure) {
    return ofPath(
        path,
        [&] {
            return readDesign(
                [&] { return format.loadBytes(path, options, bytes, design, failure); }, design,
                failure);
        },
        failure);
}

bool ReadDesignAs(const DesignFormat& format, TextSource& text, Design& design, Failure& failure,
                  std::uint64_t& offset) {
    offset = 0;
    return readDesign([&] { return format.read(text, design, failure, offset); }, design, failure);
}
