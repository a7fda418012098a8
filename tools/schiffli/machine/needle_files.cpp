#include "tools/schiffli/machine/needle_files.h"

#include "schiffli/needles/npf_layout.h"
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
bool guarded(const LibraryCall& call, const std::wstring& path, FailureKind faulty,
             Failure& failure) {
    try {
        return call(path.c_str());
    } catch (const std::bad_alloc&) {
        failure = Failure::Of(FailureKind::NoMemory, "not enough memory for the patterns");
        return false;
    } catch (const std::exception& e) {
        failure = Failure::Of(faulty, e.what());
        return false;
    }
}

bool staged(StagingDir& staging, Failure& failure) {
    std::string cause;
    if (staging.Create(cause))
        return true;
    failure = Failure::Of(FailureKind::Unwritable, std::move(cause));
    return false;
}

// The library puts its own extension on every name, so only a file that
// already carries it is handed over as it is.
bool namedAsLibrary(const fs::path& path, const char* extension) {
    return path.extension() == extension;
}

bool copyBytes(const fs::path& target, const std::string& bytes, Failure& failure) {
    return WriteFileAtomically(
        target,
        [&bytes](std::ostream& out, Failure&) {
            out.write(bytes.data(), std::streamsize(bytes.size()));
            return true;
        },
        failure);
}

// Reads the file's bytes and lets the library read the same file (or a
// copy of it under the library's name); on a refusal, reason tells why.
bool readThrough(const fs::path& path, const char* extension, const LibraryCall& call,
                 const std::function<Failure(const std::string&)>& reason, Failure& failure) {
    std::string bytes;
    if (!ReadWholeFile(path, bytes, failure))
        return false;
    StagingDir staging;
    fs::path name = path;
    if (!namedAsLibrary(path, extension)) {
        if (!staged(staging, failure))
            return false;
        name = staging.File(std::string("staged") + extension);
        if (!copyBytes(name, bytes, failure))
            return false;
    }
    const std::wstring wide = LibraryPath(name);
    failure = Failure();
    if (guarded(call, wide, FailureKind::Unreadable, failure))
        return true;
    if (failure.kind == FailureKind::None)
        failure = reason(bytes);
    return false;
}

bool writeThrough(const fs::path& path, const char* extension, const LibraryCall& call,
                  Failure& failure) {
    if (!CheckWritable(path, failure))
        return false;
    StagingDir staging;
    const bool direct = namedAsLibrary(path, extension);
    if (!direct && !staged(staging, failure))
        return false;
    const fs::path name = direct ? path : staging.File(std::string("staged") + extension);
    const std::wstring wide = LibraryPath(name);
    failure = Failure();
    if (!guarded(call, wide, FailureKind::Unwritable, failure)) {
        if (failure.kind == FailureKind::None)
            failure = Failure::Of(FailureKind::Unwritable, "cannot write the file");
        return false;
    }
    std::string bytes;
    return direct || (ReadWholeFile(name, bytes, failure) && copyBytes(path, bytes, failure));
}

bool checkNpfPatterns(const NeedleData& data, Failure& failure) {
    if (data.patterns.size() < 2) {
        failure = Failure::Of(
            FailureKind::Unwritable,
            "a needle-pattern file needs at least two patterns (this has " +
                std::to_string(data.patterns.size()) +
                "); with fewer, an all-off and an all-on pattern would be written instead");
        return false;
    }
    for (std::size_t i = 0; i < data.patterns.size(); ++i)
        if (data.patterns[i].getNeedlesPatternSize() < npf::kNeedleByteCount) {
            failure = Failure::Of(FailureKind::Unwritable,
                                  "pattern " + std::to_string(i) + " has " +
                                      std::to_string(data.patterns[i].getNumberOfNeedles()) +
                                      " needles; a needle-pattern file stores " +
                                      std::to_string(npf::kNeedles) +
                                      " and takes no pattern of fewer than 1001");
            return false;
        }
    return true;
}

} // namespace

Failure NpfRefusal(const std::string& bytes) {
    const std::size_t whole = bytes.size() - bytes.size() % npf::kRecordSize;
    return Failure::Of(FailureKind::Damaged,
                       "the last record is cut short (" + std::to_string(bytes.size() - whole) +
                           " of " + ByteCountText(npf::kRecordSize) + ")",
                       whole);
}

bool LoadNpf(const fs::path& path, NeedleData& data, Failure& failure) {
    data = NeedleData();
    const auto call = [&data](const wchar_t* name) { return data.patterns.imp(name); };
    return readThrough(path, ".NPF", call, NpfRefusal, failure);
}

bool SaveNpf(const fs::path& path, const NeedleData& data, Failure& failure) {
    if (!checkNpfPatterns(data, failure))
        return false;
    // exp leaves an array of two or more patterns as it is.
    TevSaurerNPArray patterns = data.patterns;
    const auto call = [&patterns](const wchar_t* name) { return patterns.exp(name); };
    return writeThrough(path, ".NPF", call, failure);
}

bool LoadPsr(const fs::path& path, NeedleData& data, Failure& failure) {
    data = NeedleData();
    const auto call = [&data](const wchar_t* name) {
        return loadSaurerData(name, data.patterns, data.records);
    };
    const auto reason = [](const std::string& bytes) {
        const Failure refusal = PsrRefusal(bytes);
        return refusal.kind == FailureKind::None
                   ? Failure::Of(FailureKind::NoMemory, "no memory for the patterns")
                   : refusal;
    };
    return readThrough(path, ".PSR", call, reason, failure);
}

bool SavePsr(const fs::path& path, const NeedleData& data, Failure& failure) {
    for (std::size_t i = 0; i < data.patterns.size(); ++i)
        if (data.patterns[i].getNeedlesPatternSize() == 0) {
            failure = Failure::Of(FailureKind::Unwritable,
                                  "pattern " + std::to_string(i) +
                                      " has no needles; a design data file cannot hold it");
            return false;
        }
    const auto call = [&data](const wchar_t* name) {
        return saveSaurerData(name, data.patterns, data.records);
    };
    return writeThrough(path, ".PSR", call, failure);
}
