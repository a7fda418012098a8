#include "tools/schiffli/machine/needle_files.h"

#include "schiffli/needles/npf_layout.h"
#include "tools/schiffli/formats/damage_cause.h"
#include "tools/schiffli/examine/record_dump.h"
#include "tools/schiffli/machine/psr_walk.h"
#include "tools/schiffli/machine/staging_dir.h"
#include "tools/schiffli/platform_files.h"

#include <exception>
#include <functional>
#include <new>
#include <ostream>

namespace fs = std::filesystem;

namespace {

using LibraryCall = std::function<bool(const wchar_t* path)>;

// The library lets a read fault or a lack of memory pass as an exception.
bool guarded(const LibraryCall& call, const std::wstring& path, std::string& cause) {
    try {
        return call(path.c_str());
    } catch (const std::bad_alloc&) {
        cause = "not enough memory for the patterns";
        return false;
    } catch (const std::exception& e) {
        cause = e.what();
        return false;
    }
}

// The library puts its own extension on every name, so only a file that
// already carries it is handed over as it is.
bool namedAsLibrary(const fs::path& path, const char* extension) {
    return path.extension() == extension;
}

bool copyBytes(const fs::path& target, const std::string& bytes, std::string& cause) {
    return WriteFileAtomically(
        target,
        [&bytes](std::ostream& out, std::string&) {
            out.write(bytes.data(), std::streamsize(bytes.size()));
            return true;
        },
        cause);
}

// Reads the file's bytes and lets the library read the same file (or a
// copy of it under the library's name); on a refusal, reason tells why.
bool readThrough(const fs::path& path, const char* extension, const LibraryCall& call,
                 const std::function<std::string(const std::string&)>& reason, std::string& cause) {
    std::string bytes;
    if (!ReadWholeFile(path, bytes, cause))
        return false;
    StagingDir staging;
    fs::path name = path;
    if (!namedAsLibrary(path, extension)) {
        if (!staging.Create(cause))
            return false;
        name = staging.File(std::string("staged") + extension);
        if (!copyBytes(name, bytes, cause))
            return false;
    }
    const std::wstring wide = LibraryPath(name);
    cause.clear();
    if (guarded(call, wide, cause))
        return true;
    if (cause.empty())
        cause = reason(bytes);
    return false;
}

bool writeThrough(const fs::path& path, const char* extension, const LibraryCall& call,
                  std::string& cause) {
    if (!CheckWritable(path, cause))
        return false;
    StagingDir staging;
    const bool direct = namedAsLibrary(path, extension);
    if (!direct && !staging.Create(cause))
        return false;
    const fs::path name = direct ? path : staging.File(std::string("staged") + extension);
    const std::wstring wide = LibraryPath(name);
    cause.clear();
    if (!guarded(call, wide, cause)) {
        if (cause.empty())
            cause = "cannot write the file";
        return false;
    }
    std::string bytes;
    return direct || (ReadWholeFile(name, bytes, cause) && copyBytes(path, bytes, cause));
}

bool checkNpfPatterns(const NeedleData& data, std::string& cause) {
    if (data.patterns.size() < 2) {
        cause = "a needle-pattern file needs at least two patterns (this has " +
                std::to_string(data.patterns.size()) +
                "); with fewer, an all-off and an all-on pattern would be written instead";
        return false;
    }
    for (std::size_t i = 0; i < data.patterns.size(); ++i)
        if (data.patterns[i].getNeedlesPatternSize() < npf::kNeedleByteCount) {
            cause = "pattern " + std::to_string(i) + " has " +
                    std::to_string(data.patterns[i].getNumberOfNeedles()) +
                    " needles; a needle-pattern file stores " + std::to_string(npf::kNeedles) +
                    " and takes no pattern of fewer than 1001";
            return false;
        }
    return true;
}

} // namespace

std::string NpfRefusal(const std::string& bytes) {
    const std::size_t whole = bytes.size() - bytes.size() % npf::kRecordSize;
    return AtByte(whole, "the last record is cut short (" + std::to_string(bytes.size() - whole) +
                             " of " + ByteCountText(npf::kRecordSize) + ")");
}

bool LoadNpf(const fs::path& path, NeedleData& data, std::string& cause) {
    data = NeedleData();
    const auto call = [&data](const wchar_t* name) { return data.patterns.imp(name); };
    return readThrough(path, ".NPF", call, NpfRefusal, cause);
}

bool SaveNpf(const fs::path& path, const NeedleData& data, std::string& cause) {
    if (!checkNpfPatterns(data, cause))
        return false;
    // exp leaves an array of two or more patterns as it is.
    TevSaurerNPArray patterns = data.patterns;
    const auto call = [&patterns](const wchar_t* name) { return patterns.exp(name); };
    return writeThrough(path, ".NPF", call, cause);
}

bool LoadPsr(const fs::path& path, NeedleData& data, std::string& cause) {
    data = NeedleData();
    const auto call = [&data](const wchar_t* name) {
        return loadSaurerData(name, data.patterns, data.records);
    };
    const auto reason = [](const std::string& bytes) {
        const std::string refusal = PsrRefusal(bytes);
        return refusal.empty() ? std::string("no memory for the patterns") : refusal;
    };
    return readThrough(path, ".PSR", call, reason, cause);
}

bool SavePsr(const fs::path& path, const NeedleData& data, std::string& cause) {
    for (std::size_t i = 0; i < data.patterns.size(); ++i)
        if (data.patterns[i].getNeedlesPatternSize() == 0) {
            cause = "pattern " + std::to_string(i) +
                    " has no needles; a design data file cannot hold it";
            return false;
        }
    const auto call = [&data](const wchar_t* name) {
        return saveSaurerData(name, data.patterns, data.records);
    };
    return writeThrough(path, ".PSR", call, cause);
}
