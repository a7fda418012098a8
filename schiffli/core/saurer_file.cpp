#include "schiffli/core/saurer_file.h"

#include "schiffli/core/machine_format_table.h"
#include "schiffli/core/settings_file.h"
#include "schiffli/host/string_utils.h"
#include "schiffli/platform/atomic_file.h"
#include "schiffli/platform/file_exception.h"
#include "schiffli/platform/mem_file.h"

#include <cwchar>
#include <new>
#include <vector>

namespace {

// The extension of the whole path without its dot, lower-cased. The parts
// get buffers as long as the path, so that no path is cut, and a long one
// can never end in another format's extension.
std::wstring formatOf(const wchar_t* path) {
    const int size = static_cast<int>(std::wcslen(path)) + 1;
    std::vector<wchar_t> drive(size), dir(size), name(size), ext(size);
    StringUtils::splitPath(path, drive.data(), size, dir.data(), size, name.data(), size,
                           ext.data(), size);
    std::wstring e(ext.data());
    if (!e.empty())
        e.erase(0, 1);
    for (wchar_t& c : e)
        if (c >= L'A' && c <= L'Z')
            c = wchar_t(c - L'A' + L'a');
    return e;
}

} // namespace

CSaurerFile::CSaurerFile() : CSaurerFile(nullptr, true) {}

CSaurerFile::CSaurerFile(const wchar_t* settingsFile, bool create)
    : CSaurerFile(settingsFile ? LoadT15Settings(settingsFile, create) : LoadAppT15Settings()) {}

CSaurerFile::CSaurerFile(const T15Settings& settings)
    : m_reserved{}, m_settings(settings), m_patBorerParam(kFirstPatBorerParam), m_spare{},
      m_failure{SaurerFileErrorCode::None, nullptr, -1, {}, -1} {
}

CSaurerFile::CSaurerFile(const CSaurerFile& other) = default;

CSaurerFile& CSaurerFile::operator=(const CSaurerFile& other) = default;

int CSaurerFile::Save(const wchar_t* path, TevXArray<TevStitch>& stitches) {
    return SaveWith(
        path, [&](const MachineFormat& format) { return StreamWhole(path, stitches, format); });
}

int CSaurerFile::Read(const wchar_t* path, TevXArray<TevStitch>& stitches) {
    CMemFile mem;
    return ReadWhole(path, mem, false, stitches);
}

void CSaurerFile::NoteThrown(SaurerFileErrorCode fileCode) {
    try {
        throw;
    } catch (const CFileException& e) {
        FailFile(fileCode, e.Cause());
    } catch (const std::bad_alloc&) {
        Fail(SaurerFileErrorCode::NoMemory, nullptr);
    } catch (...) {
    }
}

template <typename Step> int CSaurerFile::SaveWith(const wchar_t* path, Step step) {
    m_failure = Failure{SaurerFileErrorCode::None, nullptr, -1, {}, -1};
    if (!path)
        return Fail(SaurerFileErrorCode::CannotWrite, "no file name was given");
    const MachineFormat* format = FindMachineFormat(formatOf(path));
    if (!format)
        return Fail(SaurerFileErrorCode::UnknownFormat, nullptr);
    int result = 0;
    try {
        if (!format->checksSettings || CheckT15Settings())
            result = step(*format);
    } catch (...) {
        NoteThrown(SaurerFileErrorCode::CannotWrite);
        throw;
    }
    if (!result && m_failure.code == SaurerFileErrorCode::None)
        Fail(SaurerFileErrorCode::CannotWrite, nullptr);
    return result;
}

int CSaurerFile::BuildSave(const wchar_t* path, TevXArray<TevStitch>& stitches, CAtomicFile& target,
                           CMemFile& mem, LongStitch longStitch) {
    return SaveWith(path, [&](const MachineFormat& format) {
        return BuildWhole(path, stitches, format, target, mem, longStitch);
    });
}

int CSaurerFile::CommitSave(CAtomicFile& target, const CMemFile& mem) {
    try {
        return CommitWhole(target, mem);
    } catch (...) {
        NoteThrown(SaurerFileErrorCode::CannotWrite);
        throw;
    }
}

int CSaurerFile::ReadWhole(const wchar_t* path, CMemFile& mem, bool loaded,
                           TevXArray<TevStitch>& stitches) {
    m_failure = Failure{SaurerFileErrorCode::None, nullptr, -1, {}, -1};
    stitches.reset();
    if (!path)
        return Fail(SaurerFileErrorCode::CannotRead, "no file name was given");
    const MachineFormat* format = FindMachineFormat(formatOf(path));
    if (!format)
        return Fail(SaurerFileErrorCode::UnknownFormat, nullptr);
    int result = 0;
    try {
        if (loaded && mem.GetLength() == 0)
            Fail(SaurerFileErrorCode::NoStitches, "the file is empty");
        else if (loaded || LoadWhole(path, mem)) {
            mem.SeekToBegin();
            result = ReadFormat(*format, mem, stitches);
        }
    } catch (...) {
        NoteThrown(SaurerFileErrorCode::CannotRead);
        throw;
    }
    if (!result && m_failure.code == SaurerFileErrorCode::None)
        Fail(SaurerFileErrorCode::NoStitches, nullptr);
    return result;
}
