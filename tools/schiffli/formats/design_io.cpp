#include "tools/schiffli/formats/design_io.h"

#include "tools/schiffli/formats/design_format.h"
#include "tools/schiffli/formats/file_kind.h"
#include "tools/schiffli/platform_files.h"

#include <exception>
#include <new>

namespace fs = std::filesystem;

namespace {

// The library lets a read fault or a lack of memory pass as an exception; here
// it is the failure of that one file.
template <typename F> bool guarded(F run, std::string& cause, const char* lacking) {
    try {
        return run();
    } catch (const std::bad_alloc&) {
        cause = lacking;
        return false;
    } catch (const std::exception& e) {
        cause = e.what();
        return false;
    }
}

constexpr char kNoMemoryToRead[] = "not enough memory for the design";
constexpr char kNoMemoryToWrite[] = "not enough memory to write it";

// The format of path, or null with the cause in error.
const DesignFormat* formatOf(const fs::path& path, DesignError& error) {
    error = DesignError{DisplayPath(path), {}};
    const FileKind kind = FileKindOf(path);
    if (!kind.design)
        error.cause = UnknownFormatCause(path, kind);
    return kind.design;
}

// A read that gave no stitches failed too.
template <typename Read> bool readDesign(Read read, Design& design, std::string& cause) {
    design.reset();
    if (!guarded(read, cause, kNoMemoryToRead)) {
        design.reset();
        return false;
    }
    if (design.length() == 0) {
        cause = "the design has no stitches";
        return false;
    }
    return true;
}

template <typename Run> bool withMessage(Run run, std::string& error) {
    DesignError failure;
    if (run(failure))
        return true;
    error = failure.Message();
    return false;
}

} // namespace

bool LoadDesign(const fs::path& path, const DesignOptions& options, Design& design,
                DesignError& error) {
    design.reset();
    std::error_code ec;
    if (!fs::exists(path, ec) && !fs::is_symlink(path, ec)) {
        error = DesignError{DisplayPath(path), "no such file"};
        return false;
    }
    const DesignFormat* format = formatOf(path, error);
    return format && LoadDesignAs(*format, path, options, design, error.cause);
}

bool SaveDesign(const fs::path& path, const DesignOptions& options, const Design& design,
                DesignError& error) {
    const DesignFormat* format = formatOf(path, error);
    return format && CheckWritable(path, error.cause) &&
           guarded([&] { return format->save(path, options, design, error.cause); }, error.cause,
                   kNoMemoryToWrite);
}

bool SaveDesignBuilt(const fs::path& path, const DesignOptions& options, const Design& design,
                     const BuiltFileUse& finish, std::string& error) {
    return withMessage(
        [&](DesignError& e) {
            const DesignFormat* format = formatOf(path, e);
            // A save that builds first opens its target as a check would.
            if (!format || (!format->saveBuilt && !CheckWritable(path, e.cause)))
                return false;
            const auto checked = [&finish](const BuiltFile& file) {
                return finish({[&file](Design& back, std::string& cause) {
                                   return readDesign([&] { return file.read(back, cause); }, back,
                                                     cause);
                               },
                               file.commit, file.runs});
            };
            return guarded(
                [&] {
                    if (format->saveBuilt)
                        return format->saveBuilt(path, options, design, checked, e.cause);
                    return format->save(path, options, design, e.cause) &&
                           checked({[&](Design& back, std::string& cause) {
                                        return format->load(path, options, back, cause);
                                    },
                                    [] { return true; },
                                    {}});
                },
                e.cause, kNoMemoryToWrite);
        },
        error);
}

bool LoadDesign(const fs::path& path, const DesignOptions& options, Design& design,
                std::string& error) {
    return withMessage([&](DesignError& e) { return LoadDesign(path, options, design, e); }, error);
}

bool SaveDesign(const fs::path& path, const DesignOptions& options, const Design& design,
                std::string& error) {
    return withMessage([&](DesignError& e) { return SaveDesign(path, options, design, e); }, error);
}

bool LoadDesignAs(const DesignFormat& format, const fs::path& path, const DesignOptions& options,
                  Design& design, std::string& cause) {
    return readDesign([&] { return format.load(path, options, design, cause); }, design, cause);
}

bool LoadDesignBytes(const DesignFormat& format, const fs::path& path, const DesignOptions& options,
                     const std::string& bytes, Design& design, std::string& error) {
    std::string cause;
    if (readDesign([&] { return format.loadBytes(path, options, bytes, design, cause); }, design,
                   cause))
        return true;
    error = DesignError{DisplayPath(path), cause}.Message();
    return false;
}

bool ReadDesignAs(const DesignFormat& format, TextSource& text, Design& design, std::string& cause,
                  std::uint64_t& offset) {
    offset = 0;
    return readDesign([&] { return format.read(text, design, cause, offset); }, design, cause);
}
