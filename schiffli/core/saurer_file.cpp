#include "schiffli/core/saurer_file.h"

#include "schiffli/core/settings_keys.h"
#include "schiffli/host/string_utils.h"
#include "schiffli/pat/pat_layout.h"

#include <cwctype>

namespace {

// The extension of the path without its dot, lower-cased.
std::wstring formatOf(const wchar_t* path) {
    wchar_t buffer[260], drive[3], dir[256], name[256], ext[256];
    StringUtils::copyString(buffer, path, 260);
    StringUtils::splitPath(buffer, drive, 3, dir, 256, name, 256, ext, 256);
    std::wstring e(ext);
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
      m_bCode5Mode(1), m_bBorerActive(0) {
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
    const std::wstring format = formatOf(path);
    if (format == L"pat")
        return SavePAT(path, stitches);
    if (format == L"t15")
        return SaveT15(path, stitches);
    return 0;
}

int CSaurerFile::Read(const wchar_t* path, TevXArray<TevStitch>& stitches) {
    const std::wstring format = formatOf(path);
    stitches.reset();
    if (format == L"pat")
        return ReadPAT(path, stitches);
    if (format == L"t15")
        return ReadT15(path, stitches);
    return 0;
}
