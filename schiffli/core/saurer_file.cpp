#include "schiffli/core/saurer_file.h"

#include "schiffli/core/settings_keys.h"
#include "schiffli/host/string_utils.h"
#include "schiffli/pat/pat_layout.h"
#include "schiffli/platform/file_exception.h"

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

CSaurerFile::CSaurerFile()
    : m_reserved{}, m_bPatBorer(0), m_bPatMode6(0), m_bPatMode7(0), m_nColor(0),
      m_nPatBorerCode(kPatBorer2), m_nPatBorerParam(kPatDefaultBorerParam), m_bJumpMode(1),
      m_bCode5Mode(1), m_bBorerActive(0), m_failure{SaurerFileErrorCode::None, nullptr, -1, {}, -1} {
    for (int i = 0; i < kSettingCount; ++i)
        StoreSetting(i, kSettingKeys[i].fallback);
    LoadIni();
    m_bCode5Mode = 1;
    m_bJumpMode = 1;
    m_bBorerActive = 0;
    m_bBorerStitchAdded = 0;
}

CSaurerFile::CSaurerFile(const CSaurerFile& other) = default;

CSaurerFile& CSaurerFile::operator=(const CSaurerFile& other) = default;

int CSaurerFile::Save(const wchar_t* path, TevXArray<TevStitch>& stitches) {
    m_failure = Failure{SaurerFileErrorCode::None, nullptr, -1, {}, -1};
    const std::wstring format = formatOf(path);
    int result = 0;
    try {
        if (format == L"pat")
            result = SavePAT(path, stitches);
        else if (format == L"t15")
            result = CheckT15Settings() ? SaveT15(path, stitches) : 0;
        else
            return Fail(SaurerFileErrorCode::UnknownFormat, nullptr);
    } catch (const CFileException& e) {
        FailFile(SaurerFileErrorCode::CannotWrite, e.Cause());
        throw;
    } catch (const std::bad_alloc&) {
        Fail(SaurerFileErrorCode::NoMemory, nullptr);
        throw;
    }
    if (!result && m_failure.code == SaurerFileErrorCode::None)
        Fail(SaurerFileErrorCode::CannotWrite, nullptr);
    return result;
}

int CSaurerFile::Read(const wchar_t* path, TevXArray<TevStitch>& stitches) {
    m_failure = Failure{SaurerFileErrorCode::None, nullptr, -1, {}, -1};
    const std::wstring format = formatOf(path);
    stitches.reset();
    int result = 0;
    try {
        if (format == L"pat")
            result = ReadPAT(path, stitches);
        else if (format == L"t15")
            result = ReadT15(path, stitches);
        else
            return Fail(SaurerFileErrorCode::UnknownFormat, nullptr);
    } catch (const CFileException& e) {
        FailFile(SaurerFileErrorCode::CannotRead, e.Cause());
        throw;
    } catch (const std::bad_alloc&) {
        Fail(SaurerFileErrorCode::NoMemory, nullptr);
        throw;
    }
    if (!result && m_failure.code == SaurerFileErrorCode::None)
        Fail(SaurerFileErrorCode::NoStitches, nullptr);
    return result;
}
