#include "schiffli/core/saurer_file.h"

#include "schiffli/core/settings_file.h"
#include "schiffli/host/string_utils.h"
#include "schiffli/pat/pat_layout.h"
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
    : m_reserved{}, m_bPatBorer(0), m_bPatMode6(0), m_bPatMode7(0), m_nColor(0),
      m_nPatBorerCode(kPatBorer2), m_nPatBorerParam(kPatDefaultBorerParam), m_bJumpMode(1),
      m_bCode5Mode(1), m_bBorerActive(0),
      m_settings(settings), m_failure{SaurerFileErrorCode::None, nullptr, -1, {}, -1} {
    m_bCode5Mode = 1;
    m_bJumpMode = 1;
    m_bBorerActive = 0;
    m_bBorerStitchAdded = 0;
}

CSaurerFile::CSaurerFile(const CSaurerFile& other) = default;

CSaurerFile& CSaurerFile::operator=(const CSaurerFile& other) = default;

int CSaurerFile::Save(const wchar_t* path, TevXArray<TevStitch>& stitches) {
    CAtomicFile target;
    CMemFile mem;
    return BuildSave(path, stitches, target, mem) ? CommitSave(target, mem) : 0;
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

int CSaurerFile::BuildSave(const wchar_t* path, TevXArray<TevStitch>& stitches, CAtomicFile& target,
                           CMemFile& mem) {
    m_failure = Failure{SaurerFileErrorCode::None, nullptr, -1, {}, -1};
    if (!path)
        return Fail(SaurerFileErrorCode::CannotWrite, "no file name was given");
    const std::wstring format = formatOf(path);
    int result = 0;
    try {
        if (format == L"pat")
            result = BuildWhole(path, stitches, &CSaurerFile::WritePATBody, target, mem);
        else if (format == L"t15")
            result = CheckT15Settings()
                         ? BuildWhole(path, stitches, &CSaurerFile::WriteT15Body, target, mem)
                         : 0;
        else
            return Fail(SaurerFileErrorCode::UnknownFormat, nullptr);
    } catch (...) {
        NoteThrown(SaurerFileErrorCode::CannotWrite);
        throw;
    }
    if (!result && m_failure.code == SaurerFileErrorCode::None)
        Fail(SaurerFileErrorCode::CannotWrite, nullptr);
    return result;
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
    const std::wstring format = formatOf(path);
    if (format != L"pat" && format != L"t15")
        return Fail(SaurerFileErrorCode::UnknownFormat, nullptr);
    int result = 0;
    try {
        if (loaded && mem.GetLength() == 0)
            Fail(SaurerFileErrorCode::NoStitches, "the file is empty");
        else if (loaded || LoadWhole(path, mem)) {
            mem.SeekToBegin();
            result = format == L"pat" ? ReadPAT(mem, stitches) : ReadT15(mem, stitches);
        }
    } catch (...) {
        NoteThrown(SaurerFileErrorCode::CannotRead);
        throw;
    }
    if (!result && m_failure.code == SaurerFileErrorCode::None)
        Fail(SaurerFileErrorCode::NoStitches, nullptr);
    return result;
}
